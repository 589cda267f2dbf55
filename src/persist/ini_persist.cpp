// The INI form of persistent objects is not available in this build yet.
#include "persist/persistent.h"

namespace zor {

namespace {
[[noreturn]] void noIniForm() { throw EMoxException("The INI form of objects is not available"); }
}  // namespace

void TMoxPersistent::WriteINISection(TMOXSectionINIFile&, int&, TINISection*) { noIniForm(); }
void TMoxPersistent::ReadINISection(TMOXSectionINIFile&, int) { noIniForm(); }
void TMoxPersistent::SetVersion(const std::string&) {}
void TMoxPersistent::SaveToINIFile(const std::string&, const std::string&) { noIniForm(); }
void TMoxPersistent::LoadFromINIFile(const std::string&, const std::string&) { noIniForm(); }
void TMoxPersistent::ReadINIValues(TMOXINIFile&, const std::string&) { noIniForm(); }
void TMoxPersistList::WriteINISection(TMOXSectionINIFile&, int&, TINISection*) { noIniForm(); }
void TMoxPersistList::ReadINISection(TMOXSectionINIFile&, int) { noIniForm(); }
void TMOXPersistComponent::LoadFromINIFile(const std::string&, const std::string&) { noIniForm(); }
void TMOXPersistComponent::SaveToINIFile(const std::string&, const std::string&) { noIniForm(); }

}  // namespace zor

// Object-record streams (being completed): entry points of the persistent classes.
#include "persist/persistent.h"

namespace zor {

namespace {
[[noreturn]] void noStreams() { throw EMoxException("Object streams are not available"); }
}  // namespace

void TMoxPersistent::WriteToStream(TStream&) const { noStreams(); }
void TMoxPersistent::ReadFromStream(TStream&) { noStreams(); }
void TMoxPersistent::WriteEnciphered(TStream&, const std::string&) const { noStreams(); }
void TMoxPersistent::ReadEnciphered(TStream&, const std::string&) { noStreams(); }
std::unique_ptr<TMoxPersistent> TMoxPersistent::ReadNewObject(TStream&) { noStreams(); }
void TMoxPersistent::SaveToStream(TStream&, const std::string&) const { noStreams(); }
void TMoxPersistent::LoadFromStream(TStream&, const std::string&) { noStreams(); }
void TMoxPersistent::SaveToFile(const std::string&, const std::string&) const { noStreams(); }
void TMoxPersistent::LoadFromFile(const std::string&, const std::string&) { noStreams(); }
void TMoxPersistList::DefineProperties(TFiler&) {}
void TMoxPersistList::Assign(const TPersistent&) { noStreams(); }
void TMoxPersistList::LoadFromStream(TStream&, const std::string&) { noStreams(); }
void TMoxPersistList::ReadItems(TStream&) { noStreams(); }
void TMoxPersistList::WriteItems(TStream&) const { noStreams(); }
void TMOXPersistComponent::LoadFromFile(const std::string&) { noStreams(); }
void TMOXPersistComponent::SaveToFile(const std::string&) const { noStreams(); }
void TMOXPersistComponent::LoadFromStream(TStream&) { noStreams(); }
void TMOXPersistComponent::SaveToStream(TStream&) const { noStreams(); }

}  // namespace zor

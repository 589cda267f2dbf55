/*
 * Registers the published properties of the test target and its address, implements the target's
 * setters, and defines value-list editors bound once to the target's Band, Part, Feed and Count.
 * Each setter stores the value, counts the write and broadcasts a change. Each editor reads its
 * lists from the first instance it edits.
 */
#include "ui/ui_fixture.h"

namespace zor::uitest {

ZOR_DEFINE_CLASS(TUiAddress, TPersistent) { b.prop("Zip", &TUiAddress::FZip); }

ZOR_DEFINE_CLASS(TUiTarget, TMOXComponentPropertyNotification) {
  b.prop("Band", &TUiTarget::GetBand, &TUiTarget::SetBand);
  b.prop("Count", &TUiTarget::GetCount, &TUiTarget::SetCount);
  b.prop("Part", &TUiTarget::GetPart, &TUiTarget::SetPart);
  b.prop("Feed", &TUiTarget::GetFeed, &TUiTarget::SetFeed);
  b.prop("Note", &TUiTarget::FNote);
  b.prop("Address", &TUiTarget::FAddress);
  b.prop("Buddy", &TUiTarget::FBuddy);
}

// Like every setter here, increments Writes and then calls PropertyChanged(-1), so tests can count
// writes and observers see each one.
void TUiTarget::SetBand(const std::string& v) {
  FBand = v;
  ++Writes;
  PropertyChanged(-1);
}

void TUiTarget::SetCount(int v) {
  FCount = v;
  ++Writes;
  PropertyChanged(-1);
}

void TUiTarget::SetPart(const std::string& v) {
  FPart = v;
  ++Writes;
  PropertyChanged(-1);
}

void TUiTarget::SetFeed(const std::string& v) {
  FFeed = v;
  ++Writes;
  PropertyChanged(-1);
}

namespace {
// Casts the editor's first instance to TUiTarget; this relies on registerUiFixtures binding these
// editors to TUiTarget properties only.
const TUiTarget& target(const TRTTIPropertyEditor& e) {
  return static_cast<const TUiTarget&>(*e.GetInstance(0).first);
}
}  // namespace

void TUiBandEditor::GetValues(const std::function<void(const std::string&)>& proc) const {
  // Setting FailValues makes listing throw, which lets the error path of a value list be
  // exercised.
  if (target(*this).FailValues) throw EMoxException("Band table missing");
  for (const auto& b : target(*this).Bands) proc(b);
}

void TUiBandEditor::SetValue(const std::string& text) {
  for (const auto& r : target(*this).Refused)
    if (r == text) throw EMoxException("'" + text + "' is not a valid band");
  TStringProperty::SetValue(text);
}

void TUiPartEditor::GetValues(const std::function<void(const std::string&)>& proc) const {
  for (const auto& p : target(*this).Parts) proc(p);
}

void TUiFeedEditor::GetValues(const std::function<void(const std::string&)>& proc) const {
  for (const auto& f : target(*this).Feeds) proc(f);
}

void TUiFeedEditor::SetValue(const std::string& text) {
  // Keeps only the text before a two-space "  (" note, so "F-1  (Includes Heater)" stores "F-1";
  // text without a note is stored whole, since find returns npos.
  TStringProperty::SetValue(text.substr(0, text.find("  (")));
}

void registerUiFixtures() {
  // The static local's initializer runs only once, so repeated calls register each editor a single
  // time.
  static const bool done = [] {
    const ClassInfo& ci = TUiTarget::staticClassInfo();
    RegisterPropertyEditor(tiString(), &ci, "Band", TUiBandEditor::editorClass());
    RegisterPropertyEditor(tiString(), &ci, "Part", TUiPartEditor::editorClass());
    RegisterPropertyEditor(tiString(), &ci, "Feed", TUiFeedEditor::editorClass());
    RegisterPropertyEditor(tiInteger(), &ci, "Count", TUiCountEditor::editorClass());
    return true;
  }();
  (void)done;
}

}  // namespace zor::uitest

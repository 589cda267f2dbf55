/*
 * Holds the wizard's page table and layout table as static data built on the first call and
 * returned by reference, so pointers into them stay valid. Each page spec gives a name, a title,
 * its fields, a picture, the layouts that show it and the kind of body. Each field names its
 * property and caption, and it may carry a kind, no-match text, a dead-end hint, a spoken name or
 * a commit-on-exit flag. LayoutPages and FindWizardPage search the page table by layout name and
 * by page name.
 */
#include "ui/wizard/wizard_pages.h"

#include <algorithm>

namespace zor {

namespace {

using K = TFieldKind;
using P = TPagePicture;
using B = TPageBody;

// No-match text shared by the part-number lists.
const char* const kNoMatchingPart = "No Matching Part";
// Hint for fields whose empty list only another antenna size can cure.
const char* const kOtherSize = "Go back and choose another antenna size.";

// Layout names, as the pages list them.
const char* const D = "Default";
const char* const AS = "AntennaSize";
const char* const FB = "FrequencyBand";

TWizardField contact(const char* field, const char* caption) {
  // Contact fields set only property, caption and kind; every other member keeps its default.
  return {.prop = field, .caption = caption, .kind = K::Contact};
}

}  // namespace

const std::vector<TWizardPageSpec>& WizardPages() {
  // Every page lists Default, so the Default layout walks all of them. FrequencyBand leaves out
  // the contact, antenna size and save pages. Fields with an empty caption carry a spoken name,
  // and DeadEnd trims captions such as " Receive RF Cable" and "Transmit WaveGuide:        ". Only
  // the file name field sets commitOnExit.
  static const std::vector<TWizardPageSpec> pages = {
      {"wzrdpageContactInformation", "Contact Information",
       {contact("CompanyName", "Company Name:"), contact("Country", "Country:"), contact("State", "State:"),
        contact("Address1", "Address1:"), contact("Address2", "Address2:"), contact("City", "City:"),
        contact("Contact", "Contact:"), contact("ZipCode", "Zip:"), contact("Phone", "Phone:"),
        contact("Fax", "Fax:"), contact("ProposalNumber", "Proposal No.:"), contact("JobNumber", "Job No.:")},
       P::None, {D, "ContactInformation"}, B::ContactGrid},
      {"wzrdpgeAntennaSize", "Antenna Size",
       {{.prop = "AntennaSize", .caption = "Antenna Size:", .deadEnd = "The data set offers no antenna size."},
        {.prop = "TypeApproval", .caption = "Type Approval:", .deadEnd = kOtherSize}},
       P::Antenna, {D, AS}, B::Column},
      {"wzrdPageFrequencyBand", "Frequency Band",
       {{.prop = "Band", .caption = "Frequency Band:", .noMatch = "No Frequency Band for Antenna Size",
         .deadEnd = "Go back and choose another antenna size or type approval."}},
       P::Antenna, {D, AS, FB}, B::Column},
      {"wzrdpagePolarization", "Feed Polarization Requirements",
       {{.prop = "Polarization", .caption = "Polarization:",
         .noMatch = "No Polarization Feed for Band and AntennaSize",
         .deadEnd = "Go back and choose another frequency band or antenna size."}},
       P::Feed, {D, AS, FB, "Feeds"}, B::Column},
      {"wzrdpageSelectAvailableFeed", "Feed Selection",
       {{.prop = "FeedSystem", .caption = "Feed System: ", .kind = K::PartNumber, .noMatch = kNoMatchingPart,
         .deadEnd = "Go back and choose another polarization, frequency band or antenna size."}},
       P::Feed, {D, AS, FB, "Feeds"}, B::Column},
      {"wzrdpageMotorization", "Motorization Selection",
       {{.prop = "IncludeMotorization", .caption = "Motorization:"},
        {.prop = "MotorUpgrade", .caption = "Motorization Upgradeable:"}},
       P::None, {D, AS, FB, "Motorization"}, B::Column},
      {"wzrdpageMotorizationContinued", "Motorization Selection (continued)",
       {{.prop = "MotorTracking", .caption = "Satellite Tracking:"},
        {.prop = "MotorVoltage", .caption = "Motor Voltage:",
         .deadEnd = "Choose another satellite tracking or motor speed on this page, or go back and choose "
                    "another antenna size."},
        {.prop = "MotorSpeed", .caption = "Motor Speed:", .deadEnd = kOtherSize},
        {.prop = "MotorCableLength", .caption = "Control Cable Length:"}},
       P::Controller, {D, AS, FB, "Motorization"}, B::Column},
      {"wzrdpageAntennaMountScreen", "Antenna Mount Selection",
       {{.prop = "PipeMount", .caption = "Antenna Mount:", .deadEnd = kOtherSize}},
       P::Antenna, {D, AS, FB}, B::Column},
      {"wzrdpageAntennaHeating", "Antenna Heating",
       {{.prop = "AntennaHeating", .caption = "Select Antenna Heating"},
        {.prop = "FeedHeater", .caption = "Feed Heater:", .noMatch = "No Feed Heater for Antenna Size"}},
       P::Antenna, {D, AS, FB, "AntennaHeating"}, B::Column},
      {"wzrdpageAntennaHeatingContinued", "Antenna Heating (continued)",
       {{.prop = "DeIce", .caption = "Reflector Heating:",
         .deadEnd = "Go back and choose no antenna heating, or another antenna size."},
        {.prop = "DeIceType", .caption = "De-Icing Types:",
         .deadEnd = "Choose another reflector heating, or go back and choose another antenna size."},
        {.prop = "DeIceOptions", .caption = "De-Icing Options", .kind = K::PartNumber, .noMatch = kNoMatchingPart,
         .deadEnd = "Choose another reflector heating or de-icing type, or go back and choose another "
                    "antenna size."},
        {.prop = "AntiIceController", .caption = "Anti-Icing Controller", .kind = K::PartNumber,
         .noMatch = kNoMatchingPart, .deadEnd = "Choose other anti-icing options on this page."},
        {.prop = "DeIceControllerCable", .caption = "Controller Cable Length:"}},
       P::Antenna, {D, AS, FB, "AntennaHeating"}, B::Column},
      {"wzrdpageStandardOptions", "Standard Options", {}, P::None, {D, AS, FB, "Spares"}, B::OptionsGrid},
      {"wzrdpageStandardSpares", "Standard Spares", {}, P::None, {D, AS, FB, "Spares"}, B::SparesGrid},
      {"wzrdpageIterfacilityLinkCable", "Interfacility Link Cable and RF Waveguide",
       {{.prop = "InterfacilityLink", .caption = "Interfacility Cable and RF Waveguide:"}},
       P::Antenna, {D, AS, FB, "IFLCable"}, B::Column},
      {"wzrdpageIterfacilityLinkCableContinued", "Interfacility Link Cable and RF Waveguide (continued)",
       {{.prop = "LBandCableLength", .caption = " Receive RF Cable"},
        {.prop = "LBandCableRuns", .caption = "", .spoken = "Receive RF Cable Number of Runs"},
        {.prop = "TransmitWaveGuide", .caption = "Transmit WaveGuide:        "},
        {.prop = "TransmitWaveGuideRuns", .caption = "", .spoken = "Transmit WaveGuide Number of Runs"},
        {.prop = "CableRunType", .caption = "", .spoken = "Cable Run Type"}},
       P::Antenna, {D, AS, FB, "IFLCable"}, B::CableRows},
      {"wzrdpageDehydrators", "Dehydrators",
       {{.prop = "IncludeDehydrator", .caption = "Dehydrators:"}},
       P::Antenna, {D, AS, FB, "Dehydrator"}, B::Column},
      {"wzrdpageDehydratorsContinued", "Dehydrators (continued)",
       {{.prop = "DehydratorVoltage", .caption = "Dehydrator Voltage:",
         .deadEnd = "Go back and choose another antenna size, or no dehydrator."},
        {.prop = "DehydratorTubeLength", .caption = "Polyethylene Tubing Length"}},
       P::Antenna, {D, AS, FB, "Dehydrator"}, B::Column},
      {"wzrdpageAntennaSelection", "Antenna Selection",
       {{.prop = "AntennaSelection", .caption = "Antenna Selection:", .kind = K::PartNumber,
         .noMatch = kNoMatchingPart,
         .deadEnd = "Go back and choose another antenna size, type approval, frequency band or motorization."}},
       P::Antenna, {D, AS, FB, "Motorization", "AntennaSelection"}, B::Column},
      {"wzrdpageSave", "Save?",
       {{.prop = "WizardFileName", .caption = "File Name:", .commitOnExit = true}},
       P::Antenna, {D}, B::Column},
  };
  // A reference to the one static table, built once.
  return pages;
}

const std::vector<TWizardLayout>& WizardLayouts() {
  // Default's display text is empty, while each other layout has a heading.
  static const std::vector<TWizardLayout> layouts = {
      {"Default", ""},
      {"ContactInformation", "Contact Information"},
      {"AntennaSize", "Antenna Size Selection"},
      {"FrequencyBand", "Frequency Band Selection"},
      {"Feeds", "Feed Selection"},
      {"Motorization", "Motorization Selection"},
      {"AntennaHeating", "Antenna Heating Selection"},
      {"Spares", "Std. Options/Spares Selection"},
      {"IFLCable", "IFL Cable Selection"},
      {"Dehydrator", "Dehydrator Selection"},
      {"AntennaSelection", "Antenna Selection"},
  };
  return layouts;
}

std::vector<std::string> LayoutPages(std::string_view layout) {
  std::vector<std::string> names;
  // Exact, case-sensitive comparison of the layout name with each name a page lists; an unknown
  // layout gives an empty list.
  for (const TWizardPageSpec& page : WizardPages())
    if (std::any_of(page.layouts.begin(), page.layouts.end(), [&](const char* l) { return layout == l; }))
      names.emplace_back(page.name);
  // Names come back in page-table order.
  return names;
}

const TWizardPageSpec* FindWizardPage(std::string_view name) {
  // Linear search that returns the first page with the exact name, or nullptr when none matches.
  for (const TWizardPageSpec& page : WizardPages())
    if (name == page.name) return &page;
  return nullptr;
}

}  // namespace zor

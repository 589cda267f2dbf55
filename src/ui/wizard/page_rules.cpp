/*
 * Turns the planner's current answers into three lists of name and flag pairs: pages to walk,
 * controls to show and controls that take input. It also finds why a page offers nothing to
 * choose. PageRules only reads the planner and appends pairs, so the form has only to apply them.
 * DeadEnd asks a callback how each field of a page is shown now, and it builds a message from the
 * first shown list that offers nothing.
 */
#include "ui/wizard/page_rules.h"

#include "persist/property_editor.h"
#include "planner/planner_controller.h"
#include "ui/wizard/wizard_pages.h"

namespace zor {

namespace {
// Yes and Optional both bring in the follow-up page that asks for the details.
bool yesOrOptional(TZor2IncludeMotorization v) { return v == Yes || v == Optional; }
}  // namespace

TPageRuleResult PageRules(const TZorPlannerController2& p) {
  TPageRuleResult r;
  // Each helper appends to its own list, so one name can have entries in more than one list;
  // TransmitWaveGuideRuns is shown by type approval and enabled by the application.
  auto include = [&r](const char* page, bool on) { r.include.emplace_back(page, on); };
  auto show = [&r](const char* control, bool on) { r.visible.emplace_back(control, on); };
  auto enable = [&r](const char* control, bool on) { r.enabled.emplace_back(control, on); };

  // Run counts are asked only where the antenna's type approval does not fix them.
  const bool notTypeApproved = !p.TypeApprovalRequired();
  show(kRunsHeading, notTypeApproved);
  show("LBandCableRuns", notTypeApproved);
  show("TransmitWaveGuideRuns", notTypeApproved);

  const bool snowShield = p.SnowShieldSelected();
  show("DeIceControllerCable", snowShield);
  r.deIceCaption = snowShield ? 1 : 0;

  include("wzrdpageAntennaHeating", p.HeatingAvailable());
  // The continued heating page needs heating to be available and the heating answer to be Yes or
  // Optional.
  include("wzrdpageAntennaHeatingContinued", p.HeatingAvailable() && yesOrOptional(p.AntennaHeating()));
  show("DeIce", true);
  show("DeIceType", p.DeIce() == diHotAirDeicing);

  const bool tx = p.Application() == TX;
  enable("TransmitWaveGuide", tx);
  enable("TransmitWaveGuideRuns", tx);
  show("IncludeDehydrator", tx);
  show(kDehydratorMessage, !tx);
  // Dehydrator details are walked only for a transmit application whose dehydrator answer is Yes
  // or Optional.
  include("wzrdpageDehydratorsContinued", tx && yesOrOptional(p.IncludeDehydrator()));

  show("Polarization", p.IncludeFeed());
  show(kTypeApprovedFeedMessage, !p.IncludeFeed());
  include("wzrdpageSelectAvailableFeed", p.IncludeFeed());

  const bool motorization = p.MotorizationAvailable();
  show(kMotorizationPanel, motorization);
  show(kMotorNotAvailableMessage, !motorization);
  include("wzrdpageMotorizationContinued", motorization && yesOrOptional(p.IncludeMotorization()));

  // The options and spares pages are walked only when their part lists hold at least one part.
  include("wzrdpageStandardOptions", p.StandardOptions()->Count() > 0);
  include("wzrdpageStandardSpares", p.StandardSpares()->Count() > 0);
  include("wzrdpageIterfacilityLinkCableContinued", yesOrOptional(p.InterfacilityLink()));

  show(kMotorUpgradeText, p.CanUpgradeMotorization());
  show("MotorUpgrade", p.CanUpgradeMotorization());

  // De-icing: pads need a controller chosen from a list; a snow shield needs its cable length.
  const bool pads = p.DeIce() == diAntiIcingPads;
  const bool message = pads || snowShield;
  show(kDeIceMessage, message);
  // The controller list shows only with pads and no snow shield; with a snow shield, the message
  // asks for the cable length instead.
  show("AntiIceController", message && !snowShield);
  // The caption depends on pads alone: "Anti-Icing Options" for pads, and "De-Icing Options" for
  // any other reflector heating.
  r.deIceOptionsCaption = pads ? "Anti-Icing Options" : "De-Icing Options";
  return r;
}

std::string DeadEnd(const TWizardPageSpec& page,
                    const std::function<TShownField(const TWizardField&)>& shown) {
  for (const TWizardField& field : page.fields) {
    // Contact fields never make a page a dead end.
    if (field.kind == TFieldKind::Contact) continue;
    const TShownField f = shown(field);
    // A field counts only when it is shown, bound to both an editor and an offered list, and
    // offersNothing reports an empty choice for it.
    if (!f.shown || !f.editor || !f.offered || !offersNothing(*f.editor, *f.offered)) continue;
    std::string name = f.caption;
    const auto first = name.find_first_not_of(" \t");
    const auto last = name.find_last_not_of(" \t");
    // Trims spaces and tabs at both ends, and an all-blank caption becomes empty; for example,
    // "Feed System: " becomes "Feed System:", and the next line then drops the colon.
    name = first == std::string::npos ? std::string() : name.substr(first, last - first + 1);
    if (!name.empty() && name.back() == ':') name.pop_back();
    // A field with an empty caption, such as LBandCableRuns, is named by its property.
    if (name.empty()) name = field.prop;
    // The field's own hint is used when it has text; an empty hint falls back to kDeadEndHint.
    return "Nothing can be chosen for " + name + " with the answers so far. " +
           (*field.deadEnd ? field.deadEnd : kDeadEndHint);
  }
  // An empty string means the page is not a dead end.
  return {};
}

}  // namespace zor

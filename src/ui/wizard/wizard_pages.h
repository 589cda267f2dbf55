// The planner wizard's pages in one table: for each page its name, title, fields, the picture it
// shows and the layouts that include it. The wizard builds its pages from it, the page rules and
// the dead-end rule read it, and the main window's topic tree takes the layouts from it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zor {

/// How a field edits its value.
enum class TFieldKind {
  /// A property edit on a planner property: a list, a spin number or a text.
  Property,
  /// A part-number edit on a planner property, showing the part's catalog description.
  PartNumber,
  /// A data-aware edit on a field of the quote's customer contact.
  Contact,
};

/// One field of a wizard page.
struct TWizardField {
  /// The planner property (a contact field for TFieldKind::Contact); also the control's name.
  const char* prop;
  const char* caption;
  TFieldKind kind = TFieldKind::Property;
  /// What the field shows when its list offers nothing.
  const char* noMatch = "";
  /// The dead-end hint: what to change when the list offers nothing, the answers its values
  /// come from, those on the same page first. Empty: kDeadEndHint.
  const char* deadEnd = "";
  /// The name a screen reader says for a field without a caption.
  const char* spoken = "";
  /// A typed text is written when the focus leaves the field, not at each key.
  bool commitOnExit = false;
};

/// The hint of a field that names none of its own.
inline constexpr const char* kDeadEndHint = "Go back and change an earlier answer.";

/// The picture a page shows beside its fields.
enum class TPagePicture {
  None,
  /// The antenna of the chosen size (one picture, moved onto the active page).
  Antenna,
  /// The feed of the chosen band (one picture, moved onto the active page).
  Feed,
  /// The antenna controller that satellite tracking asks for.
  Controller,
};

/// How a page lays out its body.
enum class TPageBody {
  /// The fields in one column.
  Column,
  /// Caption and field in two columns (the contact page).
  ContactGrid,
  /// The first fields in pairs, length and number of runs, each pair a row under its headings;
  /// the others below (the cable page).
  CableRows,
  /// The grid of the planner's standard options, or of its standard spares; no fields.
  OptionsGrid,
  SparesGrid,
};

/// One page of the wizard, in page order (the order Back and Next follow).
struct TWizardPageSpec {
  const char* name;
  const char* title;
  std::vector<TWizardField> fields;
  TPagePicture picture = TPagePicture::None;
  /// The layouts that may show the page.
  std::vector<const char*> layouts;
  TPageBody body = TPageBody::Column;
};

/// A named layout: the main window's topic that opens the wizard on it.
struct TWizardLayout {
  const char* name;
  /// The text of its node in the main window's topic tree; empty for the tree's root.
  const char* topic;
};

/// The wizard's pages, in page order.
const std::vector<TWizardPageSpec>& WizardPages();
/// The layouts in the order of the main window's topic tree: the root first.
const std::vector<TWizardLayout>& WizardLayouts();
/// The names of the pages that a layout may show, in page order; empty for an unknown layout.
std::vector<std::string> LayoutPages(std::string_view layout);
/// The page of the table named name, or nullptr.
const TWizardPageSpec* FindWizardPage(std::string_view name);

}  // namespace zor

// The availability wizard: when a loaded quote holds parts that are no longer available or have
// recommended replacements, it shows them one code at a time, the original part(s) on one tab
// and the replacement options on the other, and lets the user choose one option per code. The
// rules live in the core's wizard model (catalog/availability.h); this is its face.
#pragma once

#include <functional>
#include <memory>

#include <QDialog>
#include <QScrollArea>

#include "catalog/availability.h"
#include "ui/widgets/notebook_control.h"

class QLabel;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QVBoxLayout;

namespace zor {

/// The options of the active code of one side of the wizard (TGroupsListBox): per option a
/// selection box with its caption, and per part a check box, the part number, the description
/// and the price; "AND" between the parts of one option and its total below them.
class TGroupsListBox : public QScrollArea {
  Q_OBJECT
public:
  explicit TGroupsListBox(TGroupsView& view, QWidget* parent = nullptr);

  bool ShowChecks = true;
  bool ShowHeader = true;
  /// Rebuilds the rows from the view's active code.
  void Refresh();
  /// Puts the keyboard focus on the chosen option, or the first one.
  void FocusFirst();
  TGroupsView& View() const { return FView; }

signals:
  /// The user selected an option (its index in the list).
  void GroupSelected(int group);

private:
  void Select(int group);
  void Toggle(int group, int entry);
  TGroupsView& FView;
  QWidget* FBody = nullptr;
  QVBoxLayout* FRows = nullptr;
};

/// The availability wizard form ("Availability Code Wizard"): an introduction page, then one
/// page per code with the tabs "Original Part(s)" and "Replacement Part(s)".
class TfrmAvailabilityCodes : public QDialog {
  Q_OBJECT
public:
  explicit TfrmAvailabilityCodes(const TAvailabilityCodeList& codes, QWidget* parent = nullptr);
  ~TfrmAvailabilityCodes() override;

  TAvailabilityWizard& Model() const { return *FModel; }
  QPushButton* BackButton() const { return FBack; }
  QPushButton* NextButton() const { return FNext; }
  QPushButton* OKButton() const { return FOK; }
  QLabel* Heading() const { return FHeading; }
  QTabWidget* Tabs() const { return FTabs; }
  TGroupsListBox* OriginalList() const { return FOriginal; }
  TGroupsListBox* ReplacementList() const { return FReplacement; }

  void Next();
  void Previous();

private:
  void Update();
  void focusList();
  /// False when the user, asked, would rather not go on with an option whose parts are all
  /// unticked (which quotes nothing in place of the original).
  bool confirmChoice();
  std::unique_ptr<TAvailabilityWizard> FModel;
  QStackedWidget* FPages = nullptr;
  /// Shows the introduction or the code page by name.
  TNoteBookControl FNoteBook;
  QLabel* FHeading = nullptr;
  QTabWidget* FTabs = nullptr;
  TGroupsListBox* FOriginal = nullptr;
  TGroupsListBox* FReplacement = nullptr;
  QPushButton* FBack = nullptr;
  QPushButton* FNext = nullptr;
  QPushButton* FOK = nullptr;
};

/// Runs the wizard modally on codes over parent (nothing to do without any: false at once). On
/// OK, originals and replacements are copies of both sides with the user's choices; true then.
bool RunAvailabilityWizard(const TAvailabilityCodeList& codes, TAvailabilityCodeList& originals,
                           TAvailabilityCodeList& replacements, QWidget* parent = nullptr);

/// How a window has the user choose the replacements of the parts a quotation being opened
/// hits in the availability table, over itself: RunAvailabilityWizard, or a stand-in.
using TChooseReplacements =
    std::function<bool(const TAvailabilityCodeList& codes, TAvailabilityCodeList& originals,
                        TAvailabilityCodeList& replacements, QWidget* parent)>;

/// The core's choice of replacements, made by choose over parent; empty when choose is.
TAvailabilityWizardRun ChooseOver(const TChooseReplacements& choose, QWidget* parent);

}  // namespace zor

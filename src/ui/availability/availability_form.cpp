/*
 * Puts the availability wizard model on screen. TfrmAvailabilityCodes owns the TAvailabilityWizard
 * and two TGroupsListBox views, one over its Originals and one over its Replacements. Each list
 * box rebuilds all its widget rows from its view on every Refresh instead of keeping them in step.
 * A click on a radio button or check box goes into the model through Select or Toggle and then
 * rebuilds the rows. A selection on the replacement side also reaches the form, which passes it to
 * the model and runs Update to refresh both lists and the buttons; Next and OK first pass
 * confirmChoice.
 */
#include "ui/availability/availability_form.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include "ui/widgets/prompts.h"
#include "ui/widgets/qt_text.h"

namespace zor {

// ---- TGroupsListBox ----------------------------------------------------------------------------

TGroupsListBox::TGroupsListBox(TGroupsView& view, QWidget* parent)
    : QScrollArea(parent), FView(view) {
  // The body follows the viewport's width, so the word-wrapped descriptions break at the visible
  // edge instead of scrolling sideways.
  setWidgetResizable(true);
  setFrameShape(QFrame::StyledPanel);
  setObjectName(view.ListType == ltOriginal ? "OriginalGroups" : "ReplacementGroups");
}

void TGroupsListBox::Refresh() {
  // The rows are few (a handful of options of a few parts each): rebuilding them is simpler
  // than keeping widgets in step with the model. The keyboard focus moves to the same control
  // of the new rows, so Space on an option or a part does not throw the user out of the list.
  QString focused;
  // The focus is remembered by object name. Only named controls (the Select and Check boxes) can
  // get it back after the rebuild, and a focus outside the old body is left alone.
  if (QWidget* f = QApplication::focusWidget(); f && FBody && FBody->isAncestorOf(f)) focused = f->objectName();
  TGroupList* groups = FView.Groups();
  const int count = groups ? groups->Count() : 0;
  // A single original option is no choice: it is shown without a selection box, and its parts
  // can be unticked at once.
  const bool choice = !(FView.ListType == ltOriginal && count == 1);
  // count is 1 here, so groups is not null. The lone option is selected in the model before the
  // rows are built, which is what enables its check boxes below.
  if (!choice && !groups->Group(0).Selected) groups->Select(0);
  FBody = new QWidget;
  FBody->setObjectName("GroupsBody");
  FRows = new QVBoxLayout(FBody);
  FRows->setContentsMargins(6, 6, 6, 6);
  FRows->setSpacing(8);
  for (int g = 0; g < count; ++g) {
    const TGroup& group = groups->Group(g);
    auto* frame = new QFrame(FBody);
    frame->setObjectName(QString("Group%1").arg(g));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setAutoFillBackground(true);
    if (group.Selected) {
      QPalette p = frame->palette();
      // The chosen option's frame gets a pale tint of the highlight colour.
      p.setColor(QPalette::Window, p.color(QPalette::Highlight).lighter(185));
      frame->setPalette(p);
    }
    auto* box = new QVBoxLayout(frame);
    box->setSpacing(4);
    // There is no selection box when the header is hidden or when the original side has a single
    // option.
    if (ShowHeader && choice) {
      auto* select = new QRadioButton(qs(FView.GroupCaption(g)), frame);
      select->setObjectName(QString("Select%1").arg(g));
      select->setChecked(group.Selected);
      QFont f = select->font();
      f.setBold(true);
      select->setFont(f);
      // g is captured by value because the lambda runs later, from a click on these rows, long
      // after the loop has ended.
      connect(select, &QRadioButton::clicked, this, [this, g] { Select(g); });
      box->addWidget(select);
    }
    if (group.IsNone()) {
      auto* text = new QLabel(qs(group.Text()), frame);
      text->setObjectName(QString("None%1").arg(g));
      text->setIndent(24);
      box->addWidget(text);
    }
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    // Column 2, the description, takes the spare width; the price stays in column 3.
    grid->setColumnStretch(2, 1);
    int row = 0;
    for (int k = 0; k < group.Entries.Count(); ++k) {
      const TLOMAvailEntry& e = *group.Entries.Item(k);
      // Each part after the first has an "AND" row spanning all four columns before it, so part k
      // sits on grid row 2k. With three parts, rows 0, 2 and 4 hold the parts and rows 1 and 3 the
      // "AND" labels.
      if (k > 0) {
        auto* and_ = new QLabel("AND", frame);
        and_->setAlignment(Qt::AlignCenter);
        grid->addWidget(and_, row++, 0, 1, 4);
      }
      auto* check = new QCheckBox(frame);
      check->setObjectName(QString("Check%1_%2").arg(g).arg(k));
      check->setChecked(e.Checked);
      check->setVisible(ShowChecks);
      // The box has no text of its own: it is named after the part it keeps or leaves out.
      check->setAccessibleName(qs(e.PartNo()));
      check->setAccessibleDescription(qs(e.Desc()));
      // Only the parts of the chosen option can be left out.
      check->setEnabled(group.Selected);
      // Toggle flips the entry in the model and rebuilds; the box's own checked state is never
      // read back.
      connect(check, &QCheckBox::clicked, this, [this, g, k] { Toggle(g, k); });
      auto* part = new QLabel(qs(e.PartNo()), frame);
      QFont pf = part->font();
      pf.setBold(true);
      part->setFont(pf);
      auto* desc = new QLabel(qs(e.Desc()), frame);
      desc->setWordWrap(true);
      auto* price = new QLabel(qs(e.GetPriceText()), frame);
      price->setAlignment(Qt::AlignRight | Qt::AlignTop);
      grid->addWidget(check, row, 0, Qt::AlignTop);
      grid->addWidget(part, row, 1, Qt::AlignTop);
      grid->addWidget(desc, row, 2);
      grid->addWidget(price, row, 3);
      ++row;
    }
    box->addLayout(grid);
    // A total is shown only for options of two or more parts.
    if (group.Entries.Count() > 1) {
      auto* total = new QLabel("Total: " + qs(group.TotalText()), frame);
      total->setObjectName(QString("Total%1").arg(g));
      total->setAlignment(Qt::AlignRight);
      QFont tf = total->font();
      tf.setBold(true);
      total->setFont(tf);
      box->addWidget(total);
    }
    FRows->addWidget(frame);
  }
  // The stretch keeps the option frames at the top when they are shorter than the viewport.
  FRows->addStretch(1);
  // The old rows go later: a click on one of them is still being handled.
  if (QWidget* old = takeWidget()) old->deleteLater();
  setWidget(FBody);
  // If a control of the same name (same option and part indices) exists in the new rows, it takes
  // the focus; otherwise nothing is focused from here.
  if (!focused.isEmpty())
    if (QWidget* same = FBody->findChild<QWidget*>(focused)) same->setFocus();
}

void TGroupsListBox::FocusFirst() {
  // Before the first Refresh there is nothing to focus.
  if (!FBody) return;
  // The chosen option, else the first one, else the first part that can be ticked.
  TGroupList* groups = FView.Groups();
  const int selected = groups ? groups->SelectedIndex() : -1;
  // With no option selected (-1), the first option's button Select0 is looked up. On a list
  // without selection boxes, none is found.
  QWidget* target = FBody->findChild<QRadioButton*>(QString("Select%1").arg(std::max(selected, 0)));
  if (!target)
    for (QCheckBox* c : FBody->findChildren<QCheckBox*>())
      if (c->isEnabled() && c->isVisible()) {
        target = c;
        break;
      }
  if (target) target->setFocus();
}

void TGroupsListBox::Select(int group) {
  if (TGroupList* groups = FView.Groups()) {
    groups->Select(group);
    // The model is updated and the signal emitted before the rebuild, so a connected handler
    // already sees the new selection. The form's handler rebuilds this list too, and the Refresh
    // below runs again after it.
    emit GroupSelected(group);
  }
  Refresh();
}

void TGroupsListBox::Toggle(int group, int entry) {
  if (TGroupList* groups = FView.Groups()) groups->ToggleEntry(group, entry);
  Refresh();
}

// ---- TfrmAvailabilityCodes ---------------------------------------------------------------------

TfrmAvailabilityCodes::TfrmAvailabilityCodes(const TAvailabilityCodeList& codes, QWidget* parent)
    : QDialog(parent), FModel(std::make_unique<TAvailabilityWizard>(codes)) {
  setObjectName("frmAvailabilityCodes");
  setWindowTitle(TAvailabilityWizard::Caption());
  setMinimumSize(560, 420);

  FPages = new QStackedWidget(this);
  auto* intro = new QLabel(qs(TAvailabilityWizard::IntroText()), FPages);
  intro->setObjectName("IntroText");
  intro->setAlignment(Qt::AlignCenter);
  intro->setWordWrap(true);
  FPages->addWidget(intro);

  auto* codePage = new QWidget(FPages);
  codePage->setObjectName("CodePage");
  auto* column = new QVBoxLayout(codePage);
  column->setContentsMargins(0, 0, 0, 0);
  FHeading = new QLabel(codePage);
  FHeading->setObjectName("GroupHeading");
  FHeading->setWordWrap(true);
  QFont hf = FHeading->font();
  hf.setBold(true);
  FHeading->setFont(hf);
  FTabs = new QTabWidget(codePage);
  // Both list boxes hold references into the model. The model is made first in the initializer
  // list and held by unique_ptr, so its address stays fixed for the form's life.
  FOriginal = new TGroupsListBox(FModel->Originals, FTabs);
  FReplacement = new TGroupsListBox(FModel->Replacements, FTabs);
  // On the original side a selection only says which original parts the checks apply to; on
  // the replacement side it is the user's choice for the code.
  connect(FReplacement, &TGroupsListBox::GroupSelected, this, [this](int g) {
    // The wizard records the choice, then Update redraws both sides and re-evaluates Back, Next
    // and OK.
    FModel->Select(g);
    Update();
  });
  FTabs->addTab(FOriginal, "Original Part(s)");
  FTabs->addTab(FReplacement, "Replacement Part(s)");
  // The replacement tab, index 1, is the one shown first.
  FTabs->setCurrentIndex(1);
  column->addWidget(FHeading);
  column->addWidget(FTabs, 1);
  FPages->addWidget(codePage);
  // Pages are later chosen by object name: IntroText and CodePage, in Update.
  FNoteBook.SetNoteBook(FPages);

  FBack = new QPushButton("< &Back", this);
  FBack->setObjectName("BackButton");
  FNext = new QPushButton("&Next >", this);
  FNext->setObjectName("NextButton");
  FOK = new QPushButton("OK", this);
  FOK->setObjectName("OKButton");
  auto* cancel = new QPushButton("Cancel", this);
  cancel->setObjectName("CancelButton");
  connect(FBack, &QPushButton::clicked, this, &TfrmAvailabilityCodes::Previous);
  connect(FNext, &QPushButton::clicked, this, &TfrmAvailabilityCodes::Next);
  connect(FOK, &QPushButton::clicked, this, [this] {
    // OK checks CanOK again and asks about an all-unticked option before closing with Accepted.
    if (FModel->CanOK() && confirmChoice()) accept();
  });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  for (QPushButton* b : {FBack, FNext, FOK, cancel}) {
    // No button becomes default just by having the focus. Update sets the default itself, so Enter
    // presses Next or OK.
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(FPages, 1);
  auto* rule = new QFrame(this);
  rule->setFrameShape(QFrame::HLine);
  rule->setFrameShadow(QFrame::Sunken);
  layout->addWidget(rule);
  layout->addLayout(buttons);
  // The first Update chooses the page and sets the buttons' states.
  Update();
}

TfrmAvailabilityCodes::~TfrmAvailabilityCodes() = default;

void TfrmAvailabilityCodes::Next() {
  // Moving on to the next code needs the same confirmation as OK; Previous asks nothing.
  if (!FModel->CanNext() || !confirmChoice()) return;
  FModel->Next();
  Update();
  focusList();
}

void TfrmAvailabilityCodes::Previous() {
  if (!FModel->CanPrevious()) return;
  FModel->Previous();
  Update();
  focusList();
}

void TfrmAvailabilityCodes::focusList() {
  // Next and Back may have just turned themselves off; the focus goes to the options of the new
  // code, not to whichever button is next in line.
  if (auto* list = qobject_cast<TGroupsListBox*>(FTabs->currentWidget())) list->FocusFirst();
}

bool TfrmAvailabilityCodes::confirmChoice() {
  const TGroupList* groups = FModel->Replacements.Groups();
  const int selected = groups ? groups->SelectedIndex() : -1;
  // No question is asked when nothing is selected on the replacement side, for an IsNone option,
  // or for an option without parts.
  if (selected < 0) return true;
  const TGroup& g = groups->Group(selected);
  if (g.IsNone() || g.Entries.Count() == 0) return true;
  // One ticked part is enough. For example, option 2 with two unticked parts leads to the question
  // about "option 2", which uses the option's Number and not its list index.
  for (int k = 0; k < g.Entries.Count(); ++k)
    if (g.Entries.Item(k)->Checked) return true;
  const QString text = QString("No part of option %1 is ticked: the original part(s) will leave the "
                               "quote with nothing in their place.\n\nGo on?")
                           .arg(g.Number);
  // Any answer but Yes keeps the user on the current code.
  return prompts::Ask(this, text, {TChoice::No, TChoice::Yes}, QMessageBox::Warning) == TChoice::Yes;
}

void TfrmAvailabilityCodes::Update() {
  // A negative position shows the introduction page; zero and above are codes.
  const bool onCode = FModel->Position() >= 0;
  FNoteBook.SetActivePage(onCode ? "CodePage" : "IntroText");
  FHeading->setText(qs(FModel->Heading()));
  // Both lists are rebuilt on each move, since the active code of both views may have changed.
  FOriginal->Refresh();
  FReplacement->Refresh();
  FBack->setEnabled(FModel->CanPrevious());
  FNext->setEnabled(FModel->CanNext());
  FOK->setEnabled(FModel->CanOK());
  // Enter goes to Next while it is enabled. On the last code, with Next disabled, it goes to OK if
  // OK is enabled; otherwise no button is default.
  FNext->setDefault(FNext->isEnabled());
  FOK->setDefault(!FNext->isEnabled() && FOK->isEnabled());
}

bool RunAvailabilityWizard(const TAvailabilityCodeList& codes, TAvailabilityCodeList& originals,
                           TAvailabilityCodeList& replacements, QWidget* parent) {
  // With no codes the dialog is never shown, and the output lists are left untouched.
  if (codes.Count() == 0) return false;
  TfrmAvailabilityCodes form(codes, parent);
  if (form.exec() != QDialog::Accepted) return false;
  // Results are copied out only after OK; on Cancel, originals and replacements keep what they
  // held.
  form.Model().Results(originals, replacements);
  return true;
}

TAvailabilityWizardRun ChooseOver(const TChooseReplacements& choose, QWidget* parent) {
  // An empty choose gives an empty TAvailabilityWizardRun.
  if (!choose) return {};
  // The callable keeps a copy of choose and the parent pointer, and forwards the three lists with
  // that parent added.
  return [choose, parent](const TAvailabilityCodeList& codes, TAvailabilityCodeList& originals,
                          TAvailabilityCodeList& replacements) {
    return choose(codes, originals, replacements, parent);
  };
}

}  // namespace zor

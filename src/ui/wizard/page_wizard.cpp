/*
 * Runs the wizard control. Pages are kept in the order they were added, a stack shows the active
 * one, and UpdateButtons recomputes the button states after each change. A page is reachable when
 * its FInclude flag is set and the current layout names it, or when no known layout is set.
 * Neighbour walks the reachable pages in page order and underlies Back, Next, IsLastPage and the
 * button states. Activate emits the page's preActivate before switching, moves focus to the page's
 * first tabbable field and then emits changed. Next and Finish do nothing while the active page
 * holds a dead-end reason.
 */
#include "ui/wizard/page_wizard.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QShortcut>
#include <QVBoxLayout>

namespace zor {

TWizardPage::TWizardPage(const QString& name, const QString& title, QWidget* parent)
    : QWidget(parent), FTitle(title) {
  // The object name is the key that PageByName, layouts and InLayout match against.
  setObjectName(name);
}

TPageWizard::TPageWizard(QWidget* parent)
    : QWidget(parent),
      FStack(new QStackedWidget(this)),
      FBack(new QPushButton(tr("< Back"), this)),
      FNext(new QPushButton(tr("Next >"), this)),
      FFinish(new QPushButton(tr("Finish"), this)),
      FCancel(new QPushButton(tr("Cancel"), this)),
      FHelp(new QPushButton(tr("Help"), this)) {
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(FHelp);
  buttons->addStretch(1);
  buttons->addWidget(FBack);
  buttons->addWidget(FNext);
  buttons->addWidget(FFinish);
  buttons->addSpacing(8);
  buttons->addWidget(FCancel);
  FMainLayout = new QVBoxLayout(this);
  FMainLayout->setContentsMargins(0, 0, 0, 0);
  FMainLayout->addWidget(FStack, 1);
  FMainLayout->addLayout(buttons);
  // The buttons are reached by Enter, Escape and their Alt keys; Tab stays among the fields.
  for (QPushButton* b : {FBack, FNext, FFinish, FCancel, FHelp}) b->setFocusPolicy(Qt::TabFocus);
  FNext->setDefault(true);
  // Alt+B, Alt+N and Alt+F as shortcuts of their own, not as button mnemonics: mnemonics depend
  // on the platform theme. Alt+N never finishes: that writes files, and has a key of its own.
  auto shortcut = [this](const QKeySequence& keys, void (TPageWizard::*slot)(), QPushButton* b) {
    auto* s = new QShortcut(keys, this);
    connect(s, &QShortcut::activated, this, [this, slot, b] {
      // The shortcut runs its slot only while its button is enabled, so it is blocked exactly when
      // the button is, for example Alt+N on the last page.
      if (b->isEnabled()) (this->*slot)();
    });
    // The tooltip shows the key in the platform's own notation.
    b->setToolTip(keys.toString(QKeySequence::NativeText));
  };
  shortcut(QKeySequence(Qt::ALT | Qt::Key_B), &TPageWizard::Back, FBack);
  shortcut(QKeySequence(Qt::ALT | Qt::Key_N), &TPageWizard::Next, FNext);
  shortcut(QKeySequence(Qt::ALT | Qt::Key_F), &TPageWizard::Finish, FFinish);
  shortcut(QKeySequence(QKeySequence::HelpContents), &TPageWizard::Help, FHelp);
  connect(FBack, &QPushButton::clicked, this, &TPageWizard::Back);
  connect(FNext, &QPushButton::clicked, this, &TPageWizard::Next);
  connect(FFinish, &QPushButton::clicked, this, &TPageWizard::Finish);
  connect(FCancel, &QPushButton::clicked, this, &TPageWizard::Cancel);
  connect(FHelp, &QPushButton::clicked, this, &TPageWizard::Help);
}

void TPageWizard::AddStatusWidget(QWidget* widget) {
  // The button row is the layout's last item, so each status widget goes just above it, and later
  // ones go below earlier ones.
  FMainLayout->insertWidget(FMainLayout->count() - 1, widget);
}

TWizardPage* TPageWizard::AddPage(TWizardPage* page) {
  FPages.append(page);
  FStack->addWidget(page);
  // The first page added becomes the active index, matching the page the stack shows first; no
  // preActivate is emitted for it.
  if (FActive < 0) FActive = 0;
  UpdateButtons();
  return page;
}

TWizardPage* TPageWizard::PageByName(const QString& name) const {
  for (TWizardPage* p : FPages)
    if (p->objectName() == name) return p;
  return nullptr;
}

// value gives nullptr for index -1 or any index out of range.
TWizardPage* TPageWizard::ActivePage() const { return FPages.value(FActive); }

void TPageWizard::AddLayout(const QString& name, const QStringList& pages) {
  FLayouts[name] = pages;
}

bool TPageWizard::InLayout(const TWizardPage* page) const {
  const auto it = FLayouts.find(FLayout);
  // With no layout set, or a layout name never added, every page counts as in the layout.
  if (it == FLayouts.end()) return true;
  return it->second.contains(page->objectName());
}

void TPageWizard::SetLayout(const QString& name) {
  // An unknown name leaves FLayout and every page's inclusion as they were.
  if (FLayouts.find(name) == FLayouts.end()) return;
  FLayout = name;
  TWizardPage* first = nullptr;
  for (TWizardPage* p : FPages) {
    // Resets each page's inclusion to its layout membership, which discards earlier SetInclude
    // choices.
    p->FInclude = InLayout(p);
    if (p->FInclude && !first) first = p;
  }
  // When the layout names no page that was added, the active page stays where it was.
  if (first) Activate(first);
  UpdateButtons();
}

QList<TWizardPage*> TPageWizard::ReachablePages() const {
  QList<TWizardPage*> out;
  for (TWizardPage* p : FPages)
    if (p->FInclude && InLayout(p)) out.append(p);
  return out;
}

int TPageWizard::Neighbour(int from, int step) const {
  // Skips pages that are excluded or outside the layout. For example, with pages 0 to 4, FActive 1
  // and page 2 excluded, step 1 returns 3, and from the last reachable page it returns -1. With
  // FActive -1, a forward walk starts at page 0.
  for (int i = from + step; i >= 0 && i < FPages.size(); i += step)
    if (FPages[i]->FInclude && InLayout(FPages[i])) return i;
  return -1;
}

void TPageWizard::SetInclude(TWizardPage* page, bool include) {
  // Pages outside the layout and unchanged flags return early, without a button update.
  if (!page || !InLayout(page) || page->FInclude == include) return;
  page->FInclude = include;
  if (!include && page == ActivePage()) {
    int to = Neighbour(FActive, 1);
    // The following page is preferred, and the previous one is used only when none follows; with
    // neither, the excluded page stays active.
    if (to < 0) to = Neighbour(FActive, -1);
    if (to >= 0) Activate(FPages[to]);
  }
  UpdateButtons();
}

void TPageWizard::SetDeadEnd(TWizardPage* page, const QString& reason) {
  if (!page || page->FDeadEnd == reason) return;
  page->FDeadEnd = reason;
  UpdateButtons();
}

bool TPageWizard::IsLastPage() const { return Neighbour(FActive, 1) < 0; }

bool TPageWizard::Activate(TWizardPage* page) {
  const int index = FPages.indexOf(page);
  // A refused page gets no preActivate, and nothing else changes.
  if (index < 0 || !page->FInclude || !InLayout(page)) return false;
  // preActivate handlers run while ActivePage is still the previous page.
  emit page->preActivate();
  FActive = index;
  FStack->setCurrentWidget(page);
  UpdateButtons();
  // Keyboard users start typing in the page's first field.
  if (QWidget* first = page->nextInFocusChain(); first && page->isAncestorOf(first)) {
    QWidget* w = first;
    while (w && page->isAncestorOf(w) && !(w->isEnabled() && w->isVisibleTo(page) &&
                                           (w->focusPolicy() & Qt::TabFocus)))
      w = w->nextInFocusChain();
    if (w && page->isAncestorOf(w)) w->setFocus(Qt::TabFocusReason);
  }
  emit changed();
  return true;
}

void TPageWizard::Reactivate() {
  if (TWizardPage* p = ActivePage()) {
    emit p->preActivate();
    emit changed();
  }
}

void TPageWizard::CommitFocusedField() {
  QWidget* f = focusWidget();
  TWizardPage* p = ActivePage();
  if (!f || !p || !p->isAncestorOf(f)) return;
  // Clearing and then restoring focus sends focus-out and focus-in events, so an editor that
  // commits on losing focus stores its text before the page changes.
  f->clearFocus();
  f->setFocus(Qt::OtherFocusReason);
}

void TPageWizard::Back() {
  const int to = Neighbour(FActive, -1);
  if (to < 0) return;
  CommitFocusedField();
  Activate(FPages[to]);
}

void TPageWizard::Next() {
  // The dead-end check comes first, so shortcuts and Advance are blocked as well as the button.
  if (TWizardPage* p = ActivePage(); p && !p->FDeadEnd.isEmpty()) return;
  const int to = Neighbour(FActive, 1);
  if (to < 0) return;
  CommitFocusedField();
  // Committing may have changed which pages follow.
  if (const int now = Neighbour(FActive, 1); now >= 0) Activate(FPages[now]);
}

void TPageWizard::Finish() {
  // Finish works only from the last reachable page, whatever calls it.
  if (!IsLastPage()) return;
  if (TWizardPage* p = ActivePage(); p && !p->FDeadEnd.isEmpty()) return;
  emit finishClicked();
}

void TPageWizard::Advance() {
  if (IsLastPage()) Finish();
  else Next();
}

void TPageWizard::Cancel() { emit cancelClicked(); }

void TPageWizard::Help() { emit helpClicked(); }

void TPageWizard::UpdateButtons() {
  FBack->setEnabled(Neighbour(FActive, -1) >= 0);
  const TWizardPage* p = ActivePage();
  const bool last = IsLastPage();
  const bool open = p && p->FDeadEnd.isEmpty();
  // On an open page exactly one of Next and Finish is enabled; on a dead end, or with no page,
  // both are disabled.
  FNext->setEnabled(open && !last);
  FFinish->setEnabled(open && last);
  // Enter takes the button that moves on from here.
  FNext->setDefault(!last);
  FFinish->setDefault(last);
}

}  // namespace zor

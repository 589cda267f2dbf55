// The wizard control: pages in a fixed order over a stacked widget, named layouts that say which
// pages may be shown, per-page inclusion, and Back, Next/Finish, Cancel and Help buttons.
#pragma once

#include <map>

#include <QDialogButtonBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QStringList>
#include <QVBoxLayout>
#include <QWidget>

namespace zor {

/// One page of a TPageWizard: its title, whether the page rules include it, and the work to do
/// before it is shown.
class TWizardPage : public QWidget {
  Q_OBJECT
public:
  explicit TWizardPage(const QString& name, const QString& title, QWidget* parent = nullptr);
  QString Title() const { return FTitle; }
  bool Include() const { return FInclude; }
  /// Why the page offers nothing to choose, or empty; Next is disabled while it is set.
  QString DeadEnd() const { return FDeadEnd; }

signals:
  /// The page is about to become the active one (and again when the wizard reactivates it).
  void preActivate();

private:
  friend class TPageWizard;
  QString FTitle;
  QString FDeadEnd;
  bool FInclude = true;
};

/// Wizard over QStackedWidget. Back and Next walk the pages that are included and named in the
/// current layout, in page order. Finish is a button of its own, enabled on the last such page,
/// where Next is disabled: Alt+N only ever moves on and Alt+F finishes. The default button (Next,
/// Finish on the last page) takes Enter; Escape cancels; F1 asks for help.
class TPageWizard : public QWidget {
  Q_OBJECT
public:
  explicit TPageWizard(QWidget* parent = nullptr);

  /// Appends a page (the wizard takes it over).
  TWizardPage* AddPage(TWizardPage* page);
  int PageCount() const { return FPages.size(); }
  TWizardPage* Page(int index) const { return FPages.value(index); }
  TWizardPage* PageByName(const QString& name) const;
  TWizardPage* ActivePage() const;
  int ActivePageIndex() const { return FActive; }

  /// Defines a layout: the names of the pages it may show.
  void AddLayout(const QString& name, const QStringList& pages);
  QString Layout() const { return FLayout; }
  /// Includes exactly the pages the layout names and activates its first page. An unknown
  /// name changes nothing.
  void SetLayout(const QString& name);
  bool InLayout(const TWizardPage* page) const;
  /// Takes effect only for pages of the current layout; an excluded active page hands over to
  /// the next included page (or the previous one at the end).
  void SetInclude(TWizardPage* page, bool include);
  /// Marks the page as a dead end (Next disabled) with the reason shown, or clears it.
  void SetDeadEnd(TWizardPage* page, const QString& reason);

  /// The pages Back and Next can reach, in page order.
  QList<TWizardPage*> ReachablePages() const;
  bool IsLastPage() const;
  /// Activates a page (its preActivate first); false when it is not reachable.
  bool Activate(TWizardPage* page);
  /// Runs the active page's activation again.
  void Reactivate();

  void Back();
  /// The next page; nothing on the last page.
  void Next();
  /// Finishes from the last page; nothing elsewhere.
  void Finish();
  /// Next, or Finish on the last page: what Enter in a field does.
  void Advance();
  void Cancel();
  /// Help (the Help button and F1): asks for the active page's help.
  void Help();

  /// Places a widget between the pages and the buttons (a status line of the form).
  void AddStatusWidget(QWidget* widget);

  QPushButton* BackButton() const { return FBack; }
  QPushButton* NextButton() const { return FNext; }
  QPushButton* FinishButton() const { return FFinish; }
  QPushButton* CancelButton() const { return FCancel; }
  QPushButton* HelpButton() const { return FHelp; }

signals:
  /// The active page changed.
  void changed();
  void finishClicked();
  void cancelClicked();
  void helpClicked();

private:
  void UpdateButtons();
  int Neighbour(int from, int step) const;
  /// Lets the focused field of the active page commit what was typed into it.
  void CommitFocusedField();

  QStackedWidget* FStack;
  QVBoxLayout* FMainLayout;
  QPushButton* FBack;
  QPushButton* FNext;
  QPushButton* FFinish;
  QPushButton* FCancel;
  QPushButton* FHelp;
  QList<TWizardPage*> FPages;
  std::map<QString, QStringList> FLayouts;
  QString FLayout;
  int FActive = -1;
};

}  // namespace zor

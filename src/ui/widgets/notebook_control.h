// A link that reads and sets a notebook's active page by name or index.
#pragma once

#include <QPointer>
#include <QStackedWidget>

namespace zor {

/// Reads and sets the active page of a notebook by name or index; without a notebook (or once
/// it is gone) it reads empty text and 0 and ignores writes.
class TNoteBookControl {
public:
  QStackedWidget* NoteBook() const { return FNoteBook; }
  void SetNoteBook(QStackedWidget* notebook) { FNoteBook = notebook; }
  /// The object name of the notebook's current page.
  QString ActivePage() const;
  void SetActivePage(const QString& name);
  int PageIndex() const;
  void SetPageIndex(int index);

private:
  QPointer<QStackedWidget> FNoteBook;
};

}  // namespace zor

// Non-visual pieces of the forms: a sorted list of names without duplicates, an image list that
// tells its form when it is ready, and a link to a notebook's active page.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QList>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QStackedWidget>

namespace zor {

/// A list of names, sorted and without duplicates unless Sorted is turned off (then it keeps
/// the order of adding, still without duplicates).
class TStringContainer {
public:
  const std::vector<std::string>& Strings() const { return FStrings; }
  /// Copies the given names (sorted, duplicates dropped when Sorted).
  void SetStrings(const std::vector<std::string>& names);
  /// Adds a name; one already present is not added again. Returns its index.
  int Add(const std::string& name);
  int IndexOf(const std::string& name) const;
  bool Sorted() const { return FSorted; }
  /// Turning sorting on sorts the names.
  void SetSorted(bool sorted);

private:
  std::vector<std::string> FStrings;
  bool FSorted = true;
};

/// A list of same-sized images; OnCreated fires once, when the list has been filled.
class TVelmarImageList : public QObject {
  Q_OBJECT
public:
  explicit TVelmarImageList(QObject* parent = nullptr) : QObject(parent) {}
  int Add(const QPixmap& image);
  int Count() const { return FImages.size(); }
  const QPixmap& Image(int index) const { return FImages.at(index); }
  /// Ends the filling: the first call fires OnCreated, later calls do nothing.
  void Loaded();
  std::function<void(TVelmarImageList&)> OnCreated;

private:
  QList<QPixmap> FImages;
  bool FCreated = false;
};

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

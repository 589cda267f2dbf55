// A list of same-sized images that says when it has been filled.
#pragma once

#include <functional>

#include <QList>
#include <QObject>
#include <QPixmap>

namespace zor {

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

}  // namespace zor

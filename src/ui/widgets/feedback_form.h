// The small borderless "Building Quotation..." window.
#pragma once

#include <QWidget>

namespace zor {

/// The small borderless "Building Quotation..." window shown while a quote is taken over.
class TfrmFeedBack : public QWidget {
  Q_OBJECT
public:
  explicit TfrmFeedBack(QWidget* parent = nullptr);
};

}  // namespace zor

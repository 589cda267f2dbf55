// The main window of the program as far as it goes today: the loaded tables and their sizes.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <QMainWindow>

class QTableWidget;

namespace zor {

/// One loaded table: its file name and its number of rows.
struct TTableSummary {
  std::string fileName;
  int rows = 0;
};

/// Main window listing the reference tables that start-up loaded.
class TfrmZorMain : public QMainWindow {
  Q_OBJECT
public:
  explicit TfrmZorMain(const std::vector<TTableSummary>& tables, QWidget* parent = nullptr);
  QTableWidget* Table() const { return FTable; }

private:
  QTableWidget* FTable;
};

}  // namespace zor

/*
 * Fills the main window with a read-only, two-column grid of the reference tables that start-up
 * loaded, one row per table with its row count, and a status line giving the table count and the
 * sum of all rows.
 */
#include "shell/gui/main_form.h"

#include <QHeaderView>
#include <QLabel>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zor {

TfrmZorMain::TfrmZorMain(const std::vector<TTableSummary>& tables, QWidget* parent)
    : QMainWindow(parent), FTable(new QTableWidget(static_cast<int>(tables.size()), 2)) {
  setWindowTitle("Zor Planner");
  setObjectName("frmZorMain");
  FTable->setObjectName("TablesGrid");
  FTable->setHorizontalHeaderLabels({"Table", "Rows"});
  FTable->verticalHeader()->setVisible(false);
  FTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FTable->setSelectionBehavior(QAbstractItemView::SelectRows);
  // For example, tables of 10 and 32 rows give "2 tables, 42 rows" in the status bar.
  int total = 0;
  for (int i = 0; i < static_cast<int>(tables.size()); ++i) {
    FTable->setItem(i, 0, new QTableWidgetItem(QString::fromStdString(tables[i].fileName)));
    auto* rows = new QTableWidgetItem(QString::number(tables[i].rows));
    rows->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    FTable->setItem(i, 1, rows);
    total += tables[i].rows;
  }
  FTable->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  FTable->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);

  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->addWidget(new QLabel("Reference tables loaded at start-up:", central));
  // FTable has no parent until this call moves it into the central widget; stretch 1 gives it the
  // height the label leaves.
  layout->addWidget(FTable, 1);
  setCentralWidget(central);
  statusBar()->showMessage(QString("%1 tables, %2 rows").arg(tables.size()).arg(total));
  resize(480, 560);
}

}  // namespace zor

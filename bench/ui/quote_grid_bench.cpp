// A quotation of 2,000 entries in the LOM explorer: opening its file into the shown window, and
// the three edits a user makes in the grid (a quantity typed, a row deleted, a row moved to
// another group), each through the same undo step the window's commands take, until the grid
// and its totals are painted again. The sample catalog's parts fill 40 groups.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QItemSelectionModel>
#include <QTreeView>
#include <QUndoStack>

#include "quote/list_dataset.h"
#include "quote/quote_list.h"
#include "shell/core/core_init.h"
#include "shell/core/data_container.h"
#include "ui/app/document_face.h"
#include "ui/app/form_settings.h"
#include "ui/app/freed_memory.h"
#include "ui/explorer/lom_explorer_form.h"
#include "ui/explorer/quote_model.h"
#include "ui/widgets/file_name_editor.h"
#include "ui/widgets/prompts.h"

namespace {

constexpr int kEntries = 2000;

/// The sample data, the open documents and the explorer window over them, shown.
struct ExplorerWorld {
  ExplorerWorld() {
    zor::startProcess(ZOR_SOURCE_DIR, false);
    zor::registerUiEditors();
    data = std::make_unique<zor::TDataContainer>();
    documents = std::make_unique<zor::TOpenDocuments>(*data);
    zor::TLOMExplorerSetup setup;
    setup.container = data.get();
    setup.documents = documents.get();
    setup.settings = &settings;
    form = std::make_unique<zor::TfrmLOMExplorer>(setup);
    form->show();
    QCoreApplication::processEvents();
  }
  /// Fills the quote with kEntries entries from the catalog's parts in 40 groups and saves it;
  /// returns the file. The catalog has fewer parts: a repeat gets a number of its own ("-2"), so
  /// that every entry is a line of the grid.
  std::string saveBigQuote() {
    const zor::TLOMPartList& parts = data->LOMNodeData1.PartList();
    zor::TLOMQuoteList& quote = data->QuoteDataset1.QuoteList();
    // One edit: the quote is compared with its file once, not at every entry added.
    documents->Quote().Edit([&] { fill(parts, quote); });
    const auto file = std::filesystem::temp_directory_path() / "zor_bench_quote_2000.vqf";
    documents->Quote().SaveAs(file.string());
    return file.string();
  }
  static void fill(const zor::TLOMPartList& parts, zor::TLOMQuoteList& quote) {
    // One update: the explorer shows the filled quote once instead of after every entry.
    const zor::TQuoteUpdate update(quote);
    for (int i = 0; i < kEntries; ++i) {
      const zor::TLOMEntry& part = *parts.Entry(i % parts.Count());
      zor::TLOMQuoteEntry* e = quote.AddFromCatalog(part);
      e->SetOwningList(&quote);
      if (const int round = i / parts.Count(); round > 0)
        e->SetPartNo(std::string(part.PartNo()) + "-" + std::to_string(round + 1));
      const int g = i % 40;
      e->SetGroup(g == 0 ? std::string("Options") : "Kit " + std::to_string(g));
      e->FOption = g == 0;
      e->SetQuantity(1 + i % 3);
    }
    quote.Recalculate();
  }
  zor::TQuoteModel& model() const { return *form->Model(); }
  /// Selects the first row of the group.
  void selectFirstRowOf(int group) const {
    const QModelIndex row = model().index(0, 0, model().index(group, 0));
    form->Grid()->selectionModel()->select(row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  }
  void undo() const {
    documents->UndoStack().undo();
    QCoreApplication::processEvents();
  }

  zor::TFormSettings settings{std::string()};
  zor::TScriptedPrompts prompts;
  std::unique_ptr<zor::TDataContainer> data;
  std::unique_ptr<zor::TOpenDocuments> documents;
  std::unique_ptr<zor::TfrmLOMExplorer> form;
};

/// The mean of the timed sections of a benchmark against the time a user may wait for it, shown
/// as the counter x_budget (1.0: the whole budget used).
class Budget {
public:
  Budget(benchmark::State& state, double budgetMs) : FState(state), FBudgetMs(budgetMs) {}
  ~Budget() {
    const double n = static_cast<double>(FState.iterations());
    if (n > 0) FState.counters["x_budget"] = FTotalMs / n / FBudgetMs;
    FState.counters["budget_ms"] = FBudgetMs;
  }
  void start() { FStart = std::chrono::steady_clock::now(); }
  /// Ends the iteration's timed section; the benchmark's time is these sections alone.
  void stop() {
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - FStart).count();
    FTotalMs += ms;
    FState.SetIterationTime(ms / 1000);
  }

private:
  benchmark::State& FState;
  double FBudgetMs;
  double FTotalMs = 0;
  std::chrono::steady_clock::time_point FStart;
};

// Made on first use and ended before the application object, whose windows it holds.
std::unique_ptr<ExplorerWorld> gWorld;

ExplorerWorld& world() {
  if (!gWorld) gWorld = std::make_unique<ExplorerWorld>();
  return *gWorld;
}

const std::string& bigQuoteFile() {
  static const std::string file = world().saveBigQuote();
  return file;
}

void BM_OpenQuote2000(benchmark::State& state) {
  ExplorerWorld& w = world();
  const std::string& file = bigQuoteFile();
  Budget budget(state, 300);
  for (auto _ : state) {
    budget.start();
    w.documents->Quote().Open(file);
    QCoreApplication::processEvents();
    budget.stop();
  }
  state.counters["entries"] = w.data->QuoteDataset1.QuoteList().Count();
}
BENCHMARK(BM_OpenQuote2000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ExplorerOverQuote2000(benchmark::State& state) {
  ExplorerWorld& w = world();
  w.documents->Quote().Open(bigQuoteFile());
  w.form->hide();
  Budget budget(state, 300);
  for (auto _ : state) {
    budget.start();
    zor::TLOMExplorerSetup setup;
    setup.container = w.data.get();
    setup.documents = w.documents.get();
    setup.settings = &w.settings;
    auto form = std::make_unique<zor::TfrmLOMExplorer>(setup);
    form->show();
    QCoreApplication::processEvents();
    budget.stop();
    form.reset();
    QCoreApplication::processEvents();
  }
  w.form->show();
}
BENCHMARK(BM_ExplorerOverQuote2000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_QuantityEdit2000(benchmark::State& state) {
  ExplorerWorld& w = world();
  w.documents->Quote().Open(bigQuoteFile());
  QCoreApplication::processEvents();
  const QModelIndex group = w.model().index(1, 0);
  int quantity = 2;
  Budget budget(state, 20);
  for (auto _ : state) {
    budget.start();
    const QModelIndex cell = w.model().index(0, zor::TQuoteModel::colQuantity, group);
    // As the grid's quantity editor commits: one undo step around the model's write.
    w.documents->EditQuote("Quantity", [&] { w.model().setData(cell, QString::number(quantity)); });
    QCoreApplication::processEvents();
    budget.stop();
    quantity = quantity == 2 ? 3 : 2;
  }
}
BENCHMARK(BM_QuantityEdit2000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_DeleteRow2000(benchmark::State& state) {
  ExplorerWorld& w = world();
  w.documents->Quote().Open(bigQuoteFile());
  QCoreApplication::processEvents();
  Budget budget(state, 20);
  for (auto _ : state) {
    w.selectFirstRowOf(1);
    w.prompts.Answers = {zor::TChoice::Yes};
    budget.start();
    w.form->DeleteSelected();
    QCoreApplication::processEvents();
    budget.stop();
    w.undo();
  }
}
BENCHMARK(BM_DeleteRow2000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_RegroupRow2000(benchmark::State& state) {
  ExplorerWorld& w = world();
  w.documents->Quote().Open(bigQuoteFile());
  QCoreApplication::processEvents();
  Budget budget(state, 20);
  for (auto _ : state) {
    w.selectFirstRowOf(1);
    budget.start();
    w.form->MoveSelectedToGroup("Kit 2");
    QCoreApplication::processEvents();
    budget.stop();
    w.undo();
  }
}
BENCHMARK(BM_RegroupRow2000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  zor::KeepFreedMemoryForReuse();  // as the desktop program does
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  gWorld.reset();
  return 0;
}

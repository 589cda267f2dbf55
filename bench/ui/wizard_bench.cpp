// Changing the antenna size in the wizard: the choice is written through the size edit as a
// pick from its list does, every bound control of every page follows the change broadcast, the
// page rules run and the running price is computed on its scratch copy.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "shell/core/core_init.h"
#include "shell/core/data_container.h"
#include "ui/widgets/file_name_editor.h"
#include "ui/widgets/prop_edit.h"
#include "ui/wizard/zor_wizard.h"

namespace {

void BM_WizardAntennaSizeChange(benchmark::State& state) {
  zor::startProcess(ZOR_SOURCE_DIR, false);
  zor::registerUiEditors();
  zor::TDataContainer data;
  zor::TfrmZorWizard form(data);
  form.StartNewPlanner();
  form.show();
  // Edits carry their property's name as object name.
  auto* sizeEdit = form.findChild<zor::TCustomPropertyEdit*>(QStringLiteral("AntennaSize"));
  if (sizeEdit == nullptr) {
    state.SkipWithError("the wizard has no AntennaSize edit");
    return;
  }
  zor::TCustomPropertyEdit& size = *sizeEdit;
  const QStringList sizes = {"3.7 Meter", "4.5 Meter", "1.2 Meter KALDRune", "9.3 Meter"};
  int i = 0;
  for (auto _ : state) {
    size.PopUpChosen(sizes[i++ % sizes.size()]);
    form.UpdateRunningPrice();
    benchmark::DoNotOptimize(form.RunningTotal());
  }
}
BENCHMARK(BM_WizardAntennaSizeChange)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

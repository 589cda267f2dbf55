#include "ui/widgets/file_name_editor.h"

#include <QApplication>
#include <QFileDialog>
#include <QStringList>

#include "persist/app_dir.h"
#include "refdata/common_types.h"

namespace zor {

QString DialogFilter(const std::string& pairs) {
  const QStringList parts = QString::fromStdString(pairs).split('|');
  QStringList filters;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString name = parts[i];
    QString patterns = parts[i + 1];
    patterns.replace(';', ' ');
    // "*.*" means every file on the system this filter was written for.
    patterns.replace("*.*", "*");
    name.remove('(').remove(')');
    name.remove(parts[i + 1]).replace(QStringLiteral("  "), QStringLiteral(" "));
    filters << QString("%1 (%2)").arg(name.trimmed(), patterns.trimmed());
  }
  return filters.join(";;");
}

void TSaveFileNameDialogPE::Edit() {
  // A planner without a file name is proposed for the quotes folder, where quotations belong.
  const QString start = GetValue().empty() ? QString::fromStdString(applicationDir() + "quotes")
                                           : QString::fromStdString(GetValue());
  QFileDialog dialog(QApplication::activeWindow(), QString(), start, DialogFilter(kFilter));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // AnyFile in save mode only accepts a name inside an existing folder.
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setObjectName("SaveFileNameDialog");
  if (!GetValue().empty()) dialog.selectFile(QString::fromStdString(GetValue()));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  SetValue(dialog.selectedFiles().first().toStdString());
}

void registerUiEditors() {
  static const bool done = [] {
    RegisterPropertyEditor(tiFileName(), &TZorPlannerController2::staticClassInfo(), "",
                           TSaveFileNameDialogPE::editorClass());
    return true;
  }();
  (void)done;
}

}  // namespace zor

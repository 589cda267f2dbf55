// The explorer tests' world: a program folder holding a copy of the bundled sample data (so
// that saved settings and contacts never land in the source tree), the data container loaded
// from it, and scripted answers to the explorer's questions.
#pragma once

#include <deque>
#include <filesystem>
#include <memory>
#include <optional>

#include <QStringList>

#include "shell/core/data_container.h"
#include "support/temp_folder.h"
#include "ui/explorer/lom_explorer_form.h"

namespace zor::uitest {

/// The data container on a private copy of the sample program folder.
class ExplorerWorld {
public:
  ExplorerWorld() : FApp(folder.dir()) {
    namespace fs = std::filesystem;
    for (const char* dir : {"data", "images", "bin"})
      fs::copy(fs::path(ZOR_SOURCE_DIR) / dir, folder.path() / dir, fs::copy_options::recursive);
    container = std::make_unique<TDataContainer>();
  }
  test::TempFolder folder;

private:
  test::AppDirScope FApp;

public:
  std::unique_ptr<TDataContainer> container;
};

/// Answers the explorer's questions from queues and records every message and question.
class ScriptedPrompts : public TExplorerPrompts {
public:
  QStringList messages;
  QStringList questions;
  std::deque<bool> confirms;
  std::deque<QMessageBox::StandardButton> saveAnswers;
  std::deque<std::optional<QString>> inputs;
  std::deque<QString> openNames;
  std::deque<QString> saveNames;

  void Message(QWidget*, const QString& text, QMessageBox::Icon) override { messages << text; }
  bool Confirm(QWidget*, const QString& text) override {
    questions << text;
    return take(confirms, false);
  }
  QMessageBox::StandardButton AskSave(QWidget*, const QString& text) override {
    questions << text;
    return take(saveAnswers, QMessageBox::Cancel);
  }
  std::optional<QString> InputText(QWidget*, const QString& caption, const QString& prompt) override {
    questions << caption + "/" + prompt;
    return take(inputs, std::optional<QString>());
  }
  QString OpenFileName(QWidget*, const QString&) override { return take(openNames, QString()); }
  QString SaveFileName(QWidget*, const QString&, const QString&) override { return take(saveNames, QString()); }

private:
  // GCC 12 at -O3 reports a false maybe-uninitialized on the std::optional<QString> queue.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
  template <class T>
  static T take(std::deque<T>& queue, T fallback) {
    if (queue.empty()) return fallback;
    T v = std::move(queue.front());
    queue.pop_front();
    return v;
  }
#pragma GCC diagnostic pop
};

}  // namespace zor::uitest

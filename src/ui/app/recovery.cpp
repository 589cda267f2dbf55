/*
 * Keeps crash-recovery copies of the open planner and quote for this run. Each change or file-name
 * change signalled by the open documents starts a single-shot timer, and WriteNow then writes each
 * modified document's bytes plus a small ini description. All files are named after a run id of
 * the form pid_milliseconds. Clearing a document's modified flag deletes its copy at once. A lock
 * file, taken on the first write and held until RemoveOwn, marks the run as alive. LeftCopies
 * treats copies whose lock can be taken as left by a dead run, and Restore loads one into the
 * documents and then deletes it.
 */
#include "ui/app/recovery.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include "persist/atomic_file.h"
#include "persist/ini_file.h"
#include "persist/stream.h"
#include "ui/app/document_face.h"
#include "ui/widgets/qt_text.h"

namespace zor {

namespace {

constexpr const char* kPlanner = "planner";
constexpr const char* kQuotation = "quotation";
constexpr const char* kSection = "Recovery";

// Turns text into the UTF-8 byte vector that atomicWriteFile takes.
std::vector<std::uint8_t> utf8(const QString& text) {
  const QByteArray b = text.toUtf8();
  return {b.begin(), b.end()};
}

}  // namespace

TRecovery::TRecovery(TOpenDocuments& documents, const QString& folder, QObject* parent)
    : QObject(parent),
      FDocuments(documents),
      FFolder(folder),
      FRunId(QString("%1_%2").arg(QCoreApplication::applicationPid()).arg(QDateTime::currentMSecsSinceEpoch())) {
  FTimer.setSingleShot(true);
  FTimer.setInterval(kIntervalMs);
  connect(&FTimer, &QTimer::timeout, this, &TRecovery::WriteNow);
  connect(&documents, &TOpenDocuments::PlannerChanged, this, &TRecovery::schedule);
  connect(&documents, &TOpenDocuments::QuoteChanged, this, &TRecovery::schedule);
  connect(&documents, &TOpenDocuments::PlannerFileNameChanged, this, &TRecovery::schedule);
  connect(&documents, &TOpenDocuments::QuoteFileNameChanged, this, &TRecovery::schedule);
  // Saved or settled work needs no copy: it goes at once.
  connect(&documents, &TOpenDocuments::PlannerModifiedChanged, this, [this](bool modified) {
    if (!modified) removeCopy(kPlanner);
    else schedule();
  });
  connect(&documents, &TOpenDocuments::QuoteModifiedChanged, this, [this](bool modified) {
    if (!modified) removeCopy(kQuotation);
    else schedule();
  });
}

// Destruction counts as a clean exit: this run's copies go and its lock is released.
TRecovery::~TRecovery() { RemoveOwn(); }

QString TRecovery::DefaultFolder() {
  QString base = qEnvironmentVariable("XDG_STATE_HOME");
  if (base.isEmpty()) {
    const QString home = qEnvironmentVariable("HOME");
    // With neither variable set, the folder is empty, which turns recovery off. schedule,
    // WriteNow, removeCopy and LeftCopies all return early on it.
    if (home.isEmpty()) return {};
    base = home + "/.local/state";
  }
  return base + "/ZorPlanner/recovery";
}

QString TRecovery::ownPath(const char* kind, const char* ext) const {
  // For example, folder/4321_<ms>-planner.zpf and folder/4321_<ms>-planner.ini share one base
  // name.
  return FFolder + "/" + FRunId + "-" + kind + ext;
}

void TRecovery::schedule() {
  // Copies are written at most once per interval, whatever the pace of the changes.
  if (!FFolder.isEmpty() && !FTimer.isActive()) FTimer.start();
}

bool TRecovery::ensureLock() {
  if (FLock) return true;
  if (!QDir().mkpath(FFolder)) return false;
  auto lock = std::make_unique<QLockFile>(FFolder + "/" + FRunId + ".lock");
  // Does not wait for the lock. When it cannot be taken, nothing is written now, and the next
  // change tries again.
  if (!lock->tryLock(0)) return false;
  FLock = std::move(lock);
  return true;
}

void TRecovery::writeCopy(const char* kind, bool modified, const std::vector<std::uint8_t>& image,
                          const std::string& fileName) {
  // An unmodified or empty document needs no copy, so any old copy of that kind is deleted
  // instead.
  if (!modified || image.empty()) {
    removeCopy(kind);
    return;
  }
  if (!ensureLock()) return;
  const char* ext = kind == kPlanner ? ".zpf" : ".vqf";
  try {
    // The copy is written before its description. LeftCopies finds copies through their ini files
    // and skips a description whose copy file is absent.
    atomicWriteFile(ss(ownPath(kind, ext)), image);
    const QString info = QString("[%1]\nKind=%2\nFile=%3\nTime=%4\n")
                             .arg(kSection, kind, qs(fileName),
                                  QDateTime::currentDateTime().toString(Qt::ISODate));
    atomicWriteFile(ss(ownPath(kind, ".ini")), utf8(info));
  } catch (const std::exception&) {
    // A copy that cannot be written is tried again after the next change; the work itself is
    // still open in the program.
  }
}

void TRecovery::WriteNow() {
  // Stopping the timer lets a direct call replace a pending timed write rather than run again
  // after it.
  FTimer.stop();
  if (FFolder.isEmpty()) return;
  TPlannerDocument& planner = FDocuments.Planner();
  writeCopy(kPlanner, planner.Modified(), planner.Image(), planner.FileName());
  TQuoteDocument& quote = FDocuments.Quote();
  const bool quoteModified = quote.Modified();
  // The quote's image is fetched only when it is modified. Otherwise an empty image makes
  // writeCopy delete the copy.
  writeCopy(kQuotation, quoteModified, quoteModified ? quote.Image() : std::vector<std::uint8_t>{},
            quote.FileName());
}

void TRecovery::removeCopy(const char* kind) {
  if (FFolder.isEmpty()) return;
  QFile::remove(ownPath(kind, ".ini"));
  QFile::remove(ownPath(kind, kind == kPlanner ? ".zpf" : ".vqf"));
}

void TRecovery::RemoveOwn() {
  FTimer.stop();
  removeCopy(kPlanner);
  removeCopy(kQuotation);
  // Unlocking a QLockFile also deletes the lock file, so this run leaves no live-run marker
  // behind.
  if (FLock) FLock->unlock();
  FLock.reset();
}

std::vector<TRecovery::TLeftCopy> TRecovery::LeftCopies() const {
  std::vector<TLeftCopy> left;
  if (FFolder.isEmpty()) return left;
  const QDir dir(FFolder);
  for (const QFileInfo& info : dir.entryInfoList({"*.ini"}, QDir::Files, QDir::Name)) {
    // For "4321_<ms>-planner.ini", the complete base name is "4321_<ms>-planner", and its part
    // before the first '-' is the run id "4321_<ms>".
    const QString runId = info.completeBaseName().section('-', 0, 0);
    if (runId == FRunId) continue;
    {
      // A lock that no running program holds any more can be taken: its run ended badly.
      QLockFile lock(dir.filePath(runId + ".lock"));
      // The lock can be taken only when no live process holds it, including when the lock file is
      // missing. Leaving this block releases it at once.
      if (!lock.tryLock(0)) continue;
    }
    TLeftCopy copy;
    copy.InfoPath = info.absoluteFilePath();
    try {
      const TMOXINIFile ini(ss(copy.InfoPath));
      copy.Kind = qs(ini.ReadString(kSection, "Kind", ""));
      copy.FileName = qs(ini.ReadString(kSection, "File", ""));
      copy.Time = QDateTime::fromString(qs(ini.ReadString(kSection, "Time", "")), Qt::ISODate);
    } catch (const std::exception&) {
      continue;
    }
    if (copy.Kind != kPlanner && copy.Kind != kQuotation) continue;
    copy.CopyPath = dir.filePath(info.completeBaseName() + (copy.Kind == kPlanner ? ".zpf" : ".vqf"));
    if (!QFileInfo::exists(copy.CopyPath)) continue;
    left.push_back(std::move(copy));
  }
  std::sort(left.begin(), left.end(),
            [](const TLeftCopy& a, const TLeftCopy& b) { return a.Time < b.Time; });
  return left;
}

bool TRecovery::Restore(const TLeftCopy& copy, QString& error) {
  try {
    TMemoryStream bytes;
    bytes.LoadFromFile(ss(copy.CopyPath));
    // The document gets the copy's bytes together with the file name it belonged to.
    if (copy.Kind == kPlanner) FDocuments.Planner().Restore(bytes.Bytes(), ss(copy.FileName));
    else FDocuments.Quote().Restore(bytes.Bytes(), ss(copy.FileName));
  } catch (const std::exception& e) {
    // On failure the copy is kept, so it can be offered again at a later start.
    error = qs(e.what());
    return false;
  }
  // The copy is deleted only after the document has taken it.
  Discard(copy);
  return true;
}

void TRecovery::Discard(const TLeftCopy& copy) {
  QFile::remove(copy.InfoPath);
  QFile::remove(copy.CopyPath);
}

}  // namespace zor

// Recovery copies of the open planner and quote: written to the user's state folder a moment
// after each change, removed when the work is saved, discarded or the program ends cleanly, and
// offered at the next start when a run did not end so.
#pragma once

#include <memory>
#include <vector>

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>

class QLockFile;

namespace zor {

class TOpenDocuments;

/// The recovery copies of one run. Each run holds a lock file beside its copies; copies whose
/// lock no running program holds were left by a run that did not end cleanly.
class TRecovery : public QObject {
  Q_OBJECT
public:
  /// The least time between two writes of the copies.
  static constexpr int kIntervalMs = 2000;

  /// One copy left by another run.
  struct TLeftCopy {
    /// "planner" or "quotation".
    QString Kind;
    /// The file the work belonged to; empty for work never saved.
    QString FileName;
    /// When the copy was written.
    QDateTime Time;
    /// The copy itself and its description beside it.
    QString CopyPath;
    QString InfoPath;
  };

  /// Copies of documents go to folder (made when first needed); empty folder: none are kept.
  TRecovery(TOpenDocuments& documents, const QString& folder, QObject* parent = nullptr);
  ~TRecovery() override;

  /// $XDG_STATE_HOME/ZorPlanner/recovery, else ~/.local/state/ZorPlanner/recovery; empty
  /// without either.
  static QString DefaultFolder();
  const QString& Folder() const { return FFolder; }

  /// Writes the copies that are due now (the timer does this on its own).
  void WriteNow();
  /// Removes this run's copies (a clean exit).
  void RemoveOwn();
  /// The copies that runs which did not end cleanly left, oldest first.
  std::vector<TLeftCopy> LeftCopies() const;
  /// Puts a left copy into the open documents (modified, belonging to its file); false with the
  /// reason in error when the copy cannot be read. The copy is removed when restored.
  bool Restore(const TLeftCopy& copy, QString& error);
  /// Removes a left copy.
  static void Discard(const TLeftCopy& copy);
  /// The pending write's timer (for tests).
  const QTimer& Timer() const { return FTimer; }

private:
  void schedule();
  void writeCopy(const char* kind, bool modified, const std::vector<std::uint8_t>& image,
                 const std::string& fileName);
  void removeCopy(const char* kind);
  QString ownPath(const char* kind, const char* ext) const;
  bool ensureLock();

  TOpenDocuments& FDocuments;
  QString FFolder;
  QString FRunId;
  std::unique_ptr<QLockFile> FLock;
  QTimer FTimer;
  qint64 FLastWrite = 0;
};

}  // namespace zor

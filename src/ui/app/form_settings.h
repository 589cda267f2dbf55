// The settings of the desktop forms (window places, column widths, the paper, the recent
// files), all kept in one settings file by one helper.
#pragma once

#include <functional>
#include <string>

#include <QObject>
#include <QString>

class QWidget;

namespace zor {

class TCustomIniFile;

/// The forms' settings file. Each key has one writer: the form that owns its section. Reading
/// never fails (a missing or unreadable file gives the defaults); writing creates the file's
/// folder, and a write that fails is told once through WriteFailed, not swallowed.
class TFormSettings : public QObject {
  Q_OBJECT
public:
  /// Over fileName; empty: nothing is read or kept. The newest one alive is Current.
  explicit TFormSettings(std::string fileName, QObject* parent = nullptr);
  ~TFormSettings() override;

  /// The newest settings helper alive (the program's), or nullptr.
  static TFormSettings* Current();
  const std::string& FileName() const { return FFileName; }

  /// Runs read over the file as it is now; false (read not run) without a readable file.
  bool Read(const std::function<void(const TCustomIniFile&)>& read) const;
  QString ReadString(const char* section, const char* key, const QString& fallback = {}) const;
  /// Writes through write and saves the file (atomic); false when it failed (told once).
  bool Write(const std::function<void(TCustomIniFile&)>& write);

  /// Restores a window's size and place from section (Left, Top, Width, Height, Maximized); a
  /// place on no screen of today keeps the window where it is.
  void RestorePlace(QWidget& window, const char* section) const;
  /// Stores a window's normal size and place and whether it is maximized into section.
  bool SavePlace(const QWidget& window, const char* section);

signals:
  /// A write failed; the message names the file. Told for the first failure only.
  void WriteFailed(const QString& message);

private:
  std::string FFileName;
  bool FFailureTold = false;
};

}  // namespace zor

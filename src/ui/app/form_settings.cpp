/*
 * Keeps a list of the live settings helpers in creation order, so that Current returns the newest
 * one. Each Read or Write opens the settings file afresh through TMOXINIFile, so nothing parsed is
 * held between calls. Reads swallow exceptions and return false, which leaves callers with their
 * fallbacks. Writes create the folder, save through UpdateFile, and report only the first failure
 * through WriteFailed. RestorePlace and SavePlace work as a pair over the same five keys of one
 * section.
 */
#include "ui/app/form_settings.h"

#include <filesystem>
#include <vector>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "persist/ini_file.h"
#include "ui/widgets/qt_text.h"

namespace zor {

namespace {
/// The live helpers, oldest first: the program's is the first, a form's own may follow.
std::vector<TFormSettings*>& live() {
  // A function-local static, so the list exists before the first helper is constructed, whatever
  // order static objects are built in.
  static std::vector<TFormSettings*> helpers;
  return helpers;
}
}  // namespace

TFormSettings::TFormSettings(std::string fileName, QObject* parent)
    : QObject(parent), FFileName(std::move(fileName)) {
  live().push_back(this);
}

// std::erase removes this helper wherever it sits, so helpers may be destroyed in any order;
// Current then gives the newest one still alive.
TFormSettings::~TFormSettings() { std::erase(live(), this); }

TFormSettings* TFormSettings::Current() { return live().empty() ? nullptr : live().back(); }

bool TFormSettings::Read(const std::function<void(const TCustomIniFile&)>& read) const {
  if (FFileName.empty()) return false;
  try {
    const TMOXINIFile ini(FFileName);
    read(ini);
    return true;
  } catch (const std::exception&) {
    // Settings are preferences: an unreadable file leaves the defaults.
    return false;
  }
}

QString TFormSettings::ReadString(const char* section, const char* key, const QString& fallback) const {
  QString value = fallback;
  // When Read fails, the lambda never runs and value keeps fallback; fallback is also the ini
  // default, so a missing key gives the same result.
  Read([&](const TCustomIniFile& ini) { value = qs(ini.ReadString(section, key, ss(fallback))); });
  return value;
}

bool TFormSettings::Write(const std::function<void(TCustomIniFile&)>& write) {
  if (FFileName.empty()) return false;
  try {
    // A fresh machine has no settings folder yet.
    const std::filesystem::path folder = std::filesystem::path(FFileName).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder);
    TMOXINIFile ini(FFileName);
    write(ini);
    // The write counts as done only when this returns without throwing; a throw here lands in the
    // catch below like any other failure.
    ini.UpdateFile();
    return true;
  } catch (const std::exception& e) {
    // FFailureTold is never reset, so every failure after the first returns false without a
    // signal.
    if (!FFailureTold) {
      FFailureTold = true;
      emit WriteFailed("Settings not saved to " + qs(FFileName) + ": " + qs(e.what()));
    }
    return false;
  }
}

void TFormSettings::RestorePlace(QWidget& window, const char* section) const {
  Read([&](const TCustomIniFile& ini) {
    const int w = ini.ReadInteger(section, "Width", 0), h = ini.ReadInteger(section, "Height", 0);
    // A zero or missing size means no place was ever saved, so the window keeps the geometry it
    // already has.
    if (w <= 0 || h <= 0) return;
    const QRect place(ini.ReadInteger(section, "Left", 0), ini.ReadInteger(section, "Top", 0), w, h);
    bool visible = false;
    // Any overlap with any screen's available area counts. For example, a place at Left 3000,
    // saved on a second monitor that is now unplugged, meets no screen: the window takes the size
    // but stays where it is.
    for (const QScreen* screen : QGuiApplication::screens())
      visible = visible || screen->availableGeometry().intersects(place);
    // The saved size never shrinks the window below its minimum size.
    window.resize(place.size().expandedTo(window.minimumSize()));
    if (visible) window.move(place.topLeft());
    if (ini.ReadBool(section, "Maximized", false))
      window.setWindowState(window.windowState() | Qt::WindowMaximized);
  });
}

bool TFormSettings::SavePlace(const QWidget& window, const char* section) {
  // For a maximized window, normalGeometry is the rectangle it returns to when restored; storing
  // that rectangle keeps un-maximizing correct after the next start.
  const QRect place = window.normalGeometry().isValid() ? window.normalGeometry() : window.geometry();
  return Write([&](TCustomIniFile& ini) {
    ini.WriteInteger(section, "Left", place.x());
    ini.WriteInteger(section, "Top", place.y());
    ini.WriteInteger(section, "Width", place.width());
    ini.WriteInteger(section, "Height", place.height());
    ini.WriteBool(section, "Maximized", window.isMaximized());
  });
}

}  // namespace zor

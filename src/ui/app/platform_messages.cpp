#include "ui/app/platform_messages.h"

#include <QGuiApplication>
#include <QString>
#include <QtGlobal>

namespace zor {

namespace {

QtMessageHandler previousHandler = nullptr;

// The offscreen platform has no window manager, so it reminds about every request one would
// serve; a headless run (CI, screenshots, the test suite) is not helped by these lines.
bool isOffscreenNoise(QtMsgType type, const QString& text) {
  if (type != QtWarningMsg || QGuiApplication::platformName() != QLatin1String("offscreen"))
    return false;
  return text.startsWith(QLatin1String("This plugin does not support")) ||
         text.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"));
}

void filterMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (isOffscreenNoise(type, text)) return;
  if (previousHandler) previousHandler(type, context, text);
}

}  // namespace

void InstallPlatformMessageFilter() {
  if (previousHandler) return;
  previousHandler = qInstallMessageHandler(filterMessage);
}

}  // namespace zor

// Quiets the reminders a window-system-less Qt platform prints for every window.
#pragma once

namespace zor {

/// Installs a Qt message handler that drops the offscreen platform's "does not support ..."
/// reminders (raise, size hints, keyboard grabs) and its note about a missing runtime folder,
/// so a headless run prints only what matters. Every other message goes to the previous handler.
void InstallPlatformMessageFilter();

}  // namespace zor

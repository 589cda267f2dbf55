// `zorplanner --export QUOTE.vqf OUT.{pdf,xlsx,csv,html,odt,png}`: the printed quotation of a
// quotation file written to a file without showing a window, for scripts.
#pragma once

#include <ostream>

#include <QStringList>

namespace zor {

/// True when the command line asks for a headless export. It then also selects Qt's offscreen
/// platform (unless one is chosen already), so the export runs without a display; call it
/// before the application object is created.
bool PrepareHeadlessExport(int argc, char** argv);

/// Runs the export that args ([--app-dir DIR] --export QUOTE OUT) asks for: loads the quote,
/// reads the sales contact from "bin/SalesContact.INI" of the program folder, lays the
/// quotation out on the stored paper (Letter when none) and writes OUT atomically.
/// Returns 0, 1 on an unreadable quote or an unwritable output (the message names the file),
/// 2 on a usage error.
int RunHeadlessExport(const QStringList& args, std::ostream& err);

}  // namespace zor

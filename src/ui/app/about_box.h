// Help > About Zor Planner: the program's name, version and what it is for.
#pragma once

#include <QString>

class QWidget;

namespace zor {

/// The version of this build of the program.
QString ProgramVersion();
/// The text of the About window.
QString AboutText();
/// Shows the About window modally.
void ShowAbout(QWidget* parent);

}  // namespace zor

// Names of the forms' controls for assistive technology (screen readers, test drivers): a
// control is named after the caption the user sees beside it.
#pragma once

#include <QString>

class QWidget;

namespace zor {

/// The caption a label text gives its control: without the mnemonic "&" ("&&" stays one "&"),
/// the colon at its end and the spaces around it. "  &Search:" gives "Search".
QString CaptionOf(const QString& labelText);

/// Names every control under root (root too) that a label is the buddy of after the label's
/// caption, and every tool button without a name after its text, else its tool tip. Forms call
/// it once their controls exist; a label or button made later needs another call.
void NameControls(QWidget* root);

}  // namespace zor

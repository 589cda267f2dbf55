/*
 * Derives accessible names for form controls. CaptionOf strips mnemonics, a trailing colon and
 * surrounding spaces from label text, and NameControls applies it to every label's buddy and to
 * tool buttons without a name.
 */
#include "ui/widgets/accessible_names.h"

#include <QLabel>
#include <QToolButton>

namespace zor {

QString CaptionOf(const QString& labelText) {
  QString text;
  text.reserve(labelText.size());
  for (qsizetype i = 0; i < labelText.size(); ++i) {
    // For "&&" one "&" is appended and both characters are skipped. A single "&" is dropped and
    // the next character is kept, and a trailing "&" is dropped.
    if (labelText[i] == '&') {
      if (i + 1 < labelText.size() && labelText[i + 1] == '&') text += '&';
      ++i;
      if (i >= labelText.size() || labelText[i] == '&') continue;
    }
    text += labelText[i];
  }
  text = text.trimmed();
  // The text is trimmed before the colon is removed and again after, so "  &Search: " gives
  // "Search".
  if (text.endsWith(':')) text.chop(1);
  return text.trimmed();
}

void NameControls(QWidget* root) {
  if (!root) return;
  for (QLabel* label : root->findChildren<QLabel*>())
    if (QWidget* buddy = label->buddy()) {
      const QString caption = CaptionOf(label->text());
      // A buddy's existing name is replaced whenever the caption is non-empty.
      if (!caption.isEmpty()) buddy->setAccessibleName(caption);
    }
  for (QToolButton* button : root->findChildren<QToolButton*>()) {
    if (!button->accessibleName().isEmpty()) continue;
    // A tool button with an empty caption falls back to its tool tip.
    const QString name = CaptionOf(button->text()).isEmpty() ? button->toolTip() : CaptionOf(button->text());
    if (!name.isEmpty()) button->setAccessibleName(name);
    // The hint says what the button does when its text is short ("LOM").
    if (button->accessibleDescription().isEmpty() && button->toolTip() != name)
      button->setAccessibleDescription(button->toolTip());
  }
}

}  // namespace zor

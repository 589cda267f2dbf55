// The user guide inside the program: a window over the guide rendered beside the program,
// opened at the section of the window that asks for it.
#pragma once

#include <QDialog>
#include <QString>

class QTextBrowser;

namespace zor {

/// Where the program looks for its rendered user guide: docs/user-guide.html in its folder.
QString UserGuideFile();

/// The window that shows the user guide; one per program, moved to whichever window asked last.
class TUserGuideViewer : public QDialog {
  Q_OBJECT
public:
  explicit TUserGuideViewer(QWidget* parent = nullptr);

  /// Shows the section of anchor (the top when empty); reads the guide file on first use.
  void Open(const QString& anchor);
  /// The section last opened; empty for the top.
  QString Anchor() const { return FAnchor; }
  QTextBrowser* Browser() const { return FBrowser; }

private:
  QTextBrowser* FBrowser;
  QString FAnchor;
};

/// Shows the user guide at anchor (the top when empty) in the guide window, made or moved to
/// parent and raised. A guide file that is not there is said in a message naming it; then the
/// result is nullptr.
TUserGuideViewer* ShowUserGuide(QWidget* parent, const QString& anchor = {});

}  // namespace zor

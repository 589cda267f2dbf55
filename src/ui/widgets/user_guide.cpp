#include "ui/widgets/user_guide.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "persist/app_dir.h"
#include "ui/widgets/prompts.h"
#include "ui/widgets/qt_text.h"

namespace zor {

QString UserGuideFile() { return qs(applicationDir()) + "docs/user-guide.html"; }

TUserGuideViewer::TUserGuideViewer(QWidget* parent)
    : QDialog(parent), FBrowser(new QTextBrowser(this)) {
  setObjectName("UserGuide");
  setWindowTitle("Zor Planner User Guide");
  // A window of its own beside the one it explains: that one stays usable.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
  setModal(false);
  FBrowser->setObjectName("UserGuideText");
  FBrowser->setOpenExternalLinks(true);
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* contents = buttons->addButton("C&ontents", QDialogButtonBox::ActionRole);
  contents->setObjectName("UserGuideContents");
  QPushButton* close = buttons->addButton(QDialogButtonBox::Close);
  close->setText("&Close");
  // The text keeps the focus for Page Up and Page Down; Escape closes.
  contents->setAutoDefault(false);
  close->setAutoDefault(false);
  connect(contents, &QPushButton::clicked, this, [this] { Open(QString()); });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(FBrowser, 1);
  layout->addWidget(buttons);
  resize(QSize(760, 600).boundedTo(QApplication::primaryScreen()
                                       ? QApplication::primaryScreen()->availableSize() * 9 / 10
                                       : QSize(760, 600)));
}

void TUserGuideViewer::Open(const QString& anchor) {
  FAnchor = anchor;
  QUrl url = QUrl::fromLocalFile(UserGuideFile());
  if (!anchor.isEmpty()) url.setFragment(anchor);
  // The same file is read once; a fragment only scrolls (a hidden window scrolls when shown).
  FBrowser->setSource(url, QTextDocument::HtmlResource);
  if (anchor.isEmpty()) FBrowser->verticalScrollBar()->setValue(0);
  FBrowser->setFocus();
}

TUserGuideViewer* ShowUserGuide(QWidget* parent, const QString& anchor) {
  const QString file = UserGuideFile();
  if (!QFileInfo(file).isFile()) {
    prompts::Message(parent,
                     "The user guide cannot be shown: the file \"" + file +
                         "\" does not exist. The build makes it beside the program; build or "
                         "install the program again.",
                     QMessageBox::Warning);
    return nullptr;
  }
  TUserGuideViewer* viewer = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* v = qobject_cast<TUserGuideViewer*>(w)) viewer = v;
  if (!viewer) {
    viewer = new TUserGuideViewer(parent);
  } else if (viewer->parentWidget() != parent) {
    // A guide window belongs to the window it explains: a modal window elsewhere would block it.
    const QRect place = viewer->geometry();
    const bool wasShown = viewer->isVisible();
    viewer->setParent(parent, viewer->windowFlags());
    if (wasShown) viewer->setGeometry(place);
  }
  viewer->Open(anchor);
  viewer->show();
  viewer->raise();
  viewer->activateWindow();
  return viewer;
}

}  // namespace zor

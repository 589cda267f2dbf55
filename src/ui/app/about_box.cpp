/*
 * Builds the About window. Its rich text names the program, the build's version (compiled in as
 * ZOR_VERSION), the Qt version in use and where the user guide file is, and it is shown beside the
 * splash picture scaled down as a logo.
 */
#include "ui/app/about_box.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "persist/app_dir.h"
#include "persist/file_resolve.h"
#include "ui/widgets/prompts.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/user_guide.h"

#ifndef ZOR_VERSION
#error "the build gives this file the program's version as ZOR_VERSION"
#endif

namespace zor {

QString ProgramVersion() { return QStringLiteral(ZOR_VERSION); }

QString AboutText() {
  // Every inserted value is HTML-escaped because the label renders rich text; a path containing
  // "&" or "<" would otherwise break the markup.
  return "<p><b>Zor Planner</b><br>Version " + ProgramVersion().toHtmlEscaped() +
         "</p><p>Plans earth-station antenna systems and prices them into quotations.</p>"
         "<p>Built with Qt " + QString(qVersion()).toHtmlEscaped() +
         ".</p><p>The user guide (Help &gt; User Guide, F1) is in<br>" +
         UserGuideFile().toHtmlEscaped() + "</p>";
}

void ShowAbout(QWidget* parent) {
  QDialog box(parent);
  box.setObjectName("AboutBox");
  box.setWindowTitle("About Zor Planner");
  auto* picture = new QLabel(&box);
  const QPixmap logo(qs(resolvePath(applicationDir() + "images/splash.png")));
  // A missing picture leaves the label empty. Otherwise the picture is fitted into 64x64 keeping
  // its shape, e.g. 400x300 becomes 64x48.
  if (!logo.isNull()) picture->setPixmap(logo.scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  auto* text = new QLabel(AboutText(), &box);
  text->setObjectName("AboutText");
  text->setTextFormat(Qt::RichText);
  text->setTextInteractionFlags(Qt::TextSelectableByMouse);
  text->setWordWrap(true);
  auto* buttons = new QDialogButtonBox(&box);
  // The OK text comes from ChoiceText, like the other prompts, and the button is the default, so
  // Enter closes the box.
  buttons->addButton(ChoiceText(TChoice::Ok), QDialogButtonBox::AcceptRole)->setDefault(true);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
  auto* row = new QHBoxLayout;
  row->addWidget(picture, 0, Qt::AlignTop);
  row->addWidget(text, 1);
  auto* layout = new QVBoxLayout(&box);
  layout->addLayout(row);
  layout->addWidget(buttons);
  box.setMinimumWidth(360);
  // The box lives on the stack and every widget is its child, so all of them go away when
  // prompts::Run returns.
  prompts::Run(box, "About Zor Planner");
}

}  // namespace zor

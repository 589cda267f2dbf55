// Renders the user guide from Markdown to the one HTML file that the program's help window
// opens. Every heading carries its anchor, so a window of the program can open its own section.
// Usage: render_guide GUIDE.md OUT.html
#include <cstdio>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextBlockFormat>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "ui/widgets/guide_anchor.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: render_guide GUIDE.md OUT.html\n");
    return 2;
  }
  // Only failures are worth a line in the build's output.
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
      std::fprintf(stderr, "render_guide: %s\n", qPrintable(text));
  });
  // Fonts need a GUI application; no display is needed.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  QGuiApplication app(qtArgc, argv);
  const QString inName = QString::fromLocal8Bit(argv[1]);
  const QString outName = QString::fromLocal8Bit(argv[2]);

  QFile in(inName);
  if (!in.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "render_guide: cannot read %s: %s\n", argv[1], qPrintable(in.errorString()));
    return 1;
  }
  QTextDocument doc;
  doc.setMarkdown(QString::fromUtf8(in.readAll()), QTextDocument::MarkdownDialectGitHub);

  zor::TGuideAnchors anchors;
  QString title;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    QTextCursor c(b);
    const int level = b.blockFormat().headingLevel();
    // Room above a heading and around a command, which the importer leaves without.
    QTextBlockFormat space;
    if (level > 0) {
      space.setTopMargin(level <= 2 ? 18 : 12);
      space.setBottomMargin(6);
    } else if (b.blockFormat().nonBreakableLines()) {
      space.setLeftMargin(12);
      space.setBackground(QColor(0xf0, 0xf0, 0xf0));
    }
    c.mergeBlockFormat(space);
    if (level == 0 || b.text().trimmed().isEmpty()) continue;
    if (title.isEmpty()) title = b.text().trimmed();
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    QTextCharFormat f;
    f.setAnchor(true);
    f.setAnchorNames({anchors.Next(b.text())});
    c.mergeCharFormat(f);
  }
  doc.setMetaInformation(QTextDocument::DocumentTitle, title);

  // The body takes the reader's font, not the one of the machine that built the guide.
  QString html = doc.toHtml();
  html.replace(QRegularExpression(R"(<body style="[^"]*">)"), "<body>");

  QDir().mkpath(QFileInfo(outName).absolutePath());
  QSaveFile out(outName);
  if (!out.open(QIODevice::WriteOnly) || out.write(html.toUtf8()) < 0 || !out.commit()) {
    std::fprintf(stderr, "render_guide: cannot write %s: %s\n", argv[2], qPrintable(out.errorString()));
    return 1;
  }
  return 0;
}

// Running the poppler tools over exported files, and the fixture sales contact.
#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include "catalog/contacts.h"

namespace zor::test {

/// Standard output of a program, or empty text when it fails.
inline QString runTool(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
  return QString::fromUtf8(p.readAllStandardOutput());
}

/// The text of a PDF page (0: all pages) laid out as printed.
inline QString pdfText(const QString& file, int page = 0) {
  QStringList args{"-layout"};
  if (page > 0) args << "-f" << QString::number(page) << "-l" << QString::number(page);
  return runTool("pdftotext", args << file << "-");
}

/// One "Key: value" line of pdfinfo.
inline QString pdfInfo(const QString& file, const QString& key) {
  for (const QString& line : runTool("pdfinfo", {file}).split('\n'))
    if (line.startsWith(key + ":")) return line.mid(key.size() + 1).trimmed();
  return {};
}

/// The number in the row of an XLSX export whose text is label ("Total Cost:"), or -1.
inline double xlsxAmountOf(const QString& file, const QString& label) {
  const QString strings = runTool("unzip", {"-p", file, "xl/sharedStrings.xml"});
  const QString sheet = runTool("unzip", {"-p", file, "xl/worksheets/sheet1.xml"});
  int index = 0;
  int found = -1;
  const QRegularExpression item(R"(<si><t[^>]*>([^<]*)</t></si>)");
  for (auto it = item.globalMatch(strings); it.hasNext(); ++index)
    if (it.next().captured(1) == label) found = index;
  if (found < 0) return -1;
  const QRegularExpression row(R"(<row [^>]*>(.*?)</row>)");
  const QRegularExpression number(R"(<c r="[A-Z]+\d+"(?: s="\d+")?><v>([-\d.eE+]+)</v></c>)");
  for (auto it = row.globalMatch(sheet); it.hasNext();) {
    const QString cells = it.next().captured(1);
    if (!cells.contains(QStringLiteral("t=\"s\"><v>%1</v>").arg(found))) continue;
    const auto m = number.match(cells);
    return m.hasMatch() ? m.captured(1).toDouble() : -1;
  }
  return -1;
}

inline void fixtureSales(TSalesContact& contact, TCompanyContact& entity) {
  PresetSalesEntity(entity);
  contact.CompanyName = entity.CompanyName;
  contact.Contact = "Marguerite Okafor";
  contact.Title = "Senior Sales Engineer";
}

}  // namespace zor::test

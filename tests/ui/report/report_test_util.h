// Running the poppler tools over exported files, and the fixture sales contact.
#pragma once

#include <QProcess>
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

inline void fixtureSales(TSalesContact& contact, TCompanyContact& entity) {
  PresetSalesEntity(entity);
  contact.CompanyName = entity.CompanyName;
  contact.Contact = "Marguerite Okafor";
  contact.Title = "Senior Sales Engineer";
}

}  // namespace zor::test

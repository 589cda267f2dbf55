// The anchors of the user guide's sections: each heading's id as GitHub gives it, so that the
// program, the rendered guide and the Markdown file on a code host name a section alike.
#pragma once

#include <map>

#include <QString>

namespace zor {

/// The id of a heading: lower case, letters, digits, '-' and '_' kept, each space a '-', the
/// rest left out ("Save?" gives "save", "Update Prices..." gives "update-prices").
inline QString GuideAnchor(const QString& heading) {
  QString id;
  for (const QChar c : heading.trimmed().toLower()) {
    if (c.isLetterOrNumber() || c == '-' || c == '_') id += c;
    else if (c == ' ') id += '-';
  }
  return id;
}

/// Gives the headings of one document their ids in order; a repeated id gets "-1", "-2", ...
class TGuideAnchors {
public:
  QString Next(const QString& heading) {
    const QString id = GuideAnchor(heading);
    const int seen = FSeen[id]++;
    return seen == 0 ? id : id + '-' + QString::number(seen);
  }

private:
  std::map<QString, int> FSeen;
};

}  // namespace zor

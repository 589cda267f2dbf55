// Text between the core, which holds UTF-8 in std::string and std::string_view, and Qt's QString.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace zor {

/// A UTF-8 text of the core as a QString (a view is converted without a copy of its own).
inline QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
/// A QString as the core's UTF-8 text.
inline std::string ss(const QString& s) { return s.toStdString(); }

}  // namespace zor

#pragma once
// The core's text (UTF-16) seen as Qt's, and back: both are UTF-16, so a
// view is the same memory and a conversion one copy.
#include <QString>
#include <QStringView>
#include <string_view>

#include "ui/core/Strings.h"

namespace ui::qt {

inline QStringView ViewOf(std::u16string_view text) {
  return QStringView(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::u16string_view CoreView(QStringView text) {
  return std::u16string_view(text.utf16(), static_cast<size_t>(text.size()));
}

// A copy of the text as a QString.
inline QString ToQ(std::u16string_view text) { return ViewOf(text).toString(); }

inline String FromQ(QStringView text) { return String(CoreView(text)); }

}  // namespace ui::qt

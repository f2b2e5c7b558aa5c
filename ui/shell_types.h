/*
 * Copies values one by one between the shell's types and Qt's, keeping no state, so a converted
 * text doesn't depend on its source's lifetime.
 */
#pragma once

// Conversions between the shared shell's plain texts and geometry and Qt's own.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <string>
#include <string_view>

#include "shell/geometry.h"

namespace ui {

inline QString ToQString(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::u16string ToU16(const QString& text) {
  return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

inline QRect ToQRect(const shell::Rect& rect) { return {rect.left, rect.top, rect.width, rect.height}; }
// Width and height are read, not right() and bottom(), which QRect counts inclusively: 5 wide from
// x 10 has right() 14.
inline shell::Rect ToShell(const QRect& rect) { return {rect.x(), rect.y(), rect.width(), rect.height()}; }

inline QSize ToQSize(shell::Size size) { return {size.width, size.height}; }
inline shell::Size ToShell(QSize size) { return {size.width(), size.height()}; }

inline QPoint ToQPoint(shell::Point point) { return {point.x, point.y}; }

}  // namespace ui

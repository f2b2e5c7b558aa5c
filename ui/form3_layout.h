#pragma once

#include <QRect>
#include <QString>
#include <Qt>
#include <array>
#include <string_view>

namespace ui {

enum class ControlKind { Divider, Label, ResultField, ListField, Button };

enum class LabelSizing {
  Fixed,     // keeps its stored size; text beyond its edges is cut off
  ToText,    // takes the size its text needs; a right-aligned one keeps its right edge
  WordWrap,  // fixed size, breaking a too-wide text at its spaces
};

// One control of the main window as designed: place and size in client-area
// pixels at 96 dpi (text height 13 px), below the menu bar.
struct ControlDef {
  std::string_view name;
  ControlKind kind;
  QRect rect;
  std::u16string_view text;  // empty for the seventeen fields: their initial texts come from the window model
  Qt::AlignmentFlag alignment;
  LabelSizing sizing;
  std::u16string_view accessible_name;         // what a screen reader says the field holds
  std::u16string_view accessible_description;  // for value labels, whose text is what is read out
};

inline constexpr int kDesignTextHeight = 13;
inline constexpr QSize kDesignClientSize{348, 312};

extern const std::array<ControlDef, 40> kForm3Controls;

inline QString ToQString(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace ui

#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "core/window_model.h"
#include "shell/geometry.h"

namespace shell {

enum class ControlKind { Divider, Label, ResultField, ListField, Button };

enum class Alignment { Left, Right, Centre };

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
  Rect rect;
  std::u16string_view caption;  // labels and the button; the fields take their text from the model
  Alignment alignment;
  LabelSizing sizing;
  std::optional<core::Field> field;  // the model field this control shows, if it is one
  std::u16string_view accessible_name;         // what a screen reader says the field holds
  std::u16string_view accessible_description;  // for value labels, whose text is what is read out
};

inline constexpr int kDesignTextHeight = 13;
inline constexpr Size kDesignClientSize{348, 312};
inline constexpr std::u16string_view kForm3Caption = u"Калькулятор координат и длин";

extern const std::array<ControlDef, 40> kForm3Controls;

// The text a control shows when the window is created: a field's initial text
// from the window model, otherwise its caption.
std::u16string_view InitialText(const ControlDef& control);

// The row of the control that shows a model field.
const ControlDef& ControlOf(core::Field field);

// Where a label sized to its text goes once its text measures text_width by
// text_height: a right-aligned label keeps its right edge, any other its left
// edge. Other controls keep their (scaled) rectangle.
Rect SizedToText(const ControlDef& control, const Rect& scaled, int text_width, int text_height);

}  // namespace shell

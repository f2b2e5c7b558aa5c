/*
 * Holds the main window's controls as one constant table and answers lookups on it. A row's
 * rectangle is a design value: it must be scaled to the text height in use before SizedToText fits
 * it to the measured text. InitialText and ControlOf both work through a row's optional model
 * field, which ties the control to the window model. Rows are filled by position, and dropping one
 * without lowering the count of 40 leaves an empty Divider row at the end, as missing elements are
 * value-initialised.
 */
#include "shell/form3_layout.h"

#include <cstdlib>

namespace shell {

namespace {
using K = ControlKind;
using S = LabelSizing;
using F = core::Field;
constexpr Alignment kLeft = Alignment::Left;
constexpr Alignment kRight = Alignment::Right;
constexpr Alignment kCentre = Alignment::Centre;
// Marks a row that shows no model field; ControlOf passes over such rows, and InitialText takes
// their caption.
constexpr std::nullopt_t kNone = std::nullopt;
}  // namespace

// Bands from top to bottom: divider, results block, legend, divider, source row,
// divider, resolution block.
const std::array<ControlDef, 40> kForm3Controls = {{
    {"Splitter2", K::Divider, {0, 0, 350, 1}, u"", kLeft, S::Fixed, kNone, u"", u""},

    {"Label5", K::Label, {16, 9, 70, 13}, u"Значение для", kRight, S::ToText, kNone, u"", u""},
    {"Label21", K::Label, {98, 11, 51, 13}, u"X", kCentre, S::Fixed, kNone, u"", u""},
    {"Label22", K::Label, {149, 10, 51, 13}, u"Y", kCentre, S::Fixed, kNone, u"", u""},
    {"Label23", K::Label, {207, 9, 49, 13}, u"X(y)", kCentre, S::Fixed, kNone, u"", u""},
    {"Label24", K::Label, {264, 9, 48, 13}, u"Y(x)", kCentre, S::Fixed, kNone, u"", u""},
    {"Label26", K::Label, {10, 31, 76, 18}, u"координаты", kRight, S::Fixed, kNone, u"", u""},
    {"Edit12", K::ResultField, {98, 28, 51, 21}, u"", kCentre, S::Fixed, F::Edit12, u"Координата X", u""},
    {"Edit13", K::ResultField, {149, 28, 51, 21}, u"", kCentre, S::Fixed, F::Edit13, u"Координата Y", u""},
    {"Edit14", K::ResultField, {207, 28, 51, 21}, u"", kCentre, S::Fixed, F::Edit14, u"Координата X(y)", u""},
    {"Edit18", K::ResultField, {264, 28, 51, 21}, u"", kCentre, S::Fixed, F::Edit18, u"Координата Y(x)", u""},
    {"Label27", K::Label, {14, 57, 72, 13}, u"длины", kRight, S::Fixed, kNone, u"", u""},
    {"Edit20", K::ResultField, {98, 55, 51, 21}, u"", kCentre, S::Fixed, F::Edit20, u"Длина X", u""},
    {"Edit21", K::ResultField, {149, 55, 51, 21}, u"", kCentre, S::Fixed, F::Edit21, u"Длина Y", u""},
    {"Edit22", K::ResultField, {207, 55, 51, 21}, u"", kCentre, S::Fixed, F::Edit22, u"Длина X(y)", u""},
    {"Edit19", K::ResultField, {264, 55, 51, 21}, u"", kCentre, S::Fixed, F::Edit19, u"Длина Y(x)", u""},

    {"Label4", K::Label, {44, 82, 272, 13}, u"X    - значение для X с сохранением пикс.размеров", kRight,
     S::Fixed, kNone, u"", u""},
    {"Label8", K::Label, {44, 97, 272, 13}, u"Y    - значение для Y с сохранением пикс.размеров", kRight,
     S::Fixed, kNone, u"", u""},
    {"Label10", K::Label, {37, 111, 278, 13}, u"X(y) - значение для X   под изменение размера по Y", kRight,
     S::Fixed, kNone, u"", u""},
    {"Label20", K::Label, {37, 125, 278, 13}, u"Y(x) - значение для Y   под изменение размера по X", kRight,
     S::Fixed, kNone, u"", u""},

    {"Splitter3", K::Divider, {11, 150, 326, 1}, u"", kLeft, S::Fixed, kNone, u"", u""},

    {"Label1", K::Label, {27, 165, 99, 13}, u"Исходное значение", kLeft, S::Fixed, kNone, u"", u""},
    {"ComboBox1", K::ListField, {139, 162, 60, 21}, u"", kLeft, S::Fixed, F::ComboBox1, u"Исходное значение", u""},
    {"Button1", K::Button, {214, 162, 108, 21}, u"Запомнить", kCentre, S::Fixed, kNone, u"", u""},

    {"Splitter1", K::Divider, {11, 198, 326, 1}, u"", kLeft, S::Fixed, kNone, u"", u""},

    {"Label2", K::Label, {21, 207, 102, 13}, u"Разрешение  экрана", kRight, S::ToText, kNone, u"", u""},
    {"Label3", K::Label, {140, 207, 49, 13}, u"Исходное", kLeft, S::ToText, kNone, u"", u""},
    {"Label16", K::Label, {218, 207, 31, 13}, u"Новое", kLeft, S::ToText, kNone, u"", u""},
    {"Label7", K::Label, {275, 207, 54, 13}, u"Изменение", kLeft, S::ToText, kNone, u"", u""},
    {"Label12", K::Label, {83, 234, 40, 13}, u"Ширина", kRight, S::ToText, kNone, u"", u""},
    {"ComboBox2", K::ListField, {136, 231, 60, 21}, u"", kLeft, S::Fixed, F::ComboBox2, u"Исходная ширина экрана",
     u""},
    {"ComboBox3", K::ListField, {207, 231, 60, 21}, u"", kLeft, S::Fixed, F::ComboBox3, u"Новая ширина экрана", u""},
    {"Label14", K::Label, {273, 234, 57, 18}, u"", kCentre, S::WordWrap, F::Label14, u"", u"Изменение ширины"},
    {"Label9", K::Label, {86, 261, 37, 13}, u"Высота", kRight, S::ToText, kNone, u"", u""},
    {"ComboBox4", K::ListField, {136, 258, 60, 21}, u"", kLeft, S::Fixed, F::ComboBox4, u"Исходная высота экрана",
     u""},
    {"ComboBox5", K::ListField, {207, 258, 60, 21}, u"", kLeft, S::Fixed, F::ComboBox5, u"Новая высота экрана", u""},
    {"Label15", K::Label, {273, 261, 57, 18}, u"", kCentre, S::WordWrap, F::Label15, u"", u"Изменение высоты"},
    {"Label11", K::Label, {16, 287, 107, 13}, u"Соотношение сторон", kRight, S::ToText, kNone, u"", u""},
    {"Label13", K::Label, {137, 288, 50, 13}, u"", kCentre, S::WordWrap, F::Label13, u"",
     u"Соотношение сторон исходного экрана"},
    {"Label17", K::Label, {207, 288, 56, 13}, u"", kCentre, S::WordWrap, F::Label17, u"",
     u"Соотношение сторон нового экрана"},
}};

std::u16string_view InitialText(const ControlDef& control) {
  // The test asks whether a field is present, not what its value is, so an enumerator of 0 still
  // counts. Rows with a field leave their caption empty, as a caption there would not be returned.
  return control.field ? core::DefOf(*control.field).initial_text : control.caption;
}

// Scans the table from the top and returns the first match, so a field should stand in one row
// only. The reference points into the constant table and outlives the call.
const ControlDef& ControlOf(core::Field field) {
  // An empty optional never equals a field, so dividers, plain captions and the button are skipped
  // without a test of their own.
  for (const ControlDef& control : kForm3Controls)
    if (control.field == field) return control;
  // Every field has its row; the table's tests hold it to that.
  std::abort();
}

// Expects the scaled rectangle and the measured size in the same pixels. The top stays put while
// the height becomes the text's, so a taller text grows downward.
Rect SizedToText(const ControlDef& control, const Rect& scaled, int text_width, int text_height) {
  if (control.kind != ControlKind::Label || control.sizing != LabelSizing::ToText) return scaled;
  // Label2 ends at 21 + 102 = 123 in the design, as do Label12, Label9 and Label11. A text 110
  // wide moves its left edge to 123 - 110 = 13, so the column stays flush on the right. Centre
  // would keep the left edge, but no ToText row uses it.
  const int left = control.alignment == Alignment::Right ? scaled.right() - text_width : scaled.left;
  return {left, scaled.top, text_width, text_height};
}

}  // namespace shell

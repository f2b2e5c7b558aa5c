/*
 * Holds the calculator window as data: one row per control, with its name, kind, rectangle,
 * starting text, alignment, sizing rule, and accessible name and description. Rectangles are x, y,
 * width and height in unscaled design pixels, so a divider is a row one pixel high. Result and
 * list fields start blank and have an accessible name, while the four labels that start blank have
 * a description instead. The array's length is part of its type: a row added without raising 40
 * does not compile, and a row removed without lowering it leaves a value-initialised one at the
 * end.
 */
#include "ui/form3_layout.h"

namespace ui {

namespace {
using K = ControlKind;
using S = LabelSizing;
// These three carry only the horizontal half of an alignment; the table has no vertical half. Left
// serves the list fields and a few captions, and is a mere filler for the dividers, which have no
// text.
constexpr Qt::AlignmentFlag kLeft = Qt::AlignLeft;
// Right-aligned captions end at a shared edge to the left of their fields: 16 + 70, 10 + 76 and 14
// + 72 all give 86 in the results block, and those of the resolution block end at 123, as in 83 +
// 40 and 86 + 37. Moving the x of one means changing its width by the same amount the other way.
constexpr Qt::AlignmentFlag kRight = Qt::AlignRight;
// Centre keeps each result column's heading over its fields, since they share x and nearly the
// same width: Label21 and Edit12 both start at 98 and are 51 wide.
constexpr Qt::AlignmentFlag kCentre = Qt::AlignHCenter;
}  // namespace

// Bands from top to bottom: divider, results block, legend, divider, source row,
// divider, resolution block.
const std::array<ControlDef, 40> kForm3Controls = {{
    {"Splitter2", K::Divider, {0, 0, 350, 1}, u"", kLeft, S::Fixed, u"", u""},

    {"Label5", K::Label, {16, 9, 70, 13}, u"Значение для", kRight, S::ToText, u"", u""},
    {"Label21", K::Label, {98, 11, 51, 13}, u"X", kCentre, S::Fixed, u"", u""},
    {"Label22", K::Label, {149, 10, 51, 13}, u"Y", kCentre, S::Fixed, u"", u""},
    {"Label23", K::Label, {207, 9, 49, 13}, u"X(y)", kCentre, S::Fixed, u"", u""},
    {"Label24", K::Label, {264, 9, 48, 13}, u"Y(x)", kCentre, S::Fixed, u"", u""},
    {"Label26", K::Label, {10, 31, 76, 18}, u"координаты", kRight, S::Fixed, u"", u""},
    {"Edit12", K::ResultField, {98, 28, 51, 21}, u"", kCentre, S::Fixed, u"Координата X", u""},
    {"Edit13", K::ResultField, {149, 28, 51, 21}, u"", kCentre, S::Fixed, u"Координата Y", u""},
    {"Edit14", K::ResultField, {207, 28, 51, 21}, u"", kCentre, S::Fixed, u"Координата X(y)", u""},
    {"Edit18", K::ResultField, {264, 28, 51, 21}, u"", kCentre, S::Fixed, u"Координата Y(x)", u""},
    {"Label27", K::Label, {14, 57, 72, 13}, u"длины", kRight, S::Fixed, u"", u""},
    {"Edit20", K::ResultField, {98, 55, 51, 21}, u"", kCentre, S::Fixed, u"Длина X", u""},
    {"Edit21", K::ResultField, {149, 55, 51, 21}, u"", kCentre, S::Fixed, u"Длина Y", u""},
    {"Edit22", K::ResultField, {207, 55, 51, 21}, u"", kCentre, S::Fixed, u"Длина X(y)", u""},
    {"Edit19", K::ResultField, {264, 55, 51, 21}, u"", kCentre, S::Fixed, u"Длина Y(x)", u""},

    {"Label4", K::Label, {44, 82, 272, 13}, u"X    - значение для X с сохранением пикс.размеров", kRight,
     S::Fixed, u"", u""},
    {"Label8", K::Label, {44, 97, 272, 13}, u"Y    - значение для Y с сохранением пикс.размеров", kRight,
     S::Fixed, u"", u""},
    {"Label10", K::Label, {37, 111, 278, 13}, u"X(y) - значение для X   под изменение размера по Y", kRight,
     S::Fixed, u"", u""},
    {"Label20", K::Label, {37, 125, 278, 13}, u"Y(x) - значение для Y   под изменение размера по X", kRight,
     S::Fixed, u"", u""},

    {"Splitter3", K::Divider, {11, 150, 326, 1}, u"", kLeft, S::Fixed, u"", u""},

    {"Label1", K::Label, {27, 165, 99, 13}, u"Исходное значение", kLeft, S::Fixed, u"", u""},
    {"ComboBox1", K::ListField, {139, 162, 60, 21}, u"", kLeft, S::Fixed, u"Исходное значение", u""},
    {"Button1", K::Button, {214, 162, 108, 21}, u"Запомнить", kCentre, S::Fixed, u"", u""},

    {"Splitter1", K::Divider, {11, 198, 326, 1}, u"", kLeft, S::Fixed, u"", u""},

    {"Label2", K::Label, {21, 207, 102, 13}, u"Разрешение  экрана", kRight, S::ToText, u"", u""},
    {"Label3", K::Label, {140, 207, 49, 13}, u"Исходное", kLeft, S::ToText, u"", u""},
    {"Label16", K::Label, {218, 207, 31, 13}, u"Новое", kLeft, S::ToText, u"", u""},
    {"Label7", K::Label, {275, 207, 54, 13}, u"Изменение", kLeft, S::ToText, u"", u""},
    {"Label12", K::Label, {83, 234, 40, 13}, u"Ширина", kRight, S::ToText, u"", u""},
    {"ComboBox2", K::ListField, {136, 231, 60, 21}, u"", kLeft, S::Fixed, u"Исходная ширина экрана", u""},
    {"ComboBox3", K::ListField, {207, 231, 60, 21}, u"", kLeft, S::Fixed, u"Новая ширина экрана", u""},
    {"Label14", K::Label, {273, 234, 57, 18}, u"", kCentre, S::WordWrap, u"", u"Изменение ширины"},
    {"Label9", K::Label, {86, 261, 37, 13}, u"Высота", kRight, S::ToText, u"", u""},
    {"ComboBox4", K::ListField, {136, 258, 60, 21}, u"", kLeft, S::Fixed, u"Исходная высота экрана", u""},
    {"ComboBox5", K::ListField, {207, 258, 60, 21}, u"", kLeft, S::Fixed, u"Новая высота экрана", u""},
    {"Label15", K::Label, {273, 261, 57, 18}, u"", kCentre, S::WordWrap, u"", u"Изменение высоты"},
    {"Label11", K::Label, {16, 287, 107, 13}, u"Соотношение сторон", kRight, S::ToText, u"", u""},
    {"Label13", K::Label, {137, 288, 50, 13}, u"", kCentre, S::WordWrap, u"",
     u"Соотношение сторон исходного экрана"},
    {"Label17", K::Label, {207, 288, 56, 13}, u"", kCentre, S::WordWrap, u"",
     u"Соотношение сторон нового экрана"},
}};

}  // namespace ui

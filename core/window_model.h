#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace core {

// The seventeen text fields of the main window: every quantity the calculator
// knows lives as the text of one of them.
enum class Field : std::uint8_t {
  ComboBox1,  // source value
  ComboBox2,  // original width
  ComboBox3,  // new width
  ComboBox4,  // original height
  ComboBox5,  // new height
  Label13,    // original aspect ratio
  Label14,    // width factor
  Label15,    // height factor
  Label17,    // new aspect ratio
  Edit12,     // coordinate X
  Edit13,     // coordinate Y
  Edit14,     // coordinate X(y)
  Edit18,     // coordinate Y(x)
  Edit19,     // length Y(x)
  Edit20,     // length X
  Edit21,     // length Y
  Edit22,     // length X(y)
};
inline constexpr std::size_t kFieldCount = 17;

enum class FieldKind : std::uint8_t {
  ListField,    // editable list: typed by the user, offers a list of choices
  RatioLabel,   // written by calc
  ResultField,  // written by edit23_change, read-only for the user
};

struct FieldDef {
  Field field;
  std::string_view name;  // the control's name in the window
  FieldKind kind;
  std::u16string_view initial_text;
  int typed_limit;  // most characters the user can type; 0 for no limit
};

// In the order of the Field enumeration.
extern const std::array<FieldDef, kFieldCount> kFieldDefs;

constexpr const FieldDef& DefOf(Field field) { return kFieldDefs[static_cast<std::size_t>(field)]; }

// One ascending list in which widths and heights stand together; the same list
// serves the two width fields and the two height fields.
inline constexpr std::array<std::u16string_view, 16> ResolutionValues = {
    u"720",  u"768",  u"800",  u"864",  u"900",  u"1024", u"1050", u"1080",
    u"1152", u"1200", u"1280", u"1366", u"1440", u"1600", u"1680", u"1920"};

// The four operations the calculation and the commands need from the window.
// The real window implements them on its widgets, the tests on plain strings.
class WindowFields {
 public:
  virtual ~WindowFields() = default;

  virtual std::u16string ReadText(Field field) const = 0;
  // For ratio and result fields; the field shows the text, no event is raised.
  virtual void WriteText(Field field, std::u16string_view text) = 0;
  // For list fields: the text becomes the last choice; the field's own text
  // stays and no event is raised.
  virtual void AppendChoice(Field field, std::u16string_view text) = 0;
  // The position of the first choice equal to the whole text, letter case
  // ignored (FindEqualIgnoringCase).
  virtual std::optional<std::size_t> FindChoice(Field field, std::u16string_view text) const = 0;
};

}  // namespace core

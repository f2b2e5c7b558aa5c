/*
 * Passes the field's text through two guards, the number test and then the duplicate search, and
 * appends it only when both let it through.
 */
#include "core/remember.h"

#include "core/number_reading.h"

namespace core {

void RememberSourceValue(WindowFields& fields, char16_t mark) {
  const std::u16string text = fields.ReadText(Field::ComboBox1);
  if (!IsNonZeroNumber(text, mark)) return;
  if (fields.FindChoice(Field::ComboBox1, text)) return;
  fields.AppendChoice(Field::ComboBox1, text);
}

}  // namespace core

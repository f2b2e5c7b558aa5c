/*
 * Prepares the window's lists and the mark, then calculates from the texts the fields already
 * hold.
 */
#include "core/startup.h"

#include "core/calculation.h"
#include "core/decimal_mark.h"

namespace core {

void FormCreate(WindowFields& fields) {
  constexpr Field kResolutionLists[] = {Field::ComboBox2, Field::ComboBox3, Field::ComboBox4,
                                        Field::ComboBox5};
  for (std::u16string_view value : ResolutionValues)
    for (Field list : kResolutionLists) fields.AppendChoice(list, value);
  // Must come before calc, which is handed the mark read back on the next line.
  SetDecimalMark(u'.');
  calc(fields, DecimalMark());
}

}  // namespace core

#include "core/window_model.h"

#include "core/calculation.h"
#include "core/decimal_mark.h"

namespace core {

const std::array<FieldSpec, kFieldCount> kFieldSpecs = {{
    {Field::ComboBox1, "ComboBox1", FieldKind::ListField, u"100", 4, false},
    {Field::ComboBox2, "ComboBox2", FieldKind::ListField, u"1024", 0, true},
    {Field::ComboBox3, "ComboBox3", FieldKind::ListField, u"1280", 0, true},
    {Field::ComboBox4, "ComboBox4", FieldKind::ListField, u"768", 0, true},
    {Field::ComboBox5, "ComboBox5", FieldKind::ListField, u"1024", 0, true},
    {Field::Label13, "Label13", FieldKind::RatioLabel, u"1.333", 0, false},
    {Field::Label14, "Label14", FieldKind::RatioLabel, u"1", 0, false},
    {Field::Label15, "Label15", FieldKind::RatioLabel, u"1", 0, false},
    {Field::Label17, "Label17", FieldKind::RatioLabel, u"1", 0, false},
    {Field::Edit12, "Edit12", FieldKind::ResultField, u"0", 0, false},
    {Field::Edit13, "Edit13", FieldKind::ResultField, u"0", 0, false},
    {Field::Edit14, "Edit14", FieldKind::ResultField, u"0", 0, false},
    {Field::Edit18, "Edit18", FieldKind::ResultField, u"0", 0, false},
    {Field::Edit19, "Edit19", FieldKind::ResultField, u"0", 0, false},
    {Field::Edit20, "Edit20", FieldKind::ResultField, u"0", 0, false},
    {Field::Edit21, "Edit21", FieldKind::ResultField, u"0", 0, false},
    {Field::Edit22, "Edit22", FieldKind::ResultField, u"0", 0, false},
}};

void FormCreate(WindowFields& fields) {
  constexpr Field kResolutionLists[] = {Field::ComboBox2, Field::ComboBox3, Field::ComboBox4,
                                        Field::ComboBox5};
  for (std::u16string_view value : ResolutionValues)
    for (Field list : kResolutionLists) fields.AppendChoice(list, value);
  SetDecimalMark(u'.');
  calc(fields, DecimalMark());
}

}  // namespace core

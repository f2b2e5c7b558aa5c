/*
 * Defines the constant table that gives each window field its control name, kind, starting text
 * and typing limit. DefOf reads it by position, so the rows and the Field enumeration must change
 * together.
 */
#include "core/window_model.h"

namespace core {

// DefOf uses the enumerator's value as the index and does not look at the row's own field member,
// so a misplaced row would silently describe another field. Surplus rows fail to compile, but a
// missing one leaves a zeroed entry at the end.
const std::array<FieldDef, kFieldCount> kFieldDefs = {{
    {Field::ComboBox1, "ComboBox1", FieldKind::ListField, u"100", 4},
    {Field::ComboBox2, "ComboBox2", FieldKind::ListField, u"1024", 0},
    {Field::ComboBox3, "ComboBox3", FieldKind::ListField, u"1280", 0},
    {Field::ComboBox4, "ComboBox4", FieldKind::ListField, u"768", 0},
    {Field::ComboBox5, "ComboBox5", FieldKind::ListField, u"1024", 0},
    {Field::Label13, "Label13", FieldKind::RatioLabel, u"1.333", 0},
    {Field::Label14, "Label14", FieldKind::RatioLabel, u"1", 0},
    {Field::Label15, "Label15", FieldKind::RatioLabel, u"1", 0},
    {Field::Label17, "Label17", FieldKind::RatioLabel, u"1", 0},
    {Field::Edit12, "Edit12", FieldKind::ResultField, u"0", 0},
    {Field::Edit13, "Edit13", FieldKind::ResultField, u"0", 0},
    {Field::Edit14, "Edit14", FieldKind::ResultField, u"0", 0},
    {Field::Edit18, "Edit18", FieldKind::ResultField, u"0", 0},
    {Field::Edit19, "Edit19", FieldKind::ResultField, u"0", 0},
    {Field::Edit20, "Edit20", FieldKind::ResultField, u"0", 0},
    {Field::Edit21, "Edit21", FieldKind::ResultField, u"0", 0},
    {Field::Edit22, "Edit22", FieldKind::ResultField, u"0", 0},
}};

}  // namespace core

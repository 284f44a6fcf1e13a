#pragma once
// Field values as a browse cell shows them and as the cell editor reads
// them back.
#include "runtime/expr/settings.h"
#include "runtime/table/field.h"
#include "runtime/value/value.h"

#include <optional>
#include <string>

namespace kw::rt {

// The cell's text: character data as stored (trailing blanks dropped),
// numbers with the field's decimals, dates under SET DATE, logicals "T" or
// "F", memo fields "memo" when empty and "Memo" otherwise.
std::string cellText(const Value& v, const FieldDef* field, const LangSettings& s);

// The characters a value of the field takes (its column width by default).
int fieldDisplayWidth(const FieldDef& f, const LangSettings& s);

// Memo, general and picture fields are not typed into a cell.
bool cellEditable(const FieldDef& f);
bool numericField(const FieldDef& f);

// The value that an edited cell text stands for in the field; nothing, with
// the reason in `error`, when the text is no value of the field's type or
// does not fit it.
std::optional<Value> cellValue(const std::string& text, const FieldDef& f, const LangSettings& s, std::string& error);

} // namespace kw::rt

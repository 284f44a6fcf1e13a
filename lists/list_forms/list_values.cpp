/*
 * Converts runtime values to the plain text and numbers the list forms work with. The conversions
 * answer a value of the wrong kind with a blank or zero instead of an error, so callers need not
 * test arguments first.
 */
#include "lists/list_forms/list_values.h"

#include "runtime/expr/fn_convert.h"
#include "runtime/expr/settings.h"

#include <algorithm>
#include <cmath>

namespace kw::lists {

using rt::Value;

std::string textOf(const Value& v) { return v.isCharacter() ? v.text() : std::string(); }

// The fraction is cut off toward zero, so 2.9 becomes 2.
int wholeOf(const Value& v) { return v.isNumber() ? static_cast<int>(v.number()) : 0; }

bool isEmptyValue(const Value& v)
{
    switch (v.kind()) {
    case rt::ValueKind::Character:
        // A text of no length also passes, since all_of holds for an empty range.
        return std::all_of(v.text().begin(), v.text().end(),
                           [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
    case rt::ValueKind::Numeric:
    case rt::ValueKind::Integer:
    case rt::ValueKind::Currency: return v.number() == 0;
    case rt::ValueKind::Date: return v.julianDay() == 0;
    case rt::ValueKind::DateTime: return v.dateTimeMs() == 0;
    case rt::ValueKind::Logical: return !v.logical();
    default: return false;
    }
}

std::string valueText(const Value& v)
{
    // Texts go out unchanged; other plain values are written according to the runtime's current
    // settings.
    if (v.isCharacter())
        return v.text();
    if (v.isObject() || v.isArray())
        return {};
    return rt::valueText(v, rt::settings());
}

std::string cellText(const rt::ArrayValue& a, int row, int column)
{
    if (row < 1 || row > a.rows() || column < 1)
        return {};
    // The one-dimensional case is settled before cols() is consulted, and its elements are read by
    // a single index.
    if (!a.twoDimensional())
        return column == 1 ? valueText(a.at(row)) : std::string();
    if (column > a.cols())
        return {};
    return valueText(a.at(row, column));
}

} // namespace kw::lists

/*
 * Shapes query results: it picks column types, converts values to them and builds keys for
 * comparing values. sqlColumnFromValues derives a field from one column of the rows, and
 * sqlFitValue brings a value into the form such a field holds. appendSqlValueKey writes a value as
 * bytes that match for equal values, and sqlValueKey wraps it for a single one.
 */
#include "runtime/lang/sql_result.h"

#include "runtime/value/error_helpers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace kw::rt {

namespace {
int numberWidth(double v, int decimals)
{
    char buf[64];
    // snprintf returns the full length needed even when the buffer is too small, so long numbers
    // are still measured correctly.
    const int n = std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return n < 0 ? 20 : n;
}
} // namespace

SqlField sqlColumnFromValues(const std::string& name, const std::vector<std::vector<Value>>& rows, size_t col,
                             bool wide)
{
    SqlField f;
    f.name = name;
    char kind = 0; // C N I Y D T L
    size_t longest = 0;
    int decimals = 0;
    int width = 0;
    bool anyNumeric = false;
    for (const auto& row : rows) {
        const Value& v = row[col];
        char k = 0;
        switch (v.kind()) {
        // A null only marks the column nullable; continue goes on to the next row, so it has no
        // say in the type.
        case ValueKind::Null: f.nullable = true; continue;
        case ValueKind::Character:
            k = 'C';
            longest = std::max(longest, v.text().size());
            break;
        case ValueKind::Numeric:
            k = 'N';
            anyNumeric = true;
            decimals = std::max(decimals, std::max(0, static_cast<int>(v.decimals())));
            break;
        case ValueKind::Integer: k = 'N'; break;
        case ValueKind::Currency: k = 'Y'; break;
        case ValueKind::Date: k = 'D'; break;
        case ValueKind::DateTime: k = 'T'; break;
        case ValueKind::Logical: k = 'L'; break;
        default: throwTypeMismatch();
        }
        // The first non-null value sets the kind. Numbers and currency may mix and become N; other
        // mixtures raise a type mismatch.
        if (kind == 0)
            kind = k;
        else if (kind != k && !((kind == 'N' || kind == 'Y') && (k == 'N' || k == 'Y')))
            throwTypeMismatch();
        else if (kind != k)
            kind = 'N';
    }
    switch (kind) {
    // No row or only nulls: there is nothing to judge by, so the column becomes C of width 1.
    case 0:
        f.type = 'C';
        f.width = 1;
        break;
    case 'C':
        if (longest > 254) {
            f.type = 'M';
        } else {
            f.type = 'C';
            f.width = static_cast<int>(std::max<size_t>(longest, 1));
        }
        break;
    case 'N': {
        bool allInteger = !anyNumeric;
        for (const auto& row : rows)
            if (row[col].isNumber())
                width = std::max(width, numberWidth(row[col].number(), decimals));
        if (allInteger && !wide) {
            f.type = 'I';
            break;
        }
        // With 2 decimals the minimum is 10 + 3 = 13, so 123.45, which needs 6, still gets 13. The
        // cap is 20.
        const int minimum = (wide ? 20 : 10 + (decimals ? decimals + 1 : 0));
        f.type = 'N';
        f.decimals = std::min(decimals, 18);
        f.width = std::min(std::max(width, minimum), 20);
        break;
    }
    default: f.type = kind; break;
    }
    return f;
}

Value sqlFitValue(const Value& v, const SqlField& c)
{
    if (v.isNull())
        return v;
    switch (c.type) {
    case 'C': {
        const std::string& t = v.text();
        const size_t w = static_cast<size_t>(c.width);
        if (t.size() == w)
            return v;
        // For width 5, ab is padded with three blanks and abcdefg is cut to abcde.
        std::string s = t.substr(0, std::min(t.size(), w));
        s.resize(w, ' ');
        return Value::character(std::move(s));
    }
    case 'N':
    case 'F':
        if (v.isNumber())
            return Value::numeric(v.number(), c.decimals);
        return v;
    case 'I':
        if (v.isNumber() && !v.isInteger())
            return Value::integer(static_cast<int32_t>(std::llround(v.number())));
        return v;
    case 'Y':
        // Currency is held in ten-thousandths: 12.5 becomes 125000.
        if (v.isNumber() && !v.isCurrency())
            return Value::currency(static_cast<int64_t>(std::llround(v.number() * 10000.0)));
        return v;
    default: return v;
    }
}

// A kind letter leads each key, and text carries its length, so keys appended one after another
// stay distinct: a, bc differs from ab, c. Bytes are copied from memory, so keys show equality and
// not sort order.
void appendSqlValueKey(std::string& out, const Value& v)
{
    switch (v.kind()) {
    case ValueKind::Character: {
        const std::string& t = v.text();
        // Trailing blanks are left out, so a value padded by sqlFitValue has the same key as the
        // unpadded one.
        size_t n = t.size();
        while (n > 0 && t[n - 1] == ' ')
            --n;
        out += 'C';
        const uint32_t len = static_cast<uint32_t>(n);
        out.append(reinterpret_cast<const char*>(&len), sizeof len);
        out.append(t, 0, n);
        return;
    }
    // The three number kinds share the letter N and the double form, so an integer 1 and a numeric
    // 1.00 match.
    case ValueKind::Numeric:
    case ValueKind::Integer:
    case ValueKind::Currency: {
        double d = v.number();
        if (d == 0)
            d = 0; // one key for -0 and 0
        out += 'N';
        out.append(reinterpret_cast<const char*>(&d), sizeof d);
        return;
    }
    case ValueKind::Date: {
        const int32_t j = v.julianDay();
        out += 'D';
        out.append(reinterpret_cast<const char*>(&j), sizeof j);
        return;
    }
    case ValueKind::DateTime: {
        const int64_t ms = v.dateTimeMs();
        out += 'T';
        out.append(reinterpret_cast<const char*>(&ms), sizeof ms);
        return;
    }
    case ValueKind::Logical: out += v.logical() ? "L1" : "L0"; return;
    // Nulls all get the same key, so they count as equal to each other here.
    case ValueKind::Null: out += 'Z'; return;
    default: throwTypeMismatch();
    }
}

std::string sqlValueKey(const Value& v)
{
    std::string k;
    appendSqlValueKey(k, v);
    return k;
}

} // namespace kw::rt

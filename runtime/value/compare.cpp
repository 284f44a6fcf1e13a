/*
 * Compares two values by settling which kinds have met and then comparing in a form both share.
 * Equality settles nulls, text and objects itself and hands the remaining pairs to the ordering,
 * so two kinds that cannot be ordered throw there as well.
 */
#include "runtime/value/compare.h"

#include "runtime/value/error.h"

#include <algorithm>

namespace kw::rt {

namespace {
// The tail of the longer text is compared with blanks: "ab" equals "ab  ", yet sorts after "ab"
// plus a tab, since 9 is below 32.
int compareText(std::string_view a, std::string_view b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        // Plain char may be signed, which would sort bytes above 127 before the letters.
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    const bool aLonger = a.size() > b.size();
    const std::string_view longer = aLonger ? a : b;
    for (size_t i = n; i < longer.size(); ++i) {
        const auto c = static_cast<unsigned char>(longer[i]);
        if (c != ' ')
            return (c < ' ') == aLonger ? -1 : 1;
    }
    return 0;
}

bool isDateLike(const Value& v) { return v.isDate() || v.isDateTime(); }

[[noreturn]] void mismatch() { throw RuntimeError(err::DataTypeMismatch, "Operator/operand type mismatch"); }
} // namespace

int compareValues(const Value& a, const Value& b)
{
    if (a.isCharacter() && b.isCharacter())
        return compareText(a.textView(), b.textView());
    if (a.isNumber() && b.isNumber()) {
        // Units are compared as integers because a double cannot hold each 64-bit count exactly.
        if (a.isCurrency() && b.isCurrency()) {
            const auto x = a.currencyUnits(), y = b.currencyUnits();
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        const double x = a.number(), y = b.number();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // A plain date takes part as the first millisecond of its day.
    if (isDateLike(a) && isDateLike(b)) {
        const auto x = a.dateTimeMs(), y = b.dateTimeMs();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (a.isLogical() && b.isLogical())
        return int(a.logical()) - int(b.logical());
    mismatch();
}

bool equalValues(const Value& a, const Value& b, TextMatch match)
{
    if (a.isNull() || b.isNull())
        return false;
    if (a.isCharacter() && b.isCharacter()) {
        const std::string_view x = a.textView();
        const std::string_view y = b.textView();
        switch (match) {
        case TextMatch::Identical: return x == y;
        case TextMatch::Prefix: return x.size() >= y.size() && x.substr(0, y.size()) == y;
        case TextMatch::Padded: return compareText(x, y) == 0;
        case TextMatch::Shorter: {
            const size_t n = std::min(x.size(), y.size());
            return x.substr(0, n) == y.substr(0, n);
        }
        }
    }
    // An object against another kind is unequal here instead of a mismatch error.
    if (a.isObject() || b.isObject())
        return a.sameAs(b);
    return compareValues(a, b) == 0;
}

} // namespace kw::rt

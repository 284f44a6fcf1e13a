// The table of the pure built-ins, sorted by name, and the lookup that
// accepts the platform's abbreviations.
#include "runtime/expr/builtins.h"

#include "runtime/expr/fn_common.h"

#include <algorithm>
#include <array>

namespace kw::rt {

namespace {

// Most functions answer null when any argument is null.
template <BuiltinFn F>
Value nullIn(const LangSettings& s, std::span<const Value> a)
{
    // Nulls are answered before F is called, so a wrapped function needs no null test of its own.
    // With no arguments the loop finds nothing and F runs.
    for (const Value& v : a)
        if (v.isNull())
            return Value::null();
    return F(s, a);
}

// The upper argument limit of the bit functions that take two or more values.
constexpr int kMany = 26;

// Each entry gives the full name, the least and greatest argument count, and the function. ISBLANK
// and TRANSFORM are entered without nullIn because they must see a null themselves; PI and SECONDS
// take no arguments, so there is nothing to test. Some names share one function: LEFTC runs left,
// LENC len, RIGHTC right, SUBSTRC substr and TRIM rtrim. A new entry needs an upper-case name, as
// the lookup compares characters exactly, and must go in at its sorted place.
constexpr std::array kTable = {
    BuiltinInfo{"ABS", 1, 1, nullIn<fn::abs>},
    BuiltinInfo{"ALLTRIM", 1, 1, nullIn<fn::alltrim>},
    BuiltinInfo{"ASC", 1, 1, nullIn<fn::asc>},
    BuiltinInfo{"AT", 2, 3, nullIn<fn::at>},
    BuiltinInfo{"ATC", 2, 3, nullIn<fn::atc>},
    BuiltinInfo{"BITAND", 2, kMany, nullIn<fn::bitand_>},
    BuiltinInfo{"BITLSHIFT", 2, 2, nullIn<fn::bitlshift>},
    BuiltinInfo{"BITOR", 2, kMany, nullIn<fn::bitor_>},
    BuiltinInfo{"BITRSHIFT", 2, 2, nullIn<fn::bitrshift>},
    BuiltinInfo{"BITXOR", 2, kMany, nullIn<fn::bitxor_>},
    BuiltinInfo{"CDOW", 1, 1, nullIn<fn::cdow>},
    BuiltinInfo{"CEILING", 1, 1, nullIn<fn::ceiling>},
    BuiltinInfo{"CHR", 1, 1, nullIn<fn::chr>},
    BuiltinInfo{"CHRTRAN", 3, 3, nullIn<fn::chrtran>},
    BuiltinInfo{"CMONTH", 1, 1, nullIn<fn::cmonth>},
    BuiltinInfo{"CTOD", 1, 1, nullIn<fn::ctod>},
    BuiltinInfo{"CTOT", 1, 1, nullIn<fn::ctot>},
    BuiltinInfo{"DATE", 0, 3, nullIn<fn::date>},
    BuiltinInfo{"DATETIME", 0, 6, nullIn<fn::datetime>},
    BuiltinInfo{"DAY", 1, 1, nullIn<fn::day>},
    BuiltinInfo{"DMY", 1, 1, nullIn<fn::dmy>},
    BuiltinInfo{"DOW", 1, 2, nullIn<fn::dow>},
    BuiltinInfo{"DTOC", 1, 2, nullIn<fn::dtoc>},
    BuiltinInfo{"DTOS", 1, 1, nullIn<fn::dtos>},
    BuiltinInfo{"DTOT", 1, 1, nullIn<fn::dtot>},
    BuiltinInfo{"EXP", 1, 1, nullIn<fn::exp>},
    BuiltinInfo{"FLOOR", 1, 1, nullIn<fn::floor>},
    BuiltinInfo{"GETWORDCOUNT", 1, 2, nullIn<fn::getwordcount>},
    BuiltinInfo{"GETWORDNUM", 2, 3, nullIn<fn::getwordnum>},
    BuiltinInfo{"GOMONTH", 2, 2, nullIn<fn::gomonth>},
    BuiltinInfo{"HOUR", 1, 1, nullIn<fn::hour>},
    BuiltinInfo{"INT", 1, 1, nullIn<fn::int_>},
    BuiltinInfo{"ISALPHA", 1, 1, nullIn<fn::isalpha>},
    BuiltinInfo{"ISBLANK", 1, 1, fn::isblank},
    BuiltinInfo{"ISDIGIT", 1, 1, nullIn<fn::isdigit>},
    BuiltinInfo{"ISLOWER", 1, 1, nullIn<fn::islower>},
    BuiltinInfo{"ISUPPER", 1, 1, nullIn<fn::isupper>},
    BuiltinInfo{"LEFT", 2, 2, nullIn<fn::left>},
    BuiltinInfo{"LEFTC", 2, 2, nullIn<fn::left>},
    BuiltinInfo{"LEN", 1, 1, nullIn<fn::len>},
    BuiltinInfo{"LENC", 1, 1, nullIn<fn::len>},
    BuiltinInfo{"LIKE", 2, 2, nullIn<fn::like>},
    BuiltinInfo{"LOG", 1, 1, nullIn<fn::log>},
    BuiltinInfo{"LOG10", 1, 1, nullIn<fn::log10>},
    BuiltinInfo{"LOWER", 1, 1, nullIn<fn::lower>},
    BuiltinInfo{"LTRIM", 1, 1, nullIn<fn::ltrim>},
    BuiltinInfo{"MDY", 1, 1, nullIn<fn::mdy>},
    BuiltinInfo{"MINUTE", 1, 1, nullIn<fn::minute>},
    BuiltinInfo{"MOD", 2, 2, nullIn<fn::mod>},
    BuiltinInfo{"MONTH", 1, 1, nullIn<fn::month>},
    BuiltinInfo{"OCCURS", 2, 2, nullIn<fn::occurs>},
    BuiltinInfo{"PADC", 2, 3, nullIn<fn::padc>},
    BuiltinInfo{"PADL", 2, 3, nullIn<fn::padl>},
    BuiltinInfo{"PADR", 2, 3, nullIn<fn::padr>},
    BuiltinInfo{"PI", 0, 0, fn::pi},
    BuiltinInfo{"PROPER", 1, 1, nullIn<fn::proper>},
    BuiltinInfo{"RAND", 0, 1, nullIn<fn::rand>},
    BuiltinInfo{"RAT", 2, 3, nullIn<fn::rat>},
    BuiltinInfo{"REPLICATE", 2, 2, nullIn<fn::replicate>},
    BuiltinInfo{"RGB", 3, 3, nullIn<fn::rgb>},
    BuiltinInfo{"RIGHT", 2, 2, nullIn<fn::right>},
    BuiltinInfo{"RIGHTC", 2, 2, nullIn<fn::right>},
    BuiltinInfo{"ROUND", 2, 2, nullIn<fn::round>},
    BuiltinInfo{"RTRIM", 1, 1, nullIn<fn::rtrim>},
    BuiltinInfo{"SEC", 1, 1, nullIn<fn::sec>},
    BuiltinInfo{"SECONDS", 0, 0, fn::seconds},
    BuiltinInfo{"SET", 1, 2, nullIn<fn::set>},
    BuiltinInfo{"SIGN", 1, 1, nullIn<fn::sign>},
    BuiltinInfo{"SPACE", 1, 1, nullIn<fn::space>},
    BuiltinInfo{"SQRT", 1, 1, nullIn<fn::sqrt>},
    BuiltinInfo{"STR", 1, 3, nullIn<fn::str>},
    BuiltinInfo{"STREXTRACT", 2, 5, nullIn<fn::strextract>},
    BuiltinInfo{"STRTRAN", 2, 6, nullIn<fn::strtran>},
    BuiltinInfo{"STUFF", 4, 4, nullIn<fn::stuff>},
    BuiltinInfo{"SUBSTR", 2, 3, nullIn<fn::substr>},
    BuiltinInfo{"SUBSTRC", 2, 3, nullIn<fn::substr>},
    BuiltinInfo{"SYS", 1, 3, nullIn<fn::sys>},
    BuiltinInfo{"TIME", 0, 1, nullIn<fn::time>},
    BuiltinInfo{"TRANSFORM", 1, 2, fn::transform},
    BuiltinInfo{"TRIM", 1, 1, nullIn<fn::rtrim>},
    BuiltinInfo{"TTOC", 1, 2, nullIn<fn::ttoc>},
    BuiltinInfo{"TTOD", 1, 1, nullIn<fn::ttod>},
    BuiltinInfo{"UPPER", 1, 1, nullIn<fn::upper>},
    BuiltinInfo{"VAL", 1, 1, nullIn<fn::val>},
    BuiltinInfo{"WEEK", 1, 3, nullIn<fn::week>},
    BuiltinInfo{"YEAR", 1, 1, nullIn<fn::year>},
};

// The binary search in findBuiltin depends on this order, so a misplaced entry stops the build. A
// name sorts before longer names that begin with it, as LOG does before LOG10. Equal names would
// pass this test, and the lookup would then reach only the first of them.
static_assert(std::is_sorted(kTable.begin(), kTable.end(),
                             [](const BuiltinInfo& x, const BuiltinInfo& y) { return x.name < y.name; }),
              "the built-in table must stay sorted by name");

// Takes the entry first and the bare name second, the argument order std::lower_bound calls it
// with.
bool byName(const BuiltinInfo& x, std::string_view name) { return x.name < name; }

} // namespace

// The caller must pass the name in upper case; "left" finds nothing. An exact name is tried first,
// then an abbreviation.
const BuiltinInfo* findBuiltin(std::string_view upperName)
{
    // Lands on the first name not less than the one sought. An abbreviation sorts directly before
    // the names it begins, so this is also its first candidate: SUBS lands on SUBSTR.
    const auto* it = std::lower_bound(kTable.begin(), kTable.end(), upperName, byName);
    // An exact match is returned before any test for ambiguity, so LEFT is found although LEFTC
    // begins with it, and names shorter than four letters, such as AT, are found too.
    if (it != kTable.end() && it->name == upperName)
        return it;
    // SUB is too short to count as an abbreviation and gives nullptr. The end test must come
    // before the entry is read, since a name past YEAR leaves the iterator at the end.
    if (upperName.size() < 4 || it == kTable.end() || !it->name.starts_with(upperName))
        return nullptr;
    // Several names share the abbreviation: the platform's own list holds the
    // older, shorter name first (SUBS is SUBSTR, not SUBSTRC), so the first
    // match wins when it is the start of every other; otherwise the
    // abbreviation is ambiguous.
    for (const auto* other = it + 1; other != kTable.end() && other->name.starts_with(upperName); ++other)
        if (!other->name.starts_with(it->name))
            return nullptr;
    // RIGH gives RIGHT, because RIGHTC begins with it; GETW gives nullptr, because GETWORDNUM does
    // not begin with GETWORDCOUNT, while GETWORDN has one candidate left and is found.
    return it;
}

// The span views the constant table itself, so it stays valid for the whole run and lists the
// names in sorted order.
std::span<const BuiltinInfo> allBuiltins() { return kTable; }

} // namespace kw::rt

// SET(): the environment switches as the language reads them back.
#include "runtime/expr/fn_common.h"

#include <array>

namespace kw::rt::fn {

namespace {

// Reads the environment switches back for the language's SET() function. The set function passes
// the given name through switchName, which trims it, raises its case and completes an
// abbreviation, and then compares the full name with each known switch. Values come from
// LangSettings, which is only read here.
std::string_view orderName(DateOrder o)
{
    switch (o) {
    case DateOrder::American: return "AMERICAN";
    case DateOrder::British: return "BRITISH";
    case DateOrder::German: return "GERMAN";
    case DateOrder::Ansi: return "ANSI";
    case DateOrder::Japan: return "JAPAN";
    case DateOrder::Ymd: return "YMD";
    case DateOrder::Dmy: return "DMY";
    case DateOrder::Mdy: return "MDY";
    case DateOrder::Italian: return "ITALIAN";
    case DateOrder::French: return "FRENCH";
    case DateOrder::Usa: return "USA";
    case DateOrder::Taiwan: return "TAIWAN";
    case DateOrder::Short: return "SHORT";
    case DateOrder::Long: return "LONG";
    }
    return "AMERICAN";
}

Value onOff(bool b) { return Value::character(b ? "ON" : "OFF"); }

// The switch's full name for a name or an abbreviation of four or more letters.
std::string_view switchName(std::string name)
{
    // The first four letters differ between all entries, so an abbreviation matches one switch at
    // most; a new entry should keep that, or list order decides. Entries must be in capitals, as
    // the name is raised before comparing.
    static constexpr std::array<std::string_view, 11> known = {
        "ANSI", "CENTURY", "DATE", "DECIMALS", "DELETED", "EXACT", "HOURS", "MARK", "SAFETY", "SECONDS", "STRICTDATE"};
    const size_t b = name.find_first_not_of(' ');
    name = b == std::string::npos ? std::string() : name.substr(b, name.find_last_not_of(' ') - b + 1);
    for (char& c : name)
        c = static_cast<char>(upperByte(static_cast<unsigned char>(c)));
    for (std::string_view k : known)
        if (k == name || (name.size() >= 4 && k.starts_with(name)))
            return k;
    // An empty view matches no branch in set, so an unknown name ends in its error. Matches point
    // at the static table and so outlive the local name.
    return {};
}

} // namespace

Value set(const LangSettings& s, Args a)
{
    const std::string& given = textArg(a, 0, "SET");
    // Only CENTURY looks at this number; for the other switches it is checked and then ignored.
    const int64_t form = has(a, 1) ? wholeArg(a, 1, "SET") : 0;
    const std::string_view name = switchName(given);
    if (name == "CENTURY") {
        if (form == 1)
            return count(s.centuryBase);
        if (form == 2)
            return count(s.rollover);
        return onOff(s.century);
    }
    if (name == "DATE")
        return Value::character(orderName(s.dateOrder));
    if (name == "MARK")
        return Value::character(std::string(1, s.dateMark));
    if (name == "DECIMALS")
        return count(s.decimals);
    if (name == "HOURS")
        return count(s.hours24 ? 24 : 12);
    if (name == "STRICTDATE")
        return count(s.strictDate ? 1 : 0);
    if (name == "EXACT")
        return onOff(s.exact);
    if (name == "DELETED")
        return onOff(s.deleted);
    if (name == "SAFETY")
        return onOff(s.safety);
    if (name == "SECONDS")
        return onOff(s.seconds);
    if (name == "ANSI")
        return onOff(s.ansi);
    // Reports the text as the caller gave it, since name is empty for an unknown switch.
    throwNotAvailable("SET(\"" + given + "\")");
}

} // namespace kw::rt::fn

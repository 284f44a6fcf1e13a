/*
 * Fills the empty key fields of the current work area with consecutive keys. xxnextid finds the
 * last key through lastKey, splits it into a prefix and a base-36 counter, and advances the
 * counter once for each visible row without a key. The keys are collected first and written in a
 * second pass, and the record pointer then goes back to where it stood. Both scans move that
 * pointer, so its position has to be saved before them.
 */
#include "core/keys/empty_keys.h"

#include "core/keys/base36_digits.h"
#include "core/messages/messages.h"
#include "core/startup/startup_runtime.h"
#include "core/tables/table_paths.h"
#include "runtime/table/work_areas.h"
#include "runtime/value/compare.h"
#include "runtime/value/text_case.h"

namespace kw::core {

using rt::Value;

namespace {

int fieldOf(const rt::WorkArea& w, const std::string& upperName)
{
    const rt::TableFile& t = w.table();
    for (int i = 0; i < t.fieldCount(); ++i)
        if (rt::upperAscii(t.fieldDef(i).name) == upperName)
            return i;
    return -1;
}

// The key of the last row in the order of the key expression, among the
// rows the condition lets through; "" when there is none.
std::string lastKey(rt::WorkArea& w, int field, const std::string& keyExpression, const std::string& prefix,
                    bool byPrefix)
{
    const rt::CompiledExpr order = w.compile(keyExpression);
    bool any = false;
    Value best;
    std::string key;
    for (uint32_t n = 1; n <= w.reccount(); ++n) {
        w.go(n);
        const Value v = w.value(field);
        const std::string text = v.isCharacter() ? v.text() : std::string{};
        // The prefix is compared from the second character on, after the leading "_": "_ABC00012"
        // matches "ABC". For texts of up to one character the comparison starts at their end,
        // which keeps the position in range.
        if (byPrefix && text.compare(1 < text.size() ? 1 : text.size(), prefix.size(), prefix) != 0)
            continue;
        const Value k = w.evaluate(order);
        // Equal keys stand in record order in an index, so the later row wins.
        if (!any || rt::compareValues(k, best) >= 0) {
            best = k;
            key = text;
            any = true;
        }
    }
    return key;
}

} // namespace

void xxnextid(std::string_view keyField, const std::optional<std::string>& prefixArg,
              const std::optional<std::string>& indexExpression)
{
    rt::WorkAreas& areas = rt::workAreas();
    rt::WorkArea& w = areas.current();
    // The prefix counts only when no index expression is passed; with one, it is ignored.
    const bool twoArguments = prefixArg.has_value() && !indexExpression.has_value();
    const std::string prefix = twoArguments ? rt::upperAscii(trimmed(*prefixArg)) : std::string{};
    const std::string fieldName = rt::upperAscii(trimmed(keyField));
    const int field = fieldOf(w, fieldName);
    if (field < 0) {
        setPublic("gcid_field", Value::character(fieldName));
        waitwin("_0230Q1ER6");
        programRuntime().globals.release("gcid_field");
        return;
    }
    const int width = w.table().fieldDef(field).width;
    // Fields of nine or more characters use a prefix of up to four characters taken from the last
    // key, narrower ones a single character.
    const bool wide = width >= 9;
    // 0 stands for an area at end of file, which has no row to go back to.
    const uint32_t back = w.eof() ? 0 : w.recno();

    const std::string order = indexExpression && !trimmed(*indexExpression).empty() ? *indexExpression : fieldName;
    // All rows are searched, not just the visible ones, so the key of a hidden row is also taken
    // into account.
    const std::string last = lastKey(w, field, order, prefix, wide && twoArguments);

    std::string keyPrefix;
    if (wide && twoArguments) {
        keyPrefix = "_" + prefix;
    } else if (twoArguments && prefix == "0") {
        keyPrefix.clear(); // "0": plain keys without any prefix
    } else {
        // The prefix is carried on from the last key; when that is missing or starts with blanks,
        // a fixed one is used.
        keyPrefix = trimmed(std::string_view(last).substr(0, wide ? 4 : 1));
        if (keyPrefix.empty())
            keyPrefix = wide ? "_XXX" : "_";
    }
    // The counter takes all the width the prefix leaves: a field of 10 with "_ABC" has 6 digits.
    const int digitCount = width - static_cast<int>(keyPrefix.size());
    if (digitCount < 1)
        throw rt::RuntimeError(rt::err::InvalidArgument,
                               "The key field " + fieldName + " is too narrow for keys after " + keyPrefix + ".");
    // Takes the digits from the right end: "_ABC00001Z" with 6 digits gives "00001Z", and the next
    // key is "_ABC000020".
    std::string counter =
        trimmed(last.size() > static_cast<size_t>(digitCount) ? last.substr(last.size() - digitCount) : last);
    // Without a last key the counter is all zeros, so the first key made ends in 1.
    if (counter.size() < static_cast<size_t>(digitCount))
        counter.insert(0, static_cast<size_t>(digitCount) - counter.size(), '0');
    // advanceBase36 also answers false for a text that is not base-36, so this check keeps that
    // case apart from a counter that has run out.
    if (!isBase36Text(counter))
        throw rt::RuntimeError(rt::err::DataTypeMismatch, "The last key \"" + trimmed(last) + "\" of " + fieldName +
                                                              " does not end in base-36 digits.");

    // Every key is made first, so a counter that runs out writes none.
    std::vector<std::pair<uint32_t, std::string>> writes;
    for (uint32_t n = 1; n <= w.reccount(); ++n) {
        w.go(n);
        if (!w.visible())
            continue;
        const Value v = w.value(field);
        // A row that already has a key keeps it and uses up no number.
        if (v.isCharacter() && !trimmed(v.text()).empty())
            continue;
        if (!advanceBase36(counter))
            throw rt::RuntimeError(rt::err::NumericOverflow,
                                   "The keys of " + fieldName + " after " + keyPrefix + counter + " are used up.");
        writes.emplace_back(n, keyPrefix + counter);
    }
    for (const auto& [n, key] : writes) {
        w.go(n);
        w.replace(field, Value::character(key));
    }
    if (back > 0 && back <= w.reccount())
        w.go(back);
}

} // namespace kw::core

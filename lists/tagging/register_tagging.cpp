/*
 * Makes the list routines callable by name, turning the loosely typed arguments of a call into C++
 * parameters. Routines with a fixed parameter list state it in the lambda's signature; those that
 * depend on how many arguments came, or on their type, take the whole ProcedureCall and sort it
 * out themselves. For the latter, the small converters turn a value of the wrong type into 0,
 * false or empty text instead of failing.
 */
#include "lists/tagging/register_tagging.h"

#include "lists/tagging/code_fields.h"
#include "lists/tagging/list_search.h"
#include "lists/tagging/marker_tagging.h"
#include "lists/tagging/range_tagging.h"
#include "runtime/expr/registry.h"

namespace kw::lists {

using rt::ProcedureCall;
using rt::Value;

namespace {

int whole(const Value& v) { return v.isNumber() ? rt::wholeNumber(v.number()) : 0; }
bool flag(const Value& v) { return v.isLogical() && v.logical(); }
std::string text(const Value& v) { return v.isCharacter() ? v.text() : std::string(); }
// A second field: passed, and not a logical value.
bool given(const ProcedureCall& c, size_t i) { return static_cast<int>(i) < c.passed() && !c.arg(i).isLogical(); }

} // namespace

void registerTagging(rt::ProcedureRegistry& registry)
{
    registry.addTyped("tag1line", [](rt::FlagArg twoRows, rt::FlagArg fixed, rt::FlagArg cursor,
                                     rt::OptionalWholeArg colour, rt::OptionalWholeArg order) {
        tag1line({twoRows, fixed, cursor, colour, order});
    });
    registry.addTyped("tag2line", [](rt::WholeArg row) { tag2line(row); });
    registry.addTyped("tagalines", [](ProcedureCall& c) {
        TagRows r;
        // Untagging needs exactly 2; any other value, a text included, tags.
        r.mode = whole(c.arg(0)) == 2 ? TagMode::Untag : TagMode::Tag;
        // With the mode alone both rows stay 0, which stands for the whole list: (2) untags
        // everything, while (1, 3, 7) tags rows 3 to 7.
        if (c.passed() > 1) {
            r.first = whole(c.arg(1));
            r.last = whole(c.arg(2));
        }
        r.fixedPosition = flag(c.arg(3));
        r.cursor = flag(c.arg(4));
        r.colourColumn = whole(c.arg(5));
        tagalines(r);
    });
    registry.addTyped("tag_rangei", [](ProcedureCall& c) {
        // The argument count alone decides between off and on; even a single empty text switches
        // range tagging on.
        if (c.passed() == 0) {
            tag_rangeiOff();
            return;
        }
        tag_rangei({text(c.arg(0)), text(c.arg(1)), text(c.arg(2)), flag(c.arg(3)), whole(c.arg(4))});
    });
    registry.addTyped("tag_range", [](rt::FlagArg tag, rt::FlagArg cursor, rt::OptionalWholeArg colour) {
        tag_range(tag, cursor, colour);
    });
    registry.addTyped("tag_fkeys", [](rt::FlagArg turnOff, rt::FlagArg cursor, rt::OptionalWholeArg colour) {
        tag_fkeys(turnOff, cursor, colour);
    });
    registry.addTyped("tag_rangem", [] { tag_rangem(); });
    registry.addTyped("dollarfind", [](rt::TextArg id, rt::TextArg search, rt::OptionalTextArg mask, Value& element) {
        // The caller's element goes in as a whole number and is written back before the return,
        // whether or not something was found.
        int e = whole(element);
        const bool found = dollarfind(id, search, mask, e);
        element = Value::numeric(e, 0);
        return found;
    });
    registry.addTyped("ascanfind", [](rt::TextArg id, rt::TextArg search) { return ascanfind(id, search); });
    registry.addTyped("arr_w_fld", [](ProcedureCall& c) {
        std::optional<CodeField> second;
        // The second field exists from the third argument on; its flag, the fourth, is false when
        // it is not a logical value.
        if (c.passed() >= 3)
            second = CodeField{text(c.arg(2)), flag(c.arg(3))};
        arr_w_fld({text(c.arg(0)), flag(c.arg(1))}, second);
    });
    registry.addTyped("arr_v_fld", [](ProcedureCall& c) {
        std::optional<SecondCode> second;
        // A logical value in seventh place means no second code. The eighth argument is then
        // ignored, but the ninth is still read from its own place.
        if (given(c, 6))
            second = SecondCode{text(c.arg(6)), whole(c.arg(7))};
        arr_v_fld(whole(c.arg(0)), text(c.arg(1)), text(c.arg(2)), {text(c.arg(3)), whole(c.arg(4)), whole(c.arg(5))},
                  second, flag(c.arg(8)));
    });
    registry.addTyped("arr_p_shw", [](ProcedureCall& c) {
        std::optional<SecondCode> second;
        // The same rule as in arr_v_fld, here for the fifth argument, with the sixth as its
        // number.
        if (given(c, 4))
            second = SecondCode{text(c.arg(4)), whole(c.arg(5))};
        arr_p_shw(text(c.arg(0)), {text(c.arg(1)), whole(c.arg(2)), whole(c.arg(3))}, second);
    });
}

} // namespace kw::lists

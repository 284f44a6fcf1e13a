/*
 * Reaches the current list through two steps: a fixed global such as arr holds a name, and that
 * name leads to the array or cursor. Nothing is kept between calls, so a change of definition
 * takes effect at the next read, and a caller must make its definition current before asking for
 * the names. The marker helpers work on plain text and leave storing the result to the caller.
 */
#include "lists/tagging/current_list.h"

#include "core/startup/startup_runtime.h"
#include "core/utilities/utilities_text.h"
#include "runtime/expr/registry_adapt.h"
#include "runtime/store/globals.h"
#include "runtime/table/work_areas.h"
#include "runtime/value/error.h"
#include "runtime/value/text_trim.h"

namespace kw::lists {

using rt::Value;

rt::Globals& listGlobals() { return core::programRuntime().globals; }

std::string globalName(std::string_view name)
{
    const rt::Globals::Cell* c = listGlobals().find(name);
    return c && c->value.isCharacter() ? rt::trimmed(c->value.text()) : std::string();
}

int globalWhole(std::string_view name)
{
    const rt::Globals::Cell* c = listGlobals().find(name);
    return c && c->value.isNumber() ? rt::wholeNumber(c->value.number()) : 0;
}

void setGlobalValue(std::string_view name, const Value& v)
{
    rt::Globals& g = listGlobals();
    if (g.exists(name))
        g.assign(name, v);
    else
        g.setPublic(name, v);
}

Marker currentMarker()
{
    Marker m;
    // An empty marker is ignored, since every text begins with an empty one and all rows would
    // count as tagged. The length is taken from the text used, so the two cannot disagree.
    const rt::Globals::Cell* text = listGlobals().find("marker");
    if (text && text->value.isCharacter() && !text->value.text().empty())
        m.text = text->value.text();
    m.length = m.text.size();
    return m;
}

// A text shorter than the marker is compared whole and is simply not tagged.
bool isTagged(std::string_view text, const Marker& m) { return text.substr(0, m.length) == m.text; }

bool isDisabled(std::string_view text) { return !text.empty() && text.front() == '\\'; }

// Sliding turns "Smith" into "->Smith"; fixed position turns "  Smith" into the same without
// growing. The limit on the cut lets a text shorter than the marker through: "A" becomes "->".
std::string taggedText(std::string_view text, bool fixedPosition, const Marker& m)
{
    if (!fixedPosition)
        return m.text + std::string(text);
    return m.text + std::string(text.substr(std::min(m.length, text.size())));
}

// Cuts the marker's length off without looking at what stands there, so the caller must have found
// the row tagged. "->Smith" gives "  Smith" in fixed position and "Smith" when sliding.
std::string untaggedText(std::string_view text, bool fixedPosition, const Marker& m)
{
    const std::string rest(text.substr(std::min(m.length, text.size())));
    return fixedPosition ? std::string(m.length, ' ') + rest : rest;
}

std::string currentListName() { return globalName("arr"); }
std::string currentPointerName() { return globalName("xx"); }
std::string currentCountName() { return globalName("nv"); }

rt::ArrayValue& listArray(std::string_view name) { return listGlobals().array(name); }

// The result refers to the element itself, so assigning to it changes the list.
Value& arrayCell(rt::ArrayValue& a, int row, int col)
{
    if (!a.twoDimensional()) {
        if (col != 1)
            throw rt::RuntimeError(rt::err::InvalidSubscript, "Array dimensions are invalid.");
        return a.at(row);
    }
    return a.at(row, col);
}

rt::WorkArea& listCursor(std::string_view alias)
{
    rt::WorkAreas& areas = rt::workAreas();
    const int area = areas.areaOf(alias);
    if (area == 0)
        throw rt::RuntimeError(rt::err::AliasNotFound, "Alias '" + std::string(alias) + "' is not found.");
    return areas.at(area);
}

std::string upperText(std::string_view text)
{
    std::string r(text);
    for (char& ch : r) {
        const auto c = static_cast<unsigned char>(ch);
        // The accented small letters lie 0x20 above their capitals, as the plain ones do: 0xE9
        // becomes 0xC9. 0xF7 is the division sign and has no capital.
        if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
            ch = static_cast<char>(c - 0x20);
        else if (c == 0x9A || c == 0x9C || c == 0x9E) // s, oe, z with caron / ligature
            ch = static_cast<char>(c - 0x10);
        else if (c == 0xFF) // y with diaeresis
            ch = static_cast<char>(0x9F);
    }
    return r;
}

void countTagged(int delta)
{
    // Without a numeric counter the tagging goes on uncounted.
    rt::Globals::Cell* c = listGlobals().find("gnNumTagged");
    if (c && c->value.isNumber())
        listGlobals().assign("gnNumTagged", Value::numeric(c->value.number() + delta, 0));
}

Value callRoutine(std::string_view name, std::vector<Value> args) { return core::callProcedure(name, std::move(args)); }

} // namespace kw::lists

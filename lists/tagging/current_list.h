#pragma once
// The built list of the current definition as the tagging and search
// routines reach it: the list's name `arr` (a global array, or a cursor of
// that alias), its pointer named by `xx` and its count named by `nv`, and
// the tag marker `marker` of length `marklen`. Column 1 (f1 of a cursor) is
// the display text: a tagged row begins with the marker, a disabled row
// with "\".
#include "runtime/value/value.h"

#include <string>
#include <string_view>

namespace kw::rt {
class ArrayValue;
class Globals;
class WorkArea;
} // namespace kw::rt

namespace kw::lists {

rt::Globals& listGlobals();

// A global's text trimmed; "" when it is missing or not a text.
std::string globalName(std::string_view name);
// A global's value as a whole number; 0 when missing or not a number.
int globalWhole(std::string_view name);
// Sets a global: the visible one, else a new public one.
void setGlobalValue(std::string_view name, const rt::Value& v);

struct Marker {
    std::string text = "->";
    size_t length = 2;
};
// The marker globals; "->" and 2 while start-up has not declared them.
Marker currentMarker();

bool isTagged(std::string_view text, const Marker& m);
bool isDisabled(std::string_view text);
// Sliding: the marker goes in front; fixed position: it replaces the
// first characters, which a fixed-position list keeps blank.
std::string taggedText(std::string_view text, bool fixedPosition, const Marker& m);
std::string untaggedText(std::string_view text, bool fixedPosition, const Marker& m);

// The list named by the current definition (`arr`, trimmed).
std::string currentListName();
// The pointer's name (`xx`, trimmed, e.g. "m.xxcm") and the count's name.
std::string currentPointerName();
std::string currentCountName();

// The list array of that name (232 when it is no array).
rt::ArrayValue& listArray(std::string_view name);
// An element of a list array; a one-dimensional array has column 1 only.
rt::Value& arrayCell(rt::ArrayValue& a, int row, int col);
// The open cursor of that alias (13 when none is open).
rt::WorkArea& listCursor(std::string_view alias);

// A Windows-1252 text in upper case, byte for byte.
std::string upperText(std::string_view text);

// Adds to gnNumTagged when it exists as a number.
void countTagged(int delta);

// Runs a routine of another part by name (show_gets, openarray ...).
rt::Value callRoutine(std::string_view name, std::vector<rt::Value> args = {});

} // namespace kw::lists

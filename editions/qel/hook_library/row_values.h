#pragma once
// Reading and writing fields of a work area's current row by name, for the
// hooks that work on the working lines and the catalog: a field the table
// lacks reads as empty (or false) and is not written.
#include "runtime/value/value.h"

#include <string>
#include <string_view>

namespace kw::rt {
class WorkArea;
}

namespace kw::editions::qel {

bool hasField(const rt::WorkArea& area, std::string_view field);
rt::Value fieldValue(const rt::WorkArea& area, std::string_view field);
std::string fieldText(const rt::WorkArea& area, std::string_view field); // trimmed
bool fieldFlag(const rt::WorkArea& area, std::string_view field);
double fieldNumber(const rt::WorkArea& area, std::string_view field);
void setField(rt::WorkArea& area, std::string_view field, const rt::Value& v);

// The working line table (12); "no table open" (52) when it is not.
rt::WorkArea& workingLines();

// A message box with the system's own text (not a message key).
int plainBox(const std::string& text, int boxType, const std::string& title);

} // namespace kw::editions::qel

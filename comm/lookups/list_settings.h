#pragma once
// The settings of the current list as the list routines leave them in
// global values when they make a definition current (openarray): arr the
// array or cursor, xx the value holding the current row, nv the value
// holding the row count, nc the columns, wa the source work area,
// intocursor whether the list is a cursor.
#include <string>
#include <string_view>

namespace kw::comm {

struct ListSettings {
    std::string name;    // arr, trimmed
    std::string pointer; // xx without "m."
    std::string count;   // nv without "m."
    int columns = 0;
    int workArea = 0;
    bool intoCursor = false;
};

// The settings the global values hold now.
ListSettings currentListSettings();
// Makes the definition current (openarray, by name) and answers its settings.
ListSettings openListSettings(std::string_view id);

// The whole number a global value holds; 0 for anything else.
int wholeGlobal(const std::string& name);

} // namespace kw::comm

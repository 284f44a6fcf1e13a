#pragma once
// The pick-list dictionary xxarray (work area 23): one row is the
// definition of one list in one language. Every field of it is also a
// global value of the same name - the current definition - which openarray
// overwrites from one row, so that every routine working on "the list"
// finds its array, pointer and count by the names the definition gives.
#include <string>
#include <string_view>

namespace kw::lists {

// One definition as the list routines use it.
struct ListDefinition {
    bool found = false;
    std::string id;          // a_id
    std::string name;        // arr: the global array and, for cursor lists, the cursor's alias
    std::string pointer;     // xx without its "m.": the global holding the current row
    std::string count;       // nv without its "m.": the global holding the number of rows found
    int columns = 0;         // nc
    int workArea = 0;        // wa: the source table
    bool query = false;      // sql: built by the stored query
    std::string statement;   // qs
    bool intoCursor = false; // the list is a cursor (columns f1, f2 ...)
    bool intoBoth = false;   // the array and the cursor
    bool standardFields = false;
    std::string noneText; // nomess, trailing blanks gone
    std::string select;   // scanned lists: the column expressions
    std::string relate;   // scanned lists: relations set before the scan
    std::string where;    // scanned lists: the filter
    std::string fc;       // column 1's text for the current record of the source
};

// openarray: makes the definition current. The row of the id in the
// language in force (gclanguagecode), else the first row of the id whatever
// its language; every field goes into the global value of its name (blank
// values when there is no row); arr is trimmed, and a caption marked as an
// expression is evaluated. With the release flag the list's array, pointer
// and count are released (a cursor stays open). Leaves the dictionary's work
// area selected.
ListDefinition openarray(std::string_view id, bool release = false);

// The current definition, from the global values openarray set.
ListDefinition currentDefinition();

// A name given as "m.xxcm": the bare name, trimmed.
std::string bareName(std::string_view name);

} // namespace kw::lists

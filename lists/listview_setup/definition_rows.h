#pragma once
// The rows of the list-view definition tables a list is built from.
//
// lvi (CONTROL\xxlistviewinstalled, work area 723): the installed
// definitions, one setting a row: a list-level row (empty lv_cname) sets a
// property of the list, a column row a property of one column; list-level
// rows carry a value (lv_value) or code (lv_method).
// lvm (CONTROL\xxlistviewmodified, work area 724): what a user left behind
// (column positions, widths, the sort), keyed by the user key.
//
// Rows are picked by vendor code, application key and list name (and user
// key), each compared trimmed and without regard to case.
//
// Validity window: lv_start and lv_stop are stamps "YYYYMMDDhhmmss" in local
// time (a shorter stamp stands for the start of what it names: "20250301"
// is that day at midnight). A row is in force from its start (none: always
// was) until just before its stop (none: never ends).
#include "lists/listview_setup/definition_text.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kw::lists {

inline constexpr const char* kApplicationKey = "KWANTA";

struct DefinitionKey {
    std::string vendor;
    std::string application = kApplicationKey;
    std::string list;
};

// Now as a validity stamp.
std::string stampNow();
bool inForce(std::string_view start, std::string_view stop, std::string_view now);

struct InstalledRow {
    std::string column;   // trimmed; empty on list-level rows
    std::string property; // trimmed
    std::string value;    // trimmed
    std::string method;   // the code text as it stands
    std::string key;      // lv_key, trimmed
};

// The rows of lvi for the list that are in force now, in table order. lvi
// must be open in its work area (nothing is read when it is not).
std::vector<InstalledRow> installedRows(const DefinitionKey& key);

struct UserRow {
    std::string column;
    std::string property;
    std::string value;
};

// The user's rows of lvm for the list, in table order; lvm must be open.
std::vector<UserRow> userRows(const DefinitionKey& key, std::string_view userKey);

// The programmer message for an installed row that cannot be applied,
// naming the list and the row, the row's value on the clipboard.
void definitionFault(std::string_view list, std::string_view column, std::string_view property, std::string_view rowKey,
                     std::string_view value, std::string_view reason);

} // namespace kw::lists

#pragma once
// Opening tables by work-area number through the table dictionary (db1,
// CONTROL\xxdbases), and the fields of a table as global values. Ordering by
// a tag built when missing and relations by key prefix: table_order.h.
#include "core/tables/table_paths.h"
#include "core/tables/work_area_numbers.h"

#include <string>
#include <string_view>

namespace kw::core {

// What xxopen hands back through its by-reference arguments.
struct OpenedNames {
    std::string alias;
    std::string db;
};

// xxopen: opens the table of the work area and leaves it selected. False
// only when an exclusive open of work area 40, 723 or 343 failed. A table
// file that does not exist is shown in a wait window and leaves the area
// empty. Errors carry the routine XXOPEN and the selected work area.
bool xxopen(int workArea, bool exclusive = false, OpenedNames* names = nullptr);

// A run of stored code outside the program may name its vendor: while one
// is named, the vendor table is kept on that vendor's row (v_id and vc_id
// trimmed, without regard to case; at its end when there is no such row) in
// place of the row marked active, and the mark stays as the program left
// it. An empty v_id goes back to the marked row.
void nameVendorForRun(std::string_view v_id, std::string_view vc_id = {});

// The active vendor's folder parts, from the vendor row in work area 1
// (blank when that is not open or not on a row).
VendorPlace activeVendorPlace();
// xxdbpath for the active vendor.
std::string xxdbpath(int code, std::string_view baseName);

// A row of the table dictionary.
struct DictionaryRow {
    int wa = 0;
    std::string al; // trimmed
    std::string db; // trimmed
    int dl = 0;
    std::string id; // trimmed
    bool backup = false;
};
// The dictionary row of a work area (opening the dictionary when needed);
// false when it has none.
bool dictionaryRow(int workArea, DictionaryRow& row);

// public123: action 1 declares a global value per field, 2 releases them, 3
// only fills them; filled from the current record or blank.
void public123(int workArea, int action, bool fromRecord);

} // namespace kw::core

#pragma once
// The QEL vendor update package: the update copies of 46 vendor tables
// delivered in the update\ folders of their locations replace the live
// tables, and the edition's obsolete scratch files go.
//
// The package is applied whole or not at all: every copy is looked for
// before any table changes, and a missing one refuses the package (an error
// naming the copies, which leaves the flag file for the next set-up). Each
// table is then replaced through the safe table upgrade (the new table
// built apart and swapped in whole), so applying a package again after a
// failure halfway gives the same tables.
#include <string>
#include <vector>

namespace kw::editions::qel {

struct TableUpdate {
    int workArea;
    bool keepDeliveredRows; // no live table: the copy's rows (else empty)
    bool useDeliveredRows;  // a live table: the copy's rows replace its own
};

// The 46 tables in the order they are replaced.
const std::vector<TableUpdate>& vendorTableUpdates();

// The files of the edition that an update makes obsolete, as wildcards:
// program modules below the program folder, scratch files below the active
// vendor's folder.
const std::vector<std::string>& obsoleteProgramFiles();
const std::vector<std::string>& obsoleteVendorFiles();

// ven_upd.
void ven_upd();

} // namespace kw::editions::qel

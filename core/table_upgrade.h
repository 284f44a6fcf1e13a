#pragma once
// Table upgrades: a new copy of a table delivered in the "update\" folder of
// its location replaces the table, carrying the current rows into the new
// structure or not.
#include "runtime/table/table_copy.h"

#include <string>
#include <vector>

namespace kw::core {

// The platform's "data was lost" number: an upgrade that would cut or change
// values is refused with it and the table stays as it was.
inline constexpr int kUpgradeLosesData = 39;

struct UpgradeFlags {
    bool updateExisting = false;
    bool keepData = false;
    bool replaceData = false;
};

struct UpgradeOutcome {
    bool replaced = false;   // the table files were swapped for the new ones
    bool carried = false;    // the current rows were carried over
    uint32_t rows = 0;       // rows of the table now in place
};

// Replaces `<folder><db>` by `<folder>update\<db>` (folder with its trailing
// backslash). The new table is made in a folder of its own beside the table
// and swapped in whole; the delivered copy is not touched. Errors: 1 when
// the delivered copy is missing; kUpgradeLosesData, naming the rows and
// fields, when a current row does not fit the new structure.
UpgradeOutcome upgradeTableFiles(const std::string& folder, const std::string& db, UpgradeFlags flags);

// The program update's upgrades, in order.
struct ProgramUpgrade {
    int workArea;
    UpgradeFlags flags;
};
const std::vector<ProgramUpgrade>& programUpgrades();

} // namespace kw::core

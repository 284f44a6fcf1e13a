#pragma once
// Table upgrades: a new copy of a table delivered in the "update\" folder of
// its location replaces the table, carrying the current rows into the new
// structure or not.
#include "runtime/table/table_copy.h"

#include <string>
#include <string_view>
#include <vector>

namespace kw::core {

struct UpgradeFlags {
    bool updateExisting = false;
    bool keepData = false;
    bool replaceData = false;
};

struct UpgradeOutcome {
    bool replaced = false; // the table files were swapped for the new ones
    bool carried = false;  // the current rows were carried over
    uint32_t rows = 0;     // rows of the table now in place
};

// Replaces `<folder><db>` by `<folder>update\<db>` (folder with its trailing
// backslash). The new table is made in a folder of its own beside the table
// and swapped in whole; the delivered copy is not touched. Errors: file not
// found when the delivered copy is missing; numeric overflow, data was lost
// (39), naming the rows and fields, when a current row does not fit the new
// structure.
UpgradeOutcome upgradeTableFiles(const std::string& folder, const std::string& db, UpgradeFlags flags);

// xxfilupd: replaces the work area's table by its copy in the upgrade folder
// of its location (0, 1 or 2; any other code is refused with "_0230LZUDU").
// The work area is closed; the next xxopen opens the new table. Answers
// whether the table was replaced.
bool xxfilupd(int workArea, bool updateExisting, bool keepData, bool replaceData);

// xxfildel: erases the files of data\<vendor code>\ that match the pattern
// (a file-name wildcard; a pattern or code that reaches another folder is
// refused). Answers how many.
int xxfildel(std::string_view vendorCode, std::string_view pattern);

// The program update's upgrades, in order.
struct ProgramUpgrade {
    int workArea;
    UpgradeFlags flags;
};
const std::vector<ProgramUpgrade>& programUpgrades();

// Runs xxfilupd for each of them whose new copy the update delivered;
// answers the work areas whose tables were replaced.
std::vector<int> applyProgramUpgrades();

} // namespace kw::core

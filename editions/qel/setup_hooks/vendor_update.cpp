/*
 * Applies the edition's update package in three stages whose order matters. ven_upd first collects
 * the delivered copies that cannot be found and throws if there are any, then upgrades the listed
 * tables one after another, and last erases obsolete files. The check and the upgrade walk the
 * same list and both skip areas the dictionary does not hold, so a table this installation lacks
 * neither blocks the package nor gets upgraded.
 */
#include "editions/qel/setup_hooks/vendor_update.h"

#include "core/tables/table_open.h"
#include "core/tables/table_paths.h"
#include "core/tables/table_upgrade.h"
#include "runtime/os/files.h"
#include "runtime/value/error.h"

namespace kw::editions::qel {

// Four cases show how the flags combine. Area 4 (true, false) fills a new table from the copy but
// leaves a live table its own rows; area 21 (true, true) takes the copy's rows either way; area 9
// (false, false) starts empty or keeps its own; area 370 (false, true) starts empty, yet a live
// table takes the copy's rows.
const std::vector<TableUpdate>& vendorTableUpdates()
{
    // {work area, rows of a new table from the copy, copy's rows over own}
    static const std::vector<TableUpdate> list = {
        {4, true, false},    {5, true, false},    {6, true, false},   {7, true, false},    {8, true, false},
        {9, false, false},   {11, false, false},  {15, true, false},  {18, true, false},   {21, true, true},
        {27, true, true},    {36, true, true},    {41, true, true},   {42, true, true},    {50, true, false},
        {55, false, false},  {56, true, false},   {57, true, false},  {59, true, false},   {67, true, true},
        {69, false, false},  {72, true, false},   {73, true, false},  {74, true, false},   {80, true, false},
        {89, true, false},   {94, true, false},   {97, false, false}, {214, false, false}, {224, false, false},
        {301, true, true},   {302, true, true},   {312, true, false}, {313, false, false}, {322, true, false},
        {323, false, false}, {324, false, false}, {350, true, false}, {363, true, false},  {364, true, false},
        {365, true, false},  {368, true, false},  {370, false, true}, {384, true, false},  {385, true, false},
        {394, false, false},
    };
    return list;
}

const std::vector<std::string>& obsoleteProgramFiles()
{
    // Only the edition's own per-form programs: those of other editions stay.
    static const std::vector<std::string> list = {"ww*qel.prg", "ww*qel.fxp", "yy_qel.prg", "yy_qel.fxp"};
    return list;
}

const std::vector<std::string>& obsoleteVendorFiles()
{
    static const std::vector<std::string> list = {
        "yycllctn.*", "yyavbsea.*", "yylinesherlock.*", "yy*.dbf", "yy*.cdx", "yy*.fpt", "yyorp.*", "yyell.*",
    };
    return list;
}

namespace {

// The delivered copies the package lacks, for the tables whose location the
// upgrade knows (the others are reported and skipped by xxfilupd itself).
std::vector<std::string> missingCopies()
{
    std::vector<std::string> missing;
    core::xxopen(core::kVendorArea);
    const core::VendorPlace place = core::activeVendorPlace();
    for (const TableUpdate& u : vendorTableUpdates()) {
        core::DictionaryRow row;
        if (!core::dictionaryRow(u.workArea, row))
            continue;
        const auto folder = core::upgradeBaseFolder(row.dl, place);
        if (folder && !rt::fileExists(*folder + "update\\" + row.db + ".dbf"))
            missing.push_back(*folder + "update\\" + row.db + ".dbf");
    }
    return missing;
}

} // namespace

void ven_upd()
{
    // This stands before the first xxfilupd so that a refusal leaves the tables as they were. All
    // missing paths are gathered into one message, so they can be supplied in one go.
    const std::vector<std::string> missing = missingCopies();
    if (!missing.empty()) {
        std::string names;
        for (const std::string& m : missing)
            names += (names.empty() ? "" : ", ") + m;
        throw rt::RuntimeError(rt::err::FileNotFound,
                               "The vendor update is incomplete and was not applied (no table changed); missing: " +
                                   names);
    }
    for (const TableUpdate& u : vendorTableUpdates()) {
        // A table this installation's dictionary does not hold has nothing to replace.
        core::DictionaryRow row;
        if (core::dictionaryRow(u.workArea, row))
            core::xxfilupd(u.workArea, true, u.keepDeliveredRows, u.useDeliveredRows);
    }

    // Erasing comes last: if an upgrade throws, the old files are still there and the next run
    // repeats the whole sequence.
    for (const std::string& pattern : obsoleteProgramFiles())
        rt::eraseMatching(pattern, rt::Containment::Required);
    const std::string vendorFolder = "data\\" + core::vendorPart(core::activeVendorPlace()) + "\\";
    for (const std::string& pattern : obsoleteVendorFiles())
        rt::eraseMatching(vendorFolder + pattern, rt::Containment::Required);
}

} // namespace kw::editions::qel

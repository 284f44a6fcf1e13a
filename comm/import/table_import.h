#pragma once
// Taking the rows of an inbox file into a vendor table. The file is first
// appended into a staging table of the target's structure (DATA\xxtemp), so
// a damaged or foreign file fails there and the target is not touched; only
// then are the staged rows applied: replacing every row, appended, or
// written into the rows that match on the rule's key fields (appending
// those without a match when the rule says so). Rows whose DFLAG is true
// afterwards are deleted; <ALIAS>_UPDATE is set on every row a keyed update
// wrote. Should applying fail, the target is put back as it was before
// (rows undeleted, rows appended removed).
#include "comm/import/import_rules.h"

#include <string>

namespace kw::comm {

enum class TableImport {
    Taken,     // the rows are in
    NotTaken,  // the file could not be read or applied; the table is as it was
    NotOpened, // the target table could not be opened
};

struct TableImportResult {
    TableImport outcome = TableImport::NotTaken;
    std::string why; // for NotTaken and NotOpened
};

// The target (work area rule.workArea) is opened through xxopen and closed
// afterwards; `sourcePath` is the inbox file; `label` prefixes the progress.
TableImportResult importIntoTable(const ImportRule& rule, const std::string& sourcePath, const std::string& label);

} // namespace kw::comm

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

#include <optional>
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

// The file's rows appended into the table: every field matched by name or
// only those of the rule, from a table file or in the rule's format. A
// failure goes the way of an inbox step (ok_archive; the edition's hook
// asked first); the rows a failed append left are marked deleted. Answers
// the failure's text, nothing when the rows are in.
std::optional<std::string> appendInboxFile(rt::WorkArea& into, const ImportRule& rule, const std::string& sourcePath);

// DFLAG: with `remove` the rows whose flag is true are deleted, else every
// flag is cleared. Nothing for a table without the logical field.
void dflagRows(rt::WorkArea& w, bool remove);

// The target (work area rule.workArea) is opened through xxopen and closed
// afterwards; `sourcePath` is the inbox file; `label` prefixes the progress.
TableImportResult importIntoTable(const ImportRule& rule, const std::string& sourcePath, const std::string& label);

} // namespace kw::comm

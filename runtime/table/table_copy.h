#pragma once
// Copying between tables: copy structure, copy to another table file, and
// append from another table with fields matched by name.
#include "runtime/table/table_file.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kw::rt {

// Decides on the source's current record whether it takes part.
using RowPredicate = std::function<bool(const TableFile&)>;

struct CopyOptions {
    std::vector<std::string> fields; // empty: every field, in table order
    RowPredicate predicate;          // empty: every row
    bool skipDeleted = true;         // deleted rows are not written
    TableLayout layout = TableLayout::Visual;
};

// A new empty table with the source's structure (or the listed fields).
// Throws 47 for a listed field the source does not have.
std::unique_ptr<TableFile> copyStructure(const TableFile& src, const std::string& destPath,
                                         const std::vector<std::string>& fields = {},
                                         TableLayout layout = TableLayout::Visual);

// Writes the rows (and their memos) to a new table at any path and extension.
// Returns the number of rows written. The source's record pointer is kept.
uint32_t copyTo(TableFile& src, const std::string& destPath, const CopyOptions& options = {});

struct ConversionLoss {
    uint32_t sourceRecord = 0;
    std::string field;
    std::string detail;
};

struct AppendResult {
    uint32_t appended = 0;
    std::vector<ConversionLoss> losses; // one per value that could not be kept exactly
};

struct AppendOptions {
    std::vector<std::string> fields; // empty: every field the two tables share by name
    RowPredicate predicate;          // evaluated on the source
    bool skipDeleted = true;
};

// Appends the source's rows to `dest`, fields matched by name and converted
// to the destination's types; each lossy conversion is reported.
AppendResult appendFrom(TableFile& dest, TableFile& src, const AppendOptions& options = {});
// The same from a table file, opened shared and read-only for the copy.
AppendResult appendFrom(TableFile& dest, const std::string& srcPath, const AppendOptions& options = {});

} // namespace kw::rt

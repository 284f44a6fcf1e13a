#pragma once
// The customer list written to a spreadsheet (.xlsx, through the runtime's
// spreadsheet writer: no outside program) with the columns of the list view
// CUSTLIST: row 1 the headers, then one row per tagged customer.
#include <string>
#include <vector>

namespace kw::management {

struct SheetColumn {
    std::string name;   // lv_cname
    std::string header; // ColumnHeader.Text
    double width = 0;   // Width, in the list's pixels
    std::string source; // PropertySources.TextSource: a field of the list cursor
};

// The visible columns (Width above 1) of the list view for the vendor and
// application, in the order their rows first stand in the installed
// definitions. Header, width and source are taken per column, so a column
// missing a row never moves another column's; a column with no source (the
// check-box column) has nothing to write and is left out. Quotes around
// the values are removed.
std::vector<SheetColumn> sheetColumns(const std::string& listView, const std::string& vendor,
                                      const std::string& application);

// The sheet: a column's width is its list width divided by 6; the tagged
// rows of the list cursor, ordered ascending by `sortField` when it is one
// of the sources (else in the cursor's order), their sources' values as the
// fields hold them. The file is written under a hidden name and replaces
// `nativePath` only once it is complete. Answers the rows written.
int writeCustomerSheet(const std::string& nativePath, const std::vector<SheetColumn>& columns,
                       const std::string& cursor, const std::string& sortField);

} // namespace kw::management

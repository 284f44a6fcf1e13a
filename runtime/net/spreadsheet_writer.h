#pragma once
// A spreadsheet file (.xlsx) written with libxlsxwriter, for the customer
// list export: a header row, column widths and typed cells, on one sheet.
// No outside program is started. The file is written under a hidden name
// and takes its own only when complete.
#include "runtime/value/value.h"

#include <string>
#include <string_view>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace kw::rt {

class SpreadsheetWriter {
public:
    // `nativePath` is where the file goes at save; its folder must exist.
    // Throws err::IoFailure when the workbook cannot be started.
    explicit SpreadsheetWriter(std::string nativePath);
    ~SpreadsheetWriter(); // drops a workbook not saved
    SpreadsheetWriter(const SpreadsheetWriter&) = delete;
    SpreadsheetWriter& operator=(const SpreadsheetWriter&) = delete;

    // Rows and columns count from 1. Widths are in characters.
    void setColumnWidth(int column, double width);
    // Row 1, in bold.
    void writeHeader(int column, std::string_view text);
    // Character values as text (Windows-1252), numbers as numbers, dates
    // and date-times as dates, logical values as TRUE/FALSE; null values
    // and empty dates leave the cell blank. Throws err::InvalidArgument for a
    // cell outside the sheet, a text too long for a cell or a value kind
    // a cell cannot hold.
    void writeCell(int row, int column, const Value& value);

    // Writes the file and puts it in place. Throws err::IoFailure.
    void save();

private:
    void check(int row, int column) const;

    std::string final_;
    std::string staged_;
    lxw_workbook* book_ = nullptr;
    lxw_worksheet* sheet_ = nullptr;
    lxw_format* bold_ = nullptr;
    lxw_format* date_ = nullptr;
    lxw_format* dateTime_ = nullptr;
};

} // namespace kw::rt

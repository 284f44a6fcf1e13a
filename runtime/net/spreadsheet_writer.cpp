/*
 * Builds a one-sheet workbook through libxlsxwriter under a hidden name and renames it to the
 * final one on save. The constructor opens the workbook and prepares the formats, the write
 * methods check their position and fill cells, and save closes and renames. The workbook pointer
 * doubles as the state: once it is null, further writes and a second save are refused, and the
 * destructor has nothing left to drop.
 */
#include "runtime/net/spreadsheet_writer.h"

#include "runtime/os/files.h"
#include "runtime/os/paths.h"
#include "runtime/value/codepage.h"
#include "runtime/value/date.h"
#include "runtime/value/error.h"

#include <QFile>
#include <QFileInfo>

#include <xlsxwriter.h>

#include <cstdio>

namespace kw::rt {

namespace {

// The sheet's limits (rows and columns as libxlsxwriter counts them).
constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;

[[noreturn]] void invalid(const std::string& why) { throw RuntimeError(err::InvalidArgument, why); }

// Turns a library error into an exception that names the cell as the caller counts it, from 1.
void checked(lxw_error e, int row, int column)
{
    if (e != LXW_NO_ERROR)
        invalid("The cell in row " + std::to_string(row) + ", column " + std::to_string(column) +
                " cannot be written: " + lxw_strerror(e) + ".");
}

// Splits the milliseconds since midnight: 86,399,500 gives hour 23, minute 1439 % 60 = 59 and
// second 59.5, the fraction being kept.
lxw_datetime fromJulian(int32_t jd, int64_t msInDay)
{
    const Ymd d = ymdFromJulian(jd);
    lxw_datetime t{};
    t.year = d.year;
    t.month = d.month;
    t.day = d.day;
    t.hour = static_cast<int>(msInDay / 3'600'000);
    t.min = static_cast<int>(msInDay / 60'000 % 60);
    t.sec = static_cast<double>(msInDay % 60'000) / 1000.0;
    return t;
}

} // namespace

SpreadsheetWriter::SpreadsheetWriter(std::string nativePath) : final_(std::move(nativePath))
{
    const QFileInfo info(QString::fromStdString(final_));
    if (!QFileInfo(info.path()).isDir())
        throw RuntimeError(err::IoFailure, "The spreadsheet " + platformFromNative(final_) +
                                               " cannot be made: its folder does not exist.");
    // The hidden file lies in the final folder so that the rename at save stays within one folder
    // and need not copy data. For list.xlsx the name is ".list.xlsx.", a unique part and ".part".
    staged_ = (info.path() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".") +
               QString::fromStdString(uniqueName()) + QStringLiteral(".part"))
                  .toStdString();
    book_ = workbook_new(staged_.c_str());
    if (book_)
        sheet_ = workbook_add_worksheet(book_, nullptr);
    if (!book_ || !sheet_)
        throw RuntimeError(err::IoFailure, "The spreadsheet " + platformFromNative(final_) + " cannot be made.");
    // The formats belong to the workbook and are freed with it, as is the sheet, so they need no
    // release of their own and must not be used after the close.
    bold_ = workbook_add_format(book_);
    format_set_bold(bold_);
    date_ = workbook_add_format(book_);
    format_set_num_format(date_, "mm/dd/yyyy");
    dateTime_ = workbook_add_format(book_);
    format_set_num_format(dateTime_, "mm/dd/yyyy hh:mm:ss");
}

SpreadsheetWriter::~SpreadsheetWriter()
{
    if (book_) {
        // libxlsxwriter can only drop a workbook by writing it; the hidden
        // file it leaves is removed.
        workbook_close(book_);
        std::remove(staged_.c_str());
    }
}

// Must run before the positions are reduced by one and cast: the library's index types are
// unsigned, so column 0 would wrap to a huge index. It also keeps the sheet pointer from being
// used after save.
void SpreadsheetWriter::check(int row, int column) const
{
    if (!book_)
        invalid("The spreadsheet was already saved.");
    if (row < 1 || row > kMaxRows || column < 1 || column > kMaxColumns)
        invalid("Row " + std::to_string(row) + ", column " + std::to_string(column) + " lies outside the sheet.");
}

void SpreadsheetWriter::setColumnWidth(int column, double width)
{
    check(1, column);
    if (width < 0 || width > 255)
        invalid("A column width must lie between 0 and 255 characters.");
    // First and last column are the same, so just this one changes: column 3 becomes index 2 at
    // both ends.
    const auto c = static_cast<lxw_col_t>(column - 1);
    checked(worksheet_set_column(sheet_, c, c, width, nullptr), 1, column);
}

void SpreadsheetWriter::writeHeader(int column, std::string_view text)
{
    check(1, column);
    checked(worksheet_write_string(sheet_, 0, static_cast<lxw_col_t>(column - 1), cp1252ToUtf8(text).c_str(), bold_), 1,
            column);
}

void SpreadsheetWriter::writeCell(int row, int column, const Value& v)
{
    check(row, column);
    // The library counts from 0, so row 2, column 1 becomes r = 1, c = 0.
    const auto r = static_cast<lxw_row_t>(row - 1);
    const auto c = static_cast<lxw_col_t>(column - 1);
    lxw_error e = LXW_NO_ERROR;
    switch (v.kind()) {
    case ValueKind::Character: e = worksheet_write_string(sheet_, r, c, cp1252ToUtf8(v.text()).c_str(), nullptr); break;
    case ValueKind::Numeric:
    case ValueKind::Integer:
    case ValueKind::Currency: e = worksheet_write_number(sheet_, r, c, v.number(), nullptr); break;
    case ValueKind::Logical: e = worksheet_write_boolean(sheet_, r, c, v.logical() ? 1 : 0, nullptr); break;
    case ValueKind::Date:
        // Day 0 stands for the empty date; the cell is then not written and e keeps its no-error
        // value.
        if (v.julianDay() != 0) {
            lxw_datetime t = fromJulian(v.julianDay(), 0);
            e = worksheet_write_datetime(sheet_, r, c, &t, date_);
        }
        break;
    case ValueKind::DateTime:
        if (v.dateTimeMs() != 0) {
            // The value counts milliseconds from Julian day 0, so the quotient is the day and the
            // remainder the time within it.
            lxw_datetime t = fromJulian(static_cast<int32_t>(v.dateTimeMs() / kMsPerDay), v.dateTimeMs() % kMsPerDay);
            e = worksheet_write_datetime(sheet_, r, c, &t, dateTime_);
        }
        break;
    case ValueKind::Null: break;
    case ValueKind::Object:
    case ValueKind::Array:
        // This call does not return, so the case needs no break.
        invalid("Row " + std::to_string(row) + ", column " + std::to_string(column) +
                ": objects and arrays cannot go into a cell.");
    }
    checked(e, row, column);
}

void SpreadsheetWriter::save()
{
    if (!book_)
        throw RuntimeError(err::IoFailure, "The spreadsheet was already saved.");
    const lxw_error e = workbook_close(book_);
    // Closing frees the workbook even when it reports an error. The pointer is cleared before the
    // result is examined, or the destructor would close it a second time after the throw.
    book_ = nullptr;
    if (e != LXW_NO_ERROR) {
        std::remove(staged_.c_str());
        throw RuntimeError(err::IoFailure, "The spreadsheet " + platformFromNative(final_) +
                                               " could not be written: " + lxw_strerror(e) + ".");
    }
    // On POSIX systems the rename replaces an existing file in one step, so a reader sees either
    // the old workbook or the whole new one.
    if (std::rename(staged_.c_str(), final_.c_str()) != 0) {
        std::remove(staged_.c_str());
        throw RuntimeError(err::IoFailure,
                           "The spreadsheet " + platformFromNative(final_) + " could not be put in place.");
    }
    forgetFolderListing(QFileInfo(QString::fromStdString(final_)).path().toStdString());
}

} // namespace kw::rt

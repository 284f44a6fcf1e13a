/*
 * Writes rows to the error log table and supplies the date, time and call stack texts that go into
 * them. Each write opens the log through an OpenErrorLog, whose lifetime bounds the use of the
 * table and the change of selection. appendErrorLog adds a full row, while yyerrxxx fills the call
 * stack into the last row and first rebuilds a table that lacks the column. Dates and times are
 * split from one local millisecond count.
 */
#include "core/errors/error_log.h"

#include "core/startup/startup_runtime.h"
#include "core/tables/table_open.h"
#include "core/tables/table_use.h"
#include "core/tables/work_area_numbers.h"
#include "runtime/expr/fn_date.h"
#include "runtime/os/files.h"
#include "runtime/table/cdx_file.h"
#include "runtime/table/table_copy.h"
#include "runtime/table/work_areas.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

namespace kw::core {

using rt::Value;

namespace {

constexpr int64_t kDayMs = 86400000;

// The error log open in its work area for one write: opened through the
// table opener, closed again afterwards with the caller's area selected.
class OpenErrorLog {
public:
    OpenErrorLog() : guard_(rt::workAreas()), use_(kErrorLogArea, TableUse::Open::Always)
    {
        // A missing log file leaves the area empty: the write cannot happen.
        area_ = &rt::workAreas().at(kErrorLogArea);
    }
    rt::WorkArea& area() { return *area_; }

private:
    // The member order matters: the guard is made first and destroyed last, so the caller's
    // selection comes back after the table use has ended.
    rt::SelectionGuard guard_;
    TableUse use_;
    rt::WorkArea* area_ = nullptr;
};

// A log table without the field still gets its row; just this value is left out.
void setIfPresent(rt::WorkArea& w, std::string_view field, const Value& v)
{
    if (w.table().fieldIndex(field) >= 0)
        w.replace(field, v);
}

// The error log's table file (native path), from the dictionary.
std::string errorLogFile()
{
    DictionaryRow row;
    if (!dictionaryRow(kErrorLogArea, row))
        throw rt::RuntimeError(rt::err::FileNotFound, "The table dictionary has no error log");
    const std::string path = xxdbpath(row.dl, row.db) + ".dbf";
    const auto native = rt::resolveExisting(path);
    if (!native)
        throw rt::RuntimeError(rt::err::FileNotFound, "File '" + path + "' does not exist");
    return *native;
}

// Builds the table again with one more text column and swaps it in; the
// rows keep their values, the old index goes (it is built again on use).
void addTextColumn(const std::string& dbf, const char* name, int width)
{
    namespace fs = std::filesystem;
    // The stage folder lies beside the table, which keeps the renames within one folder tree. The
    // new table has its final file name there already, so its memo file is named to match.
    const fs::path stage = fs::path(dbf).parent_path() / "~kwaddcol";
    fs::create_directories(stage);
    const fs::path staged = stage / fs::path(dbf).filename();
    {
        // Opened exclusively, so nobody can add a row while the copy is made.
        auto old = rt::TableFile::open(dbf, rt::OpenMode::Exclusive);
        std::vector<rt::FieldDef> fields;
        for (int i = 0; i < old->fieldCount(); ++i)
            fields.push_back(old->fieldDef(i));
        rt::FieldDef f;
        f.name = name;
        f.type = 'C';
        f.width = width;
        fields.push_back(f);
        auto fresh = rt::TableFile::create(staged.string(), fields);
        rt::AppendOptions all;
        // Deleted rows are copied too, so none are lost.
        all.skipDeleted = false;
        rt::appendFrom(*fresh, *old, all);
        fresh->flush();
        // The memo path is read while the table is open, and both tables are closed before the
        // renames, which open files could block.
        const std::string stagedMemo = fresh->memoPath();
        fresh->close();
        old->close();
        if (!stagedMemo.empty())
            fs::rename(stagedMemo, fs::path(dbf).parent_path() / fs::path(stagedMemo).filename());
    }
    fs::rename(staged, dbf);
    std::error_code ec;
    // The error code takes a missing index or a folder that cannot be removed, so nothing is
    // thrown once the new table is in place.
    fs::remove(rt::structuralIndexPath(dbf), ec);
    fs::remove(stage, ec);
    rt::forgetFolderListing(fs::path(dbf).parent_path().string());
}

} // namespace

// The division drops the time of day. The same day number serves as the date value and, written as
// text, as XJULIAN.
int32_t todayJulian() { return static_cast<int32_t>(rt::localNowMs() / kDayMs); }

std::string timeNowText()
{
    // 51,300,000 ms into the day are 51300 seconds: 14 hours, 855 % 60 = 15 minutes and 0 seconds,
    // so "14:15:00".
    const int64_t s = (rt::localNowMs() % kDayMs) / 1000;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", static_cast<int>(s / 3600), static_cast<int>(s / 60 % 60),
                  static_cast<int>(s % 60));
    return buf;
}

double secondsSinceMidnight() { return static_cast<double>(rt::localNowMs() % kDayMs) / 1000.0; }

void appendErrorLog(const ErrorLogRow& row)
{
    OpenErrorLog log;
    rt::WorkArea& w = log.area();
    // Read once for XDATE and XJULIAN, so the two agree even when midnight passes during the
    // write.
    const int32_t today = todayJulian();
    w.appendBlank();
    w.replace("XMESSAGE", Value::character(row.message));
    w.replace("XERROR", Value::numeric(row.number, 0));
    w.replace("XPROGRAM", Value::character(row.routine));
    w.replace("XLINENO", Value::numeric(row.line, 0));
    w.replace("XSELECT", Value::numeric(row.workArea, 0));
    w.replace("XLINECODE", Value::character(row.source));
    w.replace("XDATE", Value::date(today));
    w.replace("XJULIAN", Value::character(std::to_string(today)));
    w.replace("XTIME", Value::character(timeNowText()));
    setIfPresent(w, "XCALLSTACK", Value::character(row.callStack));
    setIfPresent(w, "ERS_SENT", Value::logical(false));
    w.flush();
}

std::string callStackText(int depth)
{
    const rt::CallStack& stack = programRuntime().interpreter.callStack();
    std::string text;
    // Leaves out the current level and the three below it, then lists up to seven more, nearest
    // first. At depth 9 these are levels 5, 4, 3 and 2, as level 1 is not listed; at depth 5 or
    // less the text is empty.
    for (int level = depth - 4; level >= depth - 10; --level)
        if (level > 1)
            text += stack.routineAt(level) + " | ";
    return text;
}

std::string yyerrxxx()
{
    const std::string stack = callStackText(programRuntime().interpreter.callStack().depth());
    // Noted before the log is opened, so that a log opened again by xxopen below is closed at the
    // end unless the caller already had it open.
    const bool wasOpen = rt::workAreas().used(kErrorLogArea);
    {
        OpenErrorLog log;
        if (log.area().table().fieldIndex("XCALLSTACK") < 0) {
            // The area must let go of the table first, because addTextColumn opens it exclusively
            // and replaces its file.
            rt::workAreas().close(kErrorLogArea);
            addTextColumn(errorLogFile(), "XCALLSTACK", 200);
            xxopen(kErrorLogArea);
        }
        // Fetched anew, since the table may have been closed and opened again above.
        rt::WorkArea& w = rt::workAreas().at(kErrorLogArea);
        w.goBottom();
        // An empty log has no last row, and the call stack is then not written.
        if (!w.eof()) {
            w.replace("XCALLSTACK", Value::character(stack));
            w.flush();
        }
    }
    if (!wasOpen && rt::workAreas().used(kErrorLogArea))
        rt::workAreas().close(kErrorLogArea);
    return {};
}

} // namespace kw::core

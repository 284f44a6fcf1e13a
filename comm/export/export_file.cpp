/*
 * Writes one outbox file from a table and keeps rows, file and log in step. exportfile finds the
 * definition, checks fields, format and folder, settles the name, stamps the rows, writes the file
 * and logs it, in that order, so that a failed check comes before any row is changed. The undo
 * record and the writing flag tell its error handler how much of the attempt to take back.
 * exportdata does the stamping alone.
 */
#include "comm/export/export_file.h"

#include "comm/export/exchange_log_calls.h"
#include "comm/export/export_definitions.h"
#include "comm/export/export_messages.h"
#include "comm/export/export_names.h"
#include "core/messages/messages.h"
#include "core/tables/table_paths.h"
#include "core/tables/work_area_numbers.h"
#include "runtime/expr/fn_date.h"
#include "runtime/os/files.h"
#include "runtime/os/paths.h"
#include "runtime/table/scope.h"
#include "runtime/table/text_copy.h"
#include "runtime/table/work_areas.h"
#include "runtime/value/date.h"
#include "runtime/value/text_case.h"

#include <cstdio>
#include <filesystem>

namespace kw::comm {

using rt::Value;

namespace {

// The stamp fields of a table, -1 where it has none.
struct StampFields {
    int name = -1, date = -1, time = -1, moment = -1;
    bool any() const { return name >= 0 || date >= 0 || time >= 0 || moment >= 0; }
};

StampFields stampFieldsOf(const rt::TableFile& t)
{
    StampFields s;
    for (int i = 0; i < t.fieldCount(); ++i) {
        const std::string n = rt::upperAscii(t.fieldDef(i).name);
        // Three characters and a seven-character ending: ORD_XFNAME passes, ORDER_XFNAME does not.
        // The test also keeps substr(3) inside the name.
        if (n.size() != 10)
            continue;
        const std::string kind = n.substr(3);
        if (kind == "_XFNAME")
            s.name = i;
        else if (kind == "_XFDATE")
            s.date = i;
        else if (kind == "_XFTIME")
            s.time = i;
        else if (kind == "_XFDATM")
            s.moment = i;
    }
    return s;
}

// The rows an export of the kind takes.
rt::BoundExpr rowsOfKind(int kind) { return kind == 3 ? "!DELETED()" : "EXPORT .AND. !DELETED()"; }

// The values the stamps replaced, to put back when the export fails.
struct StampUndo {
    struct Row {
        // The row is found again by its record number; before pairs each stamped field's index
        // with its old value.
        uint32_t recno;
        std::vector<std::pair<int, Value>> before;
    };
    // Kept as a number and looked up again in putBack, which does nothing when the area is not
    // found.
    int area = 0;
    std::vector<Row> rows;

    void putBack() noexcept
    {
        try {
            rt::WorkArea* w = rt::workAreas().find(area);
            if (!w)
                return;
            for (const Row& r : rows) {
                w->go(r.recno);
                w->replace(r.before);
            }
            w->flush();
        } catch (const rt::RuntimeError&) {
            // The error that made the export fail is the one to report.
        }
    }
};

StampUndo stampRows(rt::WorkArea& w, int kind, std::string_view fileName)
{
    StampUndo undo;
    undo.area = w.number();
    const StampFields f = stampFieldsOf(w.table());
    if (!f.any())
        return undo;
    // Cut to whole seconds and read once, so that the name, date, time and moment stamps of all
    // rows agree: 1234567 becomes 1234000.
    const int64_t now = rt::localNowMs() / 1000 * 1000;
    // Seconds since midnight: 45296 is written as 12:34:56.
    const int64_t second = (now % rt::kMsPerDay) / 1000;
    char time[16];
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", static_cast<int>(second / 3600),
                  static_cast<int>(second / 60 % 60), static_cast<int>(second % 60));
    std::vector<std::pair<int, Value>> stamps;
    if (f.name >= 0)
        stamps.emplace_back(f.name, Value::character(std::string(fileName)));
    // Whole days in the millisecond count give the day number.
    if (f.date >= 0)
        stamps.emplace_back(f.date, Value::date(static_cast<int32_t>(now / rt::kMsPerDay)));
    if (f.time >= 0)
        stamps.emplace_back(f.time, Value::character(time));
    if (f.moment >= 0)
        stamps.emplace_back(f.moment, Value::dateTime(now));

    // The record numbers are gathered before anything is replaced, so the changes cannot disturb
    // the scan that chooses the rows.
    std::vector<uint32_t> rows;
    rt::scanRows(w, rt::ScanScope::all(rowsOfKind(kind)), [&] {
        rows.push_back(w.recno());
        return true;
    });
    try {
        for (uint32_t n : rows) {
            w.go(n);
            StampUndo::Row r{n, {}};
            // The old values have to be read before the replace below overwrites them.
            for (const auto& [field, value] : stamps)
                r.before.emplace_back(field, w.value(field));
            w.replace(stamps);
            undo.rows.push_back(std::move(r));
        }
        w.flush();
    } catch (const rt::RuntimeError&) {
        // The caller never receives the undo record when this throws, so the rows stamped so far
        // are put back here.
        undo.putBack();
        throw;
    }
    return undo;
}

bool isTextFormat(const std::string& format) { return format == "SDF" || format == "DELIMITED" || format == "CSV"; }

// "" when the kind writes a table file, else the text format; an error for
// a definition that cannot be followed.
std::string formatOf(const ExportDefinition& d, int kind)
{
    const std::string what =
        "The export definition of work area " + std::to_string(d.workArea) + ", kind " + std::to_string(kind);
    if (kind < 1 || kind > 5)
        throw rt::RuntimeError(rt::err::InvalidArgument, what + " names no kind of file that is written.");
    // Kinds 1 and 4 write a table file even when the definition names a format; kind 5 follows the
    // format if there is one. Kinds 2 and 3 go on and must name one.
    if (kind == 1 || kind == 4 || (kind == 5 && d.format.empty()))
        return {};
    if (d.format.empty())
        throw rt::RuntimeError(rt::err::InvalidArgument, what + " names no file format.");
    if (!isTextFormat(d.format))
        throw rt::RuntimeError(rt::err::InvalidArgument,
                               what + " names the file format " + d.format + ", which cannot be written.");
    return d.format;
}

void writeFile(rt::WorkArea& w, const std::string& nativePath, const std::string& format,
               const std::vector<std::string>& fields, int kind)
{
    // The same condition as in stampRows, so the rows written are the ones that were stamped.
    const rt::ScanScope rows = rt::ScanScope::all(rowsOfKind(kind));
    if (format.empty()) {
        rt::copyToTable(w, nativePath, fields, rows);
        return;
    }
    rt::TextCopyOptions o;
    // formatOf has let through three names only, so the last branch means DELIMITED.
    o.format = format == "SDF"   ? rt::TextFormat::Sdf
               : format == "CSV" ? rt::TextFormat::Csv
                                 : rt::TextFormat::Delimited;
    o.fields = fields;
    o.scope = rows;
    rt::copyToText(w, nativePath, o);
}

void removeBegunFile(const std::string& nativePath) noexcept
{
    std::error_code ec;
    const std::filesystem::path p(nativePath);
    std::filesystem::remove(p, ec);
    // A table file with memo fields has a memo file beside it, which goes too. Both spellings are
    // tried for file systems that tell case apart.
    for (const char* memo : {".FPT", ".fpt"})
        std::filesystem::remove(std::filesystem::path(p).replace_extension(memo), ec);
    try {
        // A listing remembered from before would still show the removed file.
        rt::forgetFolderListing(p.parent_path().string());
    } catch (...) {
    }
}

[[noreturn]] void fail(const std::string& why, int number)
{
    // The message comes before the throw, so whoever catches ExportFailed need not tell the user
    // again. The number of the first error is kept.
    tellExportProblem("_KWA0EXPFL", why);
    throw ExportFailed(number, why);
}

} // namespace

void exportdata(int kind, std::string_view fileName, std::string_view fixedName)
{
    if (!core::trimmed(fixedName).empty())
        return;
    // The undo record is dropped, so the stamps made through this call stay.
    stampRows(rt::workAreas().current(), kind, fileName);
}

std::string exportfile(int workArea, int kind, std::string_view folder, int memoLinesArea)
{
    rt::WorkAreas& areas = rt::workAreas();
    // Checked outside the try block: the caller gets a plain RuntimeError, with no message box and
    // nothing to undo.
    if (!areas.used(core::kExchangeLogArea))
        throw rt::RuntimeError(rt::err::NoTableOpen, "The exchange log (work area 43) must be open for an export.");

    const std::optional<ExportDefinition> d = findExportDefinition(workArea, kind, kind == 3 ? memoLinesArea : 0);
    if (!d) {
        const std::string what = "work area " + std::to_string(workArea) + ", kind " + std::to_string(kind);
        tellExportProblem("_SAR0LV1Z6", what);
        throw ExportFailed(rt::err::FileNotFound, "There is no export definition for " + what + ".");
    }
    core::setmess("_01U0IGEWK", Value(), {}, d->description + "...");

    // For kind 3 the rows come from the memo-lines table, not from workArea: the caller's area if
    // it gave one, else the definition's.
    const int tableArea = kind == 3 ? (memoLinesArea > 0 ? memoLinesArea : d->memoLinesArea) : workArea;
    // These live outside the try block so that the handler can read them. undo stays empty until
    // rows are stamped, and writing stays false until the file is about to be created.
    StampUndo undo;
    std::string native;
    bool writing = false;
    try {
        rt::WorkArea& w = areas.at(tableArea);
        if (kind != 3)
            w.fieldIndex("EXPORT"); // 47 before anything is named when the table has no export flag
        // Asked for now so that a missing field is found before any row is stamped.
        for (const std::string& f : d->fields)
            w.fieldIndex(f);
        const std::string format = formatOf(*d, kind);
        const std::string target = exportFolder(folder);
        if (!rt::folderExists(target))
            throw rt::RuntimeError(rt::err::InvalidPath, "The folder " + target + " does not exist.");

        const std::string path = expofname(Value::numeric(tableArea, 0), kind, folder, d->fixedName);
        // The name must be settled before stamping, because it is itself one of the stamps.
        const std::string name = core::xxfilnam(path);
        areas.select(tableArea);
        if (d->fixedName.empty())
            undo = stampRows(w, kind, name);

        native = rt::resolveForCreate(path);
        // From here a failure may leave a partial file. Earlier, the handler must not delete
        // anything, as native may still be empty.
        writing = true;
        writeFile(w, native, format, d->fields, kind);
        // logExportedFile looks the file up in the folder listing, and one taken earlier would not
        // contain it.
        rt::forgetFolderListing(std::filesystem::path(native).parent_path().string());
        if (!logExportedFile(path))
            throw rt::RuntimeError(rt::err::FileNotFound,
                                   "The file " + name + " was written but is not in its folder afterwards.");
        return name;
    } catch (const ExportFailed&) {
        // ExportFailed is a RuntimeError too, so this handler has to stand first; otherwise a
        // message already shown would be shown again.
        throw;
    } catch (const rt::RuntimeError& e) {
        // Cleaning up comes before fail, which throws and does not return.
        undo.putBack();
        if (writing)
            removeBegunFile(native);
        fail(e.what(), e.number());
    }
}

} // namespace kw::comm

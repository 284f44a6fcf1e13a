#include "comm/import/table_import.h"

#include "comm/import/inbox_steps.h"

#include "core/errors/error_log.h"
#include "core/messages/messages.h"
#include "core/tables/table_open.h"
#include "runtime/os/files.h"
#include "runtime/table/table_copy.h"
#include "runtime/table/text_copy.h"
#include "runtime/table/work_areas.h"
#include "runtime/value/text_case.h"

#include <cmath>
#include <cstdio>
#include <unordered_map>

namespace kw::comm {

using rt::Value;

namespace {

constexpr int kStagingArea = 100;
constexpr const char* kStagingTable = "DATA\\xxtemp.dbf";
// The status line follows a keyed update every this many rows (and at its end).
constexpr uint32_t kProgressStep = 500;

// The staging table: created empty with the target's structure, erased with
// its memo file when the import of the file is over.
class Staging {
public:
    explicit Staging(const rt::TableFile& target)
    {
        erase();
        path_ = rt::resolveForCreate(kStagingTable);
        rt::copyStructure(target, path_)->close();
        rt::workAreas().open(kStagingArea, path_);
    }
    ~Staging()
    {
        try {
            if (rt::workAreas().used(kStagingArea))
                rt::workAreas().close(kStagingArea);
        } catch (const rt::RuntimeError&) {
        }
        erase();
    }
    rt::WorkArea& area() { return rt::workAreas().at(kStagingArea); }

private:
    static void erase() noexcept
    {
        for (const char* f : {"DATA\\xxtemp.dbf", "DATA\\xxtemp.fpt", "DATA\\xxtemp.cdx"}) {
            try {
                rt::eraseFile(f);
            } catch (const rt::RuntimeError&) {
            }
        }
    }
    std::string path_;
};

bool isLogicalField(const rt::TableFile& t, int i) { return i >= 0 && t.fieldDef(i).type == 'L'; }

// The file's rows into the staging table.
void stage(rt::WorkArea& staging, const ImportRule& rule, const std::string& sourcePath)
{
    if (rule.format.empty()) {
        const std::optional<std::string> native = rt::resolveExisting(sourcePath);
        if (!native)
            throw rt::RuntimeError(rt::err::FileNotFound, "The file is no longer in the inbox.");
        // A received table is taken only whole: what the engine would read
        // past (a short file, bytes after the last row) refuses it.
        auto incoming = rt::TableFile::open(*native, rt::OpenMode::Shared, true);
        if (!incoming->warnings().empty())
            throw rt::RuntimeError(rt::err::NotATable, "The table is damaged: " + incoming->warnings().front() + ".");
        rt::AppendOptions o;
        o.fields = rule.fields;
        const rt::AppendResult r = staging.appendFrom(*incoming, o);
        if (!r.losses.empty()) {
            core::ErrorLogRow row;
            row.message = "Inbox file " + core::xxfilnam(sourcePath) + ": " + std::to_string(r.losses.size()) +
                          " value(s) did not fit the table, the first in field " + r.losses.front().field + " of row " +
                          std::to_string(r.losses.front().sourceRecord) + ".";
            row.routine = "IMPORTFILE";
            core::appendErrorLog(row);
        }
        return;
    }
    rt::TextCopyOptions o;
    if (rule.format == "SDF")
        o.format = rt::TextFormat::Sdf;
    else if (rule.format == "CSV")
        o.format = rt::TextFormat::Csv;
    else if (rule.format == "DELIMITED")
        o.format = rt::TextFormat::Delimited;
    else
        throw rt::RuntimeError(rt::err::InvalidArgument,
                               "The import definition names the format " + rule.format + ", which cannot be read.");
    o.fields = rule.fields;
    const std::optional<std::string> native = rt::resolveExisting(sourcePath);
    if (!native)
        throw rt::RuntimeError(rt::err::FileNotFound, "The file is no longer in the inbox.");
    rt::appendFromText(staging, *native, o);
}

// The key of a row for matching: texts without trailing blanks (the
// program compares exactly, blanks at the end aside), numbers, dates and
// flags by value.
std::string keyOf(rt::WorkArea& w, const std::vector<int>& fields)
{
    std::string key;
    for (const int f : fields) {
        const Value v = w.value(f);
        if (v.isCharacter()) {
            std::string s = v.text();
            s.erase(s.find_last_not_of(' ') + 1);
            key += 'C';
            key += s;
        } else if (v.isNumber()) {
            char buf[40];
            std::snprintf(buf, sizeof buf, "N%.17g", v.number() == 0 ? 0.0 : v.number());
            key += buf;
        } else if (v.isDate()) {
            key += 'D' + std::to_string(v.julianDay());
        } else if (v.isLogical()) {
            key += v.logical() ? "LT" : "LF";
        } else {
            key += 'X';
        }
        key += '\x1f';
    }
    return key;
}

// The pairs (staging field, target field) a row's values go through.
std::vector<std::pair<int, int>> writtenFields(rt::WorkArea& staging, rt::WorkArea& target,
                                               const std::vector<std::string>& listed)
{
    std::vector<std::pair<int, int>> pairs;
    if (listed.empty()) {
        for (int i = 0; i < staging.table().fieldCount(); ++i)
            if (!staging.table().fieldDef(i).system)
                pairs.emplace_back(i, target.table().fieldIndex(staging.table().fieldDef(i).name));
    } else {
        for (const std::string& f : listed)
            pairs.emplace_back(staging.fieldIndex(f), target.fieldIndex(f));
    }
    std::erase_if(pairs, [](const auto& p) { return p.first < 0 || p.second < 0; });
    return pairs;
}

void keyedUpdate(rt::WorkArea& staging, rt::WorkArea& target, const ImportRule& rule, const std::string& label)
{
    std::vector<int> targetKeys, stagingKeys;
    for (const std::string& k : rule.keys) {
        targetKeys.push_back(target.fieldIndex(k));
        stagingKeys.push_back(staging.fieldIndex(k));
    }
    const int updated = target.table().fieldIndex(rt::upperAscii(target.alias()) + "_UPDATE");
    const bool markUpdated = isLogicalField(target.table(), updated);
    const std::vector<std::pair<int, int>> pairs = writtenFields(staging, target, rule.fields);

    // The first row of each key, in record order, as a scan from the top finds it.
    std::unordered_map<std::string, uint32_t> rows;
    rows.reserve(target.reccount());
    for (uint32_t n = 1; n <= target.reccount(); ++n) {
        target.go(n);
        if (!target.deleted())
            rows.emplace(keyOf(target, targetKeys), n);
    }
    const uint32_t count = staging.reccount();
    std::vector<std::pair<int, Value>> values;
    for (uint32_t s = 1; s <= count; ++s) {
        if (s % kProgressStep == 0 || s == count || s == 1)
            core::setmess("_01U0JVWB4", Value(), {}, label + std::to_string(s) + "/" + std::to_string(count));
        staging.go(s);
        if (staging.deleted())
            continue;
        const std::string key = keyOf(staging, stagingKeys);
        uint32_t row = 0;
        if (const auto it = rows.find(key); it != rows.end())
            row = it->second;
        else if (rule.newRows) {
            row = target.appendBlank();
            rows.emplace(key, row);
        }
        if (row == 0)
            continue;
        target.go(row);
        values.clear();
        for (const auto& [from, to] : pairs)
            values.emplace_back(to, staging.value(from));
        if (markUpdated)
            values.emplace_back(updated, Value::logical(true));
        target.replace(values);
    }
}

} // namespace

void dflagRows(rt::WorkArea& w, bool remove)
{
    const int flag = w.table().fieldIndex("DFLAG");
    if (!isLogicalField(w.table(), flag))
        return;
    for (uint32_t n = 1; n <= w.reccount(); ++n) {
        w.go(n);
        if (w.deleted())
            continue;
        const Value v = w.value(flag);
        const bool on = v.isLogical() && v.logical();
        if (remove && on)
            w.setDeleted(true);
        else if (!remove && on)
            w.replace(flag, Value::logical(false));
    }
}

namespace {

bool holdsDeletedRows(rt::WorkArea& w)
{
    for (uint32_t n = 1; n <= w.reccount(); ++n) {
        w.go(n);
        if (w.deleted())
            return true;
    }
    return false;
}

// Back to the rows there were before: every one undeleted, the appended gone.
void putBack(rt::WorkArea& w, uint32_t rowsBefore) noexcept
{
    try {
        for (uint32_t n = 1; n <= w.reccount(); ++n) {
            w.go(n);
            const bool before = n <= rowsBefore;
            if (w.deleted() == before)
                w.setDeleted(!before);
        }
    } catch (const rt::RuntimeError&) {
        // The error that stopped the import is the one to report.
    }
}

// Marks deleted the rows after the first `keep`.
void dropRowsAfter(rt::WorkArea& w, uint32_t keep) noexcept
{
    try {
        for (uint32_t n = keep + 1; n <= w.reccount(); ++n) {
            w.go(n);
            w.setDeleted(true);
        }
    } catch (const rt::RuntimeError&) {
        // The failure that stopped the append is the one to report.
    }
}

} // namespace

std::optional<std::string> appendInboxFile(rt::WorkArea& into, const ImportRule& rule, const std::string& sourcePath)
{
    const uint32_t before = into.reccount();
    auto undo = [&into, before] { dropRowsAfter(into, before); };
    std::optional<std::string> why =
        runInboxStep("IIAPPEFROM", kOkArchive, [&] { stage(into, rule, sourcePath); }, undo);
    if (why)
        undo();
    return why;
}

TableImportResult importIntoTable(const ImportRule& rule, const std::string& sourcePath, const std::string& label)
{
    rt::WorkAreas& areas = rt::workAreas();
    rt::SelectionGuard keep(areas);
    TableImportResult result;
    try {
        core::xxopen(rule.workArea, true);
    } catch (const rt::RuntimeError& e) {
        result.outcome = TableImport::NotOpened;
        result.why = e.what();
        return result;
    }
    if (!areas.used(rule.workArea)) {
        result.outcome = TableImport::NotOpened;
        result.why = "its table (work area " + std::to_string(rule.workArea) + ") could not be opened.";
        return result;
    }
    struct Close {
        rt::WorkAreas& areas;
        int area;
        ~Close()
        {
            try {
                areas.close(area);
            } catch (const rt::RuntimeError&) {
            }
        }
    } close{areas, rule.workArea};
    rt::WorkArea& target = areas.at(rule.workArea);
    if (holdsDeletedRows(target))
        target.pack();
    const uint32_t rowsBefore = target.reccount();

    try {
        Staging staging(target.table());
        setFileFlag(kOkArchive, true);
        if (const std::optional<std::string> why = appendInboxFile(staging.area(), rule, sourcePath))
            throw rt::RuntimeError(rt::err::ReadError, *why);
        if (!fileFlag(kOkArchive))
            throw rt::RuntimeError(rt::err::ReadError, "The rows of the file were not to be taken in.");
        for (const std::string& k : rule.keys)
            target.fieldIndex(k); // 47 before anything is changed
        try {
            if (rule.keys.empty()) {
                if (!rule.newRows)
                    for (uint32_t n = 1; n <= rowsBefore; ++n) {
                        target.go(n);
                        target.setDeleted(true);
                    }
                rt::AppendOptions o;
                o.fields = rule.fields;
                target.appendFrom(staging.area().table(), o);
            } else {
                dflagRows(target, false);
                keyedUpdate(staging.area(), target, rule, label);
            }
            dflagRows(target, true);
        } catch (const rt::RuntimeError&) {
            putBack(target, rowsBefore);
            setFileFlag(kOkArchive, false); // the rows are not in, whoever answered
            throw;
        }
        result.outcome = TableImport::Taken;
    } catch (const rt::RuntimeError& e) {
        result.outcome = TableImport::NotTaken;
        result.why = e.what();
    }
    if (holdsDeletedRows(target))
        target.pack();
    target.flush();
    return result;
}

} // namespace kw::comm

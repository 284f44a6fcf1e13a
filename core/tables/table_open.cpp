/*
 * Opens tables by work-area number, taking file and alias from the dictionary and the folder from
 * the active vendor's row. The order is fixed: vendor table, dictionary, then the table asked for,
 * because a path cannot be built until the vendor row is in place. The open tables, their record
 * positions and the globals are shared through the runtime's work areas, and a vendor named for
 * the run is kept as a runtime service. The table upgrades use the same dictionary lookup and
 * vendor place, while public123 turns the fields of an opened table into globals.
 */
#include "core/tables/table_open.h"

#include "core/tables/control_update.h"
#include "core/tables/table_calls.h"
#include "core/tables/table_errors.h"
#include "core/tables/table_use.h"
#include "runtime/expr/settings.h"
#include "runtime/os/files.h"
#include "runtime/table/cdx_file.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/runtime.h"
#include "runtime/value/error.h"
#include "runtime/value/text_case.h"

#include <filesystem>

namespace kw::core {

using rt::OpenMode;
using rt::Value;
using rt::WorkArea;

namespace {

rt::WorkAreas& areas() { return rt::workAreas(); }

// Tables whose path and alias are fixed here, so that opening them needs no dictionary row.
struct FixedTable {
    int area;
    const char* alias;
    const char* path;
};
constexpr FixedTable kFixedTables[] = {
    {kMessageArea, "msg", "CONTROL\\xxmessag.dbf"},
    {kListViewArea, "lvi", "CONTROL\\xxlistviewinstalled.dbf"},
    {kSessionLogArea, "ftp", "CONTROL\\ssftplog.dbf"},
};

const FixedTable* fixedTable(int area)
{
    for (const auto& f : kFixedTables)
        if (f.area == area)
            return &f;
    return nullptr;
}

std::string nativeTable(const std::string& path)
{
    auto n = rt::resolveExisting(path);
    if (!n)
        throw rt::RuntimeError(rt::err::FileNotFound, "File '" + path + "' does not exist");
    return *n;
}

// Opens a table; an index file that does not belong to it (stale, damaged,
// foreign) is erased and the open tried again, the tags being built again
// on first use.
WorkArea& openRepairing(int area, const std::string& path, std::string_view alias, OpenMode mode)
{
    // Resolved once, before the first attempt: a missing file is reported as such, and the index
    // path below is derived from the same on-disk name.
    const std::string native = nativeTable(path);
    rt::AreaOpenOptions options;
    options.mode = mode;
    try {
        return areas().open(area, native, alias, options);
    } catch (const rt::RuntimeError& e) {
        // Only an index mismatch is repaired; a file in use or any other error goes to the caller
        // with the index file untouched.
        if (e.number() != rt::err::IndexMismatch)
            throw;
    }
    const std::filesystem::path cdx = rt::structuralIndexPath(native);
    std::error_code ec;
    std::filesystem::remove(cdx, ec);
    // The folder's remembered listing may still name the index file just removed, so it is dropped
    // before the second open. That open is not guarded: a second failure reaches the caller.
    rt::forgetFolderListing(cdx.parent_path().string());
    return areas().open(area, native, alias, options);
}

bool isTrue(const Value& v) { return v.isLogical() && v.logical(); }

// Gives an empty string when the field is missing, is not character, or the table stands at its
// end. The text is not trimmed.
std::string textField(const WorkArea& w, std::string_view name)
{
    const int i = w.table().fieldIndex(name);
    if (i < 0 || w.eof())
        return {};
    const Value v = w.value(i);
    return v.isCharacter() ? v.text() : std::string();
}

// The vendor a run outside the program named, kept for the process.
struct NamedVendor {
    // One instance per runtime. An empty v_id alone switches the naming off, whatever vc_id holds.
    std::string v_id, vc_id; // trimmed, upper case; empty: none named
};

NamedVendor& namedVendor() { return rt::Runtime::current().service<NamedVendor>(); }

std::string vendorKey(std::string_view s) { return rt::upperAscii(trimmed(s)); }

// Leaves the vendor table on the wanted row, or at its end when no row fits. A named vendor takes
// precedence and must match in both parts: "ABC" named without a company does not match a row
// "ABC" that has one. There is no fallback to the marked row.
void positionOnActiveVendor(WorkArea& ven)
{
    const NamedVendor& named = namedVendor();
    if (!named.v_id.empty()) {
        for (ven.goTop(); !ven.eof(); ven.skip(1))
            if (vendorKey(textField(ven, "V_ID")) == named.v_id && vendorKey(textField(ven, "VC_ID")) == named.vc_id)
                return;
        return;
    }
    const int active = ven.fieldIndex("VACTIVE");
    for (ven.goTop(); !ven.eof(); ven.skip(1))
        if (isTrue(ven.value(active)))
            return;
}

void closeControlTables()
{
    if (auto folder = rt::resolveExisting(kControlFolder))
        areas().closeFolder(*folder);
}

// An existing variable is assigned in place; only a missing one is created as public.
void setGlobal(std::string_view name, const Value& v)
{
    rt::Globals& g = areas().globals();
    if (g.exists(name))
        g.assign(name, v);
    else
        g.setPublic(name, v);
}

// The dictionary's fields beside alias and base name are left in global
// values of their names.
void leaveRowValues(const DictionaryRow& row, OpenedNames* names)
{
    setGlobal("dl", Value::numeric(row.dl, 0));
    setGlobal("id", Value::character(row.id));
    setGlobal("db1_backup", Value::logical(row.backup));
    if (names) {
        names->alias = row.al;
        names->db = row.db;
    }
}

void ensureDictionary()
{
    if (!areas().used(kDictionaryArea))
        openRepairing(kDictionaryArea, "CONTROL\\xxdbases.dbf", "db1", OpenMode::Shared);
}

// An area 1 holding some other alias is opened again as the vendor table. The row is looked up on
// every call, even when the table was already open, so a changed mark or a moved record pointer is
// picked up by the next xxopen.
void ensureVendor()
{
    WorkArea* ven = areas().find(kVendorArea);
    if (!ven || ven->alias() != "VEN")
        ven = &openRepairing(kVendorArea, "CONTROL\\xxvendor.dbf", "ven", OpenMode::Shared);
    positionOnActiveVendor(*ven);
}

// The blank has the type and shape of the field: a C field of width 3 gives three spaces, an N
// field with 2 decimals gives zero with 2 decimals. Types not listed give an empty string.
Value blankFor(const rt::FieldDef& f)
{
    switch (f.type) {
    case 'C':
    case 'V': return Value::character(std::string(static_cast<size_t>(f.width), ' '));
    case 'N':
    case 'F': return Value::numeric(0, f.decimals);
    case 'I': return Value::integer(0);
    case 'Y': return Value::currency(0);
    case 'B': return Value::numeric(0, f.decimals);
    case 'D': return Value::date(0);
    case 'T': return Value::dateTime(0);
    case 'L': return Value::logical(false);
    default: return Value::character(std::string()); // memo, general, blob
    }
}

} // namespace

// Takes effect at once when the vendor table is open; otherwise ensureVendor applies it at the
// next open.
void nameVendorForRun(std::string_view v_id, std::string_view vc_id)
{
    namedVendor() = NamedVendor{vendorKey(v_id), vendorKey(vc_id)};
    if (WorkArea* ven = areas().find(kVendorArea); ven && ven->alias() == "VEN")
        positionOnActiveVendor(*ven);
}

VendorPlace activeVendorPlace()
{
    VendorPlace v;
    if (const WorkArea* ven = areas().find(kVendorArea)) {
        v.v_id = textField(*ven, "V_ID");
        v.vc_id = textField(*ven, "VC_ID");
        v.vrep_box = textField(*ven, "VREP_BOX");
    }
    return v;
}

std::string xxdbpath(int code, std::string_view baseName) { return xxdbpath(code, baseName, activeVendorPlace()); }

// Scans from the top and takes the first row with this number. It moves the dictionary's record
// pointer, and on false it leaves row as it was. ID and DB1_BACKUP may be absent from the
// dictionary and then give empty and false.
bool dictionaryRow(int workArea, DictionaryRow& row)
{
    ensureDictionary();
    WorkArea& db1 = areas().at(kDictionaryArea);
    const int wa = db1.fieldIndex("WA");
    for (db1.goTop(); !db1.eof(); db1.skip(1)) {
        const Value n = db1.value(wa);
        if (!n.isNumber() || n.number() != workArea)
            continue;
        row.wa = workArea;
        row.al = trimmed(db1.value("AL").text());
        row.db = trimmed(db1.value("DB").text());
        row.dl = static_cast<int>(db1.value("DL").number());
        row.id = db1.table().fieldIndex("ID") >= 0 ? trimmed(db1.value("ID").text()) : std::string();
        row.backup = db1.table().fieldIndex("DB1_BACKUP") >= 0 && isTrue(db1.value("DB1_BACKUP"));
        return true;
    }
    return false;
}

bool xxopen(int workArea, bool exclusive, OpenedNames* names)
{
    return inRoutine("XXOPEN", [&]() -> bool {
        // Comes before any open, since the steps below open tables of the control folder. The
        // callback lets the update have that folder's tables closed.
        applyPendingControlUpdate(closeControlTables);

        // Each area is selected before its table is opened, because inRoutine records the selected
        // area: a failed open is then reported under the area it was meant for.
        areas().select(kVendorArea);
        ensureVendor();
        if (workArea == kVendorArea)
            return true;

        areas().select(kDictionaryArea);
        ensureDictionary();

        if (const FixedTable* f = fixedTable(workArea)) {
            areas().select(workArea);
            try {
                openRepairing(workArea, f->path, f->alias, exclusive ? OpenMode::Exclusive : OpenMode::Shared);
            } catch (const rt::RuntimeError& e) {
                // Only a refused exclusive open turns into false. The same error on a shared open,
                // or any other error, is raised.
                if (exclusive && (e.number() == rt::err::FileInUse || e.number() == rt::err::FileAccessDenied))
                    return false;
                throw;
            }
            return true;
        }

        DictionaryRow row;
        if (dictionaryRow(workArea, row)) {
            // Done before the file is looked for, so the caller gets alias and base name even when
            // the table does not exist.
            leaveRowValues(row, names);
            areas().select(workArea);
            const WorkArea* w = areas().find(workArea);
            // A table already open under the right alias is kept with its position and order,
            // unless exclusive use is asked for; then it is opened again.
            if (!w || w->alias() != rt::upperName(row.al) || exclusive) {
                const std::string path = xxdbpath(row.dl, row.db);
                if (rt::fileExists(path + ".dbf")) {
                    openRepairing(workArea, path + ".dbf", row.al, OpenMode::Exclusive);
                } else {
                    // Closing keeps a table left from an earlier use of this area from being taken
                    // for the missing one.
                    areas().close(workArea);
                    plainWait(path + " does not exist...");
                }
            }
            return true;
        }

        // Numbers without a row of their own are tried as installation tables: 1005 uses the row
        // of work area 5, with the file searched on the installation drives instead of in the
        // program's folders. A number that has no row either way opens nothing and still gives
        // true.
        if (dictionaryRow(workArea - kInstallationAreas, row)) {
            leaveRowValues(row, names);
            areas().select(workArea);
            const WorkArea* w = areas().find(workArea);
            if (!w || w->alias() != rt::upperName(row.al)) {
                if (auto path = findInstallTable(activeVendorPlace().v_id, row.db)) {
                    openRepairing(workArea, *path, {}, OpenMode::Exclusive);
                } else {
                    areas().close(workArea);
                    plainWait(row.db + ".dbf does not exist on Drives C, D or E...");
                }
            }
        }
        return true;
    });
}

void public123(int workArea, int action, bool fromRecord)
{
    inRoutine("PUBLIC123", [&] {
        // Declared before the TableUse, so it is destroyed after it: the caller's selection is put
        // back last, on errors as well.
        struct Reselect {
            int selectedArea;
            ~Reselect() { areas().select(selectedArea); }
        } reselect{areas().selected()};
        const TableUse use(workArea);
        areas().select(workArea);

        // A table that is not there has no fields to declare.
        if (!areas().used(workArea))
            return;
        WorkArea& w = areas().at(workArea);
        rt::Globals& g = areas().globals();
        for (int i = 0; i < w.table().fieldCount(); ++i) {
            const rt::FieldDef& f = w.table().fieldDef(i);
            const std::string name = rt::upperName(f.name);
            // Releasing needs only the field names, so fromRecord has no effect here.
            if (action == 2) {
                g.release(name);
                continue;
            }
            const Value v = fromRecord ? w.value(i) : blankFor(f);
            // Action 1 declares; every other number apart from 2 only assigns.
            if (action == 1)
                g.setPublic(name, v);
            else
                g.assign(name, v);
        }
    });
}

} // namespace kw::core

/*
 * Carries out the routines that touch the desktop, the open forms and the work areas, and turns
 * zip return codes into texts. The table routines, makecurfld and out_or_arc, note the caller's
 * selected area, work through records by number and select that area again even when an exception
 * passes through. out_or_arc also needs a source of file extensions, which
 * setExportExtensionsSource must supply beforehand. Routines with no counterpart here throw "not
 * available" instead of returning a made-up answer.
 */
#include "core/utilities/utilities_system.h"

#include "core/messages/language.h"
#include "core/messages/messages.h"
#include "core/tables/table_open.h"
#include "core/tables/table_paths.h"
#include "runtime/os/desktop.h"
#include "runtime/os/files.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/form.h"
#include "runtime/ui/form_runner.h"
#include "runtime/ui/ui.h"
#include "runtime/value/error.h"

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <map>
#include <tuple>
#include <vector>

namespace kw::core {

using namespace kw::rt;

// There is no portable way to list other programs' top-level windows.
bool running(std::string_view) { throwNotAvailable("Finding a window by its title"); }

bool runninga(std::string_view) { throwNotAvailable("Finding a window by its class"); }

// Checks the count before anything is handed over: 20 values pass, 21 throw. The values are copied
// into the options, so the caller's span need only last for this call.
Value do_form(FormLauncher& forms, std::string_view formName, std::span<const Value> values)
{
    if (values.size() > 20)
        throw RuntimeError(err::InvalidArgument, "Too many arguments for do_form");
    DoFormOptions o;
    o.args.assign(values.begin(), values.end());
    return forms.doForm(std::string(formName), std::move(o));
}

void set_classlib(std::string_view) { throwNotAvailable("The class-library setting"); }

void show_gets()
{
    // Every screen of this program is a form: the active one refreshes. With
    // no active form there is nothing to redisplay.
    QWidget* w = QApplication::activeModalWidget();
    // A modal widget takes precedence over the active window. The loop then climbs through the
    // parents, so a dialog that is not itself a form still refreshes the nearest form above it.
    if (!w)
        w = QApplication::activeWindow();
    for (; w; w = w->parentWidget())
        if (auto* form = qobject_cast<rt::Form*>(w)) {
            form->Refresh();
            return;
        }
}

// Works in two stages: the matching definitions are first copied into defs, then the table is
// closed and the array is written from the copy. A failure while reading therefore leaves the
// array untouched.
void makecurfld(std::string_view procedure, std::string_view arrayName)
{
    WorkAreas& areas = workAreas();
    const int caller = areas.selected();
    using Def = std::tuple<std::string, std::string, double, double>;
    std::vector<Def> defs;
    try {
        xxopen(kCurrentFieldsArea);
        WorkArea& ccf = areas.at(kCurrentFieldsArea);
        const int proc = ccf.fieldIndex("CCF_PROC");
        const int name = ccf.fieldIndex("CCF_FIELD");
        const int type = ccf.fieldIndex("CCF_TYPE");
        const int len = ccf.fieldIndex("CCF_SIZE");
        const int dec = ccf.fieldIndex("CCF_DEC");
        const std::string wanted = upperTrimmed(procedure);
        // A field that does not hold text reads as "", and below, one that does not hold a number
        // reads as 0, so an odd record does not stop the run.
        const auto text = [&](int i) {
            const Value v = ccf.value(i);
            return v.isCharacter() ? v.text() : std::string{};
        };
        const auto num = [&](int i) {
            const Value v = ccf.value(i);
            return v.isNumber() ? v.number() : 0.0;
        };
        for (uint32_t n = 1; n <= ccf.table().recordCount(); ++n) {
            ccf.go(n);
            // Deleted records are skipped only while the language's "deleted" setting is on.
            if ((settings().deleted && ccf.deleted()) || upperTrimmed(text(proc)) != wanted)
                continue;
            // Two definitions are the same only if all four parts agree, so one field name with
            // sizes 10 and 12 gives two rows. Rows keep the order in which they were first found.
            Def d{upperTrimmed(text(name)), upperTrimmed(text(type)), num(len), num(dec)};
            if (std::find(defs.begin(), defs.end(), d) == defs.end())
                defs.push_back(std::move(d));
        }
    } catch (...) {
        // The same clean-up as on the normal path, done before the exception goes on, so that the
        // caller gets its own area back.
        areas.close(kCurrentFieldsArea);
        areas.select(caller);
        throw;
    }
    areas.close(kCurrentFieldsArea);
    areas.select(caller);
    // Keeps the array at one row or more, so it is never dimensioned with 0 rows.
    if (defs.empty())
        defs.emplace_back("", "", 0, 0);
    Globals& g = languageGlobals();
    const std::string array(arrayName);
    // The caller's array when it has one; else one that outlives this call.
    if (g.exists(array))
        g.dimension(array, static_cast<int>(defs.size()), 4);
    else
        g.dimension(array, static_cast<int>(defs.size()), 4, VarScope::Public);
    for (size_t r = 0; r < defs.size(); ++r) {
        // Array rows and columns count from 1, while defs counts from 0.
        const int row = static_cast<int>(r) + 1;
        g.setElement(array, row, 1, Value::character(std::get<0>(defs[r])));
        g.setElement(array, row, 2, Value::character(std::get<1>(defs[r])));
        g.setElement(array, row, 3, Value::numeric(std::get<2>(defs[r]), 0));
        g.setElement(array, row, 4, Value::numeric(std::get<3>(defs[r]), 0));
    }
}

// With alias CUST in area 5 the answer is "CUST.005"; with no work area found it is ".005". The
// number is padded to three digits but not cut, and the buffer has room for any 32-bit int.
std::string alias_wan()
{
    const WorkAreas& areas = workAreas();
    const WorkArea* a = areas.find(areas.selected());
    char number[16];
    std::snprintf(number, sizeof number, "%03d", areas.selected());
    return (a ? upperTrimmed(a->alias()) : std::string{}) + "." + number;
}

// The type is accepted but has no effect. The user interface beeps when there is one; otherwise
// the desktop bell is used.
void bellring(int)
{
    if (hasUi())
        ui().beep();
    else
        ringBell();
}

std::string dz_error(int code)
{
    static const std::map<int, const char*> texts = {
        {0, "Successful operation."},
        {1, "Busy - There's already a ZIP action in progress."},
        {2, "Unexpected end of ZIP file - The ZIP file may be corrupt."},
        {3, "ZIP file structure invalid - The ZIP file is corrupt."},
        {4, "Out of memory - Too many applications running."},
        {5, "Internal Logic Error."},
        {7, "Invalid comment format - The comment size is too large or not properly formatted."},
        {8, "ZIP file invalid or insufficient memory - While testing the ZIP file."},
        {10, "Temporary file failure - Cannont create temporary file."},
        {11, "Input file read failure."},
        {12, "Nothing to do."},
        {13, "Missing or empty ZIP file."},
        {14, "Output file write failure, possible disk full."},
        {15, "Could not create output file."},
        {16, "Invalid combination of control parameters."},
        {17, "Could not complete operation."},
        {18, "File not found or no read permission."},
        {19, "Media error, disk not ready, or hardware error."},
    };
    // A code without an entry, such as 6, gets the general text with the number appended.
    const auto it = texts.find(code);
    return it != texts.end() ? it->second : "Unknow error# " + std::to_string(code);
}

// Kept apart from dz_error because the two components use the same numbers differently: 11 is a
// read failure there and an archive without files here.
std::string duz_error(int code)
{
    static const std::map<int, const char*> texts = {
        {0, "Successful operation."},
        {2, "Unexpected end of ZIP file - The ZIP file may be corrupt."},
        {3, "ZIP file structure invalid - The ZIP file is corrupted."},
        {4, "Out of memory - Too many applications running."},
        {5, "Out of memory - Too many applications running."},
        {9, "File not found."},
        {11, "No files to extract - The ZIP file may be empty."},
        {18, "File not found or no read permission."},
        {28, "Error creating output file."},
        {29, "Error opening archive."},
        {39, "Bad CRC - The ZIP file may be corrupt."},
        {50, "Disk full."},
    };
    const auto it = texts.find(code);
    return it != texts.end() ? it->second : "Unknow error# " + std::to_string(code);
}

namespace {

// The function object is created on first use, so the source can be set at any point of start-up.
// It stays empty until then, which out_or_arc tests.
std::function<std::vector<std::string>()>& exportExtensions()
{
    static std::function<std::vector<std::string>()> f;
    return f;
}

std::string vendorFolder()
{
    const Globals::Cell* c = languageGlobals().find("avc_path");
    std::string f = c && c->value.isCharacter() ? c->value.text() : std::string{};
    while (!f.empty() && (f.back() == ' ' || f.back() == '\\'))
        f.pop_back();
    return f.empty() ? f : f + "\\";
}

// Sets the flag on every header whose export file name and date match a
// file of the folder with that extension.
void markPresent(WorkArea& hdr, const std::string& folder, const std::string& extension, const char* flag)
{
    const int name = hdr.fieldIndex("HDR_XFNAME");
    const int date = hdr.fieldIndex("HDR_XFDATE");
    const int target = hdr.fieldIndex(flag);
    for (const DirEntry& e : listFolder(folder + "*." + extension)) {
        // The search does not stop at the first match, because several headers may carry the same
        // file name and date. Flags are only ever set here; clearing them is left to the caller.
        for (uint32_t n = 1; n <= hdr.table().recordCount(); ++n) {
            hdr.go(n);
            const Value fn = hdr.value(name);
            const Value fd = hdr.value(date);
            if (fn.isCharacter() && upperTrimmed(fn.text()) == e.name && fd.isDate() && fd.julianDay() == e.date)
                hdr.replace(target, Value::logical(true));
        }
    }
}

} // namespace

void setExportExtensionsSource(std::function<std::vector<std::string>()> source)
{
    exportExtensions() = std::move(source);
}

void out_or_arc()
{
    const std::string folder = vendorFolder();
    if (fileExists(folder + "update\\xxupdate.kwl"))
        return;
    // Tested before any header is changed, so a missing source leaves the flags as they were.
    if (!exportExtensions())
        throwNotAvailable("The list of export file extensions");
    setmess("_01U0LWUUJ");
    WorkAreas& areas = workAreas();
    const int caller = areas.selected();
    // Selects the caller's area again when the function ends, whether it returns or throws.
    struct Back {
        WorkAreas& a;
        int area;
        ~Back() { a.select(area); }
    } back{areas, caller};
    // The header table is opened only when its area is free, and it is left open afterwards.
    if (!areas.used(kHeaderArea))
        xxopen(kHeaderArea);
    WorkArea& hdr = areas.at(kHeaderArea);
    const int outbox = hdr.fieldIndex("O_OUTBOX");
    // All outbox flags are cleared before the folder is read, so a header whose file has left the
    // outbox ends up false. Marking first would lose the new flags.
    for (uint32_t n = 1; n <= hdr.table().recordCount(); ++n) {
        hdr.go(n);
        hdr.replace(outbox, Value::logical(false));
    }
    const std::vector<std::string> extensions = exportExtensions()();
    for (const std::string& x : extensions)
        markPresent(hdr, folder + "outbox\\", upperTrimmed(x), "O_OUTBOX");
    for (const std::string& x : extensions)
        markPresent(hdr, folder + "outbox\\archive\\", upperTrimmed(x), "O_ARCHIVE");
    hdr.flush();
}

} // namespace kw::core

/*
 * Sets the language switches, the two-digit-year window and the public globals that a pass of the
 * vendor loop starts with. xxdeclar works from top to bottom: settings first, then defaults, with
 * public123 called in between for the dictionary and, if its table exists, the pick lists. The
 * set-up of a pass runs it, so a name filled here loses the value it had under the previous
 * vendor. The helpers supply the defaults that depend on the program folder and the vendor.
 */
#include "core/startup/declar.h"

#include "core/messages/messages.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/tables/table_open.h"
#include "runtime/expr/settings.h"
#include "runtime/os/paths.h"
#include "runtime/store/memory_file.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/ui.h"

#include <QDate>

namespace kw::core {

using rt::Value;

namespace {

constexpr const char* kPickListTable = "CONTROL\\xxarray.dbf";
const std::string kTenBlanks(10, ' ');

// For names that must exist but have no default: a declared global holds false until something is
// assigned to it.
void declareOnly(rt::Globals& g, std::string_view name) { g.declarePublic(name); }

void fill(rt::Globals& g, std::string_view name, const Value& v)
{
    g.declarePublic(name);
    g.assign(name, v);
}

// The text ends in a separator, so that a file name can be appended directly; an empty folder
// becomes a single backslash.
std::string programFolderText()
{
    std::string f = rt::platformFromNative(rt::programFolder());
    if (f.empty() || (f.back() != '\\' && f.back() != '/'))
        f += '\\';
    return f;
}

// Looks in the vendor's own data folder for a saved memory file. A blank vendor code, a missing
// file or a file without ORD_DELIM gives the number 1.
Value orderDelimiter()
{
    const std::string vid = vendorText("v_id");
    const std::string path = "data\\" + vid + "\\yyodelim";
    if (vid.empty() || !rt::resolveExisting(rt::memoryFilePath(path)))
        return Value::integer(1);
    // Names are compared in upper case and the first match wins; its value goes back with the type
    // it was saved in, so the result need not be a number.
    for (const auto& [name, v] : rt::loadMemoryFile(path))
        if (rt::upperName(name) == "ORD_DELIM")
            return v;
    return Value::integer(1);
}

} // namespace

// For 2025 the window starts at 2005, giving century 20 and rollover 5: the years 05 to 99 then
// mean 2005 to 2099, and 00 to 04 mean 2100 to 2104.
YearWindow yearWindow(int currentYear)
{
    const int start = currentYear - 20;
    return YearWindow{start / 100, start % 100};
}

void xxdeclar()
{
    if (rt::hasUi())
        setmess("_0230IK6RV");

    rt::LangSettings& s = rt::settings();
    s.exact = true;
    s.safety = false;
    s.udfParmsByReference = true;
    // The clock is read on each pass, so a session that runs over New Year gets the new window at
    // its next pass.
    const YearWindow w = yearWindow(QDate::currentDate().year());
    s.centuryBase = w.century;
    s.rollover = w.rollover;
    s.century = false;

    rt::Globals& g = programRuntime().globals;
    const Value zero = Value::integer(0);
    const Value no = Value::logical(false);
    fill(g, "defaultdd", Value::character(programFolderText()));
    fill(g, "oc", Value::integer(1));
    fill(g, "occ", zero);
    fill(g, "src", zero);
    fill(g, "concan", zero);
    fill(g, "new", no);
    fill(g, "clone", no);
    fill(g, "scanner", Value::character(""));
    declareOnly(g, "emchange");
    fill(g, "datevar", Value::character(""));
    declareOnly(g, "btitle");
    fill(g, "awindow", Value::character(""));
    public123(kDictionaryArea, 1, false);
    // Filled after the dictionary call, so that ten blanks stand in these keys whatever public123
    // put under the same names.
    for (const char* key :
         {"a_id", "c_id", "d_id", "g_id", "h_id", "n_id", "s_id", "u_id", "v_id", "x_id", "y_id", "z_id"})
        fill(g, key, Value::character(kTenBlanks));
    // The pick-list dictionary comes with the list definitions; until an
    // installation has it there are no fields of it to declare.
    if (rt::resolveExisting(kPickListTable))
        public123(kArrayArea, 1, false);
    fill(g, "dfelem", zero);
    fill(g, "nrecno", zero);
    fill(g, "nrecnotemp", zero);
    for (const char* name : {"an_id", "anxnumber", "anxname", "ansnumber", "ansname", "nu_id"})
        declareOnly(g, name);
    fill(g, "orecno", zero);
    fill(g, "orecnotemp", zero);
    declareOnly(g, "onclassno");
    declareOnly(g, "odiscamnt");
    fill(g, "newoption", zero);
    fill(g, "dfind", no);
    fill(g, "zmax", zero);
    fill(g, "onezq", zero);
    fill(g, "saveitemt", no);
    fill(g, "nologos", zero);
    fill(g, "marker", Value::character("->"));
    // marklen is the length of the marker text above, two characters, so the two have to change
    // together.
    fill(g, "marklen", Value::integer(2));
    // The value comes from the current vendor's folder, so the vendor has to be chosen before
    // xxdeclar runs.
    fill(g, "ord_delim", orderDelimiter());
    fill(g, "dospr", Value::character("  "));
    fill(g, "prfavlimit", Value::integer(1));
    for (const char* name : {"prfsab_p09", "prfsab_t09", "prfsab_d09", "prfsab_e09"})
        fill(g, name, Value::integer(4));
    fill(g, "prfosr_das", Value::logical(true));
    // The customer list's sort order chosen in the customer pick; empty:
    // the vendor row's.
    fill(g, "prfp08_arr", Value::character(""));
    for (const char* name : {"vrepnum", "vrepname", "vrepcpu", "vrepphone", "vrepfax", "vrepmobile", "vrepemail"})
        fill(g, name, Value::character(""));

    // These keys are blanked where something has already declared them and are not created here,
    // so a missing name stays missing.
    for (const char* key : {"nc_id", "nm_id", "no_id", "nt_id", "o_id", "p_id", "q_id", "r_id"})
        if (g.exists(key))
            g.assign(key, Value::character(kTenBlanks));
}

} // namespace kw::core

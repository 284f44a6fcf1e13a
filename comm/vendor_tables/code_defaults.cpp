/*
 * Gives one global value a default and then lets the selected code table override it. parm_defa
 * reads its two control globals, writes the default, and scans the table from the top until a row
 * passes the group, name and company tests. Because the default is written before the scan, it
 * stands when no row matches.
 */
#include "comm/vendor_tables/code_defaults.h"

#include "core/messages/language_services.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/tables/table_paths.h"
#include "runtime/table/work_areas.h"
#include "runtime/value/error.h"

namespace kw::comm {

using rt::Value;

namespace {

// Another type counts as empty text, so a non-character global or field compares as blank.
std::string textOf(const Value& v) { return v.isCharacter() ? v.text() : std::string{}; }

std::string withoutTrailingBlanks(std::string s)
{
    // For an empty string or one of blanks, find_last_not_of gives npos, and npos + 1 wraps to 0,
    // so the whole string is erased.
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

int optionalField(const rt::WorkArea& w, std::string_view name)
{
    for (int i = 0; i < w.table().fieldCount(); ++i)
        if (rt::upperName(w.table().fieldDef(i).name) == name)
            return i;
    return -1;
}

} // namespace

void parm_defa(std::string_view name, std::string_view defaultText)
{
    const std::string parameter = core::upperTrimmed(name);
    if (parameter.empty())
        throw rt::RuntimeError(rt::err::InvalidArgument, "parm_defa needs the name of a parameter.");
    // Both are read before the parameter is set, so a parameter that happens to be KW_SUFFIX or
    // FIELD_36 cannot change the search.
    const rt::Globals& g = core::programRuntime().globals;
    const std::string group = core::upperTrimmed(textOf(g.get("kw_suffix")));
    const std::string column = core::upperTrimmed(textOf(g.get("field_36")));
    core::setGlobal(parameter, Value::character(core::trimmed(defaultText)));

    rt::WorkArea& codes = rt::workAreas().current();
    const int code = codes.fieldIndex("CODECODE");
    const int var = codes.fieldIndex("CODEVAR");
    const int value = codes.fieldIndex(column);
    const int company = optionalField(codes, "CODEVC_ID");
    const std::string vendorCompany = company >= 0 ? core::upperTrimmed(core::vendorText("vc_id")) : std::string{};
    for (codes.goTop(); !codes.eof(); codes.skip(1)) {
        // The codevar keeps its case and leading blanks here: a row holding "abc" does not match
        // the parameter ABC.
        if (core::upperTrimmed(textOf(codes.value(code))) != group ||
            withoutTrailingBlanks(textOf(codes.value(var))) != parameter)
            continue;
        if (company >= 0 && core::upperTrimmed(textOf(codes.value(company))) != vendorCompany)
            continue;
        Value found = codes.value(value);
        if (found.isCharacter())
            found = Value::character(withoutTrailingBlanks(found.text()));
        // The first matching row wins, and the table stays positioned on it.
        core::setGlobal(parameter, found);
        return;
    }
}

} // namespace kw::comm

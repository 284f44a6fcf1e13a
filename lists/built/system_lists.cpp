/*
 * Supplies two lists to the core as plain vectors of text. Each is built with makearray, and
 * column then copies one column out of the global array. The functions are handed over as hooks,
 * so connectSystemLists itself builds nothing.
 */
#include "lists/built/system_lists.h"

#include "core/messages/language_services.h"
#include "core/startup/startup_runtime.h"
#include "core/utilities/utilities_system.h"
#include "lists/built/list_build.h"
#include "runtime/table/work_areas.h"

namespace kw::lists {

using rt::Value;

namespace {

std::string trimmed(const Value& v)
{
    if (!v.isCharacter())
        return {};
    std::string s = v.text();
    // For a text of blanks only, the search returns npos, and npos + 1 is 0, so the whole text is
    // erased.
    s.erase(s.find_last_not_of(' ') + 1);
    const size_t b = s.find_first_not_of(' ');
    return b == std::string::npos ? std::string{} : s.substr(b);
}

// One column of every row found; the work area the caller had stays.
std::vector<std::string> column(const char* id, int col)
{
    rt::SelectionGuard back(rt::workAreas());
    const ListDefinition d = makearray(id);
    rt::Globals& g = core::programRuntime().globals;
    const int count = static_cast<int>(core::globalValue(d.count).number());
    const rt::ArrayValue& a = g.array(d.name);
    std::vector<std::string> out;
    // The count limits the loop as well as the array size: an empty list can still hold its
    // noneText in row 1, and a count of 0 keeps that out of the result. In a one-dimensional array
    // col is ignored.
    for (int r = 1; r <= count && r <= a.rows(); ++r)
        out.push_back(trimmed(a.twoDimensional() ? (col <= a.cols() ? a.at(r, col) : Value()) : a.at(r)));
    return out;
}

} // namespace

std::vector<std::string> languageCodes()
{
    core::setPublic("gcv_id", Value::character(core::activeVendorCode()));
    // The destructor removes gcv_id after the list has been copied, and also when building it
    // throws.
    struct Release {
        ~Release() { core::programRuntime().globals.release("gcv_id"); }
    } release;
    return column(kLanguageList, 2);
}

std::vector<std::string> exportExtensions() { return column(kExportExtensionList, 1); }

void connectSystemLists()
{
    core::languageServices().languageList = languageCodes;
    core::setExportExtensionsSource(exportExtensions);
}

} // namespace kw::lists

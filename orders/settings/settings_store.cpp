/*
 * Keeps groups of global values as memo text in a settings table and brings them back. makememvar
 * opens the table, finds or appends the row of the pattern, then either parses the memo and
 * assigns its values or overwrites it with the present matching ones. A scope object closes the
 * table and reselects the caller's area on a normal return and on an exception alike.
 */
#include "orders/settings/settings_store.h"

#include "core/startup/startup_runtime.h"
#include "core/tables/table_open.h"
#include "core/tables/table_paths.h"
#include "core/tables/work_area_numbers.h"
#include "runtime/store/memory_file.h"
#include "runtime/table/work_areas.h"
#include "runtime/value/error.h"
#include "runtime/value/text_case.h"

namespace kw::orders {

using rt::Value;

namespace {

// The present values whose names match the pattern, in name order.
rt::NamedValues matching(rt::Globals& g, std::string_view pattern)
{
    rt::NamedValues out;
    for (const std::string& name : g.visibleNames())
        if (rt::memoryNameMatches(name, pattern))
            out.emplace_back(name, g.get(name));
    return out;
}

void restoreValues(rt::Globals& g, const rt::NamedValues& values)
{
    for (const auto& [name, v] : values) {
        const rt::Globals::Cell* c = g.find(name);
        // A cell that would change between array and plain value is released first. The lookup is
        // then repeated, because the old pointer may no longer be valid; if no cell of that name
        // is left, a public one is made below.
        if (c && c->value.isArray() != v.isArray()) {
            g.release(name);
            c = g.find(name);
        }
        if (c)
            g.assign(name, v);
        else
            g.setPublic(name, v);
    }
}

// Closes the settings table and selects the caller's work area again,
// whichever way the call ends.
class SettingsTableOpen {
public:
    SettingsTableOpen(rt::WorkAreas& areas, int area) : areas_(areas), area_(area), caller_(areas.selected()) {}
    ~SettingsTableOpen()
    {
        // The caller's area is selected last, so it is the current one whatever the close did to
        // the selection.
        areas_.close(area_);
        areas_.select(caller_);
    }
    SettingsTableOpen(const SettingsTableOpen&) = delete;
    SettingsTableOpen& operator=(const SettingsTableOpen&) = delete;

private:
    rt::WorkAreas& areas_;
    int area_;
    int caller_;
};

} // namespace

void makememvar(bool perVendor, std::string_view pattern, bool restore)
{
    rt::WorkAreas& areas = rt::workAreas();
    const int area = perVendor ? core::kVendorSettingsArea : core::kPreferencesArea;
    // Built before xxopen so that it notes the caller's area before the open can change it, and so
    // that a failed open is cleaned up as well.
    SettingsTableOpen open(areas, area);
    core::xxopen(area);
    if (!areas.used(area))
        throw rt::RuntimeError(rt::err::FileNotFound,
                               "The settings table of work area " + std::to_string(area) + " cannot be opened.",
                               rt::ErrorContext{"MAKEMEMVAR", 0, area, {}});
    rt::WorkArea& w = areas.at(area);
    const int skeleton = w.fieldIndex("MEMSKEL");
    const int memo = w.fieldIndex("MEMVBLES");
    rt::Globals& g = core::programRuntime().globals;

    const std::string wanted = rt::upperAscii(core::trimmed(pattern));
    bool found = false;
    // The loop stops on the matching row and leaves the pointer there; the memo read or written
    // below belongs to that row, or to the one just appended.
    for (w.goTop(); !w.eof(); w.skip(1)) {
        const Value v = w.value(skeleton);
        if (v.isCharacter() && rt::upperAscii(core::trimmed(v.text())) == wanted) {
            found = true;
            break;
        }
    }
    if (!found) {
        w.appendBlank();
        // A new group starts with the present values, so a restore straight afterwards reads those
        // same values back.
        w.replace({{skeleton, Value::character(std::string(pattern))},
                   {memo, Value::character(rt::memoryFileText(matching(g, pattern)))}});
    }
    if (restore) {
        const Value stored = w.value(memo);
        const std::string text = stored.isCharacter() ? stored.text() : std::string{};
        // The whole text is parsed before the first value is assigned, so a damaged memo leaves
        // the globals as they were. A blank memo gives no values and the restore then changes
        // nothing.
        rt::NamedValues values;
        try {
            if (!core::trimmed(text).empty())
                values = rt::parseMemoryFile(text);
        } catch (const rt::RuntimeError& e) {
            throw rt::RuntimeError(e.number(),
                                   "The stored values \"" + std::string(pattern) + "\" of work area " +
                                       std::to_string(area) + " are damaged: " + e.what(),
                                   rt::ErrorContext{"MAKEMEMVAR", 0, area, {}});
        }
        restoreValues(g, values);
    } else {
        w.replace(memo, Value::character(rt::memoryFileText(matching(g, pattern))));
    }
    w.flush();
}

} // namespace kw::orders

/*
 * Answers whether a header control may be used and finds the sales program a customer used last.
 * Both run by name once registerHeaderPrograms has registered them, and both take their input from
 * globals rather than from the form. headerKeyEnabled only reads; lastUsedProgram walks the header
 * table and leaves its result in two public variables.
 */
#include "editions/qel/header_form/header_programs.h"

#include "core/startup/startup_runtime.h"
#include "core/tables/table_open.h"
#include "core/tables/table_paths.h"
#include "core/tables/work_area_numbers.h"
#include "editions/qel/hook_library/row_values.h"
#include "runtime/expr/registry.h"
#include "runtime/table/work_areas.h"

namespace kw::editions::qel {

using rt::Value;

namespace {

bool blank(const Value& v)
{
    return (v.isCharacter() && core::trimmed(v.text()).empty()) || (v.isDate() && v.julianDay() == 0) ||
           (v.isLogical() && !v.logical()) || (v.isNumber() && v.number() == 0);
}

} // namespace

bool headerKeyEnabled(std::string_view key)
{
    // The sent state outranks the key: once o_notsent is off, even a key with no rule of its own
    // is refused.
    if (!core::globalFlag("o_notsent"))
        return false;
    const std::string k = core::upperTrimmed(key);
    if (k == "PICKLISTDATE")
        return !blank(core::globalValue("oxsub_sdat"));
    if (k == "ADDLISTPO")
        return !blank(core::globalValue("oxsub_po"));
    // A key without its own rule is enabled, so a misspelt one is not noticed here.
    return true;
}

void lastUsedProgram()
{
    std::string description, level;
    const std::string customer = core::trimmed(core::globalText("n_id"));
    rt::WorkAreas& areas = rt::workAreas();
    const int selected = areas.selected();
    if (!customer.empty() && areas.used(core::kHeaderArea)) {
        rt::WorkArea& hdr = areas.at(core::kHeaderArea);
        const uint32_t at = hdr.recno();
        // Starting at -1 lets an order without a date, which counts as day 0, still be chosen when
        // the customer has no dated one.
        int32_t latest = -1;
        for (hdr.goTop(); !hdr.eof(); hdr.skip(1)) {
            if (fieldText(hdr, "N_ID") != customer || fieldText(hdr, "OXSPDDESC").empty())
                continue;
            const Value day = fieldValue(hdr, "OXODATE");
            const int32_t d = day.isDate() ? day.julianDay() : 0;
            // With equal dates the row met later wins: days 100, 120, 120 give the program of the
            // third row.
            if (d >= latest) {
                latest = d;
                description = fieldText(hdr, "OXSPDDESC");
                level = fieldText(hdr, "OXSPLEVEL");
            }
        }
        // The scan moved the shared header area's record pointer, so it is put back. A position
        // outside the existing rows cannot be gone to and is skipped.
        if (at >= 1 && at <= hdr.table().recordCount())
            hdr.go(at);
    }
    areas.select(selected);
    // Both are set even when nothing was found, so an empty text replaces the previous customer's
    // program.
    core::setPublic("gcLastUsedDesc", Value::character(description));
    core::setPublic("gcLastUsedLevel", Value::character(level));
}

void registerHeaderPrograms(rt::ProcedureRegistry& r)
{
    r.addProgram(
        "xxHsrQel",
        rt::adapt([](rt::OptionalTextArg key) { return Value::logical(headerKeyEnabled(key.value)); }, "xxHsrQel"));
    r.addProgram("xxLupQel", rt::adapt([] { lastUsedProgram(); }, "xxLupQel"));
}

} // namespace kw::editions::qel

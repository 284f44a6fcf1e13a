/*
 * Sorts the undeleted order headers into nine counters in a single pass. The ids of the live
 * customers are loaded into a set first, so each header needs just a lookup to tell whether it is
 * orphaned. The work area selected on entry is selected again at the end, but the record positions
 * in both tables are not restored.
 */
#include "management/order_summary/order_counts.h"
#include "runtime/value/text_trim.h"

#include "core/startup/startup_tables.h"
#include "core/tables/work_area_numbers.h"
#include "core/utilities/utilities_text.h"
#include "runtime/table/work_area.h"
#include "runtime/table/work_areas.h"

#include <set>
#include <string>

namespace kw::management {

namespace {

bool flag(const rt::WorkArea& w, const char* field)
{
    const rt::Value v = w.value(field);
    return v.isLogical() && v.logical();
}

} // namespace

std::array<int, 9> countOrders()
{
    rt::WorkAreas& areas = rt::workAreas();
    const int selected = areas.selected();
    core::openArea(core::kCustomerArea);
    rt::WorkArea& cst = areas.at(core::kCustomerArea);
    std::set<std::string> customers;
    for (uint32_t r = 1; r <= cst.reccount(); ++r) {
        cst.go(r);
        if (!cst.deleted())
            customers.insert(rt::trimmed(cst.value("n_id").text()));
    }
    core::openArea(core::kHeaderArea);
    rt::WorkArea& hdr = areas.at(core::kHeaderArea);
    std::array<int, 9> counts{};
    for (uint32_t r = 1; r <= hdr.reccount(); ++r) {
        hdr.go(r);
        if (hdr.deleted())
            continue;
        const bool open = flag(hdr, "o_notsent");
        // Both ids are trimmed, so padding does not make a customer look missing.
        const bool orphan = customers.count(rt::trimmed(hdr.value("n_id").text())) == 0;
        const rt::Value units = hdr.value("o_nounits");
        size_t category = 8;
        // The order of the tests decides. An open model order without a customer row is category
        // 0, not 2, and a closed order flagged both o_outbox and o_archive is 6. A closed order
        // with neither flag keeps the initial 8.
        if (orphan)
            category = open ? 0 : 1;
        else if (open && flag(hdr, "o_model"))
            category = 2;
        else if (open && flag(hdr, "o_qtyxavl"))
            category = 3;
        else if (open && units.isNumber() && units.number() == 0)
            category = 4;
        else if (open)
            category = 5;
        else if (flag(hdr, "o_outbox"))
            category = 6;
        else if (flag(hdr, "o_archive"))
            category = 7;
        ++counts[category];
    }
    areas.select(selected);
    return counts;
}

} // namespace kw::management

/*
 * Copies the loaded customer's globals into the set that marks the active customer, then brings
 * the recency ranks in the customer table up to date. A flag in the vendor row decides whether the
 * two ship-to values are copied or emptied. findunique has to run before u_id is read, because
 * nu_id takes the value it leaves there. The selected work area and the customer table's row are
 * put back afterwards.
 */
#include "core/contacts/active_customer.h"
#include "runtime/value/text_trim.h"

#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/tables/table_open.h"
#include "core/tables/work_area_numbers.h"
#include "core/utilities/utilities_text.h"
#include "runtime/table/work_areas.h"

namespace kw::core {

using rt::Value;

namespace {

constexpr double kRankCap = 999999;

// A logical or a number can serve as the flag; text and other types count as not set.
bool isSet(const Value& v) { return v.isLogical() ? v.logical() : v.isNumber() && v.number() != 0; }

void rankByRecency()
{
    const Value current = globalValue("nrecno");
    if (!current.isNumber() || current.number() < 1)
        return;
    rt::WorkAreas& areas = rt::workAreas();
    if (!areas.used(kCustomerArea))
        xxopen(kCustomerArea);
    rt::WorkArea* w = areas.find(kCustomerArea);
    if (!w)
        return;
    const int recent = w->fieldIndex("recent");
    if (recent < 0)
        return;
    const uint32_t here = w->recno();
    const bool atEnd = w->eof();
    const auto row = static_cast<uint32_t>(current.number());
    // Walks by row number, and the current customer goes up with the rest before it is set to 0.
    // Ranks 0, 1 and 4 with the third customer current become 1, 2 and 5, then 1, 2 and 0.
    for (uint32_t r = 1; r <= w->reccount(); ++r) {
        w->go(r);
        const double rank = w->value(recent).number();
        // A rank of 999998 still becomes 999999 and then stays there.
        if (rank < kRankCap)
            w->replace({{recent, Value::numeric(rank + 1, 0)}});
    }
    if (row <= w->reccount()) {
        w->go(row);
        w->replace({{recent, Value::numeric(0, 0)}});
    }
    w->flush();
    // The customer table's row is the caller's again.
    if (atEnd)
        w->goEof();
    else if (here >= 1 && here <= w->reccount())
        w->go(here);
}

} // namespace

void activecust()
{
    rt::WorkAreas& areas = rt::workAreas();
    const int selected = areas.selected();
    setPublic("an_id", globalValue("n_id"));
    const std::string numberField =
        rt::trimmed(vendorField("vanxnumber").isCharacter() ? vendorField("vanxnumber").text() : std::string());
    setPublic("anxnumber", numberField.empty() ? Value::character("") : globalValue(numberField));
    setPublic("anxname", globalValue("nxname"));
    const bool shipTo = isSet(vendorField("vnshipto"));
    setPublic("ansnumber", shipTo ? globalValue("nsnumber") : Value::character(""));
    setPublic("ansname", shipTo ? globalValue("nsname") : Value::character(""));
    callProcedure("findunique");
    setPublic("nu_id", globalValue("u_id"));
    rankByRecency();
    areas.select(selected);
}

} // namespace kw::core

/*
 * Lets the user pick one contact item of a kind and turns the outcome into a write of the
 * customer's contact-link row. Globals carry the exchange with the form: contype and occ go in,
 * occ and the row pointer xxcm come back, next to the array xxcmstuff. A chosen row is looked up
 * again in the contact items, so the link gets the item's present values and not those of the
 * list.
 */
#include "management/calendar/conscreen.h"

#include "core/messages/language_services.h"
#include "core/startup/startup_runtime.h"
#include "core/tables/work_area_numbers.h"
#include "lists/built/list_build.h"
#include "management/calendar/contact_links.h"
#include "management/calendar/frm_xxpickcm.h"
#include "management/calendar/schedule_items.h"
#include "management/calendar/screen_front.h"
#include "runtime/table/scatter.h"
#include "runtime/table/work_areas.h"

namespace kw::management {

using rt::Value;

namespace {

int whole(const Value& v) { return v.isNumber() ? static_cast<int>(v.number()) : 0; }

bool blank(const Value& v) { return !v.isCharacter() || v.text().find_first_not_of(' ') == std::string::npos; }

} // namespace

void conscreen(int kind)
{
    linkColumns(kind); // a kind of 1-4, or the error
    if (blank(core::globalValue("nu_id")))
        return;
    rt::Globals& g = core::programRuntime().globals;
    core::setGlobal("contype", Value::numeric(kind, 0));
    lists::makearray(kContactItemList);
    // The preset 2 matches neither branch below, so a form that closes without setting occ writes
    // nothing.
    core::setGlobal("occ", Value::numeric(2, 0));
    core::programRuntime().forms.doForm(kContactPickForm);

    const int occ = whole(core::globalValue("occ"));
    const int row = whole(core::globalValue("xxcm"));
    // Examples: occ 1 with xxcm 0 empties the link just as occ 3 does; occ 1 with xxcm 4 links
    // array row 4.
    if (occ == 3 || (occ == 1 && row == 0)) {
        writeCurrentLink(kind, nullptr);
    } else if (occ == 1) {
        const rt::ArrayValue& a = g.array("xxcmstuff");
        if (row < 1 || row > a.rows() || !a.at(row, 2).isNumber())
            throw rt::RuntimeError(rt::err::InvalidArgument, "The chosen contact item is not in the list.");
        const uint32_t recno = goToScheduleItem(static_cast<uint32_t>(a.at(row, 2).number()),
                                                a.at(row, 3).isCharacter() ? a.at(row, 3).text() : "");
        if (recno == 0)
            throw rt::RuntimeError(rt::err::RecordOutOfRange, "The chosen contact item is no longer there.");
        rt::scatterMemvar(rt::workAreas().at(core::kContactItemsArea), g, true, false);
        const LinkedItem item{core::globalValue("cm_id"), core::globalValue("cmdate"), core::globalValue("cmtime"),
                              core::globalValue("cmregard")};
        // The scatter loaded the item's fields into globals, so u_id is set back to the current
        // customer.
        core::setGlobal("u_id", core::globalValue("nu_id"));
        writeCurrentLink(kind, &item);
    }
    g.release("xxcmstuff");
    refreshScreenInFront();
}

} // namespace kw::management

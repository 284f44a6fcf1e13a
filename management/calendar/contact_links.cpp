/*
 * Keeps the contact-link rows in step with the items they name and copies the current customer's
 * link into global values. A row is found by scanning the table; writes for the current customer
 * append it when it is missing, while an edit of an item only updates a row that already links it.
 * Each write is flushed before the globals are reloaded from the row. The scan moves the table's
 * pointer, so every caller has to place it afterwards.
 */
#include "management/calendar/contact_links.h"

#include "core/messages/language_services.h"
#include "core/startup/startup_runtime.h"
#include "core/tables/table_open.h"
#include "core/tables/table_paths.h"
#include "core/tables/work_area_numbers.h"
#include "management/calendar/contact_kinds.h"
#include "runtime/table/work_areas.h"

namespace kw::management {

using rt::Value;

namespace {

std::string textOf(const Value& v) { return v.isCharacter() ? core::trimmed(v.text()) : std::string{}; }

// Work area 62, opened when it is not; the selected area stays.
rt::WorkArea& linkArea()
{
    rt::WorkAreas& areas = rt::workAreas();
    if (!areas.used(core::kContactLinksArea)) {
        // Opening may change the selected area. It is put back before the check, so the caller's
        // selection also holds when the error is raised.
        const int selected = areas.selected();
        core::xxopen(core::kContactLinksArea);
        areas.select(selected);
        if (!areas.used(core::kContactLinksArea))
            throw rt::RuntimeError(rt::err::NoTableOpen, "The contact links (work area 62) cannot be opened.");
    }
    return areas.at(core::kContactLinksArea);
}

// The first row whose u_id is the one given (and, with an id column, whose
// link of that column is the item); 0 when none.
uint32_t findRow(rt::WorkArea& w, std::string_view u_id, const std::string& idColumn = {}, std::string_view cm_id = {})
{
    // An empty column name gives -1 and switches the item test off. Deleted rows are skipped, and
    // when nothing matches the pointer stays on the last row visited.
    const int fU = w.fieldIndex("U_ID");
    const int fId = idColumn.empty() ? -1 : w.fieldIndex(idColumn);
    for (uint32_t r = 1; r <= w.reccount(); ++r) {
        w.go(r);
        if (w.deleted() || textOf(w.value(fU)) != u_id)
            continue;
        if (fId >= 0 && textOf(w.value(fId)) != cm_id)
            continue;
        return r;
    }
    return 0;
}

// Needs the pointer on the customer's row. The values are read back from the table, so the globals
// hold what the columns really stored.
void reloadGlobals(rt::WorkArea& w, const LinkColumns& c)
{
    for (const std::string* name : {&c.id, &c.date, &c.time, &c.regard})
        core::setGlobal(*name, w.value(*name));
}

} // namespace

LinkColumns linkColumns(int kind)
{
    const ContactKind* k = contactKind(kind);
    if (!k)
        throw rt::RuntimeError(rt::err::InvalidArgument,
                               "There is no contact kind " + std::to_string(kind) + " (1 to 4).");
    // Kind 2 has the prefix nm and gives nm_id, nmdate, nmtime and nmregard.
    const std::string p = k->linkPrefix;
    return {p + "_id", p + "date", p + "time", p + "regard"};
}

bool goCurrentLinkRow()
{
    const std::string u_id = textOf(core::globalValue("nu_id"));
    if (u_id.empty())
        return false;
    rt::WorkArea& w = linkArea();
    if (const uint32_t r = findRow(w, u_id)) {
        w.go(r);
        return true;
    }
    w.appendBlank();
    w.replace("U_ID", Value::character(u_id));
    w.flush();
    return true;
}

bool writeCurrentLink(int kind, const LinkedItem* item)
{
    // The kind is checked first, so a wrong one raises its error before a row can be appended.
    const LinkColumns c = linkColumns(kind);
    if (!goCurrentLinkRow())
        return false;
    rt::WorkArea& w = linkArea();
    if (item) {
        w.replace(c.id, item->cm_id);
        w.replace(c.date, item->date);
        w.replace(c.time, item->time);
        w.replace(c.regard, item->regard);
    } else {
        w.replace(c.id, Value::character(""));
        // Day number 0 stands for the empty date.
        w.replace(c.date, Value::date(0));
        w.replace(c.time, Value::character(""));
        w.replace(c.regard, Value::character(""));
    }
    w.flush();
    reloadGlobals(w, c);
    return true;
}

void followItemEdit(int kind, std::string_view u_id, const LinkedItem& item)
{
    const LinkColumns c = linkColumns(kind);
    const std::string wantedU = core::trimmed(u_id);
    const std::string wantedId = textOf(item.cm_id);
    // Without this test an empty item id would match a customer's row whose link of this kind is
    // empty, and would put a date and time into it.
    if (wantedU.empty() || wantedId.empty())
        return;
    rt::WorkArea& w = linkArea();
    // The position has to be noted before findRow, which moves the pointer even when it finds
    // nothing.
    const uint32_t saved = w.recno();
    const bool wasEof = w.eof();
    const uint32_t r = findRow(w, wantedU, c.id, wantedId);
    if (r) {
        w.go(r);
        w.replace(c.date, item.date);
        w.replace(c.time, item.time);
        w.replace(c.regard, item.regard);
        w.flush();
        if (wantedU == textOf(core::globalValue("nu_id")))
            reloadGlobals(w, c);
    }
    // A saved number beyond the last row, such as 6 in a table of 5, cannot be gone to, so end of
    // file is restored instead.
    if (wasEof || saved > w.reccount())
        w.goEof();
    else
        w.go(saved);
}

} // namespace kw::management

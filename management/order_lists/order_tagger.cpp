/*
 * Runs the shared tagger over the vendor's order list and reads back the rows left tagged.
 * tagOrders remakes the list and opens the tagger on it; taggedOrders then walks the cursor
 * xxorders, so it reports whatever that list holds when it is called.
 */
#include "management/order_lists/order_tagger.h"

#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "lists/tagging/current_list.h"
#include "management/order_lists/list_rows.h"
#include "runtime/table/work_area.h"

namespace kw::management {

using rt::Value;

std::string tagOrders(std::string_view listField, const std::string& caption,
                      const std::function<void(lists::TaggerArguments&)>& buttons)
{
    // The same command text makes the list here and goes to the tagger as its open text, so both
    // work from one definition.
    const std::string openText = "DO makearray WITH \"" + vendorFieldText(listField) + "\"";
    core::callProcedure("singlelinecommands", {Value::character(openText)});
    lists::TaggerArguments a;
    a.listName = "TAGORDERS";
    a.controlSource = "xxorders";
    a.openText = openText;
    a.caption = caption;
    a.vendor = core::vendorText("v_id");
    a.application = "KWANTA";
    buttons(a);
    a.returnMarker = true;
    a.lockWindow = true;
    const Value answer = core::callProcedure("tagger_xxx", a.values());
    const std::string result = answer.isCharacter() ? answer.text() : std::string();
    // Both tests are needed: an answer that begins with "OK" but has no "<tag>" part counts as
    // nothing chosen.
    if (result.rfind("OK", 0) != 0 || result.find("<tag>") == std::string::npos)
        return {};
    return result;
}

std::vector<TaggedOrder> taggedOrders()
{
    std::vector<TaggedOrder> rows;
    rt::WorkArea& c = lists::listCursor("xxorders");
    const lists::Marker m = lists::currentMarker();
    for (uint32_t r = 1; r <= c.reccount(); ++r) {
        c.go(r);
        if (c.deleted())
            continue;
        const Value f1 = c.value("f1");
        if (f1.isCharacter() && lists::isTagged(f1.text(), m))
            rows.push_back({r, c.value("f3").text()});
    }
    return rows;
}

} // namespace kw::management

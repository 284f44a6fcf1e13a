/*
 * Turns the product list named in oxvln_name into working lines of the order in o_id. Rows of
 * another order are dealt with first, then an initial-only call stops if the order has lines, and
 * only then is the list read. Each product key of the list is looked up in the catalog for its
 * style and colour, and that pair goes to addCatalogLine. The scans go by record number and leave
 * the working lines and the catalog on the row where they stopped; the selected work area is put
 * back at the end.
 */
#include "editions/qel/programs/product_list_lines.h"

#include "core/startup/startup_runtime.h"
#include "core/tables/table_open.h"
#include "core/tables/table_use.h"
#include "core/tables/work_area_numbers.h"
#include "editions/qel/catalog_screen/catalog_program.h"
#include "editions/qel/hook_library/row_values.h"
#include "orders/working_lines/line_table.h"
#include "runtime/expr/registry.h"
#include "runtime/table/work_areas.h"
#include "runtime/value/text_trim.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace kw::editions::qel {

using rt::Value;

namespace {

bool itemRow(const rt::WorkArea& w) { return !w.deleted() && fieldText(w, "ZORD") == orders::kItemRow; }

// Whether the working lines hold an item row of another order than this.
bool holdsOtherOrder(rt::WorkArea& itt, const std::string& order)
{
    for (uint32_t r = 1; r <= itt.reccount(); ++r) {
        itt.go(r);
        if (itemRow(itt) && fieldText(itt, "O_ID") != order)
            return true;
    }
    return false;
}

// Working rows must be item rows to count, while a saved row counts whatever its ZORD. The saved
// lines are read only when no working row matched, and if their area cannot be had the order
// passes as having none.
bool hasLines(rt::WorkArea& itt, const std::string& order)
{
    for (uint32_t r = 1; r <= itt.reccount(); ++r) {
        itt.go(r);
        if (itemRow(itt) && fieldText(itt, "O_ID") == order)
            return true;
    }
    core::TableUse saved(core::kOrderLinesArea);
    if (rt::WorkArea* dtl = saved.area())
        for (uint32_t r = 1; r <= dtl->reccount(); ++r) {
            dtl->go(r);
            if (!dtl->deleted() && fieldText(*dtl, "O_ID") == order)
                return true;
        }
    return false;
}

// The products of the list in its own order, each once.
std::vector<std::string> listProducts(const std::string& list)
{
    std::vector<std::string> products;
    core::TableUse lists(core::kProductListsArea);
    rt::WorkArea* pls = lists.area();
    if (!pls)
        return products;
    for (uint32_t r = 1; r <= pls->reccount(); ++r) {
        pls->go(r);
        if (pls->deleted() || fieldText(*pls, "VLN_NAME") != list)
            continue;
        std::string product = fieldText(*pls, "X_ID");
        // The linear search keeps the list's own order, which a sorted set would lose: rows with
        // X_ID B, A, B give B, A.
        if (!product.empty() && std::find(products.begin(), products.end(), product) == products.end())
            products.push_back(std::move(product));
    }
    return products;
}

// The style and colour of the catalog's orderable product with the key.
bool catalogProduct(const std::string& key, std::string& style, std::string& colour)
{
    rt::WorkAreas& areas = rt::workAreas();
    // The catalog may not be open yet at this step. The second test catches an open that did not
    // succeed; each product then counts as not offered and no line is added.
    if (!areas.used(core::kCatalogLinesArea))
        core::xxopen(core::kCatalogLinesArea);
    if (!areas.used(core::kCatalogLinesArea))
        return false;
    rt::WorkArea& lin = areas.at(core::kCatalogLinesArea);
    for (uint32_t r = 1; r <= lin.reccount(); ++r) {
        lin.go(r);
        // A row with the right key but without LIN_PICK does not end the search, so a later row
        // with the same key can still supply the style and colour.
        if (lin.deleted() || fieldText(lin, "X_ID") != key || !fieldFlag(lin, "LIN_PICK"))
            continue;
        style = fieldText(lin, "SCODE");
        colour = fieldText(lin, "CCODE");
        return true;
    }
    return false;
}

} // namespace

int pickProductListLines(bool initialOnly)
{
    const std::string list = rt::trimmed(core::globalText("oxvln_name"));
    const std::string order = rt::trimmed(core::globalText("o_id"));
    // Leaving here, before itemtzap can run, keeps the working lines untouched when no list or no
    // order is set.
    if (list.empty() || order.empty())
        return 0;
    rt::WorkAreas& areas = rt::workAreas();
    // The destructor puts the selection back on every way out, the early return and an exception
    // included. It is taken before workingLines and the scans, which may select other areas.
    struct Reselect {
        int area;
        ~Reselect() { rt::workAreas().select(area); }
    } reselect{areas.selected()};
    rt::WorkArea& itt = orders::workingLines();
    if (holdsOtherOrder(itt, order))
        core::callProcedure("itemtzap");
    if (initialOnly && hasLines(itt, order))
        return 0;
    int added = 0;
    for (const std::string& key : listProducts(list)) {
        std::string style, colour;
        // Only a line that addCatalogLine accepts is counted: of five listed products, one missing
        // from the catalog and one refused leave a result of 3.
        if (catalogProduct(key, style, colour) && addCatalogLine(style, colour))
            ++added;
    }
    return added;
}

void registerProductListLines(rt::ProcedureRegistry& registry)
{
    registry.addProgram("xxplnQel", [](rt::ProcedureCall& c) {
        // Read without growing the call: the new-order step passes nothing.
        const rt::ProcedureCall& call = c;
        const Value& flag = call.arg(0);
        return Value::numeric(pickProductListLines(flag.isLogical() && flag.logical()), 0);
    });
}

} // namespace kw::editions::qel

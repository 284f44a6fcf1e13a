/*
 * Looks a work area up in a fixed table and publishes its list definition and screen prefix as two
 * globals.
 */
#include "management/order_lists/scrpickarr.h"

#include "lists/tagging/current_list.h"

#include <array>

namespace kw::management {

namespace {

struct CodePicker {
    int workArea;
    const char* listId;
    const char* prefix;
};
constexpr std::array<CodePicker, 7> kPickers{{{30, "_QPD11G566", "pp"},
                                              {31, "_QPF0R41DV", "dd"},
                                              {32, "_QPF0R7N7I", "qq"},
                                              {34, "_QPP0WHFQP", "nc"},
                                              {35, "_QPP0XDBI4", "nm"},
                                              {36, "_QPP0XFLZF", "nt"},
                                              {37, "_QPP0XHWHW", "no"}}};

} // namespace

void scrpickarr(int workArea)
{
    // The first match ends the search, so a work area needs just one row. For 34 this sets a_id to
    // _QPP0WHFQP and dospr to nc; for 33, which has no row, neither global is touched.
    for (const CodePicker& p : kPickers) {
        if (p.workArea != workArea)
            continue;
        lists::setGlobalValue("a_id", rt::Value::character(p.listId));
        lists::setGlobalValue("dospr", rt::Value::character(p.prefix));
        return;
    }
}

} // namespace kw::management

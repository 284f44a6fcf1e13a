#pragma once
// The demo list screen of the order-list tests and the gallery: a tag list
// over the order list pair, sorted descending by the preference of "t09".
#include "management/order_lists/frm_list_screen.h"

namespace kw::test {

// A tag list over the order pair, sorted descending, one action.
class frm_demo_orders : public kw::management::frm_list_screen {
public:
    frm_demo_orders() : frm_list_screen(design()) {}
    static Design design()
    {
        Design d;
        d.screenName = "xxt09xxx";
        d.caption = "Tag Orders";
        d.listName = "lstXxo";
        d.tagList = true;
        d.sortCode = "t09";
        d.descending = true;
        d.sortMenuKind = "soc";
        d.pairBuilt = true;
        d.findMask = "101";
        d.actions = {{"cmdPrint", "\\<Print", ""}};
        return d;
    }
};

} // namespace kw::test

// The list screen that the order and customer lists share, as the demo tag
// screen over four orders, two of them tagged and a Find kept.
#include "core/messages/language_services.h"
#include "core/startup/startup_runtime.h"
#include "core/tables/table_open.h"
#include "gallery/gallery_program.h"
#include "management/customer_pick/frm_p08xxx.h"
#include "management/order_lists/demo_order_screen.h"
#include "management/order_lists/order_list_data.h"
#include "management/order_summary/frm_xxosrxxx.h"
#include "runtime/table/work_areas.h"
#include "support/screen_gallery.h"

#include <memory>

namespace kw::test {
namespace {

using kw::rt::Value;

// Sets up the data and settings that three list screens share, and registers those screens with
// the gallery. The constructor puts procedures, globals and work area settings in place before it
// adds the order rows and calls cst_fields. A screen's first lambda makes a new program, adjusts
// globals or records for its own picture and only then creates the form; its last lambda drops the
// program. The form works on this shared state, so the program is held outside the lambda and
// outlives the call that builds the screen.
struct OrderListProgram : GalleryProgram {
    OrderListProgram()
    {
        kw::core::ProgramRuntime& p = runtime();
        addMenuPrograms({"XEtagXXX", "XEeditap"});
        // Answers with a fixed true, so a caller that asks for this procedure by name goes on
        // without the real one.
        p.registry.add("XEsocQEL", [](kw::rt::ProcedureCall&) { return Value::logical(true); });
        // The tag count of order writing, over the list cursor.
        addTaggedOrderCount();
        setTagListGlobals();
        p.globals.setPublic("prfsab_t09", Value::numeric(4, 0));
        // The replaces act on the current record of work area 1. varr_t09n and varr_a09 get the
        // same constant, so those two settings name one list, while varr_t09c and varr_p08 name
        // two others.
        kw::rt::WorkArea& ven = kw::rt::workAreas().at(1);
        ven.replace("varr_t09c", Value::character(order_lists::kPairByCustomer));
        ven.replace("varr_t09n", Value::character(order_lists::kPairByOrder));
        ven.replace("varr_a09", Value::character(order_lists::kPairByOrder));
        ven.replace("varr_p08", Value::character(order_lists::kCustomerList));
        order_lists::addOrderListData();
        kw::core::callProcedure("cst_fields");
    }
};

// Shared by the three screens below, which hold one program at a time: the reset at the end of one
// screen has to come before the next one builds its own.
std::shared_ptr<OrderListProgram> orderListProgram;

} // namespace

KW_GALLERY_SCREEN(order_list_screen)
{
    return GalleryScreen{"order_list_screen",
                         [] {
                             orderListProgram = std::make_shared<OrderListProgram>();
                             // Two rows tagged, as clicks would leave them.
                             return shownForm(new frm_demo_orders, {}, [] { tagRows("xxorders", {2, 3}); });
                         },
                         {"xxt09xxx", "lblQscan", "txtQscan", "lblFindStatus", "txtArrPrompt", "lstXxo", "txtNoo",
                          "cmd_tag_all", "cmd_untag_all", "cmdPrint", "cmdClose"},
                         {640, 480},
                         [] { orderListProgram.reset(); }};
}

KW_GALLERY_SCREEN(xxp08xxx)
{
    return GalleryScreen{"xxp08xxx",
                         [] {
                             orderListProgram = std::make_shared<OrderListProgram>();
                             // Takes the same constant that the constructor stored in varr_p08, so
                             // the list made here is the one that setting names. It is made before
                             // the form exists.
                             kw::core::callProcedure("makearray", {Value::character(order_lists::kCustomerList)});
                             // Set after makearray, so the 3 stands whatever that procedure does
                             // with the variable, and before the form is created.
                             kw::core::setGlobal("nrecno", Value::numeric(3, 0));
                             return shownForm(new kw::management::frm_p08xxx, {Value::logical(false)});
                         },
                         {"xxp08xxx", "lblQscan", "txtQscan", "txtArrPrompt", "lstXxn", "txtNoo", "cmd_oc_ok",
                          "cmdNewOrder", "cmd_oc_cancel"},
                         {640, 480},
                         [] { orderListProgram.reset(); }};
}

KW_GALLERY_SCREEN(xxosrxxx)
{
    return GalleryScreen{"xxosrxxx",
                         [] {
                             orderListProgram = std::make_shared<OrderListProgram>();
                             kw::core::setGlobal("prfosr_das", Value::logical(true));
                             // Gives the orders different states so that the summary has more than
                             // one kind to count. A replace acts on the record that the last go
                             // reached, so the pairs must stay together: record 2 becomes sent to
                             // the outbox side with o_notsent false and o_outbox true, record 3
                             // gets o_qtyxavl, and record 4 gets another customer id. Record 1 is
                             // not touched here.
                             kw::rt::WorkArea& hdr = kw::rt::workAreas().at(9);
                             hdr.go(2);
                             hdr.replace("o_notsent", Value::logical(false));
                             hdr.replace("o_outbox", Value::logical(true));
                             hdr.go(3);
                             hdr.replace("o_qtyxavl", Value::logical(true));
                             hdr.go(4);
                             hdr.replace("n_id", Value::character("_DM1GONE00"));
                             // Comes after the last replace and before the form is created, so the
                             // form starts from the finished records.
                             hdr.flush();
                             return shownForm(new kw::management::frm_xxosrxxx, {});
                         },
                         {"xxosrxxx",          "lblOpen",     "cmdOpenCust", "txtOpenCust",       "cmdOpenConf",
                          "txtOpenConf",       "cmdOpenZero", "cmdOpenModl", "lblClosed",         "cmdClosObox",
                          "cmdClosSent",       "cmdClosMiss", "lblOrphaned", "cmdOrphOpen",       "cmdOrphClos",
                          "cmdSummaryMessage", "txtMsgTitle", "edtMsgText",  "chkDisplaySummary", "cmdContinue"},
                         {640, 480},
                         [] { orderListProgram.reset(); }};
}

} // namespace kw::test

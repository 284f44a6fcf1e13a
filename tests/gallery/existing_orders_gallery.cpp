// The screens of existing orders over the demo orders: Existing Orders on
// the current customer's orders, Reassign Orders with two rows tagged, the
// order status of a sent order, and Assign Orphaned Orders with one row
// tagged (its list shows every order here).
#include "core/startup/startup_runtime.h"
#include "core/tables/table_open.h"
#include "core/tables/work_area_numbers.h"
#include "gallery/gallery_program.h"
#include "management/existing_orders/frm_p09xxx.h"
#include "management/existing_orders/frm_xxeditos.h"
#include "management/orphans/frm_o09xxx.h"
#include "management/order_lists/order_list_data.h"
#include "management/reassign/frm_r09xxx.h"
#include "runtime/table/work_areas.h"
#include "support/screen_gallery.h"

#include <memory>

namespace kw::test {
namespace {

using kw::rt::Value;

struct ExistingOrdersProgram : GalleryProgram {
    ExistingOrdersProgram()
    {
        kw::core::ProgramRuntime& p = runtime();
        addMenuPrograms({"XEeditap", "XEtagXXX", "XEr09XXX", "XEo09XXX"});
        p.registry.add("XEsobQEL", [](kw::rt::ProcedureCall&) { return Value::logical(true); });
        addTaggedOrderCount();
        setTagListGlobals();
        p.globals.setPublic("new", Value::logical(false));
        p.globals.setPublic("prfsab_p09", Value::numeric(4, 0));
        kw::rt::WorkArea& ven = kw::rt::workAreas().at(1);
        for (const char* field : {"varr_a09", "varr_c09", "varr_r09", "varr_o09"})
            ven.replace(field, Value::character(order_lists::kPairByOrder));
        ven.replace("varr_p08", Value::character(order_lists::kCustomerList));
        order_lists::addOrderListData();
        for (int wa : {kw::core::kCustomerArea, kw::core::kHeaderArea})
            kw::core::public123(wa, 1, false);
        kw::core::callProcedure("cst_fields");
        kw::core::callProcedure("makearray", {Value::character(order_lists::kCustomerList)});
        // Current: Coral Inn and its order 10002, sent.
        kw::rt::WorkArea& hdr = kw::rt::workAreas().at(9);
        hdr.go(4);
        hdr.replace("o_notsent", Value::logical(false));
        hdr.flush();
        p.globals.assign("nrecno", Value::numeric(3, 0));
        p.globals.assign("orecno", Value::numeric(4, 0));
        kw::core::callProcedure("publicvals", {Value::numeric(0, 0)});
    }
};

std::shared_ptr<ExistingOrdersProgram> program;

} // namespace

KW_GALLERY_SCREEN(xxp09xxx)
{
    return GalleryScreen{"xxp09xxx",
                         [] {
                             program = std::make_shared<ExistingOrdersProgram>();
                             return shownForm(new kw::management::frm_p09xxx);
                         },
                         {"xxp09xxx", "lblQscan", "txtQscan", "lblFindStatus", "txtArrPrompt", "lstXxo", "txtNoo",
                          "cmd_oc_ok", "cmd_oc_cancel", "cmdShowAll", "cmdCustOrders"},
                         {640, 480},
                         [] { program.reset(); }};
}

KW_GALLERY_SCREEN(xxr09xxx)
{
    return GalleryScreen{"xxr09xxx",
                         [] {
                             program = std::make_shared<ExistingOrdersProgram>();
                             return shownForm(new kw::management::frm_r09xxx, {}, [] { tagRows("xxorders", {1, 3}); });
                         },
                         {"xxr09xxx", "lblQscan", "txtQscan", "txtArrPrompt", "lstXxo", "txtNoo", "cmd_tag_all",
                          "cmd_untag_all", "cmdPickCust", "cmdClose"},
                         {640, 480},
                         [] { program.reset(); }};
}

KW_GALLERY_SCREEN(xxeditos)
{
    return GalleryScreen{
        "xxeditos",
        [] {
            program = std::make_shared<ExistingOrdersProgram>();
            return shownForm(new kw::management::frm_xxeditos);
        },
        {"xxeditos", "chkEditable", "chkAvupdate", "cmgSrc", "Cmd_src_save", "Cmd_src_refresh", "Cmd_src_cancel"},
        {},
        [] { program.reset(); }};
}

KW_GALLERY_SCREEN(xxo09xxx)
{
    return GalleryScreen{"xxo09xxx",
                         [] {
                             program = std::make_shared<ExistingOrdersProgram>();
                             return shownForm(new kw::management::frm_o09xxx, {}, [] { tagRows("xxorders", {2}); });
                         },
                         {"xxo09xxx", "lblQscan", "txtQscan", "txtArrPrompt", "lstXxo", "txtNoo", "cmd_tag_all",
                          "cmd_untag_all", "cmdPickCust", "cmdDelete", "cmdClose"},
                         {640, 480},
                         [] { program.reset(); }};
}

} // namespace kw::test

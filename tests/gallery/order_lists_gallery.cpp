// The list screen that the order and customer lists share, as the demo tag
// screen over four orders, two of them tagged and a Find kept.
#include "core/messages/language_services.h"
#include "core/messages/menu_names.h"
#include "core/startup/startup_runtime.h"
#include "core/tables/table_open.h"
#include "editions/program_register.h"
#include "lists/tagging/current_list.h"
#include "management/customer_pick/frm_p08xxx.h"
#include "management/order_lists/demo_order_screen.h"
#include "management/order_lists/order_list_data.h"
#include "management/order_summary/frm_xxosrxxx.h"
#include "runtime/expr/settings.h"
#include "runtime/os/paths.h"
#include "runtime/ui/scripted_ui.h"
#include "support/demo_install.h"
#include "support/screen_gallery.h"

#include <QApplication>
#include <QTemporaryDir>

#include <memory>

namespace kw::test {
namespace {

using kw::rt::Value;

struct OrderListProgram {
    QTemporaryDir dir;
    std::string savedFolder = kw::rt::programFolder();
    kw::rt::LangSettings savedSettings = kw::rt::settings();

    OrderListProgram()
    {
        installDemo(dir.path());
        kw::rt::setProgramFolder(dir.path().toStdString());
        kw::rt::setUi(std::make_unique<kw::rt::ScriptedUi>());
        kw::rt::settings().deleted = true;
        kw::rt::settings().exact = true;
        kw::core::ProgramRuntime& p = kw::core::installProgramRuntime();
        kw::editions::registerProgram(p.registry, p.forms);
        kw::core::xxopen(1);
        kw::core::addMenuProgram(p.interpreter, "XEtagXXX", "");
        kw::core::addMenuProgram(p.interpreter, "XEeditap", "");
        p.registry.add("XEsocQEL", [](kw::rt::ProcedureCall&) { return Value::logical(true); });
        // The tag count of order writing, over the list cursor.
        p.registry.add("expotagged", [](kw::rt::ProcedureCall&) {
            kw::rt::WorkArea& c = kw::lists::listCursor("xxorders");
            int n = 0;
            for (uint32_t r = 1; r <= c.reccount(); ++r) {
                c.go(r);
                n += c.value("f1").text().rfind("->", 0) == 0;
            }
            return Value::numeric(n, 0);
        });
        for (const char* name : {"dfelem", "orecno", "nrecno", "marklen"})
            p.globals.setPublic(name, Value::numeric(0, 0));
        p.globals.setPublic("marklen", Value::numeric(2, 0));
        p.globals.setPublic("marker", Value::character("->"));
        p.globals.setPublic("qscan", Value::character(""));
        p.globals.setPublic("prfsab_t09", Value::numeric(4, 0));
        kw::rt::WorkArea& ven = kw::rt::workAreas().at(1);
        ven.replace("varr_t09c", Value::character(order_lists::kPairByCustomer));
        ven.replace("varr_t09n", Value::character(order_lists::kPairByOrder));
        ven.replace("varr_a09", Value::character(order_lists::kPairByOrder));
        ven.replace("varr_p08", Value::character(order_lists::kCustomerList));
        order_lists::addOrderListData();
        kw::core::callProcedure("cst_fields");
    }
    ~OrderListProgram()
    {
        kw::core::removeProgramRuntime();
        kw::rt::settings() = savedSettings;
        kw::rt::setUi(nullptr);
        kw::rt::setProgramFolder(savedFolder);
    }
};

std::shared_ptr<OrderListProgram> orderListProgram;

QWidget* shown(kw::rt::Form* form, std::vector<Value> args)
{
    form->create(args);
    form->Refresh();
    form->show();
    QApplication::setActiveWindow(form);
    return form;
}

} // namespace

KW_GALLERY_SCREEN(order_list_screen)
{
    return GalleryScreen{"order_list_screen",
                         [] {
                             orderListProgram = std::make_shared<OrderListProgram>();
                             auto* form = new frm_demo_orders;
                             std::vector<Value> args;
                             form->create(args);
                             // Two rows tagged, as clicks would leave them.
                             kw::rt::WorkArea& c = kw::lists::listCursor("xxorders");
                             for (uint32_t r : {2u, 3u}) {
                                 c.go(r);
                                 c.replace("f1", Value::character("->" + c.value("f1").text()));
                             }
                             form->Refresh();
                             form->show();
                             QApplication::setActiveWindow(form);
                             return form;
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
                             kw::core::callProcedure("makearray", {Value::character(order_lists::kCustomerList)});
                             kw::core::setGlobal("nrecno", Value::numeric(3, 0));
                             return shown(new kw::management::frm_p08xxx, {Value::logical(false)});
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
                             kw::rt::WorkArea& hdr = kw::rt::workAreas().at(9);
                             hdr.go(2);
                             hdr.replace("o_notsent", Value::logical(false));
                             hdr.replace("o_outbox", Value::logical(true));
                             hdr.go(3);
                             hdr.replace("o_qtyxavl", Value::logical(true));
                             hdr.go(4);
                             hdr.replace("n_id", Value::character("_DM1GONE00"));
                             hdr.flush();
                             return shown(new kw::management::frm_xxosrxxx, {});
                         },
                         {"xxosrxxx",          "lblOpen",     "cmdOpenCust", "txtOpenCust",       "cmdOpenConf",
                          "txtOpenConf",       "cmdOpenZero", "cmdOpenModl", "lblClosed",         "cmdClosObox",
                          "cmdClosSent",       "cmdClosMiss", "lblOrphaned", "cmdOrphOpen",       "cmdOrphClos",
                          "cmdSummaryMessage", "txtMsgTitle", "edtMsgText",  "chkDisplaySummary", "cmdContinue"},
                         {640, 480},
                         [] { orderListProgram.reset(); }};
}

} // namespace kw::test

// The screens of existing orders over the demo orders: Existing Orders on
// the current customer's orders, Reassign Orders with two rows tagged, the
// order status of a sent order, and Assign Orphaned Orders with one row
// tagged (its list shows every order here).
#include "core/messages/menu_names.h"
#include "core/startup/startup_runtime.h"
#include "core/tables/table_open.h"
#include "core/tables/work_area_numbers.h"
#include "editions/program_register.h"
#include "lists/tagging/current_list.h"
#include "management/existing_orders/frm_p09xxx.h"
#include "management/existing_orders/frm_xxeditos.h"
#include "management/orphans/frm_o09xxx.h"
#include "management/order_lists/order_list_data.h"
#include "management/reassign/frm_r09xxx.h"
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

// One set-up for all four screens: the demo, the tag-list globals, the order data and a current
// customer and order. The screens differ only in the form they create and the rows they tag.
struct ExistingOrdersProgram {
    QTemporaryDir dir;
    std::string savedFolder = kw::rt::programFolder();
    // A full copy taken before the body changes anything, so the destructor puts back every
    // setting and not only the two set below.
    kw::rt::LangSettings savedSettings = kw::rt::settings();

    ExistingOrdersProgram()
    {
        installDemo(dir.path());
        kw::rt::setProgramFolder(dir.path().toStdString());
        kw::rt::setUi(std::make_unique<kw::rt::ScriptedUi>());
        // With deleted on, records marked as deleted are skipped; with exact on, strings match
        // only over their whole length and not on a common start.
        kw::rt::settings().deleted = true;
        kw::rt::settings().exact = true;
        kw::core::ProgramRuntime& p = kw::core::installProgramRuntime();
        kw::editions::registerProgram(p.registry, p.forms);
        // Area 1 is the one fetched as ven further down, so it must be open before its fields are
        // replaced.
        kw::core::xxopen(1);
        for (const char* menu : {"XEeditap", "XEtagXXX", "XEr09XXX", "XEo09XXX"})
            kw::core::addMenuProgram(p.interpreter, menu, "");
        // Answers true without doing any work, whatever arguments it is given.
        p.registry.add("XEsobQEL", [](kw::rt::ProcedureCall&) { return Value::logical(true); });
        // Counts the tagged rows of the order list. The cursor is looked up at each call, so the
        // count follows the list as it is then. The walk moves the cursor and leaves it on the
        // last row.
        p.registry.add("expotagged", [](kw::rt::ProcedureCall&) {
            kw::rt::WorkArea& c = kw::lists::listCursor("xxorders");
            int n = 0;
            // Record numbers start at 1 and run up to and including reccount; an empty list skips
            // the loop and gives 0.
            for (uint32_t r = 1; r <= c.reccount(); ++r) {
                c.go(r);
                // rfind with position 0 can match only at the very start, so "->" further along
                // the text does not count. The comparison adds 1 or 0.
                n += c.value("f1").text().rfind("->", 0) == 0;
            }
            return Value::numeric(n, 0);
        });
        // Starts the three at zero; nrecno and orecno get their real values at the end, once the
        // order data is there.
        for (const char* name : {"dfelem", "orecno", "nrecno"})
            p.globals.setPublic(name, Value::numeric(0, 0));
        // Must equal the length of the marker set next: "->" is two characters.
        p.globals.setPublic("marklen", Value::numeric(2, 0));
        p.globals.setPublic("marker", Value::character("->"));
        p.globals.setPublic("qscan", Value::character(""));
        p.globals.setPublic("new", Value::logical(false));
        p.globals.setPublic("prfsab_p09", Value::numeric(4, 0));
        kw::rt::WorkArea& ven = kw::rt::workAreas().at(1);
        for (const char* field : {"varr_a09", "varr_c09", "varr_r09", "varr_o09"})
            ven.replace(field, Value::character(order_lists::kPairByOrder));
        // The same list name is passed to makearray below, so the vendor record and the list that
        // is built agree.
        ven.replace("varr_p08", Value::character(order_lists::kCustomerList));
        // The sample records go in before the steps below that work on the customer and header
        // areas and build the customer list.
        order_lists::addOrderListData();
        for (int wa : {kw::core::kCustomerArea, kw::core::kHeaderArea})
            kw::core::public123(wa, 1, false);
        kw::core::callProcedure("cst_fields");
        kw::core::callProcedure("makearray", {Value::character(order_lists::kCustomerList)});
        // Current: Coral Inn and its order 10002, sent.
        kw::rt::WorkArea& hdr = kw::rt::workAreas().at(9);
        // Record 4 is the order made current below through orecno. Clearing o_notsent is what
        // makes it a sent order for the status screen.
        hdr.go(4);
        hdr.replace("o_notsent", Value::logical(false));
        hdr.flush();
        // Both globals were created above, so they are assigned here and not published again.
        // orecno 4 is the header record just changed, and publicvals runs last so that it works
        // from these numbers.
        p.globals.assign("nrecno", Value::numeric(3, 0));
        p.globals.assign("orecno", Value::numeric(4, 0));
        kw::core::callProcedure("publicvals", {Value::numeric(0, 0)});
    }
    // Removes the runtime before the settings, Ui and folder it ran with are put back. The
    // temporary folder follows when the members are destroyed.
    ~ExistingOrdersProgram()
    {
        kw::core::removeProgramRuntime();
        kw::rt::settings() = savedSettings;
        kw::rt::setUi(nullptr);
        kw::rt::setProgramFolder(savedFolder);
    }
};

// One at a time: reset it before making another, or the old destructor would take down the runtime
// of the new program.
std::shared_ptr<ExistingOrdersProgram> program;

// For screens that need no change between create and Refresh. The two tagging screens spell out
// the same steps so that they can mark rows in between.
QWidget* shown(kw::rt::Form* form)
{
    std::vector<Value> args;
    form->create(args);
    form->Refresh();
    form->show();
    QApplication::setActiveWindow(form);
    return form;
}

} // namespace

KW_GALLERY_SCREEN(xxp09xxx)
{
    return GalleryScreen{"xxp09xxx",
                         [] {
                             program = std::make_shared<ExistingOrdersProgram>();
                             return shown(new kw::management::frm_p09xxx);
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
                             auto* form = new kw::management::frm_r09xxx;
                             std::vector<Value> args;
                             form->create(args);
                             kw::rt::WorkArea& c = kw::lists::listCursor("xxorders");
                             // Tags rows 1 and 3 and leaves row 2 alone, so expotagged gives 2.
                             // The marks go in after create and before Refresh, so the form is
                             // first shown with them.
                             for (uint32_t r : {1u, 3u}) {
                                 c.go(r);
                                 // Puts the marker in front of the row's text and keeps the rest.
                                 // The count looks only for this prefix.
                                 c.replace("f1", Value::character("->" + c.value("f1").text()));
                             }
                             form->Refresh();
                             form->show();
                             QApplication::setActiveWindow(form);
                             return form;
                         },
                         {"xxr09xxx", "lblQscan", "txtQscan", "txtArrPrompt", "lstXxo", "txtNoo", "cmd_tag_all",
                          "cmd_untag_all", "cmdPickCust", "cmdClose"},
                         {640, 480},
                         [] { program.reset(); }};
}

KW_GALLERY_SCREEN(xxeditos)
{
    return GalleryScreen{"xxeditos",
                         [] {
                             program = std::make_shared<ExistingOrdersProgram>();
                             // Needs no list or tags: it relies on the current order that the
                             // constructor selected and marked as sent.
                             return shown(new kw::management::frm_xxeditos);
                         },
                         {"xxeditos", "chkEditable", "chkAvupdate", "cmgSrc", "Cmd_src_save", "Cmd_src_refresh",
                          "Cmd_src_cancel"},
                         {},
                         [] { program.reset(); }};
}

KW_GALLERY_SCREEN(xxo09xxx)
{
    return GalleryScreen{"xxo09xxx",
                         [] {
                             program = std::make_shared<ExistingOrdersProgram>();
                             auto* form = new kw::management::frm_o09xxx;
                             std::vector<Value> args;
                             form->create(args);
                             kw::rt::WorkArea& c = kw::lists::listCursor("xxorders");
                             // Only row 2 is tagged here, so expotagged gives 1.
                             c.go(2);
                             c.replace("f1", Value::character("->" + c.value("f1").text()));
                             form->Refresh();
                             form->show();
                             QApplication::setActiveWindow(form);
                             return form;
                         },
                         {"xxo09xxx", "lblQscan", "txtQscan", "txtArrPrompt", "lstXxo", "txtNoo", "cmd_tag_all",
                          "cmd_untag_all", "cmdPickCust", "cmdDelete", "cmdClose"},
                         {640, 480},
                         [] { program.reset(); }};
}

} // namespace kw::test

// The base forms of the edition's screens, opened by name and driven by
// their buttons: the account form that stays open when its check refuses a
// Save, the customer form's name rule, the cloning form's Cancel that keeps
// the caller's oc and stores nothing, the drop-ship form of a sent order and
// its Remove question, the header-kept drop-ship form's Clear Address and
// picker, the logo form's steps, and the two toolbars.
#include "classes/app_forms/frm_bto.h"
#include "classes/app_forms/frm_drp.h"
#include "classes/app_forms/frm_drp_xxheader_dbf.h"
#include "classes/app_forms/frm_min.h"
#include "classes/app_toolbars/tbr_exit.h"
#include "classes/app_toolbars/tbr_itt_jpg.h"
#include "classes/base_controls/date_keys.h"
#include "classes/base_form/cmd_base.h"
#include "classes/classes_register.h"
#include "classes/pickers/cnt_pick_code_desc_variants.h"
#include "core/messages/language_services.h"
#include "core/messages/menu_names.h"
#include "core/tables/work_area_numbers.h"
#include "runtime/ui/form_runner.h"
#include "runtime/ui/form_test_hook.h"
#include "runtime/ui/keyboard.h"
#include "runtime/ui/menu_model.h"
#include "runtime/ui/object_ref.h"
#include "support/demo_program.h"
#include "support/error_of.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QTest>

namespace kw::test {
namespace {

using kw::rt::Value;

class RefusingAccount : public kw::classes::frm_min {
    Q_OBJECT
public:
    bool savecheck() override
    {
        ++checks;
        return allow;
    }
    bool allow = false;
    int checks = 0;
};

class NamedCustomer : public kw::classes::frm_bto {
    Q_OBJECT
public:
    NamedCustomer()
    {
        auto* box = new QLineEdit(this);
        box->setObjectName("txtnxName");
    }
    void currentobj() override { focused.push_back(property("currentobjparam").toInt()); }
    std::vector<int> focused;
};

class RefusingDropShip : public kw::classes::frm_drp {
    Q_OBJECT
public:
    bool savecheck() override { return false; }
};

class BaseFormsTest : public DemoProgramTest {
protected:
    void SetUp() override
    {
        DemoProgramTest::SetUp();
        kw::core::ProgramRuntime& p = kw::core::programRuntime();
        kw::classes::registerClasses(p.registry, p.forms);
        kw::core::addMenuProgram(p.interpreter, "XEedit", "m.editmenus = m.editmenus + 1\r\n");
        globals().setPublic("editmenus", Value::numeric(0, 0));
        p.forms.registerForm("refusing_min", [this] { return account = new RefusingAccount; });
        p.forms.registerForm("named_bto", [this] { return customer = new NamedCustomer; });
        p.forms.registerForm("refusing_drp", [] { return new RefusingDropShip; });
        p.forms.setTestHook(&hook);
        menusBefore = kw::rt::menus().menu(kw::rt::kSystemMenu).pads.size();
    }
    void TearDown() override
    {
        EXPECT_TRUE(hook.verify());
        kw::core::programRuntime().forms.setTestHook(nullptr);
        DemoProgramTest::TearDown();
    }
    Value open(const char* registered, const char* objectName, kw::rt::FormTestHook::Step step,
               std::vector<Value> args = {})
    {
        hook.expect(objectName, std::move(step));
        kw::rt::DoFormOptions o;
        o.args = std::move(args);
        return kw::core::programRuntime().forms.doForm(registered, o);
    }
    static void click(kw::rt::Form& f, const char* name) { kw::rt::clickButton(&f, name); }
    static bool enabled(kw::rt::Form& f, const char* name)
    {
        auto* w = f.findChild<QWidget*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w && w->isEnabled();
    }
    uint32_t customerRow(const char* name)
    {
        const uint32_t n =
            appendRow(kw::core::kCustomerArea,
                      {{"n_id", text("_CZ1")}, {"nxname", text(name)}, {"n_notsent", Value::logical(false)}});
        globals().setPublic("nrecno", Value::numeric(n, 0));
        globals().setPublic("n_id", text("_CZ1"));
        return n;
    }
    std::string storedName(uint32_t n)
    {
        kw::rt::WorkArea& cst = area(kw::core::kCustomerArea);
        cst.go(n);
        std::string s = cst.value("nxname").text();
        s.erase(s.find_last_not_of(' ') + 1);
        return s;
    }

    kw::rt::FormTestHook hook{[](const std::string& m) { ADD_FAILURE() << m; }};
    RefusingAccount* account = nullptr;
    NamedCustomer* customer = nullptr;
    size_t menusBefore = 0;
};

TEST_F(BaseFormsTest, ARefusedAccountSaveKeepsTheFormOpenAndWritesNothing)
{
    const uint32_t n = customerRow("Zebra Sports");
    globals().setPublic("nxname", text("Zebra Sports  "));
    open("refusing_min", "frm_min", [&](kw::rt::Form& f) {
        EXPECT_EQ(f.windowTitle(), "Zebra Sports - Account Info");
        kw::core::setGlobal("nxname", text("Typed Name"));
        click(f, "Cmd_src_save1");
        EXPECT_EQ(account->checks, 1);
        EXPECT_FALSE(f.isReleased()) << "a refused Save must not close the form";
        EXPECT_EQ(kw::core::globalText("nxname"), "Typed Name") << "what was typed stays";
        click(f, "Cmd_src_cancel1");
        EXPECT_TRUE(f.isReleased());
    });
    EXPECT_EQ(kw::core::globalValue("src").number(), 3);
    EXPECT_EQ(storedName(n), "Zebra Sports");
    EXPECT_EQ(kw::core::globalText("nxname").substr(0, 12), "Zebra Sports") << "Cancel reloads the customer";
    EXPECT_EQ(kw::rt::menus().menu(kw::rt::kSystemMenu).pads.size(), menusBefore);

    open("refusing_min", "frm_min", [&](kw::rt::Form& f) {
        account->allow = true;
        kw::core::setGlobal("nxname", text("Zebra Sports West"));
        click(f, "Cmd_src_save1");
        EXPECT_TRUE(f.isReleased());
    });
    EXPECT_EQ(kw::core::globalValue("src").number(), 1);
    EXPECT_EQ(storedName(n), "Zebra Sports West");
    EXPECT_TRUE(area(kw::core::kCustomerArea).value("n_notsent").logical());
    EXPECT_EQ(area(kw::core::kCustomerArea).value("n_update").julianDay(), kw::classes::todayJulian());
}

TEST_F(BaseFormsTest, TheCustomerFormRefusesAnEmptyNameAndFocusesItsGroup)
{
    globals().setPublic("n_notsent", Value::logical(false));
    open("named_bto", "frm_bto",
         [&](kw::rt::Form& f) {
             EXPECT_EQ(customer->focused, (std::vector<int>{1})) << "a creation argument that is no number gives 1";
             EXPECT_EQ(kw::core::globalText("spralias"), "bto");
             ui_->expectBox(1, "You must specify a Customer Name.");
             click(f, "Cmd_src_save1");
             EXPECT_FALSE(f.isReleased());
             EXPECT_EQ(ui_->shown().back().title, "Conflict");
             EXPECT_FALSE(kw::core::globalFlag("n_notsent"));
             f.findChild<QLineEdit*>("txtnxName")->setText("Harbor Linens");
             click(f, "Cmd_src_save1");
             EXPECT_TRUE(f.isReleased());
         },
         {text("x")});
    EXPECT_TRUE(kw::core::globalFlag("n_notsent"));
    EXPECT_EQ(kw::core::globalValue("src").number(), 1);
    EXPECT_EQ(kw::core::globalValue("editmenus").number(), 1) << "the edit menu was installed";
    EXPECT_EQ(kw::rt::menus().menu(kw::rt::kSystemMenu).pads.size(), menusBefore);

    open("named_bto", "frm_bto",
         [&](kw::rt::Form& f) {
             EXPECT_EQ(customer->focused, (std::vector<int>{3}));
             click(f, "Cmd_src_cancel1");
         },
         {Value::numeric(3, 0)});
    EXPECT_EQ(kw::core::globalValue("src").number(), 3);
}

TEST_F(BaseFormsTest, TheCloningFormStoresItsOptionsOnlyOnOk)
{
    std::vector<std::string> stored;
    kw::core::addProcedure("makememvar", [&](kw::rt::ProcedureCall& call) {
        stored.push_back(call.args().at(1).text() + (call.args().at(2).logical() ? " restore" : " store"));
        return Value::logical(true);
    });
    kw::core::setGlobal("oc", Value::numeric(0, 0));
    open("frm_cln", "frm_cln", [&](kw::rt::Form& f) {
        EXPECT_EQ(stored, (std::vector<std::string>{"cos* restore", "cos* store"})) << "the saved options, whole";
        stored.clear();
        EXPECT_TRUE(kw::core::globalFlag("cosl"));
        EXPECT_FALSE(kw::core::globalFlag("cosh"));
        EXPECT_EQ(f.windowTitle(), "Cloning Parameters");
        click(f, "Cmd_oc_cancel1");
        EXPECT_TRUE(f.isReleased());
    });
    EXPECT_EQ(kw::core::globalValue("oc").number(), 0) << "Cancel keeps the caller's oc";
    EXPECT_TRUE(stored.empty()) << "Cancel stores nothing";

    open("frm_cln", "frm_cln", [&](kw::rt::Form& f) { click(f, "Cmd_oc_ok1"); });
    EXPECT_EQ(kw::core::globalValue("oc").number(), 1);
    EXPECT_EQ(stored.back(), "cos* store");
}

TEST_F(BaseFormsTest, TheDropShipFormOfASentOrderOnlyCancelsAndRemoveAsksFirst)
{
    globals().setPublic("o_id", text("_ORD1"));
    globals().setPublic("o_notsent", Value::logical(false));
    open("frm_drp", "frm_drp", [&](kw::rt::Form& f) {
        EXPECT_FALSE(enabled(f, "Cmd_src_save1"));
        EXPECT_FALSE(enabled(f, "Cmd_DDS"));
        EXPECT_TRUE(enabled(f, "Cmd_src_cancel1"));
        EXPECT_EQ(kw::core::globalText("o_idnow"), "_ORD1");
        click(f, "Cmd_src_cancel1");
    });
    EXPECT_FALSE(globals().exists("o_idnow")) << "o_idnow lives only while the form is open";
    EXPECT_EQ(kw::core::globalText("o_id"), "_ORD1");

    kw::core::setGlobal("o_notsent", Value::logical(true));
    kw::core::setGlobal("oc", Value::numeric(0, 0));
    open("frm_drp", "frm_drp", [&](kw::rt::Form& f) {
        EXPECT_FALSE(enabled(f, "Cmd_DDS")) << "the order has no drop-ship row";
        EXPECT_TRUE(enabled(f, "Cmd_src_save1"));
        click(f, "Cmd_src_cancel1");
    });
    appendRow(kw::core::kDropShipArea, {{"o_id", text("_ORD1")}, {"odname", text("Dock 4")}});
    for (const int answer : {7, 6}) {
        open("frm_drp", "frm_drp", [&](kw::rt::Form& f) {
            ASSERT_TRUE(enabled(f, "Cmd_DDS"));
            ui_->expectBox(answer, "Remove Drop Ship?");
            click(f, "Cmd_DDS");
            EXPECT_TRUE(f.isReleased()) << "either answer closes";
        });
        EXPECT_EQ(kw::core::globalValue("oc").number(), answer == 6 ? 3 : 0);
    }
    open("refusing_drp", "frm_drp", [&](kw::rt::Form& f) {
        click(f, "Cmd_src_save1");
        EXPECT_FALSE(f.isReleased());
        click(f, "Cmd_src_cancel1");
    });
}

TEST_F(BaseFormsTest, TheHeaderKeptDropShipFormOffersPreviousAddressesAndClearsThroughItsProgram)
{
    globals().setPublic("nxname", text("Zebra Sports"));
    std::vector<std::string> cleared;
    kw::core::addProcedure("clearqel", [&](kw::rt::ProcedureCall& call) {
        cleared.push_back(call.args().at(0).text());
        return Value::character("cleared");
    });
    open("frm_drp_xxheader_dbf", "frm_drp_xxheader_dbf", [&](kw::rt::Form& f) {
        auto& d = static_cast<kw::classes::frm_drp_xxheader_dbf&>(f);
        kw::classes::cnt_pick_code_desc_ord* picker = d.previous();
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->objectName(), "cntPrevious");
        EXPECT_EQ(picker->property("array_id").toString(), "_3DY0MNSS5");
        EXPECT_EQ(picker->property("listviewname").toString(), "DROPSHIP");
        EXPECT_TRUE(picker->codeBox()->isHidden());
        EXPECT_FALSE(picker->codeBox()->isEnabled());
        EXPECT_TRUE(picker->descriptionBox()->isHidden());
        EXPECT_EQ(picker->lookupButton()->caption().trimmed(), "Previously Entered \\<Addresses");
        EXPECT_TRUE(globals().exists("xxdrpshipa")) << "the list is made when the picker is created";
        kw::core::setGlobal("oc", Value::numeric(1, 0));
        ui_->expectBox(7, "Clear Drop Ship Address?");
        EXPECT_FALSE(d.clearAddress().logical());
        EXPECT_EQ(kw::core::globalValue("oc").number(), 1);
        d.clearaddprog = "clearqel";
        ui_->expectBox(6, "Clear Drop Ship Address?");
        EXPECT_EQ(d.clearAddress().text(), "cleared");
        EXPECT_EQ(kw::core::globalValue("oc").number(), 3);
        click(f, "Cmd_src_save1");
        EXPECT_FALSE(f.isReleased()) << "the screen's own steps close it";
        f.Release();
    });
    EXPECT_EQ(cleared, (std::vector<std::string>{"cmdClearAddress"}));
}

TEST_F(BaseFormsTest, TheLogoFormImportsSetsUpTheVendorAndGoes)
{
    std::vector<std::string> ran;
    for (const char* name : {"importall", "ven_setup"})
        kw::core::addProcedure(name, [&ran, name](kw::rt::ProcedureCall& call) {
            std::string line = name;
            for (const Value& v : call.args())
                line += v.logical() ? " T" : " F";
            ran.push_back(line);
            return Value::logical(true);
        });
    // It goes during its activation: no modal loop to drive.
    kw::core::programRuntime().forms.doForm("frm_log");
    EXPECT_FALSE(globals().get("frm_log").objectRef()->alive());
    EXPECT_EQ(ran, (std::vector<std::string>{"importall F F", "ven_setup T T"}));
}

TEST_F(BaseFormsTest, TheHeaderFormOfASentOrderIsGreyWithoutTheEditMenu)
{
    for (const bool unsent : {true, false}) {
        globals().setPublic("o_notsent", Value::logical(unsent));
        open("frm_hdr", "frm_hdr", [&](kw::rt::Form& f) {
            EXPECT_EQ(f.palette().color(QPalette::Window) == QColor(218, 218, 218), !unsent);
            f.Release();
        });
    }
    EXPECT_EQ(kw::core::globalValue("editmenus").number(), 1);
}

TEST_F(BaseFormsTest, TheExitToolbarTypesEscape)
{
    auto bar = std::unique_ptr<QObject>(kw::rt::toQObject(kw::core::callProcedure("tbr_exit")));
    auto* exit = bar->findChild<kw::classes::cmd_base*>("Cmd_exit");
    ASSERT_NE(exit, nullptr);
    EXPECT_FALSE(static_cast<QToolBar*>(bar.get())->isMovable());
    kw::rt::keyboard().clearTypeahead();
    exit->Click();
    ASSERT_EQ(kw::rt::keyboard().pending(), 1u);
    EXPECT_EQ(kw::rt::keyCode(*kw::rt::keyboard().takeNext()), 27);
}

TEST_F(BaseFormsTest, ThePictureToolbarRemembersItsFloatingSizeAndDocksSmall)
{
    QMainWindow frame;
    auto* bar = new kw::classes::tbr_itt_jpg(&frame);
    globals().setPublic("tbrjpg", kw::rt::objectValue(bar));
    kw::classes::ItemPicture* picture = bar->image();
    picture->setPictureSize(80, 120);
    QTest::mouseRelease(picture, Qt::RightButton);
    EXPECT_EQ(picture->size(), QSize(150, 100)) << "a quarter larger each way";
    QTest::mouseRelease(picture, Qt::RightButton, Qt::ShiftModifier);
    EXPECT_EQ(picture->size(), QSize(113, 75));
    bar->Resize();
    bar->Dock();
    EXPECT_TRUE(bar->docked());
    EXPECT_EQ(picture->size(), QSize(48, 32));
    EXPECT_EQ(bar->beforedockheight, 75);
    EXPECT_EQ(bar->beforedockwidth, 113);

    // 32 high but not 48 wide: that size is not remembered.
    bar->amdocked = false;
    frame.removeToolBar(bar);
    bar->setParent(&frame);
    picture->setPictureSize(32, 60);
    bar->beforedockheight = 75;
    frame.addToolBar(Qt::TopToolBarArea, bar);
    bar->AfterDock();
    EXPECT_EQ(bar->beforedockheight, 75);
    EXPECT_TRUE(bar->amdocked);
    EXPECT_FALSE(bar->isdocking);
}

} // namespace
} // namespace kw::test

#include "base_forms_test.moc"

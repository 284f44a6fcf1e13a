// The QEL order header and drop-ship forms on the demo installation, over
// the demo's order types, ship vias, sales programs and countries: what
// they show on opening an unsent and a sent order, the values a pick
// brings, the product-list buttons, the drop-ship and contact texts, the
// size-run request of Save - Go To Size Run, and the previous address that
// replaces the whole address and never the customer's name.
#include "classes/base_controls/txt_base.h"
#include "classes/base_form/cmd_base.h"
#include "classes/pickers/cnt_pick_code_desc_variants.h"
#include "core/errors/error_log.h"
#include "core/messages/language_services.h"
#include "core/startup/startup_runtime.h"
#include "core/tables/table_open.h"
#include "core/tables/work_area_numbers.h"
#include "editions/qel/drop_ship_form/frm_xxdrpqel.h"
#include "runtime/table/cursor.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/form_test_hook.h"
#include "runtime/ui/object_ref.h"
#include "runtime/value/text_trim.h"
#include "support/demo_program_fixture.h"

#include <QPlainTextEdit>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace kw::test {
namespace {

using kw::rt::Value;

// Opens the real forms and works them through a form test hook. A test queues a step for each form
// it expects, the step acts on the open form and closes it by a button, and the public values are
// checked inside the step and after it.
class QelHeaderScreens : public DemoRuntimeTest {
protected:
    void SetUp() override
    {
        DemoRuntimeTest::SetUp();
        for (int area : {kw::core::kHeaderArea, kw::core::kDropShipArea, kw::core::kCustomerArea})
            kw::core::public123(area, 1, false);
        // An empty list-view table with the three fields, put in its area before any form opens.
        kw::rt::cursorFromRows(kw::rt::workAreas(), kw::core::kListViewArea, "lvi",
                               {field("LV_VEN", 3), field("LV_APP", 10), field("LV_LVNAME", 30)}, {});
        set("new", Value::logical(false));
        set("orecno", Value::numeric(0, 0));
        set("o_notsent", Value::logical(true));
        set("nxname", text("ALPHA SPORTS"));
        set("oxotpcode", text("AT"));
        set("oxordtyp", text("AT"));
        set("oxsdate", Value::date(kw::core::todayJulian()));
        // The country list is made at vendor set-up.
        kw::core::callProcedure("makearray", {text("_3ET0P3N4T")});
        // Installed last, when the values the forms read on opening are in place.
        program().forms.setTestHook(&hook);
    }
    void TearDown() override
    {
        // Fails the test when an expected form never opened; without this, the checks inside its
        // step would be skipped unnoticed. The hook is a member of this fixture, so it is taken
        // out of the program before the base tear-down.
        EXPECT_TRUE(hook.verify());
        program().forms.setTestHook(nullptr);
        DemoRuntimeTest::TearDown();
    }
    static kw::rt::FieldDef field(const char* name, int width)
    {
        // A character field; the list-view table above needs no other type.
        kw::rt::FieldDef f;
        f.name = name;
        f.type = 'C';
        f.width = width;
        return f;
    }
    static Value text(const std::string& s) { return Value::character(s); }
    static void set(const char* name, const Value& v) { kw::core::setGlobal(name, v); }
    // Trimmed, so that an expected text need not repeat the padding of a field.
    static std::string value(const char* name) { return kw::rt::trimmed(kw::core::globalText(name)); }
    template <class T = QWidget>
    static T* control(kw::rt::Form& f, const char* name)
    {
        // Searches by object name at any depth and by type. A name that is missing or has another
        // type is reported here with that name.
        T* w = f.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    static bool enabled(kw::rt::Form& f, const char* name) { return control(f, name)->isEnabled(); }
    static QString shown(kw::rt::Form& f, const char* box) { return control<QLineEdit>(f, box)->text().trimmed(); }
    // The step is queued before the form is opened, because doForm does not return until the form
    // has closed. Locals captured by reference therefore stay valid in a step, and a step has to
    // end with something that closes the form.
    void open(const char* form, kw::rt::FormTestHook::Step step, std::vector<Value> args = {})
    {
        hook.expect(form, std::move(step));
        kw::rt::DoFormOptions options;
        options.args = std::move(args);
        program().forms.doForm(form, options);
    }
    // The next pick list: choose the row (0 cancels).
    void pick(int row)
    {
        // Queued before the click that opens the list, and used up by it, so each click on a
        // lookup button needs its own pick. The row is captured by value because the step runs
        // after pick has returned.
        hook.expect("xxpckxxx", [row](kw::rt::Form& list) {
            if (row == 0) {
                kw::rt::clickButton(&list, "cmd_oc_cancel");
                return;
            }
            auto* rows = list.findChild<QTreeWidget*>("lst_list");
            // Rows are given from 1, while the tree counts from 0: pick(2) selects item 1.
            rows->setCurrentItem(rows->topLevelItem(row - 1));
            kw::rt::clickButton(&list, "cmd_oc_ok");
        });
    }
    // A drop ship entered for another order, so the previous addresses hold it.
    static void earlierDropShip()
    {
        // Fills every address field but the second and third street lines and leaves ODNOTPREV
        // alone, so the row is offered as a previous address.
        kw::core::xxopen(kw::core::kDropShipArea);
        kw::rt::WorkArea& drp = kw::rt::workAreas().at(kw::core::kDropShipArea);
        drp.appendBlank();
        const std::pair<const char*, const char*> fields[] = {
            {"O_ID", "OLD1"},         {"ODNAME", "DOCK WAREHOUSE"}, {"ODSTREET1", "400 DOCK ST"},
            {"ODCITY", "PORTLAND"},   {"ODSTATE", "OR"},            {"ODZIPCODE", "97201-4411"},
            {"ODCOUNTRY", "US"},      {"ODCONTACT", "RAY"},         {"ODPHONE", "555-0199"},
            {"ODFAX", "555-0198"},    {"ODEMAIL", "DOCK@EXAMPLE.COM"}};
        for (const auto& [name, v] : fields)
            drp.replace(name, text(v));
        // Flushed so that the list built when the form opens finds the row.
        drp.flush();
    }

    // The hook's own complaints, such as a form nobody expected, become test failures.
    kw::rt::FormTestHook hook{[](const std::string& m) { ADD_FAILURE() << m; }};
};

// ---- the drop-ship form ----

TEST_F(QelHeaderScreens, DropShipCountryStartsFromTheUnitedStatesOrKeepsTheOrders)
{
    // An empty country is filled in with US on opening; a country already given, CA, must not be
    // overwritten by it.
    const struct {
        const char* given;
        const char* code;
        const char* name;
    } cases[] = {{"", "US", "UNITED STATES"}, {"CA", "CA", "CANADA"}};
    for (const auto& c : cases) {
        set("odcountry", text(c.given));
        set("odname", text("DOCK"));
        open("xxdrpqel", [&](kw::rt::Form& f) {
            // The cast holds because the step was queued for xxdrpqel, which is this class.
            auto& form = static_cast<kw::editions::qel::frm_xxdrpqel&>(f);
            EXPECT_EQ(form.country()->codeBox()->text().trimmed(), c.code) << c.given;
            EXPECT_EQ(form.country()->descriptionBox()->text().trimmed(), c.name) << c.given;
            // The value is kept as a property of the form itself, wrapped as a Value; the cancel
            // step restores from it.
            EXPECT_EQ(f.property("orig_odname").value<Value>().text(), "DOCK") << "noted by DROP_INIT";
            kw::rt::clickButton(&f, "Cmd_oc_cancel1");
        });
        // 2 is what the drop-ship form leaves in oc when it is cancelled.
        EXPECT_EQ(kw::core::globalValue("oc").number(), 2);
    }
    // Cancelling the second case keeps its CA. Only the first two characters are compared because
    // the value may be padded.
    EXPECT_EQ(kw::core::globalText("odcountry").substr(0, 2), "CA");
}

TEST_F(QelHeaderScreens, APreviousAddressReplacesTheWholeAddressAndNotTheCustomersName)
{
    // The row must exist before the form opens and offers its list.
    earlierDropShip();
    set("odname", text("SOMEONE ELSE"));
    set("odstreet2", text("SUITE 9"));
    set("odstreet3", text("BACK DOOR"));
    set("odnotprev", Value::logical(true));
    open("xxdrpqel", [this](kw::rt::Form& f) {
        auto& form = static_cast<kw::editions::qel::frm_xxdrpqel&>(f);
        // A cancelled list changes nothing.
        pick(0);
        // The cancelled list comes first, while the old address is still there to be lost.
        form.previous()->lookupButton()->click();
        EXPECT_EQ(value("odname"), "SOMEONE ELSE");

        pick(1);
        form.previous()->lookupButton()->click();
        EXPECT_EQ(value("odname"), "DOCK WAREHOUSE");
        EXPECT_EQ(value("odstreet1"), "400 DOCK ST");
        EXPECT_EQ(value("odzipcode"), "97201-4411");
        EXPECT_EQ(value("odemail"), "DOCK@EXAMPLE.COM");
        // The picked row has no second or third street line, so SUITE 9 and BACK DOOR must be
        // blanked and not left under the new street.
        EXPECT_EQ(value("odstreet2"), "") << "not kept from the other address";
        EXPECT_EQ(value("odstreet3"), "");
        EXPECT_TRUE(kw::core::globalFlag("odnotprev")) << "the flags stay";
        // The box on the form must show the new name as well, without a refresh asked for by the
        // test.
        EXPECT_EQ(shown(f, "txtOdname"), "DOCK WAREHOUSE");
        kw::rt::clickButton(&f, "Cmd_src_save1");
    });
    // odname has changed to the warehouse; the customer's name is a separate value.
    EXPECT_EQ(value("nxname"), "ALPHA SPORTS");
    EXPECT_EQ(kw::core::globalValue("src").number(), 1);
}

TEST_F(QelHeaderScreens, DropShipTypesUpperCaseAndClearAddressAsksFirst)
{
    set("odname", text("DOCK"));
    set("oc", Value::numeric(1, 0));
    open("xxdrpqel", [this](kw::rt::Form& f) {
        auto* mail = control<QLineEdit>(f, "txtOdEMail");
        mail->setFocus();
        // Everything is selected so that the typed text replaces what the box holds instead of
        // adding to it.
        mail->selectAll();
        QTest::keyClicks(mail, "ray@dock.com");
        // The capitals come from the box: the keys were sent in lower case.
        EXPECT_EQ(mail->text(), "RAY@DOCK.COM");
        set("oc", Value::numeric(1, 0));
        // The answer is set before the click that asks: 7 is No, and 6 in the next round is Yes.
        ui_->expectBox(7, "Clear Drop Ship Address?");
        kw::rt::clickButton(&f, "cmdClearAddress");
        EXPECT_EQ(kw::core::globalValue("oc").number(), 1) << "No changes nothing";
        EXPECT_EQ(value("odname"), "DOCK");
        ui_->expectBox(6, "Clear Drop Ship Address?");
        kw::rt::clickButton(&f, "cmdClearAddress"); // xxHsvQel blanks the address and closes
    });
    // After Yes the form closes itself, so the step clicks no further button, and oc tells this
    // ending, 3, from a cancel, 2.
    EXPECT_EQ(kw::core::globalValue("oc").number(), 3);
    EXPECT_EQ(value("odname"), "");
}

// ---- the header form ----

TEST_F(QelHeaderScreens, AnUnsentOrdersHeaderOpensDatedTodayWithItsRules)
{
    set("oxodate", Value::date(kw::core::todayJulian() - 10));
    set("odname", text("DOCK WAREHOUSE"));
    set("odcity", text("PORTLAND"));
    set("odstate", text("OR"));
    set("odzipcode", text("972014411"));
    set("oxcontact", text("ANN LEE"));
    set("orconphone", text("555-0300"));
    // The order date is ten days old and the zip code has no dash when the form opens; both are
    // expected to be put right on the screen.
    open(
        "xxhdrqel",
        [this](kw::rt::Form& f) {
            EXPECT_EQ(f.windowTitle(), "Header - ALPHA SPORTS");
            // The argument S arrives in lower case.
            EXPECT_EQ(f.property("Initial_SetFocus_Parm").toString(), "s");
            // An unsent order is dated anew each time its header opens; the sent order below is
            // the counterpart.
            EXPECT_EQ(kw::core::globalValue("oxodate").julianDay(), kw::core::todayJulian());
            // The code AT set by the fixture must be resolved to its description on opening,
            // without a pick.
            EXPECT_TRUE(control<kw::classes::cnt_pick_code_desc_base>(f, "Cnt_oxOrdType")
                            ->descriptionBox()
                            ->text()
                            .startsWith("AT ONCE"));
            // No product list: Clear List off, the Add buttons as designed.
            EXPECT_FALSE(enabled(f, "Cmd_base3"));
            // The list's date button is off because no attached list supplies a date.
            EXPECT_FALSE(enabled(f, "cmd_sdate"));
            EXPECT_EQ(control<kw::classes::cmd_base>(f, "cmd_ponum")->caption().trimmed(), "<- Add P.O. #:");
            EXPECT_TRUE(enabled(f, "cmdDropShip"));
            EXPECT_TRUE(enabled(f, "cmdContact"));
            EXPECT_FALSE(control<kw::classes::cnt_pick_code_desc_base>(f, "Cnt_Pick_A_List")->codeBox()->isEnabled());
            // The nine digits 972014411 are shown as 97201-4411, and the two street lines without
            // text leave no gap. The editor gives its lines back separated by a plain line feed,
            // whatever separator the text was set with.
            EXPECT_EQ(control<QPlainTextEdit>(f, "edtDropShip")->toPlainText(),
                      "DOCK WAREHOUSE\nPORTLAND, OR  97201-4411");
            EXPECT_EQ(control<QPlainTextEdit>(f, "edtContact")->toPlainText(), "ANN LEE\n555-0300")
                << "head-office name with the override phone";
            kw::rt::clickButton(&f, "Cmd_src_cancel");
        },
        {text("S")});
    // 3 is the header form's cancel; its save leaves 1.
    EXPECT_EQ(kw::core::globalValue("src").number(), 3);
}

TEST_F(QelHeaderScreens, ASentOrdersHeaderLeavesOnlyCancel)
{
    set("o_notsent", Value::logical(false));
    set("oxodate", Value::date(100));
    open("xxhdrqel", [this](kw::rt::Form& f) {
        // Covers saving, the two address buttons, plain inputs and the matrix, so that a sent
        // order can be looked at but not changed.
        for (const char* name : {"Cmd_src_save", "Cmd_base1", "cmdDropShip", "cmdContact", "chkBulk", "txtRef",
                                 "cmdMatrix", "Cmd_src_refresh"})
            EXPECT_FALSE(enabled(f, name)) << name;
        // The lookup button sits inside a container and is asked separately, as the container's
        // own state would not show it.
        EXPECT_FALSE(control<kw::classes::cnt_pick_code_desc_base>(f, "cntShipVia")->lookupButton()->isEnabled());
        EXPECT_TRUE(enabled(f, "Cmd_src_cancel"));
        // The grey background tells the user that the order is closed to changes.
        EXPECT_EQ(f.palette().color(QPalette::Window), QColor(218, 218, 218));
        kw::rt::clickButton(&f, "Cmd_src_cancel");
    });
    // Day 100 is far from today, so a re-dating on opening could not go unnoticed.
    EXPECT_EQ(kw::core::globalValue("oxodate").julianDay(), 100) << "a sent order keeps its date";
}

TEST_F(QelHeaderScreens, AProgramPickedBringsItsLevelDiscountAndTerms)
{
    open("xxhdrqel", [this](kw::rt::Form& f) {
        auto* programs = control<kw::classes::cnt_pick_code_desc_base>(f, "cntPrograms");
        // SPRING BOOKING is second in the sorted list, so row 2 must bring the code SPR.
        pick(2); // sorted by name: FALL BOOKING, SPRING BOOKING
        programs->lookupButton()->click();
        EXPECT_EQ(value("oxspid"), "SPR");
        EXPECT_EQ(value("oxsplevel"), "GOLD");
        EXPECT_EQ(value("oxspddesc"), "5% EARLY BOOKING");
        EXPECT_EQ(value("oxsptdesc"), "NET 60");
        // The pick has set the public values; the refresh brings them into the text boxes before
        // the level is read from the screen.
        f.Refresh();
        EXPECT_EQ(shown(f, "txtSpLevel").trimmed(), "GOLD");
        kw::rt::clickButton(&f, "Cmd_src_cancel");
    });
}

TEST_F(QelHeaderScreens, AnAttachedListOffersItsDateAndPoUntilCleared)
{
    const int32_t requested = kw::core::todayJulian() + 30;
    set("oxvln_name", text("SPRING LIST"));
    set("oxsub_name", text("SPRING LIST"));
    set("oxsub_po", text("PO-77"));
    set("oxsub_note", text("CALL FIRST"));
    set("oxsub_sdat", Value::date(requested));
    set("oxponum", text("OLD PO"));
    open("xxhdrqel", [&](kw::rt::Form& f) {
        EXPECT_TRUE(
            control<kw::classes::cmd_base>(f, "cmd_sdate")->caption().trimmed().startsWith("<- Add Customer Request Date: "));
        // The caption shows the order's present P.O. number, the one the click would replace, not
        // the list's PO-77.
        EXPECT_EQ(control<kw::classes::cmd_base>(f, "cmd_ponum")->caption().trimmed(), "<- Add P.O.#: OLD PO");
        EXPECT_TRUE(enabled(f, "Cmd_base3"));

        // The dotted name leads to a button inside the container.
        kw::rt::clickButton(&f, "Cnt_Pick_A_List.cmd_ponum");
        EXPECT_EQ(value("oxponum"), "PO-77");
        EXPECT_EQ(shown(f, "txtOxponum").trimmed(), "PO-77");
        EXPECT_FALSE(enabled(f, "cmd_ponum")) << "until the next refresh asks again";

        kw::rt::clickButton(&f, "Cnt_Pick_A_List.cmd_sdate");
        // The fixture starts the order today, so the date 30 days ahead can only have come from
        // the list.
        EXPECT_EQ(kw::core::globalValue("oxsdate").julianDay(), requested);

        kw::rt::clickButton(&f, "Cmd_base3");
        // Clearing must take the list's note, P.O. and names together; a leftover P.O. would still
        // be offered by its button.
        for (const char* name : {"oxvln_name", "oxsub_name", "oxsub_note", "oxsub_po"})
            EXPECT_EQ(value(name), "") << name;
        EXPECT_EQ(kw::core::globalValue("oxsub_sdat").julianDay(), 0);
        // The value is emptied but must keep its date-time type, not turn into a plain date or a
        // text.
        EXPECT_TRUE(kw::core::globalValue("oxsub_date").isDateTime());
        EXPECT_FALSE(enabled(f, "Cmd_base3"));
        kw::rt::clickButton(&f, "Cmd_src_cancel");
    });
}

TEST_F(QelHeaderScreens, SaveGoToSizeRunAsksForTheSizeRunOnlyAfterASave)
{
    // A plain object can serve as the calling screen, since the test needs just this one property.
    // It is held until after the form has closed, because the save sets the property through
    // go_scr.
    auto screen = std::make_unique<QObject>();
    screen->setProperty("lGoToSizeRun", false);
    kw::core::setPublic("go_scr", kw::rt::objectValue(screen.get()));
    set("oxcdate", Value::date(kw::core::todayJulian() - 1));
    open("xxhdrqel", [&](kw::rt::Form& f) {
        // The cancel date is yesterday and the fixture's start date is today, so the header is
        // refused.
        ui_->expectBox(1, "a cancel date on or after the start date");
        kw::rt::clickButton(&f, "Cmd_base1");
        EXPECT_FALSE(screen->property("lGoToSizeRun").toBool()) << "the save was refused";
        // After a refusal the form has to stay on screen, so that the date can be corrected and
        // the same button pressed again.
        EXPECT_FALSE(f.isHidden());
        set("oxcdate", Value::date(kw::core::todayJulian() + 30));
        // With the cancel date 30 days ahead the save goes through and closes the form, so no
        // cancel click follows.
        kw::rt::clickButton(&f, "Cmd_base1"); // complete: saved and closed by xxHsvQel
    });
    EXPECT_TRUE(screen->property("lGoToSizeRun").toBool());
    EXPECT_EQ(kw::core::globalValue("src").number(), 1);
}

TEST_F(QelHeaderScreens, TheDropShipButtonOpensTheFormAndShowsTheNewAddress)
{
    earlierDropShip();
    open("xxhdrqel", [this](kw::rt::Form& f) {
        // Three forms are nested here: the header, the drop-ship form and its pick list. Each step
        // is queued just before the click that opens its form.
        hook.expect("xxdrpqel", [this](kw::rt::Form& drop) {
            pick(1);
            static_cast<kw::editions::qel::frm_xxdrpqel&>(drop).previous()->lookupButton()->click();
            kw::rt::clickButton(&drop, "Cmd_src_save1");
        });
        kw::rt::clickButton(&f, "cmdDropShip");
        // The text is read straight after the button returns, so the header must rebuild it once
        // the drop-ship form has closed.
        EXPECT_TRUE(control<QPlainTextEdit>(f, "edtDropShip")->toPlainText().startsWith("DOCK WAREHOUSE\n400 DOCK ST"));
        kw::rt::clickButton(&f, "Cmd_src_cancel");
    });
}

TEST_F(QelHeaderScreens, TheContactButtonOffersTheCustomersHeadOfficeContact)
{
    // The contact is stored with the customer, not with an order, and is found through n_id, which
    // has to match the row's N_ID.
    kw::core::xxopen(kw::core::kCustomerArea);
    kw::rt::WorkArea& cst = kw::rt::workAreas().at(kw::core::kCustomerArea);
    cst.appendBlank();
    cst.replace("N_ID", text("C1"));
    cst.replace("NXREPCONT", text("JO PARK"));
    cst.replace("NXREPPHONE", text("555-0142"));
    cst.flush();
    set("n_id", text("C1"));
    open("xxhdrqel", [this](kw::rt::Form& f) {
        hook.expect("xxconqel", [this](kw::rt::Form& contact) {
            // The customer has one head-office contact, so it is the first row of the list.
            pick(1);
            kw::rt::clickButton(&contact, "cntHqContacts.Cmd_Lookup");
            kw::rt::clickButton(&contact, "cmdSave");
        });
        kw::rt::clickButton(&f, "cmdContact");
        // The name and phone picked must reach the header's text after the save. No title or mail
        // address was stored, so there are just two lines.
        EXPECT_EQ(control<QPlainTextEdit>(f, "edtContact")->toPlainText(), "JO PARK\n555-0142");
        kw::rt::clickButton(&f, "Cmd_src_cancel");
    });
}

} // namespace
} // namespace kw::test

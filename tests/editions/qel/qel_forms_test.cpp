// The QEL main screen, cloning, sizes and account forms on the demo
// installation: the code displays, the style/colour field, the "1" flags
// that store "0" when unset, the "Same Drop Ship" rule and the size-run
// request that okay_ takes along.
#include "classes/base_controls/chk_base.h"
#include "classes/base_controls/txt_base.h"
#include "core/startup/startup_runtime.h"
#include "core/tables/table_open.h"
#include "core/tables/work_area_numbers.h"
#include "editions/qel/account_form/frm_minqel.h"
#include "editions/qel/main_screen/frm_xxscrqel.h"
#include "editions/qel/sizes_form/frm_sizqel.h"
#include "runtime/ui/form_test_hook.h"
#include "runtime/value/text_trim.h"
#include "support/demo_program_fixture.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace kw::test {
namespace {

using kw::rt::Value;

Value text(const char* s) { return Value::character(s); }

// The codes come as numbers and as text, since a stored code may be either. Both displays keep the
// dash when a code has no meaning of its own: 7 gives "7 - " twice, and 0 has a meaning for the
// purchase order but not for freight. Freight shows None for both 1 and 3, so the code in front is
// what tells them apart.
TEST(QelCodeDisplays, ShowTheCodeAndItsMeaning)
{
    using namespace kw::editions::qel;
    struct Case {
        Value code;
        const char* po;
        const char* freight;
    };
    // The padded "2 " must come out as "2 - Required", so the code is trimmed before it is looked
    // up and shown.
    const Case cases[] = {
        {Value::numeric(0, 0), "0 - Not Mandatory", "0 - "},
        {Value::numeric(1, 0), "1 - Soft Test", "1 - None"},
        {text("2 "), "2 - Required", "2 - Pre-Paid"},
        {text("3"), "3 - ", "3 - None"},
        {text("4"), "4 - ", "4 - Bill Back"},
        {text("7"), "7 - ", "7 - "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(poRequiredText(c.code), c.po);
        EXPECT_EQ(freightMethodText(c.code), c.freight);
    }
    // Padding goes from both ends of the code, and an empty description still leaves the
    // separator: " RT  " with "" gives "RT - ".
    EXPECT_EQ(accountTypeText(text(" RT  "), text("")), "RT - ");
    EXPECT_EQ(accountTypeText(text("RT"), text("Retail  ")), "RT - Retail");
    EXPECT_EQ(styleColour("AB12 ", " RED"), "AB12-RED");
}

// Runs each form through the real form runner while a step plays the user. The hook belongs to the
// fixture and the runner is only handed its address, so it is set after the base set-up and taken
// out again before the base teardown.
class QelForms : public DemoRuntimeTest {
protected:
    void SetUp() override
    {
        DemoRuntimeTest::SetUp();
        kw::core::public123(kw::core::kCustomerArea, 1, false);
        program().forms.setTestHook(&hook);
    }
    void TearDown() override
    {
        // Verified here once, so that a test using open() needs no check of its own for its
        // expected forms.
        EXPECT_TRUE(hook.verify());
        program().forms.setTestHook(nullptr);
        DemoRuntimeTest::TearDown();
    }
    // The expectation has to be in place before doForm, because the step acts on the form while it
    // is open. Each step ends by closing its form, with Release or a Save, OK or Cancel button,
    // and the tests read the resulting globals as soon as open() returns.
    void open(const char* form, kw::rt::FormTestHook::Step step)
    {
        hook.expect(form, std::move(step));
        program().forms.doForm(form);
    }
    kw::rt::FormTestHook hook{[](const std::string& m) { ADD_FAILURE() << m; }};
};

TEST_F(QelForms, AnUncheckedFlagStoresTheTextZero)
{
    kw::core::setPublic("nxname", text("ALPHA SPORTS  "));
    kw::core::setPublic("nsactive", text("1"));
    kw::core::setPublic("nsraflag", text("0"));
    kw::core::setPublic("nspomust", Value::numeric(2, 0));
    open("xxminqel", [](kw::rt::Form& f) {
        EXPECT_EQ(f.windowTitle(), "ALPHA SPORTS - Account Info");
        EXPECT_EQ(f.findChild<QLineEdit*>("txtPoRequired")->text(), "2 - Required");
        auto* active = f.findChild<kw::classes::chk_base*>("chk_Active");
        auto* ra = f.findChild<kw::classes::chk_base*>("chk_ra");
        EXPECT_TRUE(active->isChecked());
        EXPECT_FALSE(ra->isChecked());
        active->click();
        ra->click();
        // The type is checked as well as the text: an unchecked box must leave the character "0",
        // not a logical false or a number.
        const Value unset = kw::core::globalValue("nsactive");
        EXPECT_TRUE(unset.isCharacter());
        EXPECT_EQ(unset.text(), "0");
        EXPECT_EQ(kw::core::globalText("nsraflag"), "1");
        // The second click covers the way back for a flag that started unset: "0" to "1" to "0".
        ra->click();
        EXPECT_EQ(kw::core::globalText("nsraflag"), "0");
        f.Release();
    });
}

TEST_F(QelForms, AccountSaveWritesTheCustomersRowAndRefreshGoesBackToIt)
{
    kw::core::xxopen(kw::core::kCustomerArea);
    kw::rt::WorkArea& cst = kw::rt::workAreas().at(kw::core::kCustomerArea);
    for (const auto& [key, name] : {std::pair{"C1", "OTHER CUSTOMER"}, std::pair{"C2", "ALPHA SPORTS"}}) {
        cst.appendBlank();
        cst.replace("N_ID", text(key));
        cst.replace("NXNAME", text(name));
        cst.replace("NSACTIVE", text("1"));
        cst.replace("NSRAFLAG", text("0"));
    }
    cst.flush();
    kw::core::public123(kw::core::kCustomerArea, 3, true);
    // Record 2 is the row that Refresh reads and Save writes, which is why the checks after the
    // form look at row 2 for the change and at row 1 for none.
    kw::core::setPublic("nrecno", Value::numeric(2, 0));
    open("xxminqel", [](kw::rt::Form& f) {
        auto* active = f.findChild<kw::classes::chk_base*>("chk_Active");
        auto* ra = f.findChild<kw::classes::chk_base*>("chk_ra");
        // This click is undone by Refresh, so Save carries just the later click on Active: row 2
        // ends with NSACTIVE "0" and NSRAFLAG still "0".
        ra->click();
        kw::rt::clickButton(&f, "Cmd_src_refresh1");
        EXPECT_EQ(kw::core::globalText("nsraflag"), "0") << "Refresh reloads the row";
        EXPECT_FALSE(ra->isChecked());
        active->click();
        kw::rt::clickButton(&f, "Cmd_src_save1");
    });
    // Moves the area to the row and leaves it there. The N_NOTSENT check below has no go() of its
    // own and reads row 2 only because the last field() call was for row 2; it must stay ahead of
    // the check on row 1.
    const auto field = [&](uint32_t row, const char* name) {
        cst.go(row);
        return kw::rt::trimmed(cst.value(name).text());
    };
    EXPECT_EQ(field(2, "NSACTIVE"), "0");
    EXPECT_EQ(field(2, "NSRAFLAG"), "0");
    EXPECT_TRUE(cst.value("N_NOTSENT").logical());
    EXPECT_EQ(field(1, "NSACTIVE"), "1") << "only the customer's own row";
    EXPECT_EQ(kw::core::globalValue("src").number(), 1);
}

TEST_F(QelForms, SameDropShipIsOnlyOfferedForAnOrderWithADropShipName)
{
    for (const char* dropShip : {"", "WAREHOUSE 2"}) {
        SCOPED_TRACE(dropShip);
        kw::core::setPublic("odname", text(dropShip));
        // Both flags start true so that a false afterwards is the form's doing. With no drop ship
        // name cosd is cleared on opening, with "WAREHOUSE 2" it is still set, and cosh is cleared
        // in both cases.
        kw::core::setPublic("cosd", Value::logical(true));
        kw::core::setPublic("cosh", Value::logical(true));
        open("xxclnqel", [dropShip](kw::rt::Form& f) {
            auto* box = f.findChild<kw::classes::chk_base*>("chkSameDropShip");
            const bool offered = *dropShip != 0;
            EXPECT_EQ(box->isEnabled(), offered);
            EXPECT_EQ(kw::core::globalFlag("cosd"), offered);
            EXPECT_TRUE(kw::core::globalFlag("cosl"));
            EXPECT_FALSE(kw::core::globalFlag("cosh"));
            kw::rt::clickButton(&f, "Cmd_oc_cancel1");
        });
        // Cancel leaves 2 in oc, where OK leaves 1.
        EXPECT_EQ(kw::core::globalValue("oc").number(), 2);
    }
}

TEST_F(QelForms, TheCloningChoicesAfterOkComeBackNextTime)
{
    kw::core::setPublic("odname", text("WAREHOUSE 2"));
    open("xxclnqel", [](kw::rt::Form& f) {
        // A click toggles, so both boxes have to be unchecked when the form first opens for them
        // to end up chosen.
        f.findChild<kw::classes::chk_base*>("chkCosn")->click();
        f.findChild<kw::classes::chk_base*>("chkSameDropShip")->click();
        kw::rt::clickButton(&f, "Cmd_oc_ok1");
    });
    EXPECT_EQ(kw::core::globalValue("oc").number(), 1);
    // Clearing the globals shows that the second opening takes the choices from what OK kept, not
    // from values left over in cosn and cosd.
    for (const char* n : {"cosn", "cosd"})
        kw::core::setPublic(n, Value::logical(false));
    open("xxclnqel", [](kw::rt::Form& f) {
        EXPECT_TRUE(f.findChild<kw::classes::chk_base*>("chkCosn")->isChecked());
        EXPECT_TRUE(f.findChild<kw::classes::chk_base*>("chkSameDropShip")->isChecked());
        kw::rt::clickButton(&f, "Cmd_oc_cancel1");
    });
    EXPECT_TRUE(kw::core::globalFlag("cosn"));
    EXPECT_TRUE(kw::core::globalFlag("cosd"));
}

TEST_F(QelForms, OkayWithoutArgumentClearsThePendingSizeRun)
{
    // Created directly rather than through the form runner, so no hook step is expected and the
    // test deletes the screen itself.
    auto* screen = new kw::editions::qel::frm_xxscrqel;
    EXPECT_TRUE(screen->property("lusenewlistview").toBool());
    // The request is set first so that the call without an argument has something to clear.
    screen->okay_(true);
    EXPECT_TRUE(screen->property("lGoToSizeRun").toBool());
    // Called by name, as a caller without the argument would do it. The result of invokeMethod is
    // not looked at, but a call that found no match would leave the property true and fail the
    // next check.
    QMetaObject::invokeMethod(screen, "okay_");
    EXPECT_FALSE(screen->property("lGoToSizeRun").toBool());
    delete screen;
}

TEST_F(QelForms, CustomerRefreshBlanksANewCustomerButKeepsThePresets)
{
    kw::core::setPublic("new", Value::logical(true));
    kw::core::setPublic("nrecno", Value::numeric(0, 0));
    kw::core::callProcedure("publicvals", {Value::numeric(8, 0)});
    // These three are set before the form opens and must survive Refresh, while the names and
    // street set inside the step must be blanked.
    kw::core::setPublic("nxbillto", text("99999999"));
    kw::core::setPublic("nxshipto", text("999"));
    kw::core::setPublic("nxnumber", text("99999999999"));
    open("xxbtoqel", [](kw::rt::Form& f) {
        kw::core::setPublic("nxname", text("TYPED"));
        kw::core::setPublic("nxstreet2", text("LINE 2"));
        kw::core::setPublic("nsname2", text("SECOND"));
        // Refresh does not close the form: src is 2 while it is still open, and the Cancel at the
        // end of the step turns it into 3.
        kw::rt::clickButton(&f, "Cmd_src_refresh1");
        EXPECT_EQ(kw::core::globalValue("src").number(), 2);
        EXPECT_EQ(kw::rt::trimmed(kw::core::globalText("nxname")), "");
        EXPECT_EQ(kw::rt::trimmed(kw::core::globalText("nxstreet2")), "") << "every value, not only 26";
        EXPECT_EQ(kw::rt::trimmed(kw::core::globalText("nsname2")), "");
        EXPECT_EQ(kw::core::globalText("nxbillto"), "99999999");
        EXPECT_EQ(kw::core::globalText("nxshipto"), "999");
        EXPECT_EQ(kw::core::globalText("nxnumber"), "99999999999");
        kw::rt::clickButton(&f, "Cmd_src_cancel1");
    });
    EXPECT_EQ(kw::core::globalValue("src").number(), 3);
}

TEST_F(QelForms, CustomerSaveNeedsAName)
{
    kw::core::setPublic("new", Value::logical(true));
    kw::core::setPublic("nrecno", Value::numeric(0, 0));
    kw::core::callProcedure("publicvals", {Value::numeric(8, 0)});
    // The box is announced before the form opens because the first Save, made with the name still
    // blank, brings it up in the middle of the step.
    ui_->expectBox(1, "You must specify a Customer Name.");
    open("xxbtoqel", [](kw::rt::Form& f) {
        kw::rt::clickButton(&f, "Cmd_src_save1");
        EXPECT_FALSE(f.isReleased()) << "the form stays open";
        // The name goes in through its control, not through setPublic, so the second Save passes
        // only if the control's value reaches the check. That Save closes the form with src at 1
        // and marks the customer as not sent.
        f.findChild<kw::classes::txt_base*>("txtnxName")->setValue(text("ALPHA"));
        kw::rt::clickButton(&f, "Cmd_src_save1");
    });
    EXPECT_EQ(kw::core::globalValue("src").number(), 1);
    EXPECT_TRUE(kw::core::globalFlag("n_notsent"));
}

} // namespace
} // namespace kw::test

// The services of vendor set-up and the screens: the backup stop file, the
// menu bar pushed around a screen, price-class letters, the customer field
// list and the clone options.
#include "core/startup/services_setup.h"
#include "core/startup/services_vendor.h"
#include "core/startup/startup_tables.h"
#include "runtime/ui/menu_model.h"
#include "runtime/ui/object_ref.h"
#include "startup_fixture.h"

#include <QWidget>

namespace kw::test {
namespace {

using kw::rt::Value;

TEST_F(StartupTest, BackupStopFileHoldsTheErrorsEightLines)
{
    kw::core::openArea(1);
    kw::rt::settings().century = false;
    kw::core::setPublic("xmessage", Value::character("File is in use"));
    kw::core::setPublic("xerror", Value::numeric(108));
    kw::core::setPublic("xprogram", Value::character("XXOPEN"));
    kw::core::setPublic("xlineno", Value::integer(12));
    kw::core::setPublic("xselect", Value::numeric(9));
    kw::core::setPublic("xdate", Value::date(2461037)); // 2025-12-27
    kw::core::setPublic("xtime", Value::character("14:05:09"));
    kw::core::setPublic("xjulian", Value::character("2461037"));
    put(native("data/QEL/yybkstop.ini"), "old content that is longer than the new one\r\n");
    kw::core::backup_stp();
    EXPECT_EQ(slurp(native("data/QEL/yybkstop.ini")),
              "File is in use\r\n108\r\nXXOPEN\r\n12\r\n9\r\n12/27/25\r\n14:05:09\r\n2461037\r\n");
}

TEST_F(StartupTest, BackupStopFileThatCannotBeMadeIsNoError)
{
    kw::core::openArea(1);
    kw::rt::workAreas().at(1).replace("vs_id", Value::character("..\\..\\nowhere\\x"));
    EXPECT_EQ(errorOf([] { kw::core::backup_stp(); }), 0);
}

TEST_F(StartupTest, PushedMenuBarAndDisabledToolbar)
{
    kw::rt::menus().clearMenu();
    kw::rt::menus().definePad(kw::rt::kSystemMenu, "pFile", "File");
    QWidget screen;
    QWidget toolbar;
    screen.setProperty("_otoolbar", QVariant::fromValue<QObject*>(&toolbar));
    kw::core::setPublic("go_scr", kw::rt::objectValue(&screen));

    kw::core::pushmnuclr(false);
    EXPECT_EQ(kw::rt::menus().menu(kw::rt::kSystemMenu).pads.size(), 1u);
    EXPECT_FALSE(toolbar.isEnabled());
    kw::core::pushmnuclr(true);
    EXPECT_TRUE(kw::rt::menus().menu(kw::rt::kSystemMenu).pads.empty());
    ASSERT_TRUE(kw::rt::menus().popMenu());
    EXPECT_EQ(kw::rt::menus().menu(kw::rt::kSystemMenu).pads.size(), 1u);
    ASSERT_TRUE(kw::rt::menus().popMenu());
    kw::rt::menus().clearMenu();
}

TEST_F(StartupTest, PriceClassLetters)
{
    kw::core::openArea(1);
    kw::core::classmaker(); // the demo vendor has two classes of each
    EXPECT_EQ(globals().element("xxnletters", 2).text(), "B");
    EXPECT_EQ(globals().array("xxoletters").rows(), 2);

    kw::rt::workAreas().at(1).replace("vnclass", Value::numeric(0));
    kw::rt::workAreas().at(1).replace("voclass", Value::numeric(3));
    kw::core::setPublic("nxpcode", Value::character("A"));
    kw::core::setPublic("oxpcode", Value::character("B"));
    kw::core::classmaker();
    EXPECT_EQ(globals().array("xxnletters").rows(), 1);
    EXPECT_EQ(globals().element("xxnletters", 1).text(), "");
    EXPECT_EQ(globals().get("nxpcode").text(), "");
    EXPECT_EQ(globals().element("xxoletters", 3).text(), "C");
    EXPECT_EQ(globals().get("oxpcode").text(), "B");
}

TEST_F(StartupTest, CustomerFieldList)
{
    makeTable(native("data/QEL/XXCUSTMR.dbf"), {field("N_ID", 'C', 9), field("NCREDIT", 'N', 10, 2)}, {});
    kw::core::cst_fields();
    EXPECT_EQ(globals().element("xxcstflds", 1, 1).text(), "N_ID");
    EXPECT_EQ(globals().element("xxcstflds", 2, 2).text(), "N");
    EXPECT_EQ(globals().element("xxcstflds", 2, 3).number(), 10);
    EXPECT_EQ(globals().element("xxcstflds", 2, 4).number(), 2);
}

TEST_F(StartupTest, CloneOptionsAreLogicalAfterRestore)
{
    std::vector<std::string> calls;
    kw::core::addProcedure("makememvar", [&](kw::rt::ProcedureCall& c) {
        calls.push_back(c.arg(1).text() + (c.arg(2).logical() ? " restore" : " store"));
        if (c.arg(2).logical()) {
            kw::core::setPublic("cosn", Value::character("yes"));
            kw::core::setPublic("cosh", Value::logical(true));
        }
        return Value::logical(true);
    });
    kw::core::cloneparms();
    EXPECT_EQ(calls, (std::vector<std::string>{"cos* restore", "cos* store"}));
    EXPECT_FALSE(globals().get("cosn").logical());
    EXPECT_TRUE(globals().get("cosh").logical());
    EXPECT_FALSE(globals().get("cosl").logical());
}

} // namespace
} // namespace kw::test

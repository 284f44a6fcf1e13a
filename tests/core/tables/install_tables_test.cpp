// The control tables of install/ made into a program folder by kwanta-data.
#include "core/tables/index_tags.h"
#include "support/demo_install.h"
#include "core/tables/table_open.h"
#include "core/tables/table_order.h"
#include "core/tables/table_upgrade.h"
#include "support/core_fixture_tables.h"

#include "runtime/os/files.h"

#include <gtest/gtest.h>

using namespace kw::core;
using kw::rt::Value;

namespace {

// Each test gets its own program folder with the demo installed. installDemo answers with a text
// that is empty on success. Any other text fails the assertion in SetUp, and gtest then skips the
// test body.
class DemoInstallation : public kw::test::CoreTablesTest {
protected:
    void SetUp() override
    {
        CoreTablesTest::SetUp();
        ASSERT_EQ(kw::test::installDemo(home_), "");
    }
    // Reads the dictionary through its own shared handle instead of a work area, so the list does
    // not depend on the xxopen calls it is used to check. Record numbers start at 1, and the
    // character fields are trimmed of their padding before they are compared.
    std::vector<DictionaryRow> allRows()
    {
        std::vector<DictionaryRow> rows;
        auto t = kw::rt::TableFile::open(native("CONTROL/xxdbases.dbf"), kw::rt::OpenMode::Shared, true);
        for (uint32_t n = 1; n <= t->recordCount(); ++n) {
            t->go(n);
            DictionaryRow r;
            r.wa = static_cast<int>(t->value("WA").number());
            r.al = trimmed(t->value("AL").text());
            r.db = trimmed(t->value("DB").text());
            r.dl = static_cast<int>(t->value("DL").number());
            rows.push_back(r);
        }
        return rows;
    }
};

TEST_F(DemoInstallation, EveryWorkAreaOfTheDictionaryOpensByNumber)
{
    const auto rows = allRows();
    ASSERT_GE(rows.size(), 30u);
    EXPECT_TRUE(xxopen(1));
    EXPECT_EQ(trimmed(areas().at(1).value("V_ID").text()), "QEL") << "the demo vendor is the active one";
    for (const auto& r : rows) {
        SCOPED_TRACE("work area " + std::to_string(r.wa));
        // The message, list-view and session-log tables come with their own parts.
        if ((r.wa == 40 || r.wa == 723 || r.wa == 343) && !kw::rt::fileExists(kw::core::xxdbpath(r.dl, r.db) + ".dbf"))
            continue;
        // Counted before the open, so that a missing file can be shown to add exactly one message.
        const size_t waits = ui_->waitWindows().size();
        OpenedNames names;
        EXPECT_TRUE(xxopen(r.wa, false, &names));
        EXPECT_EQ(areas().selected(), r.wa);
        const bool hasFile = kw::rt::fileExists(kw::core::xxdbpath(r.dl, r.db) + ".dbf");
        // For these five areas only the return value and the selected area are checked. The names,
        // alias and file checks below apply to the other dictionary rows.
        if (r.wa == 40 || r.wa == 723 || r.wa == 343 || r.wa == 1 || r.wa == 22)
            continue;
        EXPECT_EQ(names.alias, r.al);
        EXPECT_EQ(areas().used(r.wa), hasFile);
        if (hasFile) {
            EXPECT_EQ(areas().at(r.wa).alias(), kw::rt::upperName(r.al));
        } else {
            // A missing table is not a failed call: xxopen has already answered true above, and
            // the message carries the path without its .dbf extension.
            EXPECT_EQ(lastWait(), kw::core::xxdbpath(r.dl, r.db) + " does not exist...");
            EXPECT_EQ(ui_->waitWindows().size(), waits + 1);
        }
    }
    // Opening the rest of the dictionary must not have closed these areas.
    for (int wa : {1, 22, 27, 31, 95})
        EXPECT_TRUE(areas().used(wa)) << wa;
}

TEST_F(DemoInstallation, TagsAreBuiltOnDemandFromTheDemoDictionaries)
{
    xxopen(1);
    // setorderto takes no area number and works on the selected area, so the xxopen before it
    // decides which table gets the tag.
    setorderto("v_id");
    EXPECT_EQ(areas().at(1).order(), "V_ID");
    xxopen(31);
    setorderto("VRS_VENDOR");
    areas().at(31).goTop();
    EXPECT_EQ(trimmed(areas().at(31).value("VRS_NUMBER").text()), "Z1CR");
    const KeyTagRebuild rebuilt = xxkeytag(false);
    EXPECT_TRUE(rebuilt.missing.empty()) << "every table the two dictionaries list is installed";
    EXPECT_TRUE(rebuilt.complete()) << "every installed key builds, on a blank row too";
    xxopen(1);
    // V_ID was built on demand before xxkeytag ran, yet one tag remains, so the rebuild does not
    // leave a second copy.
    EXPECT_EQ(areas().at(1).tagCount(), 1);
}

TEST_F(DemoInstallation, AnUpgradeFromTheUpdateFolderKeepsTheRows)
{
    // The delivered table differs from the installed one in its structure and its row. The
    // structure must arrive, with VRS_NOTE added, while the row NEW/A123 must not replace the
    // installed Z1CR.
    makeTable(native("CONTROL/UPDATE/xxvrsion.dbf"),
              {field("VRS_VENDOR", 'C', 3), field("VRS_KW", 'N', 1), field("VRS_NUMBER", 'C', 16),
               field("VRS_DATE", 'D'), field("VRS_NOTE", 'C', 40)},
              {{Value::character("NEW"), Value::numeric(1, 0), Value::character("A123"), Value::date(0),
                Value::character("delivered")}});
    xxopen(31);
    EXPECT_TRUE(xxfilupd(31, true, false, false));
    xxopen(31);
    ASSERT_TRUE(areas().used(31));
    EXPECT_EQ(areas().at(31).reccount(), 1u);
    EXPECT_EQ(trimmed(areas().at(31).value("VRS_NUMBER").text()), "Z1CR");
    // Field positions count from 0: VRS_NOTE is the fifth field and so has index 4, and index 2
    // below is VRS_NUMBER with its delivered width of 16.
    EXPECT_EQ(areas().at(31).table().fieldIndex("VRS_NOTE"), 4);
    EXPECT_EQ(areas().at(31).table().fieldDef(2).width, 16);
}

TEST_F(DemoInstallation, TheProgramUpdateUpgradesWhatItDelivers)
{
    // A new error log (none yet), new key tags of the control tables, and a
    // contact table that exists already and is left alone.
    makeTable(native("CONTROL/UPDATE/xxerrlog.dbf"), {field("XERROR", 'N', 6), field("XMESSAGE", 'C', 60)},
              {{Value::numeric(1, 0), Value::character("delivered row")}});
    makeTable(
        native("CONTROL/UPDATE/xxtagctl.dbf"),
        {field("WA", 'N', 5), field("TAGNAME", 'C', 10), field("KEYEXP", 'C', 120), field("DESC", 'L')},
        {{Value::numeric(1, 0), Value::character("VNAMEL"), Value::character("UPPER(vnamel)"), Value::logical(false)}});
    makeTable(native("contact/XXUNION.dbf"), {field("U_ID", 'C', 6)}, {{Value::character("_U1")}});
    makeTable(native("contact/update/XXUNION.dbf"), {field("U_ID", 'C', 9)}, {});
    xxopen(1);
    // The answer lists the work areas that were upgraded. Three tables are delivered but only two
    // numbers come back, because the contact table is left out.
    EXPECT_EQ(applyProgramUpgrades(), (std::vector<int>{28, 95}));
    EXPECT_EQ(rowsOf(native("CONTROL/xxerrlog.dbf")), std::vector<std::string>{}) << "created empty";
    // Unlike the error log, whose delivered row is dropped, the key tag table takes over its
    // delivered row. rowsOf joins the fields of a row with a bar and writes a false logical as F.
    EXPECT_EQ(rowsOf(native("CONTROL/xxtagctl.dbf")), std::vector<std::string>{"1|VNAMEL|UPPER(vnamel)|F"});
    // The width is still 6 although the update folder holds a table with 9.
    EXPECT_EQ(fieldsOf(native("contact/XXUNION.dbf")), std::vector<std::string>{"U_ID:C6"});
}

} // namespace

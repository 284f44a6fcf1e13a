/*
 * Upgrades a vendor's table through its work area number and erases files of a vendor folder by
 * wildcard. The first fixture lays out a two-row customer table in data/QEL/ACME and a delivered
 * copy in the update folder below it; the tests call xxfilupd and then read the table back from
 * disk. The xxfildel test needs no tables, just empty files in and around the vendor folder, and
 * checks which of them survive.
 */
#include "core/tables/table_open.h"
#include "core/tables/table_order.h"
#include "core/tables/table_upgrade.h"
#include "support/core_fixture_calls.h"
#include "support/core_fixture_tables.h"
#include "support/error_of.h"

#include <gtest/gtest.h>

using namespace kw::core;
using kw::rt::Value;

namespace {

class Xxfilupd : public kw::test::CoreTablesTest {
protected:
    void SetUp() override
    {
        CoreTablesTest::SetUp();
        standardFolder();
        vendors({{"QEL", "ACME", true}});
        customers(native("data/QEL/ACME/xxcustmr.dbf"), {{"_QEL00001", "Alpha"}, {"_QEL00002", "Beta"}});
        // The delivered copy differs by the added NXCITY field and by its own row. _NEW must not
        // turn up after the flags true, false, false, so it tells carried rows from delivered
        // ones.
        makeTable(native("data/QEL/ACME/update/XXCUSTMR.dbf"),
                  {field("N_ID", 'C', 9), field("NXNAME", 'C', 30), field("NXCITY", 'C', 20)},
                  {{Value::character("_NEW"), Value::character("Delivered"), Value::character("Town")}});
    }
};

TEST_F(Xxfilupd, TheVendorTableIsUpgradedInItsCompanyFolderAndKeepsItsRows)
{
    // The area is open with an order set when the upgrade starts; xxfilupd has to close it to
    // replace the file and leaves it closed.
    xxopen(8);
    setorderto("N_ID");
    EXPECT_TRUE(xxfilupd(8, true, false, false));
    EXPECT_FALSE(areas().used(8));
    // The empty part after the last bar is NXCITY, which the old rows had no value for.
    EXPECT_EQ(rowsOf(native("data/QEL/ACME/xxcustmr.dbf")),
              (std::vector<std::string>{"_QEL00001|Alpha|", "_QEL00002|Beta|"}));
    EXPECT_EQ(fieldsOf(native("data/QEL/ACME/xxcustmr.dbf")),
              (std::vector<std::string>{"N_ID:C9", "NXNAME:C30", "NXCITY:C20"}));
    // The next opening finds the new table; its tags come back on demand.
    xxopen(8);
    EXPECT_EQ(areas().at(8).tagCount(), 0);
    setorderto("N_ID");
    EXPECT_EQ(areas().at(8).reccount(), 2u);
}

TEST_F(Xxfilupd, ALocationWithoutUpgradeFolderIsRefusedWithTheMessage)
{
    // Area 4 has no delivered copy to upgrade from. The 6 in its entry is the number expected
    // below as the third argument of the message.
    dictionary({{8, "cst", "XXCUSTMR", 1, "n"}, {4, "lin", "xxlines", 6, "x"}});
    kw::test::RecordingProcedures calls;
    calls.add("MESSBOX", Value::numeric(1, 0), {"gcworkarea", "gcdl"});
    kw::test::ProceduresInstalled installed(calls);
    EXPECT_FALSE(xxfilupd(4, true, false, false));
    ASSERT_EQ(calls.calls.size(), 1u);
    EXPECT_EQ(calls.calls[0].args[0].text(), "_0230LZUDU");
    EXPECT_EQ(calls.calls[0].args[1].number(), 4);
    EXPECT_EQ(calls.calls[0].args[2].number(), 6);
    // gcworkarea may exist while the message is shown but must be gone once xxfilupd returns.
    EXPECT_FALSE(areas().globals().exists("gcworkarea"));
}

TEST_F(Xxfilupd, AMissingDeliveredCopyIsAnErrorOfXxfilupd)
{
    std::filesystem::remove(native("data/QEL/ACME/update/XXCUSTMR.dbf"));
    try {
        xxfilupd(8, true, false, false);
        // FAIL returns from the test, so the row check after the handler runs just when the error
        // was thrown.
        FAIL() << "no error";
    } catch (const kw::rt::RuntimeError& e) {
        EXPECT_EQ(e.number(), kw::rt::err::FileNotFound);
        EXPECT_EQ(e.context().routine, "XXFILUPD");
    }
    EXPECT_EQ(rowsOf(native("data/QEL/ACME/xxcustmr.dbf")).size(), 2u);
}

class Xxfildel : public kw::test::CoreFolderTest {};

TEST_F(Xxfildel, ErasesWhatMatchesInTheVendorFolderOnly)
{
    // Two files match ww*.fxp in the folder itself; the others differ by name, lie one level
    // deeper or lie one level higher.
    for (const char* f :
         {"data/QEL/ww1.fxp", "data/QEL/ww2.fxp", "data/QEL/xx1.fxp", "data/QEL/sub/ww3.fxp", "data/ww4.fxp"})
        put(native(f));
    EXPECT_EQ(xxfildel("QEL", "nothing*.zzz"), 0);
    // The trailing blank of the vendor name and the upper case of the mask make no difference: ww1
    // and ww2 go, which gives 2.
    EXPECT_EQ(xxfildel("QEL ", "WW*.FXP"), 2);
    EXPECT_FALSE(exists(native("data/QEL/ww1.fxp")));
    EXPECT_TRUE(exists(native("data/QEL/xx1.fxp")));
    EXPECT_TRUE(exists(native("data/QEL/sub/ww3.fxp")));
    EXPECT_TRUE(exists(native("data/ww4.fxp")));
    // A folder step or drive in the mask, a path as vendor name and an empty vendor name are
    // errors, not a count of 0. The two checks after the loop show that nothing outside the folder
    // was erased on the way.
    for (const auto& refused : {std::pair{"QEL", "..\\ww*.fxp"}, std::pair{"QEL", "sub\\*.*"}, std::pair{"..", "*.*"},
                                std::pair{"QEL\\sub", "*.*"}, std::pair{"", "*.*"}, std::pair{"QEL", "c:*.*"}})
        EXPECT_EQ(kw::test::errorOf([&] { xxfildel(refused.first, refused.second); }), kw::rt::err::InvalidPath)
            << refused.first << " " << refused.second;
    EXPECT_TRUE(exists(native("data/ww4.fxp")));
    EXPECT_TRUE(exists(native("data/QEL/sub/ww3.fxp")));
}

} // namespace

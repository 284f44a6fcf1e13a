// The vendor's tables as a set, the contact tables, developer mode and the
// field test, on a small installation of the table layer.
#include "comm/vendor_tables/vendor_tables.h"
#include "core/tables/table_open.h"
#include "support/core_fixture_tables.h"
#include "support/error_of.h"

#include <gtest/gtest.h>

using namespace kw::comm;
using kw::core::xxopen;
using kw::rt::Value;

namespace {

// Builds a small installation whose dictionary puts vendor tables in areas 8 and 9 and contact
// tables in 61, 62 and 64, then checks which of them get opened, closed or left alone. The contact
// files are made by contactTables() and not by SetUp, so a test that leaves that call out runs
// with them missing.
class VendorTables : public kw::test::CoreTablesTest {
protected:
    void SetUp() override
    {
        CoreTablesTest::SetUp();
        standardFolder();
        dictionary({{8, "cst", "XXCUSTMR", 1, "n"},
                    {9, "hdr", "XXHEADER", 1, "o"},
                    {61, "unq", "XXUNION", 2, "u"},
                    {62, "uni", "xxunicon", 2, "u"},
                    {64, "sch", "xxsched", 2, "cm"},
                    {95, "tgc", "xxtagctl", 0}});
    }
    void contactTables()
    {
        makeTable(native("contact/XXUNION.dbf"), {field("U_ID", 'C', 6)}, {{Value::character("_U1")}});
        makeTable(native("contact/xxunicon.dbf"), {field("U_ID", 'C', 6), field("UCALL", 'C', 8), field("UDATE", 'D')},
                  {{Value::character("_U1"), Value::character("called"), Value::date(2460000)}});
        // The second row has a logical value beyond its single field, which marks it as deleted;
        // packing therefore leaves two of the three records.
        makeTable(
            native("contact/xxsched.dbf"), {field("CM_ID", 'C', 6)},
            {{Value::character("_C1")}, {Value::character("_C2"), Value::logical(true)}, {Value::character("_C3")}});
    }
};

TEST_F(VendorTables, DeveloperModeFollowsTheFile)
{
    EXPECT_FALSE(zz_kwl_dev());
    // The file is empty: that it exists is enough to turn developer mode on.
    put(native("CONTROL/ZZKWLDEV.INI"), "");
    EXPECT_TRUE(zz_kwl_dev());
}

TEST_F(VendorTables, VencloseClosesTheVendorTablesOnly)
{
    contactTables();
    // Area 61 holds a contact table and is opened along with the two vendor tables to show that
    // venclose spares it.
    for (int wa : {8, 9, 61})
        xxopen(wa);
    areas().globals().setPublic("xxclients", Value::character("built list"));
    venclose();
    EXPECT_FALSE(areas().used(8));
    EXPECT_FALSE(areas().used(9));
    for (int wa : {1, 22, 61})
        EXPECT_TRUE(areas().used(wa)) << wa;
    EXPECT_EQ(areas().globals().get("xxclients").text(), "built list");
}

TEST_F(VendorTables, KwlopendbfOpensTheContactTablesAndPacksTheItems)
{
    contactTables();
    // An old value shows that existing globals are overwritten too. ucall becomes eight blanks,
    // the width of its field, and not the "called" stored in the table; udate becomes an empty
    // date.
    areas().globals().setPublic("ucall", Value::character("stale"));
    kwlopendbf();
    EXPECT_EQ(areas().selected(), 64);
    EXPECT_TRUE(areas().used(61));
    EXPECT_TRUE(areas().used(62));
    EXPECT_EQ(areas().at(64).reccount(), 2u);
    EXPECT_EQ(areas().globals().get("ucall").text(), "        ");
    EXPECT_EQ(areas().globals().get("udate").julianDay(), 0);
}

TEST_F(VendorTables, KwlopendbfWithoutContactTablesShowsThemMissing)
{
    kwlopendbf();
    // Area 64 is selected even though its table could not be opened.
    EXPECT_EQ(areas().selected(), 64);
    EXPECT_FALSE(areas().used(62));
    EXPECT_FALSE(areas().globals().exists("ucall"));
    EXPECT_EQ(lastWait(), "contact\\xxsched does not exist...");
}

TEST_F(VendorTables, FieldFindIgnoresCaseAndBlanks)
{
    EXPECT_FALSE(field_find("n_id")) << "no table selected";
    xxopen(8);
    for (const char* name : {"nxname ", " N_ID", "NxName"})
        EXPECT_TRUE(field_find(name)) << name;
    // N_I is only the start of N_ID, so the whole name has to match; an empty name matches
    // nothing.
    for (const char* name : {"nsname", "", "N_I"})
        EXPECT_FALSE(field_find(name)) << name;
}

} // namespace

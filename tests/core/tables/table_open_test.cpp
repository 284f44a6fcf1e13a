/*
 * Checks how work areas are opened by number, and the ordering, relations and variables built on
 * top of that. An open keeps the vendor table in area 1 on its active row and looks up the
 * requested number in the dictionary in area 22, whose row gives alias, table name and location
 * code. The tests observe the results through the shared work areas, the global variables and the
 * wait messages. Missing tables, locked tables and damaged files each have their own outcome, and
 * these are pinned down separately.
 */
#include "core/tables/control_update.h"
#include "core/tables/table_open.h"
#include "core/tables/table_order.h"
#include "support/core_fixture_tables.h"
#include "support/error_of.h"

#include <gtest/gtest.h>

using namespace kw::core;
using kw::rt::Value;

namespace {

// Starts from the standard folder, where QEL is the marked vendor and the dictionary lists the
// customers as area 8 and the headers as area 9.
class TableOpen : public kw::test::CoreTablesTest {
protected:
    void SetUp() override
    {
        CoreTablesTest::SetUp();
        standardFolder();
    }
    std::string globalText(const char* name) { return areas().globals().get(name).text(); }
};

TEST_F(TableOpen, WorkAreaOneIsPositionedOnTheActiveVendor)
{
    EXPECT_TRUE(xxopen(1));
    EXPECT_EQ(areas().selected(), 1);
    EXPECT_EQ(areas().at(1).alias(), "VEN");
    EXPECT_EQ(areas().at(1).recno(), 2u);

    // Every call puts it back there, and without an active vendor at the end.
    areas().at(1).goTop();
    xxopen(8);
    EXPECT_EQ(areas().at(1).recno(), 2u);
    // Closed first, so that the next open reads the rewritten vendor table. With no row marked,
    // xxopen still answers true but leaves area 1 at the end.
    areas().closeAll();
    vendors({{"ABC", "", false}, {"QEL", "", false}});
    EXPECT_TRUE(xxopen(1));
    EXPECT_TRUE(areas().at(1).eof());
}

TEST_F(TableOpen, ANamedVendorHoldsAgainstTheMarkWithoutChangingIt)
{
    // ABC appears twice and differs only by company, so the vendor code alone must find row 1 and
    // the code with NORTH must find row 3. The mark sits on row 2, which neither of them may fall
    // back to.
    vendors({{"ABC", "", false}, {"QEL", "", true}, {"ABC", "NORTH", false}});
    struct Case {
        const char* v_id;
        const char* vc_id;
        uint32_t row; // 0: at the end
    };
    const Case cases[] = {
        {"abc", "", 1},        // without regard to case
        {" ABC ", "north", 3}, // the company picks its own row
        {"ABC", "SOUTH", 0},   // no such row: at the end, as with no active vendor
        {"", "", 2},           // nothing named: the marked row again
    };
    for (const Case& c : cases) {
        // The named vendor stays in force until the next call, so each case replaces the one
        // before, and the last case clears it with empty names.
        nameVendorForRun(c.v_id, c.vc_id);
        xxopen(8); // every open puts the vendor table back on its row
        kw::rt::WorkArea& ven = areas().at(1);
        if (c.row)
            EXPECT_EQ(ven.recno(), c.row) << c.v_id << "/" << c.vc_id;
        else
            EXPECT_TRUE(ven.eof()) << c.v_id << "/" << c.vc_id;
        // For SOUTH the vendor table is at the end, and the company comes back empty instead of
        // repeating the name that was asked for.
        EXPECT_EQ(trimmed(activeVendorPlace().vc_id), c.row == 3 ? "NORTH" : "") << c.v_id;
    }
    // The mark in the table is the program's, whatever the run named.
    nameVendorForRun("ABC");
    // The name given for the run outlasts closing all areas: ABC is found in row 1 again after the
    // table is reopened.
    areas().closeAll();
    xxopen(1);
    EXPECT_EQ(areas().at(1).recno(), 1u);
    kw::rt::WorkArea& ven = areas().at(1);
    std::vector<bool> marks;
    for (ven.goTop(); !ven.eof(); ven.skip(1))
        marks.push_back(ven.value("VACTIVE").logical());
    EXPECT_EQ(marks, (std::vector<bool>{false, true, false}));
}

TEST_F(TableOpen, ADictionaryAreaOpensExclusivelyUnderItsAliasAndHandsBackItsNames)
{
    OpenedNames names;
    EXPECT_TRUE(xxopen(8, false, &names));
    EXPECT_EQ(names.alias, "cst");
    EXPECT_EQ(names.db, "XXCUSTMR");
    EXPECT_EQ(areas().selected(), 8);
    EXPECT_EQ(areas().at(8).alias(), "CST");
    // The area is exclusive although the second argument was false. That argument decides only for
    // areas such as 40, which open shared without it.
    EXPECT_TRUE(areas().at(8).table().exclusive());
    EXPECT_EQ(areas().at(22).alias(), "DB1");
    EXPECT_FALSE(areas().at(22).table().exclusive());
    // An open also leaves values of the dictionary row in global variables: dl is the location
    // code and id the key prefix.
    EXPECT_EQ(areas().globals().get("dl").number(), 1);
    EXPECT_EQ(globalText("id"), "n");
    EXPECT_FALSE(areas().globals().get("db1_backup").logical());
}

TEST_F(TableOpen, OpeningTwiceOpensOnceAndExclusiveReopens)
{
    xxopen(8);
    // Record 2 serves as a marker. A fresh open lands on record 1, so staying on 2 shows that the
    // table was left open, and returning to 1 shows that it was reopened.
    areas().at(8).go(2);
    xxopen(8);
    EXPECT_EQ(areas().at(8).recno(), 2u) << "opened again";
    xxopen(8, true);
    EXPECT_EQ(areas().at(8).recno(), 1u) << "not opened again";

    // Another table under the area's number is replaced.
    areas().close(8);
    areas().open(8, native("data/QEL/XXHEADER.DBF"), "other");
    xxopen(8);
    EXPECT_EQ(areas().at(8).alias(), "CST");
}

TEST_F(TableOpen, AMissingTableFileIsShownAndLeavesTheAreaEmpty)
{
    std::filesystem::remove(native("data/QEL/XXHEADER.DBF"));
    // Area 9 already holds another table, so the test also shows that the old table is closed even
    // though nothing can take its place.
    areas().open(9, native("data/QEL/xxcustmr.dbf"), "before", {kw::rt::OpenMode::Shared});
    OpenedNames names;
    EXPECT_TRUE(xxopen(9, false, &names));
    EXPECT_EQ(lastWait(), "data\\QEL\\XXHEADER does not exist...");
    EXPECT_FALSE(areas().used(9));
    EXPECT_EQ(areas().selected(), 9);
    EXPECT_EQ(names.alias, "hdr");
}

TEST_F(TableOpen, AreasAboveAThousandAndTheDriveOrder)
{
    for (char d : {'C', 'D', 'E'})
        kw::rt::mapDrive(d, outside(std::string("drive") + d));
    // Without a dictionary row of its own, area 1008 uses the row of area 8 (1008 - 1000) and
    // looks for that table under this path on drives C, D and E, in that order.
    const std::string onDrive = "kwl_QEL/data/QEL/XXCUSTMR.dbf";
    struct Case {
        bool ownRow;
        std::vector<char> drives;
        std::string opened; // native path, "" for none
        std::string wait;
    };
    const Case cases[] = {
        {false, {'D', 'E'}, outside("driveD/" + onDrive), ""},
        {false, {'E'}, outside("driveE/" + onDrive), ""},
        {false, {'C', 'E'}, outside("driveC/" + onDrive), ""},
        {false, {}, "", "XXCUSTMR.dbf does not exist on Drives C, D or E..."},
        {true, {'C', 'D', 'E'}, native("data/QEL/xxcust2.dbf"), ""},
    };
    // This table lies in the program folder, not on a drive. In the last case all three drives
    // hold a customer table as well, yet the area's own row wins.
    customers(native("data/QEL/xxcust2.dbf"), {{"_Z", "Own row"}});
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE("case " + std::to_string(++n));
        // The areas are closed before the dictionary is rewritten and the drive folders are
        // deleted, so no table of the previous case is still open.
        areas().closeAll();
        std::vector<kw::test::DictRow> rows = {{8, "cst", "XXCUSTMR", 1, "n"}};
        if (c.ownRow)
            rows.push_back({1008, "cs2", "xxcust2", 1, "n"});
        dictionary(rows);
        for (char d : {'C', 'D', 'E'})
            std::filesystem::remove_all(outside(std::string("drive") + d));
        for (char d : c.drives)
            customers(outside(std::string("drive") + d + "/" + onDrive), {{"_D", std::string("Drive ") + d}});
        const size_t waits = ui_->waitWindows().size();
        OpenedNames names;
        EXPECT_TRUE(xxopen(1008, false, &names));
        EXPECT_EQ(areas().selected(), 1008);
        if (c.opened.empty()) {
            EXPECT_FALSE(areas().used(1008));
            EXPECT_EQ(lastWait(), c.wait);
        } else {
            ASSERT_TRUE(areas().used(1008));
            // Both paths are made canonical because they may spell the same file differently.
            EXPECT_EQ(std::filesystem::canonical(areas().at(1008).table().path()),
                      std::filesystem::canonical(c.opened));
            EXPECT_EQ(ui_->waitWindows().size(), waits);
            // A table found on a drive gets its file name as alias, while the caller is still
            // handed cst from the row of area 8. With an own row both are the same name, apart
            // from case.
            EXPECT_EQ(areas().at(1008).alias(), c.ownRow ? "CS2" : "XXCUSTMR");
        }
        EXPECT_EQ(names.alias, c.ownRow ? "cs2" : "cst");
    }
}

TEST_F(TableOpen, AnAreaWithoutAnyRowOpensNothingAndLeavesTheDictionarySelected)
{
    // The answer is true even though nothing was opened, so a caller has to look at the selected
    // or used area to notice it.
    EXPECT_TRUE(xxopen(500));
    EXPECT_EQ(areas().selected(), 22);
    EXPECT_FALSE(areas().used(500));
}

TEST_F(TableOpen, FixedAreasOpenAnewAndAFailedExclusiveOpenAnswersFalse)
{
    makeTable(native("CONTROL/xxmessag.dbf"), {field("MSG_ID", 'C', 10)}, {{Value::character("_A")}});
    EXPECT_TRUE(xxopen(40));
    EXPECT_EQ(areas().at(40).alias(), "MSG");
    EXPECT_FALSE(areas().at(40).table().exclusive());
    // The end position is the marker here: after a real reopen the area is no longer at the end.
    // Area 8, by contrast, keeps its position when opened twice.
    areas().at(40).goEof();
    EXPECT_TRUE(xxopen(40));
    EXPECT_FALSE(areas().at(40).eof()) << "not opened anew";
    EXPECT_TRUE(xxopen(40, true));
    EXPECT_TRUE(areas().at(40).table().exclusive());

    areas().close(40);
    // This second handle lives until the end of the test. An exclusive open cannot get past it and
    // answers false with the area left empty, while the shared open after it succeeds.
    auto holder = kw::rt::TableFile::open(native("CONTROL/xxmessag.dbf"), kw::rt::OpenMode::Shared);
    EXPECT_FALSE(xxopen(40, true));
    EXPECT_FALSE(areas().used(40));
    EXPECT_TRUE(xxopen(40));
}

TEST_F(TableOpen, APendingControlUpdateIsAppliedFirstAndOnce)
{
    // Opened before the update is delivered, so the update meets control tables that are already
    // in use.
    xxopen(8);
    makeTable(native("CONTROL/UPDATE/xxvendor.dbf"),
              {field("V_ID", 'C', 3), field("VC_ID", 'C', 10), field("VACTIVE", 'L'), field("VNAMEL", 'C', 30)},
              {{Value::character("NEW"), Value::character(""), Value::logical(true), Value::character("New")}});
    // The file is empty, so its presence alone announces the update. It is removed once the update
    // is applied, and later opens do not repeat it.
    put(native("CONTROL/UPDATE/xxupdate.ctl"), "");
    EXPECT_TRUE(xxopen(9));
    EXPECT_FALSE(exists(native("CONTROL/UPDATE/xxupdate.ctl")));
    EXPECT_EQ(trimmed(areas().at(1).value("V_ID").text()), "NEW");
    // The delivered vendor table replaces the old one with its rows, which leaves the single row
    // NEW.
    EXPECT_EQ(areas().at(1).reccount(), 1u);
    // The vendor tables stay open; the replaced control tables were opened again.
    EXPECT_TRUE(areas().used(8));
    EXPECT_TRUE(areas().used(22));
}

TEST_F(TableOpen, AStaleOrDamagedIndexFileIsErasedAndTheTableOpens)
{
    // Builds an index file with one tag first, since both kinds of damage need an existing index
    // to spoil.
    xxopen(8);
    setorderto("n_id");
    areas().close(8);
    ASSERT_TRUE(exists(native("data/QEL/xxcustmr.cdx")));
    for (const std::string damage : {"stale", "garbage"}) {
        SCOPED_TRACE(damage);
        if (damage == "stale") {
            // The row is added through a bare table handle that does not go through the work area,
            // so the index knows nothing of the new key.
            auto t = kw::rt::TableFile::open(native("data/QEL/xxcustmr.dbf"));
            t->appendBlank();
            t->setValue(0, Value::character("_QEL00003"));
            t->close();
        } else {
            put(native("data/QEL/xxcustmr.cdx"), "not an index at all");
        }
        EXPECT_TRUE(xxopen(8));
        ASSERT_TRUE(areas().used(8));
        // No tags are left after the open, because the index file was dropped and not repaired.
        // The setorderto that follows builds N_ID from the rows again.
        EXPECT_EQ(areas().at(8).tagCount(), 0);
        setorderto("N_ID");
        EXPECT_EQ(areas().at(8).order(), "N_ID");
        // The next pass writes to the files directly, which needs area 8 closed because it opens
        // exclusively.
        areas().close(8);
    }
}

TEST_F(TableOpen, ADamagedTableIsAnErrorNamingItsPath)
{
    // The file exists but is no table. Unlike a missing file, which gives a message and the answer
    // true, this throws an error that carries routine and area.
    put(native("data/QEL/xxcustmr.dbf"), "this is not a table");
    try {
        xxopen(8);
        FAIL() << "no error";
    } catch (const kw::rt::RuntimeError& e) {
        EXPECT_EQ(e.number(), kw::rt::err::NotATable);
        EXPECT_NE(std::string(e.what()).find("xxcustmr.dbf"), std::string::npos) << e.what();
        EXPECT_EQ(e.context().routine, "XXOPEN");
        EXPECT_EQ(e.context().workArea, 8);
    }
}

TEST_F(TableOpen, XxdbpathUsesTheActiveVendor)
{
    vendors({{"ABC", "", false}, {"QEL", "ACME", true}});
    xxopen(1);
    // The short form of xxdbpath takes vendor and company from the active vendor row, so that row
    // must be set first. Location 0 below does not depend on the vendor.
    EXPECT_EQ(kw::core::xxdbpath(1, "xxcustmr"), "data\\QEL\\ACME\\xxcustmr");
    EXPECT_EQ(kw::core::xxdbpath(0, "xxdbases"), "control\\xxdbases");
}

TEST_F(TableOpen, XxsrSetsTheRelationOnce)
{
    // Switched off beforehand, so that the check further down proves xxsr itself turns it on.
    kw::rt::settings().exact = false;
    xxsr(9, "n", 8, "n");
    EXPECT_EQ(areas().selected(), 9);
    EXPECT_EQ(areas().at(9).relationCount(), 1);
    // The key argument is only a prefix: n becomes the expression n_id in the source area and the
    // tag N_ID in the target.
    EXPECT_EQ(areas().at(9).relationExpression(1), "n_id");
    EXPECT_EQ(areas().at(8).order(), "N_ID");
    EXPECT_TRUE(kw::rt::settings().exact);
    // The prefix is compared without case or padding, so "N " matches the existing relation and no
    // second one is added.
    xxsr(9, "N ", 8, "n");
    EXPECT_EQ(areas().at(9).relationCount(), 1);
    EXPECT_EQ(areas().selected(), 8) << "the existing relation leaves the target selected";

    // The relation moves the customer with the order.
    areas().at(9).go(2);
    EXPECT_EQ(trimmed(areas().at(8).value("NXNAME").text()), "Beta");
}

TEST_F(TableOpen, Public123DeclaresFillsAndReleases)
{
    xxopen(9);
    kw::rt::Globals& g = areas().globals();
    // Not open before: opened, filled from its first row, closed again.
    public123(8, 1, true);
    EXPECT_EQ(g.get("n_id").text(), "_QEL00002");
    EXPECT_EQ(g.get("nxname").text(), std::string("Beta") + std::string(16, ' '));
    EXPECT_FALSE(areas().used(8));
    EXPECT_EQ(areas().selected(), 9);

    public123(8, 3, false);
    // A blank character value keeps the field width, here nine spaces.
    EXPECT_EQ(g.get("n_id").text(), std::string(9, ' '));
    public123(9, 1, false);
    EXPECT_EQ(g.get("o_id").text(), std::string(9, ' '));
    EXPECT_TRUE(areas().used(9)) << "open before, open after";

    public123(8, 2, false);
    EXPECT_FALSE(g.exists("n_id"));
    EXPECT_FALSE(g.exists("nxname"));
    // Releasing for area 8 removes only the variables of its own fields, so o_id from area 9
    // stays.
    EXPECT_TRUE(g.exists("o_id"));
}

TEST_F(TableOpen, Public123BlankValuesByType)
{
    makeTable(native("data/QEL/xxmixed.dbf"),
              {field("C1", 'C', 4), field("N1", 'N', 6, 2), field("L1", 'L'), field("D1", 'D'), field("M1", 'M'),
               field("I1", 'I')},
              {{Value::character("abcd"), Value::numeric(1.5, 2), Value::logical(true), Value::date(2460000),
                Value::character("memo"), Value::integer(4)}});
    dictionary({{70, "mix", "xxmixed", 1}});
    // Blanks keep the type of their field: spaces to the full width for C, zero for N and I, false
    // for L, a date with day number 0 for D, and empty text for M, which has no fixed width.
    public123(70, 1, false);
    kw::rt::Globals& g = areas().globals();
    EXPECT_EQ(g.get("c1").text(), "    ");
    EXPECT_EQ(g.get("n1").number(), 0);
    EXPECT_FALSE(g.get("l1").logical());
    EXPECT_TRUE(g.get("d1").kind() == kw::rt::ValueKind::Date);
    EXPECT_EQ(g.get("d1").julianDay(), 0);
    EXPECT_EQ(g.get("m1").text(), "");
    EXPECT_EQ(g.get("i1").number(), 0);
    public123(70, 3, true);
    EXPECT_EQ(g.get("m1").text(), "memo");
    EXPECT_EQ(g.get("d1").julianDay(), 2460000);
}

} // namespace

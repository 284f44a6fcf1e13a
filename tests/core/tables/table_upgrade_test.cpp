/*
 * Upgrades a table file from the copy in the update folder beside it, working on paths instead of
 * an open work area. The fixture writes a current table and a delivered one with another
 * structure, run() passes the three flags on, and the tests read structure, rows and index back
 * from disk. The outcome is the old table untouched, the new structure with the old rows carried
 * over, or the delivered content. A failed upgrade must leave the old table as it was. The last
 * test pins the built-in list of tables with their flags.
 */
#include "core/tables/table_upgrade.h"
#include "support/core_fixture.h"
#include "support/error_of.h"

#include "runtime/table/work_areas.h"

#include <gtest/gtest.h>

using namespace kw::core;
using kw::rt::Value;

namespace {

class TableUpgrade : public kw::test::CoreFolderTest {
protected:
    // The current table: two visible rows and a deleted one, with a field
    // the new structure drops.
    void current()
    {
        // The fourth value of the _C row goes beyond the three fields and marks the record
        // deleted. An untouched table lists it as *_C; a table with carried rows no longer has it.
        makeTable(native("data/QEL/xxcustmr.dbf"),
                  {field("N_ID", 'C', 6), field("NXNAME", 'C', 12), field("GONE", 'C', 4)},
                  {{Value::character("_A"), Value::character("Alpha"), Value::character("x")},
                   {Value::character("_B"), Value::character("Beta"), Value::character("y")},
                   {Value::character("_C"), Value::character("Gamma"), Value::character("z"), Value::logical(true)}});
    }
    // The delivered copy: a wider structure with a new field and one row.
    void delivered(int nameWidth = 20, char nameType = 'C')
    {
        // The default width of 20 holds the old names. Tests pass a width of 3 or the type N to
        // make the carrying fail; for N the row needs a number, hence the 7. NEWFLAG has no old
        // counterpart, so carried rows show F there.
        makeTable(native("data/QEL/update/xxcustmr.dbf"),
                  {field("N_ID", 'C', 6), field("NXNAME", nameType, nameWidth), field("NEWFLAG", 'L')},
                  {{Value::character("_N"), nameType == 'C' ? Value::character("Newrow") : Value::numeric(7),
                    Value::logical(true)}});
    }
    UpgradeOutcome run(UpgradeFlags f) { return upgradeTableFiles("data\\QEL\\", "xxcustmr", f); }
    std::string table() const { return native("data/QEL/xxcustmr.dbf"); }
};

TEST_F(TableUpgrade, ArgumentCombinations)
{
    const std::vector<std::string> newFields = {"N_ID:C6", "NXNAME:C20", "NEWFLAG:L1"};
    const std::vector<std::string> oldFields = {"N_ID:C6", "NXNAME:C12", "GONE:C4"};
    // With a current table the first flag decides whether anything happens and the third whether
    // the delivered row takes the place of the old ones; the second changes nothing. Without a
    // current table one is created even when the first flag is false, and it stays empty unless
    // the flags ask for data: false, true, false gives _N.
    const struct Case {
        bool withCurrent;
        UpgradeFlags flags;
        bool replaced;
        std::vector<std::string> fields;
        std::vector<std::string> rows;
    } cases[] = {
        // update existing, keep data, replace data
        {true, {true, false, false}, true, newFields, {"_A|Alpha|F", "_B|Beta|F"}},
        {true, {true, true, false}, true, newFields, {"_A|Alpha|F", "_B|Beta|F"}},
        {true, {true, false, true}, true, newFields, {"_N|Newrow|T"}},
        {true, {true, true, true}, true, newFields, {"_N|Newrow|T"}},
        {true, {false, false, false}, false, oldFields, {"_A|Alpha|x", "_B|Beta|y", "*_C|Gamma|z"}},
        {true, {false, true, true}, false, oldFields, {"_A|Alpha|x", "_B|Beta|y", "*_C|Gamma|z"}},
        {false, {true, false, false}, true, newFields, {}},
        {false, {false, false, false}, true, newFields, {}},
        {false, {false, true, false}, true, newFields, {"_N|Newrow|T"}},
        {false, {true, true, true}, true, newFields, {"_N|Newrow|T"}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE("case " + std::to_string(++n));
        // Each case starts from an empty folder. A table left by the case before would count as a
        // current one and spoil the cases that need none.
        std::filesystem::remove_all(native("data"));
        delivered();
        if (c.withCurrent)
            current();
        const UpgradeOutcome out = run(c.flags);
        EXPECT_EQ(out.replaced, c.replaced);
        EXPECT_EQ(fieldsOf(table()), c.fields);
        EXPECT_EQ(rowsOf(table()), c.rows);
        // The delivered copy is never consumed.
        EXPECT_EQ(rowsOf(native("data/QEL/update/xxcustmr.dbf")), std::vector<std::string>{"_N|Newrow|T"});
        // Nothing is left beside the table.
        int entries = 0;
        // Folders other than update are counted, so a leftover working folder fails the case while
        // the table's own files do not.
        for (const auto& e : std::filesystem::directory_iterator(native("data/QEL")))
            entries += e.is_directory() && e.path().filename() != "update";
        EXPECT_EQ(entries, 0);
    }
}

TEST_F(TableUpgrade, ANarrowerFieldIsReportedAndTheTableKept)
{
    current();
    // Alpha needs 5 characters and Beta 4, so neither fits into 3. Both records have to be named
    // in the one message, which means the check cannot stop at the first misfit.
    delivered(3);
    try {
        run({true, false, false});
        FAIL() << "no error";
    } catch (const kw::rt::RuntimeError& e) {
        EXPECT_EQ(e.number(), kw::rt::err::NumericOverflow);
        const std::string m = e.what();
        EXPECT_NE(m.find("record 1 field NXNAME"), std::string::npos) << m;
        EXPECT_NE(m.find("record 2 field NXNAME"), std::string::npos) << m;
        EXPECT_NE(m.find("xxcustmr"), std::string::npos) << m;
    }
    // The old structure and the deleted record are still there, so nothing was written over the
    // table before the misfit was found.
    EXPECT_EQ(rowsOf(table()), (std::vector<std::string>{"_A|Alpha|x", "_B|Beta|y", "*_C|Gamma|z"}));
}

TEST_F(TableUpgrade, ARetypedFieldIsReported)
{
    current();
    // The width of 8 would be enough for the names; it is the change from C to N that is refused,
    // with the same error number as a value that is too long.
    delivered(8, 'N');
    EXPECT_EQ(kw::test::errorOf([&] { run({true, false, false}); }), kw::rt::err::NumericOverflow);
    EXPECT_EQ(fieldsOf(table()), (std::vector<std::string>{"N_ID:C6", "NXNAME:C12", "GONE:C4"}));
}

TEST_F(TableUpgrade, AMissingDeliveredCopyIsAnError)
{
    current();
    // delivered() was not called, so there is no update folder at all.
    EXPECT_EQ(kw::test::errorOf([&] { run({true, false, false}); }), kw::rt::err::FileNotFound);
    EXPECT_EQ(rowsOf(table()).size(), 3u);
}

TEST_F(TableUpgrade, TheDeliveredTagsAreBuiltOnTheCarriedRows)
{
    current();
    delivered();
    {
        auto& w = kw::rt::workAreas().open(50, native("data/QEL/update/xxcustmr.dbf"), "delivered");
        // The last argument makes the tag descending, which the check on Beta below relies on.
        w.indexOn("UPPER(nxname)", "NXNAME", true);
        w.indexOn("n_id", "N_ID");
        // The area is closed before the upgrade so that the table and its index are complete on
        // disk and not held open.
        kw::rt::workAreas().close(50);
    }
    // A stale index that is not even readable as one. It has to be replaced, or the upgraded table
    // could not open with two tags.
    put(native("data/QEL/xxcustmr.cdx"), "index of the old rows");
    run({true, false, false});
    {
        auto& w = kw::rt::workAreas().open(50, table(), "upgraded");
        EXPECT_EQ(w.tagCount(), 2);
        w.setOrder("NXNAME");
        w.goTop();
        // In descending order Beta comes before Alpha, so Alpha here would mean that the direction
        // of the tag was lost. The value is cut to 4 characters because it comes padded to the
        // field width.
        EXPECT_EQ(w.value("NXNAME").text().substr(0, 4), "Beta");
        kw::rt::workAreas().close(50);
    }
    // As delivered, the index file comes along as it is.
    const std::string deliveredIndex = slurp(native("data/QEL/update/xxcustmr.cdx"));
    // With the table gone, the delivered copy is taken whole. The index of the first upgrade still
    // lies there and must give way to the delivered one, byte for byte.
    std::filesystem::remove(table());
    run({true, true, true});
    EXPECT_EQ(slurp(native("data/QEL/xxcustmr.cdx")), deliveredIndex);
    EXPECT_EQ(kw::rt::workAreas().open(50, table(), "again").tagCount(), 2);
    kw::rt::workAreas().close(50);
}

TEST_F(TableUpgrade, ADamagedDeliveredIndexLeavesTheTagsToFirstUse)
{
    current();
    delivered();
    // An unreadable delivered index does not fail the upgrade: the two rows are carried and no
    // index file is written.
    put(native("data/QEL/update/xxcustmr.cdx"), "not an index");
    run({true, false, false});
    EXPECT_FALSE(exists(native("data/QEL/xxcustmr.cdx")));
    EXPECT_EQ(rowsOf(table()).size(), 2u);
}

TEST(ProgramUpgrades, TheListOfTheProgramUpdate)
{
    // Area numbers and flags go into one string, so a changed order, a missing entry or an
    // additional one fails the test as well as a changed flag.
    std::string got;
    for (const auto& u : programUpgrades())
        got += std::to_string(u.workArea) + ":" + (u.flags.updateExisting ? "T" : "F") +
               (u.flags.keepData ? "T" : "F") + (u.flags.replaceData ? "T" : "F") + " ";
    EXPECT_EQ(got, "28:TFF 43:TFF 61:FFF 62:FFF 64:FFF 95:TTT 98:FFF 343:FFF ");
}

} // namespace

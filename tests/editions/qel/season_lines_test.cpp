// Lines for a season selection, through the line-adding hook on the demo
// catalog: the products the season availability file lists for the
// order's season group (or for every group) become working lines, each
// once; the order is totalled outside a run of bunches and at its last
// call; only the active vendor's catalog is used.
#include "core/startup/startup_runtime.h"
#include "core/tables/table_open.h"
#include "core/tables/work_area_numbers.h"
#include "editions/qel/hook_library/qel_library.h"
#include "runtime/table/work_areas.h"
#include "runtime/value/error.h"
#include "runtime/value/text_trim.h"
#include "support/demo_program_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace kw::test {
namespace {

using kw::rt::Value;
namespace qel = kw::editions::qel;

// The tests call LIN_ADD through add() and compare its return value, the number of lines added,
// with the rows actually found in the working-line area. SetUp prepares what the hook depends on:
// that area open, an order id, the order's season group SP27 and a season file of six rows. The
// public o_nolines starts at 0 and is watched to see whether the order was totalled. Calls within
// one test build on each other, because the lines added earlier stay in the area.
Value text(const std::string& s) { return Value::character(s); }

class QelSeasonLines : public DemoRuntimeTest {
protected:
    // The base comes first, as the tables and publics used here belong to the program it sets up.
    // A test may replace the season file or the group later, but must do so before its call to
    // add().
    void SetUp() override
    {
        DemoRuntimeTest::SetUp();
        kw::core::xxopen(kw::core::kWorkingLinesArea);
        kw::core::setPublic("o_id", text("_ORD1"));
        kw::core::setPublic("oxseagrp", text("SP27"));
        kw::core::setPublic("o_nolines", Value::numeric(0, 0));
        seasonFile({field("GROUP1", 'C', 10), field("SCODE", 'C', 10), field("CCODE", 'C', 6), field("DCODE", 'C', 6)},
                   {
                       {text("SP27"), text("PLO100"), text("NAV"), text("")},
                       {text("SP27"), text("PLO100"), text("NAV"), text("L")}, // another dimension, same line
                       {text("SP27"), text("TWL200"), text("IVR"), text("")},
                       {text("SP27"), text("CAP300"), text("RED"), text("")}, // not in the catalog
                       {text("FA26"), text("PLO100"), text("WHT"), text("")},
                       {text("FA26"), text("TWL200"), text("SAG"), text("")},
                   });
    }
    std::string seasonPath() const { return home_ + "/data/QEL/yyavbsea.dbf"; }
    void seasonFile(const std::vector<kw::rt::FieldDef>& fields, const std::vector<std::vector<Value>>& rows)
    {
        makeTable(seasonPath(), fields, rows);
    }
    // LIN_ADD with vendor, last time, in bunches, all groups.
    static double add(const Value& vendor, bool lastTime, bool inBunches, bool allGroups)
    {
        // The hook takes its arguments by position, and three of the four are logicals, so
        // swapping two would still run but mean something else.
        std::vector<Value> args{vendor, Value::logical(lastTime), Value::logical(inBunches), Value::logical(allGroups)};
        return qel::callHook("LIN_ADD", args).number();
    }
    static double linesTotalled() { return kw::core::globalValue("o_nolines").number(); }
    // The working item rows' products, " new" for a row marked newitem.
    static std::vector<std::string> lines()
    {
        std::vector<std::string> out;
        // The walk moves the area's record pointer and leaves it on the last row; a test that
        // needs a certain row must go there again.
        kw::rt::WorkArea& itt = kw::rt::workAreas().at(kw::core::kWorkingLinesArea);
        for (uint32_t r = 1; r <= itt.reccount(); ++r) {
            itt.go(r);
            // Working rows of other kinds share this table, so only undeleted rows with ZORD 2
            // count as products.
            if (itt.deleted() || kw::rt::trimmed(itt.value("ZORD").text()) != "2")
                continue;
            const Value added = itt.value("NEWITEM");
            // The type is tested before the value is read, so a NEWITEM that is not a logical
            // counts as not new.
            out.push_back(kw::rt::trimmed(itt.value("X_ID").text()) +
                          (added.isLogical() && added.logical() ? " new" : ""));
        }
        return out;
    }
};

TEST_F(QelSeasonLines, TheOrdersSeasonGroupGivesItsProductsOnce)
{
    const int selected = kw::rt::workAreas().selected();
    // Four rows carry SP27: PLO100 NAV twice, which makes one line, TWL200 IVR, which makes
    // another, and CAP300 RED, which the catalog lacks. That gives 2.
    EXPECT_EQ(add(text(""), false, false, false), 2);
    EXPECT_EQ(lines(), (std::vector<std::string>{"_X0001 new", "_X0003 new"}));
    EXPECT_EQ(linesTotalled(), 2);
    EXPECT_TRUE(kw::core::globalFlag("saveitemt"));
    EXPECT_EQ(kw::rt::workAreas().selected(), selected);
    // The vendor is now named where the first call left it blank, and both are accepted. The two
    // products already have lines, so nothing is added.
    EXPECT_EQ(add(text("QEL"), false, false, false), 0);
    EXPECT_EQ(lines(), (std::vector<std::string>{"_X0001 new", "_X0003 new"}));
}

TEST_F(QelSeasonLines, AllGroupsAddWhatTheLinesLack)
{
    kw::rt::WorkArea& itt = kw::rt::workAreas().at(kw::core::kWorkingLinesArea);
    itt.appendBlank();
    // A line that was there before the call: it carries a quantity and no NEWITEM, so lines() can
    // tell it from an added one.
    for (const auto& [name, v] : std::vector<std::pair<const char*, Value>>{
             {"O_ID", text("_ORD1")}, {"ZORD", text("2")}, {"X_ID", text("_X0003")}, {"NZTU", Value::numeric(4, 0)}})
        itt.replace(name, v);
    itt.flush();
    kw::core::setPublic("oxseagrp", text(""));
    // With oxseagrp blank and allGroups false there is nothing to match, and the blank does not
    // stand for every group. The vendor is given in lower case with a trailing blank and still
    // passes.
    EXPECT_EQ(add(text("qel "), false, false, false), 0) << "no season group on the order";
    // The two groups list four products found in the catalog, and _X0003 already has a line, so 4
    // - 1 = 3 are added, after the existing row.
    EXPECT_EQ(add(text("qel "), false, false, true), 3);
    EXPECT_EQ(lines(), (std::vector<std::string>{"_X0003", "_X0001 new", "_X0002 new", "_X0004 new"}));
}

TEST_F(QelSeasonLines, InBunchesTheOrderIsTotalledAtTheLastCall)
{
    // The totalled member is what o_nolines must hold after the call, not what the call adds to
    // it.
    struct Call {
        const char* name;
        bool allGroups, lastTime;
        double added, totalled;
    };
    // A run: the season's products, then the rest, then a last call that
    // finds nothing more but totals the order.
    const std::vector<Call> run{{"first bunch", false, false, 2, 0},
                                {"second bunch", true, false, 2, 0},
                                {"last call", true, true, 0, 4}};
    for (const Call& c : run) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(add(text(""), c.lastTime, true, c.allGroups), c.added);
        EXPECT_EQ(linesTotalled(), c.totalled);
    }
}

TEST_F(QelSeasonLines, AnotherVendorOrABrokenFileIsRefused)
{
    // Passes only when a RuntimeError with the given code is thrown; a normal return is reported
    // as a failure, and another kind of exception is not caught here.
    const auto refused = [](const Value& vendor, int code) {
        try {
            add(vendor, false, false, false);
            ADD_FAILURE() << "not refused";
        } catch (const kw::rt::RuntimeError& e) {
            EXPECT_EQ(e.number(), code) << e.what();
        }
    };
    refused(text("QOB"), kw::rt::err::InvalidArgument);
    // A vendor that is not text gets the same error as a wrong vendor code.
    refused(Value::numeric(1, 0), kw::rt::err::InvalidArgument);
    // This file lacks SCODE and CCODE, and the vendor is left blank so that the call gets as far
    // as reading the file.
    seasonFile({field("GROUP1", 'C', 10), field("STYLE", 'C', 10)}, {{text("SP27"), text("PLO100")}});
    refused(text(""), kw::rt::err::FieldNotFound);
    // Checked after all three refusals, so none of them may leave a line behind.
    EXPECT_EQ(lines(), std::vector<std::string>{});
}

TEST_F(QelSeasonLines, WithoutTheFileItIsWrittenFirstAndGivesNothing)
{
    std::filesystem::remove(seasonPath());
    // All groups are asked for, so the 0 comes from the newly written file having no rows and not
    // from the order's group.
    EXPECT_EQ(add(text(""), false, false, true), 0);
    EXPECT_TRUE(exists(seasonPath())) << "xxyasQel wrote it";
    EXPECT_EQ(lines(), std::vector<std::string>{});
    EXPECT_EQ(linesTotalled(), 0) << "nothing added, nothing totalled";
}

} // namespace
} // namespace kw::test

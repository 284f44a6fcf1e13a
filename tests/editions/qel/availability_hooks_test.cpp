// The QEL availability hooks: the line and size marks from the catalog, no
// date mark, the refresh counting down the lines, the exclusion markers of
// the product availability and their copy into the order, and the screens
// the edition does not have yet saying so.
#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/tables/work_area_numbers.h"
#include "editions/qel/availability_hooks/availability_hooks.h"
#include "editions/qel/hook_library/qel_library.h"
#include "support/demo_program_fixture.h"

#include <gtest/gtest.h>

namespace kw::test {
namespace {

using kw::rt::Value;
namespace qel = kw::editions::qel;

// The two areas work as a pair: the availability rows in 55 are related by style to the exclusion
// markers in 56.
constexpr int kAvailability = 55;
constexpr int kExclusions = 56;

class QelAvailability : public DemoRuntimeTest {
protected:
    // The base set-up comes first because the program and the vendor text used here belong to the
    // runtime it starts.
    void SetUp() override
    {
        DemoRuntimeTest::SetUp();
        program().registry.setHookLibrary(qel::kQelLibrary);
        noSize = kw::core::vendorText("vnosize");
    }
    static Value text(const std::string& s) { return Value::character(s); }
    static Value flag(bool b) { return Value::logical(b); }
    // The area is closed before the file is written again, so a test can call this repeatedly with
    // the same file name and get fresh rows each time.
    void openAt(int area, const std::string& file, const char* alias, const std::vector<kw::rt::FieldDef>& fields,
                const std::vector<std::vector<Value>>& rows)
    {
        kw::rt::workAreas().close(area);
        makeTable(home_ + "/" + file, fields, rows);
        kw::rt::workAreas().open(area, home_ + "/" + file, alias);
    }
    // A catalog line of four sizes with these available, on its size scale.
    void catalogLine(bool hasData, std::vector<bool> sizes)
    {
        // XLAV goes first and the sizes follow in column order, so the caller has to pass exactly
        // four sizes to fill the five fields declared below.
        std::vector<Value> row = {flag(hasData)};
        for (bool s : sizes)
            row.push_back(flag(s));
        openAt(kw::core::kCatalogLinesArea, "qellin.dbf", "lin",
               {field("XLAV", 'L'), field("XLZ1", 'L'), field("XLZ2", 'L'), field("XLZ3", 'L'), field("XLZ4", 'L')},
               {row});
        openAt(kw::core::kSizeScalesArea, "qelsiz.dbf", "siz", {field("ZNUMS", 'N', 2)}, {{Value::numeric(4, 0)}});
        // Both areas are left on their single row, so the hooks find a current record.
        kw::rt::workAreas().at(kw::core::kCatalogLinesArea).goTop();
        kw::rt::workAreas().at(kw::core::kSizeScalesArea).goTop();
    }
    // The hook answers by changing its argument in place. The argument starts as one blank, so a
    // result of " " means that nothing was marked.
    std::string mark(const char* hook)
    {
        std::vector<Value> m = {text(" ")};
        qel::callHook(hook, m);
        return m[0].text();
    }
    // Each tuple gives the row kind, the style and the present exclusion mark. The colour is fixed
    // at NVY and DCODE is blank, to match the rows that availability() writes.
    void orderLines(const std::vector<std::tuple<const char*, const char*, const char*>>& rows)
    {
        std::vector<std::vector<Value>> values;
        for (const auto& [kind, style, exclusion] : rows)
            values.push_back({text(kind), text(style), text("NVY"), text(""), text(exclusion)});
        openAt(kw::core::kWorkingLinesArea, "qelitt.dbf", "itt",
               {field("ZORD", 'C', 1), field("SCODE", 'C', 10), field("CCODE", 'C', 6), field("DCODE", 'C', 6),
                field("NZEX", 'C', 1)},
               values);
    }
    // The walk leaves the area at end of file, so a test that cares about the current line has to
    // position it again afterwards. An empty mark reads back as one blank, the width of the field.
    std::vector<std::string> exclusionMarks()
    {
        kw::rt::WorkArea& itt = kw::rt::workAreas().at(kw::core::kWorkingLinesArea);
        std::vector<std::string> out;
        for (itt.goTop(); !itt.eof(); itt.skip(1))
            out.push_back(itt.value("NZEX").text());
        return out;
    }
    // The rows differ in season group, last group, type and exclusion flag so that each condition
    // can be told apart. CAP300, for one, is excluded in both groups, but its SP27 row is of type
    // 1 and only its FA26 row is of type 2.
    void availability()
    {
        openAt(kAvailability, "qelavb.dbf", "avb",
               {field("GROUP1", 'C', 10), field("GROUP1LAST", 'C', 10), field("SCODE", 'C', 10), field("CCODE", 'C', 6),
                field("DCODE", 'C', 6), field("TYPE", 'C', 1), field("AVB_EXCLUD", 'L')},
               {{text("SP27"), text(""), text("PLO100"), text("NVY"), text(""), text("2"), flag(true)},
                {text("SP27"), text("FA26"), text("TWL200"), text("NVY"), text(""), text("2"), flag(false)},
                {text("FA26"), text(""), text("CAP300"), text("NVY"), text(""), text("2"), flag(true)},
                {text("SP27"), text("FA26"), text("CAP300"), text("NVY"), text(""), text("1"), flag(true)}});
        openAt(kExclusions, "qelavx.dbf", "avx", {field("SCODE", 'C', 10), field("EXCLUDE", 'C', 1)},
               {{text("PLO100"), text("P")}, {text("TWL200"), text("")}, {text("CAP300"), text("x")}});
        // The relation looks styles up through this index, so the index has to exist first. Moving
        // in the availability table then brings the matching marker row along.
        kw::rt::workAreas().at(kExclusions).indexOn("scode", "scode");
        kw::rt::workAreas().at(kAvailability).setRelation("scode", kExclusions, true, "scode");
    }
    // Rows are read by record number, not in index order, so the result follows the order of
    // insertion: PLO100, TWL200, CAP300. By the index CAP300 would come first. The walk also moves
    // the marker table's current row.
    std::vector<std::string> exclusions()
    {
        kw::rt::WorkArea& avx = kw::rt::workAreas().at(kExclusions);
        std::vector<std::string> out;
        for (uint32_t n = 1; n <= avx.reccount(); ++n) {
            avx.go(n);
            out.push_back(avx.value("EXCLUDE").text());
        }
        return out;
    }
    std::string noSize;
};

TEST_F(QelAvailability, TheLineMarkComesFromTheCatalogsData)
{
    // XLAV false outweighs four available sizes and gives the mark once. With XLAV true and no
    // size available the mark is doubled, and a single available size is enough to leave the
    // blank.
    catalogLine(false, {true, true, true, true});
    EXPECT_EQ(mark("AVL_TEST1"), noSize);
    catalogLine(true, {false, false, false, false});
    EXPECT_EQ(mark("AVL_TEST1"), noSize + noSize);
    catalogLine(true, {false, false, true, false});
    EXPECT_EQ(mark("AVL_TEST1"), " ");
    EXPECT_EQ(mark("AVL_TEST2"), " ") << "no date mark, whatever the dates";
}

TEST_F(QelAvailability, TheSizeMarkFollowsTheSizesColumn)
{
    catalogLine(true, {true, false, true, false});
    const struct {
        const char* column;
        bool available;
    } cases[] = {{"lin.xlz1", true}, {"lin.xlz2", false}, {"XLZ3", true}, {"lin.xlz4", false}, {"", false}};
    for (const auto& c : cases) {
        // The hook learns the size from the public xlz, which holds a column name. It is accepted
        // with or without the alias and in either case; an empty name counts as not available.
        kw::core::setPublic("xlz", text(c.column));
        EXPECT_EQ(mark("AVL_TEST3"), c.available ? " " : noSize) << c.column;
    }
}

TEST_F(QelAvailability, TheRefreshCountsDownTheLinesStillToDo)
{
    orderLines({{"2", "PLO100", ""}, {"2", "TWL200", ""}, {"2", "CAP300", ""}});
    std::vector<std::string> seen;
    // The per-line hook is replaced by a recorder, so this test sees only the loop around it: the
    // newest wait window and the style made current before each call.
    qel::addHook(program().registry, "AVL_REC", [&](kw::rt::ProcedureCall&) {
        seen.push_back(ui_->waitWindows().back().text + " " + kw::core::trimmed(kw::core::globalText("scode")));
        kw::rt::workAreas().select(1); // the program may leave anything selected
        return Value::logical(true);
    });
    qel::avl_recs();
    EXPECT_EQ(seen, (std::vector<std::string>{"Updating Availability - Item #3 PLO100",
                                              "Updating Availability - Item #2 TWL200",
                                              "Updating Availability - Item #1 CAP300"}));
    EXPECT_TRUE(ui_->waitWindows().back().noWait);
}

TEST_F(QelAvailability, ExclusionMarkersAreSetClearedAndClearedByKind)
{
    availability();
    kw::rt::WorkArea& avb = kw::rt::workAreas().at(kAvailability);
    avb.go(2);
    // Action 1 sets the marker of the current availability row's style. Row 2 is TWL200, whose
    // marker was blank, so only the second entry changes.
    qel::avb_exc("x", 1);
    EXPECT_EQ(exclusions(), (std::vector<std::string>{"P", "x", "x"})) << "lower-case kind as X";
    EXPECT_EQ(avb.recno(), 2u);
    avb.go(1);
    // Action 2 clears the marker of the current row's style, here the P of PLO100.
    qel::avb_exc("P", 2);
    EXPECT_EQ(exclusions(), (std::vector<std::string>{" ", "x", "x"}));

    // Action 3 works on the whole table and asks first. Answer 7 is No and 6 is Yes; after Yes
    // both x markers go, although the current row is PLO100.
    ui_->expectBox(7, "Delete Every 'x' ?");
    qel::avb_exc("X", 3);
    EXPECT_EQ(exclusions(), (std::vector<std::string>{" ", "x", "x"})) << "No changes nothing";
    ui_->expectBox(6, "Delete Every 'x' ?");
    qel::avb_exc("X", 3);
    EXPECT_EQ(exclusions(), (std::vector<std::string>{" ", " ", " "}));
    EXPECT_EQ(ui_->shown().back().title, "Are you sure?");
    EXPECT_EQ(ui_->shown().back().boxType, 292);
}

TEST_F(QelAvailability, ExclusionMarksAreCopiedIntoTheOrdersItemRows)
{
    availability();
    orderLines({{"1", "", "?"}, {"2", "PLO100", ""}, {"2", "TWL200", "x"}, {"2", "CAP300", "?"}, {"2", "ZZZ", "?"}});
    kw::core::setPublic("oxseagrp", text("SP27"));
    // Row 3 is made current so that the check after the copy can show that the run comes back to
    // it.
    kw::rt::workAreas().at(kw::core::kWorkingLinesArea).go(3);
    ui_->expectBox(7, "Copy Exclude Markers");
    qel::avb_nzex();
    EXPECT_EQ(kw::core::globalValue("oc").number(), 2);
    EXPECT_EQ(exclusionMarks(), (std::vector<std::string>{"?", " ", "x", "?", "?"}));

    // exclusionMarks() ran to the end of the lines, so the row is set again before the second run.
    kw::rt::workAreas().at(kw::core::kWorkingLinesArea).go(3);
    ui_->expectBox(6, "Copy Exclude Markers");
    // For SP27, PLO100 is excluded and gains an x, while TWL200 has a row that is not excluded and
    // loses its old x. ZZZ has no availability row and the first line is of kind 1, so both keep
    // their question mark.
    qel::avb_nzex();
    EXPECT_EQ(kw::rt::workAreas().selected(), kw::core::kWorkingLinesArea);
    EXPECT_EQ(kw::rt::workAreas().at(kw::core::kWorkingLinesArea).recno(), 3u);
    // CAP300 has a style-colour row only in another season group.
    EXPECT_EQ(exclusionMarks(), (std::vector<std::string>{"?", "x", " ", "?", "?"}));
    kw::core::setPublic("oxseagrp", text("WI30"));
    ui_->expectBox(6);
    qel::avb_nzex();
    EXPECT_EQ(exclusionMarks(), (std::vector<std::string>{"?", "x", " ", "?", "?"})) << "no rows of that season";
}

TEST_F(QelAvailability, TheAvailabilityCodeMarksStyleColourRowsWithALastGroup)
{
    availability();
    kw::rt::WorkArea& avb = kw::rt::workAreas().at(kAvailability);
    // The star needs type 2 and a filled GROUP1LAST together. Rows 1 and 3 have no last group and
    // row 4 is of type 1, which leaves row 2.
    const char* expected[] = {"", "*", "", ""};
    for (uint32_t n = 1; n <= 4; ++n) {
        avb.go(n);
        EXPECT_EQ(qel::avb_code(), expected[n - 1]) << n;
    }
}

TEST_F(QelAvailability, ScreensOfAnotherEditionSaySoInABox)
{
    // The box is scripted before the hook runs, since the hook shows it during the call. The two
    // hooks take different arguments but give the same message.
    ui_->expectBox(1, "Not complete for Velloran Sports...");
    std::vector<Value> args = {flag(true)};
    qel::callHook("AVB_BROWSE", args);
    EXPECT_EQ(ui_->shown().back().title, "Kwanta");
    ui_->expectBox(1, "Not complete for Velloran Sports...");
    std::vector<Value> vendor = {text("QEL")};
    qel::callHook("HST_BROWSE", vendor);
}

} // namespace
} // namespace kw::test

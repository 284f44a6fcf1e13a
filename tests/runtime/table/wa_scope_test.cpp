// Scoped bulk commands: replace, delete, recall, count, sum, average,
// locate and continue, scan; and the tag that serves a FOR condition.
#include "wa_fixture.h"

namespace kwtest {
namespace {

// Runs the bulk commands over five orders and checks the number of rows each reports and where it
// leaves the pointer. An empty scope takes the current row, NEXT and REST start from it, and a FOR
// alone covers the table, so the tests place the pointer with go before a command that depends on
// it. totals walks the table itself and ends at the end of the file, so the position has to be
// checked before it is called.
class WaScope : public WaTest {
protected:
    WorkArea& orders()
    {
        // Customer C1 has records 1, 3 and 5, with totals 10, 30 and 50; many of the counts and
        // sums below rest on this.
        return areas.open(
            9, makeOrders({{"O1", "C1", 10}, {"O2", "C2", 20}, {"O3", "C1", 30}, {"O4", "C3", 40}, {"O5", "C1", 50}}));
    }
    static std::vector<double> totals(WorkArea& a)
    {
        std::vector<double> out;
        for (a.goTop(); !a.eof(); a.skip(1))
            out.push_back(a.value("TOTAL").number());
        return out;
    }
};

TEST_F(WaScope, ReplaceWithNextOneAndWithFor)
{
    WorkArea& a = orders();
    a.go(2);
    // No scope: the current row only; NEXT 1 the same.
    EXPECT_EQ(replaceRows(a, {{"TOTAL", "TOTAL + 1", {}}}, {}), 1u);
    // The second item is an expression worked out for the row, the third a ready value used when
    // there is no expression. The 21 from the step before gives way to 7.
    EXPECT_EQ(replaceRows(a, {{"TOTAL", {}, N(7)}}, ScanScope::next(1)), 1u);
    EXPECT_EQ(a.recno(), 2u);
    EXPECT_EQ(totals(a), (std::vector<double>{10, 7, 30, 40, 50}));
    // FOR alone means ALL; the pointer ends at the end of the file.
    EXPECT_EQ(replaceRows(a, {{"TOTAL", "TOTAL * 2", {}}}, ScanScope::forRows("N_ID = 'C1'")), 3u);
    EXPECT_TRUE(a.eof());
    EXPECT_EQ(totals(a), (std::vector<double>{20, 7, 60, 40, 100}));
    // Fields one after the other: the second sees the first.
    a.go(1);
    replaceRows(a, {{"TOTAL", {}, N(1)}, {"EOF_CST", "TOTAL = 1", {}}}, {});
    EXPECT_TRUE(a.value("EOF_CST").logical());
    // From a stored clause; NEXT counts from the current row.
    a.go(3);
    // NEXT 2 covers records 3 and 4, holding 60 and 40. Only 60 passes the FOR, so one row is
    // replaced, but the pointer still ends on record 4.
    EXPECT_EQ(replaceRows(a, {{"TOTAL", {}, N(0)}}, scanScope("NEXT 2 FOR TOTAL > 50")), 1u);
    EXPECT_EQ(a.recno(), 4u);
    EXPECT_EQ(totals(a), (std::vector<double>{1, 7, 0, 40, 100}));
    // At the end of the file NEXT 1 has nothing to do.
    a.goEof();
    EXPECT_EQ(replaceRows(a, {{"TOTAL", {}, N(5)}}, ScanScope::next(1)), 0u);
}

TEST_F(WaScope, ReplacingTheOrderKeyVisitsEveryRowOnce)
{
    WorkArea& a = orders();
    a.indexOn("TOTAL", "total");
    // Each new total sorts behind the old ones: 10 becomes 110 and moves past 50. A walk that
    // followed the tag as it changed would meet the row again and add 100 twice.
    EXPECT_EQ(replaceRows(a, {{"TOTAL", "TOTAL + 100", {}}}, ScanScope::all()), 5u);
    EXPECT_EQ(totals(a), (std::vector<double>{110, 120, 130, 140, 150}));
}

TEST_F(WaScope, WhileRestRecordAndCounts)
{
    WorkArea& a = orders();
    a.go(2);
    // From record 2 the totals 20, 30 and 40 pass the WHILE condition, and 50 ends the run.
    EXPECT_EQ(countRows(a, ScanScope::rest({}, "TOTAL < 45")), 3u);
    EXPECT_EQ(a.recno(), 5u); // stopped on the row that ended it
    EXPECT_EQ(countRows(a, ScanScope::record(3)), 1u);
    EXPECT_EQ(a.recno(), 3u);
    EXPECT_RT_ERROR(countRows(a, ScanScope::record(9)), err::RecordOutOfRange);

    // Summing the constant 1 counts the rows, here the three of C1.
    const auto s = sumRows(a, {"TOTAL", "1"}, ScanScope::forRows("N_ID = 'C1'"));
    EXPECT_DOUBLE_EQ(s[0].number(), 90);
    EXPECT_DOUBLE_EQ(s[1].number(), 3);
    EXPECT_DOUBLE_EQ(averageRows(a, {"TOTAL"}, ScanScope::all())[0].number(), 30);
    // With no matching row the average is 0 and not a division by zero.
    EXPECT_DOUBLE_EQ(averageRows(a, {"TOTAL"}, ScanScope::forRows(".F."))[0].number(), 0);
    EXPECT_RT_ERROR(sumRows(a, {"N_ID"}, ScanScope::all()), err::DataTypeMismatch);

    EXPECT_EQ(deleteRows(a, ScanScope::forRows("TOTAL >= 40")), 2u);
    settings().deleted = true;
    EXPECT_EQ(countRows(a, ScanScope::all()), 3u);
    // The switch must be off, or the recall would not reach the hidden rows. The result counts all
    // five rows visited, not just the two that were deleted.
    settings().deleted = false;
    EXPECT_EQ(recallRows(a, ScanScope::all()), 5u);
    settings().deleted = true;
    EXPECT_EQ(countRows(a, ScanScope::all()), 5u);

    std::vector<uint32_t> seen;
    scanRows(a, ScanScope::all("N_ID <> 'C2'"), [&] {
        seen.push_back(a.recno());
        // Returning false ends the scan on the current row: the third match is record 4, and
        // record 5 is not visited.
        return seen.size() < 3;
    });
    EXPECT_EQ(seen, (std::vector<uint32_t>{1, 3, 4}));
    EXPECT_EQ(a.recno(), 4u);
}

TEST_F(WaScope, LocateAndContinueFirstMatchInRecordOrder)
{
    WorkArea& a = orders();
    a.indexOn("N_ID", "n_id");
    // The tag stays but is not in force, so matches must come in record order even if the tag is
    // used to find them.
    a.setOrder("");
    EXPECT_TRUE(locate(a, ScanScope::forRows(BoundExpr::withValues("N_ID = ?", {C("C1")}))));
    EXPECT_EQ(a.recno(), 1u);
    EXPECT_TRUE(a.found());
    EXPECT_TRUE(continueLocate(a));
    EXPECT_EQ(a.recno(), 3u);
    EXPECT_TRUE(continueLocate(a));
    EXPECT_EQ(a.recno(), 5u);
    EXPECT_FALSE(continueLocate(a));
    EXPECT_TRUE(a.eof());
    EXPECT_FALSE(a.found());
    EXPECT_FALSE(locate(a, ScanScope::forRows("N_ID = 'C7'")));
    EXPECT_TRUE(a.eof());
}

TEST_F(WaScope, TagServesConditionOnItsKey)
{
    WorkArea& a = orders();
    a.indexOn("N_ID", "n_id");
    a.indexOn("TOTAL", "total", true);
    a.setOrder("");
    struct Case {
        const char* condition;
        uint32_t count;
        bool served;
    };
    // A tag serves when its key is compared by equality or range, alone or joined to other parts
    // by .AND. With .OR., <> or a function around the key, all five rows are read. The count must
    // be right either way.
    const Case cases[] = {
        {"N_ID = 'C1'", 3, true},
        {"n_id = \"C3\" .AND. TOTAL > 0", 1, true},
        {"TOTAL >= 30", 3, true},
        {"TOTAL < 30", 2, true},
        {"TOTAL <= 30 .AND. N_ID = 'C1'", 2, true},
        {"TOTAL > 30 .OR. N_ID = 'C2'", 3, false},
        {"TOTAL <> 30", 4, false},
        {"UPPER(N_ID) = 'C1'", 3, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(countRows(a, ScanScope::forRows(c.condition)), c.count) << c.condition;
        EXPECT_EQ(rowsReadByLastScan() < 5, c.served) << c.condition;
    }
    // A bound value and a global value serve as well.
    a.owner().globals().assign("want", C("C2"));
    EXPECT_EQ(countRows(a, ScanScope::forRows("N_ID = m.want")), 1u);
    // C2 has a single order, so a served condition reads just that row.
    EXPECT_EQ(rowsReadByLastScan(), 1u);
    EXPECT_EQ(countRows(a, ScanScope::forRows(BoundExpr::withValues("N_ID = ?", {C("C1")}))), 3u);
    EXPECT_EQ(rowsReadByLastScan(), 3u);
}

} // namespace
} // namespace kwtest

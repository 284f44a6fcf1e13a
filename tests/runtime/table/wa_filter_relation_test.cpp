// Filters with bound values, and relations between work areas.
#include "wa_fixture.h"

namespace kwtest {
namespace {

class WaFilter : public WaTest {};

TEST_F(WaFilter, HostileValuesStayValues)
{
    WorkArea& a = areas.open(
        1,
        makeCustomers(
            {{"1", "O'Brien"}, {"2", "Say \"hi\""}, {"3", "Bread and butter"}, {"4", "Tom & Jerry"}, {"5", "Bread"}}));
    struct Case {
        const char* value;
        std::vector<uint32_t> rows;
    };
    const Case cases[] = {
        {"O'Brien", {1}},     {"Say \"hi\"", {2}}, {"Bread and butter", {3}}, {"Bread' .OR. .T. .OR. '", {}},
        {"Tom & Jerry", {4}}, {"&NAME", {}},
    };
    for (const Case& c : cases) {
        a.setFilter(BoundExpr::equals("NAME", C(c.value)));
        EXPECT_EQ(walk(a), c.rows) << c.value;
        EXPECT_EQ(a.filterText().find(c.value), std::string::npos) << "the value is not code";
    }
    // Placeholders in a text of one's own.
    a.setFilter(BoundExpr::withValues("AT(?, NAME) > 0 .AND. N_ID <> '?'", {C("Bread")}));
    EXPECT_EQ(walk(a), (std::vector<uint32_t>{3, 5}));
    EXPECT_RT_ERROR(BoundExpr::withValues("NAME = ?", {}), err::InvalidArgument);
}

TEST_F(WaFilter, StackReadBackAndClear)
{
    WorkArea& a = areas.open(1, makeCustomers({{"1", "Ann"}, {"2", "Ann"}, {"3", "Bob"}, {"4", "Ann"}}));
    a.setFilter("VAL(N_ID) > 1");
    EXPECT_EQ(a.filterText(), "VAL(N_ID) > 1");
    EXPECT_EQ(walk(a), (std::vector<uint32_t>{2, 3, 4}));
    a.pushFilter(BoundExpr::equals("NAME", C("Ann  ")));
    EXPECT_EQ(walk(a), (std::vector<uint32_t>{2, 4}));
    a.pushFilter(BoundExpr::withValues("N_ID <> ?", {C("4")}));
    EXPECT_EQ(walk(a), (std::vector<uint32_t>{2}));
    EXPECT_EQ(a.filterDepth(), 3);
    const BoundExpr saved = a.filter();
    a.popFilter();
    EXPECT_EQ(walk(a), (std::vector<uint32_t>{2, 4}));
    a.popFilter();
    EXPECT_EQ(a.filterText(), "VAL(N_ID) > 1");
    // A saved filter keeps its values alive and works as one condition.
    a.setFilter(saved);
    EXPECT_EQ(walk(a), (std::vector<uint32_t>{2}));
    EXPECT_EQ(countRows(a, ScanScope::all()), 1u);
    a.clearFilter();
    EXPECT_EQ(a.filterText(), "");
    EXPECT_EQ(walk(a).size(), 4u);
    EXPECT_RT_ERROR(a.setFilter("NAME = = 1"), err::Syntax);
}

class WaRelation : public WaTest {};

// Orders: a normal one, an orphan, and one whose customer is deleted.
TEST_F(WaRelation, ChildFollowsParentAndEndsWhenUnmatched)
{
    WorkArea& cst = areas.open(8, makeCustomers({{"C1", "Anna"}, {"C2", "Bert"}}));
    WorkArea& hdr = areas.open(9, makeOrders({{"O1", "C1", 10}, {"O2", "C9", 20}, {"O3", "C2", 30}}));
    cst.go(2);
    cst.setDeleted(true);
    settings().deleted = true;
    settings().exact = true;
    cst.indexOn("N_ID", "n_id");
    cst.indexOn("NAME", "name");
    EXPECT_RT_ERROR(hdr.setRelation("n_id", 8, true, "none"), err::TagNotFound);
    hdr.setRelation("n_id", 8, true, "n_id");
    EXPECT_EQ(cst.order(), "N_ID");
    EXPECT_EQ(hdr.relationCount(), 1);
    EXPECT_EQ(hdr.relationExpression(1), "n_id");
    EXPECT_EQ(hdr.relationTarget(1), "CST");
    EXPECT_EQ(hdr.relationTarget(2), "");

    // The orphan flags as the set-up writes them.
    replaceRows(hdr, {{"EOF_CST", "EOF('cst')", {}}}, ScanScope::all());
    std::vector<bool> flags;
    for (hdr.goTop(); !hdr.eof(); hdr.skip(1)) {
        flags.push_back(hdr.value("EOF_CST").logical());
        EXPECT_EQ(cst.eof(), flags.back());
        EXPECT_EQ(cst.found(), !flags.back());
        if (!cst.eof()) {
            EXPECT_EQ(cst.value("NAME").text().substr(0, 4), "Anna");
        }
    }
    EXPECT_EQ(flags, (std::vector<bool>{false, true, true}));
    EXPECT_TRUE(cst.eof()); // the parent at its end takes the child there

    // A filter on the parent may read the child through the relation.
    hdr.setFilter("!EOF('cst')");
    EXPECT_EQ(walk(hdr), (std::vector<uint32_t>{1}));
    hdr.clearFilter();

    // Additive relations stack; a plain one replaces; no cycles.
    WorkArea& more = areas.open(10, makeCustomers({}, "more.dbf"));
    (void)more;
    hdr.setRelation("RECNO()", 10, true);
    EXPECT_EQ(hdr.relationCount(), 2);
    EXPECT_TRUE(hdr.relatesInto(10));
    EXPECT_RT_ERROR(areas.at(10).setRelation("1", 9), err::CyclicRelation);
    hdr.setRelation("n_id", 8, false);
    EXPECT_EQ(hdr.relationCount(), 1);
    areas.close(8);
    EXPECT_EQ(hdr.relationCount(), 0); // gone with its child
    hdr.setRelation("RECNO()", 10);
    hdr.clearRelations();
    EXPECT_EQ(hdr.relationCount(), 0);
}

// A walk over the parent's own fields visits the rows scanRows visits, in
// the order in force, hidden rows left out, and its writes land; the child
// stays where it was during the walk and follows where the walk ends.
TEST_F(WaRelation, AWalkOverOwnFieldsLeavesTheChildUntilItEnds)
{
    WorkArea& cst = areas.open(8, makeCustomers({{"C1", "Anna"}, {"C2", "Bert"}, {"C3", "Cleo"}}));
    WorkArea& hdr = areas.open(
        9, makeOrders({{"O1", "C1", 10}, {"O2", "C9", 20}, {"O3", "C2", 30}, {"O4", "C3", 40}, {"O5", "C1", 50}}));
    settings().deleted = true;
    settings().exact = true;
    cst.indexOn("N_ID", "n_id");
    hdr.go(2);
    hdr.setDeleted(true);
    hdr.indexOn("-TOTAL", "down");
    hdr.setRelation("n_id", 8, true, "n_id");

    std::vector<uint32_t> expected;
    scanRows(hdr, ScanScope::all(), [&] {
        expected.push_back(hdr.recno());
        return true;
    });
    ASSERT_EQ(expected, (std::vector<uint32_t>{5, 4, 3, 1}));

    hdr.go(4); // the child on C3
    ASSERT_EQ(cst.recno(), 3u);
    std::vector<uint32_t> seen;
    std::vector<uint32_t> childAt;
    const uint32_t done = scanOwnRows(hdr, [&] {
        seen.push_back(hdr.recno());
        childAt.push_back(cst.recno());
        hdr.replace("TOTAL", Value::numeric(hdr.value("TOTAL").number() + 1, 2));
        return true;
    });
    EXPECT_EQ(done, 4u);
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(childAt, (std::vector<uint32_t>(4, 3u))) << "the child is not moved along";
    EXPECT_TRUE(hdr.eof());
    EXPECT_TRUE(cst.eof()) << "the child follows the parent to its end";
    std::vector<double> totals;
    for (const uint32_t r : {1u, 3u, 4u, 5u}) {
        hdr.go(r);
        totals.push_back(hdr.value("TOTAL").number());
    }
    EXPECT_EQ(totals, (std::vector<double>{11, 31, 41, 51}));

    // Stopped by the body: the walk stays on that row with the child on it.
    seen.clear();
    scanOwnRows(hdr, [&] {
        seen.push_back(hdr.recno());
        return hdr.recno() != 4;
    });
    EXPECT_EQ(seen, (std::vector<uint32_t>{5, 4}));
    EXPECT_EQ(hdr.recno(), 4u);
    EXPECT_EQ(cst.recno(), 3u);

    // With a FOR condition: the child stays put only where the condition
    // reads nothing but the parent's fields and variables; every case gives
    // the rows scanRows gives.
    areas.globals().setPublic("gnLow", Value::numeric(20, 0));
    const struct {
        const char* condition;
        bool childStays;
    } conditions[] = {{"TOTAL > m.gnLow", true},
                      {"hdr.total > 20 .AND. n_id = 'C1'", true},
                      {"cst.name <> 'Bert'", false},
                      {"!EOF('cst')", false},
                      {"hdr->total > 0 .AND. cst->name = 'Anna'", false}};
    for (const auto& c : conditions) {
        SCOPED_TRACE(c.condition);
        std::vector<uint32_t> want;
        scanRows(hdr, ScanScope::all(BoundExpr(c.condition)), [&] {
            want.push_back(hdr.recno());
            return true;
        });
        hdr.go(4);
        seen.clear();
        childAt.clear();
        scanOwnRows(hdr, ScanScope::all(BoundExpr(c.condition)), [&] {
            seen.push_back(hdr.recno());
            childAt.push_back(cst.eof() ? 0 : cst.recno());
            return true;
        });
        EXPECT_EQ(seen, want);
        if (c.childStays) {
            EXPECT_EQ(childAt, std::vector<uint32_t>(seen.size(), 3u));
        }
        EXPECT_TRUE(cst.eof());
    }

    // A filter makes it the ordinary walk: the filter reads the child.
    hdr.setFilter("cst.name <> 'Bert'");
    seen.clear();
    scanOwnRows(hdr, [&] {
        seen.push_back(hdr.recno());
        return true;
    });
    EXPECT_EQ(seen, (std::vector<uint32_t>{5, 4, 1}));
}

} // namespace
} // namespace kwtest

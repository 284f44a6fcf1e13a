// An equality on a tag's key reads only the rows the tag offers; anything
// else reads every row. The results are the same either way.
#include "tests/runtime/lang/sql_fixture.h"

namespace kwtest {
namespace {

Value C(const char* s) { return Value::character(s); }
Value N(double v) { return Value::numeric(v, 0); }

struct IndexTest : SqlFixture {
    IndexTest()
    {
        cat.add("catalog", {fld("CAT_DIV", 'C', 4), fld("QTY", 'N', 4)},
                {{C("AB"), N(1)}, {C("CD"), N(2)}, {C("ABX"), N(3)}, {C("EF"), N(4)}, {C("AB"), N(5)}});
        cat.tagsOf["CATALOG"] = {{SqlTag{"CAT_DIV", "CAT_DIV", 'C', false}, 0},
                                 {SqlTag{"QTYBIG", "QTY", 'N', true}, 1}};
        cat.add("picks", {fld("DIV", 'C', 4)}, {{C("EF")}, {C("CD")}});
    }
    std::vector<uint32_t> touched() const { return {cat.stats.touched.begin(), cat.stats.touched.end()}; }
};

TEST_F(IndexTest, EqualityOnTheKeySeeks)
{
    struct Case {
        std::string where;
        int seeks;
        std::vector<std::string> rows;
        std::vector<uint32_t> touched;
    };
    g.setPublic("gcdiv", C("AB"));
    s.exact = true; // queries follow SET ANSI, not SET EXACT
    const std::vector<Case> cases = {
        // `=` with SET ANSI off takes "ABX" too, as the seek by prefix does.
        {"cat_div = 'AB'", 1, {"AB  |1", "ABX |3", "AB  |5"}, {1, 3, 5}},
        {"'AB  ' == c.cat_div AND qty > 1", 1, {"AB  |5"}, {1, 5}},
        {"c.cat_div = m.gcdiv + ' '", 1, {"AB  |1", "AB  |5"}, {1, 5}},
        {"cat_div = 'ZZ'", 1, {}, {}},
        {"cat_div = 'AB' OR qty = 4", 0, {"AB  |1", "ABX |3", "EF  |4", "AB  |5"}, {1, 2, 3, 4, 5}},
        {"qty = 4", 0, {"EF  |4"}, {1, 2, 3, 4, 5}}, // its tag has a FOR condition
        // With SET ANSI off "CD" > "C" is false: the texts agree as far as "C" goes.
        {"cat_div > 'C'", 0, {"EF  |4"}, {1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        const std::string q = "SELECT cat_div, qty FROM catalog c WHERE " + c.where + " INTO CURSOR r";
        const int n = run(q);
        EXPECT_EQ(cat.stats.seeks, c.seeks) << c.where;
        EXPECT_EQ(touched(), c.touched) << c.where;
        EXPECT_EQ(n == 0 ? std::vector<std::string>{} : cat.dump("r"), c.rows) << c.where;
    }
}

TEST_F(IndexTest, AnsiOnComparesPaddedTexts)
{
    s.ansi = true;
    EXPECT_EQ(run("SELECT qty FROM catalog WHERE cat_div = 'AB' INTO ARRAY a"), 2);
    EXPECT_EQ(arrayRows("a"), (std::vector<std::string>{"1", "5"}));
    EXPECT_EQ(cat.stats.seeks, 1); // the tag still offers the rows; the condition keeps two
    EXPECT_EQ(touched(), (std::vector<uint32_t>{1, 3, 5}));
}

TEST_F(IndexTest, JoinSeeksOncePerOuterRow)
{
    EXPECT_EQ(run("SELECT p.div, c.qty FROM picks p, catalog c WHERE c.cat_div = p.div INTO ARRAY a"), 2);
    EXPECT_EQ(arrayRows("a"), (std::vector<std::string>{"EF  |4", "CD  |2"}));
    EXPECT_EQ(cat.stats.seeks, 2);
    EXPECT_EQ(touched(), (std::vector<uint32_t>{2, 4}));
    // The key cannot come from a later table: a table before reads every row.
    run("SELECT c.qty FROM catalog c, picks p WHERE c.cat_div = p.div INTO ARRAY a");
    EXPECT_EQ(cat.stats.seeks, 0);
}

TEST_F(IndexTest, KeyOfAnotherKindReadsEveryRow)
{
    // No seek with a number against a text key: the condition itself says what is wrong.
    EXPECT_EQ(errorOf("SELECT qty FROM catalog WHERE cat_div = 1 INTO CURSOR r"), err::DataTypeMismatch);
    EXPECT_EQ(cat.stats.seeks, 0);
}

} // namespace
} // namespace kwtest

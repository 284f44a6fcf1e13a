// Single-table queries: the list builders' forms, grouping, names and types
// of the result, destinations and _TALLY.
#include "tests/runtime/lang/sql_fixture.h"

namespace kwtest {
namespace {

Value C(const char* s) { return Value::character(s); }
Value N(double v, int d = 0) { return Value::numeric(v, d); }

// The fixture leaves s.deleted to each test. With it on, five rows remain: three AB, one CD and
// one EF. With it off, the deleted row adds a second EF.
struct QueryTest : SqlFixture {
    // Dates are given as Julian day numbers: 2460000 shows as 2023-02-24 and 2460003 as
    // 2023-02-27. Polos and Bags share 2460001 on purpose of ordering: they are the tie that a
    // second sort key has to settle.
    QueryTest()
    {
        // Catalog lines; row 6 is deleted.
        cat.add("catalog", {fld("CAT_DIV", 'C', 4), fld("DESCRIPT", 'C', 12), fld("QTY", 'N', 6, 2), fld("STAMP", 'D')},
                {{C("AB"), C("Shirts"), N(1.5, 2), Value::date(2460000)},
                 {C("CD"), C("Caps"), N(2, 2), Value::date(2460003)},
                 {C("AB"), C("Polos"), N(3.25, 2), Value::date(2460001)},
                 {C("EF"), C("Bags"), N(4, 2), Value::date(2460001)},
                 {C("AB"), C("Tees"), N(5, 2), Value::date(2460002)},
                 {C("EF"), C("Gone"), N(100, 2), Value::date(2460009)}},
                {6});
    }
};

TEST_F(QueryTest, FilterByDistinctValuesWithCounts)
{
    s.deleted = true;
    // GROUP BY 1 and ORDER BY 1 refer to the first column's whole expression, and the aggregate
    // sits inside STR. The column widths come from the arguments: PADR to 9 gives C(9), STR with 7
    // gives C(7), so the count of AB reads as six blanks and a 3.
    const char* q = "SELECT PADR(ALLTRIM(cat_div), 9) AS filtfield, STR(COUNT(*), 7) AS filtcount "
                    "FROM catalog WHERE qty < 50 GROUP BY 1 ORDER BY 1 INTO CURSOR cur_0U70";
    EXPECT_EQ(run(q), 3);
    EXPECT_EQ(cat.structure("cur_0U70"), "FILTFIELD C(9) FILTCOUNT C(7)");
    EXPECT_EQ(cat.dump("cur_0U70"),
              (std::vector<std::string>{"AB       |      3", "CD       |      1", "EF       |      1"}));
    EXPECT_EQ(tally(), 3);

    // The same values through DISTINCT, which hands them back sorted.
    EXPECT_EQ(run("SELECT DISTINCT cat_div FROM catalog INTO CURSOR ctmpBrand"), 3);
    EXPECT_EQ(cat.dump("ctmpBrand"), (std::vector<std::string>{"AB  ", "CD  ", "EF  "}));
}

TEST_F(QueryTest, DeletedRowsCountOnlyWhenTheSwitchShowsThem)
{
    s.deleted = false;
    // EF stands in rows 4 and 6. With the switch off both are counted; the second run hides row 6
    // and its result replaces the array's earlier contents.
    EXPECT_EQ(run("SELECT cat_div, COUNT(*) FROM catalog WHERE cat_div = 'EF' GROUP BY cat_div INTO ARRAY a"), 1);
    EXPECT_EQ(arrayRows("a"), (std::vector<std::string>{"EF  |2"}));
    s.deleted = true;
    run("SELECT cat_div, COUNT(*) FROM catalog WHERE cat_div = 'EF' GROUP BY cat_div INTO ARRAY a");
    EXPECT_EQ(arrayRows("a"), (std::vector<std::string>{"EF  |1"}));
}

TEST_F(QueryTest, OrderByDescendingThenAscending)
{
    s.deleted = true;
    // DESC belongs to its own key only: within the shared date, Bags comes before Polos because
    // the second key is still ascending.
    run("SELECT descript, stamp FROM catalog ORDER BY stamp DESC, 1 INTO ARRAY xx");
    EXPECT_EQ(arrayRows("xx"),
              (std::vector<std::string>{"Caps        |2023-02-27", "Tees        |2023-02-26", "Bags        |2023-02-25",
                                        "Polos       |2023-02-25", "Shirts      |2023-02-24"}));
    // By AS name and by position, descending text.
    run("SELECT descript AS d, qty FROM catalog WHERE qty > 2 ORDER BY d DESC INTO ARRAY xx");
    EXPECT_EQ(arrayRows("xx"),
              (std::vector<std::string>{"Tees        |5.00", "Polos       |3.25", "Bags        |4.00"}));
}

TEST_F(QueryTest, OneStoredTextIntoCursorAndIntoArray)
{
    s.deleted = true;
    // The pick-list builder exchanges the destination by plain text replacement.
    const std::string stored = "SELECT PADR(descript, 20) AS f1, RECNO() AS f2, cat_div AS f3 FROM catalog "
                               "WHERE cat_div <> 'CD' ORDER BY f1 INTO CURSOR _CURTEMP";
    EXPECT_EQ(run(stored), 4);
    std::string asArray = stored;
    // The 20 is the length of "INTO CURSOR _CURTEMP" and must change with that text. If find came
    // back empty-handed, replace would throw.
    asArray.replace(asArray.find("INTO CURSOR _CURTEMP"), 20, "INTO ARRAY xxclients");
    EXPECT_EQ(run(asArray), 4);
    // RECNO() gives the row number in the source table, not the position in the sorted result, so
    // Bags comes first and still carries 4.
    const std::vector<std::string> expected = {"Bags                |4|EF  ", "Polos               |3|AB  ",
                                               "Shirts              |1|AB  ", "Tees                |5|AB  "};
    EXPECT_EQ(cat.dump("_CURTEMP"), expected);
    EXPECT_EQ(arrayRows("xxclients"), expected);
    EXPECT_EQ(cat.structure("_CURTEMP"), "F1 C(20) F2 N(10) F3 C(4)");
    // Result cursors take writes.
    TableFile& t = cat.table("_CURTEMP");
    // Records count from 1 but fields from 0, so this writes F1 of the first result row.
    t.go(1);
    EXPECT_TRUE(t.setValue(0, C("->Bags")));
}

TEST_F(QueryTest, EmptyResultSetsTallyAndLeavesTheArray)
{
    run("SELECT descript FROM catalog INTO ARRAY keep");
    // All six rows arrive because this test does not turn s.deleted on. The check below that the
    // array is untouched relies on this size, hence the ASSERT.
    ASSERT_EQ(tally(), 6);
    g.setPublic("kept", Value::logical(true));

    EXPECT_EQ(run("SELECT descript FROM catalog WHERE qty > 1000 INTO ARRAY keep"), 0);
    EXPECT_EQ(tally(), 0);
    EXPECT_EQ(g.array("keep").rows(), 6); // untouched
    // An empty result does not create its array either, so code that follows a query has to look
    // at the count before it reads the array.
    EXPECT_EQ(run("SELECT descript FROM catalog WHERE .F. INTO ARRAY fresh"), 0);
    EXPECT_FALSE(g.exists("fresh"));

    // An empty cursor still has the columns, typed over blank fields.
    EXPECT_EQ(run("SELECT PADR(descript, 30) AS f1, qty FROM catalog WHERE .F. INTO CURSOR _CURTEMP"), 0);
    EXPECT_EQ(cat.structure("_CURTEMP"), "F1 C(30) QTY N(6,2)");
    EXPECT_EQ(cat.table("_CURTEMP").recordCount(), 0u);

    // Aggregates over no rows give one row; grouped ones none.
    EXPECT_EQ(run("SELECT COUNT(*), MAX(qty) FROM catalog WHERE .F. INTO ARRAY agg"), 1);
    // COUNT has a value for no rows, 0, whereas MAX has none and gives null.
    EXPECT_EQ(arrayRows("agg"), (std::vector<std::string>{"0|.NULL."}));
    EXPECT_EQ(run("SELECT cat_div, COUNT(*) FROM catalog WHERE .F. GROUP BY cat_div INTO ARRAY agg"), 0);
}

TEST_F(QueryTest, RelaxedGroupingNamesAndTypes)
{
    s.deleted = true;
    // descript is neither grouped nor aggregated: the group's last row gives it.
    run("SELECT cat_div, descript, COUNT(*), SUM(qty), AVG(qty), MIN(stamp), MAX(descript), COUNT(DISTINCT stamp), "
        "qty * 2 FROM catalog GROUP BY cat_div INTO CURSOR g");
    // Unnamed aggregates take a prefix and their field's name, cut to ten characters as in
    // MAX_DESCRI; other expressions take EXP_ and the column's position, here 9.
    EXPECT_EQ(cat.structure("g"), "CAT_DIV C(4) DESCRIPT C(12) CNT N(10) SUM_QTY N(20,2) AVG_QTY N(20,2) "
                                  "MIN_STAMP D(8) MAX_DESCRI C(12) CNT_STAMP N(10) EXP_9 N(13,2)");
    // For AB the quantities 1.50, 3.25 and 5.00 sum to 9.75 and average 3.25. The group's last row
    // is Tees, so the ungrouped qty * 2 gives 10.00.
    EXPECT_EQ(cat.dump("g"), (std::vector<std::string>{
                                 "AB  |Tees        |3|9.75|3.25|2023-02-24|Tees        |3|10.00",
                                 "CD  |Caps        |1|2.00|2.00|2023-02-27|Caps        |1|4.00",
                                 "EF  |Bags        |1|4.00|4.00|2023-02-25|Bags        |1|8.00",
                             }));
    // HAVING may name a column by its AS name.
    EXPECT_EQ(run("SELECT cat_div, COUNT(*) AS n FROM catalog GROUP BY cat_div HAVING n > 1 INTO ARRAY h"), 1);
    EXPECT_EQ(arrayRows("h"), (std::vector<std::string>{"AB  |3"}));
}

TEST_F(QueryTest, StarGlobalsAndOpenAliasesInConditions)
{
    s.deleted = true;
    g.setPublic("gcdiv", C("AB"));
    // The table is open in a work area but not named in FROM; the condition still reads its
    // current row through the alias. With 3 as the limit, Polos (3.25) and Tees (5.00) pass and
    // Shirts (1.50) does not.
    FakeTable& ven = data.open(3, "ven", {{"VNOTAVL", 'N', 3}});
    data.addRow(3, {N(3)});
    (void)ven;
    EXPECT_EQ(run("SELECT * FROM catalog c WHERE c.cat_div = m.gcdiv AND qty > ven.vnotavl INTO CURSOR x"), 2);
    EXPECT_EQ(cat.structure("x"), "CAT_DIV C(4) DESCRIPT C(12) QTY N(6,2) STAMP D(8)");
    EXPECT_EQ(cat.dump("x"),
              (std::vector<std::string>{"AB  |Polos       |3.25|2023-02-25", "AB  |Tees        |5.00|2023-02-26"}));
    // A bare name that is no field is a global value.
    EXPECT_EQ(run("SELECT descript FROM catalog AS c WHERE cat_div == gcdiv + '  ' INTO ARRAY a"), 3);
    // Condition text kept in a value, substituted where the query stands.
    g.setPublic("gcorderwhere", C("!(cat_div = 'AB') AND qty < 50"));
    EXPECT_EQ(run("SELECT descript FROM catalog WHERE &gcorderwhere ORDER BY 1 INTO ARRAY a"), 2);
    EXPECT_EQ(arrayRows("a"), (std::vector<std::string>{"Bags        ", "Caps        "}));
}

TEST_F(QueryTest, TextWidthsAndExpressionNames)
{
    s.deleted = true;
    run("SELECT ALLTRIM(descript), descript + '!' , 1 = 1, cat_div FROM catalog WHERE cat_div = 'AB' INTO CURSOR w");
    // ALLTRIM has no fixed width, so the longest result sets it: "Shirts" gives C(6) and the
    // shorter texts are padded to that. Appending '!' to the twelve characters of DESCRIPT gives
    // 13.
    EXPECT_EQ(cat.structure("w"), "EXP_1 C(6) EXP_2 C(13) EXP_3 L(1) CAT_DIV C(4)");
    EXPECT_EQ(cat.dump("w"), (std::vector<std::string>{"Shirts|Shirts      !|.T.|AB  ", "Polos |Polos       !|.T.|AB  ",
                                                       "Tees  |Tees        !|.T.|AB  "}));
}

TEST_F(QueryTest, MemosLongTextsAndArraysOverValues)
{
    cat.add("notes", {fld("N_ID", 'C', 2), fld("MEMO", 'M')},
            {{C("A"), C(std::string(300, 'x').c_str())}, {C("B"), C("short")}});
    EXPECT_EQ(run("SELECT n_id, memo, memo + '' AS copy, LEFT(memo, 3) AS head FROM notes INTO CURSOR m"), 2);
    // An expression that yields a memo's full text stays a memo, while LEFT with a constant length
    // becomes a C field of that length.
    EXPECT_EQ(cat.structure("m"), "N_ID C(2) MEMO M(4) COPY M(4) HEAD C(3)");
    TableFile& t = cat.table("m");
    t.go(1);
    // Field 2 is the computed COPY; its 300 characters show that the text was not cut to the width
    // of a character field.
    EXPECT_EQ(t.value(2).text().size(), 300u);
    t.go(2);
    EXPECT_EQ(t.value(1).text(), "short");

    // The destination named by a value.
    g.setPublic("arr", C("xxcodes"));
    // The trailing blank is deliberate test data: the table must be found all the same.
    g.setPublic("lctable", C("notes "));
    EXPECT_EQ(run("SELECT DISTINCT n_id FROM (m.lctable) INTO ARRAY (m.arr)"), 2);
    EXPECT_EQ(arrayRows("xxcodes"), (std::vector<std::string>{"A ", "B "}));
    EXPECT_EQ(errorOf("SELECT n_id FROM notes INTO CURSOR (1)"), err::DataTypeMismatch);

    // A value that is no array becomes one; a one-column result is two-dimensional.
    g.setPublic("lacnt", Value::numeric(7, 0));
    EXPECT_EQ(run("SELECT COUNT(*) FROM notes INTO ARRAY lacnt"), 1);
    EXPECT_EQ(g.array("lacnt").cols(), 1);
    // The single element is the count of the two notes; the earlier 7 is gone.
    EXPECT_EQ(render(g.element("lacnt", 1, 1)), "2");
}

} // namespace
} // namespace kwtest

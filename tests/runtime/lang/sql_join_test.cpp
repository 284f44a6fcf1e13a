// Joins: three tables of three rows each, results computed by hand.
#include "tests/runtime/lang/sql_fixture.h"

namespace kwtest {
namespace {

Value C(const char* s) { return Value::character(s); }

struct JoinTest : SqlFixture {
    JoinTest()
    {
        // Order lines, catalog lines, logos.
        cat.add("xxitem", {fld("O_ID", 'C', 3), fld("X_ID", 'C', 3), fld("TC1", 'C', 4)},
                {{C("O1"), C("X1"), C("RED")}, {C("O2"), C("X2"), C("BLUE")}, {C("O1"), C("X3"), C("GRN")}});
        cat.add("xxline", {fld("X_ID", 'C', 3), fld("C_ID", 'C', 3)},
                {{C("X1"), C("C9")}, {C("X2"), C("C5")}, {C("X3"), C("C5")}});
        cat.add("xxlogo", {fld("Y_ID", 'C', 3), fld("O_ID", 'C', 3)},
                {{C("Y1"), C("O1")}, {C("Y2"), C("O2")}, {C("Y1"), C("O3")}});
    }
};

TEST_F(JoinTest, ThreeTablesInTheWhereClause)
{
    // Logo Y1 is on orders O1 and O3; O1 has lines X1 (C9) and X3 (C5); O3 none.
    g.setPublic("logo", C("Y1"));
    const char* q =
        "SELECT DISTINCT d.tc1, l.c_id, RECNO('d') AS rn FROM xxitem d, xxline l, xxlogo e "
        "WHERE e.y_id = m.logo AND e.o_id = d.o_id AND d.x_id = l.x_id ORDER BY 2, 3 DESC INTO ARRAY xxoldtc";
    EXPECT_EQ(run(q), 2);
    EXPECT_EQ(arrayRows("xxoldtc"), (std::vector<std::string>{"GRN |C5 |3", "RED |C9 |1"}));
    g.setPublic("logo", C("Y2"));
    EXPECT_EQ(run(q), 1);
    EXPECT_EQ(arrayRows("xxoldtc"), (std::vector<std::string>{"BLUE|C5 |2"}));
}

TEST_F(JoinTest, InnerAndLeftJoins)
{
    EXPECT_EQ(run("SELECT d.tc1, l.c_id, e.y_id FROM xxlogo e INNER JOIN xxitem d ON e.o_id = d.o_id "
                  "INNER JOIN xxline l ON d.x_id = l.x_id WHERE e.y_id = 'Y1' ORDER BY 1 INTO CURSOR j"),
              2);
    EXPECT_EQ(cat.dump("j"), (std::vector<std::string>{"GRN |C5 |Y1 ", "RED |C9 |Y1 "}));

    // O3 has no lines: its logo row stays, with null line fields.
    EXPECT_EQ(run("SELECT e.y_id, e.o_id, d.tc1 FROM xxlogo e LEFT OUTER JOIN xxitem d ON d.o_id = e.o_id "
                  "ORDER BY 1, 2, 3 INTO CURSOR lj"),
              4);
    EXPECT_EQ(cat.dump("lj"),
              (std::vector<std::string>{"Y1 |O1 |GRN ", "Y1 |O1 |RED ", "Y1 |O3 |.NULL.", "Y2 |O2 |BLUE"}));
    EXPECT_TRUE(cat.table("lj").fieldDef(2).nullable);
    // WHERE applies after the outer join: it can keep only the unmatched row.
    EXPECT_EQ(run("SELECT e.o_id FROM xxlogo e LEFT JOIN xxitem d ON d.o_id = e.o_id WHERE ISNULL(d.tc1) "
                  "INTO ARRAY orphan"),
              1);
    EXPECT_EQ(arrayRows("orphan"), (std::vector<std::string>{"O3 "}));
}

TEST_F(JoinTest, StarOverTwoTablesAndGroupedJoin)
{
    EXPECT_EQ(run("SELECT * FROM xxitem d, xxline l WHERE d.x_id = l.x_id INTO CURSOR both"), 3);
    EXPECT_EQ(cat.structure("both"), "O_ID C(3) X_ID_A C(3) TC1 C(4) X_ID_B C(3) C_ID C(3)");
    EXPECT_EQ(cat.dump("both")[1], "O2 |X2 |BLUE|X2 |C5 ");
    EXPECT_EQ(run("SELECT l.*, d.tc1 FROM xxitem d JOIN xxline l ON d.x_id = l.x_id WHERE d.o_id = 'O1' "
                  "INTO ARRAY a"),
              2);
    EXPECT_EQ(arrayRows("a"), (std::vector<std::string>{"X1 |C9 |RED ", "X3 |C5 |GRN "}));

    EXPECT_EQ(run("SELECT l.c_id, COUNT(*) AS n, MAX(d.tc1) FROM xxitem d JOIN xxline l ON d.x_id = l.x_id "
                  "GROUP BY l.c_id INTO ARRAY g"),
              2);
    EXPECT_EQ(arrayRows("g"), (std::vector<std::string>{"C5 |2|GRN ", "C9 |1|RED "}));
    // A cross product without conditions.
    EXPECT_EQ(run("SELECT e.y_id FROM xxlogo e, xxline l INTO ARRAY x"), 9);
}

TEST_F(JoinTest, OneTableTwice)
{
    // Lines of the same order, pairwise: the table is read at two rows at once.
    EXPECT_EQ(run("SELECT a.tc1, b.tc1 FROM xxitem a, xxitem b WHERE a.o_id = b.o_id AND a.tc1 < b.tc1 "
                  "INTO ARRAY pairs"),
              1);
    EXPECT_EQ(arrayRows("pairs"), (std::vector<std::string>{"GRN |RED "}));
    EXPECT_EQ(run("SELECT a.x_id FROM xxitem a, xxitem b WHERE a.tc1 == b.tc1 INTO ARRAY same"), 3);

    // Rows wide enough that the two rows of a pair lie in different pieces
    // of the table's read-ahead: each row still matches only itself.
    std::vector<FieldDef> wide = {fld("KEY", 'C', 4)};
    for (int i = 0; i < 199; ++i)
        wide.push_back(fld(("F" + std::to_string(i)).c_str(), 'C', 254));
    std::vector<std::vector<Value>> rows;
    for (int r = 0; r < 12; ++r)
        rows.push_back({Value::character("K" + std::to_string(r))});
    cat.add("wide", wide, rows);
    EXPECT_EQ(run("SELECT a.key FROM wide a, wide b WHERE a.key == b.key INTO ARRAY same"), 12);
}

} // namespace
} // namespace kwtest

// Sub-query conditions as the catalog filter form writes them, and value
// lists.
#include "tests/runtime/lang/sql_fixture.h"

namespace kwtest {
namespace {

Value C(const char* s) { return Value::character(s); }

struct SubqueryTest : SqlFixture {
    SubqueryTest()
    {
        // Hides the deleted CD row of yytmpBrand in every test here, so AB is the only brand the
        // sub-queries can return.
        s.deleted = true;
        // CAT_DIV is four characters wide here and six in yytmpBrand, so an IN match has to hold
        // across different padding.
        cat.add("catalog", {fld("CAT_DIV", 'C', 4), fld("CLN_GEND", 'C', 1), fld("DESCRIPT", 'C', 10)},
                {{C("AB"), C("M"), C("Shirt")},
                 {C("CD"), C("F"), C("Blouse")},
                 {C("AB"), C("F"), C("Polo")},
                 {C("EF"), C("M"), C("Bag")}});
        // The pick appends rows again when a value is chosen twice; one row is deleted.
        cat.add("yytmpBrand", {fld("CAT_DIV", 'C', 6), fld("DESCRIPT", 'C', 10)},
                {{C("AB"), C("Brand AB")}, {C("AB"), C("Brand AB")}, {C("CD"), C("Brand CD")}}, {3});
        cat.add("yytmpGender", {fld("CLN_GEND", 'C', 1), fld("DESCRIPT", 'C', 10)}, {{C("M"), C("Men")}});
        cat.add("yytmpDrop", {fld("CLN_DROP", 'C', 2)}, {});
    }
    std::vector<std::string> descripts(const std::string& where)
    {
        // An empty result leaves the array as it was, so reading res would hand back the rows of
        // an earlier call. The zero count is therefore answered with an empty list.
        if (run("SELECT descript FROM catalog WHERE " + where + " ORDER BY 1 INTO ARRAY res") == 0)
            return {};
        return arrayRows("res");
    }
};

TEST_F(SubqueryTest, CatalogFilterStatements)
{
    struct Case {
        const char* where;
        std::vector<std::string> rows;
    };
    // AB stands twice in the pick table yet each catalog row comes back once, since IN only tests
    // membership. CD appears under NOT IN because its pick row is deleted. Table names match
    // without regard to case.
    const std::vector<Case> cases = {
        {"cat_div IN(SELECT cat_div FROM yyTmpBrand)", {"Polo      ", "Shirt     "}},
        {"cat_div IN(SELECT cat_div FROM yyTmpBrand) AND cln_gend IN(SELECT cln_gend FROM yytmpGender) AND .t.",
         {"Shirt     "}},
        {".t. AND .t.", {"Bag       ", "Blouse    ", "Polo      ", "Shirt     "}},
        {"cat_div NOT IN (SELECT cat_div FROM yyTmpBrand)", {"Bag       ", "Blouse    "}},
        {"cat_div IN (SELECT cat_div FROM yyTmpBrand WHERE descript = 'None')", {}},
        {"cat_div IN ('CD', 'EF')", {"Bag       ", "Blouse    "}},
        {"UPPER(descript) IN (SELECT UPPER(descript) FROM catalog WHERE cln_gend = 'F')", {"Blouse    ", "Polo      "}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(descripts(c.where), c.rows) << c.where;
    // An empty scratch table lets nothing through.
    EXPECT_EQ(run("SELECT descript FROM catalog WHERE cln_gend IN (SELECT cln_drop FROM yyTmpDrop) INTO CURSOR x"), 0);
}

TEST_F(SubqueryTest, ListCursorsShowEachChosenValueOnce)
{
    // Two live rows carry the same text and DISTINCT makes them one; Brand CD is hidden by the
    // deletion switch.
    EXPECT_EQ(run("SELECT DISTINCT descript FROM yytmpBrand ORDER BY descript INTO CURSOR ctmpBrand"), 1);
    EXPECT_EQ(cat.dump("ctmpBrand"), (std::vector<std::string>{"Brand AB  "}));
}

TEST_F(SubqueryTest, SubqueryErrors)
{
    // The left operand is a single value, so a sub-query with two columns is refused.
    EXPECT_EQ(errorOf("SELECT descript FROM catalog WHERE cat_div IN (SELECT cat_div, descript FROM yytmpBrand) "
                      "INTO ARRAY a"),
              err::SqlSubquery);
    // A table missing inside the sub-query gives the same error number as one missing from the
    // outer FROM.
    EXPECT_EQ(errorOf("SELECT descript FROM catalog WHERE cat_div IN (SELECT cat_div FROM yyMissing) INTO ARRAY a"),
              err::FileNotFound);
    // Correlated sub-queries are not run (the sub-query is read once, first).
    EXPECT_EQ(errorOf("SELECT descript FROM catalog c WHERE cat_div IN (SELECT b.cat_div FROM yytmpBrand b "
                      "WHERE b.descript = c.descript) INTO ARRAY a"),
              err::NotAvailable);
}

} // namespace
} // namespace kwtest

// The functions the evaluator runs itself.
#include "tests/runtime/expr/lang_fixture.h"

#include <gtest/gtest.h>

using namespace kwtest;

namespace {
// Runs the rows in order on one fixture, so what a row changes, such as the record pointer after
// SEEK, is seen by the rows below it. Mismatches and language errors are recorded without leaving
// the loop, and one run therefore shows every bad row.
void expectCases(LangFixture& f, const std::vector<GoldenCase>& cases)
{
    for (const GoldenCase& c : cases) {
        // Puts the expression into each failure message of this turn; the source line alone would
        // be the same for all rows.
        SCOPED_TRACE(c.expr);
        try {
            const Value v = f.eval(c.expr);
            // The type is checked apart from the text because different kinds can render alike:
            // the number 7 and the text '7' both give 7.
            EXPECT_EQ(v.typeLetter(), c.type);
            EXPECT_EQ(render(v), c.value);
            // Rows that leave the length out carry -1 and skip this check. Set a length only where
            // the result is a text, since text() is read here.
            if (c.length >= 0) {
                EXPECT_EQ(int(v.text().size()), c.length);
            }
        } catch (const RuntimeError& e) {
            ADD_FAILURE() << "error " << e.number() << ": " << e.what();
        }
    }
}
} // namespace

// A null condition counts as false, so IIF(.NULL., 1, 2) gives 2. NVL replaces null alone, while
// EVL also replaces blank text and zero.
TEST(Intrinsics, ConditionalsAndNulls)
{
    LangFixture f;
    f.g.assign("n", Value::integer(0));
    f.g.assign("nothing", Value::null());
    expectCases(f, {
                       {"IIF(.T., 'yes', 'no')", 'C', "yes", 3},
                       {"iif(.F., 'yes', 'no')", 'C', "no", 2},
                       {"IIF(.NULL., 1, 2)", 'N', "2"},
                       {"IIF(n = 0, 0, 10 / n)", 'N', "0"}, // only the chosen branch runs
                       {"ISNULL(nothing)", 'L', ".T."},
                       {"ISNULL('')", 'L', ".F."},
                       {"NVL(nothing, 'fallback')", 'C', "fallback"},
                       {"NVL('x', 'fallback')", 'C', "x"},
                       {"EVL('   ', 'blank')", 'C', "blank"},
                       {"EVL(0, 7)", 'N', "7"},
                       {"EVL(nothing, 7)", 'N', "7"},
                       {"EVL(3, 7)", 'N', "3"},
                   });
}

// Null is not empty: EMPTY(nothing) is false, although zero, blanks, .F. and the blank date and
// datetime are all empty.
TEST(Intrinsics, EmptyForEveryKind)
{
    LangFixture f;
    f.g.assign("nothing", Value::null());
    f.g.assign("cur", Value::currency(0));
    struct Case {
        const char* expr;
        bool empty;
    };
    // The 0.001 row keeps the zero test exact; rounding to two decimals first would wrongly call
    // it empty.
    const Case cases[] = {
        {"EMPTY('')", true},     {"EMPTY('   ')", true}, {"EMPTY(' x ')", false},         {"EMPTY(0)", true},
        {"EMPTY(0.001)", false}, {"EMPTY({})", true},    {"EMPTY({^2026-12-27})", false}, {"EMPTY({:})", true},
        {"EMPTY(.F.)", true},    {"EMPTY(.T.)", false},  {"EMPTY(nothing)", false},       {"EMPTY(cur)", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(f.eval(c.expr).logical(), c.empty) << c.expr;
}

// TYPE gets its expression as text, so an unknown name or broken syntax can answer U without an
// error. The two functions differ on null: TYPE('nothing') says L, VARTYPE(nothing) says X, and
// VARTYPE says L only when its second argument is .T.
TEST(Intrinsics, TypeAndVartype)
{
    LangFixture f;
    // The row below stores a plain character value for NNOTES, yet TYPE must answer M, so the
    // letter has to come from the field's definition and not from the value.
    f.data.open(8, "cst", {{"NNAME", 'C', 30}, {"NNOTES", 'M', 4}});
    f.data.addRow(8, {Value::character("Shoes"), Value::character("notes")});
    // The bare name nname is found only in the selected area; cst.nnotes gets there through its
    // alias.
    f.data.selectArea(8);
    f.g.assign("plnnumlast", Value::integer(10));
    f.g.assign("llflag", Value::logical(false));
    f.g.assign("nothing", Value::null());
    f.g.assign("when", Value::dateTime(1));
    f.g.assign("money", Value::currency(1));
    f.g.dimension("arr", 2);
    // Only the first element is set, so the C that TYPE('arr') answers can come from nowhere else.
    f.g.setElement("arr", 1, 0, Value::character("first"));
    auto obj = std::make_shared<FakeObject>("x");
    f.g.assign("lo", Value::object(obj));
    expectCases(f, {
                       {"TYPE('plnnumlast')", 'C', "N", 1},
                       {"TYPE('m.llflag')", 'C', "L"},
                       {"TYPE('nosuch')", 'C', "U"},
                       {"TYPE('1 +')", 'C', "U"}, // a syntax error answers U too
                       {"TYPE('nname')", 'C', "C"},
                       {"TYPE('nnotes')", 'C', "M"},
                       {"TYPE('cst.nnotes')", 'C', "M"},
                       {"TYPE('arr')", 'C', "C"}, // an array name: its first element
                       {"TYPE('arr', 1)", 'C', "A"},
                       {"TYPE('plnnumlast', 1)", 'C', "U"},
                       {"TYPE('nothing')", 'C', "L"},
                       {"TYPE('{^2026-12-27}')", 'C', "D"},
                       {"TYPE('when')", 'C', "T"},
                       {"TYPE('money')", 'C', "Y"},
                       {"TYPE('lo')", 'C', "O"},
                       {"TYPE('EVALUATE(\"1\")')", 'C', "N"},
                       {"VARTYPE(plnnumlast)", 'C', "N"},
                       {"VARTYPE(nothing)", 'C', "X"},
                       {"VARTYPE(nothing, .T.)", 'C', "L"},
                       {"VARTYPE(nosuch)", 'C', "U"},
                       {"VARTYPE('')", 'C', "C"},
                       {"VARTYPE(lo)", 'C', "O"},
                   });
}

// The stored text is compiled when EVALUATE runs, not when it is assigned. That is why lcExpr may
// name lnBase before lnBase exists: 2 * 21 gives 42.
TEST(Intrinsics, EvaluateRunsAStoredText)
{
    LangFixture f;
    f.g.assign("lcExpr", Value::character("2 * lnBase"));
    f.g.assign("lnBase", Value::integer(21));
    expectCases(f, {
                       {"EVALUATE(lcExpr)", 'N', "42"},
                       {"EVAL('lnBase + 1')", 'N', "22"}, // a four-letter abbreviation
                       {"EVALUATE('EVALUATE(lcExpr)')", 'N', "42"},
                   });
    // a text that evaluates itself has to stop
    f.g.assign("lcSelf", Value::character("EVALUATE(lcSelf)"));
    // Runaway nesting reports the same number as a broken text, while an argument that is no text
    // at all is an invalid argument.
    EXPECT_EQ(f.errorOf("EVALUATE(lcSelf)"), err::Syntax);
    EXPECT_EQ(f.errorOf("EVALUATE(5)"), err::InvalidArgument);
    EXPECT_EQ(f.errorOf("EVALUATE('1 +')"), err::Syntax);
}

// Null spreads through these functions: INLIST(2, 1, .NULL.) has no match and so cannot say .F.,
// and MAX(1, .NULL.) is null even though one number is known. MIN('abc', 'ab') gives ab, so the
// prefix rule of = must not make those two texts equal when they are ordered.
TEST(Intrinsics, InlistBetweenMaxMin)
{
    LangFixture f;
    // The 'bx' row depends on this setting: with exact off, 'bx' equals 'b' because the comparison
    // stops at the end of the right-hand text.
    f.s.exact = false;
    expectCases(f, {
                       {"INLIST('b', 'a', 'b', 'c')", 'L', ".T."},
                       {"INLIST('bx', 'a', 'b')", 'L', ".T."}, // = rules: prefix with exact off
                       {"INLIST(3, 1, 2)", 'L', ".F."},
                       {"INLIST(2, 1, .NULL.)", 'X', ".NULL."},
                       {"INLIST(.NULL., 1)", 'X', ".NULL."},
                       {"BETWEEN(5, 1, 10)", 'L', ".T."},
                       {"BETWEEN(0, 1, 10)", 'L', ".F."},
                       {"BETWEEN({^2026-12-27}, {^2026-01-01}, {^2026-12-31})", 'L', ".T."},
                       {"BETWEEN('m', 'a', 'z')", 'L', ".T."},
                       {"BETWEEN(1, .NULL., 2)", 'X', ".NULL."},
                       {"MAX(1, 2.5, 2)", 'N', "2.5"},
                       {"MIN(3, 1, 2)", 'N', "1"},
                       {"MAX('abc', 'abd', 'ab')", 'C', "abd"},
                       {"MIN('abc', 'ab')", 'C', "ab"},
                       {"MAX({^2026-12-27}, {^2027-01-01})", 'D', "2027-01-01"},
                       {"MAX(.F., .T.)", 'L', ".T."},
                       {"MAX(1, .NULL.)", 'X', ".NULL."},
                   });
    // Values of different kinds are refused, not converted. IIF reports its numeric condition with
    // another error number.
    EXPECT_EQ(f.errorOf("MAX(1, 'a')"), err::DataTypeMismatch);
    EXPECT_EQ(f.errorOf("INLIST(1, 'a')"), err::DataTypeMismatch);
    EXPECT_EQ(f.errorOf("IIF(1, 2, 3)"), err::InvalidArgument);
}

// Elements are numbered row by row: in the 3 by 4 grid, row 2 column 3 is (2 - 1) * 4 + 3 = 7, and
// ASUBSCRIPT turns 7 back into 2 and 3. A list reports 0 columns, and its subscript is the element
// number itself.
TEST(Intrinsics, ArrayLengthElementAndSubscript)
{
    LangFixture f;
    f.g.dimension("grid", 3, 4);
    f.g.dimension("list", 5);
    expectCases(f, {
                       {"ALEN(grid)", 'N', "12"},
                       {"ALEN(grid, 1)", 'N', "3"},
                       {"ALEN(grid, 2)", 'N', "4"},
                       {"ALEN(list, 2)", 'N', "0"},
                       {"ALEN(m.list)", 'N', "5"},
                       {"AELEMENT(grid, 2, 3)", 'N', "7"},
                       {"AELEMENT(list, 4)", 'N', "4"},
                       {"ASUBSCRIPT(grid, 7, 1)", 'N', "2"},
                       {"ASUBSCRIPT(grid, 7, 2)", 'N', "3"},
                       {"ASUBSCRIPT(list, 4, 1)", 'N', "4"},
                   });
    f.g.assign("plain", Value::integer(1));
    // The errors tell the cases apart: a name that holds no array, a name that does not exist, a
    // position outside the array (row 4 of 3, element 13 of 12), and a dimension the array does
    // not have.
    EXPECT_EQ(f.errorOf("ALEN(plain)"), err::NotAnArray);
    EXPECT_EQ(f.errorOf("ALEN(nosuch)"), err::VariableNotFound);
    EXPECT_EQ(f.errorOf("AELEMENT(grid, 4, 1)"), err::InvalidSubscript);
    EXPECT_EQ(f.errorOf("ASUBSCRIPT(grid, 13, 1)"), err::InvalidSubscript);
    EXPECT_EQ(f.errorOf("ASUBSCRIPT(list, 2, 2)"), err::InvalidArgument);
    EXPECT_EQ(f.errorOf("ALEN(grid, 3)"), err::InvalidArgument);
}

// After the value come the start element, the count (-1 runs to the end), the column (0 takes them
// all) and the flags. In these rows flag 1 ignores case and flag 8 answers the row instead of the
// element: 'Blue' is element 4, which lies in row 2.
TEST(Intrinsics, Ascan)
{
    LangFixture f;
    f.g.dimension("codes", 3, 2);
    const char* cells[] = {"A1", "Red", "B2", "Blue", "C3", "Black"};
    // Element numbers run along the rows, so codes goes into column 1 and colours into column 2.
    for (int i = 0; i < 6; ++i)
        f.g.array("codes").element(i + 1) = Value::character(cells[i]);
    f.g.dimension("mixed", 4);
    // The numbers sit on both sides of the text '7', so a search for 7 from element 2 has to step
    // over that text and answer 3.
    f.g.array("mixed").element(1) = Value::integer(7);
    f.g.array("mixed").element(2) = Value::character("7");
    f.g.array("mixed").element(3) = Value::numeric(7.0, 1);
    f.g.array("mixed").element(4) = Value::date(julianFromYmd(2026, 12, 27));
    f.s.exact = false;
    expectCases(f, {
                       {"ASCAN(codes, 'B2')", 'N', "3"},
                       {"ASCAN(codes, 'Bl')", 'N', "4"},              // prefix with exact off
                       {"ASCAN(codes, 'Bl', 1, -1, 0, 6)", 'N', "0"}, // exactness from the flags
                       {"ASCAN(codes, 'black', 1, -1, 0, 1)", 'N', "6"},
                       {"ASCAN(codes, 'black')", 'N', "0"},
                       {"ASCAN(codes, 'Blue', 1, -1, 2, 8)", 'N', "2"}, // the row
                       {"ASCAN(codes, 'B2', 1, -1, 2)", 'N', "0"},      // only column 2
                       {"ASCAN(codes, 'B2', 4)", 'N', "0"},
                       {"ASCAN(codes, 'C3', 4, 2)", 'N', "5"},
                       {"ASCAN(mixed, '7')", 'N', "2"}, // other kinds are passed over
                       {"ASCAN(mixed, 7)", 'N', "1"},
                       {"ASCAN(mixed, 7, 2)", 'N', "3"},
                       {"ASCAN(mixed, {^2026-12-27})", 'N', "4"},
                   });
    // The array has six elements, so a start of 7 is an error and not a plain 0 for "not found".
    EXPECT_EQ(f.errorOf("ASCAN(codes, 'x', 7)"), err::InvalidSubscript);
}

// Each step works on the array the step before it left behind, so a changed or moved call alters
// the expected texts after it. The arguments of ASORT are the start element, the count and the
// order, where 1 means descending.
TEST(Intrinsics, AsortAdelAinsAcopy)
{
    LangFixture f;
    f.g.dimension("names", 4);
    const char* names[] = {"pear", "Apple", "fig", "apple"};
    for (int i = 0; i < 4; ++i)
        f.g.array("names").element(i + 1) = Value::character(names[i]);
    // Joins the elements by number with commas, so an array with two dimensions reads row after
    // row.
    auto row = [&](const char* arr) {
        std::string s;
        const ArrayValue& a = f.g.array(arr);
        for (int i = 1; i <= a.size(); ++i)
            s += (i > 1 ? "," : "") + render(a.element(i));
        return s;
    };
    EXPECT_EQ(f.eval("ASORT(names)").number(), 1);
    EXPECT_EQ(row("names"), "Apple,apple,fig,pear"); // by character code
    f.eval("ASORT(names, 1, -1, 1)");
    EXPECT_EQ(row("names"), "pear,fig,apple,Apple");
    // Sorts elements 2 and 3 only: fig and apple change places, while pear and Apple stay put.
    f.eval("ASORT(names, 2, 2)");
    EXPECT_EQ(row("names"), "pear,apple,fig,Apple");

    // two dimensions: whole rows by the start element's column
    f.g.dimension("rows", 3, 2);
    const int vals[] = {3, 30, 1, 10, 2, 20};
    for (int i = 0; i < 6; ++i)
        f.g.array("rows").element(i + 1) = Value::numeric(vals[i], 0);
    f.eval("ASORT(rows)");
    EXPECT_EQ(row("rows"), "1,10,2,20,3,30");
    // Start element 2 lies in column 2, so the rows are ordered by 30, 20, 10 and carry their
    // first column along.
    f.eval("ASORT(rows, 2, -1, 1)");
    EXPECT_EQ(row("rows"), "3,30,2,20,1,10");

    // The array keeps its size: the row 2,20 goes, 1,10 moves up and the freed last row is filled
    // with .F.
    f.eval("ADEL(rows, 2)");
    EXPECT_EQ(row("rows"), "3,30,1,10,.F.,.F.");
    // Inserting moves the rows down and drops the last one, here the blank row that ADEL left.
    f.eval("AINS(rows, 1)");
    EXPECT_EQ(row("rows"), ".F.,.F.,3,30,1,10");
    // The 2 asks for a column: column 1 goes, each row moves left and its last cell becomes .F.
    f.eval("ADEL(rows, 1, 2)");
    EXPECT_EQ(row("rows"), ".F.,.F.,30,.F.,10,.F.");
    f.eval("AINS(names, 2)");
    EXPECT_EQ(row("names"), "pear,.F.,apple,fig");
    EXPECT_EQ(f.errorOf("ADEL(names, 5)"), err::InvalidSubscript);
    // A list has no columns to insert, so the column form is refused.
    EXPECT_EQ(f.errorOf("AINS(names, 1, 2)"), err::InvalidArgument);

    // ACOPY makes a missing target like the source and grows a small one
    EXPECT_EQ(f.eval("ACOPY(names, copied)").number(), 4);
    EXPECT_EQ(row("copied"), "pear,.F.,apple,fig");
    f.g.dimension("small", 1);
    // Copies two elements from element 3 of names to element 2 of small. That needs three places,
    // so small grows from one, and its untouched first element stays .F.
    EXPECT_EQ(f.eval("ACOPY(names, small, 3, 2, 2)").number(), 2);
    EXPECT_EQ(row("small"), ".F.,apple,fig");
    // Two elements from number 4 on would need a fifth, and names has four.
    EXPECT_EQ(f.errorOf("ACOPY(names, small, 4, 2)"), err::InvalidSubscript);
}

// Outside any procedure the count is 0, not an error. The frame carries an argument count of 3,
// which both function names must report.
TEST(Intrinsics, PcountAndParameters)
{
    LangFixture f;
    EXPECT_EQ(f.eval("PCOUNT()").number(), 0);
    FrameGuard frame(f.g, "proc", 3);
    EXPECT_EQ(f.eval("PCOUNT()").number(), 3);
    EXPECT_EQ(f.eval("PARAMETERS()").number(), 3);
}

// The order of the rows matters: SEEK('_A') moves the pointer to record 1, the failed SEEK('_Z')
// leaves it past the end, and LOOKUP then puts it on record 2. The RECNO and EOF rows in between
// check exactly these moves.
TEST(Intrinsics, TableFunctionsAskTheDataContext)
{
    LangFixture f;
    FakeTable& cst = f.data.open(8, "cst", {{"N_ID", 'C', 10}, {"NNAME", 'C', 30}});
    cst.order = "N_ID";
    cst.filter = "!DELETED()";
    f.data.addRow(8, {Value::character("_A"), Value::character("Shoes")});
    f.data.addRow(8, {Value::character("_B"), Value::character("Boots")}, true);
    // This table stays without rows, so RECCOUNT(9) is 0 and EOF('ord') is true at once.
    f.data.open(9, "ord", {{"O_ID", 'C', 10}});
    f.data.selectArea(8);
    // Starts on the deleted second record, so that RECNO() and DELETED() cannot pass on their
    // starting values.
    f.data.go(8, 2);
    expectCases(f, {
                       {"RECNO()", 'N', "2"},
                       {"RECCOUNT('cst')", 'N', "2"},
                       {"RECCOUNT(9)", 'N', "0"},
                       {"EOF()", 'L', ".F."},
                       {"EOF('ord')", 'L', ".T."},
                       {"BOF()", 'L', ".F."},
                       {"DELETED()", 'L', ".T."},
                       {"ALIAS()", 'C', "CST"},
                       {"ALIAS(9)", 'C', "ORD"},
                       {"SELECT()", 'N', "8"},
                       {"SELECT('ord')", 'N', "9"},
                       {"SELECT('none')", 'N', "0"},
                       {"SELECT(0)", 'N', "1"},
                       {"USED('ord')", 'L', ".T."},
                       {"USED('none')", 'L', ".F."},
                       {"USED(3)", 'L', ".F."},
                       {"DBF()", 'C', "C:\\DATA\\CST.DBF"},
                       {"FIELD(2)", 'C', "NNAME"},
                       {"FIELD(3)", 'C', ""},
                       {"FIELD(1, 'ord')", 'C', "O_ID"},
                       {"FCOUNT()", 'N', "2"},
                       {"FSIZE('nname')", 'N', "30"},
                       {"ORDER()", 'C', "N_ID"},
                       {"TAG(1)", 'C', "N_ID"},
                       {"TAG('cst.cdx', 1, 'cst')", 'C', "N_ID"},
                       {"FILTER()", 'C', "!DELETED()"},
                       {"SEEK('_A')", 'L', ".T."},
                       {"FOUND()", 'L', ".T."},
                       {"RECNO()", 'N', "1"},
                       {"SEEK('_Z', 'cst')", 'L', ".F."},
                       {"EOF()", 'L', ".T."},
                       {"LOOKUP(cst.nname, '_B', cst.n_id)", 'C', "Boots"},
                       {"RECNO()", 'N', "2"},
                       {"RECN()", 'N', "2"},
                   });
    EXPECT_EQ(f.errorOf("RECNO('nosuch')"), err::AliasNotFound);
    EXPECT_EQ(f.errorOf("RECNO(.T.)"), err::InvalidArgument);
    EXPECT_EQ(f.errorOf("LOOKUP(1, 2, 3)"), err::InvalidArgument);
    // Must stay last: from here on the evaluator has no tables to ask, and table functions raise
    // NotAvailable.
    f.ev.setData(nullptr);
    EXPECT_EQ(f.errorOf("RECNO()"), err::NotAvailable);
}

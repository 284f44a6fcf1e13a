// The stored texts the program relies on: the size-run scope clauses, list
// filters, message and box-type expressions, list-view values, template
// placeholders and key expressions.
#include "runtime/table/scope_clause.h"
#include "tests/runtime/expr/lang_fixture.h"

#include <gtest/gtest.h>

using namespace kwtest;

namespace {
// The macro nzf names the field holding the size cell, whose first character must differ from both
// vendor marks. With nzf set to "nz3", row 1 has "X5" and drops out because "X" is vnotavl; row 2
// has " 3", starts with a blank and stays.
constexpr const char* kForexp8 =
    "FOR g_id=m.g_id and z_id=m.z_id and zord='2' and left(&nzf,1)<>ven.vnotavl and left(&nzf,1)<>ven.vnosize";

// The working line table of one order: item rows (zord 2) of two blocks,
// a subtotal (3), a group total (4), a "7" row and the order total (9).
struct SizeRunFixture : LangFixture {
    // The record numbers in the row comments are what the tests expect from scan(), so a row added
    // or moved in between shifts the expected lists.
    SizeRunFixture()
    {
        s.exact = true; // as the program's environment sets it
        data.open(12, "itt",
                  {{"G_ID", 'C', 4},
                   {"Z_ID", 'C', 3},
                   {"ZORD", 'C', 1},
                   {"ZSEX", 'N', 4, 1},
                   {"A", 'C', 1},
                   {"NZ3", 'C', 6},
                   {"NZEX", 'C', 2},
                   {"GROUP2", 'C', 2}});
        // Each text is padded to its field's width, as a table would hold it. The comparisons
        // depend on this: "G1" is stored as "G1  " and an empty A as one blank.
        auto row = [&](const char* g, const char* z, const char* ord, double sex, const char* a, const char* nz3,
                       const char* nzex, const char* grp) {
            data.addRow(12, {Value::character(pad(g, 4)), Value::character(pad(z, 3)), Value::character(ord),
                             Value::numeric(sex, 1), Value::character(pad(a, 1)), Value::character(pad(nz3, 6)),
                             Value::character(pad(nzex, 2)), Value::character(pad(grp, 2))});
        };
        row("G1", "Z1", "2", 1.0, "A", "X5", "E", "P"); // 1: cell not available
        row("G1", "Z1", "2", 1.0, "", " 3", "", "P");   // 2
        row("G1", "Z1", "3", 1.0, "", "", "", "P");     // 3: the block's subtotal
        row("G1", "Z2", "2", 1.0, "B", "-", "", "Q");   // 4: other scale, no size
        row("G2", "Z1", "2", 2.0, "", " 1", "", "P");   // 5: other group
        row("", "", "4", 1.1, "", "", "", "P");         // 6: group total of gender 1
        row("", "", "9", 0.0, "", "", "", "");          // 7: order total
        row("G1", "Z1", "7", 1.0, "", "", "", "P");     // 8
        row("G10", "Z1", "2", 1.0, "", " 2", "", "Q");  // 9: a longer group id
        row("G1", "Z1", "2", 1.0, "", " 7", "E", "P");  // 10: excluded by nzex
        data.open(1, "ven", {{"VNOTAVL", 'C', 1}, {"VNOSIZE", 'C', 1}});
        data.addRow(1, {Value::character("X"), Value::character("-")});
        data.selectArea(12);
        // These values are named like fields of the selected table, where a bare name reads the
        // field. The clauses therefore write m. to reach them, as in g_id=m.g_id.
        g.setPublic("g_id", Value::character("G1"));
        g.setPublic("z_id", Value::character("Z1"));
        g.setPublic("zsex", Value::numeric(1.0, 1));
        g.setPublic("group2", Value::character("P"));
        g.setPublic("nzf", Value::character("nz3"));
    }
    static std::string pad(const char* s, size_t w)
    {
        std::string r(s);
        r.resize(w, ' ');
        return r;
    }
    // The record numbers a FOR clause selects.
    std::vector<int> scan(const std::string& clause)
    {
        // Only the FOR condition is used; the loop walks the whole table whatever range or WHILE
        // the clause has.
        const ScopeClause sc = parseScope(clause);
        // The condition is compiled once and run on every record, so one set of bound fields and
        // substituted macros has to serve all rows.
        const CompiledExpr cond = ev.compile(sc.forCondition);
        std::vector<int> hits;
        for (int rec = 1; rec <= int(data.table(12).rows.size()); ++rec) {
            // The record pointer is moved and not put back, so after a scan the last record is
            // current.
            data.go(12, rec);
            if (ev.condition(cond))
                hits.push_back(rec);
        }
        return hits;
    }
};
} // namespace

TEST(StoredTexts, SizeRunScopeClauses)
{
    // Exact comparison is on, and trailing blanks do not count: "G1  " equals "G1" while "G10 " in
    // row 9 does not. In the same way a blank A equals '', so a<>'' leaves only row 1.
    SizeRunFixture f;
    struct Case {
        std::string clause;
        std::vector<int> rows;
    };
    // In m.zsex+.1.and.zord='4' the number must end before the period of .and.; the sum is 1.0+.1
    // = 1.1, the gender value of row 6. Adding empty(nzex) takes row 10 away, where nzex is "E ".
    const Case cases[] = {
        {"FOR g_id=m.g_id.and.z_id=m.z_id.and.zord='2'", {1, 2, 10}},
        {"FOR g_id=m.g_id.and.z_id=m.z_id.and.zord='3'", {3}},
        {"FOR zsex=m.zsex.and.zord='3'", {3}},
        {"FOR zsex=m.zsex+.1.and.zord='4'", {6}},
        {"FOR zord='4'", {6}},
        {"FOR zord='9'", {7}},
        {"FOR g_id=m.g_id.and.z_id=m.z_id.and.zord='2'.and.a<>''", {1}},
        {kForexp8, {2, 10}},
        {std::string(kForexp8) + " and empty(nzex)", {2}},
        {"FOR group2=m.group2 and zord='2'", {1, 2, 5, 10}},
        {"FOR group2=m.group2 and zord='7'", {8}},
        {"FOR itt.zord='2'", {1, 2, 4, 5, 9, 10}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(f.scan(c.clause), c.rows) << c.clause;
}

TEST(StoredTexts, ScopeClausesUnderExactOff)
{
    // Without exact comparison the group "G10" starts with "G1" and a
    // one-character field always "equals" the empty text.
    SizeRunFixture f;
    // The fixture switches exact comparison on, so it has to be turned off before the clauses run.
    f.s.exact = false;
    EXPECT_EQ(f.scan("FOR g_id=m.g_id.and.z_id=m.z_id.and.zord='2'"), (std::vector<int>{1, 2, 9, 10}));
    EXPECT_EQ(f.scan("FOR g_id=m.g_id.and.z_id=m.z_id.and.zord='2'.and.a<>''"), std::vector<int>{});
    // Two blanks bring "G1" to the four characters of the field, so == matches "G1  " and row 9
    // with "G10 " drops out again. The other two tests still compare by beginnings, which is
    // enough for "Z1 " and "Z1".
    EXPECT_EQ(f.scan("FOR g_id==m.g_id+'  '.and.z_id=m.z_id.and.zord='2'"), (std::vector<int>{1, 2, 10}));
}

TEST(StoredTexts, TheSizeCellNamedByAValueFollowsIt)
{
    SizeRunFixture f;
    const ScopeClause sc = parseScope(kForexp8);
    const CompiledExpr cond = f.ev.compile(sc.forCondition);
    f.data.go(12, 1);
    // The other parts of the condition hold for row 1, so the answer depends on the size cell
    // alone: "X5" begins with the vendor's mark "X".
    EXPECT_FALSE(f.ev.condition(cond)); // nz3 of row 1 is marked not available
    // Neither the record nor the compiled condition changes, only the field name held in nzf. The
    // cell now begins with "E", which is neither "X" nor "-".
    f.g.assign("nzf", Value::character("nzex"));
    EXPECT_TRUE(f.ev.condition(cond)); // nzex of row 1 is "E "
}

TEST(StoredTexts, ScopeClauseForms)
{
    struct Case {
        const char* text;
        ScopeClause::Range range;
        int count;
        const char* forc;
        const char* whilec;
    };
    // Keywords are found in any letter case and FOR and WHILE in either order, but not inside
    // quotes: 'for all' and 'while' stay part of their condition. A range without a number leaves
    // the count at 0.
    const Case cases[] = {
        {"ALL", ScopeClause::Range::All, 0, "", ""},
        {"NEXT 1", ScopeClause::Range::Next, 1, "", ""},
        {"REST", ScopeClause::Range::Rest, 0, "", ""},
        {"RECORD 5", ScopeClause::Range::Record, 5, "", ""},
        {"FOR itt.zord='2'", ScopeClause::Range::Default, 0, "itt.zord='2'", ""},
        {"all for zord = 'for all'", ScopeClause::Range::All, 0, "zord = 'for all'", ""},
        {"NEXT 10 WHILE a=1 FOR b=2", ScopeClause::Range::Next, 10, "b=2", "a=1"},
        {"FOR inlist(x, 'a', 'while') and y", ScopeClause::Range::Default, 0, "inlist(x, 'a', 'while') and y", ""},
        {"", ScopeClause::Range::Default, 0, "", ""},
    };
    for (const auto& c : cases) {
        const ScopeClause sc = parseScope(c.text);
        EXPECT_EQ(sc.range, c.range) << c.text;
        EXPECT_EQ(sc.count, c.count) << c.text;
        EXPECT_EQ(sc.forCondition, c.forc) << c.text;
        EXPECT_EQ(sc.whileCondition, c.whilec) << c.text;
    }
    // Each of these must be refused: a missing or non-numeric count, FOR without a condition, two
    // ranges at once, and a condition without its keyword.
    for (const char* bad : {"NEXT", "NEXT x", "FOR", "ALL NEXT 2", "zord='2'"}) {
        try {
            parseScope(bad);
            // Reached only when parseScope accepts the bad text. It records the failure and lets
            // the loop go on to the next one.
            ADD_FAILURE() << bad;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), err::Syntax) << bad;
        }
    }
}

TEST(StoredTexts, ListFiltersAndSearchConditions)
{
    // No table is opened in this test, so the names are resolved as values.
    LangFixture f;
    f.g.setPublic("eof_cst", Value::logical(false));
    f.g.setPublic("o_notsent", Value::logical(true));
    f.g.setPublic("sherlock", Value::character("RED SHIRT XL"));
    // The value holds a quoted text, three characters long. EVALUATE runs it as an expression, and
    // the result is the single blank between the quotes.
    f.g.setPublic("gcOrderListCaption", Value::character("' '"));
    // Square brackets after an operator or an opening parenthesis delimit a text, not a subscript,
    // so [RED] $ sherlock asks whether RED occurs in the search text.
    const GoldenCase cases[] = {
        {"!eof_cst AND o_notsent", 'L', ".T."},
        {"([RED] $ sherlock or [BLUE] $ sherlock) and ([XL] $ sherlock)", 'L', ".T."},
        {"([GREEN] $ sherlock) and ([XL] $ sherlock)", 'L', ".F."},
        {".t.", 'L', ".T."},
        {"EVALUATE(gcOrderListCaption)", 'C', " ", 1},
    };
    for (const auto& c : cases) {
        const Value v = f.eval(c.expr);
        EXPECT_EQ(v.typeLetter(), c.type) << c.expr;
        EXPECT_EQ(render(v), c.value) << c.expr;
    }
}

TEST(StoredTexts, MessageTextsAndBoxTypes)
{
    // get_messag removes CR LF and ";" before evaluating a marked text.
    LangFixture f;
    f.g.setPublic("ven_vname", Value::character("Quality Elastics"));
    f.g.setPublic("gcxselect", Value::character("xxorders"));
    // The stored text is one expression broken over two lines by ";" and CR LF. Without these
    // characters it reads as two literals joined around ven_vname.
    std::string stored = "\"Send the orders of \"+ven_vname+;\r\n\" now?\"";
    std::string text;
    for (char c : stored)
        if (c != '\r' && c != '\n' && c != ';')
            text += c;
    EXPECT_EQ(f.ev.evaluate(text).text(), "Send the orders of Quality Elastics now?");
    EXPECT_EQ(f.ev.evaluate("'Cannot open '+m.gcxselect+'.'").text(), "Cannot open xxorders.");
    // A box type is stored as a sum of numbers and evaluated like any other expression: 4+32+256 =
    // 292.
    EXPECT_EQ(f.ev.evaluate("4+32+256").number(), 292);
    EXPECT_EQ(f.ev.evaluate("16").number(), 16);
    // a marked text that cannot be evaluated is a run-time error
    EXPECT_EQ(f.errorOf("'Value: '+gcNotThere"), err::VariableNotFound);
}

TEST(StoredTexts, ListViewValuesAreExpressionsOrPlainText)
{
    // A value is assigned as an expression when it evaluates, else as text.
    LangFixture f;
    // The fallback depends on evaluate() throwing for text that is no expression. Tahoma names no
    // value and "NAME, CITY, ZIP" is not one expression, so both come back unchanged as character
    // values.
    auto valueOf = [&](const std::string& t) {
        try {
            return f.ev.evaluate(t);
        } catch (const RuntimeError&) {
            return Value::character(t);
        }
    };
    // The red part is the lowest byte of the colour number, so full red alone is 255.
    EXPECT_EQ(render(valueOf("RGB(255,0,0)")), "255");
    EXPECT_EQ(render(valueOf("Tahoma")), "Tahoma");
    EXPECT_EQ(render(valueOf(".T.")), ".T.");
    EXPECT_EQ(render(valueOf(".F.")), ".F.");
    EXPECT_EQ(render(valueOf("\"Customer Name\"")), "Customer Name");
    EXPECT_EQ(render(valueOf("11121")), "11121");
    EXPECT_EQ(render(valueOf("NAME, CITY, ZIP")), "NAME, CITY, ZIP");
    // Asking for the type of an unknown name answers "U" and does not throw, unlike evaluating it.
    EXPECT_EQ(f.ev.typeOf("Tahoma"), "U");
}

TEST(StoredTexts, TemplatePlaceholdersAndValuesNamedInData)
{
    LangFixture f;
    f.g.setPublic("cstnn", Value::character("Main Street Shoes"));
    f.g.setPublic("xxcm", Value::integer(1));
    // <%m.cstnn%>: the placeholder's text is the expression
    EXPECT_EQ(f.ev.evaluate("m.cstnn").text(), "Main Street Shoes");
    EXPECT_EQ(f.ev.typeOf("m.cstnn"), "C");
    // a list pointer named by the text "m.xxcm"
    const std::string pointer = "m.xxcm";
    // The target is given as text, and the same text then reads the value back: 4 has replaced the
    // 1 set above.
    f.ev.assign(pointer, Value::integer(4));
    EXPECT_EQ(f.ev.evaluate(pointer).number(), 4);
    f.ev.assign("m.xxnew", Value::character("made")); // assigning creates the value
    // The prefix m. is not part of the stored name, so the new value is found as xxnew.
    EXPECT_EQ(f.g.get("xxnew").text(), "made");
}

TEST(StoredTexts, KeyExpressionsKeepTheirLength)
{
    LangFixture f;
    // The character values below fill their fields completely, so a joined key has the sum of the
    // widths: N_ID with 10 and ONUMBER with 9 make 19.
    f.data.open(9, "ord", {{"O_ID", 'C', 10}, {"ONUMBER", 'C', 9}, {"N_ID", 'C', 10}, {"ODATE", 'D', 8}});
    f.data.addRow(9, {Value::character("_0230KVPUL"), Value::character("ABC-10001"), Value::character("_000000001"),
                      Value::date(julianFromYmd(2026, 12, 27))});
    f.data.selectArea(9);
    const GoldenCase cases[] = {
        {"o_id", 'C', "_0230KVPUL", 10},
        {"n_id+onumber", 'C', "_000000001ABC-10001", 19},
        {"upper(onumber)", 'C', "ABC-10001", 9},
        {"odate", 'D', "2026-12-27"},
    };
    for (const auto& c : cases) {
        const Value v = f.eval(c.expr);
        EXPECT_EQ(v.typeLetter(), c.type) << c.expr;
        EXPECT_EQ(render(v), c.value) << c.expr;
        // The date case gives no length, as a width is compared only for the character keys.
        if (c.length >= 0) {
            EXPECT_EQ(int(v.text().size()), c.length) << c.expr;
        }
    }
}

TEST(StoredTexts, FilterConditionsBuiltAtRunTime)
{
    // The list view's quick filters: a field against a typed constant, a
    // field's text among the values of an array reached through a form, and
    // the search text in the upper-cased text source.
    LangFixture f;
    // With exact comparison on, the padded field "O'Brien     " must still equal the shorter
    // constant, since trailing blanks are ignored.
    f.s.exact = true;
    f.data.open(8, "cst", {{"NNAME", 'C', 12}, {"CITY", 'C', 10}, {"NDATE", 'D', 8}, {"NACTIVE", 'L', 1}});
    f.data.addRow(8, {Value::character("O'Brien     "), Value::character("Boston    "),
                      Value::date(julianFromYmd(2003, 7, 4)), Value::logical(true)});
    f.data.selectArea(8);
    auto form = std::make_shared<FakeObject>("frm_tagger");
    auto cnt = std::make_shared<FakeObject>("cnt_tagger");
    // The search has to match the field "Boston    " with the unpadded "Boston" in element 2, so
    // ASCAN returns a number above 0.
    auto cities = std::make_shared<ArrayValue>(2, 0);
    cities->at(1) = Value::character("Austin");
    cities->at(2) = Value::character("Boston");
    // The same array is hung on the container and, below, on the form itself, so that both the
    // longer and the shorter path can find it.
    cnt->props["AFILTER"] = Value::array(cities);
    form->children["CNT_TAGGER"] = cnt;
    form->props["AFILTER"] = Value::array(cities);
    f.g.setPublic("go_tagger", Value::object(form));
    f.g.setPublic("sherlock", Value::character("o'brien boston"));
    const char* hits[] = {
        "nname = \"O'Brien\"",
        "ndate = {^2003-07-04}",
        "nactive = .T.",
        "ASCAN(go_tagger.cnt_tagger.aFilter, city) > 0",
        "ASCAN(go_tagger.aFilter, city) > 0",
        "'BOSTON' $ UPPER(sherlock) .AND. nname = \"O'Brien\"",
    };
    for (const char* h : hits)
        EXPECT_TRUE(f.ev.condition(f.ev.compile(h))) << h;
    // A text that is in no element makes ASCAN return 0, so the filter is false.
    EXPECT_FALSE(f.ev.condition(f.ev.compile("ASCAN(go_tagger.aFilter, 'Denver') > 0")));
}

TEST(StoredTexts, PropertyPathsAndFormValues)
{
    // List-view column properties by path, and stored form property values.
    LangFixture f;
    auto column = std::make_shared<FakeObject>("column");
    auto defaults = std::make_shared<FakeObject>("defaults");
    auto header = std::make_shared<FakeObject>("columnheader");
    // The properties start with values other than those assigned later (1, an empty text and 0),
    // so the checks at the end can pass only if the assignments arrived.
    defaults->props["LOGICALFONTINDEX"] = Value::integer(1);
    header->props["TEXT"] = Value::character("");
    column->children["DEFAULTS"] = defaults;
    column->children["COLUMNHEADER"] = header;
    column->props["WIDTH"] = Value::integer(0);
    f.g.setPrivate("locolumn", Value::object(column));
    // The stored text is evaluated first and its result assigned, so the property receives the
    // number 11121 and not the characters.
    f.ev.assign("loColumn.DEFAULTS.LOGICALFONTINDEX", f.ev.evaluate("11121"));
    f.ev.assign("loColumn.ColumnHeader.Text", f.ev.evaluate("\"Customer\""));
    f.ev.assign("loColumn.Width", f.ev.evaluate("120"));
    // The fakes are shared with the object held in locolumn, so the test can read the assigned
    // properties straight from them.
    EXPECT_EQ(defaults->props["LOGICALFONTINDEX"].number(), 11121);
    EXPECT_EQ(header->props["TEXT"].text(), "Customer");
    EXPECT_EQ(column->props["WIDTH"].number(), 120);
    // The literal gives year, month and day in that order.
    EXPECT_EQ(render(f.ev.evaluate("{^2003-07-04}")), "2003-07-04");
    EXPECT_EQ(render(f.ev.evaluate("'text'")), "text");
    EXPECT_TRUE(f.ev.evaluate(".T.").logical()); // _InitialSortAscending
}

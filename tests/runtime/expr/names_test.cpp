// Name resolution: fields before values, m., alias.field, arrays, object
// paths, macro substitution, and binding field references once.
#include "tests/runtime/expr/lang_fixture.h"

#include <gtest/gtest.h>

using namespace kwtest;

namespace {
// Working lines (area 12) with two rows, vendor (area 1) with one.
struct NamesFixture : LangFixture {
    // Area 12 stays selected at the end, so a bare name in the tests is looked up in the working
    // lines first. Apart from the binding test none of them calls go(), so expected values such as
    // "G001" and "2" come from row 1, the record that is current once the rows are in.
    NamesFixture()
    {
        data.open(12, "itt",
                  {{"G_ID", 'C', 4},
                   {"ZORD", 'C', 1},
                   {"ZSEX", 'N', 4, 1},
                   {"NZ3", 'C', 6},
                   {"NZTU", 'I', 4},
                   {"NOTES", 'M', 4}});
        // Character values are padded by hand to the field's width, as "X12   " is to the 6 of
        // NZ3, because the tests below compare the length of what a field returns.
        data.addRow(12, {Value::character("G001"), Value::character("2"), Value::numeric(1.1, 1),
                         Value::character("X12   "), Value::integer(12), Value::character("memo text")});
        data.addRow(12, {Value::character("G002"), Value::character("3"), Value::numeric(2.1, 1),
                         Value::character(" 4    "), Value::integer(4), Value::character("")});
        data.open(1, "ven", {{"VNOTAVL", 'C', 1}, {"VNOSIZE", 'C', 1}, {"V_ID", 'C', 3}});
        data.addRow(1, {Value::character("X"), Value::character("-"), Value::character("QEL")});
        data.selectArea(12);
    }
};
} // namespace

TEST(Names, FieldOfTheSelectedTableComesBeforeAValue)
{
    NamesFixture f;
    // The value shares its name with the field ZORD, so each result shows which of the two was
    // read: "2" from row 1 or "value" from the globals.
    f.g.assign("zord", Value::character("value"));
    EXPECT_EQ(f.eval("zord").text(), "2");
    EXPECT_EQ(f.eval("m.zord").text(), "value");
    EXPECT_EQ(f.eval("m->zord").text(), "value");
    EXPECT_EQ(f.eval("ZoRd").text(), "2");
    // The vendor table has no ZORD, so the bare name now falls through to the value, while the
    // name with its alias still reaches area 12, which is no longer selected.
    f.data.selectArea(1);
    EXPECT_EQ(f.eval("zord").text(), "value"); // no such field there
    EXPECT_EQ(f.eval("itt.zord").text(), "2");
    EXPECT_EQ(f.eval("itt->zord").text(), "2");
    EXPECT_EQ(f.eval("ven.vnotavl").text(), "X");
}

TEST(Names, FieldValuesKeepTypeAndWidth)
{
    NamesFixture f;
    // Joined fields keep their full widths, so G_ID with 4 and ZORD with 1 make a key of 5. Adding
    // .1 to 1.1 keeps one decimal and renders as 1.2.
    const GoldenCase cases[] = {
        {"g_id", 'C', "G001", 4}, {"nz3", 'C', "X12   ", 6},      {"zsex", 'N', "1.1"},
        {"nztu", 'N', "12"},      {"g_id+zord", 'C', "G0012", 5}, // an index key of two fields
        {"zsex+.1", 'N', "1.2"},
    };
    for (const auto& c : cases) {
        const Value v = f.eval(c.expr);
        EXPECT_EQ(v.typeLetter(), c.type) << c.expr;
        EXPECT_EQ(render(v), c.value) << c.expr;
        if (c.length >= 0) {
            EXPECT_EQ(int(v.text().size()), c.length) << c.expr;
        }
    }
}

TEST(Names, ACompiledExpressionBindsFieldsOnceAndAgainWhenTheTableChanges)
{
    NamesFixture f;
    const CompiledExpr e = f.ev.compile("g_id = 'G002' and zord = '3'");
    // The counter is cleared after compiling, so the total checked below holds only lookups made
    // while the condition runs.
    f.data.findFieldCalls = 0;
    bool hits[2];
    for (int rec = 1; rec <= 2; ++rec) {
        f.data.go(12, rec);
        hits[rec - 1] = f.ev.condition(e);
    }
    // Record 2 is still current here. With the two rows above this makes 102 evaluations, which
    // together may look up g_id and zord once each.
    for (int i = 0; i < 100; ++i)
        (void)f.ev.condition(e);
    EXPECT_FALSE(hits[0]);
    EXPECT_TRUE(hits[1]);
    EXPECT_EQ(f.data.findFieldCalls, 2); // one per field, not per row
    // another table in the selected area: bound again
    f.data.open(12, "itt", {{"ZORD", 'C', 1}, {"G_ID", 'C', 4}});
    // The two fields have changed places: G_ID was at index 0 and ZORD at index 1. A binding kept
    // from the old layout would read "3" as g_id and make the condition false, so a true answer
    // shows that the names were bound again.
    f.data.addRow(12, {Value::character("3"), Value::character("G002")});
    f.data.go(12, 1);
    EXPECT_TRUE(f.ev.condition(e));
    // another selected area without those fields: a value of that name is used
    f.data.selectArea(1);
    f.g.assign("g_id", Value::character("G002"));
    f.g.assign("zord", Value::character("3"));
    EXPECT_TRUE(f.ev.condition(e));
}

TEST(Names, AliasErrors)
{
    NamesFixture f;
    // An unknown alias has its own error. Once the alias is known, as ven is, a missing field is
    // reported like any other missing name.
    EXPECT_EQ(f.errorOf("nosuch.field"), err::AliasNotFound);
    EXPECT_EQ(f.errorOf("ven.nosuch"), err::VariableNotFound);
    EXPECT_EQ(f.errorOf("nosuchname"), err::VariableNotFound);
    EXPECT_EQ(f.errorOf("m.g_id"), err::VariableNotFound); // m. never reads a field
}

TEST(Names, ArrayElementsInEveryForm)
{
    NamesFixture f;
    // Two rows of three columns are stored row after row, so element [2,3] is number (2-1)*3+3 =
    // 6, the one that xxlogos[6] reads.
    f.g.dimension("xxlogos", 2, 3);
    f.g.setElement("xxlogos", 2, 3, Value::character("e6"));
    f.g.setElement("xxlogos", 1, 1, Value::character("e1"));
    f.g.dimension("one", 3);
    // A second subscript of 0 stands for a one-dimensional array. Elements 1 and 3 are left unset,
    // and an unset element reads as .F.
    f.g.setElement("one", 2, 0, Value::integer(20));
    const GoldenCase cases[] = {
        {"xxlogos[2,3]", 'C', "e6", 2},
        {"xxlogos(2,3)", 'C', "e6", 2},
        {"m.xxlogos[2,3]", 'C', "e6", 2},
        {"m.xxlogos(2, 3)", 'C', "e6", 2},
        {"xxlogos[6]", 'C', "e6", 2}, // one subscript counts in storage order
        {"xxlogos", 'C', "e1", 2},    // an array name alone is its first element
        {"one[2]", 'N', "20"},
        {"one(1+1)", 'N', "20"},
        {"one[1]", 'L', ".F."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(render(f.eval(c.expr)), c.value) << c.expr;
    // Subscripts run from 1 to the size: 4 is past the three elements of one, row 3 is past the
    // two rows of xxlogos, and 0 is below the first. A text as subscript gives the same error.
    EXPECT_EQ(f.errorOf("one[4]"), err::InvalidSubscript);
    EXPECT_EQ(f.errorOf("xxlogos[3,1]"), err::InvalidSubscript);
    EXPECT_EQ(f.errorOf("xxlogos[0]"), err::InvalidSubscript);
    EXPECT_EQ(f.errorOf("one['a']"), err::InvalidSubscript);
    f.g.assign("plain", Value::integer(1));
    EXPECT_EQ(f.errorOf("plain[1]"), err::NotAnArray);
    // The evaluator takes the target as text and works out its subscripts itself; reading back
    // through the globals shows that the intended element was written.
    f.ev.assign("xxlogos[1,2]", Value::character("set"));
    EXPECT_EQ(f.g.element("xxlogos", 1, 2).text(), "set");
    f.ev.assign("one(3)", Value::integer(30));
    EXPECT_EQ(f.g.element("one", 3).integerValue(), 30);
}

TEST(Names, ObjectMemberPaths)
{
    NamesFixture f;
    auto scr = std::make_shared<FakeObject>("frm_mainscreen");
    // Properties and children are keyed in upper case here, while the expressions write them in
    // mixed case.
    scr->props["LDONEWORDER"] = Value::logical(true);
    auto tagger = std::make_shared<FakeObject>("cnt_tagger");
    auto lv = std::make_shared<FakeObject>("ole_listview");
    // The test keeps its own pointer to this array, so it can later see an assignment made through
    // the object path.
    auto list = std::make_shared<ArrayValue>(3, 0);
    list->at(2) = Value::character("RED");
    lv->props["ACHECKED"] = Value::array(list);
    lv->props["WIDTH"] = Value::integer(120);
    tagger->children["OLE_LISTVIEW"] = lv;
    scr->children["CNT_TAGGER"] = tagger;
    f.g.setPublic("go_scr", Value::object(scr));
    const GoldenCase cases[] = {
        {"go_scr.lDoNewOrder", 'L', ".T."},
        {"m.go_scr.lDoNewOrder", 'L', ".T."},
        {"go_scr.cnt_tagger.Ole_ListView.Width", 'N', "120"},
        {"go_scr.cnt_tagger.ole_listview.aChecked[2]", 'C', "RED"},
        {"go_scr.cnt_tagger.ole_listview.twice(21)", 'N', "42"},
        {"'RED' = go_scr.cnt_tagger.ole_listview.aChecked(2)", 'L', ".T."},
    };
    for (const auto& c : cases) {
        const Value v = f.eval(c.expr);
        EXPECT_EQ(v.typeLetter(), c.type) << c.expr;
        EXPECT_EQ(render(v), c.value) << c.expr;
    }
    f.ev.assign("go_scr.lDoNewOrder", Value::logical(false));
    EXPECT_FALSE(scr->props["LDONEWORDER"].logical());
    f.ev.assign("go_scr.cnt_tagger.ole_listview.aChecked[3]", Value::character("BLUE"));
    EXPECT_EQ(list->at(3).text(), "BLUE");
    // by reference into a method
    f.g.assign("lnOut", Value::integer(0));
    // The call has two results to check: it returns 10 and writes 6 into lnOut through the
    // reference.
    EXPECT_EQ(f.eval("go_scr.cnt_tagger.ole_listview.twice(5, @lnOut)").number(), 10);
    EXPECT_EQ(f.g.get("lnOut").number(), 6);

    // A missing property and a missing method give different errors; the parentheses decide which
    // one applies.
    EXPECT_EQ(f.errorOf("go_scr.nosuch"), err::PropertyNotFound);
    EXPECT_EQ(f.errorOf("go_scr.nosuch(1)"), err::UnknownMember);
    f.g.assign("notobj", Value::integer(1));
    EXPECT_EQ(f.errorOf("notobj.x.y"), err::NotAnObject);
    // The value go_scr still holds the object, but one that is no longer alive must be refused
    // like a value that is no object.
    scr->isAlive = false;
    EXPECT_EQ(f.errorOf("go_scr.lDoNewOrder"), err::NotAnObject);
}

TEST(Names, MacroSubstitutionBeforeParsing)
{
    NamesFixture f;
    f.g.assign("nzf", Value::character("nz3"));
    EXPECT_EQ(f.eval("left(&nzf,1)").text(), "X");
    EXPECT_EQ(f.eval("left(&nzf.,1)").text(), "X"); // the period only ends the name
    // The period ends the macro name and disappears, so "nz" and "3" join into the field name nz3.
    f.g.assign("lcPart", Value::character("nz"));
    EXPECT_EQ(f.eval("&lcPart.3").text(), "X12   ");
    // the compiled text follows the value it substitutes
    const CompiledExpr e = f.ev.compile("left(&nzf,1)");
    EXPECT_EQ(f.ev.evaluate(e).text(), "X");
    // The same compiled expression is evaluated again: its text now reads left(g_id,1), and "G001"
    // gives "G".
    f.g.assign("nzf", Value::character("g_id"));
    EXPECT_EQ(f.ev.evaluate(e).text(), "G");
    // a whole clause appended with &
    f.g.assign("forcond", Value::character("zord='2'"));
    // The substituted text is parsed as part of the condition, not compared as a text: it becomes
    // g_id='G001' and zord='2', which row 1 meets.
    EXPECT_TRUE(f.eval("g_id='G001' and &forcond").logical());
    // not inside text literals
    EXPECT_EQ(f.eval("'Fish &nzf'").text(), "Fish &nzf");
    EXPECT_EQ(f.errorOf("&nosuch"), err::VariableNotFound);
    f.g.assign("numeric", Value::integer(1));
    // Only a character value can be substituted.
    EXPECT_EQ(f.errorOf("&numeric"), err::DataTypeMismatch);
}

TEST(Names, ParenthesisedNameExpression)
{
    NamesFixture f;
    f.g.assign("lcFile", Value::character("xxmessag"));
    EXPECT_EQ(f.eval("(lcFile)").text(), "xxmessag");
    EXPECT_EQ(f.eval("(m.lcFile)+'.dbf'").text(), "xxmessag.dbf");
    // a name given to a command as it stands or as a name expression
    f.g.assign("lcPadded", Value::character("yylangua.ini  "));
    // Without parentheses the text is itself the name, trimmed but not evaluated: no value xxarray
    // exists here. With parentheses the content is evaluated, and trailing blanks of the result
    // are dropped too.
    EXPECT_EQ(f.ev.nameExpression(" xxarray "), "xxarray");
    EXPECT_EQ(f.ev.nameExpression("(lcFile)"), "xxmessag");
    EXPECT_EQ(f.ev.nameExpression("(lcPadded)"), "yylangua.ini");
    EXPECT_EQ(f.ev.nameExpression("(m.lcFile + '2')"), "xxmessag2");
    f.g.assign("lnNumber", Value::integer(1));
    EXPECT_THROW(f.ev.nameExpression("(lnNumber)"), RuntimeError);
}

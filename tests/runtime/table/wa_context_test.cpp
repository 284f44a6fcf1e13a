// The expression language reading the work areas: field names, alias.field
// and the table functions.
#include "wa_fixture.h"

#include "runtime/expr/evaluator.h"

namespace kwtest {
namespace {

// Starts each test with customers in area 8 and one order in area 9, which is selected. The
// order's N_ID is C2, so the relation puts the customers on record 2, Bert, and the tests count on
// that position.
class WaContext : public WaTest {
protected:
    void SetUp() override
    {
        WaTest::SetUp();
        WorkArea& c = areas.open(8, makeCustomers({{"C1", "Anna"}, {"C2", "Bert"}}));
        c.indexOn("N_ID", "n_id");
        c.indexOn("UPPER(NAME)", "name");
        // indexOn leaves its new tag in force, so the order goes back to n_id here; the relation
        // set below looks up N_ID values and needs that tag.
        c.setOrder("n_id");
        WorkArea& h = areas.open(9, makeOrders({{"O1", "C2", 12.5}}));
        h.setRelation("N_ID", 8);
        areas.select(9);
    }
    Value eval(const char* text) { return ev.evaluate(text); }
    std::string text(const char* t) { return eval(t).text(); }
    double num(const char* t) { return eval(t).number(); }

    // Declared before ev, which is built from it. Variables set here later are seen by expressions
    // already compiled.
    Globals globals;
    Evaluator ev{globals, &areas.data()};
};

TEST_F(WaContext, FieldsOfTheSelectedAreaAndByAlias)
{
    EXPECT_EQ(text("O_ID"), "O1    ");
    EXPECT_DOUBLE_EQ(num("total * 2"), 25);
    EXPECT_EQ(text("cst.name"), "Bert                "); // through the relation
    EXPECT_EQ(text("hdr.n_id + cst.n_id"), "C2    C2    ");
    // Selecting another area moves no record: the customers are still on Bert, but bare names now
    // resolve there, so O_ID is unknown.
    areas.select(8);
    EXPECT_EQ(text("NAME"), "Bert                ");
    EXPECT_RT_ERROR(eval("O_ID"), err::VariableNotFound);
}

TEST_F(WaContext, TableFunctions)
{
    struct Case {
        const char* expr;
        const char* want; // rendered: text as is, numbers as integers, logicals T/F
    };
    // The order of the cases matters, because SEEK moves the customer area. RECNO('cst') is 2
    // after the search for BERT and 1 after C1, and the failed search for ZZ leaves the area at
    // its end. BERT matches in capitals because the name tag is keyed on UPPER(NAME).
    const Case cases[] = {
        {"RECNO()", "1"},
        {"RECCOUNT('cst')", "2"},
        {"EOF()", "F"},
        {"EOF('cst')", "F"},
        {"FOUND('cst')", "T"},
        {"DELETED()", "F"},
        {"ALIAS()", "HDR"},
        {"ALIAS(8)", "CST"},
        {"SELECT()", "9"},
        {"SELECT('cst')", "8"},
        {"SELECT('none')", "0"},
        {"USED('cst')", "T"},
        {"USED(77)", "F"},
        {"USED('none')", "F"},
        {"FIELD(2)", "N_ID"},
        {"FIELD(9)", ""},
        {"FCOUNT('cst')", "2"},
        {"FSIZE('name', 'cst')", "20"},
        {"ORDER('cst')", "N_ID"},
        {"TAG(1, 'cst')", "N_ID"},
        {"TAG(3, 'cst')", ""},
        {"RELATION(1)", "N_ID"},
        {"TARGET(1)", "CST"},
        {"RELATION(2)", ""},
        {"FILTER()", ""},
        {"SEEK('BERT', 'cst', 'name')", "T"},
        {"RECNO('cst')", "2"},
        {"SEEK('C1', 'cst', 'n_id')", "T"},
        {"RECNO('cst')", "1"},
        {"SEEK('ZZ', 8)", "F"},
        {"EOF('cst')", "T"},
        {"LOOKUP(cst.name, 'C1', cst.n_id)", "Anna                "},
        {"LOOKUP(cst.name, 'C7', cst.n_id)", "                    "},
    };
    for (const Case& c : cases) {
        const Value v = eval(c.expr);
        std::string got;
        if (v.isCharacter())
            got = v.text();
        else if (v.isLogical())
            got = v.logical() ? "T" : "F";
        else
            got = std::to_string(static_cast<long>(v.number()));
        EXPECT_EQ(got, c.want) << c.expr;
    }
    // An unknown alias is an error here, whereas SELECT and USED answer 0 and F for it.
    EXPECT_RT_ERROR(eval("RECNO('none')"), err::AliasNotFound);
}

TEST_F(WaContext, CompiledExpressionsBindAgainAfterAreasChange)
{
    // Compiled once and evaluated against two tables: the second has another alias and another row
    // in the same area, so a binding kept from the first would give the wrong text.
    const CompiledExpr e = ev.compile("ALIAS() + O_ID");
    EXPECT_EQ(ev.evaluate(e).text(), "HDRO1    ");
    areas.close(9);
    areas.open(9, makeOrders({{"O7", "C1", 1}}), "h2");
    EXPECT_EQ(ev.evaluate(e).text(), "H2O7    ");
}

// The work areas lend the current record to a condition that moves nothing;
// the same condition made impure (a dotted alias name may be an object's
// property) reads field by field. Both answer alike on every row.
TEST_F(WaContext, LentRecordsAnswerAsFieldByField)
{
    const std::string p = path("itt.dbf");
    {
        FieldDef note{"NOTE", 'C', 4};
        note.nullable = true;
        auto t = TableFile::create(p, {{"G_ID", 'C', 4}, {"Z_ID", 'C', 3}, {"ZORD", 'C', 1}, note, {"QTY", 'N', 5}});
        const char* const rows[][4] = {{"G007", "Z02", "2", "G007"}, {"G00", "Z02", "3", ""}, {"", "", "", "x"},
                                       {"G007", "Z2", "2", "G"},     {"g007", "Z02", "2", "G007"}};
        int n = 0;
        for (const auto& r : rows) {
            t->appendBlank();
            // NOTE is null when n is odd, so records 2 and 4 hold null and the texts listed for
            // them are not stored. n goes up only when QTY is written, which gives QTY 0 to 4.
            for (int f = 0; f < 4; ++f)
                t->setValue(f, f == 3 && n % 2 ? Value::null() : Value::character(r[f]));
            t->setValue(4, Value::numeric(n++, 0));
        }
        t->close();
    }
    areas.open(3, p);
    areas.select(3);
    globals.setPublic("g_id", Value::character("G007"));
    globals.setPublic("z_id", Value::character("Z02"));
    globals.setPublic("zord", Value::character("2"));
    // The variables share their names with fields, so the m. prefix is what selects the variable.
    // The last condition also reads area 8 while area 3 is selected.
    const char* const conditions[] = {
        "g_id=m.g_id.and.z_id=m.z_id.and.zord='2'",
        "zord='2'.or.g_id=m.g_id.and.z_id=m.z_id",
        "itt->g_id == m.g_id .or. z_id # m.z_id",
        "note = m.g_id .or. zord = m.zord",
        "g_id = m.g_id .and. qty > 1",
        "g_id = 'G00' .and. cst->name = 'Bert'",
    };
    // A full key, a prefix, an empty string and a longer key, to bring out differences between
    // exact and inexact comparison. The fifth row wraps round to G007 and meets g007, which
    // differs only in case.
    const char* const gIds[] = {"G007", "G0", "", "G0070"};
    for (const bool exact : {false, true})
        for (const char* text : conditions) {
            settings().exact = exact;
            const CompiledExpr lent = ev.compile(text);
            // The brackets keep the added term on the whole condition; without them it would bind
            // only to the last part of an .or. expression. The term compares a field with itself,
            // so it leaves the answer unchanged.
            const CompiledExpr plain = ev.compile(std::string("(") + text + ") .and. itt.zord == itt.zord");
            WorkArea& a = *areas.find(3);
            int row = 0;
            for (a.goTop(); !a.eof(); a.skip(1), ++row) {
                SCOPED_TRACE(std::string(text) + (exact ? " exact" : "") + " row " + std::to_string(a.recno()));
                // Changed after compiling and before each comparison, so both forms must read the
                // variable's current value.
                globals.assign("g_id", Value::character(gIds[row % 4]));
                EXPECT_EQ(ev.condition(lent), ev.condition(plain));
                EXPECT_EQ(ev.condition(lent), ev.condition(plain)); // the record lent this time
            }
            a.goBottom();
            a.skip(1); // the end: nothing lent, blank fields
            EXPECT_EQ(ev.condition(lent), ev.condition(plain));
        }
}

} // namespace
} // namespace kwtest

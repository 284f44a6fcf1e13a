// The statement's structure: clauses, names, and the rewriting of
// aggregates and IN forms; syntax and run-time errors by number.
#include "runtime/lang/sql_parser.h"
#include "tests/runtime/lang/sql_fixture.h"

namespace kwtest {
namespace {

// A readable outline of a parsed statement.
std::string outline(const SqlSelect& q)
{
    // The clauses are printed in one fixed order, whatever order the statement gave them in, so an
    // expected text in the Outlines test says nothing about where a clause stood.
    std::string s = q.distinct ? "DISTINCT " : "";
    for (const SqlSelectItem& it : q.items) {
        if (it.kind == SqlSelectItem::Kind::Star)
            s += "*";
        else if (it.kind == SqlSelectItem::Kind::AliasStar)
            s += it.alias + ".*";
        else
            s += "[" + it.expr + "]" + (it.as.empty() ? "" : " as " + it.as);
        // The separator follows the last item too, which is why the expected texts read "; FROM".
        s += "; ";
    }
    s += "FROM";
    // Indexed by the numeric value of SqlJoin, so the entries must stay in the order of its
    // enumerators; First has to be 0 to get the empty text. A first table prints as " t", a comma
    // join as " , cst".
    static const char* const joins[] = {"", ",", "inner", "left"};
    for (const SqlFromItem& f : q.from) {
        s += std::string(" ") + joins[static_cast<int>(f.join)] + (f.join == SqlJoin::First ? "" : " ") + f.name;
        if (!f.alias.empty())
            s += " " + f.alias;
        if (!f.on.empty())
            s += " on [" + f.on + "]";
    }
    if (!q.where.empty())
        s += " WHERE [" + q.where + "]";
    for (const auto& g : q.groupBy)
        s += " GROUP [" + g + "]";
    if (!q.having.empty())
        s += " HAVING [" + q.having + "]";
    for (const auto& o : q.orderBy)
        s += " ORDER [" + o.expr + "]" + (o.desc ? " desc" : "");
    // Also indexed by enumerator value. Entry 0 is the kind with no destination, as sub-queries
    // have it: its empty word and empty name leave "INTO" followed by two spaces in the expected
    // texts.
    static const char* const into[] = {"", "cursor", "array", "table"};
    s += std::string(" INTO ") + into[static_cast<int>(q.into.kind)] + " " +
         (q.into.nameIsExpr ? "(" + q.into.name + ")" : q.into.name) + (q.into.readWrite ? " readwrite" : "");
    // One letter per aggregate, picked by the value of a.fn, so the string must follow the
    // enumerator order. COUNT(*) prints as "C*()" because its argument is empty, SUM(DISTINCT q)
    // as "Sd(q)".
    for (const SqlAggregate& a : q.aggregates)
        s += std::string(" A:") + "CSAXM"[static_cast<int>(a.fn)] + (a.star ? "*" : "") + (a.distinct ? "d" : "") +
             "(" + a.arg + ")";
    // Recurses into nested statements. Numbers run through the whole statement, not per level: the
    // sub-query inside SUB2 is SUB3.
    for (const auto& sub : q.subqueries)
        s += " SUB" + std::to_string(sub.number) + ":{" + outline(*sub.query) + "}";
    return s;
}

TEST(SqlParser, Outlines)
{
    struct Case {
        const char* text;
        const char* outline;
    };
    // Aggregates are replaced by _SQLAGG_.A1, A2 and so on in the order they are met, and a
    // repeated COUNT(*) gets a number of its own: A1 in the select list, A3 in HAVING. MAX(a, b)
    // with two arguments stays an ordinary function call. A value list after IN becomes INLIST, a
    // sub-query becomes _SQLINn_ with the left operand as argument. Square brackets that begin an
    // operand quote a text, while those after a name are a subscript; the outline adds one more
    // pair around each expression.
    const Case cases[] = {
        {"SELECT a, b AS x, c y FROM t INTO CURSOR _CURTEMP READWRITE",
         "[a]; [b] as x; [c] as y; FROM t INTO cursor _CURTEMP readwrite"},
        // Clauses in any order; INTO may stand before WHERE.
        {"select DISTINCT a from T into array arr where a > 1 order by 1 DESC, b",
         "DISTINCT [a]; FROM T WHERE [a > 1] ORDER [1] desc ORDER [b] INTO array arr"},
        {"SELECT t.*, m.x FROM data\\QEL\\yyTVNodes AS t, cst c INTO TABLE data\\QEL\\yytvnodes",
         "t.*; [m.x]; FROM data\\QEL\\yyTVNodes t , cst c INTO table data\\QEL\\yytvnodes"},
        {"SELECT STR(COUNT(*),7) cnt, MAX(a, b), SUM(DISTINCT q) FROM t GROUP BY 1 HAVING COUNT(*) > 1 "
         "INTO CURSOR c",
         "[STR(_SQLAGG_.A1,7)] as cnt; [MAX(a, b)]; [_SQLAGG_.A2]; FROM t GROUP [1] HAVING [_SQLAGG_.A3 > 1] "
         "INTO cursor c A:C*() A:Sd(q) A:C*()"},
        {"SELECT a FROM t WHERE x.a IN (SELECT a FROM u) .AND. NOT b IN (1,2) AND c NOT IN(SELECT c FROM v "
         "WHERE d IN (SELECT d FROM w)) INTO ARRAY z",
         "[a]; FROM t WHERE [_SQLIN1_(x.a) .AND. NOT INLIST(b, 1,2) AND !_SQLIN2_(c)] INTO array z "
         "SUB1:{[a]; FROM u INTO  } SUB2:{[c]; FROM v WHERE [_SQLIN3_(d)] INTO   SUB3:{[d]; FROM w INTO  }}"},
        {"SELECT * FROM a INNER JOIN b ON a.k = b.k LEFT OUTER JOIN c ON c.k = b.k AND c.z JOIN d ON .T. "
         "INTO CURSOR j",
         "*; FROM a inner b on [a.k = b.k] left c on [c.k = b.k AND c.z] inner d on [.T.] INTO cursor j"},
        {"SELECT [a b], 'x' FROM t WHERE n[1] = 2 INTO ARRAY z",
         "[[a b]]; ['x']; FROM t WHERE [n[1] = 2] INTO array z"},
        {"SELECT a FROM (m.lcTable) INTO ARRAY (m.arr)", "[a]; FROM m.lcTable INTO array (m.arr)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(outline(parseSelect(c.text)), c.outline) << c.text;
}

TEST(SqlParser, Errors)
{
    struct Case {
        const char* text;
        int error;
    };
    // Malformed statements give Syntax, among them a second WHERE, a join without ON and a
    // sub-query with its own INTO. Forms that are recognised but not supported give NotAvailable
    // instead, and a SELECT with no destination belongs to these.
    const Case cases[] = {
        {"SELECT FROM t INTO CURSOR c", err::Syntax},
        {"SELECT a, FROM t INTO CURSOR c", err::Syntax},
        {"SELECT a FROM t WHERE INTO CURSOR c", err::Syntax},
        {"SELECT a INTO CURSOR c", err::Syntax},
        {"SELECT a FROM t WHERE a = 'x INTO CURSOR c", err::Syntax},
        {"SELECT SUM(*) FROM t INTO CURSOR c", err::Syntax},
        {"SELECT SUM(MAX(a)) FROM t INTO ARRAY x", err::Syntax},
        {"SELECT a FROM t WHERE a=1 WHERE b=2 INTO CURSOR c", err::Syntax},
        {"SELECT a FROM t INNER JOIN u INTO CURSOR c", err::Syntax},
        {"SELECT a FROM (t INTO CURSOR c", err::Syntax},
        {"SELECT a FROM t INTO SCREEN", err::Syntax},
        {"SELECT a FROM t ORDER BY a, INTO CURSOR c", err::Syntax},
        {"SELECT a FROM t WHERE IN (SELECT b FROM u) INTO CURSOR c", err::Syntax},
        {"SELECT a FROM t WHERE a IN (SELECT b FROM u INTO CURSOR z) INTO CURSOR c", err::Syntax},
        {"SELECT a FROM t", err::NotAvailable},
        {"SELECT TOP 5 a FROM t INTO CURSOR c", err::NotAvailable},
        {"SELECT a FROM t UNION SELECT b FROM u INTO CURSOR c", err::NotAvailable},
        {"SELECT a FROM t RIGHT JOIN u ON 1=1 INTO CURSOR c", err::NotAvailable},
        {"SELECT a FROM t TO PRINTER", err::NotAvailable},
    };
    for (const Case& c : cases) {
        // Stays 0 when nothing is thrown, so a statement that parses after all fails the
        // comparison below with 0 as its number.
        int got = 0;
        try {
            parseSelect(c.text);
        } catch (const RuntimeError& e) {
            got = e.number();
        }
        EXPECT_EQ(got, c.error) << c.text;
    }
}

TEST(SqlParser, NormalizedTexts)
{
    // Blanks go and letters become upper case only outside literals: 'a b' and [c d] come through
    // unchanged. In the next check the bracket follows a name, so it is a subscript and loses its
    // blanks.
    EXPECT_EQ(normalizeSqlExpr(" upper( name ) + 'a b' + [c d]"), "UPPER(NAME)+'a b'+[c d]");
    EXPECT_EQ(normalizeSqlExpr("arr[ 1 ]"), "ARR[1]");
}

struct SqlRunErrors : SqlFixture {};

TEST_F(SqlRunErrors, ByNumber)
{
    // The two signs of N matter: IIF(n > 0, 'x', 1) gives a text for the first row and a number
    // for the second, which is the type mismatch expected below. Table u needs no rows, since it
    // serves only the duplicate alias.
    cat.add("t", {fld("A", 'C', 2), fld("N", 'N', 3)},
            {{Value::character("x"), Value::numeric(1, 0)}, {Value::character("y"), Value::numeric(-1, 0)}});
    cat.add("u", {fld("A", 'C', 2)}, {});
    struct Case {
        const char* text;
        int error;
    };
    // How a name is written decides the error: x.zz names a table, so the column is reported
    // missing, while a bare unknown name falls through to the variables and is reported as one. In
    // GROUP BY k the name stands for an aggregate column, which cannot be a grouping key.
    const Case cases[] = {
        {"SELECT a FROM nowhere INTO CURSOR c", err::FileNotFound},
        {"SELECT a FROM t ORDER BY 2 INTO CURSOR c", err::SqlOrderBy},
        {"SELECT a FROM t ORDER BY zz INTO CURSOR c", err::SqlOrderBy},
        {"SELECT a, COUNT(*) FROM t GROUP BY 7 INTO CURSOR c", err::SqlGroupBy},
        {"SELECT COUNT(*) AS k FROM t GROUP BY k INTO CURSOR c", err::SqlGroupBy},
        {"SELECT a FROM t x, u x INTO CURSOR c", err::AliasInUse},
        {"SELECT x.zz FROM t x INTO CURSOR c", err::SqlColumnNotFound},
        {"SELECT q.* FROM t INTO CURSOR c", err::AliasNotFound},
        {"SELECT a FROM t WHERE n INTO CURSOR c", err::DataTypeMismatch},
        {"SELECT a FROM t WHERE a = 1 INTO CURSOR c", err::DataTypeMismatch},
        {"SELECT SUM(a) FROM t INTO CURSOR c", err::DataTypeMismatch},
        {"SELECT IIF(n > 0, 'x', 1) FROM t INTO CURSOR c", err::DataTypeMismatch},
        {"SELECT nothere FROM t INTO CURSOR c", err::VariableNotFound},
    };
    for (const Case& c : cases)
        EXPECT_EQ(errorOf(c.text), c.error) << c.text;
}

} // namespace
} // namespace kwtest

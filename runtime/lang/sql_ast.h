#pragma once
// A parsed SELECT statement. Expressions stay texts of the expression
// language; the parser has already replaced every aggregate call by a
// reference `_SQLAGG_.A<n>` to the statement's n-th aggregate, and every
// `x IN (SELECT ...)` by a call `_SQLIN<n>_(x)` to a membership test over
// the sub-query of that number.
#include <memory>
#include <string>
#include <vector>

namespace kw::rt {

inline constexpr const char* kSqlAggAlias = "_SQLAGG_";

enum class SqlAggFn { Count, Sum, Avg, Min, Max };

struct SqlAggregate {
    SqlAggFn fn = SqlAggFn::Count;
    bool star = false;     // COUNT(*)
    bool distinct = false; // COUNT(DISTINCT x) and the like
    std::string arg;       // argument text
};

struct SqlSelectItem {
    enum class Kind { Expr, Star, AliasStar } kind = Kind::Expr;
    std::string expr;       // rewritten expression text
    std::string original;   // as written, for matching ORDER BY / GROUP BY texts
    std::string alias;      // AliasStar: the alias; Expr naming a field: its alias, if written
    std::string field;      // Expr that is a bare field name or alias.field: the name (upper)
    std::string as;         // AS name as written, "" when none
    int soleAggregate = -1; // the item is exactly one aggregate call
};

enum class SqlJoin { First, Comma, Inner, Left };

struct SqlFromItem {
    std::string name;        // table or alias as written, or a name expression
    bool nameIsExpr = false; // FROM (expr)
    std::string alias;       // as written; "" when none given
    SqlJoin join = SqlJoin::First;
    std::string on; // ON condition text
};

struct SqlOrderItem {
    std::string expr;
    bool desc = false;
};

struct SqlInto {
    enum class Kind { None, Cursor, Array, Table } kind = Kind::None;
    std::string name;        // as written
    bool nameIsExpr = false; // INTO ARRAY (expr): the name is its value
    bool readWrite = false;
};

struct SqlSelect {
    bool distinct = false;
    std::vector<SqlSelectItem> items;
    std::vector<SqlFromItem> from;
    std::string where;
    std::vector<std::string> groupBy;
    std::string having;
    std::vector<SqlOrderItem> orderBy;
    SqlInto into;
    std::vector<SqlAggregate> aggregates;
    // Sub-queries of `IN (SELECT ...)`, by the number in their test's name.
    struct SubQuery {
        int number = 0;
        std::shared_ptr<SqlSelect> query;
    };
    std::vector<SubQuery> subqueries;
};

// `_SQLIN<n>_`: the name of the membership test of sub-query n.
std::string sqlInTestName(int number);

} // namespace kw::rt

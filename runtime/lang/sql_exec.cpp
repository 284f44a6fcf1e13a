/*
 * Runs one parsed SELECT as a nested loop over its FROM tables and hands the result to a cursor, a
 * table or an array. Sub-queries run first, then the tables are opened and the columns,
 * aggregates, group keys and conditions are prepared, in that order because later steps look
 * things up in what earlier ones left. The scan moves one shared list of row positions, which the
 * data context and through it the compiled expressions read as the current row. Accepted rows
 * leave the deepest level as raw record bytes, as lists of values or folded into groups. Value
 * rows are then fitted to column types before duplicates are removed and the order is applied.
 */
#include "runtime/lang/sql_exec.h"
#include "runtime/expr/textcmp.h"
#include "runtime/value/text_case.h"

#include "runtime/value/error_helpers.h"
#include "runtime/lang/sql_aggregate.h"
#include "runtime/lang/sql_context.h"
#include "runtime/lang/sql_key_index.h"
#include "runtime/lang/sql_lexer.h"
#include "runtime/lang/sql_parser.h"
#include "runtime/lang/sql_plan.h"
#include "runtime/lang/sql_result.h"
#include "runtime/lang/sql_statement_cache.h"
#include "runtime/table/dbf_format.h"
#include "runtime/table/table_file.h"
#include "runtime/store/globals.h"
#include "runtime/value/compare.h"

#include <algorithm>
#include <cctype>
#include <numeric>
#include <unordered_map>
#include <unordered_set>

namespace kw::rt {

namespace {

std::string trimmed(std::string_view s)
{
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1])))
        --e;
    return std::string(s.substr(b, e - b));
}

bool isMember(const SqlToken& t) { return t.kind == SqlTok::Dot || (t.kind == SqlTok::Other && t.text == "->"); }

// "name" or "alias.name": the name (and alias); false for anything else.
bool plainName(std::string_view text, std::string& alias, std::string& name)
{
    // The token list closes with an end token, so a bare name counts two tokens and a qualified
    // one four.
    const auto t = sqlTokenize(text);
    if (t.size() == 2 && t[0].kind == SqlTok::Word) {
        alias.clear();
        name = t[0].text;
        return true;
    }
    // A name behind M is refused, so M.CODE is never taken for the field CODE of a table.
    if (t.size() == 4 && t[0].kind == SqlTok::Word && isMember(t[1]) && t[2].kind == SqlTok::Word && t[0].text != "M") {
        alias = t[0].text;
        name = t[2].text;
        return true;
    }
    return false;
}

// Two nulls are equal and a null comes before any value, which gives the sorts one consistent
// order. A descending sort turns the result round, so nulls come last there.
int compareNullsFirst(const Value& a, const Value& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    return compareValues(a, b);
}

// Evaluated through the caller's evaluator, so the query sees every function
// the caller does.
class OuterFunctions final : public FunctionResolver {
public:
    // Keeps a reference, so the caller's evaluator has to outlive this resolver.
    explicit OuterFunctions(const Evaluator& ev) : ev_(ev) {}
    const BuiltinInfo* findFunction(std::string_view n) const override { return ev_.findFunction(n); }

private:
    const Evaluator& ev_;
};

// The membership tests of the sub-queries, in front of the caller's
// procedures.
class QueryProcedures final : public ProcedureResolver {
public:
    const ProcedureResolver* outer = nullptr;
    std::unordered_map<std::string, ProcedureFn> own;
    const ProcedureFn* findProcedure(std::string_view n) const override
    {
        // The query's own tests are looked up first, so they hide a caller's procedure of the same
        // name. The returned pointer goes into the map, whose elements stay in place when it
        // grows.
        if (auto it = own.find(std::string(n)); it != own.end())
            return &it->second;
        return outer ? outer->findProcedure(n) : nullptr;
    }
};

// One result column. A plain field is read straight from its table through source and field;
// anything else is evaluated through expr, which stays uncompiled for a plain field.
struct Column {
    bool isField = false;
    size_t source = 0;
    int field = 0;
    CompiledExpr expr;
    // Index into the query's aggregates, -1 when the column is not a single aggregate. It gives
    // the column its default name and its type.
    int soleAgg = -1;
    // Set when the expression reads an aggregate value. Such a column cannot be a group key,
    // because aggregates are known only once the groups are complete.
    bool hasAgg = false;
    std::string name;
    std::string norm;      // expression as written, normalized
    std::string fieldName; // plain field: its name
};

// argSource and argField are set when the argument is a plain field. They serve to choose the
// column type; the value itself is always evaluated through arg.
struct Aggregate {
    SqlAggregate spec;
    CompiledExpr arg;
    int argSource = -1;
    int argField = -1;
};

// recs and nulls hold the position of every source at the last row added to the group, so a column
// that is neither key nor aggregate shows that row's value. acc runs parallel to the query's
// aggregates.
struct Group {
    std::vector<Value> key;
    std::vector<uint32_t> recs;
    std::vector<char> nulls;
    std::vector<SqlAccumulator> acc;
};

struct GroupKey {
    int column = -1; // a result column, or
    CompiledExpr expr;
};

// A seek narrows down which rows are visited and replaces no test by itself: the offered rows
// still pass through the level's ON and WHERE conditions.
struct SeekPlan {
    SqlTag tag;
    CompiledExpr key;    // not compiled when the value is a literal
    std::optional<Value> literal;
    size_t keyWidth = 0; // the tag's key is a text field this wide; 0 when not known
    // The seek's own WHERE condition (its place in the level's list) when it
    // is `field = 'text'` of a text field: the offered rows are tested on
    // the field's bytes, not through the tree. -1 when it is not.
    int answers = -1;
    int field = -1;
    TextMatch match = TextMatch::Shorter;
};

// An equality between an expression over the level's table alone and one
// over the tables before it: the level's rows are indexed by the first once,
// and each row of the tables before looks the second up.
struct ProbePlan {
    CompiledExpr inner;
    int innerField = -1; // the inner side is a plain field of the table
    CompiledExpr outer;
    bool joins = false;                 // the outer side reads a table (else it is one value for the query)
    std::unique_ptr<SqlKeyIndex> index; // built when the level is first read
};

// One per FROM table, under the same index as the sources. where and whereText run in parallel,
// and an entry of where may stay uncompiled while its text is kept, when a seek answers that
// condition.
struct Level {
    std::vector<CompiledExpr> on;    // decide whether an outer join matched
    std::vector<CompiledExpr> where; // decide whether the row goes on
    std::vector<std::string> whereText;
    std::vector<SeekPlan> seeks;
    // Holds one plan at most: a later, better one replaces it.
    std::vector<ProbePlan> probes;
    // The WHERE condition tested on the bytes of one field, -1 when none.
    int answered = -1;
    // The field, match and text are set anew when a seek answers for the current rows of the
    // tables before, so they are valid only while answered is not -1.
    int answerField = -1;
    TextMatch answerMatch = TextMatch::Shorter;
    std::string answerText;
};

bool sameDeclaration(const std::vector<FieldDef>& a, const std::vector<FieldDef>& b)
{
    // Both ends are passed, so lists of different length compare unequal instead of being read
    // past the shorter one.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const FieldDef& x, const FieldDef& y) {
        return x.name == y.name && x.type == y.type && x.width == y.width && x.decimals == y.decimals &&
               x.nullable == y.nullable && x.binary == y.binary;
    });
}

// The header of a result table laid out as the fields. A header depends on
// the declared fields alone, and a program runs its queries again and again
// into results of one shape: the last one is kept.
DbfHeader resultHeader(const std::vector<FieldDef>& defs)
{
    // Kept per thread, so no lock is needed.
    thread_local std::vector<FieldDef> lastDefs;
    thread_local std::optional<DbfHeader> last;
    // The header is built before the fields are remembered: if building throws, the previous pair
    // is still intact and still matches.
    if (!last || !sameDeclaration(lastDefs, defs)) {
        last = buildDbfHeader(defs, TableLayout::Visual);
        lastDefs = defs;
    }
    // A copy goes out, so the caller can stamp its row count into it without touching the kept
    // header.
    return *last;
}

// One text literal and nothing else: its text, the same on every row.
std::optional<std::string> textLiteral(const std::string& text)
{
    // 'AB' passes as a string token and the end token. 'AB' + X has more tokens and is left to the
    // evaluator.
    auto t = sqlTokenize(text);
    if (t.size() == 2 && t[0].kind == SqlTok::String && t[1].kind == SqlTok::End)
        return std::move(t[0].text);
    return std::nullopt;
}

// A tag is searched only with a value of its own kind. Key types not listed here are never sought,
// and the rows are found by another plan or a full read.
bool kindFits(char keyType, const Value& v)
{
    switch (keyType) {
    case 'C': return v.isCharacter();
    case 'N': return v.isNumber();
    case 'D': return v.isDate();
    case 'T': return v.isDateTime();
    case 'L': return v.isLogical();
    default: return false;
    }
}

// Serves a single run. The order of the members matters: they are constructed as declared, and the
// context takes the list of sources while the evaluator takes the addresses of the context and the
// settings. For the same reason an object of this class must not be copied or moved.
class Engine {
public:
    Engine(const SqlSelect& q, Evaluator& outer, SqlCatalog& catalog, bool asRecords = false)
        : q_(q), outer_(outer), catalog_(catalog), asRecords_(asRecords), settings_(outer.settings()),
          ctx_(outer.data(), sources_),
          qev_(outer.globals(), &ctx_, &settings_), functions_(outer)
    {
        // Functions that follow SET EXACT (INLIST, ASCAN) follow SET ANSI here.
        settings_.exact = settings_.ansi;
        // These settings are the query's own copy, so changing them leaves the caller's as they
        // were.
        settings_.queryRules = true;
        hideDeleted_ = outer.settings().deleted;
        qev_.addFunctions(&functions_);
        procedures_.outer = outer.procedures();
        qev_.setProcedures(&procedures_);
    }

    // The build steps depend on each other: columns need open tables, group keys may refer to
    // columns, and the scan needs the levels that buildConditions sizes.
    SqlResult run()
    {
        // The membership tests must be registered before a condition that calls them is evaluated.
        // No table of this query has to be open for that.
        runSubqueries();
        openSources();
        buildColumns();
        buildAggregates();
        buildGroupKeys();
        buildConditions();
        // May decline, in which case header_ and records_ stay empty and the rows are collected as
        // values.
        if (asRecords_)
            prepareRecords();
        scan(0);
        if (header_)
            records_ = imageTable();
        // The record path ends here. It is taken only for queries without grouping, DISTINCT or
        // ORDER BY, so none of the steps below apply.
        if (records_) {
            SqlResult r;
            r.columns = std::move(recordColumns_);
            r.records = std::move(records_);
            return r;
        }
        std::vector<std::vector<Value>> raw = grouped_ ? finishGroups() : std::move(rows_);
        // Typing comes before DISTINCT and ORDER BY, so both judge the values as the result will
        // hold them, not as they were computed.
        SqlResult r = typed(std::move(raw));
        if (q_.distinct)
            removeDuplicates(r);
        if (!q_.orderBy.empty())
            order(r);
        return r;
    }

private:
    const SqlSelect& q_;
    Evaluator& outer_;
    SqlCatalog& catalog_;
    bool asRecords_ = false;
    // Every field of one table in order, nothing grouped or sorted: the rows
    // go into the result table as their record bytes.
    std::unique_ptr<TableFile> records_; // with memo fields
    std::optional<DbfHeader> header_;    // without: the table's bytes gathered
    // The header's bytes first, then the accepted records one after another.
    std::string image_;
    std::vector<int> memoFields_;
    std::vector<uint8_t> recordBuf_;
    std::vector<SqlField> recordColumns_;
    LangSettings settings_;
    std::vector<SqlBoundSource> sources_;
    // Parallel to sources_ like tags_: entry i tells how table i is joined to the tables before
    // it.
    std::vector<SqlJoin> joins_;
    std::vector<std::vector<SqlTag>> tags_;
    SqlDataContext ctx_;
    Evaluator qev_;
    OuterFunctions functions_;
    QueryProcedures procedures_;
    bool hideDeleted_ = false;

    std::vector<Column> cols_;
    std::vector<Aggregate> aggs_;
    std::vector<GroupKey> groupKeys_;
    std::vector<Level> levels_;
    CompiledExpr having_;
    bool grouped_ = false;

    std::vector<std::vector<Value>> rows_;
    std::vector<Group> groups_;
    // Maps the bytes of a key to a place in groups_. An index is stored and not a pointer, because
    // groups_ moves its elements when it grows.
    std::unordered_map<std::string, size_t> groupIndex_;
    // This buffer and the values below are reused from row to row and hold the key of the row at
    // hand.
    std::string keyBuf_;
    std::vector<Value> keyVals_;

    // The comparison is exact, so the caller passes the name in the case the table uses.
    int fieldIndex(size_t source, const std::string& upperName) const
    {
        const auto& f = sources_[source].table->fields();
        for (size_t j = 0; j < f.size(); ++j)
            if (f[j].name == upperName)
                return static_cast<int>(j);
        return -1;
    }

    // The source and field a plain name means, or false.
    bool resolveField(const std::string& alias, const std::string& name, int& source, int& field) const
    {
        // An unknown alias returns false, so that the name can still be compiled as an expression
        // and found elsewhere. A known alias without that field is an error.
        if (!alias.empty()) {
            source = ctx_.sourceOf(alias);
            if (source < 0)
                return false;
            field = fieldIndex(static_cast<size_t>(source), name);
            if (field < 0)
                throw RuntimeError(err::SqlColumnNotFound, "SQL: Column '" + name + "' is not found.");
            return true;
        }
        // A bare name belongs to the first FROM table that has it. lastSource and sourceSpan
        // follow the same rule, and conditions would land on the wrong level if they differed.
        for (size_t i = 0; i < sources_.size(); ++i)
            if ((field = fieldIndex(i, name)) >= 0) {
                source = static_cast<int>(i);
                return true;
            }
        return false;
    }

    // A sub-query runs once, before the rows of its query are read: one that
    // names a table of the outer FROM list would read a row it never sees.
    void refuseCorrelation(const SqlSelect& sub) const
    {
        // A table named by an expression has no known name yet and is entered as an empty string,
        // which no word in the text equals.
        std::vector<std::string> outer, own;
        for (const SqlFromItem& f : q_.from)
            outer.push_back(f.alias.empty() ? (f.nameIsExpr ? std::string() : catalog_.aliasOf(f.name))
                                            : upperAscii(f.alias));
        for (const SqlFromItem& f : sub.from)
            own.push_back(f.alias.empty() ? (f.nameIsExpr ? std::string() : catalog_.aliasOf(f.name))
                                          : upperAscii(f.alias));
        // The texts searched are WHERE, HAVING, the select list and the ON conditions of the
        // sub-query.
        std::vector<std::string> texts = {sub.where, sub.having};
        for (const SqlSelectItem& it : sub.items)
            texts.push_back(it.expr);
        for (const SqlFromItem& f : sub.from)
            texts.push_back(f.on);
        for (const std::string& text : texts) {
            const auto t = sqlTokenize(text);
            // A word counts as an alias when a member sign follows it and none precedes it: in
            // A.B.C that is A alone. An alias the sub-query declares itself hides an outer one of
            // the same name.
            for (size_t i = 0; i + 1 < t.size(); ++i)
                if (t[i].kind == SqlTok::Word && isMember(t[i + 1]) && (i == 0 || !isMember(t[i - 1])) &&
                    std::find(outer.begin(), outer.end(), t[i].text) != outer.end() &&
                    std::find(own.begin(), own.end(), t[i].text) == own.end())
                    throwNotAvailable("A sub-query that reads the outer query's table " + t[i].text);
        }
    }

    void runSubqueries()
    {
        for (const auto& sub : q_.subqueries) {
            refuseCorrelation(*sub.query);
            // The sub-query gets the caller's evaluator, not this query's, and leaves asRecords
            // off because its values are needed one by one. Its own sub-queries are run the same
            // way, by recursion.
            Engine e(*sub.query, outer_, catalog_);
            const SqlResult r = e.run();
            if (r.columns.size() != 1)
                throw RuntimeError(err::SqlSubquery, "SQL: Invalid use of subquery.");
            // The values once, as a set `=` looks values up in.
            auto set = std::make_shared<SqlKeyIndex>(settings_.ansi);
            // Membership is all that is asked of this index, so every value goes in under record
            // number 0.
            for (const auto& row : r.rows)
                set->add(row[0], 0);
            set->finish();
            // The function holds a share of the set, which therefore lives as long as the
            // procedure is registered.
            procedures_.own[sqlInTestName(sub.number)] = [set](ProcedureCall& c) {
                const Value& v = c.arg(0);
                // A null gives null and not false, so that a NOT in front of the test does not
                // turn it into a match.
                if (v.isNull())
                    return Value::null();
                // contains clears this flag when the value cannot be compared with the set. That
                // is reported as a type mismatch instead of passing for "not in the set".
                bool comparable = true;
                const bool in = set->contains(v, comparable);
                if (!comparable)
                    throwTypeMismatch();
                return Value::logical(in);
            };
        }
    }

    void openSources()
    {
        for (const SqlFromItem& f : q_.from) {
            std::string name = f.name;
            if (f.nameIsExpr) {
                // Evaluated in the caller's context, since the name has to be known before this
                // query's tables can be opened.
                const Value v = outer_.evaluate(outer_.compile(f.name));
                if (!v.isCharacter())
                    throwTypeMismatch();
                name = trimmed(v.text());
            }
            const std::string alias = f.alias.empty() ? catalog_.aliasOf(name) : upperAscii(f.alias);
            // Aliases must be unique within FROM. A table joined to itself needs two: FROM T A, T
            // B passes, while giving both the alias A fails.
            if (ctx_.sourceOf(alias) >= 0)
                throw RuntimeError(err::AliasInUse, "Alias name is already in use.");
            SqlBoundSource s;
            s.alias = alias;
            s.table = catalog_.openSource(name);
            tags_.push_back(s.table->tags());
            // The flag is set on both sides, because the source opened earlier is affected just as
            // much as the new one.
            for (SqlBoundSource& other : sources_)
                if (other.table->storage() == s.table->storage())
                    other.sharedStorage = s.sharedStorage = true;
            sources_.push_back(std::move(s));
            joins_.push_back(f.join);
        }
    }

    void addFieldColumns(size_t source)
    {
        // These columns are never compiled. With no AS name and no text of their own, the field
        // name stands in as the normalized text.
        const auto& f = sources_[source].table->fields();
        for (size_t j = 0; j < f.size(); ++j) {
            Column c;
            c.isField = true;
            c.source = source;
            c.field = static_cast<int>(j);
            c.fieldName = f[j].name;
            c.norm = f[j].name;
            cols_.push_back(std::move(c));
        }
    }

    void buildColumns()
    {
        // An upper bound used only to reserve space: each star item counts the fields of every
        // table. With tables of 3 and 5 fields, A.* alone reserves 1 + 8 = 9 places and may fill
        // 3.
        size_t wanted = q_.items.size();
        for (const SqlSelectItem& it : q_.items)
            if (it.kind != SqlSelectItem::Kind::Expr)
                for (const SqlBoundSource& s : sources_)
                    wanted += s.table->fields().size();
        cols_.reserve(wanted);
        // The AS names, in upper case and parallel to cols_. Columns that come from a star get an
        // empty string through resize.
        std::vector<std::string> given;
        for (const SqlSelectItem& it : q_.items) {
            if (it.kind == SqlSelectItem::Kind::Star) {
                for (size_t i = 0; i < sources_.size(); ++i)
                    addFieldColumns(i);
                given.resize(cols_.size());
                continue;
            }
            if (it.kind == SqlSelectItem::Kind::AliasStar) {
                const int s = ctx_.sourceOf(it.alias);
                if (s < 0)
                    throwAliasNotFound(it.alias);
                addFieldColumns(static_cast<size_t>(s));
                given.resize(cols_.size());
                continue;
            }
            Column c;
            // Taken from the text as written, while expr below is what gets compiled. GROUP BY and
            // ORDER BY are also matched against the written text, so this one has to be kept.
            c.norm = normalizeSqlExpr(it.original);
            c.soleAgg = it.soleAggregate;
            int s = -1, fld = -1;
            // A plain field bypasses the evaluator for the whole query. When the name is no field
            // of a FROM table it is compiled like any other expression.
            if (!it.field.empty() && resolveField(upperAscii(it.alias), it.field, s, fld)) {
                c.isField = true;
                c.source = static_cast<size_t>(s);
                c.field = fld;
                c.fieldName = it.field;
            } else {
                c.expr = qev_.compile(it.expr);
                c.hasAgg = it.expr.find(kSqlAggAlias) != std::string::npos;
            }
            cols_.push_back(std::move(c));
            given.push_back(upperAscii(it.as));
        }
        nameColumns(given);
    }

    // The first source that gives a name wins: the AS name, the field name, the aggregate with its
    // argument, and last the position. Clashes are settled afterwards in two passes.
    void nameColumns(const std::vector<std::string>& given)
    {
        // Indexed by the numeric value of the aggregate function, so the order has to stay in step
        // with that enumeration.
        static const char* const prefix[] = {"CNT", "SUM", "AVG", "MIN", "MAX"};
        for (size_t i = 0; i < cols_.size(); ++i) {
            Column& c = cols_[i];
            std::string n = given[i];
            if (n.empty() && c.isField)
                n = c.fieldName;
            if (n.empty() && c.soleAgg >= 0) {
                const SqlAggregate& a = q_.aggregates[static_cast<size_t>(c.soleAgg)];
                std::string al, nm;
                if (a.star)
                    n = "CNT";
                else if (plainName(a.arg, al, nm))
                    n = std::string(prefix[static_cast<int>(a.fn)]) + "_" + nm;
            }
            // The number is the column's place in the result counted from 1, so an unnamed
            // expression in third place is EXP_3 even when it is the only one.
            if (n.empty())
                n = "EXP_" + std::to_string(i + 1);
            // Field names hold 10 characters: SUM_QUANTITY becomes SUM_QUANTI.
            c.name = n.substr(0, 10);
        }
        // The same field name from two tables: NAME_A, NAME_B by table.
        std::vector<bool> dup(cols_.size(), false);
        // All clashes are marked before any column is renamed. Renaming at once would make the
        // second column of a pair unique, and it would keep its plain name.
        for (size_t i = 0; i < cols_.size(); ++i)
            for (size_t j = 0; j < cols_.size(); ++j)
                if (j != i && cols_[j].isField && cols_[i].isField && cols_[j].source != cols_[i].source &&
                    given[i].empty() && given[j].empty() && cols_[j].name == cols_[i].name)
                    dup[i] = true;
        // The letter follows the table's position in FROM: CODE from the first and second table
        // becomes CODE_A and CODE_B. Cutting the name to 8 characters leaves room for the suffix.
        for (size_t i = 0; i < cols_.size(); ++i)
            if (dup[i])
                cols_[i].name = cols_[i].fieldName.substr(0, 8) + "_" + static_cast<char>('A' + cols_[i].source % 26);
        // For the clashes that remain, the first column keeps its name and later ones give way.
        // Three columns called TOTAL end up as TOTAL, TOTAL_A and TOTAL_B.
        for (size_t i = 1; i < cols_.size(); ++i) {
            auto taken = [&](const std::string& n) {
                for (size_t j = 0; j < i; ++j)
                    if (cols_[j].name == n)
                        return true;
                return false;
            };
            if (!taken(cols_[i].name))
                continue;
            const std::string base = cols_[i].name.substr(0, 8);
            for (char s = 'A'; s <= 'Z'; ++s)
                if (!taken(base + "_" + s)) {
                    cols_[i].name = base + "_" + s;
                    break;
                }
        }
    }

    void buildAggregates()
    {
        // The order of the query's list is kept, so the index a column holds in soleAgg is valid
        // for both lists.
        for (const SqlAggregate& a : q_.aggregates) {
            Aggregate g;
            g.spec = a;
            if (!a.star) {
                g.arg = qev_.compile(a.arg);
                std::string al, nm;
                int s = -1, f = -1;
                if (plainName(a.arg, al, nm) && resolveField(al, nm, s, f)) {
                    g.argSource = s;
                    g.argField = f;
                }
            }
            aggs_.push_back(std::move(g));
        }
        // Aggregates without GROUP BY also group: the key is then empty and all rows fall into one
        // group.
        grouped_ = !q_.groupBy.empty() || !q_.aggregates.empty();
    }

    // A result column named by position, name, the same expression text or
    // the same field; -1 when none.
    int columnRef(const std::string& text) const
    {
        const std::string norm = normalizeSqlExpr(text);
        // Text made of digits alone is a position. With 3 columns, 2 gives index 1, while 0 and 5
        // give -2, which tells a bad position apart from text that names no column.
        if (!norm.empty() && std::all_of(norm.begin(), norm.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            // More than 6 digits are treated as position 0, so the conversion cannot overflow.
            const size_t n = norm.size() > 6 ? 0 : std::stoul(norm);
            return n >= 1 && n <= cols_.size() ? static_cast<int>(n - 1) : -2;
        }
        // Result names go before expression texts, so an AS name wins over an equal text in
        // another column.
        for (size_t i = 0; i < cols_.size(); ++i)
            if (cols_[i].name == norm)
                return static_cast<int>(i);
        for (size_t i = 0; i < cols_.size(); ++i)
            if (cols_[i].norm == norm)
                return static_cast<int>(i);
        // The last resort compares fields, for a column whose name and text both differ: with
        // A.CODE AS K in the list, ORDER BY CODE finds it here.
        std::string al, nm;
        if (plainName(text, al, nm))
            for (size_t i = 0; i < cols_.size(); ++i)
                if (cols_[i].isField && cols_[i].fieldName == nm &&
                    (al.empty() || sources_[cols_[i].source].alias == al))
                    return static_cast<int>(i);
        return -1;
    }

    void buildGroupKeys()
    {
        for (const std::string& text : q_.groupBy) {
            GroupKey k;
            k.column = columnRef(text);
            // Refuses a position out of range and a column that contains an aggregate.
            if (k.column == -2 || (k.column >= 0 && cols_[static_cast<size_t>(k.column)].hasAgg))
                throw RuntimeError(err::SqlGroupBy, "SQL: GROUP BY clause is missing or invalid.");
            // The key is no result column, so it is evaluated separately for each row.
            if (k.column < 0)
                k.expr = qev_.compile(text);
            groupKeys_.push_back(std::move(k));
        }
    }

    // The last FROM table a condition reads, -1 when it reads none.
    int lastSource(const std::string& text) const
    {
        return sqlLastSource(
            text, [&](const std::string& alias) { return ctx_.sourceOf(alias); },
            [&](const std::string& name) {
                for (size_t i = 0; i < sources_.size(); ++i)
                    if (fieldIndex(i, name) >= 0)
                        return static_cast<int>(i);
                return -1;
            });
    }

    // The lowest and highest FROM table a text reads; -1, -1 when none.
    std::pair<int, int> sourceSpan(const std::string& text) const
    {
        // The call below returns the highest table only. The lowest is collected on the side, as
        // the two callbacks pass each source they find through note.
        int lo = -1;
        auto note = [&lo](int source) {
            if (source >= 0 && (lo < 0 || source < lo))
                lo = source;
            return source;
        };
        const int hi = sqlLastSource(
            text, [&](const std::string& alias) { return note(ctx_.sourceOf(alias)); },
            [&](const std::string& name) {
                for (size_t i = 0; i < sources_.size(); ++i)
                    if (fieldIndex(i, name) >= 0)
                        return note(static_cast<int>(i));
                return -1;
            });
        return {lo, hi};
    }

    // `key = value` where key is a tag's key of table `level` and the value
    // reads only tables before it. A text key of unknown width is left to a
    // probe under SET ANSI OFF: a longer value may match a shorter key.
    bool trySeek(size_t level, const std::string& text, int whereIndex = -1)
    {
        // Returns false when no tag fits, and the caller then tries a probe for the same
        // condition.
        if (tags_[level].empty())
            return false;
        bool padded = false;
        const auto sides = sqlEqualitySides(text, &padded);
        if (!sides)
            return false;
        const std::string* both[2] = {&sides->first, &sides->second};
        // Both directions are tried, since the key may stand on either side of the equality.
        for (int s = 0; s < 2; ++s) {
            // The table's own alias is taken off, because tag keys are compared without one.
            const std::string key = sqlStripAlias(normalizeSqlExpr(*both[s]), sources_[level].alias);
            const std::string& other = *both[1 - s];
            // A filtered tag does not list every row and would lose some. The other side must read
            // only earlier tables, since its value is needed before this table has a current row.
            for (const SqlTag& tag : tags_[level])
                if (!tag.filtered && tag.keyExpr == key && lastSource(other) < static_cast<int>(level)) {
                    // Stays 0 unless the key is a plain text field, which is how an unknown width
                    // is recognised further on.
                    size_t width = 0;
                    const int f = fieldIndex(level, key);
                    if (f >= 0) {
                        const SqlField& fd = sources_[level].table->fields()[static_cast<size_t>(f)];
                        width = fd.type == 'C' ? static_cast<size_t>(fd.width) : 0;
                    }
                    if (tag.keyType == 'C' && width == 0 && !settings_.ansi)
                        return false;
                    SeekPlan p;
                    p.tag = tag;
                    p.keyWidth = width;
                    // A literal is stored once as a value; any other expression is evaluated again
                    // each time the level is entered.
                    if (auto text = textLiteral(other))
                        p.literal = Value::character(std::move(*text));
                    else
                        p.key = qev_.compile(other);
                    // A text field against a text literal: the comparison the
                    // tree would make, on the field's bytes.
                    if (whereIndex >= 0 && width > 0 && p.literal) {
                        // Reached for WHERE conditions only. ON conditions come without an index
                        // and are always tested through their compiled form.
                        p.answers = whereIndex;
                        p.field = f;
                        p.match = padded || settings_.ansi ? TextMatch::Padded : TextMatch::Shorter;
                    }
                    levels_[level].seeks.push_back(std::move(p));
                    return true;
                }
        }
        return false;
    }

    // `inner = outer` with inner over table `level` alone and outer over the
    // tables before it: the table is indexed once instead of read once for
    // every row before it.
    void tryProbe(size_t level, const std::string& text)
    {
        // A join's equality serves better than a fixed value: it may take the
        // place of one.
        auto& probes = levels_[level].probes;
        // The first table has nothing before it to join to, and a probe that already joins is
        // never replaced.
        if (level == 0 || (!probes.empty() && probes.front().joins))
            return;
        const auto sides = sqlEqualitySides(text);
        if (!sides)
            return;
        const std::string* both[2] = {&sides->first, &sides->second};
        const int at = static_cast<int>(level);
        for (int s = 0; s < 2; ++s) {
            // The inner side may read this table and no other, so its lowest and highest table
            // must both be this one.
            const auto [lo, hi] = sourceSpan(*both[s]);
            const int outerLast = lastSource(*both[1 - s]);
            // Once a probe on a fixed value exists, only an equality that reads an earlier table
            // can take its place.
            if (lo != at || hi != at || outerLast >= at || (!probes.empty() && outerLast < 0))
                continue;
            ProbePlan p;
            p.joins = outerLast >= 0;
            p.inner = qev_.compile(*both[s]);
            p.outer = qev_.compile(*both[1 - s]);
            std::string al, nm;
            int src = -1, fld = -1;
            if (plainName(*both[s], al, nm) && resolveField(al, nm, src, fld) && src == at)
                p.innerField = fld;
            // The old plan is dropped, which keeps the list at one entry.
            probes.clear();
            probes.push_back(std::move(p));
            return;
        }
    }

    // Called once per probe, when its level is first entered. The index then serves every
    // combination of rows from the tables before.
    void buildProbeIndex(size_t k, ProbePlan& p)
    {
        SqlBoundSource& s = sources_[k];
        p.index = std::make_unique<SqlKeyIndex>(settings_.ansi);
        const uint32_t count = s.table->recordCount();
        for (uint32_t rec = 1; rec <= count; ++rec) {
            // Rows hidden as deleted never enter the index.
            if (hideDeleted_ && s.table->deleted(rec))
                continue;
            // A plain field is read by record number, so the source need not be positioned.
            if (p.innerField >= 0) {
                p.index->add(s.table->value(rec, p.innerField), rec);
                continue;
            }
            // An expression reads its fields through the context, so the source has to stand on
            // the row while it is evaluated.
            s.rec = rec;
            s.nullRow = false;
            p.index->add(qev_.evaluate(p.inner), rec);
        }
        // Back to "no row", the state in which scan expects to find the source.
        s.rec = 0;
        s.nullRow = true;
        p.index->finish();
    }

    // The rows of table k that the level's seek or probe offers, in record
    // order; false when neither can answer and every row is read.
    bool offeredRows(size_t k, std::vector<uint32_t>& rows)
    {
        SqlBoundSource& s = sources_[k];
        Level& level = levels_[k];
        // Cleared on each entry, because the previous row of the tables before may have been
        // served by a seek and this one may not.
        level.answered = -1;
        for (const SeekPlan& p : level.seeks) {
            Value key = p.literal ? *p.literal : qev_.evaluate(p.key);
            // The result is true with an empty list: the question is answered, and no full read
            // follows.
            if (key.isNull())
                return true; // `=` with null accepts no row
            // The text is saved before the key is cut to the width below, because the rows are
            // compared with the whole value.
            if (p.answers >= 0 && key.isCharacter())
                level.answerText = key.text();
            if (!kindFits(p.tag.keyType, key))
                continue;
            // Take a field 3 wide. Under ANSI ON, 'ABCD' can match nothing and ends the search,
            // while 'ABC ' is sought as 'ABC'. Under ANSI OFF, 'ABCD' is sought as 'ABC' and the
            // offered rows are still tested against the full text.
            if (key.isCharacter() && p.keyWidth > 0 && key.text().size() > p.keyWidth) {
                // Past the key's width the value meets blanks (SET ANSI ON)
                // or nothing (off).
                const std::string& t = key.text();
                if (settings_.ansi && t.find_first_not_of(' ', p.keyWidth) != std::string::npos)
                    return true;
                key = Value::character(t.substr(0, p.keyWidth));
            }
            // When the table cannot serve this tag, the next plan is tried.
            if (auto found = s.table->seek(p.tag, key)) {
                // Record order, as a full read gives them (and reads the file forwards).
                rows = std::move(*found);
                std::sort(rows.begin(), rows.end());
                if (p.answers >= 0 && key.isCharacter()) {
                    level.answered = p.answers;
                    level.answerField = p.field;
                    level.answerMatch = p.match;
                }
                return true;
            }
        }
        // With no probe either, false makes the scan read every row.
        if (level.probes.empty())
            return false;
        ProbePlan& p = level.probes.front();
        if (!p.index)
            buildProbeIndex(k, p);
        // The index may decline the value as well, and the scan then reads every row.
        return p.index->find(qev_.evaluate(p.outer), rows);
    }

    // Every condition goes to the earliest level at which it can be decided, so that a failing row
    // is dropped before the tables after it are read.
    void buildConditions()
    {
        const size_t n = sources_.size();
        levels_.resize(n);
        // The first left-joined table; n when there is none, which makes every WHERE condition an
        // early one.
        size_t firstLeft = n;
        for (size_t i = 0; i < n; ++i)
            if (joins_[i] == SqlJoin::Left && firstLeft == n)
                firstLeft = i;
        for (size_t i = 0; i < n; ++i)
            if (!q_.from[i].on.empty())
                for (const std::string& c : sqlConjuncts(q_.from[i].on)) {
                    levels_[i].on.push_back(qev_.compile(c));
                    if (!trySeek(i, c))
                        tryProbe(i, c);
                }
        if (!q_.where.empty())
            for (const std::string& c : sqlConjuncts(q_.where)) {
                // -1 means the condition reads no FROM table. It is then tested at level 0.
                const int last = lastSource(c);
                // A condition that reads a left-joined table or a later one waits for the last
                // level, where the null row of an unmatched join exists too. In A LEFT JOIN B, a
                // test of B.X = 1 must see that null row and may not affect whether B matched.
                const bool early = last < static_cast<int>(firstLeft);
                const size_t level = early ? static_cast<size_t>(std::max(last, 0)) : n - 1;
                Level& lv = levels_[level];
                // An empty entry is added first, so both lists keep equal length whether or not
                // the condition is compiled now.
                lv.where.emplace_back();
                lv.whereText.push_back(c);
                const int at = static_cast<int>(lv.where.size()) - 1;
                // Only a condition whose last table is this level's may offer rows here. Constant
                // and postponed conditions are just tested.
                const bool own = early && last == static_cast<int>(level);
                const bool sought = own && trySeek(level, c, at);
                if (own && !sought)
                    tryProbe(level, c);
                // A condition that the seek answers on the field's bytes is left uncompiled;
                // whereHolds does it on demand.
                if (!sought || lv.seeks.back().answers != at)
                    lv.where.back() = qev_.compile(c);
            }
        if (!q_.having.empty()) {
            // Without groups HAVING acts as one more WHERE condition on the complete row.
            if (grouped_)
                having_ = qev_.compile(q_.having);
            else {
                levels_[n - 1].where.push_back(qev_.compile(q_.having));
                levels_[n - 1].whereText.push_back(q_.having);
            }
        }
    }

    // The null-row flag is checked first, because record number 0 stands for no record.
    Value fieldOf(size_t source, int field)
    {
        const SqlBoundSource& s = sources_[source];
        return s.nullRow ? Value::null() : s.table->value(s.rec, field);
    }

    // Reads the current positions of the sources, so it serves both the scan and finishGroups,
    // which puts the positions back for each group.
    Value columnValue(size_t i)
    {
        const Column& c = cols_[i];
        return c.isField ? fieldOf(c.source, c.field) : qev_.evaluate(c.expr);
    }

    // Each call walks one table and recurses into the next for every row that passes, so sources
    // before k stay on their rows meanwhile. Past the last table the combined row is complete.
    void scan(size_t k)
    {
        if (k == sources_.size()) {
            emit();
            return;
        }
        // Local to the call, since the same level is entered again for each row of the tables
        // before.
        std::vector<uint32_t> offered;
        const bool useOffered = offeredRows(k, offered);
        SqlBoundSource& s = sources_[k];
        Level& level = levels_[k];
        bool matched = false;
        auto visit = [&](uint32_t rec) {
            if (hideDeleted_ && s.table->deleted(rec))
                return;
            s.rec = rec;
            s.nullRow = false;
            for (const CompiledExpr& e : level.on)
                if (!qev_.condition(e))
                    return;
            // Set after ON and before WHERE: a row that joined but fails WHERE still counts as a
            // match, so no null row is produced for it.
            matched = true;
            for (size_t i = 0; i < level.where.size(); ++i)
                if (static_cast<int>(i) == level.answered ? !fieldMatches(s, level) : !whereHolds(level, i))
                    return;
            scan(k + 1);
        };
        if (useOffered) {
            // Reserves for the case that all offered rows pass, plus one byte for the end-of-file
            // mark.
            if (k == 0 && header_) // at most these rows go into the image
                image_.reserve(image_.size() + offered.size() * header_->recordLength + 1);
            for (uint32_t rec : offered)
                visit(rec);
        } else {
            const uint32_t count = s.table->recordCount();
            for (uint32_t rec = 1; rec <= count; ++rec)
                visit(rec);
        }
        // Needed before the null row below, which must read null in every field, and for the next
        // entry into this level.
        s.rec = 0;
        s.nullRow = true;
        // An unmatched left join goes on once with nulls. Its WHERE conditions are evaluated
        // through the tree, as there is no record whose bytes could be compared.
        if (!matched && joins_[k] == SqlJoin::Left) {
            for (size_t i = 0; i < level.where.size(); ++i)
                if (!whereHolds(level, i))
                    return;
            scan(k + 1);
        }
    }

    // A WHERE condition that a seek answers is compiled only when a row
    // needs the tree after all.
    bool whereHolds(Level& level, size_t i)
    {
        // The compiled form is stored back into the level, so the cost arises once and not per
        // row.
        CompiledExpr& e = level.where[i];
        if (!e.valid())
            e = qev_.compile(level.whereText[i]);
        return qev_.condition(e);
    }

    // The answered condition of the level on the current row: the field's
    // bytes against the text, as the tree compares two texts; through the
    // tree when the table cannot lend the bytes (a nullable field).
    bool fieldMatches(SqlBoundSource& s, Level& level)
    {
        std::string_view f;
        // Needs a current record, so it is called from visit only.
        if (!s.table->text(s.rec, level.answerField, f))
            return whereHolds(level, static_cast<size_t>(level.answered));
        return textEquals(f, level.answerText, level.answerMatch);
    }

    // Checks whether rows can be copied as bytes. Each early return leaves the query on the value
    // path, which gives the same rows more slowly.
    void prepareRecords()
    {
        if (sources_.size() != 1 || grouped_ || q_.distinct || !q_.orderBy.empty())
            return;
        SqlTable& t = *sources_[0].table;
        const TableFile* file = t.file();
        if (!file || cols_.size() != t.fields().size())
            return;
        // The columns must be the table's fields, complete and in their own order; otherwise the
        // bytes of a record would not line up with the result.
        for (size_t i = 0; i < cols_.size(); ++i)
            if (!cols_[i].isField || cols_[i].source != 0 || cols_[i].field != static_cast<int>(i))
                return;
        SqlResult shape;
        shape.columns.reserve(cols_.size());
        for (size_t i = 0; i < cols_.size(); ++i) {
            // An empty row list is enough here, because the type of a plain field comes from its
            // table and not from values.
            shape.columns.push_back(columnType(i, {}));
            shape.columns.back().name = cols_[i].name;
        }
        const std::vector<FieldDef> defs = sqlFieldDefs(shape);
        DbfHeader h = resultHeader(defs);
        // Types and widths can agree while records are still laid out differently, so offsets and
        // record length are compared before any bytes are copied.
        if (!sqlSameLayout(*file, h.fields, h.recordLength))
            return;
        recordColumns_ = std::move(shape.columns);
        if (h.hasMemo) {
            // Memo values go into the result's own memo file, row by row.
            records_ = TableFile::createInMemory(defs);
            memoFields_ = sqlMemoFields(*records_);
        } else {
            header_ = std::move(h);
            // The header goes in with no valid row count yet. imageTable overwrites it when the
            // count is known.
            image_ = header_->bytes;
        }
    }

    // The rows gathered as the bytes of a table: its header, then the records.
    std::unique_ptr<TableFile> imageTable()
    {
        const size_t length = header_->recordLength;
        // The count follows from the size: with a header of 328 bytes and records of 20, an image
        // of 388 bytes holds (388 - 328) / 20 = 3 rows.
        stampDbfHeader(*header_, static_cast<uint32_t>((image_.size() - header_->bytes.size()) / length));
        image_.replace(0, header_->bytes.size(), header_->bytes);
        image_ += kEndOfFile;
        return TableFile::openBytes(std::move(image_));
    }

    // Takes the row on which all sources now stand and puts it into the one form this query
    // collects: image, memo table, value rows or groups.
    void emit()
    {
        if (header_ || records_) {
            const SqlBoundSource& s = sources_[0];
            const uint8_t* rec = s.table->record(s.rec);
            if (!rec)
                throw RuntimeError(err::ReadError, "SQL: a row of the table cannot be read");
            if (header_) {
                // An offset is kept, because appending may move the string's storage.
                const size_t at = image_.size();
                image_.append(reinterpret_cast<const char*>(rec), header_->recordLength);
                // The first byte of a record is its deletion mark. Deleted rows get here when they
                // are not hidden, and they become ordinary rows of the result.
                image_[at] = ' '; // not deleted
                return;
            }
            sqlAppendRecord(*records_, rec, recordBuf_);
            // The copied record still points into the source's memo file, so these fields are
            // written again by value.
            for (int i : memoFields_)
                records_->setValue(i, s.table->value(s.rec, i));
            return;
        }
        if (!grouped_) {
            std::vector<Value> row;
            row.reserve(cols_.size());
            for (size_t i = 0; i < cols_.size(); ++i)
                row.push_back(columnValue(i));
            rows_.push_back(std::move(row));
            return;
        }
        keyBuf_.clear();
        keyVals_.clear();
        for (const GroupKey& k : groupKeys_) {
            Value v = k.column >= 0 ? columnValue(static_cast<size_t>(k.column)) : qev_.evaluate(k.expr);
            appendSqlValueKey(keyBuf_, v);
            keyVals_.push_back(std::move(v));
        }
        // The size of the list is the place a new group will take. For a known key nothing is
        // inserted and the stored place is returned.
        auto [it, inserted] = groupIndex_.try_emplace(keyBuf_, groups_.size());
        if (inserted) {
            groups_.emplace_back();
            groups_.back().key = keyVals_;
            groups_.back().acc.resize(aggs_.size());
            groups_.back().recs.resize(sources_.size());
            groups_.back().nulls.resize(sources_.size());
        }
        Group& g = groups_[it->second];
        // Overwritten on every row, which is what leaves the last one in the group.
        for (size_t i = 0; i < sources_.size(); ++i) {
            g.recs[i] = sources_[i].rec;
            g.nulls[i] = sources_[i].nullRow;
        }
        for (size_t j = 0; j < aggs_.size(); ++j)
            accumulate(aggs_[j], g.acc[j]);
    }

    // COUNT(*) counts the row without evaluating anything, so nulls play no part in it.
    void accumulate(const Aggregate& ag, SqlAccumulator& a)
    {
        if (ag.spec.star)
            a.addRow();
        else
            a.add(ag.spec.fn, ag.spec.distinct, qev_.evaluate(ag.arg));
    }

    std::vector<std::vector<Value>> finishGroups()
    {
        // Applies without GROUP BY only: with one, no rows mean no groups and an empty result.
        if (groups_.empty() && q_.groupBy.empty()) {
            // Aggregates over no rows still give one row.
            groups_.emplace_back();
            groups_.back().acc.resize(aggs_.size());
            // No source has a row, so fields named beside the aggregates read null.
            groups_.back().recs.assign(sources_.size(), 0);
            groups_.back().nulls.assign(sources_.size(), 1);
        }
        // Places are sorted and not the groups themselves, which would mean moving keys and
        // accumulators.
        std::vector<size_t> order(groups_.size());
        std::iota(order.begin(), order.end(), size_t{0});
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            const auto& ka = groups_[a].key;
            const auto& kb = groups_[b].key;
            for (size_t i = 0; i < ka.size(); ++i)
                if (const int c = compareNullsFirst(ka[i], kb[i]); c != 0)
                    return c < 0;
            return false;
        });
        std::vector<std::string> names;
        for (const Column& c : cols_)
            names.push_back(c.name);
        std::vector<std::vector<Value>> out;
        std::vector<Value> aggVals(aggs_.size());
        // The context points at this local list, which is refilled for each group, so the pointer
        // must be cleared before the method returns.
        ctx_.aggregates = &aggVals;
        for (size_t gi : order) {
            const Group& g = groups_[gi];
            // Puts the sources back on the group's last row, so that plain columns and expressions
            // read from it.
            for (size_t i = 0; i < sources_.size(); ++i) {
                sources_[i].rec = g.recs[i];
                sources_[i].nullRow = g.nulls[i] != 0;
            }
            // Has to come before the columns are evaluated, since their expressions may read these
            // values.
            for (size_t j = 0; j < aggs_.size(); ++j)
                aggVals[j] = g.acc[j].result(aggs_[j].spec.fn, settings_.decimals);
            std::vector<Value> row;
            for (size_t i = 0; i < cols_.size(); ++i)
                row.push_back(columnValue(i));
            if (having_.valid()) {
                // Set for HAVING alone. If it stayed on, the column expressions of the next group
                // would read result columns where they mean table fields.
                ctx_.outputNames = &names;
                ctx_.outputRow = &row;
                const bool keep = qev_.condition(having_);
                ctx_.outputNames = nullptr;
                ctx_.outputRow = nullptr;
                if (!keep)
                    continue;
            }
            out.push_back(std::move(row));
        }
        ctx_.aggregates = nullptr;
        return out;
    }

    // Chooses the type from the declaration where there is one, then from the values, and with no
    // rows from a trial evaluation. The caller sets the name, as a field brings its own.
    SqlField columnType(size_t i, const std::vector<std::vector<Value>>& raw)
    {
        const Column& c = cols_[i];
        if (c.isField) {
            SqlField f = sources_[c.source].table->fields()[static_cast<size_t>(c.field)];
            // A left join can produce nulls in a field that its table declares not nullable.
            f.nullable = f.nullable || joins_[c.source] == SqlJoin::Left;
            return f;
        }
        if (c.soleAgg >= 0) {
            const Aggregate& a = aggs_[static_cast<size_t>(c.soleAgg)];
            if (a.spec.fn == SqlAggFn::Count)
                return SqlField{c.name, 'N', 10, 0, false};
            if (a.argSource >= 0) {
                const SqlField& af =
                    sources_[static_cast<size_t>(a.argSource)].table->fields()[static_cast<size_t>(a.argField)];
                // The result is one of the argument's own values, so its type carries over. It is
                // nullable because a group may have no value at all.
                if (a.spec.fn == SqlAggFn::Min || a.spec.fn == SqlAggFn::Max) {
                    SqlField f = af;
                    f.nullable = true;
                    return f;
                }
                if (af.type == 'Y')
                    return SqlField{c.name, 'Y', 8, 0, true};
                if (af.type == 'N' || af.type == 'F' || af.type == 'I' || af.type == 'B') {
                    // With 2 decimals in the field and SET DECIMALS at 4, SUM gets 2 and AVG gets
                    // 4. The limit of 18 leaves room in a width of 20 for a digit and the point.
                    const int d = a.spec.fn == SqlAggFn::Sum ? af.decimals : std::max(af.decimals, settings_.decimals);
                    return SqlField{c.name, 'N', 20, std::min(d, 18), true};
                }
            }
            if (!raw.empty())
                return sqlColumnFromValues(c.name, raw, i, a.spec.fn == SqlAggFn::Sum || a.spec.fn == SqlAggFn::Avg);
        }
        if (!raw.empty())
            return sqlColumnFromValues(c.name, raw, i, false);
        // No rows: the type the expression has over blank fields.
        Value v;
        // Makes fields read blank and aggregates 0 for this one evaluation, and is switched off
        // again below.
        ctx_.blank = true;
        try {
            v = qev_.evaluate(c.expr);
        } catch (const RuntimeError&) {
            // An expression that fails on blank values becomes a text column one character wide,
            // so an empty result still gets all its columns.
            v = Value::character(" ");
        }
        ctx_.blank = false;
        return sqlColumnFromValues(c.name, {{v}}, 0, false);
    }

    SqlResult typed(std::vector<std::vector<Value>> raw)
    {
        SqlResult r;
        for (size_t i = 0; i < cols_.size(); ++i) {
            SqlField f = columnType(i, raw);
            f.name = cols_[i].name;
            // A null actually present makes the column nullable whatever its declaration says.
            for (const auto& row : raw)
                if (row[i].isNull())
                    f.nullable = true;
            r.columns.push_back(std::move(f));
        }
        // Runs after all the columns are typed, since each value is fitted to the final type of
        // its column.
        for (auto& row : raw)
            for (size_t i = 0; i < row.size(); ++i)
                row[i] = sqlFitValue(row[i], r.columns[i]);
        r.rows = std::move(raw);
        return r;
    }

    // The key joins the values of all columns, and the first row with a given key is the one that
    // stays.
    void removeDuplicates(SqlResult& r) const
    {
        std::unordered_set<std::string> seen;
        std::vector<std::vector<Value>> kept;
        std::string key;
        for (auto& row : r.rows) {
            key.clear();
            for (const Value& v : row)
                appendSqlValueKey(key, v);
            if (seen.insert(key).second)
                kept.push_back(std::move(row));
        }
        r.rows = std::move(kept);
        // With ORDER BY this sort would be wasted, as order runs right after.
        if (q_.orderBy.empty()) // the platform hands distinct rows back sorted
            std::stable_sort(r.rows.begin(), r.rows.end(), [](const auto& a, const auto& b) {
                for (size_t i = 0; i < a.size(); ++i)
                    if (const int c = compareNullsFirst(a[i], b[i]); c != 0)
                        return c < 0;
                return false;
            });
    }

    void order(SqlResult& r) const
    {
        std::vector<std::pair<size_t, bool>> keys;
        for (const SqlOrderItem& o : q_.orderBy) {
            // Sorting works on result columns alone, so an expression that is not in the select
            // list is refused, like a position out of range.
            const int c = columnRef(o.expr);
            if (c < 0)
                throw RuntimeError(err::SqlOrderBy, "SQL: ORDER BY clause is invalid.");
            keys.emplace_back(static_cast<size_t>(c), o.desc);
        }
        // Earlier keys decide first, and rows equal in all keys keep the order they had.
        std::stable_sort(r.rows.begin(), r.rows.end(), [&](const auto& a, const auto& b) {
            for (const auto& [col, desc] : keys)
                if (const int c = compareNullsFirst(a[col], b[col]); c != 0)
                    return desc ? c > 0 : c < 0;
            return false;
        });
    }
};

void storeArray(Globals& g, const std::string& name, const SqlResult& r)
{
    const int rows = static_cast<int>(r.rows.size());
    const int cols = static_cast<int>(r.columns.size());
    // The array is given its size before the reference is taken. Its subscripts start at 1, those
    // of the result at 0.
    g.dimension(name, rows, cols);
    ArrayValue& a = g.array(name);
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j)
            a.at(i + 1, j + 1) = r.rows[static_cast<size_t>(i)][static_cast<size_t>(j)];
}

} // namespace

// asRecords permits the byte form but does not promise it: the result may still come back as value
// rows.
SqlResult executeSelect(const SqlSelect& q, Evaluator& ev, SqlCatalog& catalog, bool asRecords)
{
    Engine e(q, ev, catalog, asRecords);
    return e.run();
}

int runSelect(std::string_view statement, Evaluator& ev, SqlCatalog& catalog)
{
    // Holding a share keeps the parsed statement alive for the whole run, even if the cache lets
    // go of it meanwhile.
    const std::shared_ptr<const SqlSelect> parsed = cachedSelect(statement);
    const SqlSelect& q = *parsed;
    // A cursor or table can take over finished records, while an array has to be filled from
    // single values.
    const bool intoTable = q.into.kind == SqlInto::Kind::Cursor || q.into.kind == SqlInto::Kind::Table;
    const SqlResult r = executeSelect(q, ev, catalog, intoTable);
    const int n = static_cast<int>(r.size());
    std::string name = q.into.name;
    // Evaluated after the query has run, in the caller's context. A name that is blank after
    // trimming is refused.
    if (q.into.nameIsExpr) {
        const Value v = ev.evaluate(ev.compile(name));
        if (!v.isCharacter())
            throwTypeMismatch();
        name = trimmed(v.text());
        if (name.empty())
            throwSyntax("the destination has no name");
    }
    switch (q.into.kind) {
    case SqlInto::Kind::Cursor: catalog.storeCursor(name, r); break;
    case SqlInto::Kind::Table: catalog.storeTable(name, r); break;
    case SqlInto::Kind::Array:
        // With no rows the array is not touched, so a variable of that name keeps its old content.
        if (n > 0)
            storeArray(ev.globals(), name, r);
        break;
    case SqlInto::Kind::None: throwNotAvailable("SELECT without INTO");
    }
    // Set after the result has been stored, so a failed store leaves the previous count in place.
    ev.globals().setPublic("_TALLY", Value::numeric(n, 0));
    return n;
}

} // namespace kw::rt

/*
 * Turns the text of a SELECT into a SqlSelect by walking a token list once. parseSelect builds a
 * Parser, which tokenizes the text; parseTop gives the whole range to parseRange, which reads the
 * select list, the FROM list and then the clauses by token index. Expressions do not become trees:
 * rewrite copies their source text, moves aggregates to a side list and turns IN forms into calls.
 * A SELECT inside IN goes back through parseRange on the same tokens, and the shared sub-query
 * counter keeps test names distinct at all depths. normalizeSqlExpr stands apart and works on
 * characters.
 */
#include "runtime/lang/sql_parser.h"

#include "runtime/value/error_helpers.h"
#include "runtime/lang/sql_lexer.h"

#include <cctype>

namespace kw::rt {

// rewrite puts this name into the expression text and stores the same number in q.subqueries, so
// the number alone ties the two together. 3 gives _SQLIN3_.
std::string sqlInTestName(int number) { return "_SQLIN" + std::to_string(number) + "_"; }

// quote holds the character that ends the current literal, or 0 outside one. a.name = 'Bo b'
// becomes A.NAME='Bo b'. Blanks between words go as well (a AND b gives AANDB), so the result
// serves for comparing, not for evaluating.
std::string normalizeSqlExpr(std::string_view text)
{
    std::string out;
    char quote = 0;
    for (char c : text) {
        if (quote) {
            out += c;
            if (c == quote)
                quote = 0;
            continue;
        }
        if (c == '\'' || c == '"') {
            quote = c;
            out += c;
            continue;
        }
        // A bracket after a name, ) or ] opens a subscript, whose inside is upper-cased like other
        // code: arr[i] gives ARR[I]. The test looks at out, where blanks are already gone, so arr
        // [i] gives the same.
        if (c == '[' && !out.empty() &&
            (std::isalnum(static_cast<unsigned char>(out.back())) || out.back() == '_' || out.back() == ')' ||
             out.back() == ']')) {
            out += c; // a subscript
            continue;
        }
        // Otherwise the bracket opens a text literal, which ends at ] and keeps its letter case
        // and blanks.
        if (c == '[') {
            quote = ']';
            out += c;
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
            continue;
        // The cast to unsigned char is needed because std::toupper is undefined for negative
        // values, which bytes above 127 give where char is signed.
        out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return out;
}

namespace {

bool isWord(const SqlToken& t, std::string_view w) { return t.kind == SqlTok::Word && t.text == w; }

// fn keeps its value when the word is no aggregate. A matching name does not settle the matter:
// MIN and MAX are also plain functions, which rewrite tells apart by the number of arguments.
bool isAggregateName(const std::string& w, SqlAggFn& fn)
{
    if (w == "COUNT" || w == "CNT")
        fn = SqlAggFn::Count;
    else if (w == "SUM")
        fn = SqlAggFn::Sum;
    else if (w == "AVG")
        fn = SqlAggFn::Avg;
    else if (w == "MIN")
        fn = SqlAggFn::Min;
    else if (w == "MAX")
        fn = SqlAggFn::Max;
    else
        return false;
    return true;
}

bool isOpening(SqlTok k) { return k == SqlTok::LParen || k == SqlTok::LBracket; }
bool isClosing(SqlTok k) { return k == SqlTok::RParen || k == SqlTok::RBracket; }
bool isMemberMark(const SqlToken& t) { return t.kind == SqlTok::Dot || (t.kind == SqlTok::Other && t.text == "->"); }

// Positions are token indexes and ranges are half open. A range can stop at the ) of a sub-query
// as well as at the End token, so methods must test against their own end and not the size of the
// list. src_ is only a view: the statement has to outlive the Parser.
class Parser {
public:
    explicit Parser(std::string_view src) : src_(src), toks_(sqlTokenize(src)) {}

    SqlSelect parseTop()
    {
        // End stays outside the range, but its presence keeps a look at token k + 1 in bounds for
        // a k below end.
        const size_t end = toks_.size() - 1; // the End token
        SqlSelect q = parseRange(0, end, true);
        return q;
    }

private:
    std::string_view src_;
    std::vector<SqlToken> toks_;
    int subCounter_ = 0;

    // Quotes the source of token k in the message; an End token or an index past the list reads as
    // "at the end". Being noreturn, it lets matchForward and matchBackward finish on it without
    // returning a value.
    [[noreturn]] void fail(size_t k, const std::string& what) const
    {
        std::string near = k < toks_.size() && toks_[k].kind != SqlTok::End
                               ? " near '" + std::string(src_.substr(toks_[k].pos, toks_[k].end - toks_[k].pos)) + "'"
                               : std::string(" at the end");
        throwSyntax(what + near);
    }

    // Copies from the start of the first token to the end of the last, so inner blanks and letter
    // case stay as typed. The test for an empty range also keeps toks_[e - 1] from being read when
    // there is no such token.
    std::string slice(size_t b, size_t e) const // tokens [b, e)
    {
        if (b >= e)
            return {};
        return std::string(src_.substr(toks_[b].pos, toks_[e - 1].end - toks_[b].pos));
    }

    // k must be the opening token. Parentheses and brackets share one depth count: for ((a)) it
    // runs 1, 2, 1, 0 and the last token is returned. When the range runs out first, the error
    // names the opening token.
    size_t matchForward(size_t k, size_t end) const
    {
        int depth = 0;
        for (size_t i = k; i < end; ++i) {
            if (isOpening(toks_[i].kind))
                ++depth;
            else if (isClosing(toks_[i].kind) && --depth == 0)
                return i;
        }
        fail(k, "unbalanced parenthesis");
    }

    size_t matchBackward(size_t k, size_t begin) const
    {
        int depth = 0;
        // The comparison happens before the decrement, so i goes from k down to begin and the
        // unsigned index does not wrap below 0.
        for (size_t i = k + 1; i-- > begin;) {
            if (isClosing(toks_[i].kind))
                ++depth;
            else if (isOpening(toks_[i].kind) && --depth == 0)
                return i;
        }
        fail(k, "unbalanced parenthesis");
    }

    // GROUP and ORDER count only before BY, and TO only before SCREEN, PRINTER or FILE, so a
    // column with such a name can still stand in an expression.
    bool clauseStart(size_t k, size_t end) const
    {
        const SqlToken& t = toks_[k];
        if (t.kind != SqlTok::Word)
            return false;
        const std::string& w = t.text;
        if (w == "WHERE" || w == "HAVING" || w == "INTO" || w == "UNION" || w == "NOFILTER" || w == "READWRITE" ||
            w == "NOCONSOLE" || w == "PLAIN" || w == "NOWAIT")
            return true;
        if ((w == "GROUP" || w == "ORDER") && k + 1 < end && isWord(toks_[k + 1], "BY"))
            return true;
        if (w == "TO" && k + 1 < end &&
            (isWord(toks_[k + 1], "SCREEN") || isWord(toks_[k + 1], "PRINTER") || isWord(toks_[k + 1], "FILE")))
            return true;
        return false;
    }

    bool joinStart(size_t k) const
    {
        const SqlToken& t = toks_[k];
        return t.kind == SqlTok::Word && (t.text == "JOIN" || t.text == "INNER" || t.text == "LEFT" ||
                                          t.text == "RIGHT" || t.text == "FULL" || t.text == "CROSS");
    }

    // From k, the first token at depth 0 for which stop() holds (or end).
    template <typename Stop>
    size_t scan(size_t k, size_t end, Stop stop) const
    {
        // Groups are stepped over whole, so the comma in f(a, b) or the FROM of a sub-query in
        // parentheses is not shown to stop(). Callers read a result equal to end as "not found".
        while (k < end) {
            if (isOpening(toks_[k].kind)) {
                k = matchForward(k, end) + 1;
                continue;
            }
            if (stop(k))
                return k;
            ++k;
        }
        return end;
    }

    // Start of the operand that ends with token j (inclusive).
    size_t operandStart(size_t begin, size_t j) const
    {
        if (j < begin || j >= toks_.size())
            fail(j, "IN needs a value on its left");
        size_t k = j;
        const SqlTok kind = toks_[k].kind;
        // For f(x) or arr[i] the walk goes back to the opening token and then takes in the name
        // before it.
        if (isClosing(kind)) {
            k = matchBackward(k, begin);
            if (k > begin && toks_[k - 1].kind == SqlTok::Word)
                --k;
        } else if (kind != SqlTok::Word && kind != SqlTok::String && kind != SqlTok::Number &&
                   kind != SqlTok::Literal) {
            fail(j, "IN needs a value on its left");
        }
        // Takes in qualifiers two tokens at a time: for t.name it moves from name to t. The bound
        // begin + 2 keeps k - 2 inside the range.
        while (k >= begin + 2 && isMemberMark(toks_[k - 1]) && toks_[k - 2].kind == SqlTok::Word)
            k -= 2;
        return k;
    }

    // The text of tokens [b, e) with aggregates (when allowed) and IN forms
    // replaced.
    std::string rewrite(size_t b, size_t e, bool allowAgg, SqlSelect& q)
    {
        std::string out;
        // Holds, for a token the loop visits, the length of out at that moment. IN comes after its
        // operand, which is already written by then, and these offsets let it be cut out again.
        // Tokens inside a replaced group keep 0, so an operand has to begin at a visited token.
        std::vector<size_t> at(e - b + 1, 0);
        // Copies the blanks after token k as typed. The last token of the range has no gap copied,
        // so the text ends without trailing blanks.
        auto gapAfter = [&](size_t k) {
            if (k + 1 < e)
                out.append(src_.substr(toks_[k].end, toks_[k + 1].pos - toks_[k].end));
        };
        size_t k = b;
        while (k < e) {
            at[k - b] = out.size();
            const SqlToken& t = toks_[k];
            SqlAggFn fn{};
            // A name after a dot or -> is a member of something and not an aggregate, whatever it
            // is called.
            if (allowAgg && t.kind == SqlTok::Word && isAggregateName(t.text, fn) && k + 1 < e &&
                toks_[k + 1].kind == SqlTok::LParen && !(k > b && isMemberMark(toks_[k - 1]))) {
                const size_t close = matchForward(k + 1, e);
                // A comma at the top level of the arguments makes this the plain function, as in
                // MIN(a, b). It is then copied token by token, so aggregates inside its arguments
                // are still found.
                const size_t comma = scan(k + 2, close, [&](size_t i) { return toks_[i].kind == SqlTok::Comma; });
                if (comma == close) { // one argument: the aggregate, not the function
                    SqlAggregate a;
                    a.fn = fn;
                    size_t ab = k + 2;
                    if (ab < close && isWord(toks_[ab], "DISTINCT")) {
                        a.distinct = true;
                        ++ab;
                    } else if (ab < close && isWord(toks_[ab], "ALL")) {
                        ++ab;
                    }
                    if (ab + 1 == close && toks_[ab].kind == SqlTok::Star) {
                        if (fn != SqlAggFn::Count)
                            fail(ab, "only COUNT takes *");
                        a.star = true;
                    } else if (ab == close) {
                        fail(k, "the aggregate needs an argument");
                    } else {
                        // Passing false leaves inner aggregates in the text for the loop below to
                        // reject. That loop applies the same one-argument test, so SUM(MAX(a, b))
                        // is accepted and SUM(MAX(a)) fails.
                        a.arg = rewrite(ab, close, false, q);
                        for (size_t i = ab; i + 1 < close; ++i) {
                            SqlAggFn inner{};
                            if (toks_[i].kind == SqlTok::Word && isAggregateName(toks_[i].text, inner) &&
                                toks_[i + 1].kind == SqlTok::LParen) {
                                const size_t ic = matchForward(i + 1, close);
                                if (scan(i + 2, ic, [&](size_t x) { return toks_[x].kind == SqlTok::Comma; }) == ic)
                                    fail(i, "aggregates cannot be nested");
                            }
                        }
                    }
                    q.aggregates.push_back(std::move(a));
                    // Taken after the push, the size numbers from 1: the first aggregate reads .A1
                    // and sits at index 0. Equal aggregates are not merged, so SUM(a) in the
                    // select list and again in HAVING makes two entries.
                    out += std::string(kSqlAggAlias) + ".A" + std::to_string(q.aggregates.size());
                    gapAfter(close);
                    k = close + 1;
                    continue;
                }
            }
            if (isWord(t, "IN") && k + 1 < e && toks_[k + 1].kind == SqlTok::LParen) {
                const size_t close = matchForward(k + 1, e);
                const bool negate = k > b && toks_[k - 1].kind == SqlTok::Not;
                // The token just behind the operand: NOT when negated, else IN itself.
                const size_t opEnd = negate ? k - 1 : k; // exclusive
                if (opEnd == b)
                    fail(k, "IN needs a value on its left");
                const size_t s = operandStart(b, opEnd - 1);
                // For x NOT IN (1, 2) the offsets are 0 for x, 2 for NOT and 6 for IN. The operand
                // is out from 0 to 2 less its blank, so x; out is cut back to 0 and receives
                // !INLIST(x, 1, 2).
                std::string operand = out.substr(at[s - b], at[opEnd - b] - at[s - b]);
                while (!operand.empty() && std::isspace(static_cast<unsigned char>(operand.back())))
                    operand.pop_back();
                out.resize(at[s - b]);
                if (negate)
                    out += "!";
                if (k + 2 < close && isWord(toks_[k + 2], "SELECT")) {
                    // The number is taken before the inner parse, so a sub-query gets a lower one
                    // than those nested in it. The inner SELECT fills its own SqlSelect, which
                    // keeps its aggregates apart from those of q.
                    const int n = ++subCounter_;
                    auto sub = std::make_shared<SqlSelect>(parseRange(k + 2, close, false));
                    q.subqueries.push_back({n, std::move(sub)});
                    out += sqlInTestName(n) + "(" + operand + ")";
                } else {
                    if (k + 2 == close)
                        fail(k, "IN needs a list of values");
                    // The list goes through rewrite with the same q and allowAgg, so aggregates
                    // and further IN forms among the values are handled too.
                    out += "INLIST(" + operand + ", " + rewrite(k + 2, close, allowAgg, q) + ")";
                }
                gapAfter(close);
                k = close + 1;
                continue;
            }
            out.append(src_.substr(t.pos, t.end - t.pos));
            gapAfter(k);
            ++k;
        }
        return out;
    }

    // A table or file name: a text literal, or the run of tokens written
    // without blanks between them (paths hold backslashes).
    size_t readName(size_t k, size_t end, std::string& name, bool& isExpr)
    {
        isExpr = false;
        if (k >= end)
            fail(k, "a name is missing");
        // A name in parentheses is an expression. Its source is kept without the outer
        // parentheses, and isExpr tells the caller that the text is not yet the name itself.
        if (toks_[k].kind == SqlTok::LParen) {
            const size_t close = matchForward(k, end);
            name = slice(k + 1, close);
            isExpr = true;
            return close + 1;
        }
        if (toks_[k].kind == SqlTok::String) {
            name = toks_[k].text;
            return k + 1;
        }
        const size_t b = k;
        auto joinable = [&](size_t i) {
            const SqlTok kd = toks_[i].kind;
            return kd != SqlTok::Comma && kd != SqlTok::LParen && kd != SqlTok::RParen && kd != SqlTok::End &&
                   kd != SqlTok::String;
        };
        if (!joinable(k))
            fail(k, "a name is missing");
        ++k;
        // A token belongs to the name when it starts exactly where the previous one ended. In
        // orders o the blank ends the name and leaves o to be read as the alias.
        while (k < end && joinable(k) && toks_[k].pos == toks_[k - 1].end)
            ++k;
        name = slice(b, k);
        return k;
    }

    // Keeps FROM t WHERE from reading WHERE as the alias of t. Tokens that are not words are
    // refused as well.
    static bool reservedAfterName(const SqlToken& t)
    {
        if (t.kind != SqlTok::Word)
            return true;
        static const char* const words[] = {"WHERE",    "GROUP",     "HAVING",    "ORDER", "INTO",   "UNION", "JOIN",
                                            "INNER",    "LEFT",      "RIGHT",     "FULL",  "CROSS",  "OUTER", "ON",
                                            "NOFILTER", "READWRITE", "NOCONSOLE", "PLAIN", "NOWAIT", "TO",    "FORCE"};
        for (const char* w : words)
            if (t.text == w)
                return true;
        return false;
    }

    // The range is one select-list entry without its commas. The two star forms return early;
    // otherwise a result name is first split off the end, and only what remains is tested as a
    // field and rewritten.
    size_t parseItem(size_t b, size_t e, SqlSelect& q)
    {
        SqlSelectItem it;
        if (b == e)
            fail(b, "a column is missing");
        if (e - b == 1 && toks_[b].kind == SqlTok::Star) {
            it.kind = SqlSelectItem::Kind::Star;
            q.items.push_back(std::move(it));
            return e;
        }
        if (e - b == 3 && toks_[b].kind == SqlTok::Word && isMemberMark(toks_[b + 1]) &&
            toks_[b + 2].kind == SqlTok::Star) {
            it.kind = SqlSelectItem::Kind::AliasStar;
            it.alias = slice(b, b + 1);
            q.items.push_back(std::move(it));
            return e;
        }
        size_t ee = e;
        if (ee - b >= 3 && isWord(toks_[ee - 2], "AS") && toks_[ee - 1].kind == SqlTok::Word) {
            it.as = slice(ee - 1, ee);
            ee -= 2;
        } else if (ee - b >= 2 && toks_[ee - 1].kind == SqlTok::Word) {
            // Without AS, a last word is the result name only if the token before it can end an
            // operand. In price * qty total that token is qty, so total is the name; in price *
            // qty it is the star, so qty stays in the expression.
            const SqlToken& p = toks_[ee - 2];
            const bool operandEnd = (p.kind == SqlTok::Word && p.text != "AND" && p.text != "OR") ||
                                    p.kind == SqlTok::RParen || p.kind == SqlTok::RBracket ||
                                    p.kind == SqlTok::String || p.kind == SqlTok::Number || p.kind == SqlTok::Literal;
            if (operandEnd) {
                it.as = slice(ee - 1, ee);
                ee -= 1;
            }
        } else if (ee - b >= 1 && isWord(toks_[ee - 1], "AS")) {
            fail(ee - 1, "a column name is missing after AS");
        }
        // A plain name or alias.name fills field in addition to expr. A name behind M is left out,
        // since sqlLastSource likewise treats such values as reading no table.
        if (ee - b == 1 && toks_[b].kind == SqlTok::Word) {
            it.field = toks_[b].text;
        } else if (ee - b == 3 && toks_[b].kind == SqlTok::Word && isMemberMark(toks_[b + 1]) &&
                   toks_[b + 2].kind == SqlTok::Word && toks_[b].text != "M") {
            it.alias = slice(b, b + 1);
            it.field = toks_[b + 2].text;
        }
        const size_t before = q.aggregates.size();
        it.expr = rewrite(b, ee, true, q);
        it.original = slice(b, ee);
        // Holds for SUM(a) but not for SUM(a) + 1, whose text has more than the reference. The
        // stored index counts from 0 and is thus one less than the number in the text.
        if (q.aggregates.size() == before + 1 &&
            it.expr == std::string(kSqlAggAlias) + ".A" + std::to_string(q.aggregates.size()))
            it.soleAggregate = static_cast<int>(before);
        q.items.push_back(std::move(it));
        return e;
    }

    // Serves the whole statement and, with top false, a SELECT inside IN. A top query must have
    // INTO, a sub-query must not. Aggregates are numbered in the order in which the texts are
    // rewritten, the select list first.
    SqlSelect parseRange(size_t b, size_t end, bool top)
    {
        SqlSelect q;
        size_t k = b;
        if (k >= end || !isWord(toks_[k], "SELECT"))
            fail(k, "SELECT expected");
        ++k;
        if (k < end && isWord(toks_[k], "DISTINCT")) {
            q.distinct = true;
            ++k;
        } else if (k < end && isWord(toks_[k], "ALL")) {
            ++k;
        }
        if (k < end && isWord(toks_[k], "TOP"))
            throwNotAvailable("SELECT TOP");
        // Select list, up to FROM.
        const size_t fromAt = scan(k, end, [&](size_t i) { return isWord(toks_[i], "FROM"); });
        if (fromAt == end)
            fail(end, "FROM expected");
        while (k < fromAt) {
            const size_t comma = scan(k, fromAt, [&](size_t i) { return toks_[i].kind == SqlTok::Comma; });
            parseItem(k, comma, q);
            k = comma == fromAt ? fromAt : comma + 1;
            // After a comma right before FROM, k would equal fromAt and the loop would end
            // quietly, so the missing last column is caught here.
            if (comma + 1 == fromAt)
                fail(fromAt, "a column is missing");
        }
        if (q.items.empty())
            fail(k, "a column is missing");
        k = fromAt + 1;
        // FROM list.
        SqlJoin join = SqlJoin::First;
        // Each turn reads one table. join says how it is tied to the tables before it and was set
        // at the end of the previous turn. An ON condition is stored with the table on the right
        // of its join.
        for (;;) {
            SqlFromItem f;
            f.join = join;
            k = readName(k, end, f.name, f.nameIsExpr);
            if (k < end && isWord(toks_[k], "AS")) {
                ++k;
                if (k >= end || toks_[k].kind != SqlTok::Word)
                    fail(k, "an alias is missing after AS");
            }
            if (k < end && toks_[k].kind == SqlTok::Word && !reservedAfterName(toks_[k]))
                f.alias = slice(k, k + 1), ++k;
            if (join == SqlJoin::Inner || join == SqlJoin::Left) {
                if (k >= end || !isWord(toks_[k], "ON"))
                    fail(k, "ON expected");
                const size_t e = scan(k + 1, end, [&](size_t i) {
                    return toks_[i].kind == SqlTok::Comma || joinStart(i) || clauseStart(i, end);
                });
                if (e == k + 1)
                    fail(e, "the ON condition is missing");
                f.on = rewrite(k + 1, e, false, q);
                k = e;
            }
            q.from.push_back(std::move(f));
            if (k >= end)
                break;
            if (toks_[k].kind == SqlTok::Comma) {
                join = SqlJoin::Comma;
                ++k;
                continue;
            }
            if (!joinStart(k))
                break;
            const std::string w = toks_[k].text;
            if (w == "RIGHT" || w == "FULL")
                throwNotAvailable(w + " JOIN");
            ++k;
            // A cross join is stored in the comma form, for which no ON is read.
            if (w == "CROSS")
                join = SqlJoin::Comma;
            else if (w == "LEFT")
                join = SqlJoin::Left;
            else
                join = SqlJoin::Inner;
            if (w == "LEFT" && k < end && isWord(toks_[k], "OUTER"))
                ++k;
            // JOIN alone means an inner join; after INNER, LEFT or CROSS the word JOIN still has
            // to follow.
            if (w != "JOIN") {
                if (k >= end || !isWord(toks_[k], "JOIN"))
                    fail(k, "JOIN expected");
                ++k;
            }
        }
        // Clauses, in any order.
        bool seenWhere = false, seenGroup = false, seenHaving = false, seenOrder = false, seenInto = false;
        auto once = [&](bool& seen, size_t at) {
            if (seen)
                fail(at, "the clause is given twice");
            seen = true;
        };
        auto clauseEnd = [&](size_t from) { return scan(from, end, [&](size_t i) { return clauseStart(i, end); }); };
        // A branch must move k forward or throw, or the loop would not end.
        while (k < end) {
            const SqlToken& t = toks_[k];
            if (isWord(t, "WHERE")) {
                once(seenWhere, k);
                const size_t e = clauseEnd(k + 1);
                if (e == k + 1)
                    fail(e, "the WHERE condition is missing");
                q.where = rewrite(k + 1, e, false, q);
                k = e;
            } else if (isWord(t, "HAVING")) {
                once(seenHaving, k);
                const size_t e = clauseEnd(k + 1);
                if (e == k + 1)
                    fail(e, "the HAVING condition is missing");
                // Unlike ON and WHERE, HAVING may hold aggregates; they are added to the same list
                // as those of the select list.
                q.having = rewrite(k + 1, e, true, q);
                k = e;
            } else if (isWord(t, "GROUP") || isWord(t, "ORDER")) {
                const bool group = t.text == "GROUP";
                once(group ? seenGroup : seenOrder, k);
                const size_t e = clauseEnd(k + 2);
                size_t i = k + 2;
                if (i == e)
                    fail(e, "a column is missing");
                while (i < e) {
                    const size_t comma = scan(i, e, [&](size_t x) { return toks_[x].kind == SqlTok::Comma; });
                    size_t ie = comma;
                    bool desc = false;
                    // ASC and DESC give a direction only behind something else, so ORDER BY desc
                    // sorts by a column of that name.
                    if (!group && ie > i + 1 && (isWord(toks_[ie - 1], "DESC") || isWord(toks_[ie - 1], "ASC"))) {
                        desc = toks_[ie - 1].text == "DESC";
                        --ie;
                    }
                    if (ie == i)
                        fail(i, "a column is missing");
                    // Both lists keep the source text as typed; rewrite is not applied to them.
                    if (group)
                        q.groupBy.push_back(slice(i, ie));
                    else
                        q.orderBy.push_back({slice(i, ie), desc});
                    if (comma + 1 == e && comma < e)
                        fail(e, "a column is missing");
                    i = comma == e ? e : comma + 1;
                }
                k = e;
            } else if (isWord(t, "INTO")) {
                if (!top)
                    fail(k, "a sub-query has no INTO");
                once(seenInto, k);
                ++k;
                if (k >= end || toks_[k].kind != SqlTok::Word)
                    fail(k, "CURSOR, ARRAY or TABLE expected");
                const std::string w = toks_[k].text;
                if (w == "CURSOR")
                    q.into.kind = SqlInto::Kind::Cursor;
                else if (w == "ARRAY")
                    q.into.kind = SqlInto::Kind::Array;
                else if (w == "TABLE" || w == "DBF")
                    q.into.kind = SqlInto::Kind::Table;
                else
                    fail(k, "CURSOR, ARRAY or TABLE expected");
                k = readName(k + 1, end, q.into.name, q.into.nameIsExpr);
            } else if (isWord(t, "READWRITE")) {
                q.into.readWrite = true;
                ++k;
            } else if (isWord(t, "NOFILTER") || isWord(t, "NOCONSOLE") || isWord(t, "PLAIN") || isWord(t, "NOWAIT")) {
                // These words are accepted without effect: nothing is stored for them.
                ++k;
            } else if (isWord(t, "UNION")) {
                throwNotAvailable("UNION in queries");
            } else if (isWord(t, "TO")) {
                throwNotAvailable("SELECT TO " + toks_[k + 1].text);
            } else {
                fail(k, "unexpected word");
            }
        }
        if (top && q.into.kind == SqlInto::Kind::None)
            throwNotAvailable("SELECT without INTO (browsing a query)");
        // Checked after the loop because READWRITE may stand before INTO, when the kind of target
        // is not yet known.
        if (q.into.readWrite && q.into.kind != SqlInto::Kind::Cursor)
            fail(k, "READWRITE belongs to INTO CURSOR");
        return q;
    }
};

} // namespace

SqlSelect parseSelect(std::string_view statement)
{
    Parser p(statement);
    return p.parseTop();
}

} // namespace kw::rt

/*
 * Answers questions about a condition by scanning its tokens, without building a tree.
 * sqlConjuncts and sqlEqualitySides count bracket depth, look only at operators outside all
 * groups, and cut the pieces from the source by token position. sqlLastSource looks at names at
 * every depth and leaves it to two callbacks to place them. sqlStripAlias works on the characters
 * of normalized text instead. No state is kept between calls.
 */
#include "runtime/lang/sql_plan.h"

#include "runtime/lang/sql_lexer.h"

#include <algorithm>
#include <cctype>

namespace kw::rt {

namespace {
bool isMember(const SqlToken& t) { return t.kind == SqlTok::Dot || (t.kind == SqlTok::Other && t.text == "->"); }
bool opens(SqlTok k) { return k == SqlTok::LParen || k == SqlTok::LBracket; }
bool closes(SqlTok k) { return k == SqlTok::RParen || k == SqlTok::RBracket; }
} // namespace

std::vector<std::string> sqlConjuncts(const std::string& text)
{
    const auto t = sqlTokenize(text);
    std::vector<size_t> cuts;
    int depth = 0;
    // An OR at depth 0 gives back the whole text even if cuts were already noted, because the AND
    // parts beside it need not all hold. (a OR b) AND c is still split in two.
    for (size_t i = 0; i < t.size(); ++i) {
        const SqlTok k = t[i].kind;
        if (opens(k))
            ++depth;
        else if (closes(k))
            --depth;
        else if (depth == 0 && k == SqlTok::Word && t[i].text == "OR")
            return {text};
        else if (depth == 0 && k == SqlTok::Word && t[i].text == "AND")
            cuts.push_back(i);
    }
    std::vector<std::string> out;
    size_t from = 0;
    for (size_t c : cuts) {
        // Blanks around AND stay in the parts. Without cuts the single part is the full text.
        out.push_back(text.substr(from, t[c].pos - from));
        from = t[c].end;
    }
    out.push_back(text.substr(from));
    return out;
}

int sqlLastSource(const std::string& text, const std::function<int(const std::string&)>& aliasSource,
                  const std::function<int(const std::string&)>& fieldSource)
{
    const auto t = sqlTokenize(text);
    int last = -1;
    // Stopping one short leaves out the End token and keeps t[i + 1] valid.
    for (size_t i = 0; i + 1 < t.size(); ++i) {
        if (t[i].kind != SqlTok::Word || (i > 0 && isMember(t[i - 1])) || t[i + 1].kind == SqlTok::LParen)
            continue;
        if (isMember(t[i + 1])) {
            if (t[i].text != "M")
                last = std::max(last, aliasSource(t[i].text));
            continue;
        }
        // Words such as AND come here too, so fieldSource must return -1 for a word that is no
        // field.
        last = std::max(last, fieldSource(t[i].text));
    }
    return last;
}

std::optional<std::pair<std::string, std::string>> sqlEqualitySides(const std::string& text, bool* padded)
{
    const auto t = sqlTokenize(text);
    int depth = 0;
    size_t eq = 0, count = 0;
    for (size_t i = 0; i < t.size(); ++i) {
        const SqlTok k = t[i].kind;
        if (opens(k)) {
            ++depth;
        } else if (closes(k)) {
            --depth;
        } else if (depth == 0 && (k == SqlTok::Eq || k == SqlTok::EqEq)) {
            eq = i;
            ++count;
        } else if (depth == 0) {
            const bool logic = k == SqlTok::Not || (k == SqlTok::Word && (t[i].text == "AND" || t[i].text == "OR"));
            // Arithmetic and -> may stand beside the equals sign; another operator of this kind,
            // such as a comparison, rules the form out.
            const bool otherOp = k == SqlTok::Other && t[i].text != "+" && t[i].text != "-" && t[i].text != "/" &&
                                 t[i].text != "**" && t[i].text != "->";
            if (logic || otherOp)
                return std::nullopt;
        }
    }
    // a = b = c counts two signs and is refused; (a = b) counts none, as its sign is at depth 1.
    if (count != 1)
        return std::nullopt;
    if (padded)
        *padded = t[eq].kind == SqlTok::EqEq;
    return std::make_pair(text.substr(0, t[eq].pos), text.substr(t[eq].end));
}

std::string sqlStripAlias(const std::string& norm, const std::string& alias)
{
    std::string out;
    size_t i = 0;
    auto nameChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    while (i < norm.size()) {
        // Only the start of a name can match. With alias T, T.ID+XT.ID becomes ID+XT.ID. The
        // comparison is exact, so alias must be in upper case like the normalized text.
        const bool boundary = i == 0 || !nameChar(norm[i - 1]);
        if (boundary && norm.compare(i, alias.size(), alias) == 0) {
            const size_t j = i + alias.size();
            if (j < norm.size() && norm[j] == '.') {
                i = j + 1;
                continue;
            }
            if (j + 1 < norm.size() && norm[j] == '-' && norm[j + 1] == '>') {
                i = j + 2;
                continue;
            }
        }
        out += norm[i++];
    }
    return out;
}

} // namespace kw::rt

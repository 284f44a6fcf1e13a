/*
 * Turns a program text into a tree of statements in two passes. programLines joins physical lines
 * into logical ones; ProgramParser then walks them by recursive descent, where block gathers
 * statements up to a stop word and statement calls block again for nested bodies. Inside WITH,
 * lines pass through rewriteWithMembers first, so the parser sees ordinary member access. The
 * interpreter compiles expressions and plain commands during the walk. The line cursor, the loop
 * depth and the stack of WITH holders are shared by all nested calls.
 */
#include "runtime/lang/program.h"

#include "runtime/lang/command_support.h"

#include <cctype>

namespace kw::rt {

namespace {
bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
bool isNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
} // namespace

std::vector<SourceLine> programLines(std::string_view text)
{
    std::vector<SourceLine> out;
    std::string pending;
    int pendingLine = 0;
    int number = 0;
    size_t i = 0;
    // The bound is <= so that a text ending in a line break yields one last empty line, which
    // flushes a statement whose final line ended in a semicolon.
    while (i <= text.size()) {
        size_t end = i;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n')
            ++end;
        ++number;
        std::string line = trimBlanks(text.substr(i, end - i));
        if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n')
            ++end;
        i = end + 1;
        // Comment lines are dropped only between statements. After a semicolon the next line
        // belongs to the statement, so a leading * there can be a multiplication.
        if (pending.empty() && isCommentLine(line))
            continue;
        // The trailing comment goes first, so a semicolon standing before && still counts as a
        // continuation.
        line = trimBlanks(stripLineComment(line));
        const bool continues = !line.empty() && line.back() == ';';
        if (continues)
            line.pop_back();
        if (pending.empty())
            pendingLine = number;
        else
            pending += ' ';
        pending += line;
        // On the very last line i is past the end, so a semicolon there has nothing to join and
        // the statement is flushed instead of lost.
        if (continues && i <= text.size())
            continue;
        std::string joined = trimBlanks(pending);
        if (!joined.empty())
            out.push_back({pendingLine, std::move(joined)});
        pending.clear();
    }
    return out;
}

std::string rewriteWithMembers(std::string_view s, const std::string& holder)
{
    std::string out;
    char prev = ' '; // last character that is no blank
    for (size_t i = 0; i < s.size();) {
        const char c = s[i];
        // A [ after a name, ) or ] opens a subscript; elsewhere it opens a string, so in x =
        // [.Name] the bracketed text is copied untouched.
        const bool afterOperand = isNameChar(prev) || prev == ')' || prev == ']';
        if (c == '\'' || c == '"' || (c == '[' && !afterOperand)) {
            const size_t end = s.find(c == '[' ? ']' : c, i + 1);
            const size_t stop = end == std::string_view::npos ? s.size() : end + 1;
            out.append(s.substr(i, stop - i));
            i = stop;
            prev = '"';
            continue;
        }
        // A member access is written without a blank before its dot.
        const bool member = i > 0 && (isNameChar(s[i - 1]) || s[i - 1] == ')' || s[i - 1] == ']');
        // With holder H, REPLACE x WITH .Size becomes REPLACE x WITH H.Size, while a.Size and .5
        // stay as they are. The test for a member looks at the direct neighbour, not at prev,
        // which here would be the last letter of WITH.
        if (c == '.' && !member && i + 1 < s.size() && isNameStart(s[i + 1])) {
            size_t j = i + 1;
            while (j < s.size() && isNameChar(s[j]))
                ++j;
            const std::string w = upperText(s.substr(i + 1, j - i - 1));
            // .T. and .AND. start like a member but end in a dot, so these words get no holder.
            const bool dotWord =
                j < s.size() && s[j] == '.' &&
                (w == "T" || w == "F" || w == "Y" || w == "N" || w == "AND" || w == "OR" || w == "NOT" || w == "NULL");
            if (!dotWord)
                out += holder;
        }
        out += c;
        if (c != ' ' && c != '\t')
            prev = c;
        ++i;
    }
    return out;
}

namespace {

// IF(x) gives IF, because a parenthesis may follow a keyword directly, while next.show() gives an
// empty word and so is not taken for the end of a loop.
std::string firstWord(const std::string& t)
{
    size_t n = 0;
    while (n < t.size() && isNameChar(t[n]))
        ++n;
    if (n < t.size() && t[n] != ' ' && t[n] != '\t' && t[n] != '(')
        return {}; // obj.method(), a[1] = ..., m.x = ...
    return upperText(t.substr(0, n));
}

std::string afterFirstWord(const std::string& t)
{
    size_t n = 0;
    while (n < t.size() && isNameChar(t[n]))
        ++n;
    return trimBlanks(t.substr(n));
}

// The block words, in the order abbreviations are tried.
constexpr const char* kBlockWords[] = {
    "IF",   "ELSE",    "ENDIF", "DO",      "CASE",      "OTHERWISE", "ENDCASE", "FOR",     "ENDFOR", "NEXT", "ENDDO",
    "SCAN", "ENDSCAN", "WITH",  "ENDWITH", "PROCEDURE", "FUNCTION",  "ENDPROC", "ENDFUNC", "EXIT",   "LOOP",
};

// Returns the full spelling, so callers can compare with whole words. Exact matches are tried over
// the whole table first, so a complete word is not taken for an abbreviation of another; after
// that the first entry that keywordMatches accepts wins.
std::string blockWord(const std::string& w)
{
    if (w.empty())
        return {};
    for (const char* b : kBlockWords)
        if (w == b)
            return b;
    for (const char* b : kBlockWords)
        if (keywordMatches(w, b))
            return b;
    return {};
}

class ProgramParser {
public:
    ProgramParser(Interpreter& in, std::vector<SourceLine> lines, const std::string& name)
        : in_(in), lines_(std::move(lines)), name_(name)
    {
    }

    std::unique_ptr<Program> parse()
    {
        auto p = std::make_unique<Program>();
        p->name = name_;
        std::string stop;
        p->main = block({"PROCEDURE", "FUNCTION"}, true, stop);
        while (!stop.empty()) {
            // block has already stepped past its stop line, so the heading is at i_ - 1. The
            // reference stays valid because lines_ does not change during parsing.
            const SourceLine& head = lines_[i_ - 1];
            auto proc = std::make_unique<Procedure>();
            std::string rest = afterFirstWord(text(head));
            const size_t paren = rest.find('(');
            std::string pname = trimBlanks(rest.substr(0, paren));
            if (paren != std::string::npos) {
                const size_t close = rest.rfind(')');
                if (close == std::string::npos || close < paren)
                    fail(head, "missing )");
                for (const std::string& a : splitArguments(rest.substr(paren + 1, close - paren - 1))) {
                    std::string v = plainVariableName(a);
                    if (v.empty())
                        fail(head, "parameter name");
                    proc->params.push_back(std::move(v));
                }
            }
            proc->name = plainVariableName(pname);
            if (proc->name.empty())
                fail(head, "procedure name");
            proc->body = block({"PROCEDURE", "FUNCTION", "ENDPROC", "ENDFUNC"}, true, stop);
            // ENDPROC and ENDFUNC are optional: a body may also end at the next heading or at the
            // end of the text. After one of them only another heading may follow, so the lines up
            // to it are parsed as a block that must be empty.
            if (stop == "ENDPROC" || stop == "ENDFUNC") {
                std::string next;
                Block between = block({"PROCEDURE", "FUNCTION"}, true, next);
                if (!between.empty())
                    fail(lines_[i_ > 0 ? i_ - 1 : 0], "code between procedures");
                stop = next;
            }
            // The name is copied because proc is moved from in the next statement, and the error
            // message still needs it.
            const std::string key = proc->name;
            if (!p->procedures.emplace(key, std::move(proc)).second)
                fail(head, "procedure " + key + " is defined twice");
        }
        return p;
    }

private:
    [[noreturn]] void fail(const SourceLine& l, const std::string& what)
    {
        throw RuntimeError(err::Syntax, "Syntax error: " + what + ".", ErrorContext{name_, l.number, 0, l.text});
    }

    std::string text(const SourceLine& l) const
    {
        // Only the innermost WITH counts. Errors and Statement::source keep the line as written,
        // not this rewritten form.
        return holders_.empty() ? l.text : rewriteWithMembers(l.text, holders_.back());
    }

    // Statements up to one of the stop words (returned in `stop`; empty at
    // the end of the text, which only `endOk` blocks accept).
    Block block(const std::vector<std::string>& stops, bool endOk, std::string& stop)
    {
        Block out;
        while (i_ < lines_.size()) {
            const SourceLine& l = lines_[i_];
            const std::string t = text(l);
            std::string target, expr;
            // Assignments are recognised before block words, so next = 1 sets a variable and does
            // not close a FOR.
            const bool assignment = splitAssignment(t, target, expr);
            const std::string bw = assignment ? std::string() : blockWord(firstWord(t));
            for (const std::string& s : stops)
                if (bw == s) {
                    ++i_;
                    stop = s;
                    return out;
                }
            // The cursor moves on before statement runs, because a nested body starts on the line
            // after its heading.
            ++i_;
            try {
                out.push_back(statement(l, t, bw));
            } catch (RuntimeError& e) {
                // An error without a position gets this line. The innermost block fills it in
                // first; the outer ones then find a line number and leave it alone.
                if (e.context().routine.empty() && e.context().line == 0)
                    e.context() = ErrorContext{name_, l.number, 0, l.text};
                throw;
            }
        }
        // The message names the last stop word, so the closing word belongs at the end of the
        // list: an IF cut short by the end of the text reports a missing ENDIF.
        if (!endOk)
            fail(lines_.empty() ? SourceLine{} : lines_.back(), "missing " + stops.back());
        stop.clear();
        return out;
    }

    Statement statement(const SourceLine& l, const std::string& t, const std::string& bw)
    {
        Statement s;
        s.line = l.number;
        s.source = l.text;
        const std::string rest = afterFirstWord(t);
        std::string stop;
        if (bw == "IF") {
            s.kind = Statement::Kind::If;
            s.condition = in_.compileExpr(rest);
            s.body = block({"ELSE", "ENDIF"}, false, stop);
            if (stop == "ELSE")
                s.elseBody = block({"ENDIF"}, false, stop);
            return s;
        }
        if (bw == "DO") {
            const std::vector<CommandWord> words = topLevelWords(rest);
            // Only a word at the very start of the rest can make this DO WHILE or DO CASE; any
            // other DO falls through to the command parser below.
            const std::string second = words.empty() || words[0].begin != 0 ? std::string() : words[0].upper;
            if (keywordMatches(second, "WHILE")) {
                s.kind = Statement::Kind::While;
                s.condition = in_.compileExpr(rest.substr(words[0].end));
                ++loops_;
                s.body = block({"ENDDO"}, false, stop);
                --loops_;
                return s;
            }
            if (second == "CASE") {
                s.kind = Statement::Kind::Case;
                Block before = block({"CASE", "OTHERWISE", "ENDCASE"}, false, stop);
                if (!before.empty())
                    fail(l, "DO CASE holds code before its first CASE");
                while (stop == "CASE") {
                    CaseBranch b;
                    // The stop line just consumed is the CASE itself. Once OTHERWISE is met only
                    // ENDCASE is accepted, so a later CASE is reported as unexpected.
                    b.condition = in_.compileExpr(afterFirstWord(text(lines_[i_ - 1])));
                    b.body = block({"CASE", "OTHERWISE", "ENDCASE"}, false, stop);
                    s.cases.push_back(std::move(b));
                }
                if (stop == "OTHERWISE")
                    s.elseBody = block({"ENDCASE"}, false, stop);
                return s;
            }
        }
        if (bw == "FOR") {
            const std::vector<CommandWord> words = topLevelWords(rest);
            if (!words.empty() && words[0].begin == 0 && words[0].upper == "EACH") {
                s.kind = Statement::Kind::ForEach;
                const Clauses c = parseClauses(rest.substr(words[0].end), {"IN"});
                s.var = plainVariableName(c.head);
                s.scope = plainVariableName(c.get("IN"));
                if (s.var.empty() || s.scope.empty())
                    fail(l, "FOR EACH name IN array");
            } else {
                s.kind = Statement::Kind::For;
                // FOR i = 1 TO 9 STEP 2 splits into the head i = 1 and the clauses 9 and 2.
                // Without STEP, s.step is left untouched.
                const Clauses c = parseClauses(rest, {"TO", "STEP"});
                std::string var, from;
                if (!splitAssignment(c.head, var, from) || !c.has("TO"))
                    fail(l, "FOR name = start TO end");
                s.var = plainVariableName(var);
                if (s.var.empty())
                    fail(l, "FOR needs a plain name");
                s.from = in_.compileExpr(from);
                s.to = in_.compileExpr(c.get("TO"));
                if (c.has("STEP"))
                    s.step = in_.compileExpr(c.get("STEP"));
            }
            ++loops_;
            s.body = block({"ENDFOR", "NEXT"}, false, stop);
            --loops_;
            return s;
        }
        if (bw == "SCAN") {
            s.kind = Statement::Kind::Scan;
            s.scope = rest;
            ++loops_;
            s.body = block({"ENDSCAN"}, false, stop);
            --loops_;
            return s;
        }
        if (bw == "WITH") {
            s.kind = Statement::Kind::With;
            s.condition = in_.compileExpr(rest);
            s.var = in_.withHolderName();
            // The holder is pushed after the heading was rewritten, so a nested WITH .Parent still
            // refers to the outer object. s.var carries the same name that the body's lines are
            // given.
            holders_.push_back(s.var);
            s.body = block({"ENDWITH"}, false, stop);
            holders_.pop_back();
            return s;
        }
        if ((bw == "EXIT" || bw == "LOOP") && rest.empty()) {
            // IF, CASE and WITH bodies leave the depth unchanged, so EXIT inside an IF is accepted
            // when a loop surrounds it.
            if (loops_ == 0)
                fail(l, bw + " outside a loop");
            const Flow f = bw == "EXIT" ? Flow::Exit : Flow::Loop;
            s.command = cmd::command([f](Interpreter&) { return f; });
            return s;
        }
        // A block word that gets this far matches nothing open, such as ENDIF without IF. EXIT or
        // LOOP with further text is left to the command parser.
        if (!bw.empty() && bw != "DO" && bw != "EXIT" && bw != "LOOP")
            fail(l, "unexpected " + bw);
        s.command = in_.parseCommand(t);
        return s;
    }

    Interpreter& in_;
    std::vector<SourceLine> lines_;
    std::string name_;
    // Index of the next unread line; right after a stop word was found, the stop line is the one
    // before it.
    size_t i_ = 0;
    int loops_ = 0;
    // One name for each open WITH, innermost last.
    std::vector<std::string> holders_;
};

} // namespace

std::unique_ptr<Program> parseProgram(Interpreter& in, std::string_view text, const std::string& name)
{
    return ProgramParser(in, programLines(text), name).parse();
}

} // namespace kw::rt

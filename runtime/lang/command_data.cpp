// The data commands over the work areas: selecting and opening tables,
// moving the record pointer, scoped bulk commands, index tags, scatter and
// gather, cursors, and the switches of an area (order, filter, relations).
// What has no engine underneath yet (ALTER TABLE, the query subset, COPY TO
// with a condition) raises the "not available" error when it runs.
#include "runtime/lang/command_support.h"
#include "runtime/table/scope_clause.h"
#include "runtime/os/paths.h"
#include "runtime/table/cursor.h"
#include "runtime/table/scatter.h"
#include "runtime/table/scope.h"
#include "runtime/table/text_copy.h"
#include "runtime/table/work_areas.h"

#include <cctype>

namespace kw::rt::cmd {

namespace {

// Stored code names files in the platform's spelling, below the program
// folder; a name without an extension gets the command's.
std::string withExtension(const std::string& path, const char* ext)
{
    // Only a dot after the last slash counts as an extension: `old.d\stock` becomes
    // `old.d\stock.dbf`, while `stock.bak` stays as it is.
    const size_t slash = path.find_last_of("\\/");
    const size_t dot = path.find('.', slash == std::string::npos ? 0 : slash + 1);
    return dot == std::string::npos ? path + ext : path;
}

// Opens nothing itself; it turns a stored name into the native path of a file that is already
// there, or raises FileNotFound with the extension added, so the message shows what was looked
// for.
std::string existingFile(const std::string& path, const char* ext)
{
    const std::string p = withExtension(path, ext);
    const std::optional<std::string> native = resolveExisting(p, Containment::Required);
    if (!native)
        throw RuntimeError(err::FileNotFound, "File '" + p + "' does not exist.");
    return *native;
}

// The counterpart of existingFile for output: the same extension rule, but the file need not exist
// yet.
std::string newFile(const std::string& path, const char* ext)
{
    return resolveForCreate(withExtension(path, ext), Containment::Required);
}

// The commands call this when they run, not while they are parsed, so a text can be parsed before
// the work areas exist.
WorkAreas& areas(Interpreter& in)
{
    if (!in.workAreas())
        throwNotAvailable("the work areas");
    return *in.workAreas();
}

// IN n | IN alias | IN (expr); none: the selected area.
struct AreaRef {
    // Kept apart from the name, so that a missing IN can be told from one whose text is empty.
    bool given = false;
    NameArg name;
};

// Used while parsing; the name is turned into a number later, by areaNumber, because aliases and
// the selection can change between runs.
AreaRef areaRef(Interpreter& in, const std::string& text, bool given)
{
    AreaRef r;
    r.given = given;
    if (given) {
        if (trimBlanks(text).empty())
            throwSyntax("IN needs a work area or alias");
        r.name = nameArg(in, text);
    }
    return r;
}

// An empty text gives false, as do `-3` and `2.5`: only unsigned whole numbers pass.
bool allDigits(const std::string& s)
{
    if (s.empty())
        return false;
    // The cast is needed because isdigit is undefined for negative values, which bytes above 127
    // have where char is signed.
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// Resolves an area reference at run time: no IN gives the selected area, a number is taken as the
// area itself, 0 means the lowest free area, and a text is looked up as an alias.
int areaNumber(Interpreter& in, const AreaRef& r)
{
    WorkAreas& a = areas(in);
    if (!r.given)
        return a.selected();
    std::string alias;
    if (r.name.expr.valid()) {
        const Value v = in.eval(r.name.expr);
        if (v.isNumber()) {
            const double d = v.number();
            // The negated test also refuses a NaN, which must not reach the cast below.
            if (!(d >= 0 && d <= 32767))
                throwInvalidArgument();
            return d == 0 ? a.lowestFree() : static_cast<int>(d);
        }
        alias = trimBlanks(v.text());
    } else {
        alias = r.name.literal;
    }
    // Digits name an area by number even when they arrive as text: `IN 3` and an expression that
    // gives "3" both lead to area 3.
    if (allDigits(alias)) {
        const int n = std::stoi(alias);
        return n == 0 ? a.lowestFree() : n;
    }
    const int n = a.areaOf(alias);
    // areaOf answers 0 for an unknown alias, so 0 cannot go on as an area number.
    if (n == 0)
        throwAliasNotFound(alias);
    return n;
}

// Resolves the reference anew at each call, so a command that is run twice follows a change of
// selection or alias in between.
WorkArea& areaAt(Interpreter& in, const AreaRef& r) { return areas(in).at(areaNumber(in, r)); }

// A command text taken apart into its body and its scope clauses, plus the
// other keywords asked for.
struct Scoped {
    // What remains for the command itself once the scope words are taken out, such as `price WITH
    // 0` in a REPLACE.
    std::string body;
    ScopeClause scope;
    Clauses other;
};

// Splits at the scope keywords and then puts back what they swallowed: in `REPLACE ALL price WITH
// 0` the text after ALL is the command's body, not part of the scope. The conditions stay texts in
// the ScopeClause; scanScope takes them at run time.
Scoped scoped(std::string_view text, const std::vector<std::string>& extra)
{
    std::vector<std::string> kws{"ALL", "NEXT", "REST", "RECORD", "FOR", "WHILE"};
    kws.insert(kws.end(), extra.begin(), extra.end());
    Scoped s;
    s.other = parseClauses(text, kws);
    std::string body = s.other.head;
    auto addBody = [&](const std::string& t) {
        if (!t.empty())
            body += (body.empty() ? "" : " ") + t;
    };
    // ALL, REST, NEXT and RECORD exclude each other; the second one finds the range no longer
    // Default and stops the parse.
    auto range = [&](ScopeClause::Range r) {
        if (s.scope.range != ScopeClause::Range::Default)
            throwSyntax("two scopes");
        s.scope.range = r;
    };
    if (s.other.has("ALL")) {
        range(ScopeClause::Range::All);
        addBody(s.other.get("ALL"));
    }
    if (s.other.has("REST")) {
        range(ScopeClause::Range::Rest);
        addBody(s.other.get("REST"));
    }
    for (const char* kw : {"NEXT", "RECORD"}) {
        if (!s.other.has(kw))
            continue;
        range(std::string_view(kw) == "NEXT" ? ScopeClause::Range::Next : ScopeClause::Range::Record);
        const std::string a = s.other.get(kw);
        const size_t blank = a.find_first_of(" \t");
        const std::string count = a.substr(0, blank);
        // Nine digits at most keep the number below 2147483647, so std::stoi cannot overflow.
        if (!allDigits(count) || count.size() > 9)
            throwSyntax(std::string(kw) + " needs a count");
        s.scope.count = std::stoi(count);
        // For `NEXT 5 price WITH 0` the count is 5 and `price WITH 0` goes to the body.
        addBody(blank == std::string::npos ? std::string() : trimBlanks(a.substr(blank)));
    }
    if (s.other.has("FOR")) {
        s.scope.forCondition = s.other.get("FOR");
        if (s.scope.forCondition.empty())
            throwSyntax("FOR needs a condition");
    }
    if (s.other.has("WHILE")) {
        s.scope.whileCondition = s.other.get("WHILE");
        if (s.scope.whileCondition.empty())
            throwSyntax("WHILE needs a condition");
    }
    s.body = body;
    return s;
}

std::vector<std::string> fieldList(const std::string& text)
{
    std::vector<std::string> out;
    for (const std::string& f : splitArguments(text))
        out.push_back(upperText(f));
    return out;
}

CommandPtr parseSelect(Interpreter& in, std::string_view rest)
{
    const std::vector<CommandWord> w = topLevelWords(rest);
    // FROM may follow a long field list, so the whole text is searched before it is taken for a
    // work area.
    for (const CommandWord& word : w)
        if (word.upper == "FROM")
            return parseQuery(in, rest);
    const std::string t = trimBlanks(rest);
    if (t.empty())
        throwSyntax("SELECT needs a work area or alias");
    AreaRef r = areaRef(in, t, true);
    // `SELECT 0` reaches areaNumber's zero case and selects the lowest free area.
    return simple([r](Interpreter& in) { areas(in).select(areaNumber(in, r)); });
}

CommandPtr parseUse(Interpreter& in, std::string_view rest)
{
    // EXCLUSIVE and AGAIN are listed to keep them out of the file name; exclusive opening follows
    // from the absence of SHARED.
    const Clauses c = parseClauses(rest, {"IN", "ALIAS", "EXCLUSIVE", "SHARED", "AGAIN", "NOUPDATE", "ORDER"});
    const AreaRef where = areaRef(in, c.get("IN"), c.has("IN"));
    if (c.head.empty()) {
        // USE / USE IN x: closes the table of the area.
        return simple([where](Interpreter& in) {
            WorkAreas& a = areas(in);
            const int n = areaNumber(in, where);
            // An area with no table is left alone, so USE in an empty area does nothing.
            if (a.used(n))
                a.close(n);
        });
    }
    const NameArg file = nameArg(in, c.head);
    const NameArg alias = c.has("ALIAS") ? nameArg(in, c.get("ALIAS")) : NameArg{};
    const bool shared = c.has("SHARED");
    const bool readOnly = c.has("NOUPDATE");
    std::string order = c.get("ORDER");
    if (!order.empty()) {
        // `ORDER TAG name` and `ORDER name` both end up as the bare name.
        const std::vector<CommandWord> ow = topLevelWords(order);
        if (!ow.empty() && ow[0].upper == "TAG")
            order = trimBlanks(order.substr(ow[0].end));
    }
    return simple([=](Interpreter& in) {
        WorkAreas& a = areas(in);
        const int n = where.given ? areaNumber(in, where) : a.selected();
        AreaOpenOptions o;
        o.mode = shared ? OpenMode::Shared : OpenMode::Exclusive;
        o.readOnly = readOnly;
        WorkArea& area =
            a.open(n, existingFile(file.value(in), ".dbf"), alias.empty() ? std::string() : alias.value(in), o);
        // Set after the opening, on the area that open returned; an empty order leaves the area as
        // it was opened.
        if (!order.empty())
            area.setOrder(order);
    });
}

// TOP and BOTTOM are tried as keywords first; what is neither is compiled as an expression that
// must give a record number.
CommandPtr parseGo(Interpreter& in, std::string_view rest)
{
    const Clauses c = parseClauses(rest, {"IN", "RECORD"});
    const AreaRef where = areaRef(in, c.get("IN"), c.has("IN"));
    const std::string target = upperText(c.has("RECORD") ? c.get("RECORD") : c.head);
    if (target.empty())
        throwSyntax("GO TOP, BOTTOM or a record number");
    if (keywordMatches(target, "TOP"))
        return simple([where](Interpreter& in) { areaAt(in, where).goTop(); });
    if (keywordMatches(target, "BOTTOM"))
        return simple([where](Interpreter& in) { areaAt(in, where).goBottom(); });
    CompiledExpr e = in.compileExpr(target);
    return simple([where, e](Interpreter& in) {
        const double d = numberOf(in, e);
        // 4294967295 is the largest value of uint32_t; the check keeps the cast defined and, being
        // negated, also stops a NaN. A fraction is cut off: 7.9 goes to record 7.
        if (!(d >= 1 && d <= 4294967295.0))
            throw RuntimeError(err::RecordOutOfRange, "Record is out of range.");
        areaAt(in, where).go(static_cast<uint32_t>(d));
    });
}

CommandPtr parseSkip(Interpreter& in, std::string_view rest)
{
    const Clauses c = parseClauses(rest, {"IN"});
    const AreaRef where = areaRef(in, c.get("IN"), c.has("IN"));
    CompiledExpr e = c.head.empty() ? CompiledExpr() : in.compileExpr(c.head);
    return simple([where, e](Interpreter& in) {
        // Without a count SKIP moves by 1. A negative count is allowed, and the cast cuts toward
        // zero, so -1.5 moves by -1.
        const double d = e.valid() ? numberOf(in, e) : 1;
        if (!(d >= -2147483648.0 && d <= 2147483647.0))
            throwInvalidArgument();
        areaAt(in, where).skip(static_cast<int64_t>(d));
    });
}

CommandPtr parseSeek(Interpreter& in, std::string_view rest)
{
    const Clauses c = parseClauses(rest, {"IN", "ORDER", "TAG"});
    if (c.head.empty())
        throwSyntax("SEEK needs a key");
    const AreaRef where = areaRef(in, c.get("IN"), c.has("IN"));
    CompiledExpr key = in.compileExpr(c.head);
    // TAG wins over ORDER when both are present; with neither the tag is empty, and seek is left
    // to handle that.
    std::string tag = c.has("TAG") ? c.get("TAG") : c.get("ORDER");
    if (!tag.empty()) {
        const std::vector<CommandWord> tw = topLevelWords(tag);
        if (!tw.empty() && tw[0].upper == "TAG")
            tag = trimBlanks(tag.substr(tw[0].end));
    }
    return simple([where, key, tag](Interpreter& in) { areaAt(in, where).seek(in.eval(key), tag); });
}

// A left-over body is an error, since the condition comes in through FOR. The search runs on the
// selected area, as CONTINUE does in parseDataCommand.
CommandPtr parseLocate(Interpreter&, std::string_view rest)
{
    const Scoped s = scoped(rest, {"IN"});
    if (!s.body.empty())
        throwSyntax("LOCATE [scope] FOR condition");
    const ScopeClause scope = s.scope;
    return simple([scope](Interpreter& in) { locate(areas(in).current(), scanScope(scope)); });
}

// Each `field WITH value` pair becomes one ReplaceItem while the command is parsed; at run time
// the list goes to replaceRows together with the scope.
CommandPtr parseReplace(Interpreter& in, std::string_view rest)
{
    const Scoped s = scoped(rest, {"IN"});
    const AreaRef where = areaRef(in, s.other.get("IN"), s.other.has("IN"));
    std::vector<ReplaceItem> items;
    for (const std::string& item : splitArguments(s.body)) {
        const Clauses c = parseClauses(item, {"WITH", "ADDITIVE"});
        if (c.head.empty() || c.get("WITH").empty())
            throwSyntax("REPLACE field WITH value");
        in.compileExpr(c.get("WITH")); // its syntax, now
        std::string field = upperText(c.head);
        const size_t dot = field.find_first_of(".");
        // `stock.price` becomes PRICE, while `m.price` keeps its prefix as M.PRICE.
        if (dot != std::string::npos && field.compare(0, 2, "M.") != 0)
            field = field.substr(dot + 1); // alias.field: the area is IN's or the selected one
        items.push_back(ReplaceItem{field, BoundExpr(c.get("WITH")), std::nullopt});
    }
    if (items.empty())
        throwSyntax("REPLACE needs a field");
    const ScopeClause scope = s.scope;
    return simple([where, items, scope](Interpreter& in) { replaceRows(areaAt(in, where), items, scanScope(scope)); });
}

// DELETE and RECALL share this one, as they differ only in the final call and the error text; both
// work in the area given by IN.
CommandPtr parseRowFlag(Interpreter& in, std::string_view rest, bool del)
{
    const Scoped s = scoped(rest, {"IN"});
    if (!s.body.empty())
        throwSyntax(std::string(del ? "DELETE" : "RECALL") + " [scope]");
    const AreaRef where = areaRef(in, s.other.get("IN"), s.other.has("IN"));
    const ScopeClause scope = s.scope;
    return simple([where, scope, del](Interpreter& in) {
        WorkArea& a = areaAt(in, where);
        del ? deleteRows(a, scanScope(scope)) : recallRows(a, scanScope(scope));
    });
}

CommandPtr parseDeleteData(Interpreter& in, std::string_view rest)
{
    const std::vector<CommandWord> w = topLevelWords(rest);
    // DELETE TAG removes index tags, not rows; TAG must be the first thing after the verb, or the
    // text is read as a row scope.
    if (!w.empty() && w[0].upper == "TAG" && trimBlanks(rest.substr(0, w[0].begin)).empty()) {
        const Clauses c = parseClauses(rest.substr(w[0].end), {"IN", "OF"});
        const AreaRef where = areaRef(in, c.get("IN"), c.has("IN"));
        const std::string tags = upperText(c.head);
        if (tags.empty())
            throwSyntax("DELETE TAG name | ALL");
        if (tags == "ALL")
            return simple([where](Interpreter& in) { areaAt(in, where).deleteAllTags(); });
        const std::vector<std::string> names = fieldList(tags);
        return simple([where, names](Interpreter& in) {
            // One tag at a time: if a later name throws, the earlier tags are already gone.
            for (const std::string& n : names)
                areaAt(in, where).deleteTag(n);
        });
    }
    return parseRowFlag(in, rest, true);
}

// APPEND FROM ARRAY name: one row per array row, values to fields by position.
CommandPtr appendFromArray(Interpreter&, std::string_view rest)
{
    const Clauses c = parseClauses(rest, {"FOR", "FIELDS"});
    const std::string name = plainVariableName(c.head);
    if (name.empty())
        throwSyntax("APPEND FROM ARRAY name");
    if (c.has("FOR"))
        return notAvailable("APPEND FROM ARRAY ... FOR");
    const std::vector<std::string> fields = fieldList(c.get("FIELDS"));
    return simple([name, fields](Interpreter& in) {
        WorkArea& area = areas(in).current();
        const ArrayValue& arr = in.globals().array(name);
        // An array of one dimension counts as a single row: a(3) gives 1 row with 3 columns,
        // a(2,3) gives 2 rows with 3 columns.
        const int rows = arr.twoDimensional() ? arr.rows() : 1;
        const int cols = arr.twoDimensional() ? arr.cols() : arr.rows();
        // The field positions are settled once, before a row is added: the listed fields in their
        // order, or the table's own.
        std::vector<int> targets;
        if (fields.empty())
            for (int i = 0; i < area.table().fieldCount(); ++i)
                targets.push_back(i);
        else
            for (const std::string& f : fields)
                targets.push_back(area.fieldIndex(f));
        // Arrays count from 1 and `targets` from 0, hence k + 1 beside targets[k].
        for (int r = 1; r <= rows; ++r) {
            std::vector<std::pair<int, Value>> row;
            // The shorter side sets the end: with 5 columns and 3 fields the last 2 columns are
            // ignored, with 3 columns and 5 fields the last 2 fields keep what appendBlank gave
            // them.
            for (int k = 0; k < cols && k < static_cast<int>(targets.size()); ++k)
                row.emplace_back(targets[static_cast<size_t>(k)],
                                 arr.twoDimensional() ? arr.at(r, k + 1) : arr.at(k + 1));
            area.appendBlank();
            area.replace(row);
        }
    });
}

// Three forms part here: BLANK adds an empty row, FROM ARRAY goes to appendFromArray, and FROM
// with a file name reads a table or a text file.
CommandPtr parseAppend(Interpreter& in, std::string_view rest)
{
    const std::vector<CommandWord> w = topLevelWords(rest);
    if (!w.empty() && w[0].upper == "BLANK") {
        const Clauses c = parseClauses(rest.substr(w[0].end), {"IN"});
        const AreaRef where = areaRef(in, c.get("IN"), c.has("IN"));
        return simple([where](Interpreter& in) { areaAt(in, where).appendBlank(); });
    }
    if (w.empty() || w[0].upper != "FROM")
        throwSyntax("APPEND BLANK or APPEND FROM");
    const std::string afterFrom = trimBlanks(rest.substr(w[0].end));
    const std::vector<CommandWord> fw = topLevelWords(afterFrom);
    if (!fw.empty() && fw[0].begin == 0 && fw[0].upper == "ARRAY")
        return appendFromArray(in, std::string_view(afterFrom).substr(fw[0].end));
    const Clauses c = parseClauses(rest.substr(w[0].end), {"FOR", "FIELDS", "TYPE", "DELIMITED", "SDF", "CSV"});
    if (c.head.empty())
        throwSyntax("APPEND FROM needs a file");
    const NameArg file = nameArg(in, c.head);
    const std::vector<std::string> fields = fieldList(c.get("FIELDS"));
    // A format word or TYPE makes the source a text file; without them it is read as a table.
    const bool text = c.has("DELIMITED") || c.has("SDF") || c.has("CSV") || c.has("TYPE");
    const bool csv = c.has("CSV") || upperText(c.get("TYPE")) == "CSV";
    const bool sdf = c.has("SDF") || upperText(c.get("TYPE")) == "SDF";
    const std::string forCond = c.get("FOR");
    // Row conditions are applied on the text path only, through the ScanScope set there.
    if (!text && !forCond.empty())
        return notAvailable("APPEND FROM with FOR");
    return simple([=](Interpreter& in) {
        WorkArea& a = areas(in).current();
        if (text) {
            TextCopyOptions o;
            o.format = csv ? TextFormat::Csv : sdf ? TextFormat::Sdf : TextFormat::Delimited;
            o.fields = fields;
            if (!forCond.empty())
                o.scope = ScanScope::forRows(BoundExpr(forCond));
            appendFromText(a, existingFile(file.value(in), ".txt"), o);
            return;
        }
        AppendOptions o;
        o.fields = fields;
        a.appendFrom(existingFile(file.value(in), ".dbf"), o);
    });
}

// Only COPY TO is handled; another word after COPY gives a command that raises the error naming
// it.
CommandPtr parseCopyTo(Interpreter& in, std::string_view rest)
{
    const std::vector<CommandWord> w = topLevelWords(rest);
    if (w.empty() || w[0].upper != "TO")
        return notAvailable("COPY " + (w.empty() ? std::string() : w[0].upper));
    const Scoped s = scoped(rest.substr(w[0].end), {"FIELDS", "TYPE", "DELIMITED", "SDF", "CSV"});
    if (s.body.empty())
        throwSyntax("COPY TO needs a file");
    if (upperText(s.body).rfind("ARRAY", 0) == 0)
        return notAvailable("COPY TO ARRAY");
    const NameArg file = nameArg(in, s.body);
    const std::vector<std::string> fields = fieldList(s.other.get("FIELDS"));
    const std::string type = upperText(s.other.get("TYPE"));
    const bool csv = s.other.has("CSV") || type == "CSV";
    const bool sdf = s.other.has("SDF") || type == "SDF";
    // The three formats can be written as words of their own or after TYPE; `TYPE CSV` and `CSV`
    // mean the same.
    const bool text = csv || sdf || s.other.has("DELIMITED") || type == "DELIMITED";
    // A TYPE outside the three is refused here instead of falling through to the table copy below.
    if (s.other.has("TYPE") && !text)
        return notAvailable("COPY TO ... TYPE " + type);
    const ScopeClause scope = s.scope;
    return simple([=](Interpreter& in) {
        // The source is the area selected when the command runs; the target goes through newFile,
        // so `.txt` or `.dbf` is added to a name without an extension.
        WorkArea& a = areas(in).current();
        if (text) {
            TextCopyOptions o;
            o.format = csv ? TextFormat::Csv : sdf ? TextFormat::Sdf : TextFormat::Delimited;
            o.fields = fields;
            o.scope = scanScope(scope);
            copyToText(a, newFile(file.value(in), ".txt"), o);
            return;
        }
        copyToTable(a, newFile(file.value(in), ".dbf"), fields, scanScope(scope));
    });
}

// The name after TO is required, and a left-over body is refused, so apart from the scope words
// nothing else can stand before it.
CommandPtr parseCount(Interpreter&, std::string_view rest)
{
    const Scoped s = scoped(rest, {"TO", "IN"});
    const std::string var = plainVariableName(s.other.get("TO"));
    if (var.empty() || !s.body.empty())
        throwSyntax("COUNT [scope] TO name");
    const ScopeClause scope = s.scope;
    return simple([var, scope](Interpreter& in) {
        // Counted before the variable is written, so a FOR condition that reads the same variable
        // sees its old value.
        const uint32_t n = countRows(areas(in).current(), scanScope(scope));
        in.globals().assign(var, Value::numeric(n, 0));
    });
}

CommandPtr parseSum(Interpreter&, std::string_view rest)
{
    const Scoped s = scoped(rest, {"TO", "IN"});
    const std::vector<std::string> exprs = splitArguments(s.body);
    std::vector<std::string> vars;
    // A target that is no plain name is kept as an empty entry, so the counts can be compared
    // first and the bad name is reported by the loop below.
    for (const std::string& v : splitArguments(s.other.get("TO")))
        vars.push_back(plainVariableName(v));
    if (exprs.empty() || vars.size() != exprs.size())
        throwSyntax("SUM expressions TO as many names");
    for (const std::string& v : vars)
        if (v.empty())
            throwSyntax("SUM ... TO names");
    const ScopeClause scope = s.scope;
    return simple([exprs, vars, scope](Interpreter& in) {
        std::vector<BoundExpr> e;
        for (const std::string& x : exprs)
            e.emplace_back(x);
        // Results pair with names by position, and the sums are finished before the first variable
        // is assigned: in `SUM a, b TO x, y` x gets the sum of a.
        const std::vector<Value> sums = sumRows(areas(in).current(), e, scanScope(scope));
        for (size_t i = 0; i < vars.size() && i < sums.size(); ++i)
            in.globals().assign(vars[i], sums[i]);
    });
}

CommandPtr parseIndex(Interpreter& in, std::string_view rest)
{
    const std::vector<CommandWord> w = topLevelWords(rest);
    if (w.empty() || w[0].upper != "ON")
        throwSyntax("INDEX ON key TAG name");
    const Clauses c = parseClauses(rest.substr(w[0].end), {"TAG", "TO", "FOR", "DESCENDING", "ASCENDING", "ADDITIVE",
                                                           "UNIQUE", "CANDIDATE", "COMPACT", "OF"});
    // TAG and TO exclude each other and one of them is needed: equal answers mean both or neither.
    if (c.head.empty() || (c.has("TAG") == c.has("TO")))
        throwSyntax("INDEX ON key TAG name | TO file");
    if (c.has("UNIQUE") || c.has("CANDIDATE"))
        return notAvailable("INDEX ... UNIQUE");
    // Checks the key's syntax now; the index routines below receive the text.
    in.compileExpr(c.head);
    const std::string key = c.head, forCond = c.get("FOR");
    const bool desc = c.has("DESCENDING");
    const bool tag = c.has("TAG");
    const NameArg name = nameArg(in, tag ? c.get("TAG") : c.get("TO"));
    return simple([=](Interpreter& in) {
        WorkArea& a = areas(in).current();
        // TAG hands the name straight to the area; TO writes a separate file, so its name passes
        // through newFile and gets `.idx`.
        if (tag)
            a.indexOn(key, name.value(in), desc, forCond);
        else
            a.indexToFile(key, newFile(name.value(in), ".idx"), desc, forCond);
    });
}

CommandPtr parseScatterGather(std::string_view rest, bool scatter)
{
    const Clauses c = parseClauses(rest, {"MEMVAR", "MEMO", "BLANK", "FIELDS", "NAME", "TO", "FROM"});
    // Only the MEMVAR form is supported. The keywords of the other forms are parsed so that they
    // can be recognised and refused as not available.
    if (!c.has("MEMVAR") || c.has("FIELDS") || c.has("NAME") || c.has("TO") || c.has("FROM") || !c.head.empty())
        return notAvailable(scatter ? "SCATTER without MEMVAR" : "GATHER without MEMVAR");
    const bool memo = c.has("MEMO"), blank = c.has("BLANK");
    if (scatter)
        return simple(
            [memo, blank](Interpreter& in) { scatterMemvar(areas(in).current(), in.globals(), memo, blank); });
    return simple([memo](Interpreter& in) { gatherMemvar(areas(in).current(), in.globals(), memo); });
}

// name type(width[, decimals]) [NULL|NOT NULL], ... as CREATE CURSOR takes them.
std::vector<FieldDef> fieldDefinitions(const std::string& text)
{
    std::vector<FieldDef> out;
    for (const std::string& item : splitArguments(text)) {
        FieldDef f;
        const size_t blank = item.find_first_of(" \t");
        if (blank == std::string::npos)
            throwSyntax("a field needs a type: " + item);
        f.name = upperText(item.substr(0, blank));
        std::string rest = trimBlanks(item.substr(blank));
        const std::string up = upperText(rest);
        // `NOT NULL` contains ` NULL` as well, so the first search alone would make such a field
        // nullable.
        f.nullable = up.find(" NULL") != std::string::npos && up.find("NOT NULL") == std::string::npos;
        // The type ends at the parenthesis, or at the first blank when there is none: `N(8,2)
        // NULL` gives N, `D NULL` gives D.
        const size_t open = rest.find('(');
        const std::string type =
            upperText(trimBlanks(rest.substr(0, open == std::string::npos ? rest.find(' ') : open)));
        if (type.empty())
            throwSyntax("a field needs a type: " + item);
        // Only the first letter is kept: `CHAR(10)` and `C(10)` both give C with width 10.
        f.type = type[0];
        if (open != std::string::npos) {
            const size_t close = rest.find(')', open);
            if (close == std::string::npos)
                throwSyntax("missing )");
            const std::vector<std::string> sizes = splitArguments(rest.substr(open + 1, close - open - 1));
            if (sizes.empty() || sizes.size() > 2 || !allDigits(sizes[0]) ||
                (sizes.size() == 2 && !allDigits(sizes[1])))
                throwSyntax("field size: " + item);
            // At most five digits of the width and three of the decimals are read, which keeps
            // std::stoi in range. `N(8,2)` gives width 8 and decimals 2.
            f.width = std::stoi(sizes[0].substr(0, 5));
            if (sizes.size() == 2)
                f.decimals = std::stoi(sizes[1].substr(0, 3));
        }
        out.push_back(std::move(f));
    }
    if (out.empty())
        throwSyntax("CREATE CURSOR needs fields");
    return out;
}

CommandPtr parseCreate(Interpreter& in, std::string_view rest)
{
    const std::vector<CommandWord> w = topLevelWords(rest);
    if (w.empty() || w[0].upper != "CURSOR")
        return notAvailable("CREATE " + (w.empty() ? std::string() : w[0].upper));
    const std::string t = trimBlanks(rest.substr(w[0].end));
    const size_t open = t.find('(');
    // The find comes first: once a parenthesis is found t is not empty, so t.back() is valid.
    if (open == std::string::npos || t.back() != ')')
        throwSyntax("CREATE CURSOR alias (fields)");
    const NameArg alias = nameArg(in, trimBlanks(t.substr(0, open)));
    const std::vector<FieldDef> fields = fieldDefinitions(t.substr(open + 1, t.size() - open - 2));
    return simple([alias, fields](Interpreter& in) {
        WorkAreas& a = areas(in);
        const std::string name = alias.value(in);
        // An alias already in use keeps its area, which the new cursor takes over; otherwise the
        // cursor goes to the selected area.
        const int existing = a.areaOf(name);
        createCursor(a, existing ? existing : a.selected(), name, fields);
    });
}

// Takes two forms: values written out, or FROM MEMVAR, which fills the new row from variables. The
// alias is looked up when the command runs.
CommandPtr parseInsert(Interpreter& in, std::string_view rest)
{
    const std::vector<CommandWord> w = topLevelWords(rest);
    if (w.empty() || w[0].upper != "INTO")
        throwSyntax("INSERT INTO alias (fields) VALUES (values)");
    const Clauses c = parseClauses(rest.substr(w[0].end), {"VALUES", "FROM"});
    std::string head = c.head;
    std::vector<std::string> fields;
    const size_t open = head.find('(');
    if (open != std::string::npos) {
        // In `stock (code, qty)` the list CODE, QTY is cut from the end and `stock` is left as the
        // alias.
        if (head.back() != ')')
            throwSyntax("missing )");
        fields = fieldList(head.substr(open + 1, head.size() - open - 2));
        head = trimBlanks(head.substr(0, open));
    }
    const std::string alias = head;
    if (alias.empty())
        throwSyntax("INSERT INTO needs an alias");
    if (c.has("FROM")) {
        if (upperText(c.get("FROM")) != "MEMVAR")
            return notAvailable("INSERT INTO ... FROM " + c.get("FROM"));
        return simple([alias](Interpreter& in) {
            WorkAreas& a = areas(in);
            const int n = a.areaOf(alias);
            if (!n)
                throwAliasNotFound(alias);
            WorkArea& area = a.at(n);
            // gatherMemvar is given only the area, so the blank row must be there before it
            // writes.
            area.appendBlank();
            gatherMemvar(area, in.globals(), true);
        });
    }
    std::string values = c.get("VALUES");
    // The size test comes first because front() and back() need a text that is not empty.
    if (values.size() < 2 || values.front() != '(' || values.back() != ')')
        throwSyntax("VALUES (values)");
    std::vector<CompiledExpr> exprs;
    for (const std::string& v : splitArguments(values.substr(1, values.size() - 2)))
        exprs.push_back(in.compileExpr(v));
    if (!fields.empty() && fields.size() != exprs.size())
        throwSyntax("as many values as fields");
    return simple([alias, fields, exprs](Interpreter& in) {
        WorkAreas& a = areas(in);
        const int n = a.areaOf(alias);
        if (!n)
            throwAliasNotFound(alias);
        WorkArea& area = a.at(n);
        std::vector<std::pair<int, Value>> row;
        for (size_t i = 0; i < exprs.size(); ++i) {
            // Without a field list value i goes to field i; with one, each name is looked up in
            // the table.
            const int index = fields.empty() ? static_cast<int>(i) : area.fieldIndex(fields[i]);
            row.emplace_back(index, in.eval(exprs[i])); // values first: a failing one appends nothing
        }
        area.appendBlank();
        area.replace(row);
    });
}

// A bare CLOSE and the TABLES, DATABASES and ALL forms do the same thing here; INDEXES concerns
// the selected area only.
CommandPtr parseClose(Interpreter&, std::string_view rest)
{
    const std::string what = upperText(trimBlanks(rest));
    if (what.empty() || keywordMatches(what, "TABLES") || keywordMatches(what, "DATABASES") || what == "ALL" ||
        what == "TABLES ALL" || what == "DATABASES ALL")
        return simple([](Interpreter& in) { areas(in).closeAll(); });
    if (keywordMatches(what, "INDEXES"))
        return simple([](Interpreter& in) { areas(in).current().closeStandaloneIndexes(); });
    return notAvailable("CLOSE " + what);
}

// UNLOCK [RECORD n] [IN area] | UNLOCK ALL: the record and table locks of
// one work area (the selected one), of one record, or of every area.
CommandPtr parseUnlock(Interpreter& in, std::string_view rest)
{
    const Clauses c = parseClauses(rest, {"RECORD", "IN", "ALL"});
    // ALL stands alone: it goes neither with RECORD or IN nor with text after it.
    if (!trimBlanks(c.head).empty() || (c.has("ALL") && (c.has("RECORD") || c.has("IN"))) ||
        (c.has("ALL") && !trimBlanks(c.get("ALL")).empty()))
        throwSyntax("UNLOCK [RECORD n] [IN area] | UNLOCK ALL");
    if (c.has("ALL"))
        return simple([](Interpreter& in) {
            WorkAreas& a = areas(in);
            for (int n : a.openAreas())
                a.at(n).unlock();
        });
    const AreaRef where = areaRef(in, c.get("IN"), c.has("IN"));
    if (c.has("RECORD")) {
        if (trimBlanks(c.get("RECORD")).empty())
            throwSyntax("UNLOCK RECORD needs a record number");
        CompiledExpr record = in.compileExpr(c.get("RECORD"));
        return simple([where, record](Interpreter& in) {
            const double n = numberOf(in, record);
            // Record numbers start at 1 and must fit uint32_t; a fraction is cut off by the cast.
            if (!(n >= 1 && n <= 4294967295.0))
                throwInvalidArgument();
            areaAt(in, where).unlockRecord(static_cast<uint32_t>(n));
        });
    }
    return simple([where](Interpreter& in) { areaAt(in, where).unlock(); });
}

// Text after FLUSH is not looked at; the open areas are flushed one after the other, whichever is
// selected.
CommandPtr parseFlush(Interpreter&, std::string_view)
{
    return simple([](Interpreter& in) {
        WorkAreas& a = areas(in);
        for (int n : a.openAreas())
            a.at(n).flush();
    });
}

} // namespace

// Verbs are compared exactly, so they must arrive in upper case and unabbreviated. For an unknown
// verb the result is a command that raises the not-available error, not null.
CommandPtr parseDataCommand(Interpreter& in, const std::string& verb, std::string_view rest)
{
    if (verb == "SELECT")
        return parseSelect(in, rest);
    if (verb == "USE")
        return parseUse(in, rest);
    if (verb == "GO" || verb == "GOTO")
        return parseGo(in, rest);
    if (verb == "SKIP")
        return parseSkip(in, rest);
    if (verb == "SEEK")
        return parseSeek(in, rest);
    if (verb == "LOCATE")
        return parseLocate(in, rest);
    if (verb == "CONTINUE")
        return simple([](Interpreter& in) { continueLocate(areas(in).current()); });
    if (verb == "REPLACE")
        return parseReplace(in, rest);
    if (verb == "DELETE")
        return parseDeleteData(in, rest);
    if (verb == "RECALL")
        return parseRowFlag(in, rest, false);
    if (verb == "APPEND")
        return parseAppend(in, rest);
    if (verb == "COPY")
        return parseCopyTo(in, rest);
    if (verb == "PACK")
        return simple([](Interpreter& in) { areas(in).current().pack(); });
    if (verb == "ZAP") {
        const Clauses c = parseClauses(rest, {"IN"});
        const AreaRef where = areaRef(in, c.get("IN"), c.has("IN"));
        return simple([where](Interpreter& in) { areaAt(in, where).zap(); });
    }
    if (verb == "COUNT")
        return parseCount(in, rest);
    if (verb == "SUM")
        return parseSum(in, rest);
    if (verb == "INDEX")
        return parseIndex(in, rest);
    if (verb == "SCATTER")
        return parseScatterGather(rest, true);
    if (verb == "GATHER")
        return parseScatterGather(rest, false);
    if (verb == "CREATE")
        return parseCreate(in, rest);
    if (verb == "INSERT")
        return parseInsert(in, rest);
    if (verb == "FLUSH")
        return parseFlush(in, rest);
    if (verb == "UNLOCK")
        return parseUnlock(in, rest);
    if (verb == "CLOSE")
        return parseClose(in, rest);
    return notAvailable(verb + " (work areas)");
}

// Returns null for an option it does not know, so the caller can tell that from a refused one,
// which gives a command. Options are matched in the order written here.
CommandPtr parseSetData(Interpreter& in, const std::string& option, std::string_view rest)
{
    // Tells a missing TO (no value) from a TO with nothing after it (an empty text), because the
    // latter resets the order or the filter.
    auto toPart = [&](std::string_view r) {
        const std::string t = trimBlanks(r);
        const std::vector<CommandWord> w = topLevelWords(t);
        if (w.empty() || w[0].begin != 0 || w[0].upper != "TO")
            return std::optional<std::string>();
        return std::optional<std::string>(trimBlanks(std::string_view(t).substr(w[0].end)));
    };
    if (keywordMatches(option, "ORDER")) {
        const std::optional<std::string> v = toPart(rest);
        if (!v)
            throwSyntax("SET ORDER TO [TAG] name");
        const Clauses c = parseClauses(*v, {"TAG", "IN", "OF", "ASCENDING", "DESCENDING"});
        const AreaRef where = areaRef(in, c.get("IN"), c.has("IN"));
        const std::string head = c.has("TAG") ? c.get("TAG") : c.head;
        if (c.has("DESCENDING"))
            return notAvailable("SET ORDER ... DESCENDING");
        if (allDigits(head)) {
            // A number picks a tag by position: 0 sets an empty order, and a position without a
            // tag raises TagNotFound.
            const int pos = std::stoi(head.substr(0, 5));
            return simple([where, pos](Interpreter& in) {
                WorkArea& a = areaAt(in, where);
                if (pos == 0) {
                    a.setOrder("");
                    return;
                }
                const std::string t = a.tagName(pos);
                if (t.empty())
                    throw RuntimeError(err::TagNotFound, "Index tag is not found.");
                a.setOrder(t);
            });
        }
        const NameArg tag = head.empty() ? NameArg{} : nameArg(in, head);
        return simple(
            [where, tag](Interpreter& in) { areaAt(in, where).setOrder(tag.empty() ? std::string() : tag.value(in)); });
    }
    if (keywordMatches(option, "FILTER")) {
        const std::optional<std::string> v = toPart(rest);
        if (!v)
            throwSyntax("SET FILTER TO [condition]");
        const Clauses c = parseClauses(*v, {"IN"});
        const AreaRef where = areaRef(in, c.get("IN"), c.has("IN"));
        const std::string cond = c.head;
        if (!cond.empty())
            in.compileExpr(cond);
        return simple([where, cond](Interpreter& in) {
            WorkArea& a = areaAt(in, where);
            if (cond.empty())
                a.clearFilter();
            else
                a.setFilter(BoundExpr(cond));
        });
    }
    if (keywordMatches(option, "RELATION")) {
        const std::string t = trimBlanks(rest);
        const std::vector<CommandWord> w = topLevelWords(t);
        // `SET RELATION OFF INTO child` drops only the selected area's relations into that child.
        if (!w.empty() && w[0].begin == 0 && w[0].upper == "OFF") {
            const Clauses c = parseClauses(std::string_view(t).substr(w[0].end), {"INTO"});
            const AreaRef child = areaRef(in, c.get("INTO"), true);
            return simple([child](Interpreter& in) { areas(in).current().removeRelationsInto(areaNumber(in, child)); });
        }
        const std::optional<std::string> v = toPart(t);
        if (!v)
            throwSyntax("SET RELATION TO key INTO area");
        const Clauses c = parseClauses(*v, {"ADDITIVE"});
        // The key stays a text and the child a reference; the area number is worked out at run
        // time.
        struct Rel {
            std::string key;
            AreaRef child;
        };
        std::vector<Rel> rels;
        for (const std::string& part : splitArguments(c.head)) {
            const Clauses r = parseClauses(part, {"INTO"});
            if (r.head.empty() || !r.has("INTO"))
                throwSyntax("SET RELATION TO key INTO area");
            in.compileExpr(r.head);
            rels.push_back(Rel{r.head, areaRef(in, r.get("INTO"), true)});
        }
        const bool additive = c.has("ADDITIVE");
        return simple([rels, additive](Interpreter& in) {
            WorkArea& a = areas(in).current();
            // Cleared once before the loop, not inside it, or each relation of the list would
            // remove the one before.
            if (!additive)
                a.clearRelations();
            for (const Rel& r : rels)
                a.setRelation(r.key, areaNumber(in, r.child), true);
        });
    }
    // Known options without support: they give a not-available command instead of the null below.
    static const char* const kData[] = {"INDEX",   "NEAR", "UNIQUE",   "FIELDS", "KEY",
                                        "DEFAULT", "PATH", "DATABASE", "COLLATE"};
    for (const char* d : kData)
        if (keywordMatches(option, d))
            return notAvailable("SET " + std::string(d));
    return nullptr;
}

} // namespace kw::rt::cmd

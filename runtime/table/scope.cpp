#include "runtime/table/scope.h"
#include "runtime/expr/lexer.h"
#include "runtime/table/row_test.h"
#include "runtime/table/work_areas.h"
#include "runtime/value/text_case.h"

#include "runtime/value/error.h"
#include "runtime/value/text_trim.h"

#include <algorithm>
#include <cctype>

namespace kw::rt {

namespace {

uint64_t g_rowsRead = 0;

// --- recognising `<key> <op> <constant>` among the top-level .AND. terms

std::vector<std::string_view> topLevelTerms(std::string_view text)
{
    std::vector<std::string_view> out;
    int depth = 0;
    char quote = 0;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quote) {
            if (c == quote)
                quote = 0;
            continue;
        }
        if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            --depth;
        } else if (depth == 0 && c == '.' && i + 5 <= text.size()) {
            std::string w(text.substr(i, 5));
            for (auto& ch : w)
                ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            if (w == ".AND.") {
                out.push_back(text.substr(start, i - start));
                start = i + 5;
                i += 4;
            }
        }
    }
    out.push_back(text.substr(start));
    return out;
}

// A text that evaluates to the same value on every row: a literal, a bound
// value, or a global value written m.name.
bool isConstant(std::string_view s)
{
    s = trimmedSpacesAndTabs(s);
    if (s.empty())
        return false;
    const char q = s.front();
    if ((q == '\'' || q == '"') && s.size() >= 2 && s.back() == q)
        return s.substr(1, s.size() - 2).find(q) == std::string_view::npos;
    const std::string u = upperAscii(s);
    if (u == ".T." || u == ".F.")
        return true;
    const auto digits = [](std::string_view d) {
        return !d.empty() && std::all_of(d.begin(), d.end(), [](char c) {
            return std::isdigit(static_cast<unsigned char>(c)) || c == '.';
        });
    };
    if (digits(u[0] == '-' ? std::string_view(u).substr(1) : std::string_view(u)))
        return true;
    if (u.rfind("_BOUND(", 0) == 0 && u.back() == ')')
        return digits(std::string_view(u).substr(7, u.size() - 8));
    if (u.rfind("M.", 0) == 0 || u.rfind("M->", 0) == 0) {
        const std::string_view name = std::string_view(u).substr(u[1] == '.' ? 2 : 3);
        return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
        });
    }
    if (u.size() > 3 && u.rfind("{^", 0) == 0 && u.back() == '}')
        return u.find_first_of("(),") == std::string::npos;
    return false;
}

struct KeyTerm {
    std::string_view key;
    KeyOp op;
    std::string_view constant;
};

std::optional<KeyTerm> keyTerm(std::string_view term)
{
    int depth = 0;
    char quote = 0;
    for (size_t i = 0; i < term.size(); ++i) {
        const char c = term[i];
        if (quote) {
            if (c == quote)
                quote = 0;
            continue;
        }
        if (c == '\'' || c == '"') {
            quote = c;
            continue;
        }
        if (c == '(' || c == '[')
            ++depth;
        else if (c == ')' || c == ']')
            --depth;
        if (depth != 0 || (c != '=' && c != '<' && c != '>' && c != '!' && c != '#'))
            continue;
        const char d = i + 1 < term.size() ? term[i + 1] : 0;
        KeyOp op = KeyOp::Eq;
        size_t len = 1;
        if (c == '=')
            len = d == '=' ? 2 : 1;
        else if (c == '<' && d == '=') {
            op = KeyOp::Le;
            len = 2;
        } else if (c == '>' && d == '=') {
            op = KeyOp::Ge;
            len = 2;
        } else if (c == '<' && d != '>')
            op = KeyOp::Lt;
        else if (c == '>')
            op = KeyOp::Gt;
        else
            return std::nullopt; // <>, !=, #: a tag cannot narrow them
        const std::string_view key = trimmedSpacesAndTabs(term.substr(0, i));
        const std::string_view rhs = trimmedSpacesAndTabs(term.substr(i + len));
        if (key.empty() || !isConstant(rhs))
            return std::nullopt;
        return KeyTerm{key, op, rhs};
    }
    return std::nullopt;
}

// The rows a scan visits: a list, or 1 to n in record order (no list of a
// million numbers built for every unordered scan).
class RowList {
public:
    RowList() = default;
    RowList(std::vector<uint32_t> rows) : list_(std::move(rows)) {}
    static RowList upTo(uint32_t n)
    {
        RowList r;
        r.upTo_ = n;
        r.counting_ = true;
        return r;
    }
    size_t size() const noexcept { return counting_ ? upTo_ : list_.size(); }
    bool empty() const noexcept { return size() == 0; }
    uint32_t operator[](size_t i) const noexcept { return counting_ ? static_cast<uint32_t>(i + 1) : list_[i]; }
    // How many rows from i on (at most `most`) follow each other by number.
    size_t runFrom(size_t i, size_t most) const noexcept
    {
        const size_t end = std::min(size(), i + most);
        if (counting_)
            return end - i;
        size_t n = 1;
        while (i + n < end && list_[i + n] == list_[i] + n)
            ++n;
        return n;
    }

private:
    std::vector<uint32_t> list_;
    uint32_t upTo_ = 0;
    bool counting_ = false;
};

struct Plan {
    RowList rows;
    bool servedByTag = false;
    const IndexTag* tag = nullptr; // the rows come in this tag's order: each is checked against it
};

ScanScope::Range effectiveRange(const ScanScope& s, DefaultScope def)
{
    if (s.range != ScanScope::Range::Default)
        return s.range;
    if (!s.whileCondition.empty())
        return ScanScope::Range::Rest;
    if (def == DefaultScope::All || !s.forCondition.empty())
        return ScanScope::Range::All;
    return ScanScope::Range::Next;
}

Plan plan(WorkArea& area, const ScanScope& s, ScanScope::Range range)
{
    Plan p;
    switch (range) {
    case ScanScope::Range::Record:
        if (s.count < 1 || s.count > area.reccount())
            throw RuntimeError(err::RecordOutOfRange, "Record is out of range");
        p.rows = RowList(std::vector<uint32_t>{s.count});
        return p;
    case ScanScope::Range::Next:
    case ScanScope::Range::Rest:
        p.rows = area.orderedRecords(true);
        p.tag = area.controllingTag();
        return p;
    case ScanScope::Range::Default:
    case ScanScope::Range::All: break;
    }
    const std::string& text = s.forCondition.text();
    if (s.whileCondition.empty() && !text.empty() && text.find('&') == std::string::npos) {
        for (std::string_view term : topLevelTerms(text)) {
            const auto kt = keyTerm(term);
            if (!kt)
                continue;
            const Value v = area.evaluate(area.compile(kt->constant));
            const IndexTag* served = nullptr;
            auto rows = area.tagCandidates(kt->key, kt->op, v, &served);
            if (!rows)
                continue;
            const IndexTag* order = area.controllingTag();
            if (order && order != served)
                continue; // the rows must come in the controlling order
            if (!order)
                std::sort(rows->begin(), rows->end());
            p.rows = std::move(*rows);
            p.servedByTag = true;
            p.tag = served;
            return p;
        }
    }
    if (const auto n = area.recordOrderCount()) {
        p.rows = RowList::upTo(*n);
        return p;
    }
    p.rows = area.orderedRecords(false);
    p.tag = area.controllingTag();
    return p;
}

// The FOR and WHILE conditions tested on the rows' bytes (row_test.h),
// for as long as nothing they depend on changes: no filter and no relation
// on the area, the same tables open, the same names defined. A body may
// change any of that; from then on the rows go the general way.
class ByteTests {
public:
    ByteTests(WorkArea& area, const CompiledExpr& forCode, const CompiledExpr& whileCode)
        : areas_(area.owner()), globals_(areas_.globals()), settings_(area.evaluator().settings())
    {
        const auto make = [&](const CompiledExpr& code, std::optional<RowTest>& out) {
            if (!code.valid())
                return true;
            const auto shape = rowShape(area.evaluator(), code, area.number());
            if (shape)
                out = RowTest::make(*shape, area.table().decodePlan());
            return out.has_value();
        };
        on_ = make(forCode, for_) && make(whileCode, while_);
        forTest_ = for_ ? &*for_ : nullptr;
        whileTest_ = while_ ? &*while_ : nullptr;
        stamp_ = areas_.layoutStamp();
        generation_ = globals_.generation();
    }
    ByteTests(const ByteTests&) = delete; // the tests point into it
    ByteTests& operator=(const ByteTests&) = delete;
    bool usable(const WorkArea& area) const
    {
        return on_ && area.filterDepth() == 0 && area.relationCount() == 0 && areas_.layoutStamp() == stamp_ &&
               globals_.generation() == generation_;
    }
    // Absent conditions hold.
    bool forHolds(const uint8_t* rec) const { return !forTest_ || forTest_->test(rec, settings_) == RowTest::kTrue; }
    bool whileHolds(const uint8_t* rec) const
    {
        return !whileTest_ || whileTest_->test(rec, settings_) == RowTest::kTrue;
    }
    // Both conditions over n records; an absent one leaves its answers empty.
    void testMany(const uint8_t* rec, size_t stride, size_t n, std::vector<uint8_t>& forOut,
                  std::vector<uint8_t>& whileOut) const
    {
        forOut.resize(forTest_ ? n : 0);
        whileOut.resize(whileTest_ ? n : 0);
        if (forTest_)
            forTest_->testMany(rec, stride, n, settings_, forOut.data());
        if (whileTest_)
            whileTest_->testMany(rec, stride, n, settings_, whileOut.data());
    }
    // The switches the tests read.
    const LangSettings& testSettings() const noexcept { return settings_; }

private:
    WorkAreas& areas_;
    Globals& globals_;
    const LangSettings& settings_;
    std::optional<RowTest> for_, while_;
    const RowTest* forTest_ = nullptr;
    const RowTest* whileTest_ = nullptr;
    uint64_t stamp_ = 0;
    uint64_t generation_ = 0;
    bool on_ = false;
};

} // namespace

uint64_t rowsReadByLastScan() { return g_rowsRead; }

ScanScope scanScope(const ScopeClause& c)
{
    ScanScope s;
    s.range = static_cast<ScanScope::Range>(static_cast<int>(c.range));
    s.count = c.count > 0 ? static_cast<uint32_t>(c.count) : 0;
    s.forCondition = BoundExpr(c.forCondition);
    s.whileCondition = BoundExpr(c.whileCondition);
    return s;
}

namespace {

enum class Met { Taken, Ended, Passed };

// The rows from rows[i] on that lie one after the other in the read-ahead,
// tested at once on their bytes (RowTest::testMany) without moving the
// pointer to each. The answers are kept for the rows after a body ran,
// while the table, its read-ahead and the switches the tests read stay as
// they were; any change and the rows left are tested again.
class InPlace {
public:
    explicit InPlace(const ByteTests& bytes) : bytes_(bytes) {}

    // Passes over the hidden rows and those the FOR condition leaves out,
    // up to the first row the walk takes or the WHILE condition ends on (i
    // is left on it, and the pointer put there), or to the end of the run
    // (i past the last row passed over).
    Met pass(WorkArea& area, const RowList& rows, size_t& i)
    {
        reload(area, rows, i);
        const size_t start = i;
        Met met = Met::Passed;
        for (; i < to_; ++i) {
            const size_t k = i - from_;
            if (deleted_ && base_[k * len_] == '*')
                continue;
            if (!while_.empty() && while_[k] != RowTest::kTrue) {
                met = Met::Ended;
                break;
            }
            if (for_.empty() || for_[k] == RowTest::kTrue) {
                met = Met::Taken;
                break;
            }
        }
        g_rowsRead += i - start + (met == Met::Passed ? 0 : 1);
        if (met != Met::Passed)
            area.peekRow(rows[i]);
        return met;
    }

    // For a count with no body: adds the rows the walk would take, from
    // rows[i] to the end of the run, to `taken`, without stopping at them.
    // Ended as pass() ends; else i is left past the run.
    Met count(WorkArea& area, const RowList& rows, size_t& i, uint32_t& taken)
    {
        reload(area, rows, i);
        const size_t start = i;
        if (!while_.empty()) {
            for (; i < to_; ++i) {
                const size_t k = i - from_;
                if (deleted_ && base_[k * len_] == '*')
                    continue;
                if (while_[k] != RowTest::kTrue) {
                    g_rowsRead += i - start + 1;
                    area.peekRow(rows[i]);
                    return Met::Ended;
                }
                taken += for_.empty() || for_[k] == RowTest::kTrue;
            }
        } else {
            // No branch per row: a hidden row counts as not taken.
            const int hide = deleted_ ? '*' : 256;
            uint32_t n = 0;
            for (size_t k = i - from_; k < to_ - from_; ++k)
                n += (for_.empty() || for_[k] == RowTest::kTrue) & (base_[k * len_] != hide);
            taken += n;
            i = to_;
        }
        g_rowsRead += i - start;
        return Met::Passed;
    }

private:
    // The answers for the run rows[i] starts, tested again unless those held
    // are still good.
    void reload(WorkArea& area, const RowList& rows, size_t i)
    {
        const uint8_t* rec = area.peekRow(rows[i]);
        const TableFile& t = area.table();
        if (!(i >= from_ && i < to_ && rec == base_ + (i - from_) * len_ && fill_ == t.readAheadFill() &&
              changes_ == t.changeCount() && same()))
            load(t, rows, i, rec);
    }
    void load(const TableFile& t, const RowList& rows, size_t i, const uint8_t* rec)
    {
        const LangSettings& s = bytes_.testSettings();
        const size_t n = rows.runFrom(i, t.heldRows());
        from_ = i;
        to_ = i + n;
        base_ = rec;
        len_ = static_cast<size_t>(t.recordLength());
        fill_ = t.readAheadFill();
        changes_ = t.changeCount();
        exact_ = s.exact;
        ansi_ = s.ansi;
        query_ = s.queryRules;
        deleted_ = settings().deleted;
        bytes_.testMany(rec, len_, n, for_, while_);
    }
    bool same() const
    {
        const LangSettings& s = bytes_.testSettings();
        return exact_ == s.exact && ansi_ == s.ansi && query_ == s.queryRules && deleted_ == settings().deleted;
    }

    const ByteTests& bytes_;
    size_t from_ = 0, to_ = 0, len_ = 0;
    const uint8_t* base_ = nullptr;
    uint64_t fill_ = 0, changes_ = 0;
    bool exact_ = false, ansi_ = false, query_ = false, deleted_ = false;
    std::vector<uint8_t> for_, while_; // empty: no such condition
};

// scanRows, and without a body (null) the count of the rows it would run on.
uint32_t walk(WorkArea& area, const ScanScope& scope, const std::function<bool()>* body, DefaultScope def)
{
    const auto runBody = [body] { return !body || (*body)(); };
    const ScanScope::Range range = effectiveRange(scope, def);
    const uint32_t nextCount = scope.range == ScanScope::Range::Next ? scope.count : 1;
    const CompiledExpr forCode = scope.forCondition.empty() ? CompiledExpr() : area.compile(scope.forCondition.text());
    const CompiledExpr whileCode =
        scope.whileCondition.empty() ? CompiledExpr() : area.compile(scope.whileCondition.text());
    g_rowsRead = 0;
    if ((range == ScanScope::Range::Next || range == ScanScope::Range::Rest) && area.eof())
        return 0;
    if (range == ScanScope::Range::Next && nextCount == 0)
        return 0;
    const Plan p = plan(area, scope, range);
    const ByteTests bytes(area, forCode, whileCode);
    const LangSettings& set = settings();
    // Rows in record order, with no count to keep, are tested in place.
    const bool inPlace = !p.tag && (range == ScanScope::Range::All || range == ScanScope::Range::Rest);
    InPlace run(bytes);
    uint32_t done = 0, visited = 0;
    for (size_t i = 0; i < p.rows.size();) {
        if (inPlace && bytes.usable(area)) {
            if (!body) {
                if (run.count(area, p.rows, i, done) == Met::Ended)
                    return done; // stays on the row that ended it
                continue;
            }
            const Met met = run.pass(area, p.rows, i);
            if (met == Met::Passed)
                continue;
            if (met == Met::Ended)
                return done; // stays on the row that ended it
            const uint32_t r = p.rows[i++];
            ++done;
            if (!runBody()) {
                if (area.eof() || area.recno() != r)
                    area.go(r);
                return done;
            }
            continue;
        }
        const uint32_t r = p.rows[i++];
        bool take = false;
        ++g_rowsRead;
        if (bytes.usable(area)) {
            const uint8_t* rec = area.peekRow(r);
            if (set.deleted && rec[0] == '*')
                continue;
            if (p.tag)
                area.checkTagRow(p.tag);
            if (!bytes.whileHolds(rec))
                return done;
            ++visited;
            take = bytes.forHolds(rec);
        } else {
            area.go(r);
            if (!area.visible())
                continue;
            if (p.tag)
                area.checkTagRow(p.tag);
            if (whileCode.valid() && !area.condition(whileCode))
                return done; // stays on the row that ended it
            ++visited;
            take = !forCode.valid() || area.condition(forCode);
        }
        if (take) {
            ++done;
            if (!runBody()) {
                if (area.eof() || area.recno() != r)
                    area.go(r);
                return done;
            }
        }
        if ((range == ScanScope::Range::Next && visited >= nextCount) || range == ScanScope::Range::Record) {
            if (area.eof() || area.recno() != r)
                area.go(r);
            return done;
        }
    }
    area.goEof();
    return done;
}

} // namespace

uint32_t scanRows(WorkArea& area, const ScanScope& scope, const std::function<bool()>& body, DefaultScope def)
{
    return walk(area, scope, &body, def);
}

namespace {

// Does the condition read nothing but the area's own fields and variables?
// Told from its tokens, and only yes where that is plain: a name before a
// dot or an arrow is m or the area's alias, and nothing is called.
bool readsOwnRowOnly(const WorkArea& area, const std::string& text)
{
    if (text.find('&') != std::string::npos)
        return false;
    std::vector<Token> tokens;
    try {
        tokens = tokenize(text);
    } catch (const RuntimeError&) {
        return false;
    }
    const std::string own = upperAscii(area.alias());
    for (size_t i = 0; i + 1 < tokens.size(); ++i) {
        if (tokens[i].kind != Tok::Ident)
            continue;
        const Tok next = tokens[i + 1].kind;
        if (next == Tok::LParen)
            return false;
        if ((next == Tok::Dot || next == Tok::Arrow) && tokens[i].text != "M" && tokens[i].text != own)
            return false;
    }
    return true;
}

} // namespace

uint32_t scanOwnRows(WorkArea& area, const std::function<bool()>& body)
{
    return scanOwnRows(area, ScanScope::all(), body);
}

uint32_t scanOwnRows(WorkArea& area, const ScanScope& scope, const std::function<bool()>& body)
{
    const bool all = scope.range == ScanScope::Range::All || scope.range == ScanScope::Range::Default;
    if (area.filterDepth() > 0 || !all || !scope.whileCondition.empty() ||
        (!scope.forCondition.empty() && !readsOwnRowOnly(area, scope.forCondition.text())))
        return scanRows(area, scope, body);
    const CompiledExpr forCode = scope.forCondition.empty() ? CompiledExpr() : area.compile(scope.forCondition.text());
    g_rowsRead = 0;
    const Plan p = plan(area, scope, ScanScope::Range::All);
    const bool hideDeleted = settings().deleted;
    uint32_t done = 0;
    for (size_t i = 0; i < p.rows.size(); ++i) {
        const uint32_t r = p.rows[i];
        ++g_rowsRead;
        const uint8_t* rec = area.peekRow(r);
        if (hideDeleted && rec[0] == '*')
            continue;
        if (p.tag)
            area.checkTagRow(p.tag);
        if (forCode.valid() && !area.condition(forCode))
            continue;
        ++done;
        if (!body()) {
            area.go(r);
            return done;
        }
    }
    area.goEof();
    return done;
}

uint32_t countRows(WorkArea& area, const ScanScope& scope) { return walk(area, scope, nullptr, DefaultScope::All); }

namespace {
std::vector<Value> totals(WorkArea& area, const std::vector<BoundExpr>& expressions, const ScanScope& scope,
                          uint32_t& rows)
{
    std::vector<CompiledExpr> code;
    for (const BoundExpr& e : expressions)
        code.push_back(area.compile(e.text()));
    std::vector<double> sums(code.size(), 0.0);
    std::vector<int64_t> units(code.size(), 0);
    std::vector<int> decimals(code.size(), 0);
    std::vector<bool> currency(code.size(), false), seen(code.size(), false);
    rows = scanRows(area, scope, [&] {
        for (size_t i = 0; i < code.size(); ++i) {
            const Value v = area.evaluate(code[i]);
            if (v.isNull())
                continue;
            if (!v.isNumber())
                throw RuntimeError(err::DataTypeMismatch, "Operator/operand type mismatch");
            if (!seen[i])
                currency[i] = v.isCurrency();
            seen[i] = true;
            if (currency[i] && v.isCurrency())
                units[i] += v.currencyUnits();
            else
                currency[i] = false;
            sums[i] += v.number();
            decimals[i] = std::max(decimals[i], std::max(0, v.decimals()));
        }
        return true;
    });
    std::vector<Value> out;
    for (size_t i = 0; i < code.size(); ++i)
        out.push_back(currency[i] ? Value::currency(units[i]) : Value::numeric(sums[i], decimals[i]));
    return out;
}
} // namespace

std::vector<Value> sumRows(WorkArea& area, const std::vector<BoundExpr>& expressions, const ScanScope& scope)
{
    uint32_t rows = 0;
    return totals(area, expressions, scope, rows);
}

std::vector<Value> averageRows(WorkArea& area, const std::vector<BoundExpr>& expressions, const ScanScope& scope)
{
    uint32_t rows = 0;
    std::vector<Value> t = totals(area, expressions, scope, rows);
    for (Value& v : t)
        v = Value::numeric(rows ? v.number() / rows : 0.0, std::max(v.decimals(), 0));
    return t;
}

namespace {
// A write over more rows than one locks the whole shared table for its
// length; one over a single row locks that row (WorkArea::WriteLock).
bool oneRow(const ScanScope& s)
{
    return effectiveRange(s, DefaultScope::CurrentRow) == ScanScope::Range::Record ||
           (effectiveRange(s, DefaultScope::CurrentRow) == ScanScope::Range::Next &&
            (s.range != ScanScope::Range::Next || s.count <= 1));
}

uint32_t writeRows(WorkArea& area, const ScanScope& scope, const std::function<void()>& write)
{
    std::optional<WorkArea::WriteLock> whole;
    if (!oneRow(scope))
        whole.emplace(area, true);
    return scanRows(
        area, scope,
        [&] {
            WorkArea::WriteLock row(area);
            write();
            return true;
        },
        DefaultScope::CurrentRow);
}
} // namespace

uint32_t replaceRows(WorkArea& area, const std::vector<ReplaceItem>& items, const ScanScope& scope)
{
    struct Prepared {
        int field;
        CompiledExpr code;
        std::optional<Value> value;
    };
    std::vector<Prepared> prepared;
    for (const ReplaceItem& it : items) {
        Prepared p{area.fieldIndex(it.field), {}, it.value};
        if (!p.value)
            p.code = area.compile(it.expression.text());
        prepared.push_back(std::move(p));
    }
    return writeRows(area, scope, [&] {
        // One field after the other, as the platform does: a later
        // expression sees the fields replaced before it.
        for (const Prepared& p : prepared)
            area.replace(p.field, p.value ? *p.value : area.evaluate(p.code));
    });
}

uint32_t deleteRows(WorkArea& area, const ScanScope& scope)
{
    return writeRows(area, scope, [&] { area.setDeleted(true); });
}

uint32_t recallRows(WorkArea& area, const ScanScope& scope)
{
    return writeRows(area, scope, [&] { area.setDeleted(false); });
}

bool locate(WorkArea& area, const ScanScope& scope)
{
    LocateMemory& m = area.locateMemory();
    m.active = true;
    m.forCondition = scope.forCondition;
    m.whileCondition = scope.whileCondition;
    bool hit = false;
    scanRows(area, scope, [&] {
        hit = true;
        return false;
    });
    area.setFound(hit);
    return hit;
}

bool continueLocate(WorkArea& area)
{
    LocateMemory& m = area.locateMemory();
    if (!m.active || area.eof()) {
        area.setFound(false);
        return false;
    }
    area.skip(1);
    bool hit = false;
    if (!area.eof())
        scanRows(area, ScanScope::rest(m.forCondition, m.whileCondition), [&] {
            hit = true;
            return false;
        });
    area.setFound(hit);
    return hit;
}

} // namespace kw::rt

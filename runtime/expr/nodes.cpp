/*
 * Evaluates expression trees against open tables and global values, and holds the arithmetic and
 * comparison rules the nodes share. The make functions at the end build the nodes; a result is
 * then pulled from the root down, eval() giving a value, evalLogical() a three-way truth and
 * textView() a text that is lent instead of copied. Lent texts point into a record, a literal or a
 * stored value, so they must be copied before anything that can move the record runs. Lookups are
 * cached inside the nodes and renewed when the layout stamp, the selected area or the store's
 * generation changes. rowShape() and rowOperand() describe a condition as fields and constants, or
 * report that it has no such form.
 */
#include "runtime/expr/nodes.h"

#include "runtime/expr/row_shape.h"
#include "runtime/expr/textcmp.h"
#include "runtime/value/compare.h"
#include "runtime/value/date.h"
#include "runtime/value/text_case.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <typeinfo>

namespace kw::rt {

// Sorts whatever eval() gives into the three answers the logical nodes work with: true, false or
// null. A value of another kind, such as a number, is a type mismatch.
int Node::evalLogical(Evaluator& ev) const
{
    const Value v = eval(ev);
    if (v.isLogical())
        return v.logical() ? kTrue : kFalse;
    if (v.isNull())
        return kNull;
    throwTypeMismatch();
}

// A condition that is just a logical field is a shape by itself. Null tells the caller that the
// node has no such form; a character field standing alone gives null because its type is not 'L'.
std::unique_ptr<RowShape> Node::rowShape(Evaluator& ev, int area) const
{
    RowOperand o;
    if (!rowOperand(ev, area, o) || o.kind != RowOperand::Kind::Field || o.field.type != 'L')
        return nullptr;
    auto s = std::make_unique<RowShape>();
    s->kind = RowShape::Kind::Field;
    s->field = o.field;
    return s;
}

// ---------------------------------------------------------------- caches

const FieldRef* FieldCache::bind(Evaluator& ev, int area, const std::string& name) const
{
    // The last lookup is kept, a failed one included, and repeated only when the context, its
    // layout stamp or the selected area has changed. The name and the requested area are not part
    // of that test, so one cache must serve one name in one area setting. The pointer returned
    // leads into the cache and holds until a later lookup replaces it.
    const DataContext* dc = ev.data();
    if (!dc)
        return nullptr;
    const Evaluator::Binding& b = ev.binding();
    // When the binding is for this context, its own stamp and selected area are used; otherwise
    // the context is asked.
    const uint64_t stamp = b.data == dc ? b.at.stamp : dc->layoutStamp();
    const int sel = b.data == dc ? b.at.selected : dc->selectedArea();
    if (dc != dc_ || stamp != stamp_ || sel != selected_) {
        dc_ = dc;
        stamp_ = stamp;
        selected_ = sel;
        // Area 0 stands for the selected area: with area 3 selected, a request for 0 looks in 3
        // and a request for 5 looks in 5. If no area above 0 results, the miss is cached as an
        // empty ref_.
        area_ = area ? area : sel;
        ref_ = area_ > 0 ? dc->findField(area_, name) : std::nullopt;
    }
    return ref_ ? &*ref_ : nullptr;
}

// The alias decides the area, so unlike bind() this does not look again when another area is
// selected. areaOut lets the caller tell two failures apart: null with an area above 0 means the
// table is open but lacks the field, null without one means the alias names no open table.
const FieldRef* FieldCache::getByAlias(Evaluator& ev, const std::string& alias, const std::string& name,
                                       int* areaOut) const
{
    const DataContext* dc = ev.data();
    if (!dc) {
        *areaOut = 0;
        return nullptr;
    }
    const Evaluator::Binding& b = ev.binding();
    const uint64_t stamp = b.data == dc ? b.at.stamp : dc->layoutStamp();
    if (dc != dc_ || stamp != stamp_) {
        dc_ = dc;
        stamp_ = stamp;
        area_ = dc->areaOf(alias);
        ref_ = area_ > 0 ? dc->findField(area_, name) : std::nullopt;
    }
    *areaOut = area_;
    return ref_ ? &*ref_ : nullptr;
}

// ---------------------------------------------------------------- helpers

namespace {

// Feeds the decimals of a result. A number that is not of the numeric kind, or one with a negative
// count, contributes 0.
int decimalsOf(const Value& v)
{
    if (v.isNumeric())
        return std::max(v.decimals(), 0);
    return 0;
}

[[noreturn]] void divisionByZero() { throw RuntimeError(err::DivisionByZero, "Division by zero."); }

// The gate for results computed in double: infinity and NaN both become the overflow error. A
// negative base with a fractional power, such as pow(-8, 0.5), gives NaN and so ends here too.
Value numberResult(double v, int decimals)
{
    if (!std::isfinite(v))
        throw RuntimeError(err::NumericOverflow, "Numeric overflow. Data was lost.");
    return Value::numeric(v, decimals);
}

// Days (or seconds) added to a date (or date-time); an empty one stays empty,
// counting from nothing has no meaning. A result outside the calendar the
// platform keeps (years 1 to 9999) is an invalid date, never a wrapped value.
Value shiftDate(const Value& d, double days)
{
    const int32_t jd = d.julianDay();
    if (jd == 0)
        return Value::date(0);
    // The sum is formed in double, so a huge count cannot overflow the day number before the range
    // test. Fractions round half away from zero: 2.5 days add 3, and -2.5 take off 3.
    const double to = double(jd) + std::round(days);
    // Written as a negated range so that NaN, which fails both comparisons, is refused as well.
    if (!(to >= double(julianFromYmd(1, 1, 1)) && to <= double(julianFromYmd(9999, 12, 31))))
        throw RuntimeError(err::InvalidDate, "Date/Datetime evaluated to an invalid value.");
    return Value::date(static_cast<int32_t>(to));
}

// The date-time form of shiftDate(), counting in milliseconds: 1.5 seconds add 1500, and anything
// finer is rounded to the nearest millisecond.
Value shiftDateTime(const Value& t, double seconds)
{
    const int64_t ms = t.dateTimeMs();
    if (ms == 0)
        return Value::dateTime(0);
    const double to = double(ms) + std::round(seconds * 1000.0);
    // The upper bound is the start of the day after 31 December 9999 and is itself excluded, so
    // the last day counts in full, up to its final millisecond.
    if (!(to >= double(julianFromYmd(1, 1, 1)) * double(kMsPerDay) &&
          to < double(julianFromYmd(9999, 12, 31) + 1) * double(kMsPerDay)))
        throw RuntimeError(err::InvalidDate, "Date/Datetime evaluated to an invalid value.");
    return Value::dateTime(static_cast<int64_t>(to));
}

[[noreturn]] void currencyOverflow() { throw RuntimeError(err::NumericOverflow, "Numeric overflow. Data was lost."); }

// A currency result from a computed count of ten-thousandths, refused when it
// leaves the 64-bit range instead of wrapping round.
Value currencyFromUnits(double units)
{
    // The bound is 2 to the 63rd, the first double beyond the largest 64-bit integer. It has to be
    // tested before llround(), whose result cannot be relied on when the value does not fit.
    if (!std::isfinite(units) || units >= 9.2233720368547758e18 || units <= -9.2233720368547758e18)
        currencyOverflow();
    return Value::currency(std::llround(units));
}

// Works in units of one ten-thousandth, with at least one side a currency. Sums and differences
// are integers checked for overflow; products and quotients pass through double and are rounded to
// whole units by currencyFromUnits(). arithmetic() keeps Mod and Pow away from here.
Value currencyArith(BinOp op, const Value& l, const Value& r)
{
    int64_t out = 0;
    switch (op) {
    case BinOp::Add:
        if (__builtin_add_overflow(l.currencyUnits(), r.currencyUnits(), &out))
            currencyOverflow();
        return Value::currency(out);
    case BinOp::Sub:
        if (__builtin_sub_overflow(l.currencyUnits(), r.currencyUnits(), &out))
            currencyOverflow();
        return Value::currency(out);
    case BinOp::Mul:
        // Just one side is taken in units, otherwise the factor 10000 would enter twice. A
        // currency of 1.5 is 15000 units; times 2 that gives 30000 units, which is 3.
        return currencyFromUnits(l.isCurrency() ? double(l.currencyUnits()) * r.number()
                                                : l.number() * double(r.currencyUnits()));
    case BinOp::Div:
        if (r.number() == 0)
            divisionByZero();
        // The plain quotient is scaled to units: 1 divided by 3 gives 3333.33, rounded to 3333
        // units, or 0.3333.
        return currencyFromUnits(l.number() / r.number() * 10000.0);
    default: return Value();
    }
}

} // namespace

// Applies an arithmetic operator by the kinds of its operands. Null on either side gives null
// before any kind is looked at, two numbers are computed here or in currencyArith(), and Add and
// Sub then try texts, dates and date-times. A pair that fits none of these ends in the type
// mismatch at the bottom.
Value arithmetic(BinOp op, const Value& l, const Value& r, const LangSettings& s)
{
    if (l.isNull() || r.isNull())
        return Value::null();
    if (l.isNumber() && r.isNumber()) {
        // Mod and Pow have no currency rule, so a currency operand takes part in them as a plain
        // number.
        if ((l.isCurrency() || r.isCurrency()) && op != BinOp::Mod && op != BinOp::Pow)
            return currencyArith(op, l, r);
        const double x = l.number(), y = r.number();
        const int dl = decimalsOf(l), dr = decimalsOf(r);
        switch (op) {
        case BinOp::Add: return numberResult(x + y, std::max(dl, dr));
        case BinOp::Sub: return numberResult(x - y, std::max(dl, dr));
        // A product needs the decimals of both factors, 1.25 times 0.5 having 3, with the count
        // held at 18.
        case BinOp::Mul: return numberResult(x * y, std::min(dl + dr, 18));
        case BinOp::Div:
            if (y == 0)
                divisionByZero();
            // A quotient carries at least the decimals of the settings: 1 / 4 with the setting at
            // 2 has 2, and 1.125 / 4 has 3.
            return numberResult(x / y, std::max({s.decimals, dl, dr}));
        case BinOp::Mod: {
            if (y == 0)
                divisionByZero();
            double m = std::fmod(x, y);
            // fmod() keeps the sign of the dividend, so the divisor is added when the signs
            // differ: -7 and 3 leave -1, which becomes 2, and 7 and -3 leave 1, which becomes -2.
            // A zero remainder is left alone.
            if (m != 0 && ((m < 0) != (y < 0)))
                m += y; // the sign of the divisor, as MOD() has it
            return numberResult(m, std::max(dl, dr));
        }
        // Besides the setting only the base's decimals count; the exponent's are ignored.
        case BinOp::Pow: return numberResult(std::pow(x, y), std::max(s.decimals, dl));
        default: break;
        }
    }
    if (op == BinOp::Add) {
        if (l.isCharacter() && r.isCharacter()) {
            const std::string_view a = l.textView(), b = r.textView();
            std::string out;
            out.reserve(a.size() + b.size());
            out.append(a).append(b);
            return Value::character(std::move(out));
        }
        // An empty date stays empty: counting days from nothing has no meaning.
        if (l.isDate() && r.isNumber())
            return shiftDate(l, r.number());
        if (l.isNumber() && r.isDate())
            return shiftDate(r, l.number());
        if (l.isDateTime() && r.isNumber())
            return shiftDateTime(l, r.number());
        if (l.isNumber() && r.isDateTime())
            return shiftDateTime(r, l.number());
    }
    if (op == BinOp::Sub) {
        if (l.isCharacter() && r.isCharacter()) {
            // The left text's trailing blanks move to the end of the result.
            const std::string_view a = l.textView();
            // "ab  " minus "cd" gives "abcd  ": keep is 2, the two blanks counted off the left
            // text return at the end, and the length stays the sum of both.
            size_t keep = a.size();
            while (keep > 0 && a[keep - 1] == ' ')
                --keep;
            std::string out(a.substr(0, keep));
            out += r.textView();
            out.append(a.size() - keep, ' ');
            return Value::character(std::move(out));
        }
        if (l.isDate() && r.isNumber())
            return shiftDate(l, -r.number());
        // Two dates differ by a number of days. Two date-times, further down, differ by seconds,
        // so 5000 milliseconds apart gives 5.
        if (l.isDate() && r.isDate())
            return Value::numeric(double(l.julianDay()) - double(r.julianDay()), 0);
        if (l.isDateTime() && r.isNumber())
            return shiftDateTime(l, -r.number());
        if (l.isDateTime() && r.isDateTime())
            return Value::numeric((double(l.dateTimeMs()) - double(r.dateTimeMs())) / 1000.0, 0);
    }
    throwTypeMismatch();
}

namespace {
// An omitted argument has no node and nothing to run, so it counts as pure.
bool allPure(const std::vector<CallArg>& args)
{
    return std::all_of(args.begin(), args.end(), [](const CallArg& a) { return !a.node || a.node->pure(); });
}
} // namespace

// Turns the sign of a three-way comparison into the operator's answer. Operators without an
// ordering, Contains among them, give false.
bool orderingHolds(BinOp op, int c)
{
    switch (op) {
    case BinOp::Lt: return c < 0;
    case BinOp::Gt: return c > 0;
    case BinOp::Le: return c <= 0;
    case BinOp::Ge: return c >= 0;
    case BinOp::Eq:
    case BinOp::ExactEq: return c == 0;
    case BinOp::Ne: return c != 0;
    default: return false;
    }
}

namespace {
// In a query `==` pads the shorter text with blanks, and `=` does too under
// SET ANSI ON; with it off `=` compares as far as the shorter text goes.
bool queryTextComparison(BinOp op, std::string_view a, std::string_view b, const LangSettings& s)
{
    // Eq and Ne share this one rule, so they stay exact opposites; the ordering operators pass the
    // same setting to compareTextInQuery().
    const TextMatch eq = s.ansi ? TextMatch::Padded : TextMatch::Shorter;
    switch (op) {
    // An empty text counts as contained in nothing, although find() would report it at position 0.
    case BinOp::Contains: return !a.empty() && b.find(a) != std::string_view::npos;
    case BinOp::Eq: return textEquals(a, b, eq);
    case BinOp::Ne: return !textEquals(a, b, eq);
    case BinOp::ExactEq: return textEquals(a, b, TextMatch::Padded);
    default: return orderingHolds(op, compareTextInQuery(a, b, s.ansi));
    }
}
} // namespace

// The rules for two texts, used by comparison() and Compare. Outside queries the exact setting
// chooses between blank padding and prefix matching for Eq and Ne, while ExactEq needs the same
// bytes and the same length. Compare::logical() and TextChain::run() repeat the equality cases
// inline, so a change here has to be made there too.
bool textComparison(BinOp op, std::string_view a, std::string_view b, const LangSettings& s)
{
    if (s.queryRules)
        return queryTextComparison(op, a, b, s);
    switch (op) {
    case BinOp::Contains: return !a.empty() && b.find(a) != std::string_view::npos;
    case BinOp::Eq: return textEquals(a, b, s.exact ? TextMatch::Padded : TextMatch::Prefix);
    case BinOp::Ne: return !textEquals(a, b, s.exact ? TextMatch::Padded : TextMatch::Prefix);
    case BinOp::ExactEq: return a == b;
    default: return orderingHolds(op, compareTextUnderExact(a, b, s.exact));
    }
}

// The order of the tests matters. Null comes first and makes the result null whatever the other
// side is, two texts go to textComparison(), and only then is Contains refused, since it has a
// meaning for texts alone.
Value comparison(BinOp op, const Value& l, const Value& r, const LangSettings& s)
{
    if (l.isNull() || r.isNull())
        return Value::null();
    if (l.isCharacter() && r.isCharacter())
        return Value::logical(textComparison(op, l.textView(), r.textView(), s));
    if (op == BinOp::Contains)
        throwTypeMismatch();
    if (l.isNumber() && r.isNumber()) {
        int c;
        // Two currencies are compared as integers, because a double holds 53 bits and could make
        // two large amounts that differ by one unit look equal.
        if (l.isCurrency() && r.isCurrency())
            c = l.currencyUnits() < r.currencyUnits() ? -1 : (l.currencyUnits() > r.currencyUnits() ? 1 : 0);
        else
            c = compareNumbers(l.number(), r.number());
        return Value::logical(orderingHolds(op, c));
    }
    // Objects can only be tested for equality. Against something that is not an object the answer
    // is simply unequal, so Eq gives false and Ne true without a type mismatch.
    if (l.isObject() || r.isObject()) {
        if (op != BinOp::Eq && op != BinOp::ExactEq && op != BinOp::Ne)
            throwTypeMismatch();
        const bool same = l.isObject() && r.isObject() && l.sameAs(r);
        return Value::logical(op == BinOp::Ne ? !same : same);
    }
    if (l.isArray() || r.isArray())
        throwTypeMismatch();
    return Value::logical(orderingHolds(op, compareValues(l, r))); // 9 on unlike kinds
}

// Evaluates one or two subscripts starting at args[first] and leaves them in row and col. A col of
// 0 reports that only one was given, which stays distinct because a written column must be at
// least 1. If first lay beyond the arguments, the unsigned count would wrap to a huge number and
// be refused by the range test too.
void subscripts(Evaluator& ev, const std::vector<CallArg>& args, size_t first, int& row, int& col)
{
    const size_t n = args.size() - first;
    if (n < 1 || n > 2)
        throwInvalidSubscript();
    auto whole = [&](const CallArg& a) {
        if (!a.node)
            throwInvalidSubscript();
        const Value v = a.node->eval(ev);
        if (!v.isNumber())
            throwInvalidSubscript();
        const double d = v.number();
        // Tested before the cast, as converting a double outside the range of int is undefined.
        if (d < 0 || d > 2147483647.0)
            throwInvalidSubscript();
        return static_cast<int>(d); // the platform drops the fraction
    };
    row = whole(args[first]);
    col = n == 2 ? whole(args[first + 1]) : 0;
    // Checked after the fraction is dropped: 0.5 gets past the test for negatives, is cut to 0 and
    // is refused here, while 1.9 is taken as 1.
    if (row < 1 || (n == 2 && col < 1))
        throwInvalidSubscript();
}

// ---------------------------------------------------------------- nodes

namespace {

// A text a node lends for the evaluation it is part of; other kinds are
// cheap to copy. An array name gives its first element.
Value lend(const Value& v)
{
    const Value& x = v.isArray() ? v.arrayRef()->element(1) : v;
    // The result refers to the bytes of the stored text, so it has to be used or owned before that
    // value is assigned again.
    if (x.isCharacter())
        return Value::borrowedText(x.textView());
    return x;
}

// A constant of the expression. The node owns the value and lends its text on each evaluation, so
// a lent literal holds as long as the tree does.
class Literal final : public Node {
public:
    explicit Literal(Value v) : v_(std::move(v))
    {
        // Taken from the member after the move: a view of the parameter could point at storage
        // that moving has left behind.
        if (v_.isCharacter())
            view_ = v_.textView();
    }
    TextSource textSource() const override { return TextSource::Literal; }
    [[gnu::always_inline]] bool text(std::string_view& out) const
    {
        // out is written even when the constant is not a text, so the caller must heed the return
        // value.
        out = view_;
        return v_.isCharacter();
    }
    // Lent, never copied per row.
    Value eval(Evaluator&) const override
    {
        if (v_.isCharacter())
            return Value::borrowedText(v_.textView());
        return v_;
    }
    bool pure() const override { return true; }
    bool textView(Evaluator&, std::string_view& out) const override { return text(out); }
    // Answers for any area, since a constant belongs to no table.
    bool rowOperand(Evaluator&, int, RowOperand& o) const override
    {
        o.kind = RowOperand::Kind::Constant;
        o.constant = v_;
        return true;
    }

private:
    Value v_;
    std::string_view view_; // v_'s bytes: the node never moves once built
};

// (expression): never a name, so never passed by reference or assigned.
class Group final : public Node {
public:
    // The wrapper has a type of its own, which keeps makeBinary() from merging a parenthesised
    // chain into the one around it. The overrides below pass on what the inner expression offers,
    // so parentheses cost neither the lent text nor the row shape.
    explicit Group(NodePtr x) : x_(std::move(x)) {}
    Value eval(Evaluator& ev) const override { return x_->eval(ev); }
    bool textView(Evaluator& ev, std::string_view& out) const override { return x_->textView(ev, out); }
    bool pure() const override { return x_->pure(); }
    std::unique_ptr<RowShape> rowShape(Evaluator& ev, int area) const override { return x_->rowShape(ev, area); }
    bool rowOperand(Evaluator& ev, int area, RowOperand& o) const override { return x_->rowOperand(ev, area, o); }

private:
    NodePtr x_;
};

// Returns a value instead of lending its text as lend() does, because the callers pass temporaries
// and a view into one would be left dangling.
Value firstIfArray(const Value& v)
{
    if (v.isArray())
        return v.arrayRef()->element(1);
    return v;
}

// A field's text: from the record the binding holds when the context lent
// it (the tree moves nothing while it runs), else asked of the context.
[[gnu::always_inline]] inline bool fieldTextOf(Evaluator& ev, const FieldRef& f, std::string_view& out)
{
    const Evaluator::Binding& b = ev.binding();
    // Only the selected area's record is lent through the binding, so fields of other areas go
    // straight to the context.
    if (f.area == b.at.selected) {
        ev.noteRowRead(); // lend the record next time
        // The direct read needs a lent record, a field with a place in it, a binding for the
        // evaluator's present context, and a record long enough: offset 11 with width 5 needs at
        // least 16 bytes. If one of these fails, the context is asked.
        if (b.at.row && f.offset >= 0 && b.data == ev.data() &&
            size_t(f.offset) + size_t(f.width) <= b.at.rowSize) {
            out = {b.at.row + f.offset, size_t(f.width)};
            return true;
        }
    }
    return ev.data()->fieldText(f, out);
}

// A bare name: a field of the selected table first, then a global value.
class BareName final : public Node {
public:
    explicit BareName(std::string name) : name_(std::move(name)) {}
    TextSource textSource() const override { return TextSource::Name; }

    // A field hides a global value of the same name. When neither exists the error is raised here,
    // because text() only answers false.
    Value eval(Evaluator& ev) const override
    {
        if (const FieldRef* f = fields_.get(ev, 0, name_))
            return ev.data()->fieldView(*f);
        if (const Globals::Cell* c = cells_.get(ev, name_))
            return lend(c->value);
        throwVariableNotFound(name_);
    }
    bool pure() const override { return true; }
    // False means that no text is to be had this way, for instance from a numeric variable, an
    // array or an unknown name. The caller then turns to eval(), which gives the value or reports
    // the error.
    [[gnu::always_inline]] bool text(Evaluator& ev, std::string_view& out) const
    {
        if (const FieldRef* f = fields_.get(ev, 0, name_)) [[likely]]
            return fieldTextOf(ev, *f, out);
        if (const Globals::Cell* c = cells_.get(ev, name_); c && c->value.isCharacter()) {
            out = c->value.text();
            return true;
        }
        return false;
    }
    bool textView(Evaluator& ev, std::string_view& out) const override { return text(ev, out); }
    const FieldRef* field(Evaluator& ev) const { return fields_.get(ev, 0, name_); }
    // Reverses the order of eval(): the variable comes first, and an array comes back whole
    // instead of as its first element. Arguments passed by reference are read this way, since they
    // concern the variable and not a field of the same name.
    Value evalRaw(Evaluator& ev) const override
    {
        if (const Globals::Cell* c = cells_.get(ev, name_))
            return c->value;
        return eval(ev);
    }
    // Writes the global value even where eval() would read a field of that name.
    void assign(Evaluator& ev, const Value& v) const override { ev.globals().assign(name_, v); }
    const std::string* variableName() const override { return &name_; }
    std::string fieldPath() const override { return name_; }
    char fieldType(Evaluator& ev) const override
    {
        const FieldRef* f = fields_.get(ev, 0, name_);
        return f ? f->type : 0;
    }
    // Accepts only a field of the area asked about. A global value or a field of another table
    // gives false, and a condition built on it then has no row shape.
    bool rowOperand(Evaluator& ev, int area, RowOperand& o) const override
    {
        const FieldRef* f = fields_.get(ev, 0, name_);
        if (!f || f->area != area)
            return false;
        o.kind = RowOperand::Kind::Field;
        o.field = *f;
        return true;
    }

private:
    std::string name_;
    FieldCache fields_;
    CellCache cells_;
};

// m.name: a global value only.
class Variable final : public Node {
public:
    explicit Variable(std::string name) : name_(std::move(name)) {}
    TextSource textSource() const override { return TextSource::Variable; }

    Value eval(Evaluator& ev) const override { return lend(cell(ev).value); }
    bool pure() const override { return true; }
    // Unlike cell(), this treats a missing variable as no error; false sends the caller on to
    // eval(), which raises it.
    [[gnu::always_inline]] bool text(Evaluator& ev, std::string_view& out) const
    {
        const Globals::Cell* c = cells_.get(ev, name_);
        if (!c || !c->value.isCharacter())
            return false;
        out = c->value.text();
        return true;
    }
    bool textView(Evaluator& ev, std::string_view& out) const override { return text(ev, out); }
    Value evalRaw(Evaluator& ev) const override { return cell(ev).value; }
    void assign(Evaluator& ev, const Value& v) const override { ev.globals().assign(name_, v); }
    const std::string* variableName() const override { return &name_; }
    // Serves TextChain::bind(), which keeps the cell pointer itself and has to notice a missing
    // variable without an error.
    const Globals::Cell* found(Evaluator& ev) const { return cells_.get(ev, name_); }

private:
    const Globals::Cell& cell(Evaluator& ev) const
    {
        const Globals::Cell* c = cells_.get(ev, name_);
        if (!c)
            throwVariableNotFound(name_);
        return *c;
    }
    std::string name_;
    CellCache cells_;
};

// Reads a member of an object, a property taking precedence over a child object of the same name.
// baseText serves only the message, to say what stood before the period.
Value memberOf(const Value& base, const std::string& baseText, const std::string& name)
{
    if (!base.isObject() || !base.objectRef() || !base.objectRef()->alive())
        throw RuntimeError(err::NotAnObject, baseText + " is not an object.");
    const auto& obj = base.objectRef();
    if (obj->hasProperty(name))
        return obj->property(name);
    if (auto child = obj->child(name))
        return Value::object(std::move(child));
    throw RuntimeError(err::PropertyNotFound, "Property " + name + " is not found.");
}

// Returns a reference into base, so the caller has to keep base alive while using it.
// Member::assign() and MemberCall hold the evaluated value in a local for this.
const std::shared_ptr<ObjectRef>& liveObject(const Value& base, const std::string& baseText)
{
    if (!base.isObject() || !base.objectRef() || !base.objectRef()->alive())
        throw RuntimeError(err::NotAnObject, baseText + " is not an object.");
    return base.objectRef();
}

// alias.field or alias->field; a two-part name whose first part is no open
// table may instead be a property of an object held in a global value.
class AliasField final : public Node {
public:
    AliasField(std::string alias, std::string name, bool mayBeObject)
        : alias_(std::move(alias)), name_(std::move(name)), mayBeObject_(mayBeObject)
    {
    }
    TextSource textSource() const override { return TextSource::Alias; }

    // An open table settles the matter: if the alias is found and the field is not, the name is
    // reported as missing and no object is tried. Only when no table answers does the object held
    // in the global value get its turn.
    Value eval(Evaluator& ev) const override
    {
        int area = 0;
        if (const FieldRef* f = fields_.getByAlias(ev, alias_, name_, &area))
            return ev.data()->fieldView(*f);
        if (area > 0)
            throwVariableNotFound(name_);
        return firstIfArray(memberOf(objectBase(ev), alias_, name_));
    }
    // Covers fields only; a property of an object gives false and is read through eval().
    [[gnu::always_inline]] bool text(Evaluator& ev, std::string_view& out) const
    {
        int area = 0;
        if (const FieldRef* f = fields_.getByAlias(ev, alias_, name_, &area))
            return fieldTextOf(ev, *f, out);
        return false;
    }
    bool textView(Evaluator& ev, std::string_view& out) const override { return text(ev, out); }
    const FieldRef* field(Evaluator& ev) const
    {
        int area = 0;
        return fields_.getByAlias(ev, alias_, name_, &area);
    }
    // Differs from eval() just for object properties, where an array comes back whole.
    Value evalRaw(Evaluator& ev) const override
    {
        int area = 0;
        if (fields_.getByAlias(ev, alias_, name_, &area) || area > 0)
            return eval(ev);
        return memberOf(objectBase(ev), alias_, name_);
    }
    void assign(Evaluator& ev, const Value& v) const override
    {
        int area = 0;
        if (fields_.getByAlias(ev, alias_, name_, &area) || area > 0)
            Node::assign(ev, v); // fields change through REPLACE, not `=`
        // Meant for object properties alone, the call above being relied on not to return for
        // fields. The property must exist already; assigning does not create one.
        const auto& obj = liveObject(objectBase(ev), alias_);
        if (!obj->hasProperty(name_))
            throw RuntimeError(err::PropertyNotFound, "Property " + name_ + " is not found.");
        obj->setProperty(name_, v);
    }
    std::string fieldPath() const override { return alias_ + "." + name_; }
    char fieldType(Evaluator& ev) const override
    {
        int area = 0;
        const FieldRef* f = fields_.getByAlias(ev, alias_, name_, &area);
        return f ? f->type : 0;
    }
    bool rowOperand(Evaluator& ev, int area, RowOperand& o) const override
    {
        int in = 0;
        const FieldRef* f = fields_.getByAlias(ev, alias_, name_, &in);
        if (!f || f->area != area)
            return false;
        o.kind = RowOperand::Kind::Field;
        o.field = *f;
        return true;
    }

private:
    // The reference leads into the store's cell. With mayBeObject_ false the store is not
    // searched, and the name is reported as an unknown alias.
    const Value& objectBase(Evaluator& ev) const
    {
        const Globals::Cell* c = mayBeObject_ ? cells_.get(ev, alias_) : nullptr;
        if (!c || !c->value.isObject())
            throwAliasNotFound(alias_);
        return c->value;
    }
    std::string alias_, name_;
    bool mayBeObject_;
    FieldCache fields_;
    CellCache cells_;
};

// name[i], name[i,j], name(i,j) of a global array.
class Element final : public Node {
public:
    // subs_ is declared before pure_, so it already holds the moved subscripts when allPure()
    // reads it. The order of the fields must stay that way.
    Element(std::string name, std::vector<CallArg> subs)
        : name_(std::move(name)), subs_(std::move(subs)), pure_(allPure(subs_))
    {
    }

    Value eval(Evaluator& ev) const override { return slot(ev); }
    bool pure() const override { return pure_; }
    // Sends comparisons through eval() for elements, those holding a text included.
    bool textView(Evaluator&, std::string_view&) const override { return false; }
    void assign(Evaluator& ev, const Value& v) const override
    {
        // An array cannot be stored in an element, and it is refused before the subscripts are
        // evaluated.
        if (v.isArray())
            throwTypeMismatch();
        slot(ev) = v;
    }

private:
    // Finds the element for reading and writing alike and returns a reference into the array. The
    // name is checked before the subscripts run, so an unknown name or a value that is no array is
    // reported first.
    Value& slot(Evaluator& ev) const
    {
        Globals::Cell* c = cells_.get(ev, name_);
        if (!c)
            throwVariableNotFound(name_);
        if (!c->value.isArray())
            throwNotAnArray(name_);
        int row = 0, col = 0;
        subscripts(ev, subs_, 0, row, col);
        return c->value.arrayRef()->at(row, col);
    }
    std::string name_;
    std::vector<CallArg> subs_;
    bool pure_;
    CellCache cells_;
};

// object.member, after an object-valued expression.
class Member final : public Node {
public:
    Member(NodePtr base, std::string name, std::string baseText)
        : base_(std::move(base)), name_(std::move(name)), baseText_(std::move(baseText))
    {
    }
    Value eval(Evaluator& ev) const override { return firstIfArray(evalRaw(ev)); }
    // The base is evaluated anew on each read. An array property comes back whole here, and eval()
    // reduces it to its first element.
    Value evalRaw(Evaluator& ev) const override { return memberOf(base_->eval(ev), baseText_, name_); }
    void assign(Evaluator& ev, const Value& v) const override
    {
        const Value b = base_->eval(ev);
        const auto& obj = liveObject(b, baseText_);
        if (!obj->hasProperty(name_))
            throw RuntimeError(err::PropertyNotFound, "Property " + name_ + " is not found.");
        obj->setProperty(name_, v);
    }

private:
    NodePtr base_;
    std::string name_, baseText_;
};

// object.method(args), or an element of an array property: object.list[i].
class MemberCall final : public Node {
public:
    MemberCall(NodePtr base, std::string name, std::vector<CallArg> args, bool bracket)
        : base_(std::move(base)), name_(std::move(name)), args_(std::move(args)), bracket_(bracket)
    {
    }
    // Brackets mean an element and never a call. With parentheses a method of that name wins, and
    // a name that is no method is tried as an array property.
    Value eval(Evaluator& ev) const override
    {
        const Value b = base_->eval(ev);
        const auto& obj = liveObject(b, name_);
        if (!bracket_ && obj->hasMethod(name_)) {
            std::vector<Value> values;
            values.reserve(args_.size());
            // Omitted arguments keep their place as empty values, so the method still sees the
            // written positions. A by-reference argument is read with evalRaw(), which leaves an
            // array whole.
            for (const CallArg& a : args_)
                values.push_back(!a.node ? Value() : a.byRef ? a.node->evalRaw(ev) : a.node->eval(ev));
            Value result = obj->call(name_, values);
            // The method may change entries of values in place, and those passed by reference are
            // then written back. The second bound covers a method that has shortened the list.
            for (size_t i = 0; i < args_.size() && i < values.size(); ++i)
                if (args_[i].node && args_[i].byRef)
                    args_[i].node->assign(ev, values[i]);
            return result;
        }
        return element(ev, *obj);
    }
    void assign(Evaluator& ev, const Value& v) const override
    {
        const Value b = base_->eval(ev);
        const auto& obj = liveObject(b, name_);
        if (v.isArray())
            throwTypeMismatch();
        // Also confirms that the property exists and is an array, which the use of arrayRef()
        // below depends on; the value it returns is not needed.
        element(ev, *obj); // checks the subscripts
        Value prop = obj->property(name_);
        int row = 0, col = 0;
        subscripts(ev, args_, 0, row, col);
        prop.arrayRef()->at(row, col) = v; // the array is shared with the property
    }

private:
    // Reads one element by value. A name the object lacks and a property that is not an array are
    // reported as different errors.
    Value element(Evaluator& ev, ObjectRef& obj) const
    {
        if (!obj.hasProperty(name_))
            throw RuntimeError(err::UnknownMember, "Unknown member " + name_ + ".");
        const Value prop = obj.property(name_);
        if (!prop.isArray())
            throwNotAnArray(name_);
        int row = 0, col = 0;
        subscripts(ev, args_, 0, row, col);
        return prop.arrayRef()->at(row, col);
    }
    NodePtr base_;
    std::string name_;
    std::vector<CallArg> args_;
    bool bracket_;
};

// Intrinsics that read the tables and values but move and change nothing
// (and run no stored code beyond their arguments).
bool readsOnly(std::string_view name)
{
    // A name absent from this list makes the call impure, which costs copies of lent texts but
    // keeps them right. A name belongs here only if its function moves no record. Names are
    // matched exactly, in upper case.
    static constexpr std::string_view kReaders[] = {
        "ALEN",     "ALIAS",  "ASCAN",      "ASUBSCRIPT", "AELEMENT", "BETWEEN", "BOF",    "DBF",      "DELETED",
        "EMPTY",    "EOF",    "EVL",        "FCOUNT",     "FIELD",    "FILTER",  "FOUND",  "FSIZE",    "IIF",
        "INLIST",   "ISNULL", "MAX",        "MIN",        "NVL",      "ORDER",   "PCOUNT", "RECCOUNT", "RECNO",
        "RELATION", "SELECT", "PARAMETERS", "TAG",        "TARGET",   "USED",    "VARTYPE"};
    return std::find(std::begin(kReaders), std::end(kReaders), name) != std::end(kReaders);
}

// The function receives the evaluator and the argument nodes unevaluated, so what gets evaluated
// is up to it. Purity therefore depends on both the function and its arguments.
class IntrinsicCall final : public Node {
public:
    IntrinsicCall(const IntrinsicInfo* info, std::vector<CallArg> args)
        : info_(info), args_(std::move(args)), pure_(readsOnly(info->name) && allPure(args_))
    {
    }
    Value eval(Evaluator& ev) const override { return info_->fn(ev, args_); }
    bool pure() const override { return pure_; }

private:
    const IntrinsicInfo* info_;
    std::vector<CallArg> args_;
    bool pure_;
};

// name(...) where name is also an array: the array wins, as on the platform.
const Globals::Cell* arrayNamed(Evaluator& ev, const CellCache& cache, const std::string& name)
{
    // Null covers an unknown name as well as a value that is no array; the caller then goes on
    // with its function or procedure.
    const Globals::Cell* c = cache.get(ev, name);
    return c && c->value.isArray() ? c : nullptr;
}

Value arrayElement(Evaluator& ev, const Globals::Cell& c, const std::vector<CallArg>& args)
{
    int row = 0, col = 0;
    subscripts(ev, args, 0, row, col);
    return c.value.arrayRef()->at(row, col);
}

// The built-ins whose text result is a piece of their first argument: with
// that argument lent, the piece is lent too and nothing is built.
enum class Piece { None, Left, Right, Substr, Rtrim, Ltrim, Alltrim };

// Recognises a built-in by comparing its record with the one findBuiltin() gives for the listed
// names. Variants share a piece, such as TRIM with RTRIM and LEFTC with LEFT.
Piece pieceOf(const BuiltinInfo* info)
{
    static const struct {
        const char* name;
        Piece piece;
    } kPieces[] = {{"LEFT", Piece::Left},      {"LEFTC", Piece::Left},    {"RIGHT", Piece::Right},
                   {"RIGHTC", Piece::Right},   {"SUBSTR", Piece::Substr}, {"SUBSTRC", Piece::Substr},
                   {"RTRIM", Piece::Rtrim},    {"TRIM", Piece::Rtrim},    {"LTRIM", Piece::Ltrim},
                   {"ALLTRIM", Piece::Alltrim}};
    for (const auto& p : kPieces)
        if (findBuiltin(p.name) == info) // not one a resolver put in its place
            return p.piece;
    return Piece::None;
}

// A call whose function gets only values and the settings, not the evaluator. Whether an array of
// the same name takes its place is decided at run time, on each evaluation, because such an array
// can appear after the tree was built.
class PureCall final : public Node {
public:
    PureCall(std::string name, const BuiltinInfo* info, std::vector<CallArg> args)
        : name_(std::move(name)), info_(info), args_(std::move(args)), pure_(allPure(args_)), piece_(pieceOf(info_))
    {
    }
    Value eval(Evaluator& ev) const override
    {
        if (const Globals::Cell* c = arrayNamed(ev, cells_, name_))
            return arrayElement(ev, *c, args_);
        // Up to eight arguments are built in raw storage on the stack, which spares an allocation
        // per row; longer lists take the vector below.
        constexpr size_t kInline = 8;
        if (args_.size() <= kInline) {
            // Built in place, so a lent text stays lent: the function only reads it.
            alignas(Value) unsigned char raw[kInline * sizeof(Value)];
            Value* buf = reinterpret_cast<Value*>(raw);
            // Destroys what has been constructed so far, in reverse, also when an argument throws.
            // If the third of four arguments fails, n is 2 and just those two are destroyed.
            struct Built {
                Value* values;
                size_t n = 0;
                ~Built()
                {
                    while (n > 0)
                        values[--n].~Value();
                }
            } built{buf};
            for (const CallArg& a : args_) {
                if (a.node)
                    new (buf + built.n) Value(a.node->eval(ev));
                else
                    new (buf + built.n) Value();
                // Raised only after the constructor has finished, so an argument that throws is
                // not counted.
                ++built.n;
                if (!pure_)
                    buf[built.n - 1].own(); // a later argument may move the row
            }
            return info_->fn(ev.settings(), std::span<const Value>(buf, args_.size()));
        }
        // Omitted arguments keep the default value the vector created them with.
        std::vector<Value> values(args_.size());
        for (size_t i = 0; i < args_.size(); ++i)
            if (args_[i].node)
                values[i] = args_[i].node->eval(ev);
        return info_->fn(ev.settings(), values);
    }
    // Gives the result as a view into the first argument's text, which must agree with what the
    // function itself returns. Impure arguments rule this out, because evaluating a count could
    // then move the record under the view already taken. False hands the call to eval().
    bool textView(Evaluator& ev, std::string_view& out) const override
    {
        if (piece_ == Piece::None || !pure_ || args_.empty() || !args_[0].node)
            return false;
        // An array of this name takes precedence, and the result would then be an element instead
        // of a piece.
        if (arrayNamed(ev, cells_, name_))
            return false;
        std::string_view t;
        if (!args_[0].node->textView(ev, t))
            return false;
        // A count or position as the function takes it; anything else is
        // left to eval(), which reports it.
        const auto whole = [&](size_t i, int64_t& n) {
            if (i >= args_.size() || !args_[i].node)
                return false;
            const Value v = args_[i].node->eval(ev);
            if (!v.isNumber() || std::isnan(v.number()))
                return false;
            // Clamping first keeps the cast to int64_t defined for huge numbers. Fractions are
            // dropped, so 2.9 counts as 2.
            n = static_cast<int64_t>(std::trunc(std::clamp(v.number(), -1e15, 1e15)));
            return true;
        };
        const int64_t size = static_cast<int64_t>(t.size());
        int64_t n = 0;
        switch (piece_) {
        case Piece::Left:
            if (args_.size() != 2 || !whole(1, n))
                return false;
            // Counts out of range are pulled in: for a text of 4, a count of 10 gives all 4 and a
            // count of -2 gives none.
            out = t.substr(0, static_cast<size_t>(std::clamp<int64_t>(n, 0, size)));
            return true;
        case Piece::Right:
            if (args_.size() != 2 || !whole(1, n))
                return false;
            // For "hello" and 2 this starts at 3 and gives "lo"; a count of 0 or less starts at
            // the end and gives an empty text.
            out = t.substr(t.size() - static_cast<size_t>(std::clamp<int64_t>(n, 0, size)));
            return true;
        case Piece::Substr: {
            int64_t start = 0;
            // A start below 1 is left to eval(), while one past the end gives an empty text just
            // below.
            if (args_.size() > 3 || !whole(1, start) || start < 1)
                return false;
            if (start > size) {
                out = {};
                return true;
            }
            // Positions count from 1: "abcdef" from 3 for 2 has from = 2 and len = 2, which gives
            // "cd". Without a length the rest of the text is taken, and a longer length is cut to
            // that rest.
            const size_t from = static_cast<size_t>(start - 1);
            size_t len = t.size() - from;
            if (args_.size() == 3) {
                if (!whole(2, n))
                    return false;
                len = n <= 0 ? 0 : std::min(len, static_cast<size_t>(n));
            }
            out = t.substr(from, len);
            return true;
        }
        case Piece::Rtrim:
        case Piece::Ltrim:
        case Piece::Alltrim: {
            if (args_.size() != 1)
                return false;
            // Ltrim and Alltrim pass through this step, Rtrim and Alltrim through the next. From "
            // ab " Ltrim makes "ab ", Rtrim "  ab" and Alltrim "ab". Only the space character is
            // trimmed, and a text of nothing but blanks comes out empty.
            if (piece_ != Piece::Rtrim) {
                const size_t p = t.find_first_not_of(' ');
                t = p == std::string_view::npos ? std::string_view() : t.substr(p);
            }
            if (piece_ != Piece::Ltrim) {
                const size_t p = t.find_last_not_of(' ');
                t = p == std::string_view::npos ? std::string_view() : t.substr(0, p + 1);
            }
            out = t;
            return true;
        }
        case Piece::None: break;
        }
        return false;
    }
    bool pure() const override { return pure_; }
    // LEFT(field, constant), with the count taken as textView() takes it.
    bool rowOperand(Evaluator& ev, int area, RowOperand& o) const override
    {
        if (piece_ != Piece::Left || args_.size() != 2 || !args_[0].node || !args_[1].node ||
            arrayNamed(ev, cells_, name_))
            return false;
        RowOperand text, count;
        // The field has to be a character field and the count a constant, so that one description
        // fits all rows; a count that is itself a field is turned down.
        if (!args_[0].node->rowOperand(ev, area, text) || text.kind != RowOperand::Kind::Field ||
            text.field.type != 'C' || !args_[1].node->rowOperand(ev, area, count) ||
            count.kind != RowOperand::Kind::Constant || !count.constant.isNumber() ||
            std::isnan(count.constant.number()))
            return false;
        o.kind = RowOperand::Kind::LeftOfField;
        o.field = text.field;
        // A negative count is passed on as it is; Compare::rowShape() raises it to 0.
        o.count = static_cast<int64_t>(std::trunc(std::clamp(count.constant.number(), -1e15, 1e15)));
        return true;
    }
    void assign(Evaluator& ev, const Value& v) const override
    {
        // Only an array element can be assigned to. Without an array the call goes to
        // Node::assign(), which is relied on not to return, as c is used right after.
        const Globals::Cell* c = arrayNamed(ev, cells_, name_);
        if (!c)
            Node::assign(ev, v);
        int row = 0, col = 0;
        subscripts(ev, args_, 0, row, col);
        // The cell is const here, but the array behind arrayRef() is shared, so the write reaches
        // the stored array.
        c->value.arrayRef()->at(row, col) = v;
    }

private:
    std::string name_;
    const BuiltinInfo* info_;
    std::vector<CallArg> args_;
    bool pure_;
    Piece piece_;
    CellCache cells_;
};

// A name(...) settled at run time: an array of that name gives its element, otherwise
// callProcedure() runs the procedure.
class ProcCallNode final : public Node {
public:
    ProcCallNode(std::string name, std::vector<CallArg> args) : name_(std::move(name)), args_(std::move(args)) {}
    Value eval(Evaluator& ev) const override
    {
        if (const Globals::Cell* c = arrayNamed(ev, cells_, name_))
            return arrayElement(ev, *c, args_);
        return callProcedure(ev, name_, args_);
    }
    // Runs no procedure. Without an array the assignment fails, with one error for a name the
    // store does not know and another for a value that is no array.
    void assign(Evaluator& ev, const Value& v) const override
    {
        const Globals::Cell* c = arrayNamed(ev, cells_, name_);
        if (!c) {
            // name(i) = x on an unknown name: the array does not exist
            if (!ev.globals().exists(name_))
                throwVariableNotFound(name_);
            throwNotAnArray(name_);
        }
        if (v.isArray())
            throwTypeMismatch();
        int row = 0, col = 0;
        subscripts(ev, args_, 0, row, col);
        c->value.arrayRef()->at(row, col) = v;
    }

private:
    std::string name_;
    std::vector<CallArg> args_;
    CellCache cells_;
};

// Leads from the three answers of evalLogical() back to a Value.
Value fromLogical(int v) { return v == Node::kNull ? Value::null() : Value::logical(v == Node::kTrue); }

// Negates in three-way logic, where null stays null. evalLogical() does the work and eval() wraps
// it, so an operand that is not logical is reported by the operand's own evalLogical().
class Not final : public Node {
public:
    explicit Not(NodePtr x) : x_(std::move(x)) {}
    bool pure() const override { return x_->pure(); }
    std::unique_ptr<RowShape> rowShape(Evaluator& ev, int area) const override
    {
        auto a = x_->rowShape(ev, area);
        if (!a)
            return nullptr;
        auto s = std::make_unique<RowShape>();
        s->kind = RowShape::Kind::Not;
        s->a = std::move(a);
        return s;
    }
    Value eval(Evaluator& ev) const override { return fromLogical(evalLogical(ev)); }
    int evalLogical(Evaluator& ev) const override
    {
        const int v = x_->evalLogical(ev);
        return v == kNull ? kNull : v == kTrue ? kFalse : kTrue;
    }

private:
    NodePtr x_;
};

class Negate final : public Node {
public:
    explicit Negate(NodePtr x) : x_(std::move(x)) {}
    bool pure() const override { return x_->pure(); }
    // A negative number written in the text.
    bool rowOperand(Evaluator& ev, int area, RowOperand& o) const override
    {
        // o may already be filled when false comes back, for instance with a field, so callers may
        // read it only after true.
        if (!x_->rowOperand(ev, area, o) || o.kind != RowOperand::Kind::Constant || !o.constant.isNumber())
            return false;
        o.constant = negated(o.constant);
        return true;
    }
    Value eval(Evaluator& ev) const override { return negated(x_->eval(ev)); }

private:
    // Currency stays currency and a numeric keeps its decimals. An integer becomes a numeric with
    // 0 decimals, which also avoids overflow when the lowest integer is negated.
    static Value negated(const Value& v)
    {
        if (v.isNull())
            return v;
        if (v.isCurrency())
            return Value::currency(-v.currencyUnits());
        if (v.isInteger())
            return Value::numeric(-double(v.integerValue()), 0);
        if (v.isNumeric())
            return Value::numeric(-v.number(), v.decimals());
        throwTypeMismatch();
    }

private:
    NodePtr x_;
};

class Arith final : public Node {
public:
    // pure_ is computed from rightPure_, which therefore has to be declared before it.
    Arith(BinOp op, NodePtr l, NodePtr r)
        : op_(op), l_(std::move(l)), r_(std::move(r)), rightPure_(r_->pure()), pure_(rightPure_ && l_->pure())
    {
    }
    Value eval(Evaluator& ev) const override
    {
        const Value a = l_->eval(ev);
        // The left text may be lent from the current record. If the right side can move that
        // record, the text is copied first; otherwise the operation could read another row's
        // bytes.
        if (!rightPure_)
            a.own();
        const Value b = r_->eval(ev);
        return arithmetic(op_, a, b, ev.settings());
    }
    bool pure() const override { return pure_; }

private:
    BinOp op_;
    NodePtr l_, r_;
    bool rightPure_, pure_;
};

// A comparison's operand: the names and literals are called directly (their
// classes are final), anything else through the node's virtual textView.
[[gnu::always_inline]] inline bool textOf(TextSource k, const Node& n, Evaluator& ev, std::string_view& out)
{
    // The casts are unchecked, so a tag may be returned by its one class only. A new node class
    // with a fast text() needs a tag and a case of its own; without them it still works through
    // textView().
    switch (k) {
    case TextSource::Name: return static_cast<const BareName&>(n).text(ev, out);
    case TextSource::Variable: return static_cast<const Variable&>(n).text(ev, out);
    case TextSource::Alias: return static_cast<const AliasField&>(n).text(ev, out);
    case TextSource::Literal: return static_cast<const Literal&>(n).text(out);
    case TextSource::Other: break;
    }
    return n.textView(ev, out);
}

// A comparison, tried first on two lent texts and, when either side gives none, on values. The
// text route copies nothing per row; the value route handles null, numbers, dates and type
// mismatches through comparison().
class Compare final : public Node {
public:
    Compare(BinOp op, NodePtr l, NodePtr r)
        : op_(op), l_(std::move(l)), r_(std::move(r)), rightPure_(r_->pure()), pure_(rightPure_ && l_->pure()),
          lk_(l_->textSource()), rk_(r_->textSource())
    {
    }
    Value eval(Evaluator& ev) const override
    {
        std::string_view a, b;
        // The right side is not asked when the left has no text. If only the right one fails, the
        // left is evaluated a second time below, as a value.
        if (textOf(lk_, *l_, ev, a) && textOf(rk_, *r_, ev, b))
            return Value::logical(textComparison(op_, a, b, ev.settings()));
        const Value x = l_->eval(ev);
        if (!rightPure_)
            x.own();
        const Value y = r_->eval(ev);
        return comparison(op_, x, y, ev.settings());
    }
    int evalLogical(Evaluator& ev) const override { return logical(ev); }
    BinOp op() const { return op_; }
    const Node& left() const { return *l_; }
    const Node& right() const { return *r_; }
    TextSource leftSource() const { return lk_; }
    TextSource rightSource() const { return rk_; }
    // evalLogical() for a chain that calls it directly.
    [[gnu::always_inline]] int logical(Evaluator& ev) const
    {
        std::string_view a, b;
        if (textOf(lk_, *l_, ev, a) && textOf(rk_, *r_, ev, b)) [[likely]] {
            const LangSettings& s = ev.settings();
            if (!s.queryRules) [[likely]] {
                // The tests of equality, the ones scope clauses are made of, inline.
                switch (op_) {
                // These returns hand a bool over as the int answer, so they count on kTrue being 1
                // and kFalse being 0. They must match textComparison() for the same operator and
                // settings.
                case BinOp::Eq: return textEquals(a, b, s.exact ? TextMatch::Padded : TextMatch::Prefix);
                case BinOp::Ne: return !textEquals(a, b, s.exact ? TextMatch::Padded : TextMatch::Prefix);
                case BinOp::ExactEq: return textEquals(a, b, TextMatch::Identical);
                default: break;
                }
            }
            // Ordering, Contains and query rules take the general path. Two texts are never null,
            // so the answer is just true or false.
            return textComparison(op_, a, b, s) ? kTrue : kFalse;
        }
        return valueLogical(ev);
    }
    bool pure() const override { return pure_; }
    std::unique_ptr<RowShape> rowShape(Evaluator& ev, int area) const override
    {
        // Only a field, or LEFT of one, on the left and a constant on the right has a shape. A
        // comparison written the other way round, such as 'x' = name, is not turned about and
        // gives null.
        RowOperand l, r;
        if (!l_->rowOperand(ev, area, l) || l.kind == RowOperand::Kind::Constant || !r_->rowOperand(ev, area, r) ||
            r.kind != RowOperand::Kind::Constant)
            return nullptr;
        auto s = std::make_unique<RowShape>();
        s->kind = RowShape::Kind::Compare;
        s->op = op_;
        s->field = l.field;
        // -1 stands for the whole field, so a negative count has to be raised to 0: LEFT(name, -3)
        // gives 0, a plain field gives -1.
        s->left = l.kind == RowOperand::Kind::LeftOfField ? std::max<int64_t>(l.count, 0) : -1;
        s->constant = std::move(r.constant);
        // The shape is handed to the caller, so it must not depend on a text lent by the node.
        s->constant.own();
        return s;
    }

private:
    // The operands as values: anything but two texts.
    [[gnu::noinline]] int valueLogical(Evaluator& ev) const
    {
        // Follows the same order as eval(): left, copied if the right side can move the record,
        // then right.
        const Value x = l_->eval(ev);
        if (!rightPure_)
            x.own();
        const Value y = r_->eval(ev);
        const Value v = comparison(op_, x, y, ev.settings());
        return v.isNull() ? kNull : v.logical() ? kTrue : kFalse;
    }

    BinOp op_;
    NodePtr l_, r_;
    bool rightPure_, pure_;
    TextSource lk_, rk_;
};

// A chain of `field = m.value` / `field = 'text'` tests (=, #, <>, ==) on
// character fields of the selected area, bound once: while the data
// context's stamp and selected area and the store's generation are those it
// was made for, and the context lends the record, each term compares the
// field's bytes in the record with the variable's current value or the
// literal, with no lookup and no call. Anything else (a value that is not a
// text, query rules, no record lent) is left to the terms themselves.
class TextChain {
public:
    // false: not for this evaluation; the terms answer.
    [[gnu::always_inline]] bool run(Evaluator& ev, bool isAnd, int& result) const
    {
        const Evaluator::Binding& b = ev.binding();
        const Globals& g = ev.globals();
        // Each test guards something the terms hold: context, stamp and selected area guard the
        // field offsets, the store and its generation guard the cell pointers, and the record size
        // guards the farthest byte read.
        if (!ready_ || b.data != dc_ || !b.at.row || b.at.stamp != stamp_ || b.at.selected != selected_ ||
            &g != globals_ || g.generation() != generation_ || b.at.rowSize < rowNeeds_)
            return false;
        const LangSettings& s = ev.settings();
        if (s.queryRules)
            return false;
        const TextMatch eq = s.exact ? TextMatch::Padded : TextMatch::Prefix;
        // The term result that ends the chain: false for .AND., true for .OR.
        const bool stop = !isAnd;
        for (const Term& t : terms_) {
            std::string_view right = t.literal;
            if (t.cell) {
                const Value& v = t.cell->value;
                // Giving up in mid-chain does no harm, because the terms before this one have only
                // read; the caller evaluates the whole chain again from its start.
                if (!v.isCharacter())
                    return false; // the term reports it, or compares other kinds
                right = v.text(); // a stored value owns its text
            }
            const std::string_view left(b.at.row + t.offset, t.width);
            // One expression serves Eq and Ne: the texts' equality must be true for the first and
            // false for the second. 'abc' against 'abd' under Ne gives false == false, so the term
            // holds.
            const bool v = t.op == BinOp::ExactEq ? textEquals(left, right, TextMatch::Identical)
                                                  : textEquals(left, right, eq) == (t.op == BinOp::Eq);
            if (v == stop) {
                result = stop ? Node::kTrue : Node::kFalse;
                // The record was read directly and not through fieldTextOf(), so the read is
                // reported here, as it is on the exit below.
                ev.noteRowRead();
                return true;
            }
        }
        // No term decided. Null cannot arise, since a right side that is not a text has already
        // led to a return of false.
        result = isAnd ? Node::kTrue : Node::kFalse;
        ev.noteRowRead();
        return true;
    }
    // Binds the terms for the evaluations to come; not ready when one of
    // them has another form.
    template <typename Compares>
    void bind(Evaluator& ev, const Compares& compares) const;

private:
    // One comparison reduced to a place in the record and a right-hand side. The cell is kept as a
    // pointer so that each run sees the variable's current value; cell and literal are borrowed,
    // from the store and from the Literal node.
    struct Term {
        BinOp op;
        size_t offset;
        size_t width;
        const Globals::Cell* cell; // the variable, or null for a literal
        std::string_view literal;
    };
    // These fields are mutable because binding happens inside const evaluation, so one tree must
    // not be evaluated by two threads at once.
    mutable bool ready_ = false;
    mutable bool tried_ = false; // bound for these stamps, ready or not
    mutable const DataContext* dc_ = nullptr;
    mutable const Globals* globals_ = nullptr;
    mutable uint64_t stamp_ = 0, generation_ = 0;
    mutable int selected_ = 0;
    // The record length the terms need: with fields at 1 of width 10 and at 11 of width 5 it is
    // 16.
    mutable size_t rowNeeds_ = 0;
    mutable std::vector<Term> terms_;
    friend class Logic;
};

// .AND. / .OR. of a chain: a .AND. b .AND. c holds its terms side by side,
// evaluated left to right as the nested pairs would be, stopping at the
// first false (.AND.) or true (.OR.) term; a null term leaves null where
// no term decides.
class Logic final : public Node {
public:
    // Both operands go through append(), which keeps terms_, compares_ and the two flags in step.
    Logic(bool isAnd, NodePtr l, NodePtr r) : and_(isAnd)
    {
        terms_.reserve(4);
        compares_.reserve(4);
        append(std::move(l));
        append(std::move(r));
    }
    bool isAnd() const { return and_; }
    void append(NodePtr r)
    {
        pure_ = pure_ && r->pure();
        const Node& term = *r;
        // typeid asks for the exact class, which makes the cast right. The raw pointer stays good
        // when r is moved into terms_, as the node itself stays where it is.
        compares_.push_back(typeid(term) == typeid(Compare) ? static_cast<const Compare*>(&term) : nullptr);
        // Once cleared, the flag stays cleared, however many comparisons follow.
        chainable_ = chainable_ && pure_ && compares_.back(); // bound only while a binding is held
        terms_.push_back(std::move(r));
    }
    bool pure() const override { return pure_; }
    std::unique_ptr<RowShape> rowShape(Evaluator& ev, int area) const override
    {
        // Folds the shapes from the left, so a .AND. b .AND. c becomes And(And(a, b), c). One term
        // without a shape leaves the whole chain without one.
        std::unique_ptr<RowShape> s = terms_[0]->rowShape(ev, area);
        for (size_t i = 1; s && i < terms_.size(); ++i) {
            auto b = terms_[i]->rowShape(ev, area);
            if (!b)
                return nullptr;
            auto both = std::make_unique<RowShape>();
            both->kind = and_ ? RowShape::Kind::And : RowShape::Kind::Or;
            both->a = std::move(s);
            both->b = std::move(b);
            s = std::move(both);
        }
        return s;
    }
    Value eval(Evaluator& ev) const override { return fromLogical(evalLogical(ev)); }
    int evalLogical(Evaluator& ev) const override
    {
        // The first row with a lent record is answered by the terms, which then bind the chain if
        // they can; later rows run on it until one of its keys changes.
        if (chainable_ && ev.binding().at.row) { // the chain reads the lent record only
            int r = 0;
            if (chain_.run(ev, and_, r)) [[likely]]
                return r;
            return termsThenBind(ev);
        }
        return termsLogical(ev);
    }

private:
    // Kept apart so that the chain's path stays small.
    [[gnu::noinline]] int termsThenBind(Evaluator& ev) const
    {
        // The answer is taken before binding, so it does not depend on whether the chain can be
        // bound.
        const int r = termsLogical(ev);
        if (ev.binding().data)
            chain_.bind(ev, compares_);
        return r;
    }
    // A null term does not stop the loop, because a later one may still decide: null .AND. false
    // is false, null .AND. true is null. Terms after a deciding one are not evaluated, so an error
    // in them does not appear.
    int termsLogical(Evaluator& ev) const
    {
        const int stop = and_ ? kFalse : kTrue;
        bool null = false;
        const Compare* const* c = compares_.data();
        for (const NodePtr& t : terms_) {
            // compares_ has one entry per term, null where the term is no comparison, so both
            // lists are walked together.
            const Compare* cmp = *c++;
            const int v = cmp ? cmp->logical(ev) : t->evalLogical(ev);
            if (v == stop)
                return stop;
            null |= v == kNull;
        }
        return null ? kNull : and_ ? kTrue : kFalse;
    }

    bool and_;
    bool pure_ = true;
    bool chainable_ = true; // every term a comparison: the chain may take them
    TextChain chain_;
    std::vector<NodePtr> terms_;
    std::vector<const Compare*> compares_; // terms_[i] when it is a comparison, called without dispatch
};

template <typename Compares>
void TextChain::bind(Evaluator& ev, const Compares& compares) const
{
    const Evaluator::Binding& b = ev.binding();
    const Globals& g = ev.globals();
    // Keeps a chain that cannot be bound from being examined again on each row; a change in one of
    // these keys allows a new attempt.
    if (tried_ && b.data == dc_ && b.at.stamp == stamp_ && b.at.selected == selected_ && &g == globals_ &&
        g.generation() == generation_)
        return; // bound already: the terms have another form, or this row was not lent
    // The keys are stored before the terms are examined, so an early return below leaves the
    // failed attempt on record, with ready_ false.
    tried_ = true;
    ready_ = false;
    dc_ = b.data;
    stamp_ = b.at.stamp;
    selected_ = b.at.selected;
    globals_ = &g;
    generation_ = g.generation();
    rowNeeds_ = 0;
    terms_.clear();
    for (const Compare* c : compares) {
        // One term of another form is enough to give up, as run() has no way to call a term.
        if (!c || (c->op() != BinOp::Eq && c->op() != BinOp::Ne && c->op() != BinOp::ExactEq))
            return;
        const FieldRef* f = nullptr;
        if (c->leftSource() == TextSource::Name)
            f = static_cast<const BareName&>(c->left()).field(ev);
        else if (c->leftSource() == TextSource::Alias)
            f = static_cast<const AliasField&>(c->left()).field(ev);
        // run() reads only the selected area's record, so a field of another area, or one without
        // a place in the record, ends the attempt.
        if (!f || f->offset < 0 || f->area != b.at.selected)
            return;
        Term t{c->op(), size_t(f->offset), size_t(f->width), nullptr, {}};
        // A variable is accepted whatever it holds now, since run() checks its kind each time. A
        // literal has to be a text: for a number text() answers false and the attempt ends.
        if (c->rightSource() == TextSource::Variable) {
            t.cell = static_cast<const Variable&>(c->right()).found(ev);
            if (!t.cell)
                return;
        } else if (c->rightSource() != TextSource::Literal ||
                   !static_cast<const Literal&>(c->right()).text(t.literal)) {
            return;
        }
        rowNeeds_ = std::max(rowNeeds_, t.offset + t.width);
        terms_.push_back(t);
    }
    // Binding may have moved the store on (a name looked up for the first time).
    ready_ = g.generation() == generation_;
}


} // namespace

// The node classes are local to this source, so trees are built through these functions, from the
// leaves up, with operand nodes moved into their parent.
NodePtr makeLiteral(Value v) { return std::make_unique<Literal>(std::move(v)); }
NodePtr makeGroup(NodePtr x) { return std::make_unique<Group>(std::move(x)); }
NodePtr makeBareName(std::string name) { return std::make_unique<BareName>(std::move(name)); }
NodePtr makeVariable(std::string name) { return std::make_unique<Variable>(std::move(name)); }
NodePtr makeAliasField(std::string alias, std::string name, bool mayBeObject)
{
    return std::make_unique<AliasField>(std::move(alias), std::move(name), mayBeObject);
}
NodePtr makeElement(std::string name, std::vector<CallArg> subs)
{
    return std::make_unique<Element>(std::move(name), std::move(subs));
}
NodePtr makeMember(NodePtr base, std::string name, std::string baseText)
{
    return std::make_unique<Member>(std::move(base), std::move(name), std::move(baseText));
}
NodePtr makeMemberCall(NodePtr base, std::string name, std::vector<CallArg> args, bool bracket)
{
    return std::make_unique<MemberCall>(std::move(base), std::move(name), std::move(args), bracket);
}
// info is kept as a plain pointer and has to outlive the node; the same holds for makePureCall().
NodePtr makeIntrinsicCall(const IntrinsicInfo* info, std::vector<CallArg> args)
{
    return std::make_unique<IntrinsicCall>(info, std::move(args));
}
NodePtr makePureCall(std::string name, const BuiltinInfo* info, std::vector<CallArg> args)
{
    return std::make_unique<PureCall>(std::move(name), info, std::move(args));
}
NodePtr makeProcedureCall(std::string name, std::vector<CallArg> args)
{
    return std::make_unique<ProcCallNode>(std::move(name), std::move(args));
}

// Chooses the node class by operator; whatever is neither logical nor arithmetic becomes a
// Compare. For And and Or the type of *l is inspected, so l must not be null.
NodePtr makeBinary(BinOp op, NodePtr l, NodePtr r)
{
    switch (op) {
    case BinOp::And:
    case BinOp::Or: {
        // The parser builds a chain from the left: (a .AND. b) .AND. c.
        const bool isAnd = op == BinOp::And;
        // a .AND. b .AND. c thus ends as one Logic of three terms, while a .AND. b .OR. c gets a
        // new Logic with the first one as its left term. Only the left side is merged.
        if (Node& left = *l; typeid(left) == typeid(Logic) && static_cast<Logic&>(left).isAnd() == isAnd) {
            static_cast<Logic&>(left).append(std::move(r));
            return l;
        }
        return std::make_unique<Logic>(isAnd, std::move(l), std::move(r));
    }
    case BinOp::Add:
    case BinOp::Sub:
    case BinOp::Mul:
    case BinOp::Div:
    case BinOp::Mod:
    case BinOp::Pow: return std::make_unique<Arith>(op, std::move(l), std::move(r));
    default: return std::make_unique<Compare>(op, std::move(l), std::move(r));
    }
}
NodePtr makeNegate(NodePtr x) { return std::make_unique<Negate>(std::move(x)); }
NodePtr makeNot(NodePtr x) { return std::make_unique<Not>(std::move(x)); }

// Runs a procedure with its arguments passed by value or by reference. The procedure is looked up
// before any argument is evaluated, so an unknown name fails without running them. If the
// procedure throws, nothing is copied back to the variables.
Value callProcedure(Evaluator& ev, const std::string& name, const std::vector<CallArg>& args)
{
    const ProcedureResolver* pr = ev.procedures();
    const ProcedureFn* fn = pr ? pr->findProcedure(name) : nullptr;
    if (!fn)
        throw RuntimeError(err::FileNotFound, "File '" + lowerAscii(name) + ".prg' does not exist.");
    std::vector<Value> values;
    std::vector<bool> byRef;
    values.reserve(args.size());
    byRef.reserve(args.size());
    for (const CallArg& a : args) {
        // An omitted argument still fills its position in both lists, which must stay parallel to
        // args for the copying back.
        if (!a.node) {
            values.emplace_back();
            byRef.push_back(false);
            continue;
        }
        const std::string* var = a.node->variableName();
        // Passing by reference needs a variable that exists. Asking for it with anything else is
        // an error, with "?" in the message when the argument has no name.
        const bool isVar = var && ev.globals().exists(*var);
        if (a.byRef && !isVar)
            throwVariableNotFound(var ? *var : std::string("?"));
        // An argument not marked by reference can still become one through the setting, but not if
        // its name is also a field: then the field's value is passed, which is what eval() reads.
        const bool ref = isVar && (a.byRef || (ev.settings().udfParmsByReference && a.node->fieldType(ev) == 0));
        values.push_back(ref ? a.node->evalRaw(ev) : a.node->eval(ev));
        byRef.push_back(ref);
    }
    ProcedureCall call(ev, std::move(values), byRef);
    Value result = (*fn)(call);
    // Parameters are copied back in order after the call, so if one variable was passed twice the
    // later position wins. The bound on call.args() covers a call that ends with fewer arguments
    // than it was given.
    for (size_t i = 0; i < args.size(); ++i)
        if (byRef[i] && i < call.args().size())
            args[i].node->assign(ev, call.args()[i]);
    return result;
}

} // namespace kw::rt

/*
 * Keeps the values of conditions apart from their text and looks them up again when the text is
 * evaluated. Binding a value stores it in one program-wide table under a new number and puts
 * `_BOUND(number)` in the text; the evaluator reaches the value through the resolver that
 * boundValueFunctions returns. Shared slots tie each entry to the BoundExpr objects that hold it,
 * so a text copied out as a plain string works only while one of them lives.
 */
#include "runtime/table/filter_expr.h"

#include "runtime/value/error.h"

#include <cmath>
#include <unordered_map>

namespace kw::rt {

namespace {

struct BoundTable {
    std::unordered_map<uint64_t, Value> values;
    uint64_t next = 1;
};

// Never destroyed: conditions held by the program's work areas let go of
// their values during exit, after ordinary statics are gone.
BoundTable& bound()
{
    static BoundTable* t = new BoundTable;
    return *t;
}

// An unknown number raises an error instead of yielding a null, so a condition that outlived its
// values cannot quietly match the wrong records.
Value boundFn(const LangSettings&, std::span<const Value> args)
{
    if (args.size() != 1 || !args[0].isNumber())
        throw RuntimeError(err::InvalidArgument, "Function argument value, type, or count is invalid.");
    const double n = args[0].number();
    // The test n >= 1 keeps negative numbers and NaN away from the cast to unsigned, which is
    // undefined for them. The floor test below refuses 2.5, which the cast would turn into 2.
    const auto it = n >= 1 ? bound().values.find(static_cast<uint64_t>(n)) : bound().values.end();
    if (it == bound().values.end() || std::floor(n) != n)
        throw RuntimeError(err::VariableNotFound, "The bound value of a condition no longer exists");
    return it->second;
}

constexpr BuiltinInfo kBound{"_BOUND", 1, 1, boundFn};

class BoundFunctions : public FunctionResolver {
public:
    const BuiltinInfo* findFunction(std::string_view upperName) const override
    {
        return upperName == kBound.name ? &kBound : nullptr;
    }
};

bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

} // namespace

// Owns one table entry from construction to destruction. Copying is barred because the first copy
// destroyed would erase the entry under the other; sharing goes through shared_ptr. Numbers count
// upwards and are not handed out again on release, so an old text does not pick up a newer value.
struct BoundExpr::Slot {
    uint64_t id;
    explicit Slot(const Value& v) : id(bound().next++) { bound().values.emplace(id, v); }
    ~Slot() { bound().values.erase(id); }
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;
};

std::string BoundExpr::bind(const Value& v)
{
    slots_.push_back(std::make_shared<Slot>(v));
    return "_BOUND(" + std::to_string(slots_.back()->id) + ")";
}

bool BoundExpr::empty() const noexcept
{
    for (char c : text_)
        if (c != ' ' && c != '\t')
            return false;
    return true;
}

// Copies the text while tracking whether it is inside a literal. With one value, `a = ? .AND. b =
// '?'` becomes `a = _BOUND(7) .AND. b = '?'` if 7 is the next number; the quoted mark stays.
BoundExpr BoundExpr::withValues(std::string_view text, std::vector<Value> values)
{
    BoundExpr e;
    size_t next = 0;
    char quote = 0;
    char prev = 0; // last character outside literals that was not a blank
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quote) {
            e.text_ += c;
            if (c == quote)
                quote = 0;
            continue;
        }
        // `[` opens a text unless it follows a name or a closing bracket
        // (then it is a subscript).
        if (c == '\'' || c == '"' || (c == '[' && !isNameChar(prev) && prev != ')' && prev != ']')) {
            quote = c == '[' ? ']' : c;
            e.text_ += c;
            prev = c;
            continue;
        }
        if (c == '?') {
            if (next >= values.size())
                throw RuntimeError(err::InvalidArgument, "More places than values in the condition");
            e.text_ += e.bind(values[next++]);
            // The inserted text ends in a closing bracket, so a `[` after it is taken as a
            // subscript and not as the start of a literal.
            prev = ')';
            continue;
        }
        e.text_ += c;
        if (c != ' ' && c != '\t')
            prev = c;
    }
    if (next != values.size())
        throw RuntimeError(err::InvalidArgument, "More values than places in the condition");
    return e;
}

// Character values lose their trailing blanks here and the expression loses its own through RTRIM,
// so a padded field holding "ab   " equals the value "ab ".
BoundExpr BoundExpr::equals(std::string_view expression, const Value& value)
{
    BoundExpr e;
    if (value.isCharacter()) {
        // Equal texts once trailing blanks are dropped, whatever SET EXACT says.
        std::string t = value.text();
        while (!t.empty() && t.back() == ' ')
            t.pop_back();
        const std::string ph = e.bind(Value::character(std::move(t)));
        e.text_ = "RTRIM(" + std::string(expression) + ") == " + ph;
        return e;
    }
    const std::string ph = e.bind(value);
    e.text_ = std::string(expression) + " == " + ph;
    return e;
}

// A blank side is dropped, since "()" would not be a condition. Numbers are unique across the
// program, so both texts can be joined unchanged; the slots of both must come along or their
// values could be released.
BoundExpr BoundExpr::conjunction(const BoundExpr& a, const BoundExpr& b)
{
    if (a.empty())
        return b;
    if (b.empty())
        return a;
    BoundExpr e;
    e.text_ = "(" + a.text_ + ") .AND. (" + b.text_ + ")";
    e.slots_ = a.slots_;
    e.slots_.insert(e.slots_.end(), b.slots_.begin(), b.slots_.end());
    return e;
}

const FunctionResolver& boundValueFunctions()
{
    static const BoundFunctions f;
    return f;
}

} // namespace kw::rt

#pragma once
// The compiled form of an expression: a tree of nodes. Name nodes keep what
// they resolved to (a field slot, a value cell) with the stamp it is valid
// for, so evaluating the same tree row after row looks nothing up by name.
#include "runtime/expr/evaluator.h"
#include "runtime/value/error_helpers.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kw::rt {

struct RowShape;
struct RowOperand;

// Where a node takes the text textView() gives, for a comparison that calls
// the final classes of names and literals directly.
enum class TextSource : uint8_t { Other, Name, Variable, Alias, Literal };

class Node {
public:
    virtual ~Node() = default;
    virtual TextSource textSource() const { return TextSource::Other; }
    virtual Value eval(Evaluator& ev) const = 0;
    // A condition's value without building a Value: kFalse, kTrue or kNull;
    // anything but a logical or null is a data type mismatch (9).
    static constexpr int kFalse = 0, kTrue = 1, kNull = 2;
    virtual int evalLogical(Evaluator& ev) const;
    // A view of the text this node yields without building a value; false
    // when it has none (then eval() is used). Must not have side effects.
    virtual bool textView(Evaluator&, std::string_view&) const { return false; }
    // The whole value of a name: an array stays an array (eval() gives its
    // first element, as the language does for an array name in an expression).
    virtual Value evalRaw(Evaluator& ev) const { return eval(ev); }
    virtual void assign(Evaluator&, const Value&) const { throwSyntax("the expression cannot be assigned"); }
    // A plain variable name (bare or m.), for by-reference passing.
    virtual const std::string* variableName() const { return nullptr; }
    // "alias.field" or "field" when the node names a field, for LOOKUP.
    virtual std::string fieldPath() const { return {}; }
    // The table field type when the node is a field reference, else 0.
    virtual char fieldType(Evaluator&) const { return 0; }
    // Evaluating it moves no row, changes no value and runs no stored code,
    // so a text another node lent (a field of the current row, a literal, a
    // global value) stays readable meanwhile. A node that holds such a text
    // while it evaluates one that is not pure takes a copy first.
    virtual bool pure() const { return false; }
    // What a scan may test on the row's bytes (row_shape.h): the node as a
    // condition, or as one side of a comparison, in terms of fields of
    // `area` and constants. Null / false: the node has another form.
    virtual std::unique_ptr<RowShape> rowShape(Evaluator& ev, int area) const;
    virtual bool rowOperand(Evaluator&, int, RowOperand&) const { return false; }
};
using NodePtr = std::unique_ptr<Node>;

// A value cell resolved by name, kept while the store's generation holds.
class CellCache {
public:
    Globals::Cell* get(Evaluator& ev, const std::string& name) const
    {
        Globals& g = ev.globals();
        if (gen_ != g.generation()) {
            cell_ = g.find(name);
            gen_ = g.generation();
        }
        return cell_;
    }

private:
    mutable uint64_t gen_ = 0;
    mutable Globals::Cell* cell_ = nullptr;
};

// A field reference of a work area resolved by name, kept while the data
// context's layout and selected area hold.
class FieldCache {
public:
    // area 0: the selected area.
    const FieldRef* get(Evaluator& ev, int area, const std::string& name) const
    {
        const DataContext* dc = ev.data();
        const Evaluator::Binding& b = ev.binding();
        if (dc && b.data == dc && dc == dc_ && b.at.stamp == stamp_ && b.at.selected == selected_) [[likely]]
            return ref_ ? &*ref_ : nullptr;
        return bind(ev, area, name);
    }
    // alias given: the area the alias names (0 when none).
    const FieldRef* getByAlias(Evaluator& ev, const std::string& alias, const std::string& name, int* areaOut) const;

private:
    const FieldRef* bind(Evaluator& ev, int area, const std::string& name) const;

    mutable const DataContext* dc_ = nullptr;
    mutable uint64_t stamp_ = ~uint64_t{0};
    mutable int selected_ = -1;
    mutable int area_ = 0;
    mutable std::optional<FieldRef> ref_;
};

struct CallArg {
    NodePtr node;       // null when the argument was left out: f(1,,3)
    bool byRef = false; // written @name
};

// Functions the evaluator runs itself: they see their arguments unevaluated.
using IntrinsicFn = Value (*)(Evaluator&, const std::vector<CallArg>&);
struct IntrinsicInfo {
    std::string_view name;
    int minArgs;
    int maxArgs;
    IntrinsicFn fn;
};
const IntrinsicInfo* findIntrinsic(std::string_view upperName);

// Building blocks for the parser.
NodePtr makeLiteral(Value v);
NodePtr makeGroup(NodePtr x);
NodePtr makeBareName(std::string name);
NodePtr makeVariable(std::string name);
NodePtr makeAliasField(std::string alias, std::string name, bool mayBeObject);
NodePtr makeElement(std::string name, std::vector<CallArg> subscripts);
NodePtr makeMember(NodePtr base, std::string name, std::string baseText);
NodePtr makeMemberCall(NodePtr base, std::string name, std::vector<CallArg> args, bool bracket);
NodePtr makeIntrinsicCall(const IntrinsicInfo* info, std::vector<CallArg> args);
NodePtr makePureCall(std::string name, const BuiltinInfo* info, std::vector<CallArg> args);
NodePtr makeProcedureCall(std::string name, std::vector<CallArg> args);

enum class BinOp { Add, Sub, Mul, Div, Mod, Pow, Eq, ExactEq, Ne, Lt, Gt, Le, Ge, Contains, And, Or };
NodePtr makeBinary(BinOp op, NodePtr l, NodePtr r);
NodePtr makeNegate(NodePtr x);
NodePtr makeNot(NodePtr x);

// Operations shared with the intrinsic functions.
Value arithmetic(BinOp op, const Value& l, const Value& r, const LangSettings& s);
// `=` (prefix or padded by SET EXACT), `==` and the orderings; null gives null.
Value comparison(BinOp op, const Value& l, const Value& r, const LangSettings& s);
// Subscripts of an array reference, evaluated: 1 or 2 whole numbers.
void subscripts(Evaluator& ev, const std::vector<CallArg>& args, size_t first, int& row, int& col);
Value callProcedure(Evaluator& ev, const std::string& name, const std::vector<CallArg>& args);

} // namespace kw::rt

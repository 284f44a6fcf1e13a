#include "runtime/expr/evaluator.h"

#include "runtime/expr/macro.h"
#include "runtime/expr/nodes.h"
#include "runtime/expr/parser.h"
#include "runtime/expr/row_shape.h"

namespace kw::rt {

namespace {
constexpr size_t kCacheLimit = 512;
} // namespace

struct CompiledExpr::Program {
    std::string source;
    std::vector<MacroRef> macros;
    std::vector<std::string> substituted; // the macro texts the tree was built from
    std::vector<CellCache> macroCells;
    std::shared_ptr<const Node> root;
    bool pure = false;     // the tree is pure (Node::pure); of a macro text, as last built
    bool wantsRow = false; // its last evaluation read a field of the selected area
};

class Evaluator::HoldBinding {
public:
    // Holds nothing when there is no data context or a binding is held already.
    HoldBinding(Evaluator& ev, bool pure, bool& wantsRow) : ev_(ev)
    {
        if (!pure || !ev.data_ || ev.binding_.data)
            return;
        const DataContext& dc = *ev.data_;
        Binding& b = ev.binding_;
        b.data = &dc;
        b.rowRead = false;
        if (wantsRow && ev.lendsRows()) {
            dc.state(b.at);
        } else {
            b.at.stamp = dc.layoutStamp();
            b.at.selected = dc.selectedArea();
            b.at.row = nullptr;
        }
        wantsRow_ = &wantsRow;
    }
    ~HoldBinding()
    {
        if (wantsRow_) {
            Binding& b = ev_.binding_;
            *wantsRow_ = b.rowRead; // the next row is likely read the same way
            b.data = nullptr;
            b.at.row = nullptr;
        }
    }
    HoldBinding(const HoldBinding&) = delete;
    HoldBinding& operator=(const HoldBinding&) = delete;

private:
    Evaluator& ev_;
    bool* wantsRow_ = nullptr; // set while held
};

const std::string& CompiledExpr::source() const
{
    static const std::string empty;
    return p_ ? p_->source : empty;
}

Value& ProcedureCall::arg(size_t i)
{
    if (i >= args_.size())
        args_.resize(i + 1);
    return args_[i];
}

Evaluator::Evaluator(Globals& globals, DataContext* data, const LangSettings* s)
    : globals_(globals), data_(data), settings_(s ? s : &kw::rt::settings())
{
}

Evaluator::~Evaluator() = default;

void Evaluator::Nesting::tooDeep()
{
    --ev_.nesting_;
    throw RuntimeError(err::Syntax, "Expression is too complex.");
}

const BuiltinInfo* Evaluator::findFunction(std::string_view upperName) const
{
    for (const FunctionResolver* f : functions_)
        if (const BuiltinInfo* b = f->findFunction(upperName))
            return b;
    return findBuiltin(upperName);
}

CompiledExpr Evaluator::compile(std::string_view text) const
{
    CompiledExpr e;
    e.p_ = std::make_shared<CompiledExpr::Program>();
    e.p_->source = std::string(text);
    e.p_->macros = findMacros(text);
    e.p_->macroCells.resize(e.p_->macros.size());
    if (e.p_->macros.empty()) {
        e.p_->root = parseExpression(text, *this);
        e.p_->pure = e.p_->root->pure();
    }
    return e;
}

const Node& Evaluator::root(const CompiledExpr& e)
{
    if (!e.p_)
        throwSyntax("no expression");
    CompiledExpr::Program& p = *e.p_;
    if (p.macros.empty())
        return *p.root;
    // Rebuild only when a substituted value changed since the last build.
    bool same = p.root != nullptr && p.substituted.size() == p.macros.size();
    for (size_t i = 0; i < p.macros.size(); ++i) {
        const Globals::Cell* c = p.macroCells[i].get(*this, p.macros[i].name);
        if (!c)
            throwVariableNotFound(p.macros[i].name);
        if (!c->value.isCharacter())
            throwTypeMismatch();
        if (same && p.substituted[i] != c->value.textView())
            same = false;
    }
    if (!same) {
        std::vector<std::string> texts;
        texts.reserve(p.macros.size());
        for (size_t i = 0; i < p.macros.size(); ++i)
            texts.push_back(p.macroCells[i].get(*this, p.macros[i].name)->value.text());
        size_t k = 0;
        std::string text = substituteMacros(p.source, p.macros, [&](const std::string&) { return texts[k++]; });
        std::shared_ptr<const Node> fresh = parseExpression(text, *this);
        p.pure = fresh->pure();
        p.substituted = std::move(texts);
        p.root = std::move(fresh);
    }
    return *p.root;
}

Value Evaluator::evaluate(const CompiledExpr& e)
{
    Nesting guard(*this);
    // What the caller gets is its own: no text lent by a row or a literal.
    if (e.p_ && e.p_->macros.empty()) {
        const HoldBinding hold(*this, e.p_->pure, e.p_->wantsRow);
        Value v = e.p_->root->eval(*this); // a tree without macros is never rebuilt
        v.own();
        return v;
    }
    root(e);
    if (e.p_->pure) {
        const HoldBinding hold(*this, true, e.p_->wantsRow);
        Value v = e.p_->root->eval(*this); // a pure tree cannot rebuild itself
        v.own();
        return v;
    }
    // Hold the tree: evaluating it may rebuild the program's tree.
    const std::shared_ptr<const Node> r = e.p_->root;
    Value v = r->eval(*this);
    v.own();
    return v;
}

Value Evaluator::evaluate(std::string_view text)
{
    auto it = cache_.find(std::string(text));
    if (it == cache_.end()) {
        CompiledExpr e = compile(text);
        if (cache_.size() >= kCacheLimit)
            cache_.clear();
        it = cache_.emplace(std::string(text), std::move(e)).first;
    }
    const CompiledExpr e = it->second; // the cache may be cleared while it runs
    return evaluate(e);
}

bool Evaluator::condition(const CompiledExpr& e)
{
    CompiledExpr::Program* p = e.p_.get();
    if (p && p->macros.empty() && p->pure) [[likely]] {
        // A pure tree runs no stored code: it cannot nest, nor rebuild itself.
        const HoldBinding binding(*this, true, p->wantsRow);
        return p->root->evalLogical(*this) == Node::kTrue; // null selects nothing
    }
    Nesting guard(*this);
    if (p && p->macros.empty())
        return p->root->evalLogical(*this) == Node::kTrue;
    root(e);
    if (p->pure) {
        const HoldBinding binding(*this, true, p->wantsRow);
        return p->root->evalLogical(*this) == Node::kTrue;
    }
    // Hold the tree: evaluating it may rebuild the program's tree.
    const std::shared_ptr<const Node> r = p->root;
    return r->evalLogical(*this) == Node::kTrue;
}

std::unique_ptr<RowShape> rowShape(Evaluator& ev, const CompiledExpr& e, int area)
{
    if (!e.p_ || !e.p_->macros.empty() || !e.p_->root)
        return nullptr; // a macro's text may change between rows
    return e.p_->root->rowShape(ev, area);
}

std::string Evaluator::typeOf(std::string_view text, bool arrayTest)
{
    try {
        Nesting guard(*this);
        const CompiledExpr e = compile(text);
        const Node& r = root(e);
        if (arrayTest)
            return r.evalRaw(*this).isArray() ? "A" : "U";
        const char ft = r.fieldType(*this);
        if (ft == 'M' || ft == 'G')
            return std::string(1, ft);
        const Value v = evaluate(e);
        if (v.isNull())
            return "L"; // a null has no type of its own; the platform answers L
        return std::string(1, v.typeLetter());
    } catch (const RuntimeError&) {
        return "U";
    }
}

std::string Evaluator::nameExpression(std::string_view text)
{
    size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t'))
        ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t'))
        --e;
    text = text.substr(b, e - b);
    if (text.empty() || text.front() != '(')
        return std::string(text);
    const Value v = evaluate(text);
    if (!v.isCharacter())
        throwTypeMismatch();
    std::string name = v.text();
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    return name;
}

void Evaluator::assign(std::string_view target, const Value& v)
{
    Nesting guard(*this);
    const CompiledExpr e = compile(target);
    root(e);
    const std::shared_ptr<const Node> r = e.p_->root;
    r->assign(*this, v);
}

} // namespace kw::rt

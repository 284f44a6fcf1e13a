#pragma once
// The expression evaluator: compiles expression texts once into a tree whose
// name references bind to field slots and value cells on first use, and
// evaluates them against the global values, the open tables and the
// environment switches.
#include "runtime/expr/data_context.h"
#include "runtime/expr/procedures.h"
#include "runtime/expr/settings.h"
#include "runtime/store/globals.h"
#include "runtime/value/value.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kw::rt {

class Node;
class Evaluator;
struct RowShape;

// A compiled expression. Cheap to copy (shared); evaluate it with any
// evaluator. Texts holding `&name` are parsed again only when a substituted
// value changes.
class CompiledExpr {
public:
    CompiledExpr() = default;
    bool valid() const noexcept { return p_ != nullptr; }
    const std::string& source() const;

private:
    friend class Evaluator;
    friend std::unique_ptr<RowShape> rowShape(Evaluator& ev, const CompiledExpr& e, int area);
    struct Program;
    std::shared_ptr<Program> p_;
};

class Evaluator {
public:
    explicit Evaluator(Globals& globals, DataContext* data = nullptr, const LangSettings* s = nullptr);
    ~Evaluator();
    Evaluator(const Evaluator&) = delete;
    Evaluator& operator=(const Evaluator&) = delete;

    Globals& globals() const noexcept { return globals_; }
    DataContext* data() const noexcept { return data_; }
    void setData(DataContext* d) noexcept { data_ = d; }
    const LangSettings& settings() const noexcept { return *settings_; }

    // Procedures the registry holds; asked for any unknown function name.
    void setProcedures(const ProcedureResolver* p) noexcept { procedures_ = p; }
    const ProcedureResolver* procedures() const noexcept { return procedures_; }
    // Pure functions asked before the built-in table (newest first). Names
    // bind when a text is compiled, so the table must outlive what was
    // compiled with it.
    void addFunctions(const FunctionResolver* f)
    {
        functions_.insert(functions_.begin(), f);
        cache_.clear();
    }
    const BuiltinInfo* findFunction(std::string_view upperName) const;

    // Syntax errors (10) surface here; names are resolved when evaluated.
    CompiledExpr compile(std::string_view text) const;
    Value evaluate(const CompiledExpr& e);
    // EVALUATE(): compiles through a small cache of recent texts.
    Value evaluate(std::string_view text);
    // A condition (FOR, WHILE, filters): null counts as false, anything
    // but a logical is a data type mismatch (9).
    bool condition(const CompiledExpr& e);
    // TYPE(): the type letter of the text's value, "U" when it cannot be
    // evaluated, "M"/"G" for memo and general fields. With arrayTest,
    // TYPE(text, 1): "A" when the text names an array, else "U".
    std::string typeOf(std::string_view text, bool arrayTest = false);
    // A name given to a command either as it stands or as a name
    // expression in brackets: "xxmessag" or "(lcFile)", whose value (a text)
    // is the name. Trailing blanks of the value do not count.
    std::string nameExpression(std::string_view text);
    // Assignment to a name, m.name, array element or object property, as
    // the `=` and STORE commands do.
    void assign(std::string_view target, const Value& v);

    // Guards against stored texts that evaluate themselves without end.
    class Nesting {
    public:
        explicit Nesting(Evaluator& ev) : ev_(ev)
        {
            if (++ev_.nesting_ > kMaxNesting) [[unlikely]]
                tooDeep();
        }
        ~Nesting() { --ev_.nesting_; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;

    private:
        [[noreturn]] void tooDeep();
        Evaluator& ev_;
    };

    // The data context's layout stamp and selected area, read once while an
    // expression runs that can neither open, close nor select a table (one
    // whose tree is pure), so its names do not ask for them one by one.
    // From a context that lends rows it also holds the selected area's
    // record, once a field of it was read in an earlier evaluation of the
    // same expression.
    struct Binding {
        const DataContext* data = nullptr; // null: not held
        ContextState at;                   // at.row: the lent record, null when none
        bool rowRead = false;              // a field of the selected area was read
    };
    const Binding& binding() const noexcept { return binding_; }
    void noteRowRead() noexcept { binding_.rowRead = true; }

private:
    static constexpr int kMaxNesting = 128; // as deep as the platform lets routines nest
    class HoldBinding;
    bool lendsRows()
    {
        if (lendsFor_ != data_) [[unlikely]] {
            lendsFor_ = data_;
            lends_ = data_ && data_->lendsRows();
        }
        return lends_;
    }
    const Node& root(const CompiledExpr& e);

    Globals& globals_;
    DataContext* data_;
    const LangSettings* settings_;
    const ProcedureResolver* procedures_ = nullptr;
    std::vector<const FunctionResolver*> functions_;
    std::unordered_map<std::string, CompiledExpr> cache_;
    int nesting_ = 0;
    Binding binding_;
    const DataContext* lendsFor_ = nullptr; // the context lends_ was asked of
    bool lends_ = false;
};

} // namespace kw::rt

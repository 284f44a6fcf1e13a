// Scanned lists: the definition's column expressions evaluated over the
// rows of the source table that pass its filter, after its relations are
// set. The expressions and relations are split by the language's own rules
// (top-level commas, outside brackets and literals), never at every ", ".
#include "core/startup/startup_runtime.h"
#include "core/tables/table_order.h"
#include "lists/built/list_build_kinds.h"
#include "lists/built/list_errors.h"
#include "lists/built/list_rows.h"
#include "runtime/lang/command_text.h"
#include "runtime/table/work_areas.h"

namespace kw::lists {

using rt::Value;

namespace {

rt::Evaluator& evaluator() { return core::programRuntime().interpreter.evaluator(); }

std::vector<rt::CompiledExpr> columnExpressions(const ListDefinition& d)
{
    const std::vector<std::string> texts = rt::splitArguments(d.select);
    if (static_cast<int>(texts.size()) != d.columns || d.columns < 1)
        throw rt::RuntimeError(rt::err::InvalidArgument, "it holds " + std::to_string(texts.size()) +
                                                             " column expressions for " + std::to_string(d.columns) +
                                                             " columns.");
    std::vector<rt::CompiledExpr> out;
    for (const std::string& t : texts) {
        if (t.empty())
            throw rt::RuntimeError(rt::err::Syntax, "a column expression is empty.");
        out.push_back(evaluator().compile(t));
    }
    return out;
}

// Each relation: parent work area, its key prefix, target work area, its
// key prefix - four items, the relations one after the other.
void setRelations(const ListDefinition& d)
{
    const std::vector<std::string> items = rt::splitArguments(d.relate);
    if (items.size() % 4 != 0)
        throw rt::RuntimeError(rt::err::InvalidArgument,
                               "a relation is four items (parent work area, its prefix, target work area, its "
                               "prefix); it holds " +
                                   std::to_string(items.size()) + ".");
    const auto number = [](const std::string& text) {
        const Value v = evaluator().evaluate(text);
        if (!v.isNumber())
            throw rt::RuntimeError(rt::err::DataTypeMismatch, "\"" + text + "\" is not a work area number.");
        return static_cast<int>(v.number());
    };
    const auto prefix = [](const std::string& text) {
        const Value v = evaluator().evaluate(text);
        if (!v.isCharacter())
            throw rt::RuntimeError(rt::err::DataTypeMismatch, "\"" + text + "\" is not a key prefix.");
        return rt::trimBlanks(v.text());
    };
    for (size_t i = 0; i < items.size(); i += 4)
        core::xxsr(number(items[i]), prefix(items[i + 1]), number(items[i + 2]), prefix(items[i + 3]));
}

// The filter of the build, cleared however the build ends.
class BuildFilter {
public:
    BuildFilter(rt::WorkArea& w, const ListDefinition& d) : w_(w)
    {
        if (!d.where.empty())
            inDefinitionField(d.id, "where", [&] { w_.setFilter(rt::BoundExpr(d.where)); });
    }
    ~BuildFilter()
    {
        try {
            w_.clearFilter();
        } catch (...) {
        }
    }
    BuildFilter(const BuildFilter&) = delete;
    BuildFilter& operator=(const BuildFilter&) = delete;

private:
    rt::WorkArea& w_;
};

} // namespace

int buildScannedList(const ListDefinition& d)
{
    const std::vector<rt::CompiledExpr> columns =
        inDefinitionField(d.id, "select", [&] { return columnExpressions(d); });
    if (!rt::trimBlanks(d.relate).empty())
        inDefinitionField(d.id, "relate", [&] { setRelations(d); });
    openSource(d);
    rt::WorkArea& w = rt::workAreas().at(d.workArea);
    BuildFilter filter(w, d);
    const int count = inDefinitionField(d.id, "where", [&] {
        int n = 0;
        for (w.goTop(); !w.eof(); w.skip(1))
            ++n;
        return n;
    });
    rt::Globals& g = core::programRuntime().globals;
    if (count == 0) {
        g.setElement(d.name, 1, 1, Value::character(d.noneText));
        return 0;
    }
    g.dimension(d.name, count, d.columns);
    inDefinitionField(d.id, "select", [&] {
        rt::ArrayValue& a = g.array(d.name);
        int row = 1;
        for (w.goTop(); !w.eof() && row <= count; w.skip(1), ++row)
            for (int c = 1; c <= d.columns; ++c)
                a.at(row, c) = evaluator().evaluate(columns[static_cast<size_t>(c - 1)]);
    });
    sortRowsByFirstColumn(g.array(d.name));
    return count;
}

int countScannedRows(const ListDefinition& d)
{
    // The source first: a relation needs its parent open.
    openSource(d);
    if (!rt::trimBlanks(d.relate).empty())
        inDefinitionField(d.id, "relate", [&] { setRelations(d); });
    rt::workAreas().select(d.workArea);
    rt::WorkArea& w = rt::workAreas().at(d.workArea);
    const uint32_t keep = w.recno();
    int count = 0;
    {
        BuildFilter filter(w, d);
        count = inDefinitionField(d.id, "where", [&] {
            int n = 0;
            for (w.goTop(); !w.eof(); w.skip(1))
                ++n;
            return n;
        });
    }
    if (keep >= 1 && keep <= w.reccount())
        w.go(keep); // else it stays at the end, where it was
    return count;
}

} // namespace kw::lists

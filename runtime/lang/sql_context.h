#pragma once
// The data context a query's expressions are evaluated in: the tables of its
// FROM list under their aliases (a bare name is a field of the first of them
// that has it), the current group's aggregate values under `_SQLAGG_`, and
// behind them the work areas, for aliases the query does not name.
#include "runtime/expr/data_context.h"
#include "runtime/lang/sql_source.h"

#include <memory>
#include <string>
#include <vector>

namespace kw::rt {

struct SqlBoundSource {
    std::string alias; // upper case
    std::unique_ptr<SqlTable> table;
    uint32_t rec = 0;
    bool nullRow = true; // no row: every field reads null (outer joins)
    // Another source reads the same storage: a view of a field's bytes would
    // change under the comparison that holds it, so none is given.
    bool sharedStorage = false;
};

class SqlDataContext final : public DataContextBase {
public:
    static constexpr int kQueryArea = 1 << 24;
    static constexpr int kAggArea = kQueryArea - 1;
    static constexpr int kOutputArea = kQueryArea - 2;
    static int sourceArea(size_t i) { return kQueryArea + 1 + static_cast<int>(i); }

    SqlDataContext(DataContext* outer, std::vector<SqlBoundSource>& sources);

    // The current group's aggregate values, 0-based.
    const std::vector<Value>* aggregates = nullptr;
    // Every field reads its blank value and every aggregate 0: used to find
    // the type of a column when no row was produced.
    bool blank = false;
    // While set, bare names that are result column names read the result
    // row (HAVING may name columns by their AS names).
    const std::vector<std::string>* outputNames = nullptr;
    const std::vector<Value>* outputRow = nullptr;

    uint64_t layoutStamp() const override;
    int selectedArea() const override { return kQueryArea; }
    int areaOf(std::string_view alias) const override;
    std::optional<FieldRef> findField(int area, std::string_view upperName) const override;
    Value fieldValue(const FieldRef& f) const override;
    Value fieldView(const FieldRef& f) const override;
    bool fieldText(const FieldRef& f, std::string_view& out) const override;

    // The tables of FROM answer for themselves (the first one is the
    // selected area); the rest is the work areas' business.
    int recno(const AreaArg& a) const override;
    int reccount(const AreaArg& a) const override;
    bool eof(const AreaArg& a) const override;
    bool bof(const AreaArg& a) const override;
    bool deleted(const AreaArg& a) const override;
    std::string alias(const AreaArg& a) const override;
    bool used(const AreaArg& a) const override;
    std::string field(int position, const AreaArg& a) const override;
    int fcount(const AreaArg& a) const override;
    int fsize(std::string_view fieldName, const AreaArg& a) const override;

    // The source an alias names, or -1.
    int sourceOf(std::string_view alias) const;

private:
    const SqlBoundSource* sourceArg(const AreaArg& a) const;

    std::vector<SqlBoundSource>& sources_;
    uint64_t id_;
};

} // namespace kw::rt

#pragma once
// The expression language's view of the work areas. One context follows the
// selected area (the program's); each work area has one of its own in which
// that area counts as selected, so that its key expressions, filter and
// relations always read its own fields without changing the selection.
#include "runtime/expr/data_context.h"

namespace kw::rt {

class WorkAreas;

class AreaContext : public DataContext {
public:
    // fixedArea 0: follow the selected area.
    AreaContext(WorkAreas& owner, int fixedArea) : owner_(owner), fixed_(fixedArea) {}

    uint64_t layoutStamp() const override;
    int selectedArea() const override;
    int areaOf(std::string_view alias) const override;
    std::optional<FieldRef> findField(int area, std::string_view upperName) const override;
    bool lendsRows() const override { return true; }
    void state(ContextState& s) const override;
    Value fieldValue(const FieldRef& f) const override;
    Value fieldView(const FieldRef& f) const override;
    bool fieldText(const FieldRef& f, std::string_view& out) const override;

    int recno(const AreaArg& a) const override;
    int reccount(const AreaArg& a) const override;
    bool eof(const AreaArg& a) const override;
    bool bof(const AreaArg& a) const override;
    bool found(const AreaArg& a) const override;
    bool deleted(const AreaArg& a) const override;
    std::string alias(const AreaArg& a) const override;
    int select(const AreaArg& a) const override;
    bool used(const AreaArg& a) const override;
    std::string dbf(const AreaArg& a) const override;
    std::string field(int position, const AreaArg& a) const override;
    int fcount(const AreaArg& a) const override;
    int fsize(std::string_view fieldName, const AreaArg& a) const override;
    std::string order(const AreaArg& a) const override;
    std::string tag(int position, const AreaArg& a) const override;
    std::string filter(const AreaArg& a) const override;
    std::string relation(int position, const AreaArg& a) const override;
    std::string target(int position, const AreaArg& a) const override;
    bool seek(const Value& key, const AreaArg& a, std::string_view tagName) override;
    bool lock(uint32_t record, bool wholeTable, const AreaArg& a) override;
    Value lookup(std::string_view returnField, const Value& value, std::string_view searchedField,
                 std::string_view tagName) override;

private:
    // The area the argument names; alias not found (13) for an unknown alias.
    int resolve(const AreaArg& a) const;

    WorkAreas& owner_;
    int fixed_;
};

} // namespace kw::rt

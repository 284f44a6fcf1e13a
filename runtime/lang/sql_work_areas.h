#pragma once
// Queries over the program's work areas: FROM names are open aliases first,
// else table files opened for the query (shared, read-only, in a free area
// that is closed again); results become cursors or table files in work
// areas, selected, on their first row.
#include "runtime/expr/evaluator.h"
#include "runtime/lang/sql_source.h"
#include "runtime/os/paths.h"
#include "runtime/table/work_areas.h"

#include <string_view>

namespace kw::rt {

class SqlWorkAreas final : public SqlCatalog {
public:
    // Names written in stored code must stay below the program folder
    // (Containment::Required); C++ callers may name any file.
    explicit SqlWorkAreas(WorkAreas& areas, Containment files = Containment::Free) : areas_(areas), files_(files) {}
    std::unique_ptr<SqlTable> openSource(std::string_view name) override;
    void storeCursor(std::string_view alias, const SqlResult& r) override;
    void storeTable(std::string_view path, const SqlResult& r) override;

private:
    WorkAreas& areas_;
    Containment files_;
};

// The interpreter's door: runs a SELECT statement (macros already expanded,
// continuation lines joined) over the work areas.
int runSelect(std::string_view statement, Evaluator& ev, WorkAreas& areas, Containment files = Containment::Free);

} // namespace kw::rt

#pragma once
// The relations from a work area (SET RELATION TO key INTO child): each
// time the area's row changes, every child moves to the row the key leads
// to - by SEEK on the child's controlling tag, or as a record number when
// the child has no order - and to the end of its file when there is none.
#include "runtime/expr/evaluator.h"

#include <string>
#include <string_view>
#include <vector>

namespace kw::rt {

class WorkArea;

class AreaRelations {
public:
    explicit AreaRelations(WorkArea& area) : area_(area) {}
    AreaRelations(const AreaRelations&) = delete;
    AreaRelations& operator=(const AreaRelations&) = delete;

    bool empty() const noexcept { return relations_.empty(); }
    // A relation may not lead back into the area (44); with childTag the
    // child is first ordered on that tag.
    void set(std::string_view keyExpr, int childArea, bool additive, std::string_view childTag);
    void clear() { relations_.clear(); }
    void removeInto(int childArea);
    int count() const noexcept { return static_cast<int>(relations_.size()); }
    std::string expression(int position) const; // 1-based; "" past the end
    std::string target(int position) const;
    bool into(int childArea) const;
    // Moves the children to the rows the current row relates to.
    void refresh();

private:
    struct Relation {
        int child = 0;
        std::string expression;
        CompiledExpr compiled;
    };

    WorkArea& area_;
    std::vector<Relation> relations_;
    int depth_ = 0; // relations of relations, as deep as they go
};

} // namespace kw::rt

/*
 * Links a work area to child areas and moves each child to match the parent's current row. Setting
 * a relation first walks the existing links to refuse a cycle, then stores the compiled key
 * expression and refreshes at once. A refresh evaluates each expression on the parent's row and
 * hands the value to the child.
 */
#include "runtime/table/area_relations.h"

#include "runtime/table/work_area.h"
#include "runtime/table/work_areas.h"

#include <algorithm>

namespace kw::rt {

void AreaRelations::set(std::string_view keyExpr, int childArea, bool additive, std::string_view childTag)
{
    WorkAreas& owner = area_.owner();
    WorkArea& child = owner.at(childArea);
    // A relation may not lead back into this area.
    std::vector<int> todo{childArea};
    while (!todo.empty()) {
        const int a = todo.back();
        todo.pop_back();
        // If area 2 already leads to 3, setting 3 into 2 visits 2, then 3, and is refused. An area
        // related to itself is caught on the first pass.
        if (a == area_.number())
            throw RuntimeError(err::CyclicRelation, "Cyclic relation");
        if (const WorkArea* w = owner.find(a))
            for (const Relation& r : w->relations_.relations_)
                todo.push_back(r.child);
    }
    if (!childTag.empty())
        child.setOrder(childTag);
    Relation r;
    r.child = child.number();
    r.expression = std::string(keyExpr);
    r.compiled = area_.compile(keyExpr);
    if (!additive)
        relations_.clear();
    relations_.push_back(std::move(r));
    refresh();
}

void AreaRelations::removeInto(int childArea)
{
    std::erase_if(relations_, [&](const Relation& r) { return r.child == childArea; });
}

std::string AreaRelations::expression(int position) const
{
    if (position < 1 || position > count())
        return {};
    return relations_[static_cast<size_t>(position - 1)].expression;
}

std::string AreaRelations::target(int position) const
{
    if (position < 1 || position > count())
        return {};
    // The child is held by number, so its area may no longer be found; the alias is then empty.
    const WorkArea* c = area_.owner().find(relations_[static_cast<size_t>(position - 1)].child);
    return c ? c->alias() : std::string();
}

bool AreaRelations::into(int childArea) const
{
    return std::any_of(relations_.begin(), relations_.end(), [&](const Relation& r) { return r.child == childArea; });
}

void AreaRelations::refresh()
{
    // Limits nested calls on this object: nine may run, the tenth returns.
    if (depth_ > 8)
        return;
    ++depth_;
    // Lowers the count also when an expression throws.
    struct Done {
        int& n;
        ~Done() { --n; }
    } done{depth_};
    for (Relation& r : relations_) {
        WorkArea* child = area_.owner().find(r.child);
        if (!child)
            continue;
        // A parent at its end has no row to evaluate, so the child goes to its end too.
        if (area_.eof()) {
            child->found_ = false;
            child->goEof();
            continue;
        }
        child->relateChild(area_.evaluate(r.compiled));
    }
}

} // namespace kw::rt

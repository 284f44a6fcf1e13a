/*
 * Opens the pick-list and tag-list forms, turning the fields of a call structure into the form's
 * arguments. The forms receive them by position, so the order in each list below is part of the
 * interface.
 */
#include "lists/built/list_forms.h"

#include "core/startup/startup_runtime.h"

namespace kw::lists {

using rt::Value;

namespace {

Value whole(int n) { return Value::numeric(n, 0); }

} // namespace

void pick_xxx(const PickListCall& c)
{
    rt::DoFormOptions o;
    o.args = {Value::character(c.id),    Value::character(c.caption), Value::character(c.preselect),
              whole(c.pictureColumn),    whole(c.statusColumn),       Value::character(c.buttonCaption),
              whole(c.waitWindowColumn), whole(c.pictureLocation),    whole(c.colourColumn)};
    core::programRuntime().forms.doForm(kPickListForm, std::move(o));
}

void tag_xxx(const TagListCall& c)
{
    rt::DoFormOptions o;
    o.args = {Value::character(c.id),          Value::character(c.caption),   Value::character(c.preselect),
              Value::logical(c.fixedPosition), whole(c.pictureColumn),        Value::logical(c.availability),
              whole(c.statusColumn),           Value::character(c.okCaption), whole(c.pictureLocation),
              whole(c.colourColumn),           whole(c.pictureColumn2),       whole(c.pictureColumn3),
              whole(c.pictureColumn4)};
    // The two go together: if either is set, both are passed as arguments 14 and 15. With no order
    // column and double-click column 4 they are 0 and 4, which keeps the second in its place; with
    // neither set the form gets 13 arguments.
    if (c.orderColumn > 0 || c.doubleClickColumn > 0) {
        o.args.push_back(whole(c.orderColumn));
        o.args.push_back(whole(c.doubleClickColumn));
    }
    core::programRuntime().forms.doForm(kTagListForm, std::move(o));
}

} // namespace kw::lists

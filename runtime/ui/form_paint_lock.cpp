/*
 * Counts the guards on each widget in one shared table: the first switches updates off, and the
 * last puts back the state the first one found.
 */
#include "runtime/ui/form_paint_lock.h"

#include <unordered_map>

namespace kw::rt {

namespace {
struct Held {
    int depth = 0;
    bool wasEnabled = true;
};
// Painting happens on the GUI thread only, so one table serves.
std::unordered_map<const QWidget*, Held>& held()
{
    static std::unordered_map<const QWidget*, Held> table;
    return table;
}
} // namespace

PaintLock::PaintLock(QWidget* widget) : widget_(widget), key_(widget)
{
    if (!widget)
        return;
    Held& h = held()[key_];
    if (h.depth++ == 0) {
        h.wasEnabled = widget->updatesEnabled();
        widget->setUpdatesEnabled(false);
    }
}

PaintLock::~PaintLock()
{
    // key_ only serves to find the entry and is never dereferenced. It outlives the widget, so the
    // entry is removed even when widget_ has turned null.
    if (!key_)
        return;
    auto it = held().find(key_);
    if (it == held().end())
        return;
    // With two nested guards the inner one takes depth from 2 to 1 and stops here; the outer one
    // reaches 0 and restores.
    if (--it->second.depth > 0)
        return;
    const bool restore = it->second.wasEnabled;
    held().erase(it);
    if (widget_ && restore)
        widget_->setUpdatesEnabled(true);
}

int PaintLock::depth(const QWidget* widget)
{
    auto it = held().find(widget);
    return it == held().end() ? 0 : it->second.depth;
}

} // namespace kw::rt

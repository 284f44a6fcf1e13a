#pragma once
// Errors raised inside a table-layer routine name that routine and the work
// area selected when they arose, unless something nearer named them first;
// the error handler tells its known cases apart by these.
#include "runtime/table/work_areas.h"
#include "runtime/value/error.h"

namespace kw::core {

template <typename F>
auto inRoutine(const char* routine, F&& f) -> decltype(f())
{
    try {
        return f();
    } catch (rt::RuntimeError& e) {
        if (e.context().routine.empty()) {
            e.context().routine = routine;
            e.context().workArea = rt::workAreas().selected();
        }
        throw;
    }
}

} // namespace kw::core

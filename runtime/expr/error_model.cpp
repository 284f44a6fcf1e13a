/*
 * Copies an error with its context into the flat record a handler receives, and fills that context
 * in once.
 */
#include "runtime/expr/error_model.h"

namespace kw::rt {

ErrorInfo errorInfoOf(const RuntimeError& e)
{
    const ErrorContext& c = e.context();
    return ErrorInfo{e.what(), e.number(), c.routine, c.line, c.workArea, c.source};
}

void noteErrorPlace(RuntimeError& e, const std::string& routine, int line, int workArea, const std::string& source)
{
    ErrorContext& c = e.context();
    // A work area alone does not count as a known place, and is kept.
    if (!c.routine.empty() || c.line != 0 || !c.source.empty())
        return;
    c.routine = routine;
    c.line = line;
    if (c.workArea == 0)
        c.workArea = workArea;
    c.source = source;
}

} // namespace kw::rt

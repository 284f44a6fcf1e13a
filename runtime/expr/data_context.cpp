/*
 * Raises the same error for a lock without tables and for a question passed on when no context
 * stands behind.
 */
#include "runtime/expr/data_context.h"

#include "runtime/value/error.h"

namespace kw::rt {

bool DataContext::lock(uint32_t, bool, const AreaArg&)
{
    throw RuntimeError(err::NoTableOpen, "No table is open in the current work area.");
}

DataContext& DataContextBase::next() const
{
    if (!behind_)
        throw RuntimeError(err::NoTableOpen, "No table is open in the current work area.");
    return *behind_;
}

} // namespace kw::rt

/*
 * Tracks the running routines and ties each call's stack entry to a frame of global values for the
 * lifetime of a scope object.
 */
#include "runtime/expr/call_stack.h"

#include "runtime/value/error.h"

namespace kw::rt {

void CallStack::push(std::string_view routine) { entries_.push_back({upperName(routine), 0}); }

void CallStack::pop()
{
    if (!entries_.empty())
        entries_.pop_back();
}

std::string CallStack::routineAt(int level) const
{
    if (level == 0)
        level = 1;
    if (level < 1 || level > depth())
        return {};
    return entries_[static_cast<size_t>(level - 1)].routine;
}

int CallStack::lineAt(int level) const
{
    if (level == 0)
        level = 1;
    if (level < 1 || level > depth())
        return 0;
    return entries_[static_cast<size_t>(level - 1)].line;
}

RoutineScope::RoutineScope(CallStack* stack, Globals& globals, std::string_view routine, int paramCount)
    : stack_(stack), globals_(globals)
{
    // Checked before anything is pushed: a constructor that throws gets no destructor call, so a
    // frame pushed earlier would stay behind.
    if (stack_ && stack_->depth() >= CallStack::kMaxDepth)
        throw RuntimeError(err::NestingTooDeep, "Routine calls are nested too deeply.");
    globals_.pushFrame(upperName(routine), paramCount);
    if (stack_)
        stack_->push(routine);
}

RoutineScope::~RoutineScope()
{
    // Undone in the reverse order of the constructor.
    if (stack_)
        stack_->pop();
    globals_.popFrame();
}

} // namespace kw::rt

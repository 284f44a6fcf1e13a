#pragma once
// The one call stack of interpreted routines and of C++ routines called by
// name: each entry is a routine name (upper case) and the line it is at.
// Depth 1 is the outermost routine, as PROGRAM(1) counts.
#include "runtime/store/globals.h"
#include "runtime/value/error_numbers.h"

#include <string>
#include <string_view>
#include <vector>

namespace kw::rt {

class CallStack {
public:
    // Deeper calls than this are an error rather than an exhausted stack.
    static constexpr int kMaxDepth = 128;

    struct Entry {
        std::string routine;
        int line = 0;
    };

    void push(std::string_view routine);
    void pop();
    int depth() const noexcept { return static_cast<int>(entries_.size()); }
    // 1 .. depth(); "" outside. 0 also names the outermost, as PROGRAM(0).
    std::string routineAt(int level) const;
    int lineAt(int level) const;
    // The running routine ("" when none runs) and its line.
    std::string current() const { return routineAt(depth()); }
    int currentLine() const { return lineAt(depth()); }
    void setLine(int line) noexcept
    {
        if (!entries_.empty())
            entries_.back().line = line;
    }

private:
    std::vector<Entry> entries_;
};

// A routine while it runs: an entry on the call stack (when there is one)
// and a frame of the global values for its PRIVATE and LOCAL values.
class RoutineScope {
public:
    RoutineScope(CallStack* stack, Globals& globals, std::string_view routine, int paramCount = 0);
    ~RoutineScope();
    RoutineScope(const RoutineScope&) = delete;
    RoutineScope& operator=(const RoutineScope&) = delete;

private:
    CallStack* stack_;
    Globals& globals_;
};

} // namespace kw::rt

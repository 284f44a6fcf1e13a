#pragma once
// Program text the edition's print steps run in the runtime's interpreter,
// and the guard that takes a work area's filter off however the print ends.
#include "runtime/value/value.h"

#include <string>

namespace kw::editions::qel {

// Runs `program` (lines separated by CR LF) as the routine `routine`.
rt::Value runProgramText(const std::string& program, const char* routine);

// Clears the filter of work area `area` when it goes out of scope.
class FilterCleared {
public:
    FilterCleared(int area, const char* routine) : area_(area), routine_(routine) {}
    FilterCleared(const FilterCleared&) = delete;
    FilterCleared& operator=(const FilterCleared&) = delete;
    ~FilterCleared();

private:
    int area_;
    const char* routine_;
};

} // namespace kw::editions::qel

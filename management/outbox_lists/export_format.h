#pragma once
// The export format the outbox list screens are started with: 1 writes
// table files, 2 (also when none is given) typed files and memo exports.
#include "runtime/value/value.h"

#include <vector>

namespace kw::management {

inline int exportFormatOf(const std::vector<rt::Value>& args)
{
    if (!args.empty() && args[0].isNumber() && static_cast<int>(args[0].number()) > 0)
        return static_cast<int>(args[0].number());
    return 2;
}

} // namespace kw::management

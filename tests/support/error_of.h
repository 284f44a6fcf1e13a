#pragma once
// The platform error number a call raises, or 0 when it raises none.
#include "runtime/value/error.h"

#include <functional>

namespace kw::test {

inline int errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const kw::rt::RuntimeError& e) {
        return e.number();
    }
    return 0;
}

} // namespace kw::test

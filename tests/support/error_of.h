#pragma once
// The platform error number a call raises (0 when it raises none), and a
// check that a statement raises the one expected.
#include "runtime/value/error.h"

#include <gtest/gtest.h>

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

// Expects a run-time error with that number from the statement.
#define EXPECT_RT_ERROR(stmt, expected)                                                                                \
    do {                                                                                                               \
        try {                                                                                                          \
            stmt;                                                                                                      \
            ADD_FAILURE() << "no error from " #stmt;                                                                   \
        } catch (const kw::rt::RuntimeError& e) {                                                                      \
            EXPECT_EQ(e.number(), expected) << e.what();                                                               \
        }                                                                                                              \
    } while (0)

#pragma once
// An interpreter over a fresh store, the in-memory data context of the
// expression tests and an empty registry.
#include "runtime/lang/interpreter.h"
#include "runtime/expr/registry.h"
#include "tests/runtime/expr/lang_fixture.h"

#include <gtest/gtest.h>

namespace kwtest {

struct InterpFixture {
    Globals g;
    FakeData data;
    ProcedureRegistry reg;
    LangSettings s;
    Interpreter in{g, reg, &data, &s};

    Value get(const std::string& name) { return g.get(name); }
    double num(const std::string& name) { return g.get(name).number(); }
    std::string text(const std::string& name) { return g.get(name).text(); }
    // Runs a program text without arguments.
    Value program(const std::string& text)
    {
        std::vector<Value> none;
        return in.runProgram(text, none, "TESTPRG");
    }
    int errorOf(const std::function<void()>& fn)
    {
        try {
            fn();
        } catch (const RuntimeError& e) {
            return e.number();
        }
        return 0;
    }
};

} // namespace kwtest

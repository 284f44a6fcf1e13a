// The interpreter's hot paths: a compiled program looping over statements,
// the line runner on a stored command text, and calls into registered C++
// routines from interpreted code.
#include "runtime/lang/interpreter.h"
#include "runtime/expr/registry.h"

#include <benchmark/benchmark.h>

using namespace kw::rt;

namespace {

// Times the interpreter through two entry points. Two benchmarks compile their text once, register
// the routine under a name and then time only calls by that name through the registry; the third
// hands raw text to the line runner on every pass. Each benchmark builds its own globals, registry
// and settings ahead of the interpreter that is given them, so they outlive it and no state
// crosses between benchmarks.
void BM_ProgramLoop(benchmark::State& state)
{
    Globals g;
    ProcedureRegistry reg;
    LangSettings s;
    Interpreter in(g, reg, nullptr, &s);
    const std::string text = "PARAMETERS n\r\nLOCAL i, total\r\ntotal = 0\r\nFOR i = 1 TO n\r\n"
                             "  IF i % 2 = 0\r\n    total = total + i\r\n  ELSE\r\n    total = total - 1\r\n  ENDIF\r\n"
                             "ENDFOR\r\nRETURN total";
    const auto program = in.compile(text, "LOOP");
    reg.addProgram("loop", in.programRoutine(program));
    for (auto _ : state) {
        // A new argument vector is built on each pass and is part of the measured time. With n =
        // 1000 the program returns 250000: the even numbers add 250500 and the 500 odd ones take
        // off 1 each.
        std::vector<Value> args{Value::numeric(static_cast<double>(state.range(0)), 0)};
        benchmark::DoNotOptimize(reg.call(in.evaluator(), "loop", args));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ProgramLoop)->Arg(1000);

void BM_LineRunner(benchmark::State& state)
{
    Globals g;
    ProcedureRegistry reg;
    LangSettings s;
    Interpreter in(g, reg, nullptr, &s);
    // Set once, before the timing: the count keeps rising from pass to pass, so the text built
    // from it slowly gets longer.
    g.setPublic("gnCount", Value::numeric(0, 0));
    g.setPublic("gcText", Value::character(""));
    const std::string text = "gnCount = gnCount + 1\r\n\r\ngcText = 'row ' + TRANSFORM(gnCount)\r\n";
    for (auto _ : state)
        in.runLines(text);
}
BENCHMARK(BM_LineRunner);

void BM_RegisteredCall(benchmark::State& state)
{
    Globals g;
    ProcedureRegistry reg;
    LangSettings s;
    Interpreter in(g, reg, nullptr, &s);
    reg.addTyped("half_cent", [](double v) { return v / 2; });
    const auto program = in.compile("LOCAL i, x\r\nFOR i = 1 TO 1000\r\n  x = half_cent(i)\r\nENDFOR", "CALLS");
    reg.addProgram("calls", in.programRoutine(program));
    for (auto _ : state) {
        std::vector<Value> none;
        reg.call(in.evaluator(), "calls", none);
    }
    // The 1000 repeats the FOR bound in the program text; change both together, or the rate per
    // call is wrong.
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_RegisteredCall);

} // namespace

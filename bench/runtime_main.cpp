// The entry of every benchmark program: the runtime the code under test
// reaches (switches, work areas), then Google Benchmark.
#include "runtime/ui/runtime.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    kw::rt::Runtime runtime;
    runtime.install();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

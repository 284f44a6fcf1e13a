// The entry of every benchmark program: an application on the offscreen
// platform (fonts, widgets), the runtime the code under test reaches
// (switches, work areas, the interface), then Google Benchmark.
#include "runtime/ui/runtime.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    kw::rt::Runtime runtime;
    runtime.install();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

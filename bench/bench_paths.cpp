// The path resolver sits under every file access: a hit in the exact
// spelling, a hit in another spelling (the folder listing), and a miss.
#include "runtime/os/paths.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <fstream>

namespace {

struct Folder {
    QTemporaryDir dir;
    Folder()
    {
        const std::string home = dir.path().toStdString();
        std::filesystem::create_directories(home + "/data/QEL/inbox/archive");
        for (int i = 0; i < 500; ++i)
            std::ofstream(home + "/data/QEL/inbox/archive/R12635" + std::to_string(100 + i) + ".009");
        kw::rt::setProgramFolder(home);
        // Settled folders, as most are: their listings are trusted.
        const timespec old[2] = {{time(nullptr) - 3600, 0}, {time(nullptr) - 3600, 0}};
        for (const char* sub : {"", "/data", "/data/QEL", "/data/QEL/inbox", "/data/QEL/inbox/archive"})
            utimensat(AT_FDCWD, (home + sub).c_str(), old, 0);
    }
};

Folder& folder()
{
    static Folder f;
    return f;
}

void resolve(benchmark::State& state, const char* path)
{
    folder();
    for (auto _ : state)
        benchmark::DoNotOptimize(kw::rt::resolveExisting(path));
}

BENCHMARK_CAPTURE(resolve, exact_spelling, "data\\QEL\\inbox\\archive\\R12635300.009");
BENCHMARK_CAPTURE(resolve, other_spelling, "DATA\\qel\\Inbox\\Archive\\r12635300.009");
BENCHMARK_CAPTURE(resolve, missing, "data\\QEL\\inbox\\archive\\R99999999.009");

} // namespace

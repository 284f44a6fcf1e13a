// The size run's grid with the order library's own cell rules, on the demo
// installation: 2,000 rows of the working line table (20 blocks of 99 item
// rows and a subtotal row, 12 sizes), the row entry iwhen and the entry
// rule iwsz(n) on each size column (and the validation ivsz(n) once the
// program has it). Measured: a typed quantity left by Tab up to the
// repaint, and 1,000 typed keys processed with every rule they call for.
#include "bench/demo_install.h"
#include "core/startup/comm_routines.h"
#include "core/startup/startup_runtime.h"
#include "core/tables/table_open.h"
#include "core/tables/work_area_numbers.h"
#include "core/vendor_setup/vendor_setup.h"
#include "editions/program_register.h"
#include "runtime/expr/settings.h"
#include "runtime/os/paths.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/browse/browse_grid.h"
#include "runtime/ui/keyboard.h"
#include "runtime/ui/object_ref.h"
#include "runtime/ui/qt_keys.h"
#include "runtime/ui/qt_ui.h"
#include "runtime/ui/runtime.h"
#include "runtime/ui/scripted_ui.h"

#include <QApplication>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using namespace kw::rt;

constexpr int kBlocks = 20;
constexpr int kLinesPerBlock = 99;
constexpr int kSizes = 12;

struct Fixture {
    QTemporaryDir dir;
    bool validation = false;

    Fixture()
    {
        kw::bench::startDemoProgram(dir.path());
        settings().safety = false;
        kw::core::xxopen(1);
        kw::core::kwlsetup();
        kw::core::ven_setup();
        validation = kw::core::hasProcedure("ivsz");

        kw::core::xxopen(kw::core::kWorkingLinesArea);
        WorkArea& itt = workAreas().at(kw::core::kWorkingLinesArea);
        const auto put = [&itt](const char* name, const Value& v) {
            if (itt.fieldIndex(name) >= 0)
                itt.replace(name, v);
        };
        for (int b = 1; b <= kBlocks; ++b)
            for (int l = 1; l <= kLinesPerBlock + 1; ++l) {
                const bool item = l <= kLinesPerBlock;
                itt.appendBlank();
                put("zord", Value::character(item ? "2" : "3"));
                put("g_id", Value::character("G" + std::to_string(b)));
                put("z_id", Value::character("S12"));
                put("znums", Value::numeric(kSizes, 0));
                put("zsex", Value::numeric(1, 1));
                put("scode", Value::character(item ? "ST" + std::to_string(l) : std::string()));
                put("uprice", Value::numeric(10 + l % 9, 2));
                for (int i = 1; i <= kSizes; ++i)
                    put(("nz" + std::to_string(i)).c_str(),
                        Value::character(item ? " " + std::to_string((l + i) % 5) : std::string()));
            }
        itt.flush();
        kw::core::setPublic("o_notsent", Value::logical(true));
        kw::core::setPublic("altu", Value::numeric(0, 0));
        // The program's key filter sees every key, as in the program.
        setUi(std::make_unique<QtUi>());
    }
    ~Fixture()
    {
        kw::core::removeProgramRuntime();
        setUi(nullptr);
    }

    BrowseOptions options() const
    {
        BrowseOptions o;
        o.name = "oSizeRun";
        o.title = "Size Runs";
        o.rowEntry = "iwhen()";
        BrowseColumn style;
        style.field = "scode";
        style.readOnly = true;
        o.columns.push_back(style);
        for (int i = 1; i <= kSizes; ++i) {
            BrowseColumn c;
            c.field = "nz" + std::to_string(i);
            c.when = "iwsz(" + std::to_string(i) + ")";
            if (validation)
                c.valid = "ivsz(" + std::to_string(i) + ")";
            o.columns.push_back(c);
        }
        return o;
    }

    // A grid open on the first item row of the middle block, its cursor in
    // the first size cell, known to the rules as oSizeRun.
    std::unique_ptr<BrowseGrid> openGrid()
    {
        WorkAreas& areas = workAreas();
        areas.select(kw::core::kWorkingLinesArea);
        areas.at(kw::core::kWorkingLinesArea).go((kBlocks / 2) * (kLinesPerBlock + 1) + 1);
        auto grid = std::make_unique<BrowseGrid>(kw::core::programRuntime().interpreter, areas,
                                                 kw::core::kWorkingLinesArea, options());
        kw::core::setPublic("osizerun", objectValue(grid.get()));
        grid->resize(1280, 800);
        keyboard().type("{RIGHTARROW}");
        grid->open();
        QApplication::processEvents();
        return grid;
    }
};

Fixture& fixture() { return Runtime::current().service<Fixture>(); }

void BM_SizeRunCellAndTab(benchmark::State& state)
{
    Fixture& f = fixture();
    auto grid = f.openGrid();
    const KeyStroke tab = strokeOfLabel("TAB"), backtab = strokeOfLabel("BACKTAB");
    int n = 0;
    for (auto _ : state) {
        sendStroke(grid->keyTarget(), strokeOfChar(static_cast<char>('1' + n % 9)));
        sendStroke(grid->keyTarget(), n % 20 < 10 ? tab : backtab); // to and fro along the row
        QApplication::processEvents();
        ++n;
    }
    grid->Release();
    state.counters["validation"] = f.validation ? 1 : 0;
}
BENCHMARK(BM_SizeRunCellAndTab)->Unit(benchmark::kMicrosecond);

// 1,000 keys in a zigzag: a quantity and Tab across the 11 cells after the
// first, Down, a quantity and Backtab back, Down again.
std::vector<KeyStroke> keySequence(int run)
{
    const char ahead = static_cast<char>('1' + run % 4);
    const char back = static_cast<char>('5' + run % 4);
    std::vector<KeyStroke> keys;
    bool forward = true;
    while (keys.size() < 1000) {
        for (int i = 0; i < kSizes - 1 && keys.size() < 999; ++i) {
            keys.push_back(strokeOfChar(forward ? ahead : back));
            keys.push_back(strokeOfLabel(forward ? "TAB" : "BACKTAB"));
        }
        keys.push_back(strokeOfLabel("DNARROW"));
        forward = !forward;
    }
    keys.resize(1000);
    return keys;
}

void BM_SizeRunKeys1000(benchmark::State& state)
{
    Fixture& f = fixture();
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::vector<KeyStroke> keys = keySequence(run++);
        auto grid = f.openGrid();
        for (size_t i = 1; i < keys.size(); ++i)
            keyboard().type(keys[i]);
        state.ResumeTiming();
        sendStroke(grid->keyTarget(), keys[0]); // the grid takes the rest from the buffer
        QApplication::processEvents();
        state.PauseTiming();
        if (!keyboard().empty())
            state.SkipWithError("keys were left in the buffer");
        grid->Release();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["validation"] = f.validation ? 1 : 0;
}
BENCHMARK(BM_SizeRunKeys1000)->Unit(benchmark::kMillisecond);

} // namespace

// The browse grid on a size run of 2,000 rows with 50 numeric size columns,
// each with a When and a Valid rule run through the interpreter (calls of
// registered routines, as the size run's cell rules are): opening and
// showing the grid, a typed digit up to its repaint, a typed cell left with
// Tab up to its repaint, and a sequence of 1,000 typed keys processed with
// every rule they call for.
#include "runtime/expr/registry.h"
#include "runtime/lang/interpreter.h"
#include "runtime/store/globals.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/browse/browse_editor.h"
#include "runtime/ui/browse/browse_grid.h"
#include "runtime/ui/keyboard.h"
#include "runtime/ui/qt_keys.h"
#include "runtime/ui/qt_ui.h"
#include "runtime/ui/runtime.h"

#include <QApplication>
#include <QEvent>
#include <QTableView>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using namespace kw::rt;

constexpr uint32_t kRows = 2000;
constexpr int kSizes = 50;
constexpr int kArea = 12;

struct Fixture {
    QTemporaryDir dir;
    WorkAreas areas;
    Globals globals;
    ProcedureRegistry registry;
    Interpreter in{globals, registry};
    int64_t ruleRuns = 0;

    Fixture()
    {
        setUi(std::make_unique<QtUi>()); // the program's key filter sees every key, as in the program
        in.setWorkAreas(&areas);
        const std::string path = QDir(dir.path()).filePath("itt.dbf").toStdString();
        std::vector<FieldDef> fields = {{"ZORD", 'C', 1}, {"SCODE", 'C', 6}};
        for (int i = 1; i <= kSizes; ++i)
            fields.push_back({"Q" + std::to_string(i), 'N', 4, 0});
        auto t = TableFile::create(path, fields);
        for (uint32_t r = 1; r <= kRows; ++r) {
            t->appendBlank();
            t->setValue(0, Value::character(r % 10 == 0 ? "3" : "2")); // a subtotal every tenth row
            t->setValue(1, Value::character("S" + std::to_string(r)));
            for (int i = 0; i < kSizes; ++i)
                t->setValue(2 + i, Value::numeric((r + static_cast<uint32_t>(i)) % 7, 0));
        }
        t->close();
        areas.open(kArea, path, "ITT");
        areas.select(kArea);
        // When: an item row whose cell is not marked unavailable (a negative quantity).
        registry.add("BW", [this](ProcedureCall& c) {
            ++ruleRuns;
            WorkArea& a = areas.at(kArea);
            const int n = static_cast<int>(c.arg(0).number());
            return Value::logical(a.value(0).text() == "2" && a.value(1 + n).number() >= 0);
        });
        // Valid: the quantity as a whole number, written back.
        registry.add("BV", [this](ProcedureCall& c) {
            ++ruleRuns;
            WorkArea& a = areas.at(kArea);
            const int n = static_cast<int>(c.arg(0).number());
            const double q = a.value(1 + n).number();
            if (q > 999)
                return Value::logical(false);
            a.replace(1 + n, Value::numeric(static_cast<int>(q), 0));
            return Value::logical(true);
        });
    }

    BrowseOptions options() const
    {
        BrowseOptions o;
        o.name = "oSizeRun";
        o.title = "Size Run";
        o.rowEntry = "zord $ '23'";
        BrowseColumn style;
        style.field = "SCODE";
        style.readOnly = true;
        o.columns.push_back(style);
        for (int i = 1; i <= kSizes; ++i) {
            BrowseColumn c;
            c.field = "Q" + std::to_string(i);
            c.when = "bw(" + std::to_string(i) + ")";
            c.valid = "bv(" + std::to_string(i) + ")";
            o.columns.push_back(c);
        }
        return o;
    }

    // A grid open on row 2, its cursor in the first size cell.
    std::unique_ptr<BrowseGrid> openGrid()
    {
        areas.at(kArea).go(2);
        auto grid = std::make_unique<BrowseGrid>(in, areas, kArea, options());
        grid->resize(1280, 800);
        keyboard().type("{RIGHTARROW}");
        grid->open();
        QApplication::processEvents();
        return grid;
    }
};

// Made on first use and kept by the runtime, which drops it before the
// application goes.
Fixture& fixture() { return Runtime::current().service<Fixture>(); }

void BM_OpenAndShow(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        f.areas.at(kArea).go(1);
        BrowseGrid grid(f.in, f.areas, kArea, f.options());
        grid.resize(1280, 800);
        grid.open();
        grid.grab(); // the first picture, with every row on screen read
        state.PauseTiming();
        grid.Release();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenAndShow)->Unit(benchmark::kMillisecond);

// Counts the paint events a widget gets.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

void BM_TypedDigitToRepaint(benchmark::State& state)
{
    Fixture& f = fixture();
    auto grid = f.openGrid();
    BrowseEditor* editor = grid->cellEditor();
    if (!editor->isVisible()) {
        state.SkipWithError("the cursor is not in a size cell");
        return;
    }
    PaintCounter counter;
    editor->installEventFilter(&counter);
    const KeyStroke digits[2] = {strokeOfChar('7'), strokeOfChar('8')};
    int n = 0;
    for (auto _ : state) {
        editor->selectAll();
        sendStroke(grid->keyTarget(), digits[n++ % 2]);
        QApplication::processEvents(); // the repaint the key asked for
    }
    if (counter.paints < n)
        state.SkipWithError("a digit was not painted");
    editor->removeEventFilter(&counter);
    grid->Release();
}
BENCHMARK(BM_TypedDigitToRepaint)->Unit(benchmark::kMicrosecond);

// A quantity typed and Tab: the cell stored through its Valid, the next
// cell's When, and the repaint of what the write changed on screen.
void BM_TypedCellAndTabToRepaint(benchmark::State& state)
{
    Fixture& f = fixture();
    auto grid = f.openGrid();
    PaintCounter counter;
    grid->table()->viewport()->installEventFilter(&counter);
    const KeyStroke tab = strokeOfLabel("TAB"), backtab = strokeOfLabel("BACKTAB");
    int n = 0;
    for (auto _ : state) {
        sendStroke(grid->keyTarget(), strokeOfChar(static_cast<char>('1' + n % 9)));
        sendStroke(grid->keyTarget(), n % 40 < 20 ? tab : backtab); // to and fro along the row
        QApplication::processEvents();
        ++n;
    }
    if (counter.paints < n)
        state.SkipWithError("the grid was not painted after each key");
    grid->table()->viewport()->removeEventFilter(&counter);
    grid->Release();
}
BENCHMARK(BM_TypedCellAndTabToRepaint)->Unit(benchmark::kMicrosecond);

// 1,000 keys in a zigzag over the rows: a quantity and Tab across 19 cells,
// Down, a quantity and Backtab back, Down again. Every Tab and Backtab runs
// the Valid of the cell left and the When of the cells tried; every Down
// the row-entry rule and a When. Each run types other digits than the run
// before, so that every cell it passes is changed.
std::vector<KeyStroke> keySequence(int run)
{
    const char ahead = static_cast<char>('1' + run % 4);
    const char back = static_cast<char>('5' + run % 4);
    std::vector<KeyStroke> keys;
    bool forward = true;
    while (keys.size() < 1000) {
        for (int i = 0; i < 19 && keys.size() < 999; ++i) {
            keys.push_back(strokeOfChar(forward ? ahead : back));
            keys.push_back(strokeOfLabel(forward ? "TAB" : "BACKTAB"));
        }
        keys.push_back(strokeOfLabel("DNARROW"));
        forward = !forward;
    }
    keys.resize(1000);
    return keys;
}

void BM_KeySequence1000(benchmark::State& state)
{
    Fixture& f = fixture();
    int64_t rules = 0;
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::vector<KeyStroke> keys = keySequence(run++);
        auto grid = f.openGrid();
        for (size_t i = 1; i < keys.size(); ++i)
            keyboard().type(keys[i]);
        const int64_t before = f.ruleRuns;
        state.ResumeTiming();
        sendStroke(grid->keyTarget(), keys[0]); // the grid takes the rest from the buffer
        QApplication::processEvents();
        state.PauseTiming();
        if (!keyboard().empty())
            state.SkipWithError("keys were left in the buffer");
        rules += f.ruleRuns - before;
        grid->Release();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["cell_rules_run"] = benchmark::Counter(static_cast<double>(rules) / state.iterations());
}
BENCHMARK(BM_KeySequence1000)->Unit(benchmark::kMillisecond);

} // namespace

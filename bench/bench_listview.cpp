// The list view on a 100,000-row cursor of eight columns: binding and
// showing the first screen, reading the rows again through a filter,
// sorting by two keys, one step of the type-ahead search, a page of
// scrolling, and the memory the list takes a row beyond the cursor.
#include "runtime/table/cursor.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/listview/list_view.h"
#include "runtime/ui/runtime.h"
#include "runtime/value/date.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTableView>
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

using namespace kw::rt;

constexpr int kRows = 100'000;
constexpr int kArea = 40;

const char* const kCities[] = {"Basel",  "Bern",   "Chur", "Geneva", "Lausanne",
                               "Lugano", "Luzern", "Sion", "Zug",    "Zurich"};
const char* const kWords[] = {"Alpine", "Bergen", "Cascade", "Delta", "Edelweiss", "Fjord", "Glacier", "Hochland",
                              "Iris",   "Jura",   "Kamm",    "Lago",  "Matten",    "Nord",  "Oase",    "Pilatus"};

// CODE C(10), NAME C(30), CITY C(20), QTY N(8), PRICE N(10,2), SHIPPED D,
// STATUS C(1), NOTE C(20).
void makeCursor(WorkAreas& areas, int rows, const char* alias)
{
    std::vector<std::vector<Value>> values;
    values.reserve(static_cast<size_t>(rows));
    uint32_t seed = 12345;
    // The high bits: the low bits of this generator repeat quickly.
    auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 8; };
    for (int i = 0; i < rows; ++i) {
        char code[16];
        std::snprintf(code, sizeof code, "P%08u", next() % 100000000u);
        const std::string name =
            std::string(kWords[next() % 16]) + " " + kWords[next() % 16] + " " + std::to_string(next() % 1000);
        values.push_back(
            {Value::character(code), Value::character(name), Value::character(kCities[next() % 10]),
             Value::numeric(next() % 1000, 0), Value::numeric((next() % 100000) / 100.0, 2),
             Value::date(julianFromYmd(2020 + int(next() % 5), 1 + int(next() % 12), 1 + int(next() % 28))),
             Value::character(next() % 3 ? "O" : "S"), Value::character(kWords[next() % 16])});
    }
    cursorFromRows(areas, kArea, alias,
                   {{"CODE", 'C', 10},
                    {"NAME", 'C', 30},
                    {"CITY", 'C', 20},
                    {"QTY", 'N', 8},
                    {"PRICE", 'N', 10, 2},
                    {"SHIPPED", 'D', 8},
                    {"STATUS", 'C', 1},
                    {"NOTE", 'C', 20}},
                   values);
}

// The cursors, made on first use and kept by the runtime.
struct Fixture {
    WorkAreas areas;
    Fixture() { makeCursor(areas, kRows, "CAT"); }
};
struct SmallFixture {
    WorkAreas areas;
    SmallFixture() { makeCursor(areas, 10'000, "CAT"); }
};

Fixture& fixture() { return Runtime::current().service<Fixture>(); }

std::unique_ptr<ListView> makeList(WorkAreas& areas, const char* alias = "CAT")
{
    auto lv = std::make_unique<ListView>();
    lv->setWorkAreas(&areas);
    lv->setControlSource(alias);
    const char* fields[] = {"CODE", "NAME", "CITY", "QTY", "PRICE", "SHIPPED", "STATUS", "NOTE"};
    lv->addColumns(8);
    for (int i = 0; i < 8; ++i) {
        ListViewColumn* c = lv->column(i + 1);
        c->setObjectName(fields[i]);
        c->header()->setText(fields[i]);
        c->sources()->setTextSource(fields[i]);
        c->setWidth(90);
    }
    lv->column(4)->setDataType(ColumnDataType::Number);
    lv->column(5)->setDataType(ColumnDataType::Number);
    lv->column(6)->setDataType(ColumnDataType::Date);
    lv->setGridLines(true);
    lv->resize(800, 600);
    return lv;
}

void show(ListView& lv)
{
    lv.show();
    lv.grab();
}

size_t heapInUse() { return mallinfo2().uordblks; }

void BM_BindAndFirstScreen(benchmark::State& state)
{
    WorkAreas& areas = fixture().areas;
    for (auto _ : state) {
        auto lv = makeList(areas);
        lv->requery();
        show(*lv);
        state.PauseTiming();
        lv.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BindAndFirstScreen)->Unit(benchmark::kMillisecond);

void BM_RequeryAfterFilter(benchmark::State& state)
{
    WorkAreas& areas = fixture().areas;
    auto lv = makeList(areas);
    lv->requery();
    show(*lv);
    lv->setHighlightedRow(40'000);
    WorkArea& a = areas.at(kArea);
    bool half = false;
    for (auto _ : state) {
        half = !half;
        if (half)
            a.setFilter("QTY < 500");
        else
            a.setFilter("STATUS = 'O'");
        lv->requery();
        lv->grab();
    }
    a.clearFilter();
    state.counters["rows"] = lv->rowCount();
}
BENCHMARK(BM_RequeryAfterFilter)->Unit(benchmark::kMillisecond);

void BM_SortTwoKeys(benchmark::State& state)
{
    auto lv = makeList(fixture().areas);
    lv->requery();
    show(*lv);
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        if (flip)
            lv->sort({3, -5}); // city, then price descending
        else
            lv->sort({2, 6}); // name, then date
        lv->grab();
    }
}
BENCHMARK(BM_SortTwoKeys)->Unit(benchmark::kMillisecond);

// One typed character, with the time-out passed, so each is a new search
// from the row after the highlighted one.
void BM_SearchStep(benchmark::State& state)
{
    auto lv = makeList(fixture().areas);
    lv->requery();
    show(*lv);
    lv->setKeyPressColumn(2);
    lv->setIncrementalSearchTimeout(0);
    QWidget* table = lv->findChild<QTableView*>();
    const char letters[] = "ABCDEFGHIJKLMNOP";
    auto press = [&](char c) {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_A + (c - 'A'), Qt::NoModifier, QString(QChar(c)));
        QCoreApplication::sendEvent(table, &e);
    };
    press('A'); // the first key orders the rows by their texts
    size_t i = 0;
    for (auto _ : state)
        press(letters[i++ % 16]);
    if (lv->highlightedRow() == 0)
        state.SkipWithError("the search found nothing");
}
BENCHMARK(BM_SearchStep)->Unit(benchmark::kMicrosecond);

// The first key after the rows were read: the rows are put in the order of
// their texts once.
void BM_SearchFirstKey(benchmark::State& state)
{
    auto lv = makeList(fixture().areas);
    show(*lv);
    lv->setKeyPressColumn(2);
    for (auto _ : state) {
        state.PauseTiming();
        lv->requery();
        state.ResumeTiming();
        benchmark::DoNotOptimize(lv->findRow("M"));
    }
}
BENCHMARK(BM_SearchFirstKey)->Unit(benchmark::kMillisecond);

// Page Down and paint, on lists of 10,000 and 100,000 rows: the same cost.
void BM_ScrollPage(benchmark::State& state)
{
    WorkAreas& areas = state.range(0) == kRows ? fixture().areas : Runtime::current().service<SmallFixture>().areas;
    auto lv = makeList(areas);
    lv->requery();
    show(*lv);
    lv->setHighlightedRow(1);
    QWidget* table = lv->findChild<QTableView*>();
    int pages = 0;
    for (auto _ : state) {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
        QCoreApplication::sendEvent(table, &e);
        lv->grab();
        if (++pages == 300) {
            state.PauseTiming();
            lv->setHighlightedRow(1);
            lv->ensureRowVisible(1);
            pages = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_ScrollPage)->Arg(10'000)->Arg(kRows)->Unit(benchmark::kMicrosecond);

// The cursor closes under a shown list (as a close text does): the rows the
// list shows are copied so they stay shown.
void BM_SourceCloses(benchmark::State& state)
{
    WorkAreas areas;
    for (auto _ : state) {
        state.PauseTiming();
        makeCursor(areas, kRows, "TMP");
        auto lv = makeList(areas, "TMP");
        lv->requery();
        show(*lv);
        lv->sort({3, -5});
        state.ResumeTiming();
        areas.close(kArea);
        state.PauseTiming();
        if (lv->cellText(kRows, 1).empty())
            state.SkipWithError("the rows were not kept");
        lv.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SourceCloses)->Unit(benchmark::kMillisecond)->Iterations(5);

// Heap taken by a bound, shown, sorted and searched list, a row.
void BM_MemoryPerRow(benchmark::State& state)
{
    WorkAreas& areas = fixture().areas;
    double perRow = 0;
    for (auto _ : state) {
        malloc_trim(0);
        const size_t before = heapInUse();
        auto lv = makeList(areas);
        lv->requery();
        show(*lv);
        lv->sort({3, -5});
        lv->setKeyPressColumn(2);
        lv->findRow("M");
        const size_t after = heapInUse();
        perRow = (static_cast<double>(after) - static_cast<double>(before)) / kRows;
    }
    state.counters["bytes_per_row"] = perRow;
}
BENCHMARK(BM_MemoryPerRow)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

// The catalog line-entry screen on the demo installation with a catalog of
// 100,000 styles (250 style types, one colour each): its tree built by the
// callback program, the products list filled for an empty search and for a
// search of one word, and one tick that adds a line to the order.
#include "bench/demo_install.h"
#include "core/startup/startup_runtime.h"
#include "core/tables/table_open.h"
#include "core/tables/work_area_numbers.h"
#include "editions/program_register.h"
#include "editions/qel/catalog_screen/frm_linqel.h"
#include "lists/listview/ole_listview.h"
#include "lists/listview_setup/listview_setup.h"
#include "mainwindow/main_window/window_settings.h"
#include "runtime/expr/settings.h"
#include "runtime/os/paths.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/object_ref.h"
#include "runtime/ui/runtime.h"
#include "runtime/ui/scripted_ui.h"
#include "runtime/ui/tree/tree_view.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using namespace kw::rt;
using kw::editions::qel::frm_linqel;

constexpr int kStyles = 100000;
// A multiple of the five colours, so that i % 250 also fixes i % 5: each type holds 400 styles,
// all of one colour. With a count not divisible by 5 the types would mix colours.
constexpr int kTypes = 250;
const char* const kColours[] = {"RED", "NAVY", "WHITE", "BLACK", "OLIVE"};

struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<frm_linqel> screen;

    Fixture()
    {
        kw::bench::startDemoProgram(dir.path());
        settings().safety = false;
        kw::core::xxopen(kw::core::kVendorArea);
        kw::mainwindow::useWindowSettingsFile(dir.path().toStdString() + "/window.ini");
        kw::core::setPublic("gcvenid", Value::character("QEL"));
        kw::core::setPublic("nxname", Value::character("Zebra Sports"));
        kw::core::setPublic("o_id", Value::character("_O1"));
        kw::core::xxopen(kw::core::kWorkingLinesArea);
        kw::core::xxopen(kw::core::kCatalogLinesArea);
        WorkArea& lin = workAreas().at(kw::core::kCatalogLinesArea);
        for (int i = 0; i < kStyles; ++i) {
            // Row i = 1007 becomes style ST101007, colour 1007 % 5 = 2, WHITE, and type 1007 % 250
            // = 7, T7. Counting from 100000 keeps the style codes eight characters long up to
            // ST199999. The sherlock text joins style and colour with a space, so the colour
            // stands in it as a word of its own.
            const std::string style = "ST" + std::to_string(100000 + i);
            const std::string colour = kColours[i % 5];
            const int type = i % kTypes;
            lin.appendBlank();
            lin.replace({{lin.fieldIndex("x_id"), Value::character("_" + std::to_string(1000000 + i))},
                         {lin.fieldIndex("scode"), Value::character(style)},
                         {lin.fieldIndex("ccode"), Value::character(colour)},
                         {lin.fieldIndex("stcode"), Value::character("T" + std::to_string(type))},
                         {lin.fieldIndex("stnames"), Value::character("Type " + std::to_string(type))},
                         {lin.fieldIndex("sherlock"), Value::character(style + " " + colour)},
                         {lin.fieldIndex("lin_pick"), Value::logical(true)}});
        }
        lin.flush();
        screen = std::make_unique<frm_linqel>();
        screen->setModal(false);
        // The public name is set before create runs, so that code called from there can already
        // find the screen by it.
        kw::core::setPublic("xxlinqel", objectValue(screen.get()));
        std::vector<Value> none;
        screen->create(none);
        screen->resize(1280, 800);
        screen->Show();
        // Events still pending from showing the screen are handled here, so that they do not fall
        // into the time of the first benchmark.
        QApplication::processEvents();
    }
    ~Fixture()
    {
        // The screen goes while the runtime and the user interface still stand. The scratch folder
        // is a member, so it is removed only after this body has ended.
        screen.reset();
        kw::core::removeProgramRuntime();
        setUi(nullptr);
    }
};

// One installation and one screen serve all the benchmarks here. The first call pays for the
// 100,000 rows, so it has to come before the timed loop. What one benchmark leaves in the products
// list the next one finds, so each that uses the list runs its own search.
Fixture& fixture() { return Runtime::current().service<Fixture>(); }

// grab() renders the widget into a pixmap at once, so drawing is part of the measured time without
// waiting for a paint event.
void paint(QWidget& w)
{
    QPixmap shot = w.grab();
    benchmark::DoNotOptimize(shot);
}

void BM_CatalogTree(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        f.screen->createtreeviewnodes(f.screen->tree());
        f.screen->tree()->applyExpansion();
        paint(*f.screen->tree());
    }
    state.counters["nodes"] = f.screen->tree()->nodes().count();
}
BENCHMARK(BM_CatalogTree)->Unit(benchmark::kMillisecond);

void BM_CatalogAllProducts(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        f.screen->sherlock_(QStringLiteral(" "), 0);
        paint(*f.screen->products());
    }
    state.counters["rows"] = kw::lists::listViewIn(*f.screen->products())->rowCount();
}
BENCHMARK(BM_CatalogAllProducts)->Unit(benchmark::kMillisecond);

void BM_CatalogSearchWord(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        // One style in five is NAVY (i % 5 == 1), so 20,000 of the 100,000 lines carry the word.
        f.screen->sherlock_(QStringLiteral("NAVY"), 1);
        paint(*f.screen->products());
    }
    state.counters["rows"] = kw::lists::listViewIn(*f.screen->products())->rowCount();
}
BENCHMARK(BM_CatalogSearchWord)->Unit(benchmark::kMillisecond);

void BM_CatalogTypeNode(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        // The text ends in the type code T7, which the fixture gives to 400 styles (i % 250 == 7),
        // all of them WHITE.
        f.screen->sherlock_(QStringLiteral("_TT7"), 1);
        paint(*f.screen->products());
    }
    state.counters["rows"] = kw::lists::listViewIn(*f.screen->products())->rowCount();
}
BENCHMARK(BM_CatalogTypeNode)->Unit(benchmark::kMillisecond);

// One tick and its removal: the line added, the line list built again and
// set up, then taken out again.
void BM_CatalogTickAndUntick(benchmark::State& state)
{
    Fixture& f = fixture();
    // The list is filled before the loop and outside the time, so that row 5000 is there to tick.
    f.screen->sherlock_(QStringLiteral(" "), 0);
    kw::lists::ole_listview& list = *kw::lists::listViewIn(*f.screen->products());
    for (auto _ : state) {
        // The time reported is for the pair, not for a single tick. Unticking in the same
        // iteration keeps added lines from piling up from one iteration to the next.
        list.checker(5000, 1, true);
        list.checker(5000, 1, false);
    }
}
BENCHMARK(BM_CatalogTickAndUntick)->Unit(benchmark::kMillisecond);

} // namespace

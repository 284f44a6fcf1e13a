// The tagger over a large cursor: opening it on 100,000 rows up to its
// first screen painted, and one filter step (a search over the list's
// search column, which re-reads the rows through the new filter).
#include "bench/demo_install.h"
#include "core/startup/startup_runtime.h"
#include "core/tables/table_open.h"
#include "core/tables/work_area_numbers.h"
#include "editions/program_register.h"
#include "lists/listview/ole_listview.h"
#include "lists/tagger/frm_tagger.h"
#include "lists/tagger/tagger_arguments.h"
#include "runtime/expr/settings.h"
#include "runtime/os/paths.h"
#include "runtime/table/cursor.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/scripted_ui.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

using kw::rt::Value;

// Times the tagger form over a large cursor, from its creation to the first paint and then for
// single search steps. An Installation has to exist before openTagger is called: it starts the
// program's runtime, stores the column definition under kList and makes the cursor bigtag, which
// taggerArgs refers to by name. In both benchmarks the form is destroyed before the Installation
// it depends on.
constexpr const char* kList = "BENCHTAG";

// The demo installation in a scratch folder with the program's runtime, a
// list definition of five columns and a cursor of `rows` rows.
class Installation {
public:
    explicit Installation(int rows)
    {
        kw::bench::startDemoProgram(dir_.path());
        kw::core::xxopen(kw::core::kVendorArea);
        definition();
        std::vector<std::vector<Value>> values;
        values.reserve(static_cast<size_t>(rows));
        const char* cities[] = {"Basel", "Bern", "Chur", "Zurich", "Sion", "Luzern", "Thun"};
        // The count starts at 1, so row 1 is in Bern, row 6 in Thun and row 7 in Basel. With
        // 100,000 rows Bern has 14,286 of them and Thun 14,285.
        for (int i = 1; i <= rows; ++i)
            values.push_back({Value::character("K" + std::to_string(i)),
                              Value::character("Customer " + std::to_string(i)), Value::character(cities[i % 7]),
                              Value::numeric(i % 1000, 0)});
        kw::rt::WorkAreas& a = kw::rt::workAreas();
        // The area number is left open; the tagger finds the cursor by its alias.
        kw::rt::cursorFromRows(a, a.lowestFree(), "bigtag",
                               {{"ID", 'C', 8}, {"NAME", 'C', 30}, {"CITY", 'C', 10}, {"RECENT", 'N', 4}}, values);
    }
    // The runtime and the Ui go first; the scratch folder, a member, is deleted after this body
    // has run.
    ~Installation()
    {
        kw::core::removeProgramRuntime();
        kw::rt::setUi(nullptr);
    }

private:
    static void definition()
    {
        // Each entry is a column, a property and the property's value as text. String values carry
        // their own inner quotes, while numbers and .F. stand bare. The hidden SHERLOCK column
        // joins name and city, so a city's name can be found in it.
        const char* rows[][3] = {{"CHECKBOX", "INDEX", "1"},
                                 {"CHECKBOX", "Defaults.PictureIndex", "4"},
                                 {"CHECKBOX", "Defaults.ContentType", "2"},
                                 {"CHECKBOX", "Width", "26"},
                                 {"NAME", "INDEX", "2"},
                                 {"NAME", "PropertySources.TextSource", "\"name\""},
                                 {"NAME", "Width", "200"},
                                 {"CITY", "INDEX", "3"},
                                 {"CITY", "PropertySources.TextSource", "\"city\""},
                                 {"RECENT", "INDEX", "4"},
                                 {"RECENT", "PropertySources.TextSource", "\"recent\""},
                                 {"RECENT", "DataType", "\"N\""},
                                 {"SHERLOCK", "INDEX", "5"},
                                 {"SHERLOCK", "PropertySources.TextSource", "\"RTRIM(name) + ' ' + city\""},
                                 {"SHERLOCK", "Visible", ".F."},
                                 {"PRIMARYKEY", "INDEX", "6"},
                                 {"PRIMARYKEY", "PropertySources.TextSource", "\"id\""},
                                 {"PRIMARYKEY", "Visible", ".F."}};
        // The definition is written, flushed and its area closed again before a tagger is opened.
        kw::core::xxopen(kw::core::kListViewArea);
        kw::rt::WorkArea& lvi = kw::rt::workAreas().at(kw::core::kListViewArea);
        for (const auto& r : rows) {
            lvi.appendBlank();
            // Vendor, application and list name must agree with those in taggerArgs, or the tagger
            // would ask for a different list.
            lvi.replace("lv_ven", Value::character("QEL"));
            lvi.replace("lv_app", Value::character("KWANTA"));
            lvi.replace("lv_lvname", Value::character(kList));
            lvi.replace("lv_cname", Value::character(r[0]));
            lvi.replace("lv_prop", Value::character(r[1]));
            lvi.replace("lv_value", Value::character(r[2]));
        }
        lvi.flush();
        kw::rt::workAreas().close(kw::core::kListViewArea);
    }

    QTemporaryDir dir_;
};

std::vector<Value> taggerArgs()
{
    kw::lists::TaggerArguments a;
    a.listName = kList;
    a.controlSource = "bigtag";
    a.openText = "SELECT bigtag";
    a.caption = "Customers";
    a.vendor = "QEL";
    a.application = "KWANTA";
    return a.values();
}

// A tagger opened without its own modal loop: set up, sized, shown and
// painted once.
std::unique_ptr<kw::lists::frm_tagger> openTagger()
{
    auto f = std::make_unique<kw::lists::frm_tagger>();
    f->setModal(false);
    std::vector<Value> args = taggerArgs();
    // A form that could not be set up gives null, which both benchmarks test before using it.
    if (!f->create(args))
        return nullptr;
    f->Show();
    // Handles the events that showing the form has queued. The grab after it renders the form at
    // once and drops the picture, so painting is done before the function returns.
    QApplication::processEvents();
    (void)f->grab();
    return f;
}

void BM_TaggerFirstScreen(benchmark::State& state)
{
    Installation inst(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::unique_ptr<kw::lists::frm_tagger> f = openTagger();
        // Every row must be in the list, otherwise the time would be that of a smaller job.
        if (!f || !f->listView() || f->listView()->rowCount() != state.range(0)) {
            state.SkipWithError("the tagger did not show every row");
            break;
        }
        // Taking the form down is not timed. Events are processed after it, so that leftovers do
        // not run in the next iteration's time.
        state.PauseTiming();
        f->Release();
        f.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
// A fixed iteration count spares the trial runs with growing counts, each of which would build the
// whole installation again.
BENCHMARK(BM_TaggerFirstScreen)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);

// Each iteration: a search that leaves about one row in seven, alternating
// between two cities so that every step filters and re-reads anew.
void BM_TaggerFilterStep(benchmark::State& state)
{
    Installation inst(static_cast<int>(state.range(0)));
    std::unique_ptr<kw::lists::frm_tagger> f = openTagger();
    if (!f || !f->listView()) {
        state.SkipWithError("the tagger did not open");
        return;
    }
    int step = 0;
    for (auto _ : state) {
        // Even steps search for Bern, odd ones for Thun. The names are all "Customer" and a
        // number, so only the city can match.
        f->sherlock_(step++ % 2 == 0 ? "BERN" : "THUN", 1);
        // No rows means the search matched nothing, all rows that it had no effect; either would
        // make the time meaningless.
        if (f->listView()->rowCount() == 0 || f->listView()->rowCount() >= state.range(0)) {
            state.SkipWithError("the search did not filter");
            break;
        }
    }
    f->Release();
}
BENCHMARK(BM_TaggerFilterStep)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

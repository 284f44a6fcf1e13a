// A QEL order on the demo installation as the order steps store it: a new
// order numbered by the edition from the counter, its lines priced from
// the demo's price table at the customer's class, and what the save wrote
// readable from the files while the program still runs (a program killed
// after the save loses nothing). Lines come from the catalog screen by
// ticks; the header screen is a double here that answers Save.
#include "core/startup/comm_routines.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/tables/table_open.h"
#include "core/tables/work_area_numbers.h"
#include "core/vendor_setup/vendor_setup.h"
#include "editions/program_register.h"
#include "lists/listview/ole_listview.h"
#include "lists/listview_setup/listview_setup.h"
#include "orders/life_cycle/order_get.h"
#include "orders/working_lines/line_load.h"
#include "orders/working_lines/line_save.h"
#include "runtime/store/memory_file.h"
#include "runtime/table/table_file.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/form.h"
#include "runtime/ui/form_runner.h"
#include "runtime/ui/form_test_hook.h"
#include "runtime/value/text_trim.h"
#include "support/demo_program_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

namespace kw::test {
namespace {

using kw::rt::Value;

class QelOrderStorage : public DemoRuntimeTest {
protected:
    void SetUp() override
    {
        DemoRuntimeTest::SetUp();
        setUpVendor();
    }
    void setUpVendor()
    {
        kw::core::kwlsetup();
        kw::core::ven_setup();
        headerAnswersSave();
    }
    // A new program runtime over the same folder, as at the next start.
    void restart()
    {
        kw::core::removeProgramRuntime();
        kw::core::ProgramRuntime& program = kw::core::installProgramRuntime();
        kw::editions::registerProgram(program.registry, program.forms);
        kw::core::openArea(kw::core::kVendorArea);
        kw::core::setPublic("avc_path", text(kw::core::vc_id_path()));
        setUpVendor();
    }
    static kw::rt::WorkAreas& areas() { return kw::rt::workAreas(); }
    static Value text(const std::string& s) { return Value::character(s); }
    static Value num(double v) { return Value::numeric(v, 0); }

    // A new order for the customer at `record`, saved from its header screen.
    std::string newOrder(int record)
    {
        kw::core::setPublic("nrecno", num(record));
        kw::core::callProcedure("publicvals", {num(0)});
        kw::orders::orderget(1);
        return kw::core::trimmed(kw::core::globalText("oxnumber"));
    }
    // Line Items: the catalog screen, the given products ticked, OK.
    void addFromCatalog(const std::vector<std::string>& products)
    {
        kw::rt::FormTestHook hook{[](const std::string& m) { ADD_FAILURE() << m; }};
        program().forms.setTestHook(&hook);
        hook.expect("xxlinqel", [&](kw::rt::Form& f) {
            kw::lists::ole_listview& list = *kw::lists::listViewIn(*f.findChild<QWidget*>("cntProducts"));
            ASSERT_EQ(list.rowCount(), 4) << "the demo catalog";
            for (int r = 1; r <= list.rowCount(); ++r) {
                const std::string key = kw::rt::trimmed(list.cellText(r, list.columnPosition("PRIMARYKEY")));
                if (std::find(products.begin(), products.end(), key) != products.end())
                    list.checker(r, 1, true);
            }
            kw::rt::clickButton(&f, "CntLinBase.cntOptions.Cmd_oc_ok1");
        });
        kw::core::callProcedure("lin_edit");
        EXPECT_TRUE(hook.verify());
        program().forms.setTestHook(nullptr);
    }
    // The item rows of the working lines by catalog line.
    static std::vector<std::string> items()
    {
        std::vector<std::string> keys;
        kw::rt::WorkArea& itt = areas().at(kw::core::kWorkingLinesArea);
        for (itt.goTop(); !itt.eof(); itt.skip(1))
            if (kw::rt::trimmed(itt.value("zord").text()) == "2")
                keys.push_back(kw::rt::trimmed(itt.value("x_id").text()));
        return keys;
    }
    // Sizes typed into the item row of a catalog line, as the size-run grid
    // leaves them (the edition's grid screen is not built yet).
    static void sizes(const std::string& catalog, const std::vector<int>& quantities)
    {
        kw::rt::WorkArea& itt = areas().at(kw::core::kWorkingLinesArea);
        for (itt.goTop(); !itt.eof(); itt.skip(1)) {
            if (kw::rt::trimmed(itt.value("x_id").text()) != catalog ||
                kw::rt::trimmed(itt.value("zord").text()) != "2")
                continue;
            int units = 0;
            for (size_t i = 0; i < quantities.size(); ++i) {
                itt.replace("nz" + std::to_string(i + 1), text(" " + std::to_string(quantities[i])));
                units += quantities[i];
            }
            itt.replace("nztu", num(units));
            itt.flush();
            return;
        }
        ADD_FAILURE() << "no line for " << catalog;
    }
    // The rows of an order in a table of the demo vendor as its files hold
    // them now: copied as they are while the program keeps them open, as a
    // program killed at this moment would leave them.
    std::vector<std::map<std::string, Value>> onDisk(const std::string& table, const std::string& order)
    {
        const std::string copy = outside(table + ".dbf");
        std::filesystem::copy_file(native("data/QEL/" + table + ".dbf"), copy,
                                   std::filesystem::copy_options::overwrite_existing);
        if (std::filesystem::exists(native("data/QEL/" + table + ".fpt")))
            std::filesystem::copy_file(native("data/QEL/" + table + ".fpt"), outside(table + ".fpt"),
                                       std::filesystem::copy_options::overwrite_existing);
        auto t = kw::rt::TableFile::open(copy, kw::rt::OpenMode::Shared, true);
        std::vector<std::map<std::string, Value>> out;
        for (uint32_t r = 1; r <= t->recordCount(); ++r) {
            t->go(r);
            if (t->deleted() || kw::core::trimmed(t->value("O_ID").text()) != order)
                continue;
            std::map<std::string, Value> row;
            for (const char* f : {"OXNUMBER", "O_PRICE", "O_NOLINES", "O_NOUNITS", "X_ID", "NZTU", "UPRICE", "NZTP"})
                if (t->fieldIndex(f) >= 0)
                    row[f] = t->value(f);
            out.push_back(row);
        }
        return out;
    }
};

TEST_F(QelOrderStorage, ANewOrderIsNumberedPricedTotalledAndOnDiskAtOnce)
{
    // MAPLE GOLF CLUB buys at class B.
    EXPECT_EQ(newOrder(2), kw::core::globalText("vrepcpu").substr(0, 3) + "-10001");
    const std::string order = kw::core::trimmed(kw::core::globalText("o_id"));
    ASSERT_FALSE(order.empty());
    addFromCatalog({"_X0001", "_X0003"});
    EXPECT_EQ(items(), (std::vector<std::string>{"_X0001", "_X0003"}));
    sizes("_X0001", {2, 4, 4, 2, 0});
    sizes("_X0003", {6, 6});
    kw::orders::itemttotal();
    kw::orders::itemtsave(false, true, true);

    const auto lines = onDisk("XXDETAIL", order);
    ASSERT_EQ(lines.size(), 2u);
    std::map<std::string, double> price;
    double sum = 0, units = 0;
    for (const auto& l : lines) {
        price[kw::core::trimmed(l.at("X_ID").text())] = l.at("UPRICE").number();
        sum += l.at("NZTP").number();
        units += l.at("NZTU").number();
        EXPECT_DOUBLE_EQ(l.at("NZTP").number(), l.at("NZTU").number() * l.at("UPRICE").number());
    }
    EXPECT_DOUBLE_EQ(price["_X0001"], 16.75) << "the polo at class B";
    EXPECT_DOUBLE_EQ(price["_X0003"], 9.95) << "the towel at every class";
    EXPECT_DOUBLE_EQ(sum, 12 * 16.75 + 12 * 9.95);
    const auto header = onDisk("XXHEADER", order);
    ASSERT_EQ(header.size(), 1u);
    EXPECT_EQ(kw::core::trimmed(header[0].at("OXNUMBER").text()),
              kw::core::globalText("vrepcpu").substr(0, 3) + "-10001");
    EXPECT_NEAR(header[0].at("O_PRICE").number(), sum, 0.005) << "the stored total is the sum of the stored lines";
    EXPECT_EQ(header[0].at("O_NOLINES").number(), 2);
    EXPECT_EQ(header[0].at("O_NOUNITS").number(), units);

    // The next start goes on from the counter.
    restart();
    EXPECT_EQ(newOrder(1), kw::core::globalText("vrepcpu").substr(0, 3) + "-10002");
}

} // namespace
} // namespace kw::test

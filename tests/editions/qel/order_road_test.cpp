// One QEL order on a fresh demo installation, through the real program:
// start-up to the QEL main screen, its menu commands as the menu bar runs
// them, the forms driven by their controls and real key events through the
// form runner's test hook, then the stored tables read back.
#include "core/startup/main_window_plain.h"
#include "core/startup/single_instance_kw.h"
#include "core/startup/startup.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/title.h"
#include "core/tables/table_open.h"
#include "core/tables/work_area_numbers.h"
#include "editions/program_register.h"
#include "runtime/expr/settings.h"
#include "runtime/ui/form.h"
#include "runtime/ui/form_runner.h"
#include "runtime/ui/command_runner.h"
#include "runtime/ui/form_test_hook.h"
#include "runtime/ui/menu_model.h"
#include "runtime/ui/object_ref.h"
#include "runtime/ui/scripted_ui.h"
#include "support/core_fixture.h"
#include "support/demo_install.h"
#include "support/qel_order_steps.h"
#include "runtime/table/table_file.h"

#include <QMainWindow>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <filesystem>
#include <map>
#include <vector>
#include <functional>
#include <memory>

namespace kw::test {
namespace {

using kw::rt::Value;

// A program folder made from the demo installation with the whole
// program registered, a scripted Ui in strict mode and a desktop frame;
// start-up waits cut to nothing.
class QelOrderRoad : public CoreFolderTest {
protected:
    void SetUp() override
    {
        CoreFolderTest::SetUp();
        ASSERT_EQ(installDemo(home_), "");
        savedSettings_ = kw::rt::settings();
        auto ui = std::make_unique<kw::rt::ScriptedUi>();
        ui->setStrict(true);
        ui->setFailureHandler([](const std::string& m) { ADD_FAILURE() << m; });
        ui_ = ui.get();
        kw::rt::setUi(std::move(ui));
        frame_ = std::make_unique<QMainWindow>();
        kw::core::setDesktopFrame(frame_.get());
        kw::core::ProgramRuntime& program = kw::core::installProgramRuntime();
        kw::editions::registerProgram(program.registry, program.forms);
        program.forms.setTestHook(&hook);
        auto& t = kw::core::startupTiming();
        t.splashHoldMs = 0;
        t.statusPauseMs = 0;
        t.lockFolder = outside("lock");
        std::filesystem::create_directories(t.lockFolder);
        // An error a form's event loop met fails the road, as a box would.
        kw::rt::setUiErrorHandler([this](std::exception_ptr e) {
            try {
                std::rethrow_exception(e);
            } catch (const std::exception& x) {
                uiErrors_.push_back(x.what());
            }
        });
    }
    void TearDown() override
    {
        EXPECT_EQ(uiErrors_, std::vector<std::string>{});
        EXPECT_TRUE(hook.verify());
        kw::core::programRuntime().forms.setTestHook(nullptr);
        kw::rt::setUiErrorHandler({});
        kw::core::releaseSingleInstance();
        kw::core::removeProgramRuntime();
        kw::core::setDesktopFrame(nullptr);
        frame_.reset();
        kw::rt::setUi(nullptr);
        kw::core::startupTiming() = {};
        kw::rt::settings() = savedSettings_;
        CoreFolderTest::TearDown();
    }

    // Starts the program; `road` runs once the main screen shows, then the
    // program ends through Exit.
    void runProgram(const std::function<void(kw::rt::Form&)>& road, bool exitByMenu = false)
    {
        bool done = false;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* screen = qobject_cast<kw::rt::Form*>(kw::rt::toQObject(kw::core::globalValue("go_scr")));
            if (done || !screen || !screen->isVisible())
                return;
            done = true;
            poll.stop();
            road(*screen);
            ui_->expectBox(kw::rt::answer::Yes, "Do you want to exit Kwanta now?");
            // The toolbar's Exit stays disabled once an order was written
            // (the main screen's enable keys); the File menu's Exit is there.
            if (exitByMenu)
                qel_order::menuCommand("f_pop", "E\\<xit Kwanta");
            else
                kw::rt::clickButton(screen, "tbr_mainscreen.cmd_exit");
        });
        poll.start();
        kw::core::callProcedure("xxkwanta");
        EXPECT_TRUE(done) << "the main screen never showed";
    }

    // The next start over the same folder: a new program runtime.
    void restart()
    {
        kw::core::programRuntime().forms.setTestHook(nullptr);
        kw::core::releaseSingleInstance();
        kw::core::removeProgramRuntime();
        kw::core::ProgramRuntime& program = kw::core::installProgramRuntime();
        kw::editions::registerProgram(program.registry, program.forms);
        program.forms.setTestHook(&hook);
    }

    // The rows of an order in a table of the demo vendor as its files hold
    // them now, copied as they are while the program may keep them open:
    // what a program killed at this moment leaves.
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
            if (t->deleted() || kw::rt::trimmed(t->value("O_ID").text()) != order)
                continue;
            std::map<std::string, Value> row;
            for (const char* f : {"OXNUMBER", "OXOTPCODE", "O_PRICE", "O_NOLINES", "O_NOUNITS", "X_ID", "NZTU",
                                  "UPRICE", "NZTP", "NZ1", "NZ2"})
                if (t->fieldIndex(f) >= 0)
                    row[f] = t->value(f);
            out.push_back(row);
        }
        return out;
    }

    kw::rt::FormTestHook hook{[](const std::string& m) { ADD_FAILURE() << m; }};
    std::vector<std::string> uiErrors_;
    kw::rt::ScriptedUi* ui_ = nullptr;
    std::unique_ptr<QMainWindow> frame_;
    kw::rt::LangSettings savedSettings_;
};

TEST_F(QelOrderRoad, TheQelMainScreenShowsAndACustomerIsPickedByKey)
{
    std::string screen, picked;
    double customer = 0, order = -1;
    runProgram([&](kw::rt::Form& main) {
        screen = main.objectName().toStdString();
        qel_order::pickCustomer(hook, 2, 2, "HARBOR INN");
        picked = kw::core::globalText("nxname");
        customer = kw::core::globalValue("nrecno").number();
        order = kw::core::globalValue("orecno").number();
    });
    EXPECT_EQ(screen, "xxscrQEL");
    EXPECT_EQ(picked.substr(0, 15), "MAPLE GOLF CLUB");
    EXPECT_EQ(customer, 2) << "its record";
    EXPECT_EQ(order, 0) << "no order of it is current yet";
}

// The whole order by the real screens: the customer picked by key, New
// Order's header refusing Save until its order type is picked by key, two
// lines ticked on the catalog screen with their sizes, OK; the stored
// tables read from copies of their files while the program still runs.
TEST_F(QelOrderRoad, AnOrderIsWrittenOnTheRealScreensAndStoredAtOnce)
{
    std::string order, number, type, code;
    std::vector<std::string> lines;
    std::vector<std::map<std::string, Value>> header, detail;
    runProgram([&](kw::rt::Form&) {
        code = kw::core::globalText("vrepcpu").substr(0, 3);
        qel_order::pickCustomer(hook, 2, 2, "HARBOR INN");
        type = qel_order::newOrder(hook, *ui_, 1);
        order = kw::rt::trimmed(kw::core::globalText("o_id"));
        number = kw::rt::trimmed(kw::core::globalText("oxnumber"));
        // The sizes go in as the size-run grid leaves them.
        qel_order::lineItems(hook, {"_X0001", "_X0003"}, 4, [&](kw::rt::Form&) {
            lines = qel_order::itemLines();
            qel_order::typeSizes({{"_X0001", {2, 4, 4, 2, 0}}, {"_X0003", {6, 6}}});
        });
        header = onDisk("XXHEADER", order);
        detail = onDisk("XXDETAIL", order);
    }, true);
    ASSERT_FALSE(order.empty()) << "New Order made an order";
    EXPECT_EQ(number, code + "-10001");
    EXPECT_EQ(lines, (std::vector<std::string>{"_X0001", "_X0003"}));

    ASSERT_EQ(detail.size(), 2u);
    std::map<std::string, double> price;
    double sum = 0, units = 0;
    for (const auto& l : detail) {
        price[kw::rt::trimmed(l.at("X_ID").text())] = l.at("UPRICE").number();
        sum += l.at("NZTP").number();
        units += l.at("NZTU").number();
        EXPECT_DOUBLE_EQ(l.at("NZTP").number(), l.at("NZTU").number() * l.at("UPRICE").number());
    }
    EXPECT_EQ(units, 24);
    EXPECT_DOUBLE_EQ(price["_X0001"], 16.75) << "the polo at class B";
    EXPECT_DOUBLE_EQ(price["_X0003"], 9.95) << "the towel at every class";
    ASSERT_EQ(header.size(), 1u);
    EXPECT_EQ(kw::rt::trimmed(header[0].at("OXNUMBER").text()), code + "-10001");
    EXPECT_EQ(kw::rt::trimmed(header[0].at("OXOTPCODE").text()), type) << "the picked order type is stored";
    EXPECT_NEAR(header[0].at("O_PRICE").number(), sum, 0.005) << "the stored total is the sum of the stored lines";
    EXPECT_EQ(header[0].at("O_NOLINES").number(), 2);
    EXPECT_EQ(header[0].at("O_NOUNITS").number(), units);

    // The next start goes on from the counter.
    restart();
    std::string next;
    runProgram([&](kw::rt::Form&) {
        qel_order::pickCustomer(hook, 1, 2, "HARBOR INN");
        qel_order::newOrder(hook, *ui_, 1);
        next = kw::rt::trimmed(kw::core::globalText("oxnumber"));
    }, true);
    EXPECT_EQ(next, code + "-10002");
}

} // namespace
} // namespace kw::test

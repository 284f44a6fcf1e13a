// A representative's day on the demo installation, through the real program
// offscreen: head office's catalog update waits in the inbox at the start,
// the main screen comes up with the catalog updated, a call goes into the
// calendar, an order is written and placed in the outbox, a session takes it
// to head office over loopback FTP, head office checks every file it got and
// answers, the next session brings the answer in and the order shows as
// sent; Exit ends the day and the stored tables keep all of it.
#include "comm/session/frm_xxftp.h"
#include "core/startup/comm_routines.h"
#include "core/startup/main_window_plain.h"
#include "core/startup/single_instance_kw.h"
#include "core/startup/startup.h"
#include "core/messages/language_services.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/startup/title.h"
#include "core/tables/table_open.h"
#include "core/tables/work_area_numbers.h"
#include "editions/program_register.h"
#include "runtime/expr/settings.h"
#include "runtime/os/files.h"
#include "runtime/table/work_areas.h"
#include "runtime/value/text_trim.h"
#include "runtime/ui/box_type.h"
#include "runtime/ui/form.h"
#include "runtime/ui/form_runner.h"
#include "runtime/ui/form_test_hook.h"
#include "runtime/ui/menu_model.h"
#include "runtime/ui/object_ref.h"
#include "runtime/ui/qt_menu.h"
#include "runtime/ui/scripted_ui.h"
#include "support/core_fixture.h"
#include "support/demo_install.h"
#include "support/head_office.h"
#include "support/qel_order_steps.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <functional>
#include <memory>

namespace kw::test {
namespace {

namespace fs = std::filesystem;
using kw::rt::Value;
using Rows = std::vector<std::string>;

// The demo representative's number (kwanta.ini): the demo vendor names its
// export files by it.
constexpr const char* kRepCode = "1001";
// "X_ID SCODE XLAV XLZ1 XLZ2 XLZ3" of the demo catalog after head office's
// update, and the call of the day as the calendar stores it.
const std::vector<std::string> kUpdatedCatalog = {
    "_X0001 PLO110 T T T T", "_X0002 PLO100 T T T T", "_X0003 TWL200 T F T F", "_X0004 TWL200 T T T T",
    "_X0005 PLO300 T T T T"};
constexpr const char* kCall = "1 BRING THE 2027 SAMPLES";

bool contains(const Rows& rows, const std::string& row) { return std::find(rows.begin(), rows.end(), row) != rows.end(); }
Value text(const std::string& s) { return Value::character(s); }

class RepresentativeDay : public CoreFolderTest {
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
        // The program's menu bar on the frame, as the real Ui puts it up.
        menuBar_ = std::make_unique<kw::rt::QtMenuBar>(frame_->menuBar());
        kw::core::ProgramRuntime& program = kw::core::installProgramRuntime();
        kw::editions::registerProgram(program.registry, program.forms);
        auto& t = kw::core::startupTiming();
        t.splashHoldMs = 0;
        t.statusPauseMs = 0;
        t.lockFolder = outside("lock");
        fs::create_directories(t.lockFolder);
        kw::rt::setUiErrorHandler([this](std::exception_ptr e) {
            try {
                std::rethrow_exception(e);
            } catch (const std::exception& x) {
                uiErrors.push_back(x.what());
            }
        });
    }
    void TearDown() override
    {
        EXPECT_EQ(uiErrors, Rows{});
        EXPECT_EQ(qel_order::notAvailableShown(*ui_), Rows{}) << "a part the day needs is missing";
        EXPECT_TRUE(hook.verify());
        kw::core::programRuntime().forms.setTestHook(nullptr);
        kw::rt::setUiErrorHandler({});
        kw::core::releaseSingleInstance();
        kw::core::removeProgramRuntime();
        kw::core::setDesktopFrame(nullptr);
        menuBar_.reset();
        frame_.reset();
        kw::rt::setUi(nullptr);
        kw::core::startupTiming() = {};
        kw::rt::settings() = savedSettings_;
        CoreFolderTest::TearDown();
    }

    static kw::rt::WorkArea& area(int wa)
    {
        kw::core::xxopen(wa);
        return kw::rt::workAreas().at(wa);
    }
    static void append(int wa, const std::vector<std::pair<const char*, Value>>& values)
    {
        kw::rt::WorkArea& w = area(wa);
        w.appendBlank();
        for (const auto& [field, value] : values)
            w.replace(field, value);
        w.flush();
    }
    // Runs `step` with the vendor's tables reachable outside a start, as
    // before the program starts and after it ended.
    void offline(const std::function<void()>& step)
    {
        kw::core::openArea(kw::core::kVendorArea);
        kw::core::setPublic("avc_path", text(kw::core::vc_id_path()));
        step();
        kw::rt::workAreas().closeAll();
    }

    // "X_ID SCODE XLAV XLZ1 XLZ2 XLZ3" of each catalog line.
    static Rows catalog()
    {
        kw::rt::WorkArea& lin = area(kw::core::kCatalogLinesArea);
        Rows out;
        for (uint32_t n = 1; n <= lin.reccount(); ++n) {
            lin.go(n);
            if (lin.deleted())
                continue;
            auto flag = [&](const char* f) { return lin.value(f).logical() ? " T" : " F"; };
            out.push_back(kw::rt::trimmed(lin.value("X_ID").text()) + " " +
                          kw::rt::trimmed(lin.value("SCODE").text()) + flag("XLAV") + flag("XLZ1") + flag("XLZ2") + flag("XLZ3"));
        }
        return out;
    }
    // "O_ID O_NOTSENT O_OUTBOX O_ARCHIVE" of each order header.
    static Rows orders()
    {
        kw::rt::WorkArea& hdr = area(kw::core::kHeaderArea);
        Rows out;
        for (uint32_t n = 1; n <= hdr.reccount(); ++n) {
            hdr.go(n);
            auto flag = [&](const char* f) { return hdr.value(f).logical() ? " T" : " F"; };
            out.push_back(kw::rt::trimmed(hdr.value("O_ID").text()) + flag("O_NOTSENT") + flag("O_OUTBOX") +
                          flag("O_ARCHIVE"));
        }
        return out;
    }
    // "CMTYPE CMREGARD" of each calendar item.
    static Rows calendar()
    {
        kw::rt::WorkArea& sch = area(kw::core::kContactItemsArea);
        Rows out;
        for (uint32_t n = 1; n <= sch.reccount(); ++n) {
            sch.go(n);
            out.push_back(std::to_string(static_cast<int>(sch.value("CMTYPE").number())) + " " +
                          kw::rt::trimmed(sch.value("CMREGARD").text()));
        }
        return out;
    }
    // "X_ID NZ1/../NZ5 NZTU" of each stored line of an order.
    static Rows lines(const std::string& order)
    {
        kw::rt::WorkArea& dtl = area(kw::core::kOrderLinesArea);
        Rows out;
        for (uint32_t n = 1; n <= dtl.reccount(); ++n) {
            dtl.go(n);
            if (dtl.deleted() || kw::rt::trimmed(dtl.value("O_ID").text()) != order)
                continue;
            std::string row = kw::rt::trimmed(dtl.value("X_ID").text()) + " ";
            for (const char* z : {"NZ1", "NZ2", "NZ3", "NZ4", "NZ5"})
                row += kw::rt::trimmed(dtl.value(z).text()) + (z[2] == '5' ? " " : "/");
            out.push_back(row + std::to_string(static_cast<int>(dtl.value("NZTU").number())));
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    static Rows outbox()
    {
        Rows names;
        for (const kw::rt::DirEntry& e : kw::rt::listFolder("data\\QEL\\outbox\\*.*"))
            names.push_back(e.actualName);
        std::sort(names.begin(), names.end());
        return names;
    }
    // The demo representative's computer code, as head office's folders name it.
    static std::string cpu()
    {
        std::string c = kw::rt::trimmed(kw::core::globalText("vrepcpu"));
        std::transform(c.begin(), c.end(), c.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
        return c;
    }

    // One FTP session from the send/receive screen: Launch, then Close; the
    // screen's log rows as "event|file|status".
    Rows session()
    {
        Rows rows;
        hook.expect("frm_xxftp", [&](kw::rt::Form& form) {
            kw::rt::clickButton(&form, "cmd_Launch");
            auto* g = form.findChild<QTableWidget*>("Grid1");
            for (int r = 0; g && r < g->rowCount(); ++r)
                rows.push_back((g->item(r, 1)->text() + "|" + g->item(r, 2)->text() + "|" + g->item(r, 3)->text())
                                   .toStdString());
            kw::rt::clickButton(&form, "cmd_Cancel");
        });
        kw::rt::DoFormOptions o;
        o.args.push_back(Value::logical(true));
        kw::core::programRuntime().forms.doForm("xxftpxxx", std::move(o));
        return rows;
    }


    // Types into a box as a user does: the text, then the edit signal.
    static void type(kw::rt::Form& form, const char* box, const QString& value)
    {
        auto* line = form.findChild<QLineEdit*>(box);
        ASSERT_NE(line, nullptr) << box;
        line->setText(value);
        emit line->textEdited(line->text());
    }

    // The day on the main screen, step by step, up to Exit.
    void theDay(kw::rt::Form& main, HeadOffice& office);

    std::string order_; // the order of the day

    kw::rt::FormTestHook hook{[](const std::string& m) { ADD_FAILURE() << m; }};
    Rows uiErrors;
    kw::rt::ScriptedUi* ui_ = nullptr;
    std::unique_ptr<QMainWindow> frame_;
    std::unique_ptr<kw::rt::QtMenuBar> menuBar_;
    kw::rt::LangSettings savedSettings_;
};

void RepresentativeDay::theDay(kw::rt::Form& main, HeadOffice& office)
{
    kw::core::programRuntime().forms.setTestHook(&hook);

    // The start imported the package: the navy polo restyled, a red one new,
    // the ivory towel available in size 2 only; _X0900, unknown here, was
    // not added.
    EXPECT_EQ(catalog(), kUpdatedCatalog);
    for (const char* name : {"CATALOG.004", "AVAIL.004"}) {
        EXPECT_TRUE(kw::rt::fileExists(std::string("data\\QEL\\inbox\\archive\\") + name)) << name;
        EXPECT_FALSE(kw::rt::fileExists(std::string("data\\QEL\\inbox\\") + name)) << name;
    }

    // Pick a Customer from the menu bar by its keys: the first of the list.
    qel_order::pickCustomer(hook, 1, 2, "HARBOR INN");
    EXPECT_EQ(kw::rt::trimmed(kw::core::globalText("nxname")), "HARBOR INN");
    EXPECT_EQ(kw::core::globalValue("nrecno").number(), 1);

    // The order on the order screens: New Order's header with its order
    // type picked by key, then Line Items on the catalog screen, the two
    // products ticked, OK, and their sizes typed into the size-run grid
    // (the ivory towel only in the size the update left available).
    qel_order::newOrder(hook, *ui_, 1);
    order_ = kw::rt::trimmed(kw::core::globalText("o_id"));
    const std::string& order = order_;
    ASSERT_FALSE(order.empty());
    const std::string number = kw::rt::trimmed(kw::core::globalText("oxnumber"));
    EXPECT_EQ(number, kw::core::globalText("vrepcpu").substr(0, 3) + "-10001");
    qel_order::lineItems(hook, {"_X0001", "_X0003"}, 5);
    EXPECT_EQ(qel_order::itemLines(), (Rows{"_X0001", "_X0003"}));
    qel_order::sizeRun(main, {{"_X0001", {2, 4, 4, 2, 0}}, {"_X0003", {0, 6, 0}}});
    EXPECT_EQ(lines(order), (Rows{"_X0001 2/4/4/2/ 12", "_X0003 /6/// 6"}));
    EXPECT_EQ(orders(), Rows{order + " T F F"});

    // A call for the customer, through the contact list's Add.
    hook.expect("frm_xxpickcm", [&](kw::rt::Form& list) {
        hook.expect("frm_xxeditcm", [&](kw::rt::Form& editor) {
            EXPECT_EQ(editor.windowTitle(), "Add Call");
            type(editor, "txtRegarding", "bring the 2027 samples");
            kw::rt::clickButton(&editor, "cmd_src_save");
        });
        kw::rt::clickButton(&list, "cmdAdd");
        kw::rt::clickButton(&list, "cmdOk");
    });
    kw::core::callProcedure("conscreen", {Value::numeric(1, 0)});
    EXPECT_EQ(calendar(), Rows{kCall});
    kw::rt::WorkArea& sch = area(kw::core::kContactItemsArea);
    sch.go(1);
    EXPECT_EQ(kw::rt::trimmed(sch.value("U_ID").text()), kw::rt::trimmed(kw::core::globalText("u_id")))
        << "the call is the picked customer's";
    EXPECT_FALSE(kw::rt::trimmed(kw::core::globalText("u_id")).empty());

    // The order into the outbox from the open-orders list, tagged.
    kw::core::callProcedure("makearray", {text("_QOR0A09QL")});
    kw::core::setPublic("arr", text("xxorders"));
    kw::rt::Globals& g = kw::core::programRuntime().globals;
    g.setElement("xxorders", 1, 1, text("->" + g.element("xxorders", 1, 1).text()));
    ui_->expectBox(kw::rt::answer::Ok, ".009");
    kw::core::callProcedure("EXPORT9", {text("_QOR0A09QL"), Value::numeric(1, 0)});
    const Rows placed = outbox();
    ASSERT_EQ(placed.size(), 3u) << ::testing::PrintToString(placed); // the header, its memo file, its lines
    EXPECT_EQ(orders(), Rows{order + " F T F"});
    // The header row carries the name of the file it went out in.
    kw::rt::WorkArea& hdr = area(kw::core::kHeaderArea);
    hdr.go(1);
    EXPECT_EQ(kw::rt::trimmed(hdr.value("HDR_XFNAME").text()), placed[0]);

    // Send/receive: the files go up, the import after the session finds
    // them in the outbox archive and marks the order sent.
    const Rows sent = session();
    for (const std::string& name : placed) {
        EXPECT_TRUE(contains(sent, "Sending|" + name + "|Sent")) << ::testing::PrintToString(sent);
        EXPECT_TRUE(kw::rt::fileExists("data\\QEL\\outbox\\archive\\" + name)) << name;
    }
    EXPECT_EQ(outbox(), Rows{});
    EXPECT_EQ(orders(), Rows{order + " F F T"});

    // Head office checks every file that came and answers, with the
    // success flag the vendor gates its import on (the demo names none).
    const std::string flag = kw::core::vendorText("vimp_dsf");
    EXPECT_EQ(office.answer(cpu(), flag, kRepCode, {order}), "");
    EXPECT_EQ(office.received(cpu()), placed);

    const Rows received = session();
    EXPECT_TRUE(contains(received, "Looking for files||3 Found")) << ::testing::PrintToString(received);
    for (const char* name : {"CATALOG.004", "AVAIL.004", "RECEIPT.XML"})
        EXPECT_TRUE(contains(received, std::string("Receiving|") + name + "|Received"))
            << name << ::testing::PrintToString(received);
    EXPECT_TRUE(kw::rt::fileExists("data\\QEL\\inbox\\XML\\RECEIPT.XML"));
    EXPECT_EQ(orders(), Rows{order + " F F T"});
}

TEST_F(RepresentativeDay, FromTheCatalogUpdateToTheOrderSent)
{
    HeadOffice office;
    offline([&] { office.pointVendor("data\\QEL"); });
    ASSERT_EQ(HeadOffice::package(kw::rt::resolveForCreate("data\\QEL\\inbox")), "");

    bool ran = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* screen = qobject_cast<kw::rt::Form*>(kw::rt::toQObject(kw::core::globalValue("go_scr")));
        if (!screen || !screen->isVisible() || ran)
            return;
        ran = true;
        poll.stop();
        theDay(*screen, office);
        kw::core::programRuntime().forms.setTestHook(nullptr);
        ui_->expectBox(kw::rt::answer::Yes, "Do you want to exit Kwanta now?");
        qel_order::pressToolbarButton(*screen, "cmd_exit");
    });
    poll.start();
    kw::core::callProcedure("xxkwanta");
    ASSERT_TRUE(ran);
    EXPECT_EQ(ui_->pendingExpectations(), 0u);

    // After Exit the stored tables hold the whole day.
    offline([&] {
        EXPECT_EQ(catalog(), kUpdatedCatalog);
        EXPECT_EQ(orders(), Rows{order_ + " F F T"});
        EXPECT_EQ(calendar(), Rows{kCall});
    });
}

} // namespace
} // namespace kw::test

// The QEL transfer programs end to end: two order files go to head office
// over a loopback FTP server and over a local host folder, head office (a
// script) answers, and the next session brings the answer into the inbox,
// the success flag last; a connection cut in the middle of a file; a wrong
// password. The inbox import and the vendor set-up are doubles here that
// note their calls.
#include "comm/session/frm_xxftp.h"
#include "core/startup/startup_tables.h"
#include "core/tables/table_open.h"
#include "core/tables/work_area_numbers.h"
#include "runtime/expr/fn_date.h"
#include "runtime/net/ftp_client.h"
#include "runtime/os/files.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/form.h"
#include "runtime/ui/form_runner.h"
#include "runtime/ui/form_test_hook.h"
#include "runtime/value/date.h"
#include "support/demo_program_fixture.h"
#include "tests/runtime/net/loopback_server.h"

#include <QProcess>
#include <QTableWidget>

#include <filesystem>
#include <fstream>
#include <functional>

namespace kw::test {
namespace {

namespace fs = std::filesystem;
using kw::comm::frm_xxftp;
using kw::rt::Value;
using Rows = std::vector<std::string>;

constexpr const char* kFlag = "KWSUCCES.FLG";
constexpr int64_t kExportDay = 1'797'760'800'000; // 2026-12-20 10:00 UTC

inline std::string slurp(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool contains(const Rows& rows, const std::string& row) { return std::find(rows.begin(), rows.end(), row) != rows.end(); }

class TransferProgramsTest : public DemoProgramTest {
protected:
    void SetUp() override
    {
        DemoProgramTest::SetUp();
        program().forms.setTestHook(&hook);
        kw::core::setPublic("vrepcpu", Value::character("ABC"));
        for (const char* name : {"importall", "ven_setup", "publicvals", "venclose"})
            program().registry.addTyped(name, [this, name](kw::rt::ProcedureCall&) { calls.push_back(name); });
        kw::rt::setUiErrorHandler([this](std::exception_ptr e) {
            try {
                std::rethrow_exception(e);
            } catch (const std::exception& x) {
                uiErrors.push_back(x.what());
            }
        });
        // The demo vendor names no success flag; head office's does.
        kw::core::vendorText("v_id");
        kw::rt::WorkArea& ven = kw::rt::workAreas().at(kw::core::kVendorArea);
        ven.replace("VIMP_DSF", Value::character(kFlag));
        ven.flush();
        for (const char* f : {"data\\QEL\\outbox", "data\\QEL\\outbox\\archive", "data\\QEL\\inbox"})
            kw::rt::makeFolder(f);
    }
    void TearDown() override
    {
        EXPECT_EQ(uiErrors, std::vector<std::string>{});
        EXPECT_TRUE(hook.verify());
        program().forms.setTestHook(nullptr);
        kw::rt::setUiErrorHandler({});
        DemoProgramTest::TearDown();
    }

    static fs::path at(const std::string& platformPath) { return kw::rt::resolveForCreate(platformPath); }

    void outboxFile(const std::string& name, const std::string& bytes)
    {
        kw::rt::writeWholeFile("data\\QEL\\outbox\\" + name, bytes);
        kw::rt::setFileTimeUtcMs("data\\QEL\\outbox\\" + name, kExportDay);
    }
    void ftpHost(const LoopbackServer& server, const std::string& password = kFtpPassword)
    {
        kw::rt::writeWholeFile("data\\QEL\\YYFTPDIR.INI", server.address() + "\r\n1\r\n");
        kw::rt::writeWholeFile("data\\QEL\\YYFTPUSR.INI", std::string(kFtpUser) + "\r\n" + password + "\r\n");
    }
    // A local host folder with the representative's box; answers the box.
    fs::path lanHost()
    {
        kw::rt::makeFolder("HOST\\data\\qel\\repbox\\abc");
        const std::string root = kw::rt::platformFromNative(kw::rt::resolveForCreate("HOST")) + "/";
        kw::rt::writeWholeFile("data\\QEL\\YYNFTDIR.INI", root + "\r\n");
        return at("HOST\\data\\qel\\repbox\\abc");
    }

    // One session: Launch, then Close. `before` runs on the open form.
    Rows exchange(std::vector<bool> flags, const std::function<void(frm_xxftp&)>& before = {})
    {
        Rows rows;
        hook.expect("frm_xxftp", [&](kw::rt::Form& f) {
            auto& form = static_cast<frm_xxftp&>(f);
            if (before)
                before(form);
            kw::rt::clickButton(&form, "cmd_Launch");
            rows = grid(form);
            kw::rt::clickButton(&form, "cmd_Cancel");
        });
        kw::rt::DoFormOptions o;
        for (bool b : flags)
            o.args.push_back(Value::logical(b));
        program().forms.doForm("xxftpxxx", std::move(o));
        return rows;
    }
    // The grid's rows as "event|file|status|colour".
    static Rows grid(frm_xxftp& form)
    {
        Rows out;
        auto* g = form.findChild<QTableWidget*>("Grid1");
        for (int r = 0; g && r < g->rowCount(); ++r) {
            const QColor c = g->item(r, 1)->foreground().color();
            const char* colour = c == QColor(255, 0, 0) ? "red" : c == QColor(0, 0, 255) ? "blue" : "black";
            out.push_back((g->item(r, 1)->text() + "|" + g->item(r, 2)->text() + "|" + g->item(r, 3)->text())
                              .toStdString() +
                          "|" + colour);
        }
        return out;
    }
    static int headOffice(const fs::path& repFolder)
    {
        return QProcess::execute(QStringLiteral("/usr/bin/python3"),
                                 {QStringLiteral(KW_SOURCE_DIR "/tests/editions/qel/head_office.py"),
                                  QString::fromStdString(repFolder.string()), QString::fromLatin1(kFlag)});
    }
    // Every text of every session-log row, one string.
    static std::string logTexts()
    {
        kw::core::xxopen(kw::core::kSessionLogArea);
        kw::rt::WorkArea& log = kw::rt::workAreas().at(kw::core::kSessionLogArea);
        std::string all;
        for (uint32_t r = 1; r <= log.reccount(); ++r) {
            log.go(r);
            for (const char* f : {"FTP_EVENT", "FTP_FNAME", "FTP_STATUS", "FTP_ERRMSG"})
                all += log.value(f).text() + "\n";
        }
        return all;
    }

    // Two orders out, head office's answer back in, over one kind of host.
    void roundTrip(const std::vector<bool>& flags, const fs::path& rep)
    {
        outboxFile("ABC6L01.009", "header of order 1");
        outboxFile("ABC6L01.011", "lines of order 1");
        outboxFile("ABC6L02.009", "header of order 2");

        const Rows sent = exchange(flags);
        for (const char* row : {"Connecting||Connected|black", "Sending|ABC6L01.009|Sent|black",
                                "Sending|ABC6L01.011|Sent|black", "Sending|ABC6L02.009|Sent|black",
                                "Looking for files||0 Found|black", "Disconnecting||Disconnected|black"})
            EXPECT_TRUE(contains(sent, row)) << row;
        for (const char* name : {"ABC6L01.009", "ABC6L01.011", "ABC6L02.009"}) {
            EXPECT_FALSE(kw::rt::fileExists(std::string("data\\QEL\\outbox\\") + name));
            const std::string archived = std::string("data\\QEL\\outbox\\archive\\") + name;
            ASSERT_TRUE(kw::rt::fileExists(archived)) << name;
            // The resync matches the archived file's date with the export day.
            EXPECT_EQ(kw::rt::fileTimeUtcMs(archived).value_or(0), kExportDay) << name;
            EXPECT_EQ(slurp(rep / "up" / name), slurp(at(archived))) << name;
        }
        EXPECT_EQ(calls, (std::vector<std::string>{"venclose", "importall", "ven_setup", "publicvals"}));

        ASSERT_EQ(headOffice(rep), 0);
        calls.clear();
        const Rows received = exchange(flags);
        const auto receipt = std::find(received.begin(), received.end(), "Receiving|RECEIPT.TXT|Received|black");
        const auto flag = std::find(received.begin(), received.end(), std::string("Receiving|") + kFlag + "|Received|black");
        EXPECT_TRUE(contains(received, "Looking for files||2 Found|black"));
        ASSERT_NE(receipt, received.end());
        ASSERT_NE(flag, received.end());
        EXPECT_LT(receipt, flag) << "the success flag comes last";
        EXPECT_EQ(slurp(at("data\\QEL\\inbox\\RECEIPT.TXT")),
                  "ABC6L01.009 17\r\nABC6L01.011 16\r\nABC6L02.009 17\r\n");
        EXPECT_TRUE(kw::rt::fileExists(std::string("data\\QEL\\inbox\\") + kFlag));
        EXPECT_TRUE(fs::is_empty(rep / "down"));
        EXPECT_EQ(calls, (std::vector<std::string>{"venclose", "importall", "ven_setup", "publicvals"}));
    }

    kw::rt::FormTestHook hook{[](const std::string& m) { ADD_FAILURE() << m; }};
    std::vector<std::string> calls;
    std::vector<std::string> uiErrors;
};

TEST_F(TransferProgramsTest, TwoOrdersTravelOverFtpAndHeadOfficeAnswers)
{
    LoopbackServer server("ftp");
    ftpHost(server);
    roundTrip({true}, fs::path(server.root()) / "QEL" / "abc");
    EXPECT_EQ(logTexts().find(kFtpPassword), std::string::npos);
}

TEST_F(TransferProgramsTest, TwoOrdersTravelThroughTheLocalHostFolderAndHeadOfficeAnswers)
{
    roundTrip({}, lanHost());
}

TEST_F(TransferProgramsTest, ACutConnectionLeavesNoHalfFileAndTheNextSessionResumes)
{
    outboxFile("ABC6L03.009", std::string(400 * 1024, 'h'));
    fs::path rep;
    {
        LoopbackServer slow("ftp", {"--slow"});
        ftpHost(slow);
        rep = fs::path(slow.root()) / "QEL" / "abc";
        bool cut = false;
        const Rows rows = exchange({true}, [&](frm_xxftp& form) {
            auto* client = form.findChild<kw::rt::FtpClient*>("oftp");
            ASSERT_NE(client, nullptr);
            QObject::connect(client, &kw::rt::TransferObject::Progress, client, [&](double bytes, double, const QDateTime&) {
                if (bytes > 0 && !cut) {
                    cut = true;
                    slow.stop();
                }
            });
        });
        EXPECT_TRUE(cut);
        EXPECT_TRUE(contains(rows, "Sending|ABC6L03.009|Failed|red")) << ::testing::PrintToString(rows);
        EXPECT_FALSE(fs::exists(rep / "up" / "ABC6L03.009"));
        EXPECT_TRUE(kw::rt::fileExists("data\\QEL\\outbox\\ABC6L03.009"));
        EXPECT_FALSE(kw::rt::fileExists("data\\QEL\\outbox\\archive\\ABC6L03.009"));
    }
    LoopbackServer server("ftp");
    ftpHost(server);
    const Rows rows = exchange({true});
    EXPECT_TRUE(contains(rows, "Sending|ABC6L03.009|Sent|black"));
    EXPECT_EQ(slurp(fs::path(server.root()) / "QEL" / "abc" / "up" / "ABC6L03.009").size(), 400u * 1024);
    EXPECT_EQ(kw::rt::fileTimeUtcMs("data\\QEL\\outbox\\archive\\ABC6L03.009").value_or(0), kExportDay);
}

TEST_F(TransferProgramsTest, AWrongPasswordFailsTheLoginAndNamesNoPassword)
{
    LoopbackServer server("ftp");
    ftpHost(server, "wrongpw-XYZ");
    outboxFile("ABC6L04.009", "header");
    const Rows rows = exchange({true});
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back(), "Connecting||Failed|red");
    EXPECT_TRUE(kw::rt::fileExists("data\\QEL\\outbox\\ABC6L04.009"));
    const std::string texts = logTexts();
    EXPECT_EQ(texts.find("wrongpw-XYZ"), std::string::npos) << texts;
    EXPECT_EQ(texts.find(kFtpPassword), std::string::npos);
}

} // namespace
} // namespace kw::test

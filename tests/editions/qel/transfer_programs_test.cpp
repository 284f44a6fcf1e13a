// The QEL transfer programs end to end, on the real routines: two orders
// placed in the outbox go to head office over a loopback FTP server and over
// a local host folder, the import marks them sent, head office (a script)
// answers with a catalog and availability update, and the next session
// brings it in, the success flag last, for the import to take into the
// catalog. A connection cut in the middle of a file; a wrong password.
#include "comm/session/frm_xxftp.h"
#include "core/startup/comm_routines.h"
#include "core/vendor_setup/vendor_setup.h"
#include "runtime/ui/box_type.h"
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
#include <map>

namespace kw::test {
namespace {

namespace fs = std::filesystem;
using kw::comm::frm_xxftp;
using kw::rt::Value;
using Rows = std::vector<std::string>;

// Runs whole transfer sessions through the real form and follows the files from outbox to host to
// archive, and from the host's down folder to the inbox and into the catalog. Each test prepares a
// host, FTP or a plain folder, by writing the setup files the session reads, and then calls
// exchange(), which launches the session and returns the grid as text rows. roundTrip() holds the
// checks shared by both kinds of host, with a script playing head office between two sessions.
// Results are read from the grid, the folders, the order flags and the session log.
constexpr const char* kFlag = "KWSUCCES.FLG";
// A fixed file time, in milliseconds, so a test can tell that archiving a file kept its original
// time and did not stamp a new one.
constexpr int64_t kExportDay = 1'797'760'800'000; // 2026-12-20 10:00 UTC

// Binary mode keeps line ends and other bytes as they are, which the comparisons of sent and
// archived files depend on.
inline std::string slurp(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool contains(const Rows& rows, const std::string& row) { return std::find(rows.begin(), rows.end(), row) != rows.end(); }

// Gives each test the transfer folders, a vendor with a success flag and a list of the errors
// raised while forms run. The list has to be empty at the end, so an exception swallowed by the
// user interface still fails the test.
class TransferProgramsTest : public DemoRuntimeTest {
protected:
    // Head office sends the catalog these cases count on.
    std::vector<std::string> ownTables() const override { return {"data/QEL/xxlines.dbf"}; }
    void SetUp() override
    {
        DemoRuntimeTest::SetUp();
        program().forms.setTestHook(&hook);
        // Exceptions derived from std::exception are kept as text and the form carries on;
        // TearDown reports them.
        kw::rt::setUiErrorHandler([this](std::exception_ptr e) {
            try {
                std::rethrow_exception(e);
            } catch (const std::exception& x) {
                uiErrors.push_back(x.what());
            }
        });
        // The demo vendor names no success flag; head office's does.
        kw::core::kwlsetup();
        kw::core::vendorText("v_id");
        kw::rt::WorkArea& ven = kw::rt::workAreas().at(kw::core::kVendorArea);
        // The flag name goes into the vendor record after kwlsetup and before ven_setup, so that
        // the vendor settings are loaded with it.
        ven.replace("VIMP_DSF", Value::character(kFlag));
        ven.flush();
        kw::core::ven_setup();
        // Parent folders come before the archive inside them.
        for (const char* f : {"data\\QEL\\outbox", "data\\QEL\\outbox\\archive", "data\\QEL\\inbox"})
            kw::rt::makeFolder(f);
    }
    void TearDown() override
    {
        EXPECT_EQ(uiErrors, std::vector<std::string>{});
        EXPECT_TRUE(hook.verify());
        program().forms.setTestHook(nullptr);
        // The handler refers to this fixture, so it is removed before the fixture goes away.
        kw::rt::setUiErrorHandler({});
        DemoRuntimeTest::TearDown();
    }

    // The demo representative's computer code, as the rep folders name it.
    static std::string cpu()
    {
        std::string c = kw::core::trimmed(kw::core::globalText("vrepcpu"));
        // The host's folders use the code in lower case, which matters on a file system that tells
        // case apart. The character is taken as unsigned because tolower is undefined for negative
        // values.
        std::transform(c.begin(), c.end(), c.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
        return c;
    }
    static fs::path at(const std::string& platformPath) { return kw::rt::resolveForCreate(platformPath); }

    void outboxFile(const std::string& name, const std::string& bytes)
    {
        kw::rt::writeWholeFile("data\\QEL\\outbox\\" + name, bytes);
        // The time is set after the write, since writing gives the file the current time.
        kw::rt::setFileTimeUtcMs("data\\QEL\\outbox\\" + name, kExportDay);
    }
    void ftpHost(const LoopbackServer& server, const std::string& password = kFtpPassword)
    {
        // The server must already be running, because its address is written here. Calling this
        // again points the next session at another server.
        kw::rt::writeWholeFile("data\\QEL\\YYFTPDIR.INI", server.address() + "\r\n1\r\n");
        kw::rt::writeWholeFile("data\\QEL\\YYFTPUSR.INI", std::string(kFtpUser) + "\r\n" + password + "\r\n");
    }
    // A local host folder with the representative's box; answers the box.
    fs::path lanHost()
    {
        kw::rt::makeFolder("HOST\\data\\qel\\repbox\\" + cpu());
        // The setup file wants the host root with a closing slash; the session adds the path below
        // it, down to the box made above.
        const std::string root = kw::rt::platformFromNative(kw::rt::resolveForCreate("HOST")) + "/";
        kw::rt::writeWholeFile("data\\QEL\\YYNFTDIR.INI", root + "\r\n");
        return at("HOST\\data\\qel\\repbox\\" + cpu());
    }

    // One session: Launch, then Close. `before` runs on the open form.
    Rows exchange(std::vector<bool> flags, const std::function<void(frm_xxftp&)>& before = {})
    {
        Rows rows;
        // The expectation comes before doForm, which runs the form until Cancel closes it; the
        // whole session takes place inside this lambda.
        hook.expect("frm_xxftp", [&](kw::rt::Form& f) {
            auto& form = static_cast<frm_xxftp&>(f);
            // The place to reach into the open form, for example to watch its FTP client, before
            // any transfer starts.
            if (before)
                before(form);
            kw::rt::clickButton(&form, "cmd_Launch");
            // The rows are copied while the form still exists, before Cancel closes it.
            rows = grid(form);
            kw::rt::clickButton(&form, "cmd_Cancel");
        });
        kw::rt::DoFormOptions o;
        // The arguments choose the kind of host: a single true goes over FTP, and no argument at
        // all uses the local folder.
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
        // A form without the grid gives no rows. A failed file reads like
        // "Sending|ABC6L03.009|Failed|red".
        for (int r = 0; g && r < g->rowCount(); ++r) {
            const QColor c = g->item(r, 1)->foreground().color();
            // Pure red and pure blue are told apart; any other colour counts as black.
            const char* colour = c == QColor(255, 0, 0) ? "red" : c == QColor(0, 0, 255) ? "blue" : "black";
            out.push_back((g->item(r, 1)->text() + "|" + g->item(r, 2)->text() + "|" + g->item(r, 3)->text())
                              .toStdString() +
                          "|" + colour);
        }
        return out;
    }
    static int headOffice(const fs::path& repFolder)
    {
        // Waits for the script to end and answers its exit code. Qt answers a negative number when
        // the program could not be started or crashed, so a check for 0 covers those cases too.
        return QProcess::execute(QStringLiteral("/usr/bin/python3"),
                                 {QStringLiteral(KW_SOURCE_DIR "/tests/support/head_office.py"),
                                  QString::fromStdString(repFolder.string()), QString::fromLatin1(kFlag)});
    }
    // Every text of every session-log row, one string.
    static std::string logTexts()
    {
        kw::core::xxopen(kw::core::kSessionLogArea);
        kw::rt::WorkArea& log = kw::rt::workAreas().at(kw::core::kSessionLogArea);
        std::string all;
        // Walks the table by record number without looking at deletion marks, so text in a deleted
        // row is searched as well.
        for (uint32_t r = 1; r <= log.reccount(); ++r) {
            log.go(r);
            for (const char* f : {"FTP_EVENT", "FTP_FNAME", "FTP_STATUS", "FTP_ERRMSG"})
                all += log.value(f).text() + "\n";
        }
        return all;
    }

    static void append(int area, const std::vector<std::pair<const char*, Value>>& values)
    {
        // Opens the area if need be, so the rows can be added before any program has used the
        // table.
        kw::core::xxopen(area);
        kw::rt::WorkArea& w = kw::rt::workAreas().at(area);
        w.appendBlank();
        for (const auto& [field, value] : values)
            w.replace(field, value);
        w.flush();
    }
    static Value text(const std::string& s) { return Value::character(s); }
    // Two catalog lines, a customer and two open orders with three lines of
    // units and one without.
    static void demoData()
    {
        // The style code starts out equal to the id, which makes a later change of style by the
        // update easy to see.
        for (const char* x : {"A100", "A200"})
            append(kw::core::kCatalogLinesArea, {{"X_ID", text(x)}, {"C_ID", text("QEL")}, {"SCODE", text(x)}});
        append(kw::core::kCustomerArea, {{"N_ID", text("_ABC00001")}, {"NXNAME", text("Harbour Linen")}});
        // The order number uses the id from its eighth character on: "_ABC00011" gives "ABC-11".
        for (const char* o : {"_ABC00011", "_ABC00012"})
            append(kw::core::kHeaderArea, {{"O_ID", text(o)},
                                           {"N_ID", text("_ABC00001")},
                                           {"OXNUMBER", text(std::string("ABC-") + (o + 7))},
                                           {"O_NOTSENT", Value::logical(true)},
                                           {"OXPREPNTS", text("Ship before the season.")}});
        // The line with 0 units is there to be left out of the export, so head office should count
        // 2 + 1 = 3 rows.
        const std::pair<const char*, int> lines[] = {
            {"_ABC00011", 6}, {"_ABC00011", 0}, {"_ABC00011", 2}, {"_ABC00012", 12}};
        for (const auto& [order, units] : lines)
            append(11, {{"O_ID", text(order)}, {"X_ID", text("A100")}, {"NZTU", Value::numeric(units, 0)}});
    }
    // The orders list of the demo with both orders tagged, placed by the
    // list screen's command; answers the files it wrote.
    std::vector<std::string> placeBothOrders()
    {
        kw::core::callProcedure("makearray", {text("_QOR0A09QL")});
        kw::core::setPublic("arr", text("xxorders"));
        kw::rt::Globals& g = program().globals;
        // Puts the tag mark in front of the list text, as tagging on the screen would. The array
        // has to be filled by makearray first.
        for (int r = 1; r <= 2; ++r)
            g.setElement("xxorders", r, 1, text("->" + g.element("xxorders", r, 1).text()));
        // Lined up before the export because its message box comes up inside the call.
        ui_->expectBox(kw::rt::answer::Ok, ".009");
        kw::core::callProcedure("EXPORT9", {text("_QOR0A09QL"), Value::numeric(1, 0)});
        std::vector<std::string> names;
        for (const kw::rt::DirEntry& e : kw::rt::listFolder("data\\QEL\\outbox\\*.*"))
            names.push_back(e.actualName);
        // Sorted so that the names come in the same order whatever the folder listing gives.
        std::sort(names.begin(), names.end());
        return names;
    }
    // "O_ID O_NOTSENT O_OUTBOX O_ARCHIVE" of each order header.
    static Rows orderStates()
    {
        kw::core::xxopen(kw::core::kHeaderArea);
        kw::rt::WorkArea& hdr = kw::rt::workAreas().at(kw::core::kHeaderArea);
        Rows out;
        for (uint32_t n = 1; n <= hdr.reccount(); ++n) {
            hdr.go(n);
            // Each flag brings its own leading blank, so the parts join to "_ABC00011 F T F"
            // without separators.
            auto flag = [&](const char* f) { return hdr.value(f).logical() ? " T" : " F"; };
            out.push_back(kw::core::trimmed(hdr.value("O_ID").text()) + flag("O_NOTSENT") + flag("O_OUTBOX") +
                          flag("O_ARCHIVE"));
        }
        return out;
    }
    // "X_ID SCODE XLAV XLZ1 XLZ2" of each catalog line.
    static Rows catalog()
    {
        kw::core::xxopen(kw::core::kCatalogLinesArea);
        kw::rt::WorkArea& lin = kw::rt::workAreas().at(kw::core::kCatalogLinesArea);
        Rows out;
        for (uint32_t n = 1; n <= lin.reccount(); ++n) {
            lin.go(n);
            // A deleted catalog line is left out, so the list holds just the lines in use.
            if (lin.deleted())
                continue;
            auto flag = [&](const char* f) { return lin.value(f).logical() ? " T" : " F"; };
            out.push_back(kw::core::trimmed(lin.value("X_ID").text()) + " " +
                          kw::core::trimmed(lin.value("SCODE").text()) + flag("XLAV") + flag("XLZ1") + flag("XLZ2"));
        }
        return out;
    }

    // Two orders out, head office's answer back in, over one kind of host.
    void roundTrip(const std::vector<bool>& flags, const fs::path& rep)
    {
        demoData();
        const std::vector<std::string> placed = placeBothOrders();
        // Placing the orders must leave both marked as in the outbox and neither as archived; a
        // wrong file count ends the round trip here.
        ASSERT_EQ(placed.size(), 3u) << ::testing::PrintToString(placed); // headers, their memo file, lines
        EXPECT_EQ(orderStates(), (Rows{"_ABC00011 F T F", "_ABC00012 F T F"}));
        // The times are noted now because the session moves the files to the archive. A file whose
        // time cannot be read counts as -1 here and 0 later, so two failures do not pass as equal.
        std::map<std::string, int64_t> exported;
        for (const std::string& name : placed)
            exported[name] = kw::rt::fileTimeUtcMs("data\\QEL\\outbox\\" + name).value_or(-1);

        const Rows sent = exchange(flags);
        EXPECT_TRUE(contains(sent, "Connecting||Connected|black"));
        // Nothing waits in the down folder on the first session, as head office has not answered
        // yet.
        EXPECT_TRUE(contains(sent, "Looking for files||0 Found|black"));
        EXPECT_TRUE(contains(sent, "Disconnecting||Disconnected|black"));
        for (const std::string& name : placed) {
            EXPECT_TRUE(contains(sent, "Sending|" + name + "|Sent|black")) << name;
            EXPECT_FALSE(kw::rt::fileExists("data\\QEL\\outbox\\" + name));
            const std::string archived = "data\\QEL\\outbox\\archive\\" + name;
            ASSERT_TRUE(kw::rt::fileExists(archived)) << name;
            EXPECT_EQ(kw::rt::fileTimeUtcMs(archived).value_or(0), exported[name]) << name;
            // The archived file is the copy the outbox file became, so equal bytes on the host
            // show that the upload was complete.
            EXPECT_EQ(slurp(rep / "up" / name), slurp(at(archived))) << name;
        }
        // The import after the session found the files in the archive.
        EXPECT_EQ(orderStates(), (Rows{"_ABC00011 F F T", "_ABC00012 F F T"}));

        // The script has to run between the two sessions: it reads what arrived and leaves its
        // answer for the second one to fetch.
        ASSERT_EQ(headOffice(rep), 0);
        const Rows received = exchange(flags);
        // The four are the catalog, the availability file, the receipt and the success flag.
        EXPECT_TRUE(contains(received, "Looking for files||4 Found|black")) << ::testing::PrintToString(received);
        for (const char* name : {"CATALOG.004", "AVAIL.004", "RECEIPT.XML", kFlag})
            EXPECT_TRUE(contains(received, std::string("Receiving|") + name + "|Received|black")) << name;
        // The row before the last one, since the session's closing row follows the files. With the
        // flag last, its presence tells that the files before it have arrived.
        EXPECT_EQ(received[received.size() - 2], std::string("Receiving|") + kFlag + "|Received|black")
            << "the success flag comes last";
        EXPECT_TRUE(fs::is_empty(rep / "down"));

        // The import took the update in: A100 restyled, A300 new, A200
        // available in size 2; A900, unknown here, was not added.
        EXPECT_EQ(catalog(), (Rows{"A100 A100-2027 F F F", "A200 A200 T F T", "A300 A300 F F F"}));
        for (const char* name : {"CATALOG.004", "AVAIL.004", "RECEIPT.XML"}) {
            EXPECT_TRUE(kw::rt::fileExists(std::string("data\\QEL\\inbox\\archive\\") + name)) << name;
            EXPECT_FALSE(kw::rt::fileExists(std::string("data\\QEL\\inbox\\") + name)) << name;
        }
        EXPECT_FALSE(kw::rt::fileExists(std::string("data\\QEL\\inbox\\") + kFlag)) << "erased by the import";
        // The receipt is also found in the XML folder, and it names the files head office
        // received.
        const std::string receipt = slurp(at("data\\QEL\\inbox\\XML\\RECEIPT.XML"));
        for (const std::string& name : placed)
            EXPECT_NE(receipt.find("\"" + name + "\""), std::string::npos) << receipt;
        // The lines file is known by its ending; the names themselves are made by the export.
        const auto lines = std::find_if(placed.begin(), placed.end(), [](const std::string& n) { return n.ends_with(".011"); });
        ASSERT_NE(lines, placed.end());
        // Four lines were entered and one has no units, which leaves three.
        EXPECT_NE(receipt.find("\"" + *lines + "\" rows=\"3\""), std::string::npos) << receipt;
        // Taking in the answer must not touch the orders again.
        EXPECT_EQ(orderStates(), (Rows{"_ABC00011 F F T", "_ABC00012 F F T"}));
    }

    kw::rt::FormTestHook hook{[](const std::string& m) { ADD_FAILURE() << m; }};
    std::vector<std::string> uiErrors;
};

TEST_F(TransferProgramsTest, TwoOrdersTravelOverFtpAndHeadOfficeAnswers)
{
    LoopbackServer server("ftp");
    ftpHost(server);
    // The root is the server's own folder, so what the session uploads can be looked at directly
    // on disk.
    roundTrip({true}, fs::path(server.root()) / "QEL" / cpu());
    // The log must not hold the password even when the login succeeds.
    EXPECT_EQ(logTexts().find(kFtpPassword), std::string::npos);
}

TEST_F(TransferProgramsTest, TwoOrdersTravelThroughTheLocalHostFolderAndHeadOfficeAnswers)
{
    // The argument is worked out before roundTrip starts, so the setup file and the box are in
    // place for the first session.
    roundTrip({}, lanHost());
}

TEST_F(TransferProgramsTest, ACutConnectionLeavesNoHalfFileAndTheNextSessionResumes)
{
    // 409,600 bytes, large enough that the slow server is still receiving when the first progress
    // report arrives.
    outboxFile("ABC6L03.009", std::string(400 * 1024, 'h'));
    fs::path rep;
    {
        // The inner block ends this server's life before the second one is started.
        LoopbackServer slow("ftp", {"--slow"});
        ftpHost(slow);
        rep = fs::path(slow.root()) / "QEL" / cpu();
        bool cut = false;
        const Rows rows = exchange({true}, [&](frm_xxftp& form) {
            auto* client = form.findChild<kw::rt::FtpClient*>("oftp");
            ASSERT_NE(client, nullptr);
            // The client is also the context object, so the connection goes away with it when the
            // form closes.
            QObject::connect(client, &kw::rt::TransferObject::Progress, client, [&](double bytes, double, const QDateTime&) {
                // Waits until some bytes have gone out, so the cut falls inside the file, and acts
                // only once however many reports follow.
                if (bytes > 0 && !cut) {
                    cut = true;
                    slow.stop();
                }
            });
        });
        // Without this a transfer that finished before any progress report could be taken for a
        // handled cut.
        EXPECT_TRUE(cut);
        EXPECT_TRUE(contains(rows, "Sending|ABC6L03.009|Failed|red")) << ::testing::PrintToString(rows);
        // Nothing may stand under the final name on the host, as head office could take a partial
        // file for a whole one.
        EXPECT_FALSE(fs::exists(rep / "up" / "ABC6L03.009"));
        // The file stays in the outbox and out of the archive, which is what lets the next session
        // send it again.
        EXPECT_TRUE(kw::rt::fileExists("data\\QEL\\outbox\\ABC6L03.009"));
        EXPECT_FALSE(kw::rt::fileExists("data\\QEL\\outbox\\archive\\ABC6L03.009"));
    }
    LoopbackServer server("ftp");
    ftpHost(server);
    const Rows rows = exchange({true});
    EXPECT_TRUE(contains(rows, "Sending|ABC6L03.009|Sent|black"));
    // The full 409,600 bytes must be there, so the second session sent the whole file and not just
    // the rest.
    EXPECT_EQ(slurp(fs::path(server.root()) / "QEL" / cpu() / "up" / "ABC6L03.009").size(), 400u * 1024);
    // The failed attempt and the repeat must both leave the file's original time alone.
    EXPECT_EQ(kw::rt::fileTimeUtcMs("data\\QEL\\outbox\\archive\\ABC6L03.009").value_or(0), kExportDay);
}

TEST_F(TransferProgramsTest, AWrongPasswordFailsTheLoginAndNamesNoPassword)
{
    LoopbackServer server("ftp");
    ftpHost(server, "wrongpw-XYZ");
    // Something to send, so that the test can see it left in place after the login fails.
    outboxFile("ABC6L04.009", "header");
    const Rows rows = exchange({true});
    ASSERT_FALSE(rows.empty());
    // A failed login ends the session: no later row for looking, sending or disconnecting may
    // follow.
    EXPECT_EQ(rows.back(), "Connecting||Failed|red");
    EXPECT_TRUE(kw::rt::fileExists("data\\QEL\\outbox\\ABC6L04.009"));
    // Both passwords are searched for, the one tried and the one the server expects.
    const std::string texts = logTexts();
    EXPECT_EQ(texts.find("wrongpw-XYZ"), std::string::npos) << texts;
    EXPECT_EQ(texts.find(kFtpPassword), std::string::npos);
}

} // namespace
} // namespace kw::test

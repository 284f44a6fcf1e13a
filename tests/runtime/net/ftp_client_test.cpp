// The FTP client object against a real FTP server on the loopback address.
#include "runtime/net/ftp_client.h"
#include "runtime/value/codepage.h"
#include "support/program_folder_fixture.h"
#include "tests/runtime/net/loopback_server.h"

#include <QTcpServer>

#include <filesystem>

namespace kw::test {
namespace {

using kw::rt::FtpClient;
namespace fs = std::filesystem;

// Drives FtpClient against a LoopbackServer started for the test and compares what the client
// reports with what lies on both disks and in the server's log. A test puts files in place,
// connects, runs transfers or commands, and then checks the return value, lastError and the
// folders. The log shows which commands were really sent, which is how the tests prove that a
// password or a smuggled command never left the client. Progress events are used to act in the
// middle of a transfer, by stopping the server or cancelling.
QString q(const std::string& s) { return QString::fromStdString(s); }
// String literals come here and are read as Latin-1, so \xe9 in a literal becomes é. The overload
// above reads UTF-8, where that byte alone would be invalid.
QString q(const char* s) { return QString::fromLatin1(s); }

// The same n and seed give the same bytes. The i / 1000 term keeps blocks from repeating: byte 0
// is 119 and byte 1024 is 120, so a block lost, doubled or swapped in a transfer shows up in the
// comparison.
std::string bytes(size_t n, unsigned seed = 7)
{
    std::string out(n, '\0');
    for (size_t i = 0; i < n; ++i)
        out[i] = static_cast<char>((i * 131 + seed * 17 + i / 1000) & 0xFF);
    return out;
}

// The names in a folder, hidden ones too.
std::vector<std::string> namesIn(const std::string& folder)
{
    std::vector<std::string> names;
    // A folder that does not exist gives an empty list, just like an empty folder.
    if (fs::exists(folder))
        for (const auto& e : fs::directory_iterator(folder))
            names.push_back(e.path().filename().string());
    // A directory iterator promises no order, and the tests compare whole lists. The sort goes by
    // byte value, so capitals come before small letters.
    std::sort(names.begin(), names.end());
    return names;
}

class FtpClientTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        fs::create_directories(native("data/QEL/outbox"));
        fs::create_directories(native("data/QEL/inbox"));
    }
    // Logs in with the right name and password. Tests about refused logins or other address forms
    // call Connect themselves.
    bool connect(FtpClient& c, const LoopbackServer& s)
    {
        return c.Connect(q(s.address()), q(kFtpUser), q(kFtpPassword));
    }
};

TEST_F(FtpClientTest, FilesTravelBothWaysInPassiveAndActiveMode)
{
    for (const bool passive : {true, false}) {
        SCOPED_TRACE(passive ? "passive" : "active");
        // Each mode gets its own server, so the log read at the end holds the commands of that
        // mode alone.
        LoopbackServer server("ftp");
        const std::string content = bytes(300 * 1024);
        put(native("data/QEL/outbox/ABC00001.009"), content);
        // On disk the name is UTF-8, with é as two bytes. The upload below names the same file
        // with the single byte \xe9.
        put(native("data/QEL/outbox/caf\xc3\xa9 list.txt"), "menu");

        FtpClient c;
        c.setPassive(passive);
        ASSERT_TRUE(connect(c, server)) << c.lastError().toStdString();
        EXPECT_TRUE(c.connected());
        ASSERT_TRUE(c.MakeFolder(q("QEL/ABC/up"))) << c.lastError().toStdString();
        EXPECT_TRUE(c.MakeFolder(q("QEL/ABC/up"))); // already there is fine

        std::vector<std::pair<double, double>> progress;
        QObject::connect(&c, &FtpClient::Progress,
                         [&](double done, double size, const QDateTime&) { progress.emplace_back(done, size); });
        // The local name is given in another case than the file on disk and must still be found.
        ASSERT_TRUE(c.Upload(q("data\\QEL\\OUTBOX\\abc00001.009"), q("QEL/ABC/up/ABC00001.009")))
            << c.lastError().toStdString();
        ASSERT_FALSE(progress.empty());
        // The last event must report the whole file as done: 300 * 1024 = 307,200 bytes of
        // 307,200.
        EXPECT_EQ(progress.back().first, static_cast<double>(content.size()));
        EXPECT_EQ(progress.back().second, static_cast<double>(content.size()));
        // Windows-1252 names reach the server as UTF-8.
        ASSERT_TRUE(
            c.Upload(q("data\\QEL\\outbox\\caf\xe9 list.txt"), kw::rt::toQString("QEL/ABC/up/caf\xe9 list.txt")))
            << c.lastError().toStdString();
        const std::string up = server.root() + "/QEL/ABC/up";
        // The exact list also shows that the uploads left no temporary name on the server.
        EXPECT_EQ(namesIn(up), (std::vector<std::string>{"ABC00001.009", "caf\xc3\xa9 list.txt"}));
        EXPECT_EQ(slurp(up + "/ABC00001.009"), content);

        // List returns the number of entries, and the entries are then read by a position that
        // starts at 1.
        ASSERT_EQ(c.List(q("QEL/ABC")), 1) << c.lastError().toStdString();
        EXPECT_EQ(c.EntryName(1), q("up"));
        EXPECT_TRUE(c.EntryIsFolder(1));
        // A slash at the end of the folder name makes no difference.
        ASSERT_EQ(c.List(q("QEL/ABC/up/")), 2) << c.lastError().toStdString();
        EXPECT_EQ(c.EntryName(1), q("ABC00001.009"));
        EXPECT_EQ(c.EntrySize(1), static_cast<double>(content.size()));
        EXPECT_FALSE(c.EntryIsFolder(1));
        EXPECT_TRUE(c.EntryTime(1).isValid());
        EXPECT_EQ(c.EntryName(2), kw::rt::toQString("caf\xe9 list.txt"));
        EXPECT_EQ(c.EntryName(3), QString()); // past the end

        ASSERT_TRUE(c.Rename(q("QEL/ABC/up/ABC00001.009"), q("QEL/ABC/up/ABC00002.009")))
            << c.lastError().toStdString();
        ASSERT_TRUE(c.Download(q("QEL/ABC/up/ABC00002.009"), q("data\\QEL\\inbox\\ABC00002.009")))
            << c.lastError().toStdString();
        EXPECT_EQ(slurp(native("data/QEL/inbox/ABC00002.009")), content);
        // Only the final name may be there, with no partial file next to it.
        EXPECT_EQ(namesIn(native("data/QEL/inbox")), std::vector<std::string>{"ABC00002.009"});

        ASSERT_TRUE(c.Delete(q("QEL/ABC/up/ABC00002.009"))) << c.lastError().toStdString();
        // The file with the accented name is the one that remains.
        EXPECT_EQ(c.List(q("QEL/ABC/up")), 1);
        c.Disconnect();
        EXPECT_FALSE(c.connected());

        const std::string log = server.log();
        // The extended command and the older one both count, since either of them opens a data
        // connection in that mode.
        const bool sawPassive = log.find("EPSV") != std::string::npos || log.find("PASV") != std::string::npos;
        const bool sawActive = log.find("EPRT") != std::string::npos || log.find("PORT") != std::string::npos;
        // Each mode must show a command of its own and none of the other's.
        EXPECT_EQ(sawPassive, passive) << log;
        EXPECT_EQ(sawActive, !passive) << log;
        // Empties the inbox for the second round, which compares the list of names in it exactly
        // again.
        fs::remove_all(native("data/QEL/inbox"));
        fs::create_directories(native("data/QEL/inbox"));
    }
}

TEST_F(FtpClientTest, ServerWithoutMachineListingsGivesNames)
{
    // This server does not offer MLSD. The log check below shows that the client asked for it
    // first and then made do with a plain list of names.
    LoopbackServer server("ftp", {"--no-mlsd"});
    put(server.root() + "/down/b.023", "b");
    put(server.root() + "/down/A.009", "a");
    FtpClient c;
    ASSERT_TRUE(connect(c, server)) << c.lastError().toStdString();
    ASSERT_EQ(c.List(q("down")), 2) << c.lastError().toStdString();
    // The entries come sorted, although b.023 was written first.
    EXPECT_EQ(c.EntryName(1), q("A.009"));
    EXPECT_EQ(c.EntryName(2), q("b.023"));
    EXPECT_EQ(c.EntrySize(1), -1); // a name list says nothing more
    EXPECT_NE(server.log().find("MLSD"), std::string::npos);
    // A failed listing is -1, which keeps it apart from a folder with nothing in it.
    EXPECT_EQ(c.List(q("nowhere")), -1);
    EXPECT_FALSE(c.lastError().isEmpty());
}

TEST_F(FtpClientTest, WrongPasswordIsRefusedWithoutNamingIt)
{
    LoopbackServer server("ftp");
    FtpClient c;
    EXPECT_FALSE(c.Connect(q(server.address()), q(kFtpUser), q("Wr0ng-Secret")));
    EXPECT_FALSE(c.connected());
    const std::string why = c.lastError().toStdString();
    EXPECT_NE(why.find("refused the user name or password"), std::string::npos) << why;
    // The message may give the reason but must not repeat the password.
    EXPECT_EQ(why.find("Wr0ng-Secret"), std::string::npos) << why;
    // Nothing runs on a connection that failed.
    EXPECT_FALSE(c.Upload(q("data\\QEL\\outbox\\x.009"), q("x.009")));
    EXPECT_EQ(c.lastError(), q("The FTP client is not connected."));
    EXPECT_EQ(c.List(q("")), -1);

    // Credentials in the address are refused before anything is sent.
    EXPECT_FALSE(c.Connect(q("ftp://rep:Wr0ng-Secret@" + server.address()), q(""), q("")));
    EXPECT_EQ(c.lastError().toStdString().find("Wr0ng-Secret"), std::string::npos);
    // The first and the last position being equal means that the log holds no second PASS.
    EXPECT_EQ(server.log().find("PASS"), server.log().rfind("PASS")); // only the first attempt logged in
}

TEST_F(FtpClientTest, CutConnectionLeavesNoFileUnderItsName)
{
    {
        // Stopping the server ends its use, so the download and the upload each start their own.
        // Bytes must still be outstanding when the stop comes, hence a file of 1 MB and the --slow
        // option.
        LoopbackServer server("ftp", {"--slow"});
        put(server.root() + "/big.bin", bytes(1024 * 1024));
        FtpClient c;
        ASSERT_TRUE(connect(c, server)) << c.lastError().toStdString();
        // The first event may report 0 bytes. Waiting for more than that makes sure the transfer
        // is under way when the server goes.
        QObject::connect(&c, &FtpClient::Progress, [&](double done, double, const QDateTime&) {
            if (done > 0)
                server.stop();
        });
        EXPECT_FALSE(c.Download(q("big.bin"), q("data\\QEL\\inbox\\big.bin")));
        EXPECT_NE(c.lastError().toStdString().find("Downloading big.bin failed"), std::string::npos)
            << c.lastError().toStdString();
        EXPECT_TRUE(namesIn(native("data/QEL/inbox")).empty()); // neither the file nor a hidden part
    }
    {
        LoopbackServer server("ftp", {"--slow"});
        put(native("data/QEL/outbox/big.009"), bytes(1024 * 1024));
        FtpClient c;
        ASSERT_TRUE(connect(c, server)) << c.lastError().toStdString();
        QObject::connect(&c, &FtpClient::Progress, [&](double done, double, const QDateTime&) {
            if (done > 0)
                server.stop();
        });
        EXPECT_FALSE(c.Upload(q("data\\QEL\\outbox\\big.009"), q("big.009")));
        EXPECT_NE(c.lastError().toStdString().find("failed"), std::string::npos) << c.lastError().toStdString();
        // With the server stopped the client can no longer tidy up there, so the check is limited
        // to the final name.
        EXPECT_FALSE(fs::exists(server.root() + "/big.009"));
        // A failed upload must not cost the local file.
        EXPECT_TRUE(fs::exists(native("data/QEL/outbox/big.009")));
    }
}

TEST_F(FtpClientTest, ServerThatNeverAnswersTimesOut)
{
    // Takes the connection and never greets.
    QTcpServer mute;
    // Port 0 lets the system pick a free one, and serverPort tells which. The system completes
    // connections to a listening socket by itself, so the client gets connected and then waits for
    // a greeting that does not come.
    ASSERT_TRUE(mute.listen(QHostAddress::LocalHost, 0));
    FtpClient c;
    // Set before Connect, which is the call that has to run into it. One second keeps the test
    // short.
    c.setTimeoutSeconds(1);
    EXPECT_FALSE(c.Connect(q("127.0.0.1:" + std::to_string(mute.serverPort())), q(kFtpUser), q(kFtpPassword)));
    EXPECT_NE(c.lastError().toStdString().find("did not answer in time"), std::string::npos)
        << c.lastError().toStdString();
    EXPECT_EQ(c.lastError().toStdString().find(kFtpPassword), std::string::npos);
}

// Records the progress events that reach it by name, and cancels.
class ProgressSink : public QObject {
    Q_OBJECT
public:
    // Q_INVOKABLE puts the method into the meta-object, where it can be found and called by name.
    // That needs Q_OBJECT above and the moc file included at the end.
    Q_INVOKABLE void OnProgress(double done, double size, const QDateTime& start, QObject* client)
    {
        events.push_back({done, size});
        started = start;
        from = client;
        // A negative cancelAt never cancels. With 0 the event that reports nothing done yet
        // passes, and the first one with bytes in it cancels, from inside the running transfer.
        if (cancelAt >= 0 && done > cancelAt)
            static_cast<kw::rt::TransferObject*>(client)->Cancel();
    }
    std::vector<std::pair<double, double>> events;
    QDateTime started;
    // Kept only to compare it with the client; the sink does not own it.
    QObject* from = nullptr;
    double cancelAt = -1;
};

TEST_F(FtpClientTest, CancelAndProgressBoundToAMethod)
{
    LoopbackServer server("ftp", {"--slow"});
    put(server.root() + "/big.bin", bytes(512 * 1024));
    put(server.root() + "/small.bin", bytes(20 * 1024));
    FtpClient c;
    ProgressSink sink;
    // A name that the receiver has no method for is refused when binding, not at the first event.
    EXPECT_FALSE(c.BindProgress(&sink, q("NoSuchMethod")));
    // The method is OnProgress: names are matched without regard to case.
    ASSERT_TRUE(c.BindProgress(&sink, q("onprogress")));
    ASSERT_TRUE(connect(c, server)) << c.lastError().toStdString();

    sink.cancelAt = 0;
    EXPECT_FALSE(c.Download(q("big.bin"), q("data\\QEL\\inbox\\big.bin")));
    EXPECT_NE(c.lastError().toStdString().find("cancelled"), std::string::npos) << c.lastError().toStdString();
    EXPECT_TRUE(namesIn(native("data/QEL/inbox")).empty());
    EXPECT_FALSE(c.cancelled()); // used up by the transfer it ended

    // Turns cancelling off and drops the old events, so that the first and last events checked
    // below belong to the second download.
    sink.cancelAt = -1;
    sink.events.clear();
    ASSERT_TRUE(c.Download(q("small.bin"), q("data\\QEL\\inbox\\small.bin"))) << c.lastError().toStdString();
    ASSERT_FALSE(sink.events.empty());
    // The series starts with an event at 0 bytes and ends with one at the full size, 20 * 1024 =
    // 20,480.
    EXPECT_EQ(sink.events.front().first, 0);
    EXPECT_EQ(sink.events.back(), (std::pair<double, double>{20 * 1024, 20 * 1024}));
    // The fourth argument is the client that sent the event, so one method could serve several
    // clients.
    EXPECT_EQ(sink.from, &c);
    EXPECT_TRUE(sink.started.isValid());

    // A cancel between transfers ends the next one.
    c.Cancel();
    EXPECT_FALSE(c.Download(q("small.bin"), q("data\\QEL\\inbox\\again.bin")));
    EXPECT_FALSE(fs::exists(native("data/QEL/inbox/again.bin")));
}

TEST_F(FtpClientTest, TlsIsRequiredWhenAskedAndCertificatesAreChecked)
{
    {
        // This server has no TLS. The ftpes address demands it, so the client must give up before
        // it sends the password instead of going on in the clear.
        LoopbackServer plain("ftp");
        FtpClient c;
        EXPECT_FALSE(c.Connect(q("ftpes://" + plain.address()), q(kFtpUser), q(kFtpPassword)));
        EXPECT_NE(c.lastError().toStdString().find("does not offer TLS"), std::string::npos)
            << c.lastError().toStdString();
        EXPECT_EQ(plain.log().find("PASS"), std::string::npos) << plain.log();
    }
    {
        LoopbackServer selfSigned("ftp", {"--tls"});
        FtpClient c;
        EXPECT_FALSE(c.Connect(q("ftps://" + selfSigned.address()), q(kFtpUser), q(kFtpPassword)));
        EXPECT_NE(c.lastError().toStdString().find("certificate"), std::string::npos) << c.lastError().toStdString();
        // AUTH without PASS in the log shows the order: the client asked for TLS, refused the
        // self-signed certificate, and stopped before logging in.
        EXPECT_NE(selfSigned.log().find("AUTH"), std::string::npos) << selfSigned.log();
        EXPECT_EQ(selfSigned.log().find("PASS"), std::string::npos) << selfSigned.log();
    }
}

TEST_F(FtpClientTest, BadAddressesNamesAndFilesAreRefused)
{
    FtpClient c;
    // says is a piece of the message expected, so each address must be refused for its own reason.
    struct Case {
        const char* address;
        const char* says;
    };
    // These are refused for their form alone; the loopback server is started only after the loop.
    // The last one fails because 99999 is above the highest port, 65535.
    for (const Case& k : {Case{"", "empty"}, Case{"http://127.0.0.1", "Only ftp"}, Case{"127.0.0.1/upload", "folder"},
                          Case{"host name", "not a host"}, Case{"127.0.0.1:99999", "not a host"}}) {
        EXPECT_FALSE(c.Connect(q(k.address), q(kFtpUser), q(kFtpPassword))) << k.address;
        EXPECT_NE(c.lastError().toStdString().find(k.says), std::string::npos)
            << k.address << ": " << c.lastError().toStdString();
    }

    LoopbackServer server("ftp");
    put(native("data/QEL/outbox/a.009"), "a");
    ASSERT_TRUE(connect(c, server)) << c.lastError().toStdString();
    // A name that would smuggle in a second command.
    EXPECT_FALSE(c.Upload(q("data\\QEL\\outbox\\a.009"), q("a.009\r\nDELE keep.txt")));
    // FTP commands end at the line break, so the rest of such a name would run as a command of its
    // own. The rename below tries the same with a lone line feed.
    EXPECT_FALSE(c.Delete(q("x\r\nDELE keep.txt")));
    EXPECT_FALSE(c.Rename(q("a"), q("b\nDELE keep.txt")));
    // Not even the refused Delete may show up, so the names are checked before anything is sent.
    EXPECT_EQ(server.log().find("DELE"), std::string::npos) << server.log();

    EXPECT_FALSE(c.Upload(q("data\\QEL\\outbox\\missing.009"), q("missing.009")));
    EXPECT_NE(c.lastError().toStdString().find("does not exist"), std::string::npos);
    // Here the local folder is missing; in the next line it is the file on the server. Neither may
    // leave anything in the inbox.
    EXPECT_FALSE(c.Download(q("a.009"), q("data\\QEL\\nofolder\\a.009")));
    EXPECT_FALSE(c.Download(q("nothing.009"), q("data\\QEL\\inbox\\nothing.009")));
    EXPECT_TRUE(namesIn(native("data/QEL/inbox")).empty());
    EXPECT_FALSE(c.Rename(q("nothing.009"), q("other.009")));
    // 550 is the server's own reply code for a file it cannot act on, and it is passed on in the
    // message.
    EXPECT_NE(c.lastError().toStdString().find("550"), std::string::npos) << c.lastError().toStdString();
    // The connection survives refused commands.
    EXPECT_TRUE(c.Upload(q("data\\QEL\\outbox\\a.009"), q("a.009"))) << c.lastError().toStdString();
    EXPECT_EQ(slurp(server.root() + "/a.009"), "a");
}

} // namespace
} // namespace kw::test

#include "ftp_client_test.moc"

// The HTTP client object against a loopback HTTP server whose answers to
// posts come from Python's own form parsers.
#include "runtime/net/http_client.h"
#include "runtime/value/codepage.h"
#include "support/program_folder_fixture.h"
#include "tests/runtime/net/loopback_server.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>

#include <filesystem>

namespace kw::test {
namespace {

using kw::rt::HttpClient;
namespace fs = std::filesystem;

// Each test starts its own LoopbackServer, puts files into the folder it serves or into the
// program folder, and then drives one HttpClient through several calls. Reusing the client is
// deliberate, because later steps show that fields, errors and cancellation from an earlier call
// do not leak into the next one. Results are checked on both sides: by status, text and error on
// the client, and by the inbox folder, the echoed JSON or the request log. ProgressForm stands in
// for a form that receives progress by method name and can cancel from inside that call.
QString q(const std::string& s) { return QString::fromStdString(s); }

// Builds repeatable binary content. As 151 is odd, the first 256 bytes take each byte value once,
// zero and line ends included, so text handling on the way would show up.
std::string bytes(size_t n)
{
    std::string out(n, '\0');
    // Index 1 gives 151 and index 2 gives 302, cut to 46. The i / 977 term shifts the pattern
    // slowly, so a block lost or sent twice does not line up with its neighbours.
    for (size_t i = 0; i < n; ++i)
        out[i] = static_cast<char>((i * 151 + i / 977) & 0xFF);
    return out;
}

class HttpClientTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // inboxEmpty() needs this folder, since fs::is_empty throws on a path that does not exist.
        fs::create_directories(native("data/QEL/inbox"));
        fs::create_directories(native("data/QEL/outbox"));
    }
    bool inboxEmpty() const { return fs::is_empty(native("data/QEL/inbox")); }
    // An answer that is not JSON becomes an empty object, so the checks on its keys fail instead
    // of the test crashing.
    static QJsonObject json(const HttpClient& c) { return QJsonDocument::fromJson(c.responseText()).object(); }
};

TEST_F(HttpClientTest, GetAndDownloadWithProgress)
{
    LoopbackServer server("http");
    const std::string content = bytes(200 * 1024);
    put(server.root() + "/list.023", content);
    HttpClient c;
    ASSERT_TRUE(c.Get(q(server.url("/files/list.023")))) << c.lastError().toStdString();
    EXPECT_EQ(c.statusCode(), 200);
    EXPECT_EQ(c.responseText().toStdString(), content);

    std::vector<std::pair<double, double>> progress;
    // Connected after the Get, so the list holds reports of the download only.
    QObject::connect(&c, &HttpClient::Progress,
                     [&](double done, double size, const QDateTime&) { progress.emplace_back(done, size); });
    ASSERT_TRUE(c.Download(q(server.url("/files/list.023")), q("data\\qel\\INBOX\\list.023")))
        << c.lastError().toStdString();
    EXPECT_EQ(slurp(native("data/QEL/inbox/list.023")), content);
    // Exactly one directory entry means that no partial or temporary file stayed beside the
    // finished one.
    EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator(native("data/QEL/inbox")), {}).size(), 1u);
    ASSERT_FALSE(progress.empty());
    // The last report must be the complete one, with done and size both 204800.
    EXPECT_EQ(progress.back(), (std::pair<double, double>{200 * 1024, 200 * 1024}));
}

TEST_F(HttpClientTest, MultipartAndUrlEncodedPostsReachTheServerIntact)
{
    LoopbackServer server("http");
    const std::string file = bytes(70 * 1024);
    put(native("data/QEL/outbox/ABC00001.009"), file);
    HttpClient c;
    c.AddField(q("cpu"), q("ABC"));
    // \xe9 is a code page byte and not valid UTF-8 by itself, so this text goes through toQString
    // and not q. The server must read it back as the same letter.
    c.AddField(kw::rt::toQString("name"), kw::rt::toQString("Ren\xe9 & Co"));
    // The path is given in lower case, yet the server must see the file name as the disk spells
    // it, ABC00001.009.
    ASSERT_TRUE(c.AddFile(q("upload"), q("data\\QEL\\outbox\\abc00001.009")));
    // A file that cannot be found is refused here and does not spoil the post that follows.
    EXPECT_FALSE(c.AddFile(q("other"), q("data\\QEL\\outbox\\missing.009")));
    ASSERT_TRUE(c.PostMultipart(q(server.url("/echo")))) << c.lastError().toStdString();
    QJsonObject answer = json(c);
    EXPECT_EQ(answer["kind"].toString(), "multipart");
    EXPECT_EQ(answer["fields"].toObject()["cpu"].toString(), "ABC");
    EXPECT_EQ(answer["fields"].toObject()["name"].toString(), QString::fromUtf8("Ren\u00e9 & Co"));
    const QJsonObject upload = answer["files"].toObject()["upload"].toObject();
    EXPECT_EQ(upload["filename"].toString(), "ABC00001.009");
    EXPECT_EQ(upload["size"].toInt(), static_cast<int>(file.size()));
    // Size alone would not notice changed bytes, so the digest the server computed is compared
    // with one taken from the source data.
    EXPECT_EQ(
        upload["sha256"].toString().toStdString(),
        QCryptographicHash::hash(QByteArray::fromStdString(file), QCryptographicHash::Sha256).toHex().toStdString());

    // Unescaped, this value would split at the ampersand into a=1 and a second field named 2. The
    // next field does the same for a blank in the name and an equals sign in the value.
    c.AddField(q("a"), q("1&2"));
    c.AddField(q("b c"), kw::rt::toQString("x y=\xe9"));
    c.AddField(q("empty"), q(""));
    ASSERT_TRUE(c.PostForm(q(server.url("/echo")))) << c.lastError().toStdString();
    answer = json(c);
    EXPECT_EQ(answer["kind"].toString(), "form");
    const QJsonObject fields = answer["fields"].toObject();
    EXPECT_EQ(fields.size(), 3); // the multipart fields went with their post
    EXPECT_EQ(fields["a"].toString(), "1&2");
    EXPECT_EQ(fields["b c"].toString(), QString::fromUtf8("x y=\u00e9"));
    // A key that is absent also reads as an empty string, so it is the count of 3 above that
    // proves this field arrived.
    EXPECT_EQ(fields["empty"].toString(), "");

    ASSERT_TRUE(c.AddFile(q("upload"), q("data\\QEL\\outbox\\ABC00001.009")));
    EXPECT_FALSE(c.PostForm(q(server.url("/echo")))); // files need a multipart post
}

TEST_F(HttpClientTest, ErrorStatusTimeOutAndRefusedAddresses)
{
    LoopbackServer server("http");
    HttpClient c;
    EXPECT_FALSE(c.Get(q(server.url("/status/500"))));
    // A failed Get still keeps the status and the body, so a caller can show what the server said.
    EXPECT_EQ(c.statusCode(), 500);
    EXPECT_EQ(c.responseText(), "status 500");
    EXPECT_NE(c.lastError().toStdString().find("status 500"), std::string::npos) << c.lastError().toStdString();
    // An error page is not a downloaded file.
    EXPECT_FALSE(c.Download(q(server.url("/status/500")), q("data\\QEL\\inbox\\x.dbf")));
    // The error body goes to responseText and not to the target file.
    EXPECT_EQ(c.responseText(), "status 500");
    EXPECT_FALSE(c.Download(q(server.url("/files/none")), q("data\\QEL\\inbox\\x.dbf")));
    EXPECT_EQ(c.statusCode(), 404);
    EXPECT_TRUE(inboxEmpty());

    // Keeps the wait on the silent address to about a second.
    c.setTimeoutSeconds(1);
    EXPECT_FALSE(c.Get(q(server.url("/silent"))));
    EXPECT_NE(c.lastError().toStdString().find("did not answer in time"), std::string::npos)
        << c.lastError().toStdString();

    for (const char* refused : {"ftp://127.0.0.1/x", "file:///etc/passwd", "127.0.0.1/x", ""}) {
        EXPECT_FALSE(c.Get(q(refused))) << refused;
        EXPECT_NE(c.lastError().toStdString().find("Only http and https"), std::string::npos) << refused;
    }
    // The text of a failure keeps what the address carries after "?" out.
    server.stop();
    // The server object keeps its port number after stop(), so the address is well formed and the
    // failure comes from the connection itself.
    EXPECT_FALSE(c.Get(q(server.url("/files/x?token=hidden-Key"))));
    EXPECT_EQ(c.lastError().toStdString().find("hidden-Key"), std::string::npos) << c.lastError().toStdString();
}

TEST_F(HttpClientTest, CertificatesAreAlwaysChecked)
{
    LoopbackServer server("http", {"--tls"});
    put(server.root() + "/a.txt", "a");
    HttpClient c;
    EXPECT_FALSE(c.Get(q("https://" + server.address() + "/files/a.txt")));
    EXPECT_NE(c.lastError().toStdString().find("certificate"), std::string::npos) << c.lastError().toStdString();
    EXPECT_FALSE(c.Download(q("https://" + server.address() + "/files/a.txt"), q("data\\QEL\\inbox\\a.txt")));
    EXPECT_TRUE(inboxEmpty());
    EXPECT_EQ(server.log().find("GET"), std::string::npos); // no request went over the unchecked connection
}

// A form's progress method, reached by name.
class ProgressForm : public QObject {
    Q_OBJECT
public:
    // Q_INVOKABLE puts the method into the meta-object, which is what makes a call by name
    // possible. It takes one argument more than the signal: the client that reports, which the
    // cast below needs to be a TransferObject.
    Q_INVOKABLE void progress_(double done, double size, const QDateTime&, QObject* client)
    {
        last = {done, size};
        ++calls;
        // The comparison is strict: with cancelAt 0 a report of 0 bytes passes and the first one
        // with data cancels.
        if (cancelAt >= 0 && done > cancelAt)
            static_cast<kw::rt::TransferObject*>(client)->Cancel();
    }
    std::pair<double, double> last;
    int calls = 0;
    // A negative value means never cancel.
    double cancelAt = -1;
};

TEST_F(HttpClientTest, CancelledOrCutDownloadsLeaveNoFile)
{
    LoopbackServer server("http");
    // Large and served through /slow/, so that progress is reported while most of the data is
    // still to come.
    put(server.root() + "/big.bin", bytes(512 * 1024));
    put(server.root() + "/small.bin", bytes(4096));
    HttpClient c;
    ProgressForm form;
    // The name is given in capitals and must still find progress_.
    ASSERT_TRUE(c.BindProgress(&form, q("PROGRESS_")));
    form.cancelAt = 0;
    EXPECT_FALSE(c.Download(q(server.url("/slow/big.bin")), q("data\\QEL\\inbox\\big.bin")));
    EXPECT_NE(c.lastError().toStdString().find("cancelled"), std::string::npos) << c.lastError().toStdString();
    EXPECT_TRUE(inboxEmpty());

    // The same client is used again, so a cancellation must not carry over into the next transfer.
    form.cancelAt = -1;
    ASSERT_TRUE(c.Download(q(server.url("/files/small.bin")), q("data\\QEL\\inbox\\small.bin")))
        << c.lastError().toStdString();
    EXPECT_EQ(form.last, (std::pair<double, double>{4096, 4096}));
    // Removed so that the last inboxEmpty() speaks only about the cut download.
    fs::remove(native("data/QEL/inbox/small.bin"));

    c.UnbindProgress();
    // Kills the server from inside the progress report, once some data has arrived. Further
    // reports do no harm, as stop() does nothing when the process is no longer running.
    QObject::connect(&c, &HttpClient::Progress, [&](double done, double, const QDateTime&) {
        if (done > 0)
            server.stop();
    });
    EXPECT_FALSE(c.Download(q(server.url("/slow/big.bin")), q("data\\QEL\\inbox\\big.bin")));
    EXPECT_NE(c.lastError().toStdString().find("cut"), std::string::npos) << c.lastError().toStdString();
    EXPECT_TRUE(inboxEmpty());
}

} // namespace
} // namespace kw::test

#include "http_client_test.moc"

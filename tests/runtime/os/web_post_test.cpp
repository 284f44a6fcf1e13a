#include "runtime/os/web_post.h"

#include "runtime/value/error.h"

#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

#include <chrono>
#include <future>

using namespace kw::rt;

namespace {

// A one-request-at-a-time HTTP endpoint on the loopback address. It records
// each request and answers with a fixed status and body; with `silent` it
// never answers.
class LoopbackServer {
public:
    explicit LoopbackServer(QByteArray body = "complete!", int status = 200) : body_(std::move(body)), status_(status)
    {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { onData(s); });
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    std::string url(const char* path) const
    {
        return "http://127.0.0.1:" + std::to_string(server_.serverPort()) + path;
    }
    bool silent = false;
    QByteArray request; // the last whole request: head and body

    // Runs `call` on a worker while this thread serves the requests.
    template <typename Fn>
    auto serveWhile(Fn call)
    {
        auto result = std::async(std::launch::async, call);
        while (result.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return result.get();
    }

private:
    void onData(QTcpSocket* s)
    {
        pending_ += s->readAll();
        const qsizetype headEnd = pending_.indexOf("\r\n\r\n");
        if (headEnd < 0)
            return;
        qsizetype length = 0;
        for (const QByteArray& line : pending_.left(headEnd).split('\n'))
            if (line.toLower().startsWith("content-length:"))
                length = line.mid(15).trimmed().toLongLong();
        if (pending_.size() < headEnd + 4 + length)
            return;
        request = pending_;
        pending_.clear();
        if (silent)
            return;
        s->write("HTTP/1.1 " + QByteArray::number(status_) +
                 " X\r\nContent-Length: " + QByteArray::number(body_.size()) + "\r\nConnection: close\r\n\r\n" + body_);
        s->disconnectFromHost();
    }

    QTcpServer server_;
    QByteArray pending_;
    QByteArray body_;
    int status_;
};

TEST(WebPost, MultipartFormReachesTheScript)
{
    LoopbackServer server;
    const FormFields fields = {{"Receipient", "support@example.com"},
                               {"SenderEmail", "rep@example.com"},
                               {"SenderName", "Ren\xe9 & Co"},
                               {"Subject", "Kwanta errors"},
                               {"Message", "<p>line 1</p>\r\n<p>line 2</p>"}};
    const HttpAnswer a = server.serveWhile([&] { return httpPostMultipart(server.url("/SendEmail.kwh"), fields); });
    EXPECT_EQ(a.status, 200);
    EXPECT_EQ(a.body, "complete!");
    const QByteArray& r = server.request;
    EXPECT_TRUE(r.startsWith("POST /SendEmail.kwh HTTP/1.1\r\n")) << r.left(60).toStdString();
    EXPECT_TRUE(r.contains("multipart/form-data; boundary="));
    EXPECT_FALSE(r.toLower().contains("expect:"));
    for (const auto& [name, value] : fields) {
        EXPECT_TRUE(
            r.contains(QByteArray("name=\"") + name.c_str() + "\"\r\n\r\n" + QByteArray::fromStdString(value) + "\r\n"))
            << name;
    }
}

TEST(WebPost, UrlEncodedPostAndGet)
{
    LoopbackServer server("ok");
    HttpAnswer a = server.serveWhile([&] {
        return httpPostUrlEncoded(server.url("/form"), {{"a", "1&2"}, {"b c", "x y=\xe9~"}});
    });
    EXPECT_EQ(a.body, "ok");
    EXPECT_TRUE(server.request.contains("application/x-www-form-urlencoded"));
    EXPECT_TRUE(server.request.endsWith("\r\n\r\na=1%262&b%20c=x%20y%3D%E9~")) << server.request.toStdString();

    a = server.serveWhile([&] { return httpGet(server.url("/q?v=1"), {{"n", "a/b"}}); });
    EXPECT_TRUE(server.request.startsWith("GET /q?v=1&n=a%2Fb HTTP/1.1\r\n")) << server.request.left(60).toStdString();
}

TEST(WebPost, ErrorsAreReported)
{
    {
        LoopbackServer server("missing", 404);
        const HttpAnswer a = server.serveWhile([&] { return httpGet(server.url("/none")); });
        EXPECT_EQ(a.status, 404); // an answer, not a failure
        EXPECT_EQ(a.body, "missing");
    }
    {
        LoopbackServer server;
        server.silent = true;
        HttpOptions quick;
        quick.timeoutSeconds = 1;
        try {
            server.serveWhile([&] { return httpPostMultipart(server.url("/slow"), {{"a", "b"}}, quick); });
            ADD_FAILURE() << "no time-out";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), err::IoFailure);
        }
    }
    for (const char* refused : {"ftp://127.0.0.1/x", "file:///etc/passwd", "127.0.0.1/x", ""}) {
        try {
            httpGet(refused);
            ADD_FAILURE() << refused;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), err::InvalidArgument) << refused;
        }
    }
    // Nobody listens: a failure whose text keeps the password out.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const auto port = probe.serverPort();
    probe.close();
    try {
        httpGet("http://user:secret@127.0.0.1:" + std::to_string(port) + "/x?token=hidden");
        ADD_FAILURE();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), err::IoFailure);
        EXPECT_EQ(std::string(e.what()).find("secret"), std::string::npos) << e.what();
        EXPECT_EQ(std::string(e.what()).find("hidden"), std::string::npos) << e.what();
    }
}

TEST(WebPost, UrlEncoding)
{
    EXPECT_EQ(urlEncode("AZaz09-_.~"), "AZaz09-_.~");
    EXPECT_EQ(urlEncode(" +&=/?%\x80\xff"), "%20%2B%26%3D%2F%3F%25%80%FF");
    EXPECT_EQ(urlEncodeFields({{"k", ""}, {"", "v"}}), "k=&=v");
}

} // namespace

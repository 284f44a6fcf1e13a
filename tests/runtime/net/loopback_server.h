#pragma once
// A loopback FTP or HTTP server (loopback_servers.py) that a test starts on
// a free port and stops when it goes; it serves a fresh temporary folder.
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace kw::test {

inline constexpr const char* kFtpUser = "rep";
inline constexpr const char* kFtpPassword = "s3cret-Pw";

class LoopbackServer {
public:
    // mode "ftp" or "http"; flags "--tls", "--slow".
    explicit LoopbackServer(const std::string& mode, const std::vector<std::string>& flags = {})
    {
        std::filesystem::create_directories(root());
        QStringList args{QStringLiteral(KW_SOURCE_DIR "/tests/runtime/net/loopback_servers.py"),
                         QString::fromStdString(mode), QString::fromStdString(root()),
                         QString::fromStdString(logPath())};
        for (const std::string& f : flags)
            args << QString::fromStdString(f);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(QStringLiteral("/usr/bin/python3"), args);
        // The first line names the port; a server that does not come up
        // leaves port 0 and the test fails on it.
        while (process_.waitForReadyRead(20000)) {
            buffer_ += process_.readAllStandardOutput();
            const qsizetype nl = buffer_.indexOf('\n');
            if (nl >= 0) {
                if (buffer_.startsWith("PORT "))
                    port_ = buffer_.mid(5, nl - 5).trimmed().toInt();
                break;
            }
        }
        EXPECT_GT(port_, 0) << "the " << mode << " server did not start";
    }
    ~LoopbackServer() { stop(); }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const { return port_; }
    std::string address() const { return "127.0.0.1:" + std::to_string(port_); }
    std::string url(const std::string& path) const { return "http://" + address() + path; }
    // The folder the server serves (the FTP user's home).
    std::string root() const { return dir_.path().toStdString() + "/root"; }
    // What the server was asked, one command or request a line.
    std::string log() const
    {
        std::ifstream in(logPath());
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Ends the server at once, cutting every connection.
    void stop()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }

private:
    std::string logPath() const { return dir_.path().toStdString() + "/requests.log"; }

    QTemporaryDir dir_;
    QProcess process_;
    QByteArray buffer_;
    int port_ = 0;
};

} // namespace kw::test

#pragma once
// Head office for the exchange tests: a loopback FTP server whose rep folders
// (<root>/QEL/<computer code>/up and down) the sessions use, and the
// head_office.py script that checks every file that came up (names, export
// stamps, rows) and drops its answer into the down folder.
#include "runtime/os/files.h"
#include "tests/runtime/net/loopback_server.h"

#include <QProcess>
#include <QStringList>

#include <algorithm>

#include <filesystem>
#include <string>
#include <vector>

namespace kw::test {

class HeadOffice {
public:
    HeadOffice() : server_("ftp") {}

    // Points the vendor folder's FTP address and login files at the server.
    void pointVendor(const std::string& vendorFolder) const
    {
        kw::rt::writeWholeFile(vendorFolder + "\\YYFTPDIR.INI", server_.address() + "\r\n1\r\n");
        kw::rt::writeWholeFile(vendorFolder + "\\YYFTPUSR.INI",
                               std::string(kFtpUser) + "\r\n" + kFtpPassword + "\r\n");
    }
    std::filesystem::path repFolder(const std::string& cpu) const
    {
        return std::filesystem::path(server_.root()) / "QEL" / cpu;
    }
    // The names head office took in from the representative, sorted.
    std::vector<std::string> received(const std::string& cpu) const
    {
        std::vector<std::string> names;
        const std::filesystem::path folder = repFolder(cpu) / "received";
        if (std::filesystem::exists(folder))
            for (const auto& e : std::filesystem::directory_iterator(folder))
                names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Checks what came up from `cpu` against the representative code `rep`
    // and the orders expected, and answers with the catalog update, a
    // receipt and the success flag. "" or why head office refused.
    std::string answer(const std::string& cpu, const std::string& flag, const std::string& rep,
                       const std::vector<std::string>& orders) const
    {
        std::string ids;
        for (const std::string& o : orders)
            ids += (ids.empty() ? "" : ",") + o;
        return run({QString::fromStdString(repFolder(cpu).string()), QString::fromStdString(flag),
                    QStringLiteral("--rep"), QString::fromStdString(rep), QStringLiteral("--demo"), QStringLiteral("--orders"),
                    QString::fromStdString(ids)});
    }
    // Head office's update of the demo catalog, written into a folder
    // (an inbox) as it arrives there. "" or what went wrong.
    static std::string package(const std::filesystem::path& folder)
    {
        return run({QStringLiteral("--package"), QString::fromStdString(folder.string()), QStringLiteral("--demo")});
    }
    const LoopbackServer& server() const { return server_; }

private:
    static std::string run(const QStringList& args)
    {
        QProcess p;
        p.start(QStringLiteral("/usr/bin/python3"),
                QStringList{QStringLiteral(KW_SOURCE_DIR "/tests/support/head_office.py")} + args);
        if (!p.waitForFinished(30000))
            return "head office did not finish";
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            return "head office refused: " + p.readAllStandardError().toStdString();
        return {};
    }

    LoopbackServer server_;
};

} // namespace kw::test

#pragma once
// Makes the demo installation from install/ in a folder with the built
// kwanta-data tool, as `make run` does. Answers "" or what went wrong.
#include <QProcess>
#include <QString>

#include <string>

namespace kw::test {

inline std::string installDemo(const QString& folder)
{
    QProcess tool;
    tool.start(QStringLiteral(KW_BINARY_DIR "/tools/kwanta-data"),
               {QStringLiteral("install"), QStringLiteral(KW_SOURCE_DIR "/install"), folder});
    if (!tool.waitForFinished(60000))
        return "kwanta-data install did not finish";
    if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        return "kwanta-data install failed: " + tool.readAllStandardError().toStdString();
    return {};
}

inline std::string installDemo(const std::string& folder) { return installDemo(QString::fromStdString(folder)); }

} // namespace kw::test

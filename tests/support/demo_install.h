#pragma once
// Makes the demo installation from install/ in a folder with the built
// kwanta-data tool, as `make run` does. Answers "" or what went wrong.
#include "runtime/table/table_file.h"

#include <QProcess>
#include <QString>

#include <string>
#include <vector>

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

// Empties tables of a folder just made from the demo (paths below it, "/"
// between names), before anything opens them: for cases that build every
// row they count on.
inline void emptyTables(const std::string& folder, const std::vector<std::string>& tables)
{
    for (const std::string& t : tables)
        kw::rt::TableFile::open(folder + "/" + t, kw::rt::OpenMode::Exclusive)->zap();
}

} // namespace kw::test

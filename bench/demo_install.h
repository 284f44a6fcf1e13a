#pragma once
// The demo installation made by the kwanta-data tool in a folder, and the
// whole program's runtime started on it with a scripted Ui, as the benchmarks
// that run the program need. Deleted rows hidden and exact comparison, as at
// a start of the program.
#include "core/startup/startup_runtime.h"
#include "editions/program_register.h"
#include "runtime/expr/settings.h"
#include "runtime/os/paths.h"
#include "runtime/ui/runtime.h"
#include "runtime/ui/scripted_ui.h"

#include <QProcess>
#include <QString>

#include <memory>
#include <string>

namespace kw::bench {

inline kw::core::ProgramRuntime& startDemoProgram(const QString& folder)
{
    QProcess tool;
    tool.start(QStringLiteral(KW_BINARY_DIR "/tools/kwanta-data"),
               {QStringLiteral("install"), QStringLiteral(KW_SOURCE_DIR "/install"), folder});
    tool.waitForFinished(120000);
    kw::rt::setProgramFolder(folder.toStdString());
    kw::rt::settings().deleted = true;
    kw::rt::settings().exact = true;
    kw::rt::setUi(std::make_unique<kw::rt::ScriptedUi>());
    kw::core::ProgramRuntime& program = kw::core::installProgramRuntime();
    kw::editions::registerProgram(program.registry, program.forms);
    return program;
}

} // namespace kw::bench

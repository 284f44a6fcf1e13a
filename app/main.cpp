// The program: the Qt application and the runtime, then the entry program
// xxkwanta run by name. The program folder is KWANTA_HOME when set, else the
// executable's folder.
#include "core/errors/error_handler.h"
#include "core/startup/main_window_plain.h"
#include "core/startup/comm_routines.h"
#include "core/startup/startup.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/title.h"
#include "editions/program_register.h"
#include "runtime/os/paths.h"
#include "runtime/ui/qt_ui.h"
#include "runtime/ui/runtime.h"
#include "runtime/value/codepage.h"

#include <QApplication>
#include <QMainWindow>
#include <QStyleFactory>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Kwanta Corporation");
    QApplication::setApplicationName("Kwanta");
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    kw::rt::Runtime runtime;
    runtime.install();

    const QByteArray home = qgetenv("KWANTA_HOME");
    kw::rt::setProgramFolder(home.isEmpty() ? QCoreApplication::applicationDirPath().toStdString()
                                            : QString::fromLocal8Bit(home).toStdString());

    QMainWindow frame;
    frame.setObjectName("Screen");
    kw::core::setDesktopFrame(&frame);
    auto ui = std::make_unique<kw::rt::QtUi>();
    ui->setMainWindow(&frame);
    kw::rt::setUi(std::move(ui));

    // Core registers itself with the program's runtime; each subsystem
    // above it adds what it offers by name here, one call each.
    kw::core::ProgramRuntime& program = kw::core::installProgramRuntime();
    kw::editions::registerProgram(program.registry, program.forms);

    int code = 0;
    try {
        kw::core::callProcedure("xxkwanta");
        // In developer mode the program stays up after the vendor loop.
        if (kw::core::zz_kwl_dev())
            code = QApplication::exec();
        // A logged error ended the run.
        if (kw::core::runEndedByErrorHandler())
            code = 1;
    } catch (const kw::rt::RuntimeError& e) {
        std::fprintf(stderr, "Kwanta: %s\n", kw::rt::cp1252ToUtf8(e.what()).c_str());
        kw::core::reportError(e);
        code = 1;
    }
    kw::core::removeProgramRuntime();
    kw::rt::setUi(nullptr);
    return code;
}

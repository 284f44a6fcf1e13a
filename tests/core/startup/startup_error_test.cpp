// A run-time error of stored code during a whole run on the demo
// installation: the handler logs it, shows the program error box and the
// program ends cleanly.
#include "core/errors/error_handler.h"
#include "runtime/ui/command_runner.h"
#include "runtime/ui/form.h"
#include "runtime/ui/object_ref.h"
#include "startup_fixture.h"

#include <QTimer>

namespace kw::test {
namespace {

using kw::rt::Value;
using kw::rt::answer::Ok;

TEST_F(StartupTest, AnErrorOfStoredCodeDuringStartUpIsLoggedAndEndsTheProgram)
{
    kw::core::ProgramRuntime& program = kw::core::programRuntime();
    program.registry.remove("importall"); // the program's own import gives way to the failing one
    program.registry.addProgram("importall",
                                program.interpreter.programRoutine(program.interpreter.compile(
                                    "PARAMETERS tlClose, tlAsk\r\nnTotal = nosuch_value + 1\r\n", "importall")));
    ui_->expectBox(Ok, "12:IMPORTALL:2:");
    kw::core::callProcedure("xxkwanta");

    const auto& box = ui_->shown().back();
    EXPECT_EQ(box.title, "Kwanta Program Error");
    EXPECT_NE(box.text.find("nTotal = nosuch_value + 1"), std::string::npos) << box.text;
    ASSERT_EQ(rowsOf(native("CONTROL/xxerrlog.dbf")).size(), 1u);
    EXPECT_NE(rowsOf(native("CONTROL/xxerrlog.dbf"))[0].find("|12|IMPORTALL|2|"), std::string::npos);
    EXPECT_TRUE(kw::core::runEndedByErrorHandler());
    EXPECT_FALSE(kw::core::globalFlag("do_vendor"));
    EXPECT_EQ(kw::core::splashForm(), nullptr);
    EXPECT_FALSE(frame_->centralWidget()) << "the main screen never came";
    EXPECT_EQ(ui_->pendingExpectations(), 0u);
}

TEST_F(StartupTest, AnErrorOfACommandOnTheMainScreenIsLoggedAndEndsTheProgram)
{
    ui_->expectBox(Ok, "9:");
    bool ran = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* screen = qobject_cast<kw::rt::Form*>(kw::rt::toQObject(kw::core::globalValue("go_scr")));
        if (!screen || !screen->isVisible() || ran)
            return;
        ran = true;
        // What a menu choice or a key does with its command text.
        try {
            kw::rt::runCommandText("gnSum = 1 + 'two'");
        } catch (...) {
            kw::rt::reportUiError(std::current_exception());
        }
    });
    poll.start();
    kw::core::callProcedure("xxkwanta");

    EXPECT_TRUE(ran);
    EXPECT_EQ(ui_->shown().back().title, "Kwanta Program Error");
    ASSERT_EQ(rowsOf(native("CONTROL/xxerrlog.dbf")).size(), 1u);
    EXPECT_NE(rowsOf(native("CONTROL/xxerrlog.dbf"))[0].find("|9|"), std::string::npos);
    EXPECT_FALSE(kw::core::globalFlag("do_vendor"));
    EXPECT_FALSE(kw::core::shutdownHandlerInstalled());
    EXPECT_FALSE(exists(native("data/QEL/backup/XXCUSTMR.dbf"))) << "a fatal error ends without a backup";
    EXPECT_EQ(ui_->pendingExpectations(), 0u);
}

} // namespace
} // namespace kw::test

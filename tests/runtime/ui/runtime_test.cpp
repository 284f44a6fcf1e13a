// The runtime object as a program or a benchmark makes its own: what it
// owns goes with it, and the runtime installed before it is current again.
#include "runtime/lang/report_command.h"
#include "runtime/ui/keyboard.h"
#include "runtime/ui/qt_ui.h"
#include "runtime/ui/runtime.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace kw::rt;

// The test's own runtime stands aside, as there is none before a
// program's; it is back afterwards.
struct NoRuntimeBefore {
    Runtime& test = Runtime::current();
    NoRuntimeBefore() { test.remove(); }
    ~NoRuntimeBefore() { test.install(); }
};

TEST(RuntimeObject, GoesWithTheQtInterfaceStillSet)
{
    NoRuntimeBefore alone;
    {
        Runtime program;
        program.install();
        setUi(std::make_unique<QtUi>());
        keyboard().type("{ESC}");
    } // the Qt interface lets go of the keyboard while its runtime is there
    EXPECT_EQ(Runtime::currentOrNull(), nullptr);
}

TEST(RuntimeObject, KeepsItsOwnReportRunner)
{
    ASSERT_FALSE(hasReportCommandRunner());
    setReportCommandRunner([](Interpreter&, const ReportCommand&) {});
    {
        Runtime inner;
        inner.install();
        EXPECT_FALSE(hasReportCommandRunner());
        setReportCommandRunner([](Interpreter&, const ReportCommand&) {});
        EXPECT_TRUE(hasReportCommandRunner());
        setReportCommandRunner({});
        EXPECT_FALSE(hasReportCommandRunner());
    }
    EXPECT_TRUE(hasReportCommandRunner());
}

} // namespace

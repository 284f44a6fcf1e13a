// The handler around starting the spreadsheet application: the
// representative is told, and the caller's llcontinue turns false.
#include "core/startup/startup_runtime.h"
#include "support/demo_program_fixture.h"

namespace kw::test {
namespace {

using kw::rt::Value;

class NoSpreadsheet : public DemoRuntimeTest {};

TEST_F(NoSpreadsheet, TellsAndStopsTheCaller)
{
    program().globals.setPublic("llcontinue", Value::logical(true));
    ui_->expectBox(1, "This feature requires Microsoft Excel.");
    kw::core::callProcedure("noexcel");
    EXPECT_FALSE(program().globals.get("llcontinue").logical());
}

} // namespace
} // namespace kw::test

// The input-error box: its text, its one button, and the key mappings and
// typed-ahead keys it sets aside while it is up.
#include "core/errors/input_error_box.h"
#include "runtime/ui/form_test_hook.h"
#include "runtime/ui/key_bindings.h"
#include "runtime/ui/keyboard.h"
#include "support/demo_program_fixture.h"

#include <QPlainTextEdit>

namespace kw::test {
namespace {

TEST_F(DemoRuntimeTest, InputErrorBoxShowsTheTextAndRestoresTheKeysOnContinue)
{
    // Taken before the box opens, so the test holds however many sets of mappings the demo program
    // has already stacked.
    const size_t depth = kw::rt::keyBindings().depth();
    kw::rt::keyboard().type("abc");
    kw::rt::FormTestHook hook([](const std::string& m) { ADD_FAILURE() << m; });
    program().forms.setTestHook(&hook);
    bool seen = false;
    // Runs while the box is up. callProcedure below returns only after the click on cmdContinue,
    // so the locals captured by reference are still alive.
    hook.expect("xxermess", [&](kw::rt::Form& f) {
        seen = true;
        EXPECT_EQ(f.windowTitle().toStdString(), "Kwanta Input Error");
        auto* text = f.findChild<QPlainTextEdit*>("edtAlert");
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->toPlainText().toStdString(), "The ship date is before the order date.");
        EXPECT_TRUE(text->isReadOnly());
        EXPECT_EQ(kw::rt::keyBindings().depth(), depth + 1) << "the mappings are set aside";
        EXPECT_TRUE(kw::rt::keyboard().empty()) << "keys typed ahead are dropped";
        EXPECT_EQ(ui_->beeps(), 1);
        // A key typed while the box is up; the keyboard being empty at the end shows that it does
        // not reach the program afterwards.
        kw::rt::keyboard().type("x");
        kw::rt::clickButton(&f, "cmdContinue");
    });
    kw::core::callProcedure("xxermess", {kw::rt::Value::character("The ship date is before the order date.")});
    // The hook is a local object, so the forms must let go of it before it is destroyed.
    program().forms.setTestHook(nullptr);
    EXPECT_TRUE(seen);
    EXPECT_TRUE(hook.verify());
    EXPECT_EQ(kw::rt::keyBindings().depth(), depth);
    EXPECT_TRUE(kw::rt::keyboard().empty());
}

} // namespace
} // namespace kw::test

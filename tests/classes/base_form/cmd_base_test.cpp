// The base button on its own: captions, enabling through enabled_assign,
// forms without field rights, word-wrapped captions.
#include "classes/base_form/cmd_base.h"
#include "runtime/ui/form.h"
#include "runtime/ui/object_bridge.h"
#include "support/program_test.h"

#include <gtest/gtest.h>

namespace kw::test {
namespace {

using kw::rt::Value;

// A screen's button that acts on enabling.
class WatchedButton : public kw::classes::cmd_base {
public:
    explicit WatchedButton(QWidget* parent) : cmd_base(parent, "cmd_close") {}
    std::vector<bool> assigned;

protected:
    // Notes each call and passes it on. Without the call to the base class the button's state
    // would not change.
    void enabled_assign(bool enabled) override
    {
        assigned.push_back(enabled);
        cmd_base::enabled_assign(enabled);
    }
};

class CmdBase : public ProgramTest {};

TEST_F(CmdBase, WithoutACaptionKeyTheDesignCaptionGetsItsLeadingBlank)
{
    kw::rt::Form form;
    auto* b = new kw::classes::cmd_base(&form);
    // Two blanks in front become one and the trailing blank goes, so the result is a single blank,
    // the hot key mark and Close.
    b->setCaption("  \\<Close ");
    auto* keyed = new kw::classes::cmd_base(&form);
    keyed->setCaption("Design");
    keyed->setCaption_id("_NOSUCHKEY");
    std::vector<Value> none;
    ASSERT_TRUE(form.create(none));
    EXPECT_EQ(b->caption(), " \\<Close");
    EXPECT_EQ(b->text(), " &Close");
    EXPECT_EQ(keyed->caption(), " Design"); // a key without a row keeps the design caption
    EXPECT_EQ(b->objectName(), "cmd_base");
}

TEST_F(CmdBase, AFormWithoutFieldenableLeavesTheDesignState)
{
    kw::rt::Form form;
    auto* b = new WatchedButton(&form);
    b->setEnabled(false);
    std::vector<Value> none;
    ASSERT_TRUE(form.create(none));
    EXPECT_FALSE(b->isEnabled());
    // Neither the direct setEnabled above nor the creation of a plain form passes through
    // enabled_assign, so nothing has been noted.
    EXPECT_TRUE(b->assigned.empty());
}

TEST_F(CmdBase, StoredCodeSettingEnabledGoesThroughEnabledAssign)
{
    kw::rt::Form form;
    auto* b = new WatchedButton(&form);
    // The bridge finds the property whatever its case, and both spellings end in the overridden
    // enabled_assign, in the order of the calls.
    kw::rt::setObjectProperty(b, "Enabled", Value::logical(false));
    kw::rt::setObjectProperty(b, "ENABLED", Value::logical(true));
    EXPECT_EQ(b->assigned, (std::vector<bool>{false, true}));
    EXPECT_TRUE(b->isEnabled());
    EXPECT_TRUE(kw::rt::objectHasMethod(b, "Next_SetFocus"));
}

TEST_F(CmdBase, ALongCaptionWrapsToTheButtonsWidth)
{
    kw::rt::Form form;
    form.setModal(false);
    auto* b = new kw::classes::cmd_base(&form);
    form.show();
    b->resize(70, 48);
    b->setCaption(" Place \\<Orders In Outbox");
    EXPECT_TRUE(b->text().contains('\n'));
    // The break falls between words, so the ampersand stays with the letter it marks.
    EXPECT_TRUE(b->text().contains("&Orders"));
    // Widening the button removes the break again: the text is worked out anew from the caption at
    // each new width, not from the text already wrapped.
    b->resize(600, 48);
    EXPECT_EQ(b->text(), " Place &Orders In Outbox");
}

TEST_F(CmdBase, AClickFromTheEventLoopReportsItsErrorInsteadOfThrowing)
{
    std::vector<std::string> reported;
    kw::rt::setUiErrorHandler([&reported](std::exception_ptr e) {
        // An exception_ptr gives no access to its message; it has to be thrown again and caught to
        // be read.
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& x) {
            reported.push_back(x.what());
        }
    });
    kw::rt::Form form;
    auto* b = new kw::classes::cmd_base(&form);
    b->setInstanceClick(
        [] { throw kw::rt::RuntimeError(kw::rt::err::NotAvailable, "The routine savecheck is not available"); });
    // Goes through Qt's clicked signal. Exceptions must not pass through Qt's event handling, so
    // this path hands the error to the handler, while Click() below throws it to its caller.
    b->click();
    // The handler refers to the local vector and must not stay installed after the test ends.
    kw::rt::setUiErrorHandler({});
    EXPECT_EQ(reported, (std::vector<std::string>{"The routine savecheck is not available"}));
    EXPECT_THROW(b->Click(), kw::rt::RuntimeError); // called from code, the error reaches its caller
}

} // namespace
} // namespace kw::test

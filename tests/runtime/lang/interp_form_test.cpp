// DO FORM through the form runner the registry holds.
#include "runtime/ui/form_store_globals.h"
#include "runtime/ui/form.h"
#include "runtime/ui/form_runner.h"
#include "tests/runtime/lang/interp_fixture.h"

namespace kwtest {
namespace {

// Follows DO FORM from the command line through the registry's runner to a C++ form and back into
// a variable. The runner creates the form by its registered name, and onInit copies the WITH
// values into a vector owned by the test, which must outlive the form.
class PlainForm : public kw::rt::Form {
public:
    explicit PlainForm(std::vector<Value>& seen) : seen_(seen) {}

protected:
    bool onInit(std::vector<Value>& args) override
    {
        seen_ = args;
        return true;
    }

private:
    std::vector<Value>& seen_;
};

TEST(InterpForms, DoFormNameWithNoshow)
{
    InterpFixture f;
    // With no runner set, the command fails with the same error as an unknown form name does
    // later.
    EXPECT_EQ(f.errorOf([&] { f.in.runLines("DO FORM xxscrqel"); }), err::NotAvailable);

    StoreFormGlobals fg(f.g);
    FormRunner runner(fg);
    std::vector<Value> seen;
    runner.registerForm("xxscrqel", [&] { return new PlainForm(seen); });
    f.reg.setFormRunner(&runner);
    f.g.setPublic("go_scr", Value());
    f.g.setPublic("lcForm", Value::character("xxscrqel"));
    f.in.runLines("DO FORM (lcForm) NAME go_scr WITH 'a', 1 + 1 NOSHOW");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].text(), "a");
    EXPECT_EQ(seen[1].number(), 2);
    ASSERT_TRUE(f.get("go_scr").isObject());
    EXPECT_EQ(f.in.runLines("UPPER(go_scr.Name)", true).text(), "XXSCRQEL");
    EXPECT_EQ(f.errorOf([&] { f.in.runLines("DO FORM nosuchform"); }), err::NotAvailable);
    // Released while runner, fg and seen still exist; they are destroyed before f, whose go_scr
    // refers to the form.
    f.in.runLines("go_scr.Release()");
}

} // namespace
} // namespace kwtest

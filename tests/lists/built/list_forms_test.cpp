// pick_xxx and tag_xxx hand their values to the pick-list and tag-list
// forms, empty columns as 0 and an empty caption as an empty text.
#include "lists/built/list_forms.h"
#include "runtime/ui/form.h"
#include "support/demo_program.h"

namespace kw::test {
namespace {

using kw::rt::Value;

// Keeps what it was opened with and refuses to open, so no loop runs.
class OpeningValues : public kw::rt::Form {
public:
    explicit OpeningValues(std::vector<Value>& seen) : seen_(seen) {}

protected:
    bool onInit(std::vector<Value>& args) override
    {
        seen_ = args;
        return false;
    }

private:
    std::vector<Value>& seen_;
};

std::string shown(const std::vector<Value>& values)
{
    std::string out;
    for (const Value& v : values)
        out += (out.empty() ? "" : "|") + (v.isCharacter() ? "'" + v.text() + "'"
                                           : v.isLogical() ? std::string(v.logical() ? ".T." : ".F.")
                                                           : std::to_string(static_cast<int>(v.number())));
    return out;
}

TEST_F(DemoProgramTest, PickAndTagFormsGetTheirValuesInOrder)
{
    std::vector<Value> seen;
    kw::core::programRuntime().forms.registerForm(kw::lists::kPickListForm, [&] { return new OpeningValues(seen); });
    kw::core::programRuntime().forms.registerForm(kw::lists::kTagListForm, [&] { return new OpeningValues(seen); });

    kw::core::programRuntime().interpreter.runLines(
        "DO pick_xxx WITH '_QMV10VUTD', 'Pick a Vendor', 'm.v_id', '', 2, .F., 0, 1");
    EXPECT_EQ(shown(seen), "'_QMV10VUTD'|'Pick a Vendor'|'m.v_id'|0|2|''|0|1|0");

    kw::core::programRuntime().interpreter.runLines(
        "DO tag_xxx WITH '_QMV10VUTD', 'Tag', '', .T., 3, .F., 0, 'Delete', 1, 0, 4");
    EXPECT_EQ(shown(seen), "'_QMV10VUTD'|'Tag'|''|.T.|3|.F.|0|'Delete'|1|0|4|0|0");
}

} // namespace
} // namespace kw::test

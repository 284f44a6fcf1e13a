// The services of vendor set-up and the screens: price-class letters and
// the clone options.
#include "core/startup/services_setup.h"
#include "core/startup/startup_tables.h"
#include "startup_fixture.h"

namespace kw::test {
namespace {

using kw::rt::Value;

TEST_F(StartupTest, PriceClassLetters)
{
    kw::core::openArea(1);
    // Letters go by position, so with two classes element 1 is A and element 2 is B.
    kw::core::classmaker(); // the demo vendor has two classes of each
    EXPECT_EQ(globals().element("xxnletters", 2).text(), "B");
    EXPECT_EQ(globals().array("xxoletters").rows(), 2);

    // No new classes against three old ones: the first list still keeps one row, holding an empty
    // text, and the second runs A, B, C.
    kw::rt::workAreas().at(1).replace("vnclass", Value::numeric(0));
    kw::rt::workAreas().at(1).replace("voclass", Value::numeric(3));
    // Each chosen letter is checked against its new list: A is cleared because the first list has
    // no letters, while B stays because it lies within A to C.
    kw::core::setPublic("nxpcode", Value::character("A"));
    kw::core::setPublic("oxpcode", Value::character("B"));
    kw::core::classmaker();
    EXPECT_EQ(globals().array("xxnletters").rows(), 1);
    EXPECT_EQ(globals().element("xxnletters", 1).text(), "");
    EXPECT_EQ(globals().get("nxpcode").text(), "");
    EXPECT_EQ(globals().element("xxoletters", 3).text(), "C");
    EXPECT_EQ(globals().get("oxpcode").text(), "B");
}

TEST_F(StartupTest, CloneOptionsAreLogicalAfterRestore)
{
    std::vector<std::string> calls;
    // Argument 1 is the name pattern and argument 2 tells a restore from a store. The restore
    // gives cosn a text, cosh a true value, and cosl nothing at all.
    kw::core::addProcedure("makememvar", [&](kw::rt::ProcedureCall& c) {
        calls.push_back(c.arg(1).text() + (c.arg(2).logical() ? " restore" : " store"));
        if (c.arg(2).logical()) {
            kw::core::setPublic("cosn", Value::character("yes"));
            kw::core::setPublic("cosh", Value::logical(true));
        }
        return Value::logical(true);
    });
    kw::core::cloneparms();
    // The restore must come first, otherwise the store would write values that had not been read
    // back yet.
    EXPECT_EQ(calls, (std::vector<std::string>{"cos* restore", "cos* store"}));
    // A text such as "yes" does not count as true, a restored true is kept, and an option that was
    // not restored ends up false.
    EXPECT_FALSE(globals().get("cosn").logical());
    EXPECT_TRUE(globals().get("cosh").logical());
    EXPECT_FALSE(globals().get("cosl").logical());
}

} // namespace
} // namespace kw::test

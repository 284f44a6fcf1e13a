// `?` and `??`: values in their display form, to the interpreter's output.
#include "tests/runtime/lang/interp_fixture.h"

namespace kwtest {
namespace {

struct Printed {
    bool newLine;
    std::string text;
    friend bool operator==(const Printed&, const Printed&) = default;
};

struct PrintFixture : InterpFixture {
    std::vector<Printed> out;
    PrintFixture()
    {
        in.setOutput([this](bool newLine, const std::string& text) { out.push_back({newLine, text}); });
    }
};

TEST(InterpPrint, ValuesInTheirDisplayForm)
{
    struct Case {
        const char* line;
        const char* shown;
    };
    const Case cases[] = {
        {"? 'abc  '", "abc  "},          // text as it is, blanks kept
        {"? 42", "42"},                  // a whole number without decimals
        {"? 1.50", "1.50"},              // the decimals it was written with
        {"? 10 / 4", "2.50"},            // a computed number: SET DECIMALS
        {"? cy", "12.5000"},             // currency: four places
        {"? .T., .F.", ".T. .F."},       // one blank between values
        {"? .NULL.", ".NULL."},          // null
        {"? {^2026-03-04}", "03/04/26"}, // a date as DTOC shows it
        {"? 'a', 2, 'b'", "a 2 b"},
        {"?", ""}, // an empty line
    };
    for (const Case& c : cases) {
        PrintFixture f;
        f.g.setPublic("cy", Value::currency(125000));
        f.in.runLines(c.line);
        ASSERT_EQ(f.out.size(), 1u) << c.line;
        EXPECT_EQ(f.out[0], (Printed{true, c.shown})) << c.line;
    }
}

TEST(InterpPrint, SwitchesAndVariablesApplyWhenTheLineRuns)
{
    PrintFixture f;
    f.program("x = 1\r\n"
              "FOR i = 1 TO 2\r\n"
              "  ? 'row', i\r\n"
              "  ?? '+'\r\n"
              "ENDFOR\r\n"
              "SET CENTURY ON\r\n"
              "? {^2026-03-04}\r\n");
    const std::vector<Printed> want = {
        {true, "row 1"}, {false, "+"}, {true, "row 2"}, {false, "+"}, {true, "03/04/2026"}};
    EXPECT_EQ(f.out, want);
}

TEST(InterpPrint, ErrorsAndTheMissingOutput)
{
    PrintFixture f;
    EXPECT_EQ(f.errorOf([&] { f.in.runLines("? nosuchname"); }), err::VariableNotFound);
    EXPECT_EQ(f.errorOf([&] { f.in.runLines("? 1,, 2"); }), err::Syntax);
    EXPECT_EQ(f.errorOf([&] { f.in.runLines("? 1 +"); }), err::Syntax);
    EXPECT_TRUE(f.out.empty()); // a failing value prints nothing of its line

    // The program has no console: without an output the command is not there.
    InterpFixture plain;
    EXPECT_EQ(plain.errorOf([&] { plain.in.runLines("? 1"); }), err::NotAvailable);
    EXPECT_EQ(plain.errorOf([&] { plain.in.runLines("?? 1"); }), err::NotAvailable);
}

} // namespace
} // namespace kwtest

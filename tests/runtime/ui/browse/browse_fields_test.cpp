// The field-list syntax of a browse, and cell texts read back into values.
#include "runtime/expr/settings.h"
#include "runtime/ui/browse/browse_fields.h"
#include "runtime/ui/browse/browse_values.h"
#include "runtime/value/error.h"

#include <gtest/gtest.h>

namespace kw::rt {
namespace {

// Wraps the expression it is handed in angle brackets, so a test can tell a header that went
// through the callback from one taken as it stands: m.cap comes back as "<m.cap>", while the
// quoted 'Style, colour' and the bracketed [P:T] arrive without brackets.
std::string headerOf(const std::string& expression) { return "<" + expression + ">"; }

// The defaults describe a column without options. A case names only what its item sets, and
// expectColumn still checks that everything else stayed empty, zero or false.
struct Expected {
    std::string field{}, expression{}, header{};
    int width = 0;
    bool readOnly = false;
    std::string when{}, valid{};
    bool validAlways = false;
    std::string error{};
};

void expectColumn(const BrowseColumn& c, const Expected& e)
{
    EXPECT_EQ(c.field, e.field);
    EXPECT_EQ(c.expression, e.expression);
    EXPECT_EQ(c.header, e.header);
    EXPECT_EQ(c.width, e.width);
    EXPECT_EQ(c.readOnly, e.readOnly);
    EXPECT_EQ(c.when.expression, e.when);
    EXPECT_EQ(c.valid.expression, e.valid);
    EXPECT_EQ(c.validAlways, e.validAlways);
    EXPECT_EQ(c.errorText.expression, e.error);
}

TEST(BrowseFields, EachItemGivesAColumnWithItsOptions)
{
    // Commas and colons inside quotes, square brackets and parentheses must not split an item:
    // iwsz(1, 'a:b') stays one When expression. Option letters come in both cases and with blanks
    // around them.
    const auto cols =
        parseBrowseFields("scode :R :H = 'Style, colour', nz1:4:W=iwsz(1, 'a:b'):V = ivsz(1) :F :E = iept(), "
                          "itt.pt:h=[P:T], lin->xldate, total = nztu * uprice :H = m.cap :12, nznote:r",
                          headerOf);
    // Stops the test here on a wrong count, because the lines below index the vector directly.
    ASSERT_EQ(cols.size(), 6u);
    expectColumn(cols[0], {.field = "SCODE", .header = "Style, colour", .readOnly = true});
    // A bare number is the width, and :F after :V is what sets validAlways.
    expectColumn(cols[1], {.field = "NZ1",
                           .width = 4,
                           .when = "iwsz(1, 'a:b')",
                           .valid = "ivsz(1)",
                           .validAlways = true,
                           .error = "iept()"});
    expectColumn(cols[2], {.field = "ITT.PT", .header = "P:T"});
    expectColumn(cols[3], {.field = "LIN.XLDATE"});
    // The arrow form of an alias reads as the dotted one, and the name comes back in upper case.
    expectColumn(cols[4], {.expression = "nztu * uprice", .header = "<m.cap>", .width = 12});
    // For a calculated item the name before the equals sign is not kept as a field: the column has
    // only its expression.
    expectColumn(cols[5], {.field = "NZNOTE", .readOnly = true});
}

TEST(BrowseFields, AMalformedListIsAnErrorNamingWhatIsWrong)
{
    struct Case {
        const char* list;
        int number;
    };
    // Order matters for :F, which is refused before :V although :V followed by :F passes above. P
    // and B give NotAvailable, where an unknown letter such as X gives Syntax.
    for (const Case& c : {Case{"", err::Syntax}, Case{"a,,b", err::Syntax}, Case{"nz1:W=iwsz(1", err::Syntax},
                          Case{"nz1:H='x", err::Syntax}, Case{"1nz", err::Syntax}, Case{"a.b.c", err::Syntax},
                          Case{"nz1:X=1", err::Syntax}, Case{"nz1:W=", err::Syntax}, Case{"nz1:F:V=x", err::Syntax},
                          Case{"nz1:0", err::Syntax}, Case{"calc = ", err::Syntax},
                          Case{"nz1:P='999'", err::NotAvailable}, Case{"nz1:B=1, 9", err::NotAvailable}}) {
        // Stays 0 when the parser accepts the list, so a missing error fails the comparison too.
        int number = 0;
        try {
            parseBrowseFields(c.list, headerOf);
        } catch (const RuntimeError& e) {
            number = e.number();
        }
        EXPECT_EQ(number, c.number) << c.list;
    }
}

TEST(BrowseValues, ACellTextIsReadAsAValueOfItsFieldOrRefusedWithAReason)
{
    SettingsGuard keep;
    // The date cases compare texts with four-digit years.
    settings().century = true;
    struct Case {
        FieldDef field;
        const char* text;
        const char* value; // as the cell shows it again; nullptr: refused
        const char* error = "";
    };
    // N 6,2 leaves three places before the point: 12.5 shows as "12.50", but 1234.5 would need the
    // seven characters of "1234.50" and overflows.
    const FieldDef c4{"NZ1", 'C', 4}, n62{"UPRICE", 'N', 6, 2}, n3{"QTY", 'N', 3}, i{"CNT", 'I', 4}, l{"OK", 'L', 1},
        d{"DUE", 'D', 8}, y{"COST", 'Y', 8};
    // An empty number reads as zero and an empty date stays empty, but a lone minus sign is
    // refused. Leading blanks of a character cell are kept, trailing ones dropped.
    for (const Case& c :
         {Case{c4, " 12", " 12"}, Case{c4, "5  ", "5"}, Case{n62, "12.5", "12.50"}, Case{n62, "-3", "-3.00"},
          Case{n62, "", "0.00"}, Case{n62, "1234.5", nullptr, "Numeric overflow."}, Case{n3, "999", "999"},
          Case{n3, "12a", nullptr, "Invalid number."}, Case{n3, "-", nullptr, "Invalid number."}, Case{i, "-42", "-42"},
          Case{i, "4.5", nullptr, "Invalid number."}, Case{l, "y", "T"}, Case{l, "n", "F"},
          Case{l, "q", nullptr, "Invalid input."}, Case{d, "03/15/2024", "03/15/2024"},
          Case{d, "  /  /    ", "  /  /    "}, Case{d, "02/30/2024", nullptr, "Invalid date."},
          Case{y, "1.25", "1.2500"}}) {
        std::string why;
        const std::optional<Value> v = cellValue(c.text, c.field, settings(), why);
        if (!c.value) {
            EXPECT_FALSE(v.has_value()) << c.text;
            EXPECT_EQ(why, c.error) << c.text;
            // A refused text leaves no value to dereference below.
            continue;
        }
        ASSERT_TRUE(v.has_value()) << c.text << ": " << why;
        // Goes back through cellText, so each case checks reading and showing together.
        EXPECT_EQ(cellText(*v, &c.field, settings()), c.value) << c.text;
    }
}

} // namespace
} // namespace kw::rt

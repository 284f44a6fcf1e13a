// Postal bar code, group types and the group names of a catalog line.
#include "core/startup/startup_runtime.h"
#include "core/vendor_setup/vendor_setup_fixture.h"
#include "orders/catalog_lookups/catalog_lookups.h"
#include "runtime/table/cursor.h"
#include "runtime/table/work_areas.h"

namespace kw::test {
namespace {

using kw::rt::Value;

// The check digit brings the digit sum up to a multiple of 10: 12345 adds up to 15 and gets a 5.
// The nine digits of the long form add up to 45 and get a 5 as well. An empty code has sum 0 and
// gets a 0. Surrounding blanks are dropped, and a dot stands at each end.
TEST(BarZip, AppendsTheCheckDigitBetweenFrameBars)
{
    const struct {
        const char* zip;
        const char* text;
    } cases[] = {
        {"12345", ".123455."},
        {"  55000 ", ".550000."},      // digit sum 10: check digit 0
        {"12345-6789", ".12345-67895."}, // the hyphen counts 0
        {"", ".0."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kw::orders::barzip(c.zip), c.text) << c.zip;
}

class CatalogLookups : public VendorSetupTest {
protected:
    kw::rt::Globals& globals() { return kw::core::programRuntime().globals; }
    static kw::rt::FieldDef def(const char* name, char type, int width)
    {
        kw::rt::FieldDef f;
        f.name = name;
        f.type = type;
        f.width = width;
        return f;
    }
    // The lookups expect their tables in fixed areas, so whatever is open there is closed first.
    // The alias is made from the number: area 16 becomes tst16.
    static kw::rt::WorkArea& table(int area, const std::vector<kw::rt::FieldDef>& fields,
                                   const std::vector<std::vector<Value>>& rows)
    {
        if (kw::rt::workAreas().used(area))
            kw::rt::workAreas().close(area);
        return kw::rt::cursorFromRows(kw::rt::workAreas(), area, "tst" + std::to_string(area), fields, rows);
    }
    static Value t(const char* s) { return Value::character(s); }
};

TEST_F(CatalogLookups, GroupTypeRowOrOne)
{
    globals().dimension("xxgtypes", 3, 2, kw::rt::VarScope::Public);
    const double numbers[][2] = {{10, 0}, {20, 30}, {40, 50}};
    // Array elements count from 1, the C++ arrays from 0.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c)
            globals().setElement("xxgtypes", r + 1, c + 1, Value::numeric(numbers[r][c], 0));
    // Either column can match: 40 is in the first column of row 3 and 30 in the second column of
    // row 2. A number found nowhere gives row 1.
    EXPECT_EQ(kw::orders::findgtypes(40), 3);
    EXPECT_EQ(kw::orders::findgtypes(30), 2);
    EXPECT_EQ(kw::orders::findgtypes(99), 1);
}

TEST_F(CatalogLookups, GroupNamesLeaveOutUnknownGroups)
{
    table(16, {def("G_ID", 'C', 9), def("GNAMES", 'C', 10), def("GNAMEL", 'C', 20)},
          {{t("G1"), t("Men  "), t("Men's Wear  ")}, {t("G2"), t("Polo"), t("Polo Shirts")}});
    // The line's second group, GX, has no row in the group table.
    table(4, {def("G1_ID", 'C', 9), def("G2_ID", 'C', 9), def("G3_ID", 'C', 9)}, {{t("G1"), t("GX"), t("G2")}});
    // Starts in another area, so the check below shows that getgroup leaves area 4 selected.
    kw::rt::workAreas().select(16);
    // The numbers choose the group columns, and their order sets the order of the names. GX is
    // passed over together with its separator, and trailing blanks are cut.
    EXPECT_EQ(kw::orders::getgroup({1, 2, 3}, false), "Men - Polo");
    EXPECT_EQ(kw::rt::workAreas().selected(), 4);
    EXPECT_EQ(kw::orders::getgroup({3, 1}, true), "Polo Shirts - Men's Wear");
    EXPECT_EQ(kw::orders::getgroup({2}, false), "");
    // Called by name with plain numbers, the short names are used: GX is skipped and G1 gives Men.
    EXPECT_EQ(kw::core::callProcedure("getgroup", {Value::numeric(2, 0), Value::numeric(1, 0)}).text(), "Men");
}

} // namespace
} // namespace kw::test

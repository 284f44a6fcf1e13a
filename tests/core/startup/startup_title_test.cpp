// Window titles with and without computer code and current order.
#include "core/startup/comm_routines.h"
#include "core/startup/startup_tables.h"
#include "startup_fixture.h"

namespace kw::test {
namespace {

using kw::rt::Value;

TEST_F(StartupTest, FrameTitleParts)
{
    struct Case {
        const char* name;
        const char* cpu;
        int orecno;
        const char* oxnumber;
        const char* expected;
    };
    // With AB1 the code appears in braces after Z1CR; three blanks count as no code. The order
    // number is trimmed, so " A-10001  " ends the title as " - A-10001", and with orecno 0 it is
    // left out even though oxnumber holds one.
    const Case cases[] = {
        {"plain", "", 0, "", "Kwanta.QEL Z1CR - Quality Embroidered Linens"},
        {"computer code", "AB1", 0, "", "Kwanta.QEL Z1CR {AB1} - Quality Embroidered Linens"},
        {"computer code of blanks", "   ", 0, "", "Kwanta.QEL Z1CR - Quality Embroidered Linens"},
        {"current order", "", 7, " A-10001  ", "Kwanta.QEL Z1CR - Quality Embroidered Linens - A-10001"},
        {"both", "AB1", 7, "A-10001", "Kwanta.QEL Z1CR {AB1} - Quality Embroidered Linens - A-10001"},
        {"order number kept out while no order is current", "", 0, "A-10001",
         "Kwanta.QEL Z1CR - Quality Embroidered Linens"},
    };
    // The vendor row and the version are the same for every case, so they are set up once; the
    // loop changes just the three variables that the cases differ in.
    kw::core::openArea(1);
    kw::core::setPublic("kw_program", Value::integer(1));
    kw::core::vrs_number();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kw::core::setPublic("vrepcpu", Value::character(c.cpu));
        kw::core::setPublic("orecno", Value::integer(c.orecno));
        kw::core::setPublic("oxnumber", Value::character(c.oxnumber));
        // The title is rebuilt from the public variables on each call, so nothing of the previous
        // case may remain, such as the order number before the last case.
        kw::core::modititle(1);
        EXPECT_EQ(frame_->windowTitle().toStdString(), c.expected);
    }
}

TEST_F(StartupTest, MainScreenTitleFromTheActiveCustomer)
{
    struct Case {
        const char* name;
        const char* ship;
        const char* expected;
    };
    // Both names are trimmed, and the dash is put in just when both are there: " Linen House "
    // with " Dock 4 " gives "Linen House - Dock 4", while one name alone stands without a dash.
    const Case cases[] = {
        {" Linen House ", " Dock 4 ", "Linen House - Dock 4"},
        {"Linen House", "", "Linen House"},
        {"", "Dock 4", "Dock 4"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        kw::core::setPublic("anxname", Value::character(c.name));
        kw::core::setPublic("ansname", Value::character(c.ship));
        EXPECT_EQ(kw::core::customerTitle(), c.expected);
    }
}

} // namespace
} // namespace kw::test

// What the QEL header form shows and decides beyond its controls: the zip
// code split, the drop-ship and contact texts, a previous address taken
// whole and never into the customer's name, the enable keys of an open and
// a sent order, and the size-run request only after a completed save.
#include "core/startup/startup_runtime.h"
#include "core/tables/table_open.h"
#include "core/tables/work_area_numbers.h"
#include "core/errors/error_log.h"
#include "editions/qel/header_form/header_dates.h"
#include "editions/qel/header_form/header_programs.h"
#include "editions/qel/header_form/header_texts.h"
#include "runtime/ui/form.h"
#include "runtime/ui/object_ref.h"
#include "support/demo_program_fixture.h"

#include <gtest/gtest.h>

#include <tuple>

namespace kw::test {
namespace {

using kw::rt::Value;
namespace qel = kw::editions::qel;

// Runs each test on the demo installation with the customer, header and drop-ship areas prepared,
// so that a test can set order values by name and call the form's functions directly, without
// opening the form itself.
class QelHeaderForm : public DemoRuntimeTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the lines after it already work on the demo
        // program's public values and registry.
        DemoRuntimeTest::SetUp();
        for (int area : {kw::core::kCustomerArea, kw::core::kHeaderArea, kw::core::kDropShipArea})
            kw::core::public123(area, 1, false);
        // Registers a recorder for csz. It joins its arguments with bars into cityLines and
        // returns just the first and third, so PORTLAND, ME, 04101, 2233 is noted as
        // PORTLAND|ME|04101|2233 and comes back as PORTLAND 04101. The state is therefore missing
        // from the text the drop-ship test expects, and its passing is proved by the noted line
        // instead. A caller must give at least three arguments.
        program().registry.add("csz", [this](kw::rt::ProcedureCall& c) {
            std::string line;
            for (const Value& a : c.args())
                line += (line.empty() ? "" : "|") + a.text();
            cityLines.push_back(line);
            return Value::character(c.arg(0).text() + " " + c.arg(2).text());
        });
    }
    static Value text(const std::string& s) { return Value::character(s); }
    // Character values only; the tests set dates, logicals and objects through setPublic
    // themselves.
    static void set(const char* name, const std::string& v) { kw::core::setPublic(name, text(v)); }
    // One entry for each call of csz, in call order, so a comparison with the whole vector also
    // proves how often it was called.
    std::vector<std::string> cityLines;
};

// The dash is not needed for a split: 123456789 gives 12345 and 6789 just as 12345-6789 does.
// Trailing blanks, as a padded field value carries them, must not end up in the extension. For the
// postcode with a blank inside, the zip is the first five characters with that blank kept, and the
// extension stays empty.
TEST_F(QelHeaderForm, AZipCodeIsSplitAtItsDashOrAfterFiveDigits)
{
    const struct {
        const char* given;
        const char* zip;
        const char* extension;
    } cases[] = {
        {"12345-6789", "12345", "6789"}, {"12345-6789     ", "12345", "6789"}, {"123456789", "12345", "6789"},
        {"12345", "12345", ""},          {"12345          ", "12345", ""},     {"", "", ""},
        {"SW1A 1AA", "SW1A ", ""},
    };
    for (const auto& c : cases) {
        const qel::ZipParts p = qel::splitZip(c.given);
        EXPECT_EQ(p.zip, c.zip) << c.given;
        EXPECT_EQ(p.extension, c.extension) << c.given;
    }
}

// The second street line is left unset and must not leave a blank line behind, while the third is
// set and still must not appear. The country loses its padding.
TEST_F(QelHeaderForm, TheDropShipTextLeavesEmptyPartsOut)
{
    set("odname", "HARBOR INN");
    set("odstreet1", "12 QUAY ROAD");
    set("odstreet3", "NOT SHOWN");
    set("odcity", "PORTLAND");
    set("odstate", "ME");
    set("odzipcode", "04101-2233     ");
    set("odcountry", "US  ");
    set("odphone", "207-555-0100");
    // The parts are separated by a carriage return and line feed, with none after the last part.
    EXPECT_EQ(qel::dropShipText(), "HARBOR INN\r\n12 QUAY ROAD\r\nPORTLAND 04101\r\nUS\r\n207-555-0100");
    // The zip code reaches csz already split and without its padding, as two separate arguments.
    EXPECT_EQ(cityLines, (std::vector<std::string>{"PORTLAND|ME|04101|2233"}));
}

// Both phones are set and the override, 222, wins over 111. Name and title have no override here
// and fall back to the order's own values, and the mail address exists only as an override. An
// override of one part must not blank the others.
TEST_F(QelHeaderForm, TheContactTextTakesEachPartOnItsOwn)
{
    set("oxcontact", "HQ NAME");
    set("oxcontitle", "BUYER");
    set("oxconphone", "111");
    set("orconphone", "222");
    set("orconemail", "NEW@EXAMPLE.COM");
    EXPECT_EQ(qel::contactText(), "HQ NAME\r\nBUYER\r\n222\r\nNEW@EXAMPLE.COM");
}

// The name is trimmed on both sides first, otherwise the ending would be tested on a blank. A last
// letter S in either case takes the apostrophe alone.
TEST_F(QelHeaderForm, APossessiveOfAName)
{
    EXPECT_EQ(qel::appostro(" HARBOR INN  "), "HARBOR INN's");
    EXPECT_EQ(qel::appostro("JAMES"), "JAMES'");
    EXPECT_EQ(qel::appostro("Ross"), "Ross'");
}

TEST_F(QelHeaderForm, APreviousAddressReplacesTheWholeAddressAndNotTheCustomersName)
{
    // The list of previous addresses, as its definition builds it.
    kw::core::callProcedure("openarray", {text("_3DY0MNSS5")});
    // openarray leaves the name of the array it made in arr; the rows are written through that
    // name, so the test cannot go on without it.
    const std::string list = kw::core::trimmed(kw::core::globalText("arr"));
    ASSERT_FALSE(list.empty());
    // Two rows, with the address in the second, so that taking the first row by mistake would
    // show.
    program().globals.dimension(list, 2, 12, kw::rt::VarScope::Public);
    // Column order as takePreviousAddress reads it: 2 name, 3 street, 4 country, 5 city, 6 state,
    // 7 zip code, 8 contact, 9 phone, 11 fax, 12 mail address. Columns 1 and 10 are not checked
    // here.
    const char* row[] = {"",        "DOCK 4", "1 PIER ST", "CA  ", "HALIFAX", "NS",
                         "B3H 1A1", "ANN",    "902",       "",     "903",     "ANN@EXAMPLE.COM"};
    // Array columns count from 1 and the C++ row from 0, hence c - 1.
    for (int c = 1; c <= 12; ++c)
        program().globals.setElement(list, 2, c, text(row[c - 1]));
    set("nxname", "HARBOR INN");
    set("odstreet2", "OLD SUITE");
    set("odstreet3", "OLD FLOOR");
    // Row 0 stands for a cancelled list: the function returns false and must leave the old suite
    // in place.
    EXPECT_FALSE(qel::takePreviousAddress(0)) << "no row picked changes nothing";
    EXPECT_EQ(kw::core::globalText("odstreet2"), "OLD SUITE");
    EXPECT_TRUE(qel::takePreviousAddress(2));
    // The row has no column for the second and third street lines, so they must be blanked
    // explicitly; otherwise OLD SUITE would be shipped with the new address. The customer's name,
    // nxname, is a different value from odname and stays.
    for (const auto& [name, expected] : std::vector<std::pair<const char*, const char*>>{{"odname", "DOCK 4"},
                                                                                         {"odstreet1", "1 PIER ST"},
                                                                                         {"odcountry", "CA  "},
                                                                                         {"odcity", "HALIFAX"},
                                                                                         {"odstate", "NS"},
                                                                                         {"odzipcode", "B3H 1A1"},
                                                                                         {"odcontact", "ANN"},
                                                                                         {"odphone", "902"},
                                                                                         {"odfax", "903"},
                                                                                         {"odemail", "ANN@EXAMPLE.COM"},
                                                                                         {"odstreet2", ""},
                                                                                         {"odstreet3", ""},
                                                                                         {"nxname", "HARBOR INN"}})
        EXPECT_EQ(kw::core::globalText(name), expected) << name;
}

// Builds the list from real table rows instead of filling the array by hand, which ties the
// columns written by makearray to those read by takePreviousAddress.
TEST_F(QelHeaderForm, ThePreviousAddressesComeFromTheDropShipsNotMarkedOut)
{
    kw::core::xxopen(kw::core::kDropShipArea);
    kw::rt::WorkArea& drp = kw::rt::workAreas().at(kw::core::kDropShipArea);
    // One row that qualifies and two that must drop out: the one flagged ODNOTPREV and the one
    // without a name.
    for (const auto& [name, city, notPrevious] : std::vector<std::tuple<const char*, const char*, bool>>{
             {"DOCK 4", "HALIFAX", false}, {"SECRET", "NOWHERE", true}, {"", "BLANK", false}}) {
        drp.appendBlank();
        drp.replace("ODNAME", text(name));
        drp.replace("ODCITY", text(city));
        drp.replace("ODNOTPREV", Value::logical(notPrevious));
    }
    // The rows are flushed before makearray builds its list from the table.
    drp.flush();
    kw::core::callProcedure("makearray", {text("_3DY0MNSS5")});
    // Three rows were added and two drop out, so the count is 1.
    EXPECT_EQ(kw::core::globalValue("nodrpa").number(), 1);
    EXPECT_TRUE(qel::takePreviousAddress(1));
    // Trimmed, unlike the test above, because these values went through table fields.
    EXPECT_EQ(kw::core::trimmed(kw::core::globalText("odname")), "DOCK 4");
    EXPECT_EQ(kw::core::trimmed(kw::core::globalText("odcity")), "HALIFAX");
}

TEST_F(QelHeaderForm, EveryEnableKeyFollowsTheOrdersState)
{
    // The count is fixed so that a new key fails here until someone has decided how it should
    // follow the order's state.
    ASSERT_EQ(qel::headerEnableKeys().size(), 14u);
    set("oxsub_po", "PO-1");
    // A list P.O. and a list date are both present, so the two keys that also depend on them
    // follow the order's state alone inside the loop.
    kw::core::setPublic("oxsub_sdat", Value::date(2460000));
    for (const bool open : {true, false}) {
        kw::core::setPublic("o_notsent", Value::logical(open));
        for (const auto& k : qel::headerEnableKeys())
            EXPECT_EQ(qel::headerEnabled(k.key), open) << k.control << " open " << open;
    }
    // The loop ends with a sent order, where every key is off anyway. The order must be open
    // again, or the next two checks would prove nothing.
    kw::core::setPublic("o_notsent", Value::logical(true));
    set("oxsub_po", "");
    EXPECT_FALSE(qel::headerEnabled("ADDLISTPO")) << "no P.O. to add";
    // Day 0 is the empty date.
    kw::core::setPublic("oxsub_sdat", Value::date(0));
    EXPECT_FALSE(qel::headerEnabled("PICKLISTDATE")) << "no date to add";
}

TEST_F(QelHeaderForm, TheSizeRunIsRequestedOnlyAfterACompletedSave)
{
    // The calling screen is reached through the public go_scr, so the form must live until the
    // last save below has returned.
    kw::rt::Form screen;
    screen.setProperty("lGoToSizeRun", false);
    kw::core::setPublic("go_scr", kw::rt::objectValue(&screen));
    kw::core::setPublic("new", Value::logical(true));
    set("oxordtyp", "");
    // The expected message is announced before the call that raises it.
    ui_->expectBox(1, "an order type");
    EXPECT_FALSE(qel::saveAndGoToSizeRun());
    EXPECT_FALSE(screen.property("lGoToSizeRun").toBool()) << "a refused save asks for no size run";
    // src is 1 even after a refusal, so it cannot tell whether the order was saved; the return
    // value and lGoToSizeRun do that.
    EXPECT_EQ(kw::core::globalValue("src").number(), 1);

    set("oxordtyp", "S");
    // The start date is the second value a complete header needs. With the type S it lets the same
    // call succeed.
    kw::core::setPublic("oxsdate", Value::date(2460000));
    EXPECT_TRUE(qel::saveAndGoToSizeRun());
    EXPECT_TRUE(screen.property("lGoToSizeRun").toBool());
}

TEST_F(QelHeaderForm, TheLastUsedSalesProgramIsTheCustomersLatest)
{
    kw::core::xxopen(kw::core::kHeaderArea);
    kw::rt::WorkArea& hdr = kw::rt::workAreas().at(kw::core::kHeaderArea);
    // For _DM100001 the newest row, day 2460050, has no program and is passed over, and day
    // 2460040 belongs to another customer. That leaves 2460030 ahead of 2460010, so SUMMER 3% with
    // level SILVER is expected.
    for (const auto& [customer, day, program, level] :
         std::vector<std::tuple<const char*, int, const char*, const char*>>{
             {"_DM100001", 2460010, "SPRING 5%", "GOLD"},
             {"_DM100001", 2460030, "SUMMER 3%", "SILVER"},
             {"_DM100002", 2460040, "OTHER", "X"},
             {"_DM100001", 2460050, "", ""}}) {
        hdr.appendBlank();
        hdr.replace("N_ID", text(customer));
        hdr.replace("OXODATE", Value::date(day));
        hdr.replace("OXSPDDESC", text(program));
        hdr.replace("OXSPLEVEL", text(level));
    }
    set("n_id", "_DM100001");
    qel::lastUsedProgram();
    EXPECT_EQ(kw::core::globalText("gcLastUsedDesc"), "SUMMER 3%");
    EXPECT_EQ(kw::core::globalText("gcLastUsedLevel"), "SILVER");
    set("n_id", "_DM199999");
    // A customer without orders must clear the result of the call before, or SUMMER 3% would be
    // offered to the wrong customer.
    qel::lastUsedProgram();
    EXPECT_EQ(kw::core::globalText("gcLastUsedDesc"), "");
}

TEST_F(QelHeaderForm, TheDependentDatesFollowTheStartDateAndTheListsRequestDate)
{
    const int32_t today = kw::core::todayJulian();
    // An empty date reads as day 0, which the checks below rely on.
    const auto day = [](const char* name) { return kw::core::globalValue(name).julianDay(); };
    // Opening: an unsent order without a start date starts today; a sent one is left alone.
    for (const bool unsent : {true, false}) {
        // Both passes begin with an empty start date: the unsent order gets today, the sent one
        // stays at 0.
        kw::core::setPublic("o_notsent", Value::logical(unsent));
        kw::core::setPublic("oxsdate", Value::date(0));
        qel::headerLoadDates();
        EXPECT_EQ(day("oxsdate"), unsent ? today : 0) << unsent;
    }
    // A start date fills the empty ship-by date and keeps a promise already given.
    kw::core::setPublic("oxsdate", Value::date(today + 7));
    kw::core::setPublic("oxshipby", Value::date(0));
    kw::core::setPublic("oxpromdt", Value::date(today + 20));
    // The start date is a week ahead. The empty ship-by date takes it over, while the promise of
    // today + 20 is not pulled back to today + 7.
    EXPECT_TRUE(qel::headerAddValues("START"));
    EXPECT_EQ(day("oxshipby"), today + 7);
    EXPECT_EQ(day("oxpromdt"), today + 20);
    // Add Customer Request Date: the list's date, when it has one, becomes the start date.
    kw::core::setPublic("oxsub_sdat", Value::date(0));
    // With an empty list date the start date keeps today + 7; an unconditional copy would wipe it
    // out. With today + 3 in the list, the same event overwrites it.
    qel::headerGotFocus("LISTDATE");
    EXPECT_EQ(day("oxsdate"), today + 7);
    kw::core::setPublic("oxsub_sdat", Value::date(today + 3));
    qel::headerGotFocus("LISTDATE");
    EXPECT_EQ(day("oxsdate"), today + 3);
}

} // namespace
} // namespace kw::test

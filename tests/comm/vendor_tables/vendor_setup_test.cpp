// The vendor loop's set-up step, the version, the edition's screens by kind,
// the environment reset and the code-table defaults, on the demo vendor.
#include "comm/vendor_tables/backup_stop.h"
#include "comm/vendor_tables/code_defaults.h"
#include "comm/vendor_tables/vendor_screens.h"
#include "comm/vendor_tables/vendor_setup.h"
#include "comm/vendor_tables/vendor_tables.h"
#include "core/startup/startup_tables.h"
#include "core/tables/table_open.h"
#include "support/comm_program_fixture.h"

namespace kw::test {
namespace {

using kw::rt::Value;

// Runs the vendor loop's helpers on the demo vendor and, where its data cannot show a case, on
// vendor fields or tables changed on the spot. The vendor row in area 1 and public values such as
// kw_program are the input, so they have to be in place before the call. The outcome is read back
// from return values, globals, open work areas and the texts shown to the user.
TEST_F(CommProgramTest, VersionAndScreensOfTheDemoVendor)
{
    kw::core::openArea(1);
    // Without a matching row the global becomes ten blanks rather than an empty text, the same
    // width as the padded version found for program 1.
    kw::core::setPublic("kw_program", Value::integer(2));
    kw::comm::vrs_number();
    EXPECT_EQ(kw::core::globalText("vrs_number"), std::string(10, ' ')); // no row for the sibling program
    kw::core::setPublic("kw_program", Value::integer(1));
    kw::comm::vrs_number();
    EXPECT_EQ(kw::core::globalText("vrs_number"), "Z1CR      ");
    EXPECT_FALSE(kw::rt::workAreas().used(31));

    EXPECT_EQ(kw::comm::venscreen("scr"), "form xxscrQEL");
    EXPECT_EQ(kw::comm::venscreen("mnu", "m"), "XEmnuQEL.mpr");
    EXPECT_EQ(kw::comm::venscreen("scr", "s", "d"), "");
    EXPECT_EQ(kw::comm::backup_ini(), "data\\QEL\\yybkstop.ini");
}

TEST_F(CommProgramTest, VenscreenNamesFromTheVendorFields)
{
    struct Case {
        const char* name;
        const char* field;    // vendor field set
        const char* value;    // its content
        const char* language; // gclanguagecode
        const char* kind;
        const char* type;
        const char* expected;
    };
    // A trailing + in the field means a form: "qel+" with kind scr gives "form xxscrqel", while
    // "qel" gives "xxscrqel.spr". A menu without the + starts with the language code instead of
    // xx, and with XE when the code is empty, so FR gives "FRmnuqel.mpr" and "" gives
    // "XEmnuqel.mpr".
    const Case cases[] = {
        {"a form", "vspr_l_scr", "qel+", "", "scr", "S", "form xxscrqel"},
        {"a screen program", "vspr_l_scr", "qel", "", "scr", "S", "xxscrqel.spr"},
        {"no screen", "vspr_l_scr", "", "", "scr", "S", ""},
        {"the kind keeps its case", "vspr_l_hdr", "QEL+", "", "HDR", "s", "form xxHDRQEL"},
        {"a menu in the default language", "vmpr_l_mnu", "qel", "", "mnu", "M", "XEmnuqel.mpr"},
        {"a menu in XE", "vmpr_l_mnu", "qel", "XE", "mnu", "m", "XEmnuqel.mpr"},
        {"a menu in French", "vmpr_l_mnu", "qel", "FR", "mnu", "M", "FRmnuqel.mpr"},
        {"a menu field ending in +", "vmpr_l_mnu", "qel+", "FR", "mnu", "M", "form xxmnuqel"},
    };
    kw::core::openArea(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The row is changed in place and keeps the last case's content, so each case sets the
        // field it reads: vspr_l_ plus the kind for type S, vmpr_l_ plus the kind for type M.
        kw::rt::workAreas().at(1).replace(c.field, Value::character(c.value));
        kw::core::setPublic("gclanguagecode", Value::character(c.language));
        EXPECT_EQ(kw::comm::venscreen(c.kind, c.type), c.expected);
    }
    // Stored code: the defaults, and arguments that are no texts take them too.
    kw::rt::workAreas().at(1).replace("vspr_l_scr", Value::character("QEL+"));
    // Without arguments the kind comes out as upper-case SCR. In the second call the given scr
    // keeps its case, and .F. falls back to the screen type.
    EXPECT_EQ(run("venscreen()", true).text(), "form xxSCRQEL");
    EXPECT_EQ(run("venscreen('scr', .F., 1)", true).text(), "form xxscrQEL");
}

TEST_F(CommProgramTest, VenscreenOfTypePReadsTheProgramField)
{
    // The two UPD fields hold different texts, so the name shows which one was read: prg for type
    // P, scr for type S.
    makeTable(native("CONTROL/xxvendor.dbf"),
              {field("V_ID", 'C', 3), field("VP_ID", 'C', 3), field("VACTIVE", 'L'), field("VSPR_L_UPD", 'C', 4),
               field("VPRG_L_UPD", 'C', 4)},
              {{Value::character("QEL"), Value::character("QEL"), Value::logical(true), Value::character("scr"),
                Value::character("prg")}});
    EXPECT_EQ(kw::comm::venscreen("upd", "P"), "xxupdprg.prg");
    EXPECT_EQ(kw::comm::venscreen("upd", "S"), "xxupdscr.spr");
    // A kind the vendor table has no field for is an error, not "".
    EXPECT_EQ(errorOf([] { kw::comm::venscreen("nosuch"); }), kw::rt::err::FieldNotFound);
}

TEST_F(CommProgramTest, KwlsetupPreparesTheVendorPass)
{
    // Set before the call because the version that the set-up looks up depends on it.
    kw::core::setPublic("kw_program", Value::integer(1));
    kw::comm::kwlsetup();
    EXPECT_EQ(kw::core::globalText("avc_path"), "data\\QEL");
    EXPECT_EQ(kw::core::globalText("vrs_number"), "Z1CR      ");
    EXPECT_EQ(globals().array("xxlogos").rows(), 6);
    EXPECT_EQ(globals().array("xxlogos").cols(), 7);
    EXPECT_EQ(globals().get("oc").number(), 1) << "the global defaults are declared";
    EXPECT_EQ(ui_->statusHistory().back(), "Opening the contact tables...");
    for (int wa : {61, 62, 64})
        EXPECT_TRUE(areas().used(wa)) << wa;
    // The last contact area stays selected, the same end state that kwlopendbf leaves.
    EXPECT_EQ(areas().selected(), 64);
    EXPECT_TRUE(globals().exists("ncregard")) << "a blank value for each contact-link field";
}

TEST_F(CommProgramTest, WaitOmpShowsTheOneMomentWindow)
{
    kw::comm::wait_omp();
    // ASSERT ends the test here, since back() on an empty list is undefined.
    ASSERT_FALSE(ui_->waitWindows().empty());
    EXPECT_EQ(ui_->waitWindows().back().text, "One moment please...");
}

TEST_F(CommProgramTest, EnvresetClosesAllAndDeclaresTheDefaults)
{
    kw::core::xxopen(8);
    kw::core::xxopen(61);
    // gnkept has no default and must stay 5; oc has one, so its 3 must go back to 1. Together they
    // show that the reset redeclares defaults without wiping the other globals.
    kw::core::setPublic("gnkept", Value::numeric(5, 0));
    kw::core::setPublic("oc", Value::numeric(3, 0));
    kw::comm::envreset();
    // Only what xxdeclar opens again: the vendor, the dictionaries it reads
    // its field lists from and the message table of its status text.
    for (int wa : areas().openAreas())
        EXPECT_TRUE(wa == 1 || wa == 22 || wa == 23 || wa == 40) << wa;
    EXPECT_FALSE(areas().used(8));
    EXPECT_FALSE(areas().used(61));
    EXPECT_EQ(globals().get("oc").number(), 1) << "xxdeclar sets its defaults again";
    EXPECT_EQ(globals().get("gnkept").number(), 5) << "other values keep theirs";
}

TEST_F(CommProgramTest, ParmDefaTakesTheCodeTableRowOfTheVendorsCompany)
{
    // One row of the code table; company is written only when the case builds the table with its
    // company column.
    struct Row {
        const char* code;
        const char* var;
        const char* value;
        const char* company;
    };
    struct Case {
        const char* name;
        bool companyColumn;
        const char* vendorCompany;
        std::vector<Row> rows;
        const char* expected;
    };
    // The group is compared without case or outer blanks, so the suffix "comm " finds both " Comm
    // " and "COMM". The name is looked up as DIALNUM, so a row stored as "dialnum" is missed and
    // the default stays. With a company column the companies must match as well: vendor ACME
    // passes over OTHER and the blank one and takes " acme ", giving 333. Without that column the
    // company plays no part.
    const Case cases[] = {
        {"no row keeps the default", true, "", {{"other", "DIALNUM", "555", ""}}, "9,1800"},
        {"the row of the group and name", false, "ACME", {{" Comm ", "DIALNUM", "555-0100   ", ""}}, "555-0100"},
        {"rows of other companies are passed over",
         true,
         "ACME",
         {{"comm", "DIALNUM", "111", "OTHER"}, {"comm", "DIALNUM", "222", ""}, {"COMM", "DIALNUM", "333", " acme "}},
         "333"},
        {"an empty company matches a vendor without one",
         true,
         "",
         {{"comm", "DIALNUM", "111", "ACME"}, {"comm", "DIALNUM", "222", ""}},
         "222"},
        {"the name is compared as stored", true, "", {{"comm", "dialnum", "111", ""}}, "9,1800"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<kw::rt::FieldDef> fields = {field("CODECODE", 'C', 10), field("CODEVAR", 'C', 10),
                                                field("CODEDUMMY", 'C', 60)};
        if (c.companyColumn)
            fields.push_back(field("CODEVC_ID", 'C', 10));
        std::vector<std::vector<Value>> rows;
        for (const Row& r : c.rows) {
            rows.push_back({Value::character(r.code), Value::character(r.var), Value::character(r.value)});
            if (c.companyColumn)
                rows.back().push_back(Value::character(r.company));
        }
        // The area may still hold the previous case's table, which is about to be written anew and
        // may have other columns.
        areas().close(36);
        // The code table lies in the folder of the vendor's company.
        const std::string folder = *c.vendorCompany ? "data/QEL/" + std::string(c.vendorCompany) : "data/QEL";
        makeTable(native(folder + "/xxcodes.dbf"), fields, rows);
        kw::core::openArea(1);
        // The company has to be in the vendor row before area 36 is opened, because it decides the
        // folder the code table is read from.
        areas().at(1).replace("vc_id", Value::character(c.vendorCompany));
        kw::core::openArea(36);
        kw::core::setPublic("kw_suffix", Value::character("comm "));
        // field_36 names the column that holds the value; the leading blank shows that the name is
        // trimmed.
        kw::core::setPublic("field_36", Value::character(" codedummy"));
        // Name and default are both padded: the result must land in DIALNUM, and the default must
        // arrive as "9,1800".
        kw::comm::parm_defa(" dialnum ", "  9,1800  ");
        EXPECT_EQ(kw::core::globalText("DIALNUM"), c.expected);
    }
}

TEST_F(CommProgramTest, ParmDefaNeedsTheCallersSettings)
{
    // Each call gets one step further. With neither setting the variable is missing, and with a
    // column name the table lacks the field is missing. The blank name is refused as an argument
    // although field_36 is still wrong, so the name is checked before the column.
    kw::core::openArea(36);
    EXPECT_EQ(errorOf([] { kw::comm::parm_defa("dialnum", "1"); }), kw::rt::err::VariableNotFound);
    kw::core::setPublic("kw_suffix", Value::character("comm"));
    kw::core::setPublic("field_36", Value::character("nosuch"));
    EXPECT_EQ(errorOf([] { kw::comm::parm_defa("dialnum", "1"); }), kw::rt::err::FieldNotFound);
    EXPECT_EQ(errorOf([] { kw::comm::parm_defa("  ", "1"); }), kw::rt::err::InvalidArgument);
}

} // namespace
} // namespace kw::test

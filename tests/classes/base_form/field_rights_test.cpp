// Field rights from xxEnDis: the row of the active company wins, else the
// first row of the key; add_stat while a new record is added.
#include "base_form_fixture.h"
#include "classes/base_form/field_rights.h"
#include "runtime/ui/form.h"

#include <QPushButton>

namespace kw::test {
namespace {

using kw::rt::Value;

class FieldRights : public BaseFormTest {};

TEST_F(FieldRights, CompanyRowsFirstRowsAndNewRecords)
{
    const std::vector<RightsRow> rows{
        {"HDR.CMD_LOOKUP", false, true, "OTHER"}, {"HDR.CMD_LOOKUP", true, false, "ACME"},
        {"HDR.TXTPONUM", true, false, "OTHER"},   {"HDR.TXTPONUM", false, true, "THIRD"},
        {"HDR.CHKRUSH", false, true, ""},
    };
    struct Case {
        const char* field;
        const char* company;
        bool adding;
        bool defaultState;
        bool enabled;
    };
    const Case cases[] = {
        {"cmd_lookup", "ACME", false, true, true},  // the company's row wins
        {"cmd_lookup", "ACME", true, true, false},  //   its add_stat for a new record
        {"cmd_lookup", "BETA", false, true, false}, // no row of the company: the first of the key
        {"cmd_lookup", "", true, true, true},       //
        {" txtponum ", "ACME", false, false, true}, // first in index order, whatever its company
        {"chkrush", "ACME", false, true, false},    // a row without a company
        {"chkrush", "ACME", true, false, true},     //
        {"cmd_other", "ACME", false, true, true},   // no row: the default
        {"cmd_other", "ACME", true, false, false},  //
        {"cmd_look", "ACME", false, true, true},    // a key that only begins another
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " / " + c.company + (c.adding ? " / new" : ""));
        kw::rt::workAreas().closeAll();
        writeDemoTables(home_, c.company);
        writeFieldRights(home_, rows);
        set("new", Value::logical(c.adding));
        EXPECT_EQ(kw::classes::fieldRight("HDR", c.field, c.defaultState), c.enabled);
    }
}

TEST_F(FieldRights, WithoutTheCompanyColumnTheFirstRowOfTheKey)
{
    writeFieldRights(home_, {{"P08.CMD_DELETE", false, true}, {"P08.CMD_DELETE", true, true}}, false);
    EXPECT_FALSE(kw::classes::fieldRight("P08", "cmd_delete", true));
    set("new", Value::logical(true));
    EXPECT_TRUE(kw::classes::fieldRight("P08", "CMD_DELETE", false));
}

TEST_F(FieldRights, TheSelectedWorkAreaIsSelectedAgain)
{
    kw::rt::workAreas().select(57);
    EXPECT_FALSE(kw::classes::fieldRight("DEM", "cmd_src_refresh", true));
    EXPECT_EQ(kw::rt::workAreas().selected(), 57);
    EXPECT_TRUE(kw::rt::workAreas().used(21));
    kw::rt::workAreas().select(21);
    kw::rt::workAreas().current().goBottom();
    kw::rt::workAreas().select(1);
    EXPECT_TRUE(kw::classes::fieldRight("DEM", "cmd_untag_all", false)); // area 21 already open
    EXPECT_EQ(kw::rt::workAreas().selected(), 1);
}

TEST_F(FieldRights, AMissingTableKeepsTheDefaults)
{
    std::filesystem::remove(native("CONTROL/xxEnDis.dbf"));
    ui_->setStrict(false); // xxopen names the missing table in a wait window
    EXPECT_TRUE(kw::classes::fieldRight("DEM", "cmd_src_refresh", true));
    EXPECT_FALSE(kw::classes::fieldRight("DEM", "cmd_src_refresh", false));
}

TEST_F(FieldRights, AControlAsksItsFormOnlyWhenTheFormHasFieldenable)
{
    kw::rt::Form plain;
    auto* onPlain = new QPushButton(&plain);
    EXPECT_FALSE(kw::classes::askFieldEnable(onPlain, "cmd_src_refresh", true).has_value());

    DemoForm demo;
    auto* inner = new QWidget(&demo);
    auto* onDemo = new QPushButton(inner);
    EXPECT_EQ(kw::classes::askFieldEnable(onDemo, "cmd_src_refresh", true), std::optional<bool>(false));
    EXPECT_EQ(kw::classes::askFieldEnable(onDemo, "cmd_elsewhere", false), std::optional<bool>(false));
}

} // namespace
} // namespace kw::test

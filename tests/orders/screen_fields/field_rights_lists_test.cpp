// The field-rights switch of older screens and the distinct-query list.
#include "orders/catalog_lookups/distinct_list.h"
#include "orders/screen_fields/fieldendis.h"
#include "orders/working_lines/working_lines_fixture.h"
#include "runtime/table/cursor.h"
#include "support/error_of.h"

#include <QLineEdit>
#include <QWidget>

namespace kw::test {
namespace {

using kw::rt::Value;

// Tests two helpers of older screens that take their input from public variables. fieldendis looks
// up a rights row by alias and field name, picks the state for adding or editing, and applies it
// to the matching control. makearrayb builds a distinct query from arr, select, from, where and
// orderby, fills the named array and returns its row count.
class OlderScreens : public WorkingLinesTest {};

TEST_F(OlderScreens, FieldRightsFollowTheRowWhileAddingOrEditing)
{
    // This row allows the field while adding and refuses it while editing, so the two states
    // cannot be mixed up unnoticed.
    appendRow(21, {{"spr_field", text("ALI.NXNAME")},
                   {"add_stat", Value::logical(true)},
                   {"spr_stat", Value::logical(false)}});
    // Lower case and padded on purpose: it still has to meet the ALI of the rights row.
    kw::core::setPublic("spralias", text("ali  "));
    QWidget screen;
    auto* name = new QLineEdit(&screen);
    name->setObjectName("nxname");
    auto* city = new QLineEdit(&screen);
    city->setObjectName("txtCity");
    // The object name txtCity does not match the field, so this control can only be found by its
    // ControlSource.
    city->setProperty("ControlSource", "m.nxcity");
    // A field without a rights row takes the default state. That is also why m.nxname gives false
    // while adding: its prefix stays in the key, so the row for NXNAME is not found.
    const struct {
        bool adding;
        const char* field;
        bool defaultState;
        bool state;
    } cases[] = {
        {false, "nxname", true, false}, {true, "nxname", false, true},   {false, "NXCITY", false, false},
        {false, "nxcity", true, true},  {true, "m.nxname", false, false}, // the key is the name as given
    };
    for (const auto& c : cases) {
        kw::core::setPublic("new", Value::logical(c.adding));
        EXPECT_EQ(kw::orders::fieldendis(c.field, c.defaultState, &screen), c.state) << c.field;
        QWidget* control = std::string(c.field).find("city") != std::string::npos ||
                                   std::string(c.field).find("CITY") != std::string::npos
                               ? static_cast<QWidget*>(city)
                               : static_cast<QWidget*>(name);
        // The state is checked on the control as well as in the result, since the function has to
        // do both.
        EXPECT_EQ(control->isEnabled(), c.state) << c.field;
    }
}

TEST_F(OlderScreens, TheDistinctListIsSortedAndFiltered)
{
    // B comes twice with the same kind, and C has another kind, so the filtered distinct list is A
    // and B.
    kw::rt::cursorFromRows(kw::rt::workAreas(), 0, "yygroups", {{"G_ID", 'C', 4}, {"KIND", 'C', 4}},
                           {{text("B"), text("X")}, {text("A"), text("X")}, {text("B"), text("X")},
                            {text("C"), text("Y")}});
    // The query must leave the caller's work area selected; it is compared again after the call.
    const int selected = kw::rt::workAreas().selected();
    kw::core::setPublic("arr", text("xxgroups"));
    kw::core::setPublic("select", text("g_id"));
    kw::core::setPublic("from", text("yygroups"));
    kw::core::setPublic("where", text("kind = 'X'"));
    kw::core::setPublic("orderby", text("1"));
    EXPECT_EQ(kw::orders::makearrayb(), 2);
    const kw::rt::ArrayValue& a = globals().array("xxgroups");
    ASSERT_EQ(a.rows(), 2);
    EXPECT_EQ(a.at(1, 1).text().substr(0, 1), "A");
    EXPECT_EQ(a.at(2, 1).text().substr(0, 1), "B");
    EXPECT_EQ(kw::rt::workAreas().selected(), selected);

    kw::core::setPublic("where", text(""));
    kw::core::setPublic("orderby", text(""));
    // With no condition C joins A and B, and the repeated B still counts once.
    EXPECT_EQ(kw::orders::makearrayb(), 3);

    // The array name must be a plain name. One with more text behind it is turned down with an
    // error.
    kw::core::setPublic("arr", text("xxgroups; DELETE ALL"));
    EXPECT_RT_ERROR(kw::orders::makearrayb(), kw::rt::err::InvalidArgument);
}

} // namespace
} // namespace kw::test

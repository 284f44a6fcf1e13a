// The filters a user stacks on a list view's data: Filter To by cell
// value, Turn Off the last or all, the search over the SHERLOCK column, and
// Filter By through the tagger (a double here), with values that would
// break a condition written as code.
#include "lists/listview/filter_tagger.h"
#include "lists/listview_setup/code_runners.h"
#include "runtime/ui/form.h"
#include "runtime/ui/object_bridge.h"
#include "runtime/ui/form_test_hook.h"
#include "support/error_of.h"
#include "tests/lists/listview/listview_control_fixture.h"

namespace kw::test {
namespace {

using kw::lists::ole_listview;
using kw::rt::Value;

class ListViewFiltersTest : public ListViewControlTest {
protected:
    ole_listview& control()
    {
        form->resize(700, 400);
        target->setGeometry(0, 0, 700, 400);
        controlList("CONTROL");
        return setUpStored("CONTROL");
    }
    static std::string extra(ole_listview& lv) { return kw::rt::objectProperty(&lv, "_extra_filters").text(); }
};

TEST_F(ListViewFiltersTest, FilterToStacksAndTurnOffTakesTheNewestOrAll)
{
    ole_listview& lv = control();
    ASSERT_EQ(lv.rowCount(), 8);
    lv.setfilterto(1, 4); // RECENT of Gamma Sport: 12
    EXPECT_EQ(names(lv), (std::vector<std::string>{"Gamma Sport", "Beta Outdoor", "Redwood Ski", "Echo Boards"}));
    EXPECT_EQ(lv.extraFilters().size(), 1u);
    EXPECT_EQ(extra(lv).find("12"), std::string::npos) << "the value is bound, not code: " << extra(lv);
    lv.setfilterto(3, 3); // CITY of Redwood Ski: Basel
    EXPECT_EQ(names(lv), (std::vector<std::string>{"Redwood Ski"}));
    EXPECT_EQ(lv.extraFilters().size(), 2u);
    EXPECT_NE(extra(lv).find(".AND."), std::string::npos);

    lv.turnofflastfilter(false);
    EXPECT_EQ(names(lv), (std::vector<std::string>{"Gamma Sport", "Beta Outdoor", "Redwood Ski", "Echo Boards"}));
    lv.setfilterto(2, 3); // Beta Outdoor: Bern
    EXPECT_EQ(names(lv), (std::vector<std::string>{"Beta Outdoor"}));
    lv.turnofflastfilter(true);
    EXPECT_EQ(lv.rowCount(), 8);
    EXPECT_EQ(extra(lv), "");
    lv.turnofflastfilter(false); // nothing to take off
    EXPECT_EQ(lv.rowCount(), 8);
}

TEST_F(ListViewFiltersTest, TheDataKeepsItsOwnFilterBelowTheUsersOnes)
{
    ole_listview& lv = control();
    // The open text leaves the data with a filter of its own.
    kw::core::setPublic("lcOpen", text("SELECT cst\r\nSET FILTER TO nxcity <> 'Sion'"));
    lv.setCommandTexts(kw::core::globalText("lcOpen"), lv.interfaceText(), lv.closeText());
    lv.setfilterto(1, 4); // 12
    EXPECT_EQ(names(lv), (std::vector<std::string>{"Gamma Sport", "Beta Outdoor", "Redwood Ski"}));
    lv.setfilterto(1, 4); // the same again: the base is not doubled, nothing changes
    EXPECT_EQ(names(lv), (std::vector<std::string>{"Gamma Sport", "Beta Outdoor", "Redwood Ski"}));
    lv.turnofflastfilter(true);
    EXPECT_EQ(lv.rowCount(), 7);
}

TEST_F(ListViewFiltersTest, ValuesThatWouldBreakCodeFilterOnTheirText)
{
    ole_listview& lv = control();
    lv.setfilterto(6, 2); // O'Brien "Ski" and & Co
    EXPECT_EQ(names(lv), (std::vector<std::string>{"O'Brien \"Ski\" and & Co"}));
    EXPECT_EQ(extra(lv).find("Brien"), std::string::npos);
    lv.turnofflastfilter(true);

    struct Case {
        const char* search;
        std::vector<std::string> found; // empty: the Search box
    };
    const Case cases[] = {
        {"\"SKI\" AND & CO", {"O'Brien \"Ski\" and & Co"}},
        {"O'BRIEN", {"O'Brien \"Ski\" and & Co"}},
        {"') .OR. .T. .OR. ('", {}},
        {"\" .OR. .T. .OR. \"", {}},
        {"&CO", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.search);
        if (c.found.empty())
            ui_->expectBox(1, "produced no results.");
        lv.filterbysherlock(c.search, 0);
        EXPECT_EQ(ui_->pendingExpectations(), 0u);
        EXPECT_EQ(names(lv).size(), c.found.empty() ? 8u : c.found.size());
        if (!c.found.empty()) {
            EXPECT_EQ(names(lv), c.found);
        }
        lv.turnofflastfilter(true);
    }
}

TEST_F(ListViewFiltersTest, AWholeWordSearchDoesNotMatchALongerWord)
{
    ole_listview& lv = control();
    lv.filterbysherlock("RED", 1);
    EXPECT_EQ(names(lv), (std::vector<std::string>{"Red Sport"}));
    lv.filterbysherlock("RED", 0);
    EXPECT_EQ(names(lv), (std::vector<std::string>{"Red Sport", "Redwood Ski"}));
    lv.filterbysherlock("BERN", 1); // the last word of the text
    EXPECT_EQ(names(lv), (std::vector<std::string>{"Beta Outdoor", "Red Sport", "Delta Bikes"}));
}

TEST_F(ListViewFiltersTest, ASearchForgetsEarlierFiltersAndOneWithoutResultChangesNothing)
{
    ole_listview& lv = control();
    lv.setfilterto(1, 4); // 12
    lv.setfilterto(2, 3); // Bern
    ASSERT_EQ(names(lv), (std::vector<std::string>{"Beta Outdoor"}));
    lv.filterbysherlock("SKI", 0);
    EXPECT_EQ(names(lv), (std::vector<std::string>{"Alpha Ski", "Redwood Ski", "O'Brien \"Ski\" and & Co"}));
    EXPECT_EQ(lv.extraFilters().size(), 1u);

    const std::string before = extra(lv);
    ui_->expectBox(1, "The search for ZZZ produced no results.");
    lv.filterbysherlock("ZZZ", 0);
    EXPECT_EQ(ui_->pendingExpectations(), 0u);
    EXPECT_EQ(ui_->shown().back().title, "Search");
    EXPECT_EQ(names(lv), (std::vector<std::string>{"Alpha Ski", "Redwood Ski", "O'Brien \"Ski\" and & Co"}));
    EXPECT_EQ(extra(lv), before) << "the filters stay those the rows were read through";
    // The next filter builds on them.
    lv.setfilterto(1, 3); // Basel
    EXPECT_EQ(names(lv), (std::vector<std::string>{"Alpha Ski", "Redwood Ski"}));

    lv.filterbysherlock("", 0); // an empty search removes every filter
    EXPECT_EQ(lv.rowCount(), 8);
}

TEST_F(ListViewFiltersTest, ASearchWithoutASherlockColumnSaysSo)
{
    threeColumns("NOSEARCH");
    ole_listview& lv = setUpStored("NOSEARCH");
    ui_->expectBox(1, "The 'SHERLOCK' column definition does not exist in LVI.");
    lv.filterbysherlock("RED", 0);
    EXPECT_EQ(ui_->shown().back().title, "Lazy Programmer");
    EXPECT_EQ(lv.rowCount(), 8);
}

std::vector<std::string> columnTexts(const ole_listview& lv, const QString& column)
{
    std::vector<std::string> out;
    const int c = lv.columnPosition(column);
    for (int r = 1; r <= lv.rowCount(); ++r) {
        std::string s = lv.cellText(r, c);
        s.erase(s.find_last_not_of(' ') + 1);
        out.push_back(s);
    }
    return out;
}

// The tagger in tag mode: it sets the values list up as the real one does,
// and answers as scripted.
class TaggerDouble : public kw::rt::Form {
public:
    struct Seen {
        std::vector<Value> args;
        std::string header, theme;
        int width = 0;
        std::vector<std::string> values, counts;
    };
    TaggerDouble(Seen& seen, std::string answer) : seen_(seen), answer_(std::move(answer)) {}

protected:
    bool onInit(std::vector<Value>& args) override
    {
        seen_.args = args;
        // Its open text must make the values again (as after a filter of its own).
        kw::lists::singlelinecommands(args[4].text());
        auto* box = new QWidget(this);
        box->setGeometry(0, 0, 300, 300);
        kw::lists::ListViewSetup s;
        s.list = args[0].text();
        s.source = args[1].text();
        s.openText = args[4].text();
        s.interfaceText = args[5].text();
        s.closeText = args[6].text();
        s.kind = "LISTVIEWONLY";
        s.noFocus = true;
        s.vendor = args[8].text();
        ole_listview& lv = kw::lists::listview_setup(*box, s);
        const kw::rt::ListViewColumn* field = lv.columnNamed("FILTFIELD");
        seen_.header = field->header()->text().toStdString();
        seen_.width = field->width();
        seen_.theme = kw::rt::objectProperty(&lv, "_colortheme").text();
        seen_.values = columnTexts(lv, "FILTFIELD");
        seen_.counts = columnTexts(lv, "FILTCOUNT");
        return true;
    }
    Value onUnload() override { return Value::character(answer_); }

private:
    Seen& seen_;
    std::string answer_;
};

TEST_F(ListViewFiltersTest, FilterByTagsValuesInTheTaggerWithoutRewritingTheDefinitions)
{
    ole_listview& lv = control();
    kw::rt::addObjectProperty(&lv, "_colortheme", text("SAND"));
    lv.setfilterto(1, 4); // 12: Gamma (Zurich), Beta (Bern), Redwood (Basel), Echo (Sion)
    const size_t open = areas().openAreas().size();

    auto& forms = kw::core::programRuntime().forms;
    TaggerDouble::Seen seen;
    std::string answer = "OK1<tag>Bern      </tag><tag>Sion</tag>";
    forms.registerForm(kw::lists::kTaggerForm, [&] { return new TaggerDouble(seen, answer); });
    kw::rt::FormTestHook hook([](const std::string& m) { ADD_FAILURE() << m; });
    forms.setTestHook(&hook);
    hook.expect(kw::lists::kTaggerForm, [](kw::rt::Form& f) { f.Release(); });
    lv.filterbytagging(2, 3); // CITY of Beta Outdoor
    EXPECT_TRUE(hook.verify());

    ASSERT_GE(seen.args.size(), 12u);
    EXPECT_EQ(seen.args[0].text(), "FILTERBYTAGGING");
    EXPECT_EQ(seen.args[2].text(), "FILTFIELD");
    EXPECT_EQ(seen.args[3].text().rfind("Bern", 0), 0u);
    EXPECT_EQ(seen.args[7].text(), "Filter By...");
    EXPECT_EQ(seen.args[8].text(), "QEL");
    EXPECT_FALSE(seen.args[11].logical()); // tag mode
    EXPECT_EQ(seen.header, "City");
    // 8 pixels a character of the current row's value, not the installed width.
    EXPECT_NE(seen.width, 160);
    EXPECT_EQ(seen.width % 8, 0);
    EXPECT_EQ(seen.theme, "SAND");
    // The values among the rows the filters let through, with their counts.
    EXPECT_EQ(seen.values, (std::vector<std::string>{"Basel", "Bern", "Sion", "Zurich"}));
    EXPECT_EQ(seen.counts, (std::vector<std::string>{"      1", "      1", "      1", "      1"}));

    EXPECT_EQ(names(lv), (std::vector<std::string>{"Beta Outdoor", "Echo Boards"}));
    EXPECT_EQ(lv.extraFilters().size(), 2u);
    EXPECT_EQ(areas().openAreas().size(), open);
    // The installed definition is as it was.
    kw::rt::WorkArea& lvi = area(kw::core::kListViewArea);
    for (uint32_t r = 1; r <= lvi.reccount(); ++r) {
        lvi.go(r);
        if (lvi.value(lvi.fieldIndex("lv_lvname")).text().rfind("FILTERBYTAGGING", 0) != 0)
            continue;
        EXPECT_EQ(lvi.value(lvi.fieldIndex("lv_ven")).text(), "   ");
        const std::string prop = lvi.value(lvi.fieldIndex("lv_prop")).text();
        if (prop.rfind("COLUMNHEADER.TEXT", 0) == 0 || prop.rfind("_COLORTHEME", 0) == 0) {
            EXPECT_EQ(lvi.value(lvi.fieldIndex("lv_value")).text().rfind("\"City\"", 0), std::string::npos);
            EXPECT_EQ(lvi.value(lvi.fieldIndex("lv_value")).text().rfind("SAND", 0), std::string::npos);
        }
    }
    areas().close(kw::core::kListViewArea);

    // Cancelled: nothing changes.
    answer = "";
    hook.expect(kw::lists::kTaggerForm, [](kw::rt::Form& f) { f.Release(); });
    lv.filterbytagging(1, 3);
    EXPECT_TRUE(hook.verify());
    EXPECT_EQ(names(lv), (std::vector<std::string>{"Beta Outdoor", "Echo Boards"}));
    EXPECT_EQ(lv.extraFilters().size(), 2u);
    forms.setTestHook(nullptr);
}

} // namespace
} // namespace kw::test

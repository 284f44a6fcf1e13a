// The season-group programs behind ALL_SEAGRP and SEL_SEAGRP over a small
// season availability file: the tag-list form driven by its controls (the
// groups chosen so far arrive tagged, OK keeps what is tagged, Cancel or
// closing keeps the old choice), a missing file made through xxyasQel
// first, and every group or the current catalog line's chosen at once.
#include "core/startup/startup_runtime.h"
#include "core/tables/table_open.h"
#include "core/tables/work_area_numbers.h"
#include "editions/qel/hook_library/qel_library.h"
#include "editions/qel/programs/season_groups.h"
#include "runtime/table/table_file.h"
#include "runtime/ui/form.h"
#include "runtime/ui/form_test_hook.h"
#include "support/demo_program_fixture.h"

#include <QFile>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

namespace kw::test {
namespace {

using kw::rt::Value;
namespace qel = kw::editions::qel;

// Drives the two hooks the way the program does and checks three things: the logical they return,
// the comma-separated choice in the public gclstseason, and what the tagging form shows. A test
// that expects the form queues a handler with hook.expect before calling selectGroups; the handler
// works the form's controls while it is open and has to end it, which decides the result.
// ALL_SEAGRP is called without queuing a form. The choice starts as SP27 in each test, so an
// untouched choice can be recognised.
class SeasonGroups : public DemoRuntimeTest {
protected:
    void SetUp() override
    {
        DemoRuntimeTest::SetUp();
        program().registry.setHookLibrary(qel::kQelLibrary);
        program().forms.setTestHook(&hook);
        kw::core::setPublic("gclstseason", text("SP27"));
    }
    // The hook is verified while still attached, so a queued form that never opened fails the
    // test. It is a member of this fixture, so the program's pointer to it is cleared before the
    // base takes the rest down.
    void TearDown() override
    {
        EXPECT_TRUE(hook.verify());
        program().forms.setTestHook(nullptr);
        DemoRuntimeTest::TearDown();
    }
    static Value text(const std::string& s) { return Value::character(s); }
    std::string seasonFile() const { return home_ + "/data/QEL/yyavbsea.dbf"; }
    // Removing fails when there is no file, so callers that write none themselves rely on the demo
    // data bringing one. ASSERT leaves only this helper; the calling test goes on after a failure.
    void removeSeasonFile() const { ASSERT_TRUE(QFile::remove(QString::fromStdString(seasonFile()))); }

    // Three groups; a row without a group and a deleted one count for none.
    void writeSeasons()
    {
        makeTable(seasonFile(),
                  {field("GROUP1", 'C', 10), field("SCODE", 'C', 10), field("CCODE", 'C', 6), field("DCODE", 'C', 6)},
                  {{text("SP27"), text("PLO100"), text("NAV"), text("S")},
                   {text("FA26"), text("PLO100"), text("NAV"), text("")},
                   {text("SP27"), text("TWL200"), text("IVR"), text("")},
                   {text("WI27"), text("TWL200"), text("SAG"), text("")},
                   {text(""), text("PLO100"), text("WHT"), text("")},
                   {text("GONE"), text("PLO100"), text("WHT"), text("")}});
        // The rows are all made live, so the GONE row, number 6, is marked deleted afterwards. The
        // table is flushed and closed before a hook opens the same file, so the hook finds the
        // mark on disk.
        auto t = kw::rt::TableFile::open(seasonFile());
        t->go(6);
        t->setDeleted(true);
        t->flush();
        t->close();
    }
    Value selectGroups() { return qel::callHook("SEL_SEAGRP"); }
    Value allGroups(bool fromLine)
    {
        // True limits the groups to those of the catalog line current in its work area, so the
        // caller must position that area first; false takes every group in the file.
        std::vector<Value> args{Value::logical(fromLine)};
        return qel::callHook("ALL_SEAGRP", args);
    }
    static std::string chosen() { return kw::core::globalText("gclstseason"); }

    static QTreeWidget* list(kw::rt::Form& f) { return f.findChild<QTreeWidget*>("lst_list"); }
    // The first column as displayed, trimmed at both ends. A tagged row keeps its "->" prefix, so
    // one comparison covers both the order and the tags.
    static std::vector<std::string> rows(kw::rt::Form& f)
    {
        std::vector<std::string> out;
        for (int i = 0; i < list(f)->topLevelItemCount(); ++i)
            out.push_back(list(f)->topLevelItem(i)->text(0).trimmed().toStdString());
        return out;
    }
    static std::string shown(kw::rt::Form& f, const char* name)
    {
        QWidget* box = f.findChild<QWidget*>(name);
        // A missing control gives "(no txt_noxx)", for example, so the comparison fails with the
        // control's name in it and no null pointer is followed.
        return box ? box->property("text").toString().trimmed().toStdString() : "(no " + std::string(name) + ")";
    }
    // The representative double-clicks a row (1-based), tagging or untagging it.
    static void toggle(kw::rt::Form& f, int row)
    {
        // Rows are counted from 1 here and from 0 in the tree widget.
        QTreeWidgetItem* item = list(f)->topLevelItem(row - 1);
        list(f)->setCurrentItem(item);
        // The click goes to the viewport because an item view receives its mouse events there, and
        // visualItemRect is in viewport coordinates too.
        QTest::mouseDClick(list(f)->viewport(), Qt::LeftButton, {}, list(f)->visualItemRect(item).center());
    }

    // Complaints from the hook become non-fatal test failures, so the form can still be ended and
    // TearDown still runs.
    kw::rt::FormTestHook hook{[](const std::string& m) { ADD_FAILURE() << m; }};
};

TEST_F(SeasonGroups, TheTaggedGroupsBecomeTheChoiceOnOk)
{
    writeSeasons();
    hook.expect("xxtagxxx", [](kw::rt::Form& f) {
        EXPECT_EQ(f.windowTitle().toStdString(), "Season Groups");
        // The file has SP27 first and twice; the list shows each group once and in sorted order.
        // The arrow comes from the SP27 that SetUp put in gclstseason.
        EXPECT_EQ(rows(f), (std::vector<std::string>{"FA26", "->SP27", "WI27"}));
        EXPECT_EQ(shown(f, "txt_noxx"), "3");
        EXPECT_EQ(shown(f, "txtNumTagged"), "1");
        // Starting from one tag, the count goes 1 + 1 - 1 + 1 = 2. The rows are clicked from the
        // bottom up, yet the choice is expected as FA26,WI27, so it follows the list and not the
        // order of tagging.
        toggle(f, 3); // WI27 in,
        toggle(f, 2); // SP27 out,
        toggle(f, 1); // FA26 in
        EXPECT_EQ(shown(f, "txtNumTagged"), "2");
        kw::rt::clickButton(&f, "cmd_oc_ok");
    });
    // A known area is selected before the call so the last check can tell that the hook gave the
    // selection back.
    kw::rt::workAreas().select(kw::core::kCatalogLinesArea);
    EXPECT_TRUE(selectGroups().logical());
    EXPECT_EQ(chosen(), "FA26,WI27");
    // Nothing holds the file for the next time xxyasQel writes it.
    EXPECT_FALSE(kw::rt::workAreas().used(kw::editions::qel::kSeasonArea));
    EXPECT_EQ(kw::rt::workAreas().selected(), kw::core::kCatalogLinesArea);
}

TEST_F(SeasonGroups, ACancelledOrClosedPickKeepsTheChoice)
{
    writeSeasons();
    const std::vector<std::function<void(kw::rt::Form&)>> ways = {
        [](kw::rt::Form& f) { kw::rt::clickButton(&f, "cmd_oc_cancel"); },
        [](kw::rt::Form& f) { f.close(); },
    };
    for (size_t way = 0; way < ways.size(); ++way) {
        SCOPED_TRACE(way);
        // The handler runs inside selectGroups in this same pass of the loop, so the reference to
        // ways is still valid; the index is copied.
        hook.expect("xxtagxxx", [&ways, way](kw::rt::Form& f) {
            // After these two clicks FA26 is tagged and SP27 is not, so a tag that leaked into the
            // choice would give FA26 or lose SP27.
            toggle(f, 1);
            toggle(f, 2);
            ways[way](f);
        });
        EXPECT_FALSE(selectGroups().logical());
        EXPECT_EQ(chosen(), "SP27");
    }
    // The next pick starts from the kept choice, not from the cancelled tags.
    hook.expect("xxtagxxx", [](kw::rt::Form& f) {
        EXPECT_EQ(rows(f), (std::vector<std::string>{"FA26", "->SP27", "WI27"}));
        kw::rt::clickButton(&f, "cmd_oc_cancel");
    });
    selectGroups();
}

TEST_F(SeasonGroups, AMissingFileIsMadeFromTheAvailabilityFirst)
{
    const std::string avb = home_ + "/qelavb.dbf";
    makeTable(avb,
              {field("GROUP1", 'C', 10), field("SCODE", 'C', 10), field("CCODE", 'C', 6), field("DCODE", 'C', 6),
               field("TYPE", 'C', 1)},
              {{text("SU28"), text("PLO100"), text("NAV"), text(""), text("2")},
               {text("HO28"), text("TWL200"), text("IVR"), text(""), text("2")}});
    // The availability must be open before the pick, since the missing season file is built from
    // it during that call.
    kw::rt::workAreas().open(55, avb, "avb");
    removeSeasonFile();
    hook.expect("xxtagxxx", [](kw::rt::Form& f) {
        // The kept choice SP27 matches neither group, so no row arrives tagged.
        EXPECT_EQ(rows(f), (std::vector<std::string>{"HO28", "SU28"}));
        toggle(f, 2);
        kw::rt::clickButton(&f, "cmd_oc_ok");
    });
    EXPECT_TRUE(selectGroups().logical());
    EXPECT_EQ(chosen(), "SU28");
    EXPECT_TRUE(QFile::exists(QString::fromStdString(seasonFile())));
}

TEST_F(SeasonGroups, WithNoGroupAtAllItSaysSoAndOpensNothing)
{
    // The demo has no availability: xxyasQel makes an empty file.
    removeSeasonFile();
    // The box is queued and no form is: opening the tagging form here would be unexpected.
    ui_->expectBox(kw::rt::answer::Ok, "There are no season groups to choose from.");
    EXPECT_FALSE(selectGroups().logical());
    EXPECT_EQ(chosen(), "SP27");
    EXPECT_TRUE(QFile::exists(QString::fromStdString(seasonFile())));
    // Selecting all of none keeps the choice too.
    EXPECT_FALSE(allGroups(false).logical());
    EXPECT_EQ(chosen(), "SP27");
}

TEST_F(SeasonGroups, AllGroupsOrTheCurrentCatalogLinesOwn)
{
    writeSeasons();
    kw::core::xxopen(kw::core::kCatalogLinesArea);
    kw::rt::WorkArea& lin = kw::rt::workAreas().at(kw::core::kCatalogLinesArea);
    // Moves the catalog area to the first line whose codes begin with the given ones; comparing
    // the start lets PLO100 match a value padded to the field width. It leaves the area on that
    // line, which is what ALL_SEAGRP reads. With no match it reports a failure and the area is at
    // end of file.
    const auto goTo = [&lin](const std::string& scode, const std::string& ccode) {
        for (lin.goTop(); !lin.eof(); lin.skip(1))
            if (lin.value("SCODE").text().rfind(scode, 0) == 0 && lin.value("CCODE").text().rfind(ccode, 0) == 0)
                return;
        ADD_FAILURE() << "no catalog line " << scode << " " << ccode;
    };
    // The set member is the result expected from the hook, and chosen the text expected in
    // gclstseason afterwards.
    struct Case {
        bool fromLine;
        const char* scode; // nullptr: no current catalog line
        const char* ccode;
        bool set;
        const char* chosen;
    };
    // PLO100 NAV is in season rows 1 and 2, SP27 and FA26, and the answer is sorted to FA26,SP27.
    // TWL200 SAG is only in the WI27 row.
    const Case cases[] = {
        {false, "PLO100", "WHT", true, "FA26,SP27,WI27"}, // the line does not matter
        {true, "PLO100", "NAV", true, "FA26,SP27"},
        {true, "TWL200", "SAG", true, "WI27"},
        {true, "PLO100", "WHT", false, "OLD"}, // in no group (blank and deleted rows only)
        {true, nullptr, nullptr, false, "OLD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fromLine ? "line " : "all ") + (c.scode ? c.scode : "(eof)"));
        // OLD is no group in the file, so finding it afterwards proves the hook left the choice
        // alone, and one case cannot pass on the result of the case before.
        kw::core::setPublic("gclstseason", text("OLD"));
        if (c.scode)
            goTo(c.scode, c.ccode);
        else
            lin.goEof();
        EXPECT_EQ(allGroups(c.fromLine).logical(), c.set);
        EXPECT_EQ(chosen(), c.chosen);
    }
}

} // namespace
} // namespace kw::test

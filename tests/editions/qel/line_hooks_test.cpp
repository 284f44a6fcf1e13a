// The QEL line-entry and line-toolbar hooks over a small working-line
// table: line entry through the edition's catalog screen saved on OK and
// undone otherwise (the screen's new rows out, its deleted rows back), the
// toolbar hooks' controls and values.
#include "core/startup/startup_runtime.h"
#include "core/tables/work_area_numbers.h"
#include "editions/qel/hook_library/qel_library.h"
#include "editions/qel/line_hooks/line_hooks.h"
#include "classes/base_form/frm_base.h"
#include "runtime/ui/form_test_hook.h"
#include "runtime/ui/object_ref.h"
#include "support/demo_program_fixture.h"

#include <QToolBar>

#include <gtest/gtest.h>

namespace kw::test {
namespace {

using kw::rt::Value;
namespace qel = kw::editions::qel;

// Runs the line-entry hooks against a two-row table, with the catalog screen and the save
// procedures replaced by doubles. The doubles append to calls in the order they run, so one
// comparison checks both which steps ran and their sequence. A test that enters lines calls
// catalogScreen first, because that arms the form the hook will open.
class QelLineEntry : public DemoRuntimeTest {
protected:
    void SetUp() override
    {
        DemoRuntimeTest::SetUp();
        program().registry.setHookLibrary(qel::kQelLibrary);
        for (const char* name : {"xxITOQel", "itemtsave", "ordertotal"})
            record(name);
        // Registered in the edition's library rather than with the general procedures, yet logging
        // to the same list, so its place between the two saves can be checked.
        program().registry.addToLibrary(qel::kQelLibrary, "QTY_XAVL", [this](kw::rt::ProcedureCall&) {
            calls.push_back("QTY_XAVL");
            return Value::logical(true);
        });
        const std::string path = home_ + "/qelitt.dbf";
        // The area is freed first so that the small table can take its number, under the alias
        // itt.
        kw::rt::workAreas().close(kw::core::kWorkingLinesArea);
        makeTable(path, {field("X_ID", 'C', 6), field("NEWITEM", 'L')},
                  {{text("OLD1"), Value::logical(false)}, {text("OLD2"), Value::logical(false)}});
        kw::rt::workAreas().open(kw::core::kWorkingLinesArea, path, "itt");
        program().forms.setTestHook(&hook);
    }
    void TearDown() override
    {
        // Fails the test if an expected screen never opened. The hook is a member of this fixture,
        // so it is detached before the base class tears the program down.
        EXPECT_TRUE(hook.verify());
        program().forms.setTestHook(nullptr);
        DemoRuntimeTest::TearDown();
    }
    // The catalog screen, doubled: adds two lines and deletes the first
    // one when told to change anything, and closes with that outcome.
    void catalogScreen(bool change, int oc)
    {
        program().forms.registerForm("xxlinqel", [] {
            auto* f = new kw::classes::frm_base;
            f->setObjectName("xxlinqel");
            return f;
        });
        // The handler runs later, when the form opens, so change and oc are captured by value.
        hook.expect("xxlinqel", [change, oc](kw::rt::Form& f) {
            if (change) {
                kw::rt::WorkArea& itt = kw::rt::workAreas().at(kw::core::kWorkingLinesArea);
                for (const char* id : {"NEW1", "NEW2"}) {
                    itt.appendBlank();
                    itt.replace("X_ID", Value::character(id));
                    itt.replace("NEWITEM", Value::logical(true));
                }
                // The appends left the table on NEW2; record 1 is OLD1. Deleting only marks the
                // row, so it keeps its record number and can be recalled.
                itt.go(1);
                itt.setDeleted(true);
                itt.flush();
                kw::core::setPublic("saveitemt", Value::logical(true));
            }
            // The tests use 1 for OK and 2 for cancel.
            kw::core::setPublic("oc", Value::numeric(oc, 0));
            f.Release();
        });
    }
    // Walks by record number so that deleted rows are listed too, with a star: a deleted OLD1
    // gives "OLD1*". The cut to four characters drops the padding of the six-wide field. The table
    // is left on its last record.
    std::vector<std::string> lines()
    {
        std::vector<std::string> out;
        kw::rt::WorkArea& itt = kw::rt::workAreas().at(kw::core::kWorkingLinesArea);
        for (uint32_t n = 1; n <= itt.reccount(); ++n) {
            itt.go(n);
            out.push_back(itt.value("X_ID").text().substr(0, 4) + (itt.deleted() ? "*" : ""));
        }
        return out;
    }
    void record(const std::string& name)
    {
        // Logs the name, then T or F for each logical argument; other arguments add nothing. A
        // call with true, true, true reads "itemtsave T T T".
        program().registry.add(name, [this, name](kw::rt::ProcedureCall& c) {
            std::string line = name;
            for (const Value& a : c.args())
                line += a.isLogical() ? (a.logical() ? " T" : " F") : "";
            calls.push_back(line);
            return Value::logical(true);
        });
    }
    static Value text(const std::string& s) { return Value::character(s); }
    std::vector<std::string> calls;
    kw::rt::FormTestHook hook{[](const std::string& m) { ADD_FAILURE() << m; }};
};

TEST_F(QelLineEntry, CancelTakesTheNewLinesOutAndBringsTheDeletedOneBack)
{
    catalogScreen(true, 2);
    qel::qel_lin_edit();
    // A new row that was merely marked deleted would show as "NEW1*", so this also proves that the
    // added rows are gone from the table.
    EXPECT_EQ(lines(), (std::vector<std::string>{"OLD1", "OLD2"}));
    // No itemtsave on cancel, but the order total is still recalculated.
    EXPECT_EQ(calls, (std::vector<std::string>{"xxITOQel T", "ordertotal"}));
}

TEST_F(QelLineEntry, OkSavesTwiceAroundTheAvailabilityRules)
{
    catalogScreen(true, 1);
    std::vector<Value> none;
    qel::callHook("LIN_EDIT", none);
    EXPECT_EQ(lines(), (std::vector<std::string>{"OLD1*", "OLD2", "NEW1", "NEW2"}));
    // The first save passes three trues, the availability rules follow, and the second save passes
    // true only as its last argument.
    EXPECT_EQ(calls, (std::vector<std::string>{"xxITOQel T", "itemtsave T T T", "QTY_XAVL", "itemtsave F F T",
                                               "ordertotal"}));
    EXPECT_EQ(ui_->status(), "Line Items...");
}

TEST_F(QelLineEntry, NoChangeNeitherSavesNorUndoes)
{
    catalogScreen(false, 1);
    qel::qel_lin_edit();
    EXPECT_EQ(lines(), (std::vector<std::string>{"OLD1", "OLD2"}));
    // The screen closed with OK but did not set saveitemt, so even the order total is left alone.
    EXPECT_EQ(calls, (std::vector<std::string>{"xxITOQel T"}));
}

TEST_F(QelLineEntry, TheSalesOrganisationHookAddsNothingToTheToolbar)
{
    QToolBar bar;
    const int before = static_cast<int>(bar.actions().size());
    std::vector<Value> args{kw::rt::objectValue(&bar)};
    qel::callHook("LTB_SLSORG", args);
    EXPECT_EQ(static_cast<int>(bar.actions().size()), before);
    EXPECT_TRUE(program().globals.exists("gclstslsorg"));
    qel::callHook("LTB_SHER", args);
    ASSERT_NE(bar.findChild<QWidget*>("cnt_sherlock1"), nullptr);
    EXPECT_EQ(bar.findChild<QWidget*>("cnt_sherlock1")->height(), 32);
}

TEST_F(QelLineEntry, TheConceptPickerMakesTheSeasonFileOnlyWhenItIsMissing)
{
    record("xxyasQel");
    for (const char* name : {"openarray", "makearray"})
        program().registry.add(name, [](kw::rt::ProcedureCall&) { return Value::logical(true); });
    kw::core::setPublic("avc_path", text(home_ + "/"));
    QToolBar bar;
    std::vector<Value> args{kw::rt::objectValue(&bar)};
    qel::callHook("LTB_CONCEPT", args);
    // The recorder only logs and creates no file, so the season file is still missing after this
    // call.
    EXPECT_EQ(calls, (std::vector<std::string>{"xxyasQel"})) << "no season file yet";
    ASSERT_NE(bar.findChild<QWidget*>("cntConcept"), nullptr);
    EXPECT_EQ(kw::core::globalValue("gclstseason").text(), "");

    // Emptied so that the last check sees the second hook call alone.
    calls.clear();
    makeTable(home_ + "/yyavbsea.dbf", {field("SEA", 'C', 4)}, {});
    QToolBar again;
    std::vector<Value> second{kw::rt::objectValue(&again)};
    qel::callHook("LTB_CONCEPT", second);
    EXPECT_TRUE(calls.empty()) << "the season file is there";
}

} // namespace
} // namespace kw::test

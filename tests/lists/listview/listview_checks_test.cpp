// The check boxes of a list view and its checked set: single rows, Check
// All and Uncheck All with and without a filter, ranges, disabled rows,
// real clicks, and the form callbacks found on the form or one level up.
#include "runtime/ui/form.h"
#include "runtime/ui/object_bridge.h"
#include "support/error_of.h"
#include "tests/lists/listview/listview_control_fixture.h"

namespace kw::test {
namespace {

using kw::lists::ole_listview;
using kw::rt::Value;

// Records every callback the list makes.
class Recorder : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    // The callbacks are Q_INVOKABLE so that they can be found by name through Qt's meta-object.
    // Each one appends a line of text, which lets a test compare the callbacks, their rows and
    // their order in one step.
    Q_INVOKABLE void check_(int row) { calls.push_back("check " + std::to_string(row)); }
    Q_INVOKABLE void uncheck_(int row) { calls.push_back("uncheck " + std::to_string(row)); }
    Q_INVOKABLE void checkall_() { calls.push_back("checkall"); }
    Q_INVOKABLE void uncheckall_() { calls.push_back("uncheckall"); }
    Q_INVOKABLE void afterrowchanged_(int row) { calls.push_back("row " + std::to_string(row)); }
    std::vector<std::string> calls;
};

// The same kind of log on a real Form, for the case where the callbacks sit on the form itself. It
// offers just check_ and afterrowchanged_, the two that case triggers.
class RecordingForm : public kw::rt::Form {
    Q_OBJECT
public:
    using kw::rt::Form::Form;
    Q_INVOKABLE void check_(int row) { calls.push_back("check " + std::to_string(row)); }
    Q_INVOKABLE void afterrowchanged_(int row) { calls.push_back("row " + std::to_string(row)); }
    std::vector<std::string> calls;
};

// The form owns the recorder; the pointer kept here is only a typed view of it and is valid as
// long as that form is.
class ListViewChecksTest : public ListViewControlTest {
protected:
    // Makes the recorder the form before the list is set up, with a new target inside it, so that
    // the list finds the callbacks there. The log is cleared last, so a test sees none of the
    // calls made during set-up.
    ole_listview& recorded()
    {
        recorder = new Recorder;
        form.reset(recorder);
        form->resize(700, 400);
        target = new QWidget(form.get());
        target->setGeometry(0, 0, 700, 400);
        controlList("CONTROL");
        ole_listview& lv = setUpStored("CONTROL");
        recorder->calls.clear();
        return lv;
    }
    // Asks the rows now shown, numbered from 1, for the state of their box in column 1. Rows
    // hidden by a filter are not reported; checkedItems() is the place to look for those.
    std::vector<int> checkedRows(ole_listview& lv) const
    {
        std::vector<int> out;
        for (int r = 1; r <= lv.rowCount(); ++r)
            if (lv.isChecked(r, 1))
                out.push_back(r);
        return out;
    }
    Recorder* recorder = nullptr;
};

// The checked set is one string of keys in the order they were added, so its comparison also
// proves the order: 2 and 4 come first, then Check All adds 1, 5, 6, 7 and 8.
TEST_F(ListViewChecksTest, CheckAllAppendsOnlyTheRowsNotCheckedAndSkipsDisabledOnes)
{
    ole_listview& lv = recorded();
    ASSERT_EQ(lv.rowCount(), 8);
    lv.checker(2, 1, true);
    lv.checker(4, 1, true);
    lv.checker(4, 1, true); // already checked: nothing
    lv.checker(3, 1, true); // disabled: nothing
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"check 2", "check 4"}));
    // Row 0 stands for all rows. It makes a single checkall callback and no check callback for the
    // single rows.
    lv.checker(0, 1, true);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"check 2", "check 4", "checkall"}));
    EXPECT_EQ(lv.checkedItems(), key(2) + key(4) + key(1) + key(5) + key(6) + key(7) + key(8));
    EXPECT_EQ(checkedRows(lv), (std::vector<int>{1, 2, 4, 5, 6, 7, 8}));

    lv.checker(4, 1, false);
    lv.checker(4, 1, false); // already unchecked: nothing
    // Unchecking cuts the key out of the middle of the string and leaves the others in their
    // order.
    EXPECT_EQ(lv.checkedItems(), key(2) + key(1) + key(5) + key(6) + key(7) + key(8));
    EXPECT_EQ(recorder->calls.back(), "uncheck 4");
    EXPECT_EQ(std::count(recorder->calls.begin(), recorder->calls.end(), "uncheck 4"), 1);
}

// The clicks are sent to real cell positions, so the form is shown first to have the table laid
// out.
TEST_F(ListViewChecksTest, ClickingACheckBoxTogglesItAndADisabledRowIgnoresTheClick)
{
    ole_listview& lv = recorded();
    form->show();
    click(lv, 2, 1);
    EXPECT_EQ(lv.checkedItems(), key(2));
    EXPECT_TRUE(lv.isChecked(2, 1));
    lv.checker(0, 1, true);
    // The first and the last place of the key agree when it occurs once; a second copy added by
    // Check All would make them differ.
    EXPECT_EQ(lv.checkedItems().find(key(2)), lv.checkedItems().rfind(key(2))) << "the key stands once";

    recorder->calls.clear();
    click(lv, 3, 1); // disabled
    click(lv, 3, 2);
    EXPECT_FALSE(lv.isChecked(3, 1));
    EXPECT_EQ(lv.checkedItems().find(key(3)), std::string::npos);
    // Only the check and uncheck callbacks are ruled out, by their prefix. Clicking a disabled row
    // may still report a row change.
    EXPECT_TRUE(std::none_of(recorder->calls.begin(), recorder->calls.end(), [](const std::string& c) {
        return c.rfind("check", 0) == 0 || c.rfind("uncheck", 0) == 0;
    }));

    click(lv, 2, 1);
    EXPECT_FALSE(lv.isChecked(2, 1));
    EXPECT_EQ(lv.checkedItems().find(key(2)), std::string::npos);
    EXPECT_NE(std::find(recorder->calls.begin(), recorder->calls.end(), "uncheck 2"), recorder->calls.end());
    // Row 5 was checked by Check All above. A click on its name column must leave both the box and
    // this copy of the set as they are.
    const std::string set = lv.checkedItems();
    click(lv, 5, 2); // not a check box: no change
    EXPECT_TRUE(lv.isChecked(5, 1));
    EXPECT_EQ(lv.checkedItems(), set);
}

// Three rows are shown under the filter, but Beta Outdoor is the disabled row 3 and was never
// checked. Uncheck All therefore removes keys 4 and 7, and the five hidden rows keep theirs. Once
// the filter is off, the boxes are shown from the set again.
TEST_F(ListViewChecksTest, UncheckAllUnderAFilterLeavesTheHiddenRowsChecked)
{
    ole_listview& lv = recorded();
    lv.checker(0, 1, true);
    lv.setfilterto(4, 3); // CITY of Red Sport: Bern
    EXPECT_EQ(names(lv), (std::vector<std::string>{"Beta Outdoor", "Red Sport", "Delta Bikes"}));
    lv.checker(0, 1, false);
    EXPECT_EQ(recorder->calls.back(), "uncheckall");
    EXPECT_EQ(lv.checkedItems(), key(1) + key(2) + key(5) + key(6) + key(8));
    lv.turnofflastfilter(true);
    ASSERT_EQ(lv.rowCount(), 8);
    EXPECT_EQ(checkedRows(lv), (std::vector<int>{1, 2, 5, 6, 8}));
}

// The first call only notes the start row, and the second works from there to its own row. From 7
// to 3 it goes downwards, so the keys are added as 7, 6, 5, 4. A start of 0 means that no range is
// open.
TEST_F(ListViewChecksTest, ARangeChecksRowByRowFromItsStartAndThenStartsAfresh)
{
    ole_listview& lv = recorded();
    lv.checkrange(true, 7, 1);
    EXPECT_EQ(ui_->waitWindowText(), "Check Range Start");
    EXPECT_EQ(kw::rt::objectProperty(&lv, "checkrangestart").number(), 7);
    EXPECT_TRUE(recorder->calls.empty());
    lv.checkrange(true, 3, 1);
    EXPECT_EQ(ui_->waitWindowText(), "Check Range End");
    // Row 3 is disabled and is not checked.
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"check 7", "check 6", "check 5", "check 4"}));
    EXPECT_EQ(lv.checkedItems(), key(7) + key(6) + key(5) + key(4));
    EXPECT_EQ(kw::rt::objectProperty(&lv, "checkrangestart").number(), 0);

    // The uncheck range is its own; the next check range starts anew.
    lv.checkrange(false, 4, 1);
    EXPECT_EQ(ui_->waitWindowText(), "Uncheck Range Start");
    lv.checkrange(true, 1, 1);
    EXPECT_EQ(ui_->waitWindowText(), "Check Range Start");
    lv.checkrange(false, 6, 1);
    EXPECT_EQ(ui_->waitWindowText(), "Uncheck Range End");
    // Unchecking 4 to 6 leaves key 7. The check range opened at row 1 in between has added
    // nothing, since it has no end yet.
    EXPECT_EQ(lv.checkedItems(), key(7));
}

// Each case builds its own chain of holder, parent, form and container, and the holder deletes it
// at the end of the pass. Where the parent records nothing, a plain widget takes its place so that
// the form stays at the same depth.
TEST_F(ListViewChecksTest, CallbacksAreFoundOnTheFormElseOneLevelUpElseNowhere)
{
    controlList("CALLS");
    struct Case {
        const char* where;
        bool onForm, onParent;
    };
    for (const Case& c :
         {Case{"on the form", true, false}, Case{"on its parent", false, true}, Case{"on neither", false, false}}) {
        SCOPED_TRACE(c.where);
        auto holder = std::make_unique<QWidget>();
        Recorder* parent = c.onParent ? new Recorder(holder.get()) : nullptr;
        QWidget* above = parent ? static_cast<QWidget*>(parent) : new QWidget(holder.get());
        kw::rt::Form* screen = c.onForm ? new RecordingForm(above) : new kw::rt::Form(above);
        screen->setObjectName("frm_calls");
        auto* box = new QWidget(screen);
        box->setGeometry(0, 0, 600, 300);
        ole_listview& lv = setUpStored("CALLS", box);
        if (c.onForm)
            static_cast<RecordingForm*>(screen)->calls.clear();
        if (parent)
            parent->calls.clear();
        // Both calls are made in each case. The row is checked even where no callback is found, as
        // the test of the key below shows.
        lv.checker(2, 1, true);
        lv.AfterRowChanged(2);
        if (c.onForm) {
            EXPECT_EQ(static_cast<RecordingForm*>(screen)->calls, (std::vector<std::string>{"check 2", "row 2"}));
        }
        if (parent) {
            // afterrowchanged_ is looked for on the form only.
            EXPECT_EQ(parent->calls, (std::vector<std::string>{"check 2"}));
        }
        EXPECT_EQ(lv.checkedItems(), key(2));
        EXPECT_EQ(kw::rt::objectProperty(&lv, "_parentwindowname").text(), "frm_calls");
    }
}

// This list defines no PRIMARYKEY column, so there is no key to add for the row. The error must
// come before the set changes, which is why it is still empty afterwards.
TEST_F(ListViewChecksTest, CheckingWithoutAKeyColumnIsARunTimeError)
{
    installed({{"NOKEY", "CHECKBOX", "INDEX", "1"},
               {"NOKEY", "CHECKBOX", "Defaults.PictureIndex", "4"},
               {"NOKEY", "CUST", "INDEX", "2"},
               {"NOKEY", "CUST", "PropertySources.TextSource", "\"nxname\""}});
    ole_listview& lv = setUp("NOKEY");
    EXPECT_EQ(errorOf([&] { lv.checker(1, 1, true); }), kw::rt::err::ElementNotFound);
    EXPECT_EQ(lv.checkedItems(), "");
}

} // namespace
} // namespace kw::test

#include "listview_checks_test.moc"

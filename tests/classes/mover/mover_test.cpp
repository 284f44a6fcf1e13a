// The mover dialog: which side each source row starts on, the form's height
// by the first row's length, what OK writes into the selection list (rows
// moved apart by position, not by text), Cancel, and the repaint form.
#include "classes/mover/moverlist.h"
#include "lists/list_forms/list_form_fixture.h"

#include <QApplication>
#include <QListWidget>

namespace kw::test {
namespace {

using kw::rt::Value;

// Runs the form xxmovxxx over a small source list and checks how its rows split between two list
// boxes, how they move across, and what OK or Cancel leaves behind. SetUp fills the source and
// selection arrays, their counts and the texts the form uses; open() then runs the form with a
// step that works on it while it is open. After it closes, the tests compare its answer with the
// selection array and the count in nose. The last test runs another form, without the hook.
class Mover : public ListFormTest {
protected:
    void SetUp() override
    {
        ListFormTest::SetUp();
        // Each entry ties a list id to its array, its count variable and its two columns, so the
        // counts set below have to agree with the rows.
        definitions["_SRC000001"] = {"xxsrc", "m.xxsr", "m.nosr", 2};
        definitions["_SEL000001"] = {"xxsel", "m.xxse", "m.nose", 2};
        // Two rows share their text: they must stay two rows.
        array("xxsrc", {{chars("Denver"), chars("CO-1")},
                        {chars("Boise"), chars("ID-1")},
                        {chars("Denver"), chars("CO-2")},
                        {chars("Bend"), chars("OR-1")}});
        array("xxsel", {{chars("Boise"), chars("ID-1")}});
        set("nosr", n(4));
        set("nose", n(1));
        set("formcap", chars("Available Cities"));
        set("arr_prompt", chars("City"));
        set("nomess", chars("No cities chosen"));
    }
    static Value chars(const char* s) { return Value::character(s); }
    static Value n(int v) { return Value::numeric(v, 0); }
    static QListWidget* side(kw::rt::Form& f, const char* name) { return f.findChild<QListWidget*>(name); }
    static QStringList rowsOf(QListWidget* l)
    {
        QStringList out;
        for (int i = 0; i < l->count(); ++i)
            out << l->item(i)->text();
        return out;
    }
    // The answer is the number of selected rows.
    Value open(kw::rt::FormTestHook::Step step)
    {
        return run("xxmovxxx", {chars("_SRC000001"), chars("_SEL000001"), chars("Choose cities"), chars("")},
                   std::move(step));
    }
};

TEST_F(Mover, RowsInTheSelectionStartOnTheSelectedSide)
{
    const Value answer = open([](kw::rt::Form& f) {
        EXPECT_EQ(f.height(), 275);
        EXPECT_EQ(f.windowTitle(), "Choose cities");
        EXPECT_EQ(rowsOf(side(f, "lstSource")), QStringList({"Denver", "Denver", "Bend"}));
        EXPECT_EQ(rowsOf(side(f, "lstSelected")), QStringList({"Boise"}));
        EXPECT_EQ(f.findChild<QWidget*>("cmdAdd")->toolTip(), "Add Selected Cities");
        // oc already reads 2 while the form is open, before any button is pressed.
        EXPECT_EQ(number("oc"), 2);
        kw::rt::clickButton(&f, "cmd_oc_cancel");
    });
    EXPECT_EQ(answer.number(), 1); // the count as it was
    EXPECT_EQ(number("oc"), 2);
    EXPECT_EQ(column1("xxsel"), std::vector<std::string>{"Boise"});
}

TEST_F(Mover, OkCopiesTheRowsThatWereMovedByTheirPlace)
{
    const Value answer = open([](kw::rt::Form& f) {
        QListWidget* source = side(f, "lstSource");
        // Boise starts on the other side, so index 1 here is the third row of the source array.
        source->item(1)->setSelected(true); // the second Denver
        kw::rt::clickButton(&f, "MoverList1.cmdAdd");
        EXPECT_EQ(rowsOf(side(f, "lstSelected")), QStringList({"Boise", "Denver"}));
        kw::rt::clickButton(&f, "cmd_oc_ok");
    });
    EXPECT_EQ(answer.number(), 2);
    EXPECT_EQ(number("nose"), 2);
    const kw::rt::ArrayValue& sel = globals().array("xxsel");
    // Stops the test here if the second row is missing, since the lines below read it.
    ASSERT_EQ(sel.rows(), 2);
    EXPECT_EQ(sel.at(1, 2).text(), "ID-1");
    EXPECT_EQ(sel.at(2, 1).text(), "Denver");
    // Only the second column tells the two Denver rows apart; matching by text could have brought
    // CO-1.
    EXPECT_EQ(sel.at(2, 2).text(), "CO-2");
}

TEST_F(Mover, OkWithNothingChosenLeavesTheEmptyListText)
{
    const Value answer = open([](kw::rt::Form& f) {
        kw::rt::clickButton(&f, "MoverList1.cmdRemoveAll");
        EXPECT_EQ(side(f, "lstSelected")->count(), 0);
        EXPECT_EQ(side(f, "lstSource")->count(), 4);
        kw::rt::clickButton(&f, "cmd_oc_ok");
    });
    EXPECT_EQ(answer.number(), 0);
    EXPECT_EQ(number("nose"), 0);
    // The array keeps one row holding the nomess text although the count is 0, so the number of
    // choices must be read from nose, not from the array's size.
    EXPECT_EQ(column1("xxsel"), std::vector<std::string>{"No cities chosen"});
}

TEST_F(Mover, ADoubleClickMovesTheRowAcrossAndLongRowsGetTheTallForm)
{
    open([](kw::rt::Form& f) {
        QListWidget* source = side(f, "lstSource");
        // Index 2 is Bend, as Boise is not on this side.
        emit source->itemDoubleClicked(source->item(2));
        EXPECT_EQ(rowsOf(side(f, "lstSelected")), QStringList({"Boise", "Bend"}));
        kw::rt::clickButton(&f, "cmd_oc_ok");
    });
    EXPECT_EQ(column1("xxsel"), std::vector<std::string>({"Boise", "Bend"}));

    // A first row of 35 characters is long enough for the tall form, 403 high instead of 275, with
    // moverlistl as its list control.
    array("xxsrc", {{chars("A city name of exactly thirty-five!"), chars("X")}});
    open([](kw::rt::Form& f) {
        EXPECT_EQ(f.height(), 403);
        EXPECT_NE(f.findChild<kw::classes::moverlistl*>("MoverList1"), nullptr);
        kw::rt::clickButton(&f, "cmd_oc_cancel");
    });
}

TEST_F(Mover, TheRepaintFormGoesOnItsFirstActivation)
{
    // No step is queued for this form, so it runs with the hook taken off.
    program().forms.setTestHook(nullptr);
    kw::core::callProcedure("brr_xxx");
    kw::rt::Form* form = nullptr;
    // The procedure hands back no form, so it is searched for by object name. A released form can
    // still be found here because its deletion has not happened yet.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "xxbrrxxx")
            form = qobject_cast<kw::rt::Form*>(w);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isReleased()); // activated as it was shown, and gone
    EXPECT_FALSE(form->isVisible());
    program().forms.setTestHook(&hook);
}

} // namespace
} // namespace kw::test

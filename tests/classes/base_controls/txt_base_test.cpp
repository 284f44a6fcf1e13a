// The text boxes: what leaving a box does to its text, values of each kind
// typed back into their source, a date that is no date, the family's
// states, and the developer tool tip.
#include "classes/base_controls/txt_base.h"
#include "classes/base_controls/txt_variants.h"
#include "controls_fixture.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/object_bridge.h"

#include <QHelpEvent>

namespace kw::test {
namespace {

using kw::rt::Value;

// A box that replaces the leaving step without calling it.
class OwnLeaving : public kw::classes::txt_base {
public:
    using txt_base::txt_base;

protected:
    // Trimming and justifying belong to this step, the write to the source does not: with the step
    // empty, " 7 " still reaches m.ctext unchanged.
    void leaving() override {}
};

class TextBoxes : public ControlsTest {
protected:
    // A box bound to m.ctext and a second box to move the focus to.
    kw::classes::txt_base* box = nullptr;
    kw::classes::txt_base* next = nullptr;
    // Pass a box to test a derived class; without one a plain txt_base is made. Both globals get a
    // value before the form is shown, because the boxes are bound to them.
    void twoBoxes(kw::classes::txt_base* first = nullptr)
    {
        set("ctext", chars(""));
        set("cother", chars(""));
        show([&](kw::rt::Form& f) {
            box = first ? first : new kw::classes::txt_base(&f, "txt_one");
            // A box passed in was made without a parent. setParent hands it to the form, which
            // from then on deletes it, so the caller must not.
            if (first)
                box->setParent(&f);
            box->setControlSource("m.ctext");
            box->setGeometry(10, 10, 200, 24);
            next = new kw::classes::txt_base(&f, "txt_two");
            next->setControlSource("m.cother");
            next->setGeometry(10, 50, 200, 24);
        });
        box->setFocus();
        QApplication::processEvents();
    }
    // Types into the box and leaves it for the other.
    void typeAndLeave(const QString& typed)
    {
        box->setFocus();
        // The typed keys replace the selection; without it they would be mixed with the text the
        // previous case left in the box.
        box->selectAll();
        QTest::keyClicks(box, typed);
        // Giving the focus to the second box is what makes the first one run its leaving step and
        // write its source.
        next->setFocus();
        QApplication::processEvents();
    }
};

TEST_F(TextBoxes, LeavingTrimsOrRightJustifiesATextValue)
{
    struct Case {
        int rightjustify;
        const char* typed;
        const char* stored;
    };
    // A rightjustify of 0 trims both ends. Any other number here is a width: the text is trimmed,
    // then filled with blanks on the left, so "7 " in 4 becomes "7" and then three blanks and 7. A
    // blank text in width 3 comes out as three blanks.
    const Case cases[] = {
        {0, "  abc  ", "abc"}, {4, "7 ", "   7"},       {4, " 12", "  12"},
        {4, "1234", "1234"},   {4, "123456", "123456"}, // nothing is cut from a longer text
        {3, " ", "   "},       {0, "   ", ""},
    };
    twoBoxes();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("'") + c.typed + "' in " + std::to_string(c.rightjustify));
        box->setRightjustify(c.rightjustify);
        typeAndLeave(c.typed);
        EXPECT_EQ(text("ctext"), c.stored);
        // The box must show the adjusted text as well, not just store it.
        EXPECT_EQ(box->text().toStdString(), c.stored);
    }
}

TEST_F(TextBoxes, ABoxThatReplacesTheLeavingStepNeitherTrimsNorJustifies)
{
    auto* own = new OwnLeaving(nullptr, "txt_own");
    twoBoxes(own);
    own->setRightjustify(4);
    typeAndLeave(" 7 ");
    EXPECT_EQ(text("ctext"), " 7 ");
}

TEST_F(TextBoxes, TypedValuesGoBackInTheKindTheSourceHolds)
{
    twoBoxes();
    struct Case {
        Value held;
        const char* typed;
        std::function<void(const Value&)> check;
    };
    // The kind of the held value decides how the text is read: 07/04/2025 is the 4th of July,
    // month first, and a date with nothing between its slashes is the empty date, not an invalid
    // one.
    const Case cases[] = {
        {num(12.5, 2), "3.75", [](const Value& v) { EXPECT_DOUBLE_EQ(v.number(), 3.75); }},
        {Value::integer(3), "42", [](const Value& v) { EXPECT_EQ(v.integerValue(), 42); }},
        {date(2025, 1, 1), "07/04/2025", [](const Value& v) { EXPECT_EQ(ymd(v), "2025-07-04"); }},
        {date(2025, 1, 1), "  /  /    ", [](const Value& v) { EXPECT_EQ(ymd(v), "empty"); }},
        {Value::logical(false), "T", [](const Value& v) { EXPECT_TRUE(v.logical()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        set("ctext", c.held);
        // The global was changed behind the box, so the box has to take up the new value and its
        // kind before anything is typed.
        box->onRefresh();
        typeAndLeave(c.typed);
        c.check(get("ctext"));
        // The kind must survive the trip: an integer comes back as an integer, and an emptied date
        // is still a date.
        EXPECT_EQ(get("ctext").kind(), c.held.kind());
    }
}

TEST_F(TextBoxes, ADateThatIsNoDateKeepsTheFocusAndTheOldValue)
{
    twoBoxes();
    set("ctext", date(2025, 3, 9));
    box->onRefresh();
    typeAndLeave("13/45/2025");
    EXPECT_EQ(ymd(get("ctext")), "2025-03-09");
    // typeAndLeave has already given the focus to the second box, so the refusal must have brought
    // it back.
    EXPECT_TRUE(box->hasFocus());
    ASSERT_FALSE(ui_->waitWindows().empty());
    EXPECT_EQ(ui_->waitWindows().back().text, "Invalid date.");
}

TEST_F(TextBoxes, AFieldSourceIsWrittenInItsTable)
{
    kw::rt::cursorFromRows(kw::rt::workAreas(), 5, "cst", {field("NXNAME", 'C', 20)}, {{chars("Alpha")}});
    kw::classes::txt_base *name = nullptr, *other = nullptr;
    show([&](kw::rt::Form& f) {
        name = new kw::classes::txt_base(&f, "txt_name");
        name->setControlSource("cst.nxname");
        other = new kw::classes::txt_base(&f, "txt_other");
    });
    // Trimmed for the comparison, because a character field 20 wide fills its value up with
    // blanks.
    EXPECT_EQ(name->text().trimmed(), "Alpha");
    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, "  Bayside ");
    other->setFocus();
    // Leaving trims the typed text to the 7 letters of Bayside, and the field fills it up again
    // with 13 blanks to its width of 20. No events are processed in between, so the write is done
    // by the time setFocus returns.
    EXPECT_EQ(kw::rt::workAreas().at(5).value("nxname").text(), "Bayside             ");
}

TEST_F(TextBoxes, TheFamilysStatesAndTheGridsShortYears)
{
    struct Case {
        QWidget* w;
        bool enabled, readOnly, tabStop;
    };
    kw::classes::txt_grid* grid = nullptr;
    std::vector<Case> cases;
    show([&](kw::rt::Form& f) {
        grid = new kw::classes::txt_grid(&f);
        // After the widget come enabled, read-only and tab stop. The three are set independently:
        // the alert boxes are disabled without being read-only.
        cases = {{new kw::classes::txt_gen_display(&f), false, true, true},
                 {new kw::classes::txt_gen_noedit(&f), false, true, true},
                 {new kw::classes::txt_gen_edit(&f), true, false, true},
                 {new kw::classes::txt_alert_blue(&f), false, false, true},
                 {new kw::classes::txt_alert_red(&f), false, false, true},
                 {new kw::classes::txt_array(&f), false, false, false}};
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w->objectName().toStdString());
        // Holds only while each class in the list derives from txt_base; a static_cast makes no
        // check at run time.
        auto* t = static_cast<kw::classes::txt_base*>(c.w);
        EXPECT_EQ(t->isEnabled(), c.enabled);
        EXPECT_EQ(t->isReadOnly(), c.readOnly);
        // Looks at the focus policy alone. A disabled box can keep its tab flag, although Qt
        // passes over it when tabbing.
        EXPECT_EQ((t->focusPolicy() & Qt::TabFocus) == Qt::TabFocus, c.tabStop);
    }
    // Asks for four-digit years everywhere, so the two digits in the grid box come from that class
    // and not from the setting; the display box follows the setting.
    kw::rt::settings().century = true;
    grid->showValue(date(2025, 7, 4));
    EXPECT_EQ(grid->text(), "07/04/25");
    static_cast<kw::classes::txt_base*>(cases[0].w)->showValue(date(2025, 7, 4));
    EXPECT_EQ(static_cast<kw::classes::txt_base*>(cases[0].w)->text(), "07/04/2025");
}

TEST_F(TextBoxes, TheEditBoxSelectsItsTextOnEntry)
{
    set("ctext", chars("QEL0142"));
    kw::classes::txt_gen_edit* edit = nullptr;
    kw::classes::txt_base* other = nullptr;
    show([&](kw::rt::Form& f) {
        // Made before the edit box because Qt's tab order follows the order of creation, and Tab
        // has to lead from here to there.
        other = new kw::classes::txt_base(&f, "txt_other");
        edit = new kw::classes::txt_gen_edit(&f, "txt_edit");
        edit->setControlSource("m.ctext");
    });
    other->setFocus();
    QTest::keyClick(other, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->selectedText(), "QEL0142");
}

TEST_F(TextBoxes, InDeveloperModeTheMouseShowsTheSourceAsToolTip)
{
    twoBoxes();
    // Sent by hand, so the test doesn't depend on where the real pointer is.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(box, &enter);
    EXPECT_TRUE(box->toolTip().isEmpty());
    set("zz_kwl_dev", Value::logical(true));
    // The same box gets the same event again, so the developer flag must be read at each entry and
    // not once when the box is made.
    QApplication::sendEvent(box, &enter);
    EXPECT_EQ(box->toolTip(), "m.ctext");
    EXPECT_TRUE(kw::rt::objectHasProperty(box, "rightjustify"));
}

} // namespace
} // namespace kw::test

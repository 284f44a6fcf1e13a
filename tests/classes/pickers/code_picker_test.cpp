// The code-and-description picker over a small list: a code matches the
// code column only, a code not in the list (or on a row that may not be
// chosen) opens the list and a cancelled list puts the last accepted code
// back, a must-fill picker with one row fills itself in, the access-key
// guard, the tagger chosen by the list-view definitions and the values it is
// given, the picker built from creation parameters, and the screen's
// additional-values function.
#include "classes/base_controls/txt_variants.h"
#include "classes/base_form/cmd_base.h"
#include "classes/pickers/cnt_pick_code_desc_variants.h"
#include "core/messages/language_services.h"
#include "lists/list_forms/list_form_fixture.h"
#include "runtime/table/cursor.h"
#include "runtime/ui/keyboard.h"

#include <QApplication>
#include <QTest>

#include <memory>

namespace kw::test {
namespace {

using kw::classes::cnt_pick_code_desc_base;
using kw::rt::Value;

// A container with the steps an ord_parms picker hands to its parent.
class Holder : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;
    std::vector<std::string> steps;
    bool answer = true;
    Q_INVOKABLE bool get_additional_values(const QString& picker)
    {
        steps.push_back("values " + picker.toStdString());
        return answer;
    }
    Q_INVOKABLE void get_additional_descriptions(const QString& picker)
    {
        steps.push_back("descriptions " + picker.toStdString());
    }
};

kw::rt::FieldDef lvField(const char* name, char type, int width)
{
    kw::rt::FieldDef f;
    f.name = name;
    f.type = type;
    f.width = width;
    return f;
}

class CodePicker : public ListFormTest {
protected:
    void SetUp() override
    {
        ListFormTest::SetUp();
        definitions["_TRM000001"] = {"xxterms", "m.xxtr", "m.notr", 3};
        terms({{chars("Net 30"), chars("N30"), chars("COD")},
               {chars("Cash on delivery"), chars("COD"), chars("CASH ON DELIVERY")},
               {chars("\\Retired"), chars("OLD"), chars("RETIRED")}});
        set("xxtr", n(0));
        set("cterms", chars(""));
        set("formcap", chars("Terms"));
        listViews({});
    }
    void TearDown() override
    {
        screen.reset();
        ListFormTest::TearDown();
    }
    static Value chars(const char* s) { return Value::character(s); }
    static Value n(int v) { return Value::numeric(v, 0); }

    void terms(const std::vector<std::vector<Value>>& rows)
    {
        array("xxterms", rows);
        set("notr", n(static_cast<int>(rows.size())));
    }
    // The installed list views: vendor, application, list name.
    void listViews(const std::vector<std::vector<Value>>& rows)
    {
        kw::rt::cursorFromRows(kw::rt::workAreas(), 723, "lvi",
                               {lvField("LV_VEN", 'C', 3), lvField("LV_APP", 'C', 10), lvField("LV_LVNAME", 'C', 30)},
                               rows);
    }

    // A screen: a box before the picker, the picker bound to m.cterms, a box
    // after it.
    cnt_pick_code_desc_base& place(const std::function<void(cnt_pick_code_desc_base&)>& configure = {})
    {
        screen = std::make_unique<kw::rt::Form>();
        screen->setObjectName("frm_terms");
        screen->setModal(false);
        screen->resize(480, 140);
        before = new kw::classes::txt_gen_edit(screen.get(), "txt_before");
        before->setGeometry(10, 10, 100, 24);
        auto* p = new kw::classes::cnt_pick_code_desc_ord(screen.get());
        p->setObjectName("cntTerms");
        p->setGeometry(10, 44, 440, 26);
        p->setProperty("array_id", "_TRM000001");
        p->setCodeSource("m.cterms");
        p->setAdditionalValues([this] {
            steps.push_back("values");
            return true;
        });
        if (configure)
            configure(*p);
        picker = p;
        after = new kw::classes::txt_gen_edit(screen.get(), "txt_after");
        after->setGeometry(10, 80, 100, 24);
        std::vector<Value> none;
        EXPECT_TRUE(screen->create(none));
        screen->Show();
        QApplication::setActiveWindow(screen.get());
        before->setFocus();
        QApplication::processEvents();
        return *p;
    }
    void type(const char* text)
    {
        picker->codeBox()->setFocus();
        QApplication::processEvents();
        picker->codeBox()->selectAll();
        QTest::keyClicks(picker->codeBox(), text);
    }
    void leave()
    {
        after->setFocus();
        QApplication::processEvents();
    }
    std::string description() const { return picker->descriptionBox()->text().toStdString(); }
    std::string oldcode() const { return picker->property("oldcode").value<Value>().text(); }
    void pickRow(int row)
    {
        hook.expect("xxpckxxx", [row](kw::rt::Form& f) {
            if (row > 0) {
                highlight(f.findChild<QTreeWidget*>("lst_list"), row);
                kw::rt::clickButton(&f, "cmd_oc_ok");
            } else {
                kw::rt::clickButton(&f, "cmd_oc_cancel");
            }
        });
    }

    std::unique_ptr<kw::rt::Form> screen;
    std::vector<std::string> steps; // the instance's additional-values step
    cnt_pick_code_desc_base* picker = nullptr;
    QLineEdit* before = nullptr;
    QLineEdit* after = nullptr;
};

TEST_F(CodePicker, ACodeMatchesTheCodeColumnOnly)
{
    place();
    type("cod"); // typed in upper case
    EXPECT_EQ(picker->codeBox()->text(), "COD");
    leave();
    EXPECT_EQ(text("cterms"), "COD");
    EXPECT_EQ(picker->listPointer(), 2); // not row 1, whose description is COD
    EXPECT_EQ(description(), "CASH ON DELIVERY");
    EXPECT_EQ(oldcode(), "COD");
    EXPECT_EQ(number("oc"), 1);
    EXPECT_EQ(steps, std::vector<std::string>{"values"});

    // A description is no code: the list opens; Cancel puts the last
    // accepted code back.
    pickRow(0);
    type("CASH ON DELIVERY");
    leave();
    EXPECT_EQ(text("cterms"), "COD");
    EXPECT_EQ(picker->codeBox()->text(), "COD");
    EXPECT_EQ(picker->listPointer(), 0);
    EXPECT_EQ(oldcode(), ""); // the lookup came from validating
}

TEST_F(CodePicker, ARowThatMayNotBeChosenOpensTheListAndAChoiceIsTaken)
{
    place();
    pickRow(1);
    type("OLD");
    leave();
    EXPECT_EQ(text("cterms"), "N30");
    EXPECT_EQ(description(), "COD");
    EXPECT_EQ(picker->listPointer(), 1);
    EXPECT_EQ(oldcode(), "N30");
    QApplication::processEvents(); // the focus moves on past the picker
    EXPECT_EQ(screen->focusWidget(), after);
}

TEST_F(CodePicker, AnEmptyCodeThatMayStayEmptyIsAccepted)
{
    set("cterms", chars("COD"));
    place();
    type("");
    QTest::keyClick(picker->codeBox(), Qt::Key_Backspace);
    leave();
    EXPECT_EQ(text("cterms"), "");
    EXPECT_EQ(description(), "");
    EXPECT_EQ(number("oc"), 1);
    EXPECT_EQ(steps, std::vector<std::string>{"values"});
}

TEST_F(CodePicker, ACancelledButtonLookupLeavesTheLastAcceptedCode)
{
    set("cterms", chars("COD"));
    place();
    EXPECT_EQ(description(), "CASH ON DELIVERY"); // found at creation
    EXPECT_EQ(oldcode(), "COD");
    pickRow(0);
    picker->lookupButton()->click();
    EXPECT_EQ(text("cterms"), "COD");
    EXPECT_EQ(oldcode(), "COD");
    EXPECT_EQ(picker->listPointer(), 0);
}

TEST_F(CodePicker, AMustFillPickerWithOneRowFillsItselfIn)
{
    terms({{chars("Net 30"), chars("N30"), chars("NET 30 DAYS")}});
    place([](cnt_pick_code_desc_base& p) {
        p.setProperty("mustfillin", true);
        p.setProperty("array_name", "xxterms");
    });
    QTest::keyClick(before, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(text("cterms"), "N30");
    EXPECT_EQ(description(), "NET 30 DAYS");
    EXPECT_EQ(QApplication::focusWidget(), after);
    // Filled in, then validated again as the focus moved on.
    EXPECT_EQ(steps, (std::vector<std::string>{"values", "values"}));
}

TEST_F(CodePicker, AnEmptyMustFillPickerOpensTheListUnlessEnteredByAnAccessKey)
{
    place([](cnt_pick_code_desc_base& p) {
        p.setProperty("mustfillin", true);
        p.setProperty("array_name", "xxterms");
    });
    // Entered right after an access key: no list (the hook expects none).
    kw::rt::keyboard().noteKey(kw::rt::strokeOfLabel("ALT+S"));
    picker->codeBox()->setFocus();
    QApplication::processEvents();
    // Left empty, it is validated and the list opens.
    pickRow(0);
    before->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(hook.pending(), 0u);

    // Entered by Tab: the list opens; cancelled, entering again while the
    // focus stays does not open it.
    QApplication::setActiveWindow(screen.get()); // back from the list
    QApplication::processEvents();
    kw::rt::keyboard().noteKey(kw::rt::strokeOfLabel("TAB"));
    pickRow(0);
    picker->codeBox()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(hook.pending(), 0u);
    EXPECT_TRUE(picker->property("usercanceled").toBool());
    picker->gotfocus_steps();
    EXPECT_EQ(text("cterms"), "");
}

TEST_F(CodePicker, ADefinedListViewShowsTheListInTheTagger)
{
    struct Case {
        const char* what;
        std::vector<std::vector<Value>> rows;
        const char* listviewname;
        const char* vendor;
        const char* listName;
    };
    const Case cases[] = {
        {"a row without a vendor", {{chars(""), chars("KWANTA"), chars("XXTERMS")}}, "", "", "xxterms"},
        {"the vendor's row first",
         {{chars(""), chars("KWANTA"), chars("TERMS")}, {chars("QEL"), chars("KWANTA"), chars("TERMS")}},
         "terms",
         "QEL",
         "TERMS"},
    };
    kw::rt::cursorFromRows(kw::rt::workAreas(), 1, "ven", {lvField("V_ID", 'C', 3), lvField("VC_ID", 'C', 3)},
                           {{chars("QEL"), chars("")}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        listViews(c.rows);
        std::vector<Value> given;
        program().registry.add("tagger_xxx", [&given](kw::rt::ProcedureCall& call) {
            given = call.args();
            kw::core::setGlobal("xxtr", Value::numeric(2, 0)); // the tagger marks the picked row
            return Value::character("OK1<pick>2</pick>");
        });
        place([&](cnt_pick_code_desc_base& p) { p.setProperty("listviewname", c.listviewname); });
        kw::rt::workAreas().select(8);
        picker->lookupButton()->click();
        EXPECT_EQ(kw::rt::workAreas().selected(), 8);
        ASSERT_EQ(given.size(), 60u);
        EXPECT_EQ(given[0].text(), c.listName);
        EXPECT_EQ(given[1].text(), "xxterms");
        EXPECT_EQ(given[2].text(), "PRIMARYKEY");
        EXPECT_NE(given[4].text().find("makearray"), std::string::npos);
        EXPECT_EQ(given[7].text(), "Terms"); // the list's caption
        EXPECT_EQ(given[8].text(), c.vendor);
        EXPECT_EQ(given[9].text(), "KWANTA");
        EXPECT_TRUE(given[11].logical()); // pick mode
        EXPECT_TRUE(given[28].logical()); // return marker
        EXPECT_EQ(given[29].text(), "_TRM000001");
        EXPECT_TRUE(given[31].logical()); // OK 1 disabled without rows
        EXPECT_FALSE(given[12].logical());
        EXPECT_EQ(text("cterms"), "COD");
        EXPECT_EQ(number("oc"), 1);
    }

    // Anything but OK is a cancel.
    listViews({{chars(""), chars("KWANTA"), chars("XXTERMS")}});
    program().registry.add("tagger_xxx", [](kw::rt::ProcedureCall&) { return Value::character(""); });
    set("cterms", chars("N30"));
    place();
    picker->lookupButton()->click();
    EXPECT_EQ(number("oc"), 2);
    EXPECT_EQ(text("cterms"), "N30");
}

TEST_F(CodePicker, TheCreationParametersConfigureThePickerAndItsParentTakesItsSteps)
{
    screen = std::make_unique<kw::rt::Form>();
    screen->setModal(false);
    auto* holder = new Holder(screen.get());
    holder->setObjectName("cntHolder");
    kw::classes::OrdParms parms;
    parms.listId = "_TRM000001";
    parms.arrayName = "xxterms";
    parms.codeSource = "m.cterms";
    parms.descriptionColumn = 1;
    auto* p = new kw::classes::cnt_pick_code_desc_ord_parms(holder, parms);
    p->setObjectName("cntPrevious");
    picker = p;
    std::vector<Value> none;
    set("cterms", chars("COD"));
    ASSERT_TRUE(screen->create(none));
    EXPECT_EQ(p->property("array_id").toString(), "_TRM000001");
    EXPECT_EQ(p->property("array_name").toString(), "xxterms");
    EXPECT_EQ(p->property("descriptioncolumn").toInt(), 1);
    EXPECT_EQ(description(), "Cash on delivery");
    EXPECT_EQ(holder->steps, std::vector<std::string>{"descriptions cntPrevious"});
    holder->steps.clear();
    p->validate_txt_code_input();
    EXPECT_EQ(holder->steps, (std::vector<std::string>{"values cntPrevious", "descriptions cntPrevious"}));
}

TEST_F(CodePicker, WithoutInstanceStepsTheScreensFunctionIsCalledWithThePickersName)
{
    std::vector<std::string> asked;
    program().registry.add("wgterms", [&asked](kw::rt::ProcedureCall& c) {
        asked.push_back(c.arg(0).text());
        return Value::logical(false);
    });
    set("cterms", chars("N30"));
    place([](cnt_pick_code_desc_base& p) { p.setAdditionalValues({}); });
    screen->setProperty("wgfile", QVariant(QStringLiteral("wgterms")));
    EXPECT_FALSE(picker->get_additional_values());
    EXPECT_EQ(asked, std::vector<std::string>{"cntTerms"});
}

} // namespace
} // namespace kw::test

#include "code_picker_test.moc"

// The customer, order and schedule controls: the field-rights names of
// rules A and B and the enabled state they give, txt_ord_edit leaving its
// value as typed, edt_ord_edit's upper-case typing and cleaning, and the
// area title in the form's highlight colours.
#include "classes/app_controls/area_controls.h"
#include "classes/app_controls/text_families.h"
#include "core/utilities/utilities_text.h"
#include "runtime/ui/form.h"
#include "runtime/ui/object_bridge.h"
#include "support/demo_program.h"

#include <QCoreApplication>
#include <QTest>

namespace kw::test {
namespace {

using kw::rt::Value;

class RightsForm : public kw::rt::Form {
    Q_OBJECT
    Q_PROPERTY(QColor childhighlightbackcolor MEMBER back)
    Q_PROPERTY(QColor childhighlightforecolor MEMBER fore)
public:
    RightsForm()
    {
        setObjectName("frm_rights");
        setModal(false);
    }
    Q_INVOKABLE bool fieldenable(const QString& field, bool defaultState)
    {
        asked.push_back(field.toStdString());
        return field == "CNTADDR.TXTNXNAME" || field == "CM_DESC" ? false : defaultState;
    }
    std::vector<std::string> asked;
    QColor back{0, 51, 102}, fore{255, 255, 0};
};

class AppControlsTest : public DemoProgramTest {};

TEST_F(AppControlsTest, EditBoxesTakeTheirStateFromTheFieldRightsByRuleAOrB)
{
    RightsForm f;
    auto* box = new QFrame(&f);
    box->setObjectName("cntAddr");
    auto* cst = new kw::classes::txt_cst_edit(box);
    cst->setObjectName("txtNxname");
    auto* ord = new kw::classes::txt_ord_edit(box);
    ord->setObjectName("txtOxpo");
    auto* sch = new kw::classes::txt_sch_edit(box);
    sch->setObjectName("m.cm_desc");
    auto* direct = new kw::classes::txt_cst_edit(&f);
    direct->setObjectName("txtNxphone");
    std::vector<Value> none;
    ASSERT_TRUE(f.create(none));
    EXPECT_EQ(f.asked, (std::vector<std::string>{"CNTADDR.TXTNXNAME", "CNTADDR.TXTOXPO", "CM_DESC", "TXTNXPHONE"}));
    EXPECT_FALSE(cst->isEnabled());
    EXPECT_FALSE(kw::rt::objectProperty(cst, "Init_Enabled").logical());
    EXPECT_TRUE(ord->isEnabled());
    EXPECT_FALSE(sch->isEnabled()) << "by its own name, whatever its container";
    EXPECT_TRUE(direct->isEnabled());

    // A form without fieldenable keeps the design state.
    kw::rt::Form plain;
    auto* kept = new kw::classes::txt_ord_edit(&plain);
    kept->setEnabled(false);
    ASSERT_TRUE(plain.create(none));
    EXPECT_FALSE(kept->isEnabled());
    auto* display = new kw::classes::txt_ord_display(&plain);
    EXPECT_FALSE(display->isEnabled());
    EXPECT_TRUE(display->isReadOnly());
}

TEST_F(AppControlsTest, AnOrderEditBoxLeavesItsValueAsTypedWhileACustomerBoxTrimsIt)
{
    globals().setPublic("cpo", Value::character(""));
    globals().setPublic("cname", Value::character(""));
    kw::rt::Form f;
    f.setModal(false);
    auto* ord = new kw::classes::txt_ord_edit(&f);
    ord->setControlSource("m.cpo");
    ord->setRightjustify(8);
    auto* cst = new kw::classes::txt_cst_edit(&f);
    cst->setControlSource("m.cname");
    std::vector<Value> none;
    ASSERT_TRUE(f.create(none));
    f.Show();
    for (auto* box : {static_cast<kw::classes::txt_base*>(ord), static_cast<kw::classes::txt_base*>(cst)}) {
        box->setFocus();
        QTest::keyClicks(box, "  AB ");
        box->onLostFocus();
    }
    EXPECT_EQ(ord->text(), "  AB ");
    EXPECT_EQ(cst->text(), "AB");
}

TEST_F(AppControlsTest, TheOrderEditBoxTypesUpperCaseAndCleansItsText)
{
    kw::classes::edt_ord_edit box;
    box.show();
    box.setFocus();
    QTest::keyClicks(&box, "red 12-b");
    EXPECT_EQ(box.toPlainText(), "RED 12-B");
    box.setFormat("");
    QTest::keyClicks(&box, "x");
    EXPECT_EQ(box.toPlainText(), "RED 12-Bx") << "without \"!\" the letter stays";
    box.setPlainText("  two   words \n\n\n  next ");
    EXPECT_TRUE(box.onValid());
    EXPECT_EQ(box.toPlainText().toStdString(), kw::core::str_strip("  two   words \n\n\n  next ", true));
    box.onGotFocus();
    EXPECT_EQ(box.palette().color(QPalette::Base), QColor(70, 70, 70));
    box.onLostFocus();
    EXPECT_EQ(box.palette().color(QPalette::Text), QColor(32, 32, 32));
}

TEST_F(AppControlsTest, TheAreaTitleTakesTheFormsHighlightColours)
{
    RightsForm f;
    auto* title = new kw::classes::area_title(&f);
    title->label()->setText("DROP SHIP INFO");
    std::vector<Value> none;
    ASSERT_TRUE(f.create(none));
    EXPECT_EQ(title->palette().color(QPalette::Window), QColor(0, 51, 102));
    EXPECT_EQ(title->label()->palette().color(QPalette::WindowText), QColor(255, 255, 0));
    EXPECT_EQ(title->label()->objectName(), "Lbl_base1");
}

} // namespace
} // namespace kw::test

#include "app_controls_test.moc"

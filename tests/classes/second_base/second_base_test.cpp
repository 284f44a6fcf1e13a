// The forms of xxbase reopen where the user left them (normal, maximised,
// minimised), pass over damaged geometry rows, come back onto the screen,
// take their colour theme with its fall-back, and their container buttons
// dispatch to the host or say that it has no such method.
#include "classes/second_base/cnt_sherlock.h"
#include "classes/second_base/container_buttons.h"
#include "classes/second_base/frm_base.h"
#include "classes/second_base/form_geometry.h"
#include "classes/second_base/themed_controls.h"
#include "runtime/os/desktop.h"
#include "runtime/ui/object_bridge.h"
#include "support/demo_program.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QGuiApplication>
#include <QScreen>

namespace kw::test {
namespace {

using kw::classes::xxbase::frm_base;
using kw::rt::Value;

// Opens, moves and closes a small form and compares it with the rows of the geometry table, then
// checks colour themes, container buttons and the search box. The form's object name is fixed
// because, together with the user key, it picks the form's rows. open() makes a new form that
// reads them and close() records them, while row() and rows() plant and list rows directly. The
// button and search tests need no such form: they place controls under plain host widgets and read
// what arrived in the host's calls.
class GeometryForm : public frm_base {
public:
    GeometryForm()
    {
        setObjectName("frm_geometry");
        setModal(false);
        resize(300, 200);
    }
};

class SecondBaseTest : public DemoProgramTest {
protected:
    GeometryForm* open()
    {
        auto* f = new GeometryForm;
        std::vector<Value> args;
        EXPECT_TRUE(f->create(args));
        f->Show();
        QCoreApplication::processEvents();
        return f;
    }
    static void close(GeometryForm* f)
    {
        f->Release();
        // The delete is only queued by the release, so it is carried out here. The pointer is
        // dangling afterwards.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Adds one row for the current user and this form unless told otherwise; the two defaults let
    // a test plant rows that must not apply.
    static void row(const std::string& prop, const std::string& user = kw::rt::userKey(),
                    const std::string& form = "frm_geometry")
    {
        appendRow(kw::core::kFormGeometryArea, {{"fpm_user", text(user)},
                                                {"fpm_form", text(form)},
                                                {"fpm_method", text("Init")},
                                                {"fpm_prop", text(prop)}});
        // The table is closed again so that the form does not find it left open by the test.
        areas().close(kw::core::kFormGeometryArea);
    }
    // Lists the rows that are not deleted, for all users and forms, as "form|property". Every
    // blank is dropped, inside the text too, so the padding of the fields does not matter and "
    // width = 400 " would read "width=400".
    static std::vector<std::string> rows()
    {
        std::vector<std::string> out;
        kw::rt::WorkArea& w = area(kw::core::kFormGeometryArea);
        for (uint32_t r = 1; r <= w.reccount(); ++r) {
            w.go(r);
            if (w.deleted())
                continue;
            std::string s = w.value(w.fieldIndex("fpm_form")).text() + "|" + w.value(w.fieldIndex("fpm_prop")).text();
            std::string t;
            for (char c : s)
                if (c != ' ')
                    t += c;
            out.push_back(t);
        }
        areas().close(kw::core::kFormGeometryArea);
        return out;
    }
};

TEST_F(SecondBaseTest, AFormReopensInTheStateAndPlaceTheUserLeftIt)
{
    struct Case {
        const char* how;
        int closeState;    // the state it is closed in
        int reopenedState; // the state it comes back in
    };
    // A minimised form comes back normal, so that it does not reopen out of sight; maximised is
    // kept.
    for (const Case& c : {Case{"normal", 0, 0}, Case{"maximised", 2, 2}, Case{"minimised after normal", 1, 0}}) {
        SCOPED_TRACE(c.how);
        GeometryForm* f = open();
        f->setWindowStateNumber(0);
        QCoreApplication::processEvents();
        // Set while the form is in its normal state. These four numbers must be recorded even when
        // it is closed maximised or minimised.
        f->setGeometry(40, 50, 320, 240);
        QCoreApplication::processEvents();
        if (c.closeState != 0) {
            f->setWindowStateNumber(c.closeState);
            QCoreApplication::processEvents();
        }
        close(f);
        const std::vector<std::string> saved = rows();
        // The list is compared whole in each round, so recording must replace the form's earlier
        // five rows and not add to them.
        EXPECT_EQ(saved, (std::vector<std::string>{"frm_geometry|Top=50", "frm_geometry|Left=40",
                                                   "frm_geometry|Width=320", "frm_geometry|Height=240",
                                                   "frm_geometry|WindowState=" + std::to_string(c.reopenedState)}));
        GeometryForm* again = open();
        EXPECT_EQ(again->windowStateNumber(), c.reopenedState);
        // The normal size and place are kept apart from the actual ones, so they can be checked on
        // a maximised form too.
        EXPECT_EQ(kw::rt::objectProperty(again, "_normwidth").number(), 320);
        EXPECT_EQ(kw::rt::objectProperty(again, "_normleft").number(), 40);
        if (c.reopenedState == 0) {
            EXPECT_EQ(again->geometry().size(), QSize(320, 240));
            EXPECT_EQ(again->geometry().topLeft(), QPoint(40, 50));
        }
        // Back to normal before closing, so that the next round does not open maximised.
        again->setWindowStateNumber(0);
        close(again);
    }
}

TEST_F(SecondBaseTest, DamagedRowsArePassedOverAndAFormOffEveryScreenComesBack)
{
    kw::classes::xxbase::Geometry g;
    struct Case {
        const char* prop;
        bool read;
    };
    // Case and surrounding blanks do not matter, but the value must be a plain whole number within
    // its range. Left=1+1 is not calculated, 7 is no window state, a width cannot be negative, and
    // 99999999999 does not fit a 32-bit integer.
    for (const Case& c :
         {Case{"Top=120", true}, Case{" width = 400 ", true}, Case{"WindowState=2", true}, Case{"Top=abc", false},
          Case{"Caption='x'", false}, Case{"Width=-5", false}, Case{"WindowState=7", false}, Case{"Left=1+1", false},
          Case{"DELETE FILE x", false}, Case{"Height=99999999999", false}}) {
        EXPECT_EQ(kw::classes::xxbase::readGeometryRow(c.prop, g), c.read) << c.prop;
    }

    // Well-formed values that put the form beyond any screen; they are read and then corrected,
    // unlike the damaged rows below.
    row("Left=30000");
    row("Top=20000");
    row("Width=abc");
    row("Caption='Changed'");
    row("Width=999", "OTHERPC # someone"); // another user's
    row("Height=5", kw::rt::userKey(), "frm_other");
    GeometryForm* f = open();
    // The size stays as constructed: Width=abc is damaged, 999 belongs to another user and 5 to
    // another form.
    EXPECT_EQ(f->size(), QSize(300, 200));
    EXPECT_EQ(f->windowTitle(), "Form");
    // It is enough that part of the form lies on one of the screens.
    bool onScreen = false;
    for (const QScreen* s : QGuiApplication::screens())
        onScreen = onScreen || s->availableGeometry().intersects(f->geometry());
    EXPECT_TRUE(onScreen) << f->geometry().x() << "," << f->geometry().y();
    close(f);
    // Recording leaves the other user's and the other form's rows alone.
    const std::vector<std::string> saved = rows();
    EXPECT_NE(std::find(saved.begin(), saved.end(), "frm_other|Height=5"), saved.end());
    EXPECT_NE(std::find(saved.begin(), saved.end(), "frm_geometry|Width=999"), saved.end());
    // The Caption row was planted for this user and this form, so it disappears when the form
    // records its own rows.
    EXPECT_EQ(std::count_if(saved.begin(), saved.end(),
                            [](const std::string& s) { return s.find("Caption") != std::string::npos; }),
              0);
}

TEST_F(SecondBaseTest, ThemesAreMatchedLooselyAndFallBackToGray)
{
    GeometryForm* f = open();
    EXPECT_EQ(kw::rt::objectProperty(f, "_colortheme").text(), "GRAY");
    EXPECT_EQ(kw::rt::objectProperty(f, "_ct_txtbc").text(), "255,255,255");
    // The theme is found in spite of the blanks and the small letters, and its name is kept as
    // SAND.
    f->colorobjects("  sand ");
    EXPECT_EQ(kw::rt::objectProperty(f, "_colortheme").text(), "SAND");
    EXPECT_EQ(kw::rt::objectProperty(f, "_ct_txtbc").text(), "255,252,240");
    EXPECT_EQ(f->palette().color(QPalette::Window), QColor(236, 224, 196));
    EXPECT_EQ(f->getpropcolor("LBLFC"), "64,48,16");
    // An unknown colour name gives black instead of an error.
    EXPECT_EQ(f->getpropcolor("nosuch"), "0,0,0");
    // There is no such theme, so the form goes to GRAY and does not stay on the SAND it had.
    f->colorobjects("BLUE");
    EXPECT_EQ(kw::rt::objectProperty(f, "_colortheme").text(), "GRAY");
    EXPECT_EQ(kw::rt::objectProperty(f, "_ct_txtsbc").text(), "96,96,96");
    // Looking up a theme must not leave its table open.
    EXPECT_FALSE(areas().used(kw::core::kColourThemeArea));
    close(f);
}

TEST_F(SecondBaseTest, ControlsTakeTheThemeOfTheirFormWhenRefreshed)
{
    GeometryForm* f = open();
    auto* txt = new kw::classes::xxbase::txt_base(f);
    auto* lbl = new kw::classes::xxbase::lbl_base(f);
    auto* chk = new kw::classes::xxbase::chk_base(f);
    auto* plain = new QLineEdit(f); // not of the library: keeps its colours
    const QColor plainBase = plain->palette().color(QPalette::Base);
    f->colorobjects("SAND");
    // The theme is already set on the form; the controls take it over during this refresh.
    f->Refresh();
    EXPECT_EQ(txt->palette().color(QPalette::Active, QPalette::Base), QColor(255, 252, 240));
    EXPECT_EQ(txt->palette().color(QPalette::Active, QPalette::Text), QColor(64, 48, 16));
    // The enabled and disabled colours are set separately, so both groups are checked.
    EXPECT_EQ(txt->palette().color(QPalette::Disabled, QPalette::Text), QColor(128, 112, 80));
    EXPECT_EQ(txt->palette().color(QPalette::Active, QPalette::Highlight), QColor(150, 110, 40));
    EXPECT_EQ(lbl->palette().color(QPalette::Active, QPalette::WindowText), QColor(64, 48, 16));
    // A disabled check box takes the window colour of the theme as its background.
    EXPECT_EQ(chk->palette().color(QPalette::Disabled, QPalette::Base), QColor(236, 224, 196));
    EXPECT_EQ(plain->palette().color(QPalette::Base), plainBase);
    close(f);
}

class Host : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    Q_INVOKABLE void okay_(int button) { calls.push_back("okay " + std::to_string(button)); }
    Q_INVOKABLE void checkall_() { calls.push_back("checkall"); }
    std::vector<std::string> calls;
};

TEST_F(SecondBaseTest, ContainerButtonsCallTheirHostOrSaySoWhenItHasNoSuchMethod)
{
    Host host;
    // Buttons on this widget must look past it to the host, while the one placed directly on the
    // host finds the method at once.
    auto* bar = new QWidget(&host); // the toolbar: the method is one level up
    auto* ok = new kw::classes::xxbase::cmd_ok(bar);
    // The number travels with the call: okay_ receives 2 and logs "okay 2".
    kw::rt::setObjectProperty(ok, "buttonnumber", Value::numeric(2, 0));
    auto* all = new kw::classes::xxbase::cmd_checkall(&host);
    auto* cancel = new kw::classes::xxbase::cmd_cancel(bar);
    auto* none = new kw::classes::xxbase::cmd_uncheckall(bar);
    ok->click();
    all->click();
    EXPECT_EQ(host.calls, (std::vector<std::string>{"okay 2", "checkall"}));
    EXPECT_EQ(ok->text(), "  &Ok");
    ui_->expectBox(1, "Form does NOT have a Cancel method!");
    cancel->click();
    ui_->expectBox(1, "Sorry, Cannot uncheckall this!  Form does NOT have an uncheckall method!");
    none->click();
    EXPECT_EQ(ui_->pendingExpectations(), 0u);
}

class SearchHost : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    Q_INVOKABLE void sherlock_(const QString& text, int exact)
    {
        calls.push_back(text.toStdString() + "/" + std::to_string(exact));
    }
    std::vector<std::string> calls;
};

TEST_F(SecondBaseTest, TheSearchBoxSearchesOnceWhatItHoldsWhenItsTimerFires)
{
    SearchHost host;
    // Held by pointer so that it can be destroyed before the next box is made. It is declared
    // after the host and so always goes first.
    auto box = std::make_unique<kw::classes::xxbase::cnt_sherlock>(new QWidget(&host));
    EXPECT_FALSE(box->exactMatch()->isChecked()); // no yyexact yet
    host.show();
    box->searchText()->setFocus();
    QTest::keyClicks(box->searchText(), "red");
    // Typed letters are turned into capitals as they arrive.
    EXPECT_EQ(box->searchText()->text(), "RED");
    // Return does not search; it starts the delay, so later typing can still change what is looked
    // for.
    QTest::keyClick(box->searchText(), Qt::Key_Return);
    EXPECT_TRUE(box->timer()->isActive());
    EXPECT_EQ(box->timer()->interval(), kw::classes::xxbase::cnt_sherlock::kSearchDelayMs);
    EXPECT_TRUE(host.calls.empty()) << "nothing is searched before the timer fires";
    // What the box holds when the timer fires is searched.
    box->searchText()->setText("REDWOOD ");
    box->exactMatch()->setChecked(true);
    // Waits for the call itself, about a second at the most, instead of for a fixed time.
    for (int i = 0; i < 100 && host.calls.empty(); ++i)
        QTest::qWait(10);
    ASSERT_EQ(host.calls.size(), 1u);
    // The text changed after Return is the one searched, without its trailing blank; the 1 is the
    // ticked Exact Match.
    EXPECT_EQ(host.calls.front(), "REDWOOD/1");
    // Three more delays pass to show that the timer does not fire again.
    QTest::qWait(3 * kw::classes::xxbase::cnt_sherlock::kSearchDelayMs);
    EXPECT_EQ(host.calls.size(), 1u) << "once";

    // Exact Match is kept for the next box of this vendor.
    box.reset();
    kw::classes::xxbase::cnt_sherlock next(&host);
    // The first box began unticked, so the tick can only come from the setting that box left
    // behind.
    EXPECT_TRUE(next.exactMatch()->isChecked());
    // A box on no host that has sherlock_ says so.
    QWidget lone;
    kw::classes::xxbase::cnt_sherlock orphan(new QWidget(&lone));
    ui_->expectBox(1, "Form does NOT have a sherlock method!");
    // Called directly, without the delay, so the message appears within this call.
    orphan.search();
    EXPECT_EQ(ui_->pendingExpectations(), 0u);
}

} // namespace
} // namespace kw::test

#include "second_base_test.moc"

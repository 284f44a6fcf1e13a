// The demo screen derived from frm_base, opened by name and driven through
// the form runner's test hook: caption, rights, outcomes, hooks, keys,
// tab order and Valid.
#include "base_form_fixture.h"
#include "classes/base_form/form_variants.h"
#include "core/keys_discipline/function_keys.h"
#include "runtime/ui/form_focus.h"
#include "runtime/ui/key_bindings.h"

#include <QApplication>
#include <QTest>

namespace kw::test {
namespace {

using kw::rt::Value;

// Opens the demo screen by name and works it from a step that the test hook runs while the screen
// is modal. Checks on the open form sit inside the step, checks on the globals it leaves behind
// follow run. Each step has to close the form, by a button or by Release, so that run can return.
// The dragging test shows forms of its own instead. Tests that ask which widget has the focus call
// activate first, since Qt reports a focus widget only in the active window; a failed assertion in
// activate ends that function, not its caller.
void activate(QWidget& form)
{
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
}

TEST_F(BaseFormTest, OpensWithItsCaptionRightsAndButtons)
{
    run([](kw::rt::Form& form) {
        EXPECT_EQ(form.windowTitle(), "Demo Screen - Customers");
        EXPECT_EQ(form.size(), QSize(520, 340));
        EXPECT_TRUE(form.isModal());
        EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowCloseButtonHint));
        EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowSystemMenuHint));
        struct Case {
            const char* name;
            const char* caption;
            bool enabled;
        };
        // Refresh alone is disabled: its right is off for an existing record, and the next test
        // finds it on once new is true. The captions keep their leading blank and the hot key
        // mark, which turns into Qt's ampersand only in text().
        for (const Case& c : {Case{"cmd_src_save", " \\<Save", true}, Case{"cmd_src_refresh", " \\<Refresh", false},
                              Case{"cmd_src_cancel", " \\<Cancel", true}, Case{"cmd_oc_ok", " OK", true},
                              Case{"cmd_tag_all", " \\<Tag All", true}, Case{"cmd_untag_all", " \\<Untag All", true}}) {
            SCOPED_TRACE(c.name);
            auto* b = control<kw::classes::cmd_base>(form, c.name);
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->caption().toStdString(), c.caption);
            EXPECT_EQ(b->isEnabled(), c.enabled);
        }
        EXPECT_EQ(control<QPushButton>(form, "cmd_src_save")->text(), " &Save");
        kw::rt::clickButton(&form, "cmd_oc_ok");
    });
}

TEST_F(BaseFormTest, ANewRecordTakesTheAddingRights)
{
    set("new", Value::logical(true));
    run([](kw::rt::Form& form) {
        EXPECT_TRUE(control(form, "cmd_src_refresh")->isEnabled());
        kw::rt::clickButton(&form, "cmd_oc_ok");
    });
}

TEST_F(BaseFormTest, TheButtonsLeaveTheOutcomeInOcAndSrc)
{
    struct Case {
        const char* button;
        double oc;
        double src;
        bool closes;
    };
    // 7 and 9 are starting values that no button writes, so an untouched global can be told from
    // one that was set. The oc buttons write only oc, the src buttons only src.
    for (const Case& c :
         {Case{"cmd_oc_ok", 1, 9, true}, Case{"cmd_oc_cancel", 2, 9, false}, Case{"cmd_src_save", 7, 1, false},
          Case{"cmd_src_refresh", 7, 2, false}, Case{"cmd_src_cancel", 7, 3, true}}) {
        SCOPED_TRACE(c.button);
        set("oc", Value::numeric(7, 0));
        set("src", Value::numeric(9, 0));
        set("new", Value::logical(true)); // every button enabled
        run([&c](kw::rt::Form& form) {
            kw::rt::clickButton(&form, c.button);
            EXPECT_EQ(form.isReleased(), c.closes);
            // Three of the five buttons leave the screen open; it is released here so that run
            // returns and the next case can start.
            if (!form.isReleased())
                form.Release();
        });
        EXPECT_EQ(number("oc"), c.oc);
        EXPECT_EQ(number("src"), c.src);
    }
}

TEST_F(BaseFormTest, SrcKeepsItsValueUntilAnotherOutcomeButton)
{
    set("new", Value::logical(true));
    // Refresh makes src 2, and the oc Cancel leaves it alone. Save then makes it 1, and OK closes
    // the screen without touching it, so 1 is what remains.
    run([](kw::rt::Form& form) {
        kw::rt::clickButton(&form, "cmd_src_refresh");
        kw::rt::clickButton(&form, "cmd_oc_cancel");
        EXPECT_EQ(kw::core::programRuntime().globals.get("src").number(), 2);
        kw::rt::clickButton(&form, "cmd_src_save");
        kw::rt::clickButton(&form, "cmd_oc_ok");
    });
    EXPECT_EQ(number("src"), 1);
    EXPECT_EQ(number("oc"), 1);
}

TEST_F(BaseFormTest, AScreenChecksAfterTheClassBehaviourOfItsButton)
{
    std::vector<std::string> seen;
    run([&seen](kw::rt::Form& form) {
        auto* save = control<kw::classes::cmd_base>(form, "cmd_src_save");
        // Added to the class's own click, not put in its place: src already reads 1 when this
        // runs, so the class has set the outcome before the screen's check looks at it.
        save->setInstanceClick([&seen] {
            seen.push_back("savecheck src=" +
                           std::to_string(static_cast<int>(kw::core::programRuntime().globals.get("src").number())));
        });
        kw::rt::clickButton(&form, "cmd_src_save");
        kw::rt::clickButton(&form, "cmd_src_cancel");
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"savecheck src=1"}));
}

TEST_F(BaseFormTest, TagAllAndUntagAllWorkOnTheCurrentList)
{
    run([this](kw::rt::Form& form) {
        kw::rt::clickButton(&form, "cmd_tag_all");
        EXPECT_EQ(number("tagger"), 1);
        EXPECT_EQ(number("gnNumTagged"), 5); // not the disabled row
        form.Refresh();
        auto* list = control<QListWidget>(form, "lst_list");
        // A tagged row gets an arrow in front. The disabled third row is passed over and keeps its
        // backslash, which is why the count above is 5.
        EXPECT_EQ(list->item(0)->text(), "->Alpine Outfitters");
        EXPECT_EQ(list->item(2)->text(), "\\Closed: Cedar Ridge");
        kw::rt::clickButton(&form, "cmd_untag_all");
        EXPECT_EQ(number("tagger"), 2);
        EXPECT_EQ(number("gnNumTagged"), 0);
        kw::rt::clickButton(&form, "cmd_oc_ok");
    });
    // Untagging takes the arrow out of the array itself, not just out of the displayed rows.
    EXPECT_EQ(globals().element("xxdemo", 1, 1).text(), "Alpine Outfitters");
}

TEST_F(BaseFormTest, HooksRunOnlyFromTheRegistryInEveryEvent)
{
    std::vector<std::string> events;
    put(native("wwDEMO.prg"), "DO evil"); // a file on the path is never a hook
    put(native("wwDEMO.fxp"), "evil");
    run([](kw::rt::Form& form) {
        // Without a registered hook the two properties differ in type: wwfile is an empty text,
        // wgfile a logical false.
        EXPECT_EQ(form.property("wwfile").toString(), "");
        EXPECT_EQ(form.property("wgfile"), QVariant(false));
        kw::rt::clickButton(&form, "cmd_oc_ok");
    });

    // Registered between two openings of the same screen, so the second run shows that the hooks
    // are looked up each time a screen opens. The event name arrives as the first argument.
    program().registry.addProgram("wwDEMO", [&events](kw::rt::ProcedureCall& c) {
        events.push_back(c.arg(0).text());
        return Value::logical(true);
    });
    program().registry.add("wgDEMO", [](kw::rt::ProcedureCall&) { return Value::logical(true); });
    run([&events](kw::rt::Form& form) {
        EXPECT_EQ(form.property("wwfile").toString(), "wwDEMO");
        EXPECT_EQ(form.property("wgfile").toString(), "wgDEMO");
        const std::vector<std::string> opened{"FRM_XXDEMO.LOAD", "FRM_XXDEMO.INIT", "FRM_XXDEMO.ACTIVATE",
                                              "FRM_XXDEMO.REFRESH", "FRM_XXDEMO.GOTFOCUS"};
        // Compares only the first five events, as more may follow. The min keeps the end iterator
        // within the vector: with fewer events the comparison fails instead of reading past the
        // end.
        EXPECT_EQ(std::vector<std::string>(events.begin(), events.begin() + std::min(events.size(), opened.size())),
                  opened);
        // Drops the opening events, so that the comparison after run sees the closing ones alone.
        events.clear();
        kw::rt::clickButton(&form, "cmd_oc_ok");
    });
    EXPECT_EQ(events, (std::vector<std::string>{"FRM_XXDEMO.RELEASE", "FRM_XXDEMO.DESTROY", "FRM_XXDEMO.UNLOAD"}));
}

TEST_F(BaseFormTest, TheKeysOfTheScreenBelowComeBackWhenTheScreenCloses)
{
    std::vector<std::string> ran;
    kw::core::onkeynone();
    kw::rt::keyBindings().bind("F7", kw::rt::UiAction(std::function<void()>([&ran] { ran.push_back("main F7"); })));
    // The F7 pressed below raises a message box that the test doesn't announce beforehand.
    ui_->setStrict(false);
    run([this](kw::rt::Form& form) {
        // The depth counts the key sets put aside: 1 while the screen is open, 0 again once it has
        // closed. The F7 bound above must not answer in between.
        EXPECT_EQ(kw::rt::keyBindings().depth(), 1u);
        const size_t boxes = ui_->shown().size();
        EXPECT_TRUE(kw::rt::keyBindings().dispatch(kw::rt::strokeOfLabel("F7")));
        ASSERT_EQ(ui_->shown().size(), boxes + 1);
        EXPECT_EQ(ui_->shown().back().text, "[_01V0RXINR]"); // the nothing-mapped message
        kw::rt::clickButton(&form, "cmd_src_cancel");
    });
    EXPECT_EQ(kw::rt::keyBindings().depth(), 0u);
    EXPECT_TRUE(kw::rt::keyBindings().dispatch(kw::rt::strokeOfLabel("F7")));
    // One entry for two presses: the first F7 reached the screen's own keys, the second the
    // restored binding.
    EXPECT_EQ(ran, (std::vector<std::string>{"main F7"}));

    // A screen dropped before it was ever shown gives the keys back too.
    {
        DemoForm dropped;
        std::vector<Value> none;
        ASSERT_TRUE(dropped.create(none));
        // create alone has put the keys aside. The form is never shown or released, so its
        // destructor at the closing brace has to bring them back.
        EXPECT_EQ(kw::rt::keyBindings().depth(), 1u);
    }
    EXPECT_EQ(kw::rt::keyBindings().depth(), 0u);
}

TEST_F(BaseFormTest, TheInitialFocusControlBecomesTheFirstTabStop)
{
    run([](kw::rt::Form& form) {
        auto& demo = static_cast<kw::classes::frm_base&>(form);
        const std::vector<QWidget*> designed = kw::rt::tabOrder(&form);
        ASSERT_GE(designed.size(), 4u);

        // The name is matched without regard to case or surrounding blanks.
        demo.setInitialfocusobjectname(" CMD_OC_OK ");
        demo.setinitialfocus();
        std::vector<QWidget*> rotated = designed;
        // The order is turned, not rearranged: from A, B, OK, C it becomes OK, C, A, B, so each
        // control keeps the neighbour that follows it.
        std::rotate(rotated.begin(), std::find(rotated.begin(), rotated.end(), control(form, "cmd_oc_ok")),
                    rotated.end());
        EXPECT_EQ(kw::rt::tabOrder(&form), rotated);

        // An unknown name leaves the order of the previous call as it is; it doesn't go back to
        // the designed one.
        demo.setInitialfocusobjectname("no_such_control");
        demo.setinitialfocus();
        EXPECT_EQ(kw::rt::tabOrder(&form), rotated);
        kw::rt::clickButton(&form, "cmd_oc_ok");
    });
}

TEST_F(BaseFormTest, ARefusedValidKeepsTheFocusOnTheControl)
{
    run([this](kw::rt::Form& form) {
        activate(form);
        auto* code = control<DemoCode>(form, "txt_code");
        code->refuseEmpty = true;
        ASSERT_TRUE(kw::rt::setFocusByName(&form, "txt_code"));
        // A real mouse click, unlike a call from code, first tries to move the focus. The refused
        // Valid holds it on the text box, and the click on OK then has no effect.
        QTest::mouseClick(control(form, "cmd_oc_ok"), Qt::LeftButton);
        EXPECT_EQ(QApplication::focusWidget(), code);
        EXPECT_FALSE(form.isReleased());
        // Moving the focus from code is held back by the same refusal.
        kw::rt::setFocusByName(&form, "cmd_oc_cancel");
        EXPECT_EQ(QApplication::focusWidget(), code);

        // With text in the box Valid accepts, and the very click that failed before now closes the
        // screen.
        QTest::keyClicks(code, "A1");
        QTest::mouseClick(control(form, "cmd_oc_ok"), Qt::LeftButton);
        EXPECT_TRUE(form.isReleased());
        EXPECT_EQ(number("oc"), 1);
    });
}

TEST_F(BaseFormTest, TheFocusedButtonIsBoldOnDarkGrey)
{
    run([](kw::rt::Form& form) {
        activate(form);
        auto* ok = control<QPushButton>(form, "cmd_oc_ok");
        auto* cancel = control<QPushButton>(form, "cmd_oc_cancel");
        ok->setFocus();
        EXPECT_TRUE(ok->font().bold());
        EXPECT_EQ(ok->palette().color(QPalette::Button), QColor(97, 97, 97));
        EXPECT_EQ(ok->palette().color(QPalette::ButtonText), QColor(255, 255, 255));
        // Losing the focus must bring back both the plain font and the normal colours, or two
        // buttons would look focused at once.
        cancel->setFocus();
        EXPECT_FALSE(ok->font().bold());
        EXPECT_EQ(ok->palette().color(QPalette::Button), QColor(232, 232, 232));
        EXPECT_EQ(ok->palette().color(QPalette::ButtonText), QColor(32, 32, 32));
        EXPECT_TRUE(cancel->font().bold());
        kw::rt::clickButton(&form, "cmd_oc_ok");
    });
}

TEST_F(BaseFormTest, OnlyAMovableScreenStaysWhereItIsDragged)
{
    kw::classes::frm_base fixed;
    kw::classes::frm_inside_screen dialog;
    for (kw::classes::frm_base* f : std::vector<kw::classes::frm_base*>{&fixed, &dialog}) {
        f->setObjectName("frm_xxmove");
        f->resize(200, 100);
        f->show();
        QApplication::processEvents();
        // Read after the events have run, so that any placing done on showing is over and the drag
        // starts from the settled position.
        const QPoint placed = f->pos();
        f->move(placed + QPoint(40, 30));
        QApplication::processEvents();
        // The fixed form is back where it was, while the dialog stays 40 to the right and 30 down.
        EXPECT_EQ(f->pos(), f == &fixed ? placed : placed + QPoint(40, 30));
        f->placeAt(QPoint(10, 20)); // code still places either
        EXPECT_EQ(f->pos(), QPoint(10, 20));
        f->hide();
    }
}

TEST_F(BaseFormTest, RefreshFormRefreshesUnderAPaintLock)
{
    run([](kw::rt::Form& form) {
        auto& demo = static_cast<DemoForm&>(form);
        // Changes the array behind the list's back; the displayed row follows only when
        // refresh_form reads it again.
        kw::core::programRuntime().globals.setElement("xxdemo", 2, 1, Value::character("->Bayside Sports"));
        demo.refresh_form();
        EXPECT_EQ(demo.list->item(1)->text(), "->Bayside Sports");
        // The lock has to be lifted at the end, since a widget with updates disabled no longer
        // repaints.
        EXPECT_TRUE(demo.updatesEnabled());
        kw::rt::clickButton(&form, "cmd_oc_ok");
    });
}

} // namespace
} // namespace kw::test

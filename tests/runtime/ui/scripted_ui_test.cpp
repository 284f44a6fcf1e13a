/*
 * Checks a user interface answered by a script instead of a person. Expectations queued on
 * scripted are used up in order by the ui() calls, and what was asked can be read back afterwards.
 * A mismatch goes to the failure handler, or is thrown as UnexpectedUi when none is set; strict
 * mode treats unplanned requests the same way.
 */
#include "ui_fixture.h"

#include "runtime/value/error.h"

using namespace kw::rt;
using kw::rt::test::UiTest;

using ScriptedUiTest = UiTest;

TEST(UiAccessor, NoUiIsNotAvailable)
{
    // setUi hands back the interface it replaces; holding it here lets the last line put it back.
    auto saved = setUi(nullptr);
    EXPECT_FALSE(hasUi());
    try {
        ui();
        // ADD_FAILURE does not leave the test, so the interface is still restored when nothing is
        // thrown.
        ADD_FAILURE();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), err::NotAvailable);
    }
    setUi(std::move(saved));
}

TEST_F(ScriptedUiTest, AnswersPerButtonSetAndTimeOut)
{
    using namespace answer;
    struct Case {
        int type;
        int timeoutMs;
        int queued; // 0: nothing queued, the default button answers
        int expected;
    };
    // With nothing queued the default button answers: Abort, the first, for 2; No, the second, for
    // 36 + 256; Cancel, the third, for 3 + 512.
    const Case cases[] = {
        {0, 0, 0, Ok},
        {1, 0, Cancel, Cancel},
        {2, 0, Ignore, Ignore},
        {2, 0, 0, Abort},
        {3, 0, No, No},
        {3 + 512, 0, 0, Cancel},
        {36, 0, Yes, Yes},
        {36 + 256, 0, 0, No},
        {5, 0, Retry, Retry},
        {4, 5000, TimedOut, TimedOut},
        {64, 20000, TimedOut, TimedOut},
    };
    for (const auto& c : cases) {
        if (c.queued)
            scripted->expectBox(c.queued);
        EXPECT_EQ(ui().messageBox("text", c.type, "title", c.timeoutMs), c.expected) << c.type;
    }
    // Each call leaves one record, in order. The fixed indexes below rely on it: 6 is the row for
    // 36, and 9 the row for 4 with 5000 ms.
    ASSERT_EQ(scripted->shown().size(), std::size(cases));
    EXPECT_EQ(scripted->shown()[6].boxType, 36);
    EXPECT_EQ(scripted->shown()[6].title, "title");
    EXPECT_EQ(scripted->shown()[9].timeoutMs, 5000);
}

TEST_F(ScriptedUiTest, FailsLoudlyOnWhatTheTestDidNotPlan)
{
    std::vector<std::string> failures;
    // Collecting the texts lets a failing call return, so one test can go through several
    // mismatches.
    scripted->setFailureHandler([&](const std::string& f) { failures.push_back(f); });

    scripted->expectBox(answer::No); // not a button of an OK box
    ui().messageBox("Saved.", 64);
    scripted->expectBox(answer::TimedOut); // a box without a time-out
    ui().messageBox("Delete Orders?", 4);
    scripted->expectBox(answer::Yes, "Delete");
    ui().messageBox("Invalid Customer.", 4);
    scripted->expectDialog(ScriptedUi::Kind::SaveFile, "x.xls");
    ui().messageBox("Which file?", 0); // a box where a dialog was expected
    // Each mismatch also uses up its expectation, or the pending count at the end would not be 0.
    EXPECT_EQ(failures.size(), 4u);

    scripted->setStrict(true);
    ui().messageBox("Surprise", 16);
    ui().inputBox({"Report Title", "Customer Lists", ""});
    ASSERT_EQ(failures.size(), 6u);
    EXPECT_NE(failures[4].find("Surprise"), std::string::npos);

    // Without a handler the failure is an exception no caller mistakes for
    // a run-time error.
    scripted->setFailureHandler({});
    // Strict is still on, so this unplanned box fails, and with the handler gone it throws.
    EXPECT_THROW(ui().messageBox("Again", 0), UnexpectedUi);
    scripted->expectBox(answer::Ok, "Again");
    EXPECT_EQ(ui().messageBox("Again", 0), answer::Ok);
    EXPECT_EQ(scripted->pendingExpectations(), 0u);
}

TEST_F(ScriptedUiTest, DialogsWaitWindowsStatusAndKeys)
{
    // Part of the prompt is enough to match: "Find PW" against "Find PW?.EXE".
    scripted->expectDialog(ScriptedUi::Kind::OpenFile, "C:\\PW\\PW5.EXE", "Find PW");
    scripted->expectDialog(ScriptedUi::Kind::Folder, std::nullopt);
    scripted->expectDialog(ScriptedUi::Kind::Input, "Spring");
    EXPECT_EQ(ui().openFileDialog({"Find PW?.EXE", "Select", "EXE", "", ""}), "C:\\PW\\PW5.EXE");
    EXPECT_EQ(ui().folderDialog({"LAN root", "C:\\"}), std::nullopt);
    EXPECT_EQ(ui().inputBox({"Report Title", "Customer Lists", ""}), "Spring");
    // Unplanned dialogs are cancelled when the script is not strict.
    EXPECT_EQ(ui().saveFileDialog({"File name:", "", "XLS", "Customer Lists", ""}), std::nullopt);

    ui().waitWindow(WaitWindowRequest{"Please Wait...", true, false, 0});
    EXPECT_EQ(ui().waitWindowText(), "Please Wait...");
    ui().waitWindow("Press a key"); // waits, answered, cleared
    EXPECT_EQ(ui().waitWindowText(), "");
    ui().waitWindow(WaitWindowRequest{"kept", false, true, 2});
    EXPECT_EQ(ui().waitWindowText(), "kept");
    ui().clearWaitWindow();
    EXPECT_EQ(ui().waitWindowText(), "");
    ASSERT_EQ(scripted->waitWindows().size(), 3u);
    EXPECT_EQ(scripted->waitWindows()[2].timeoutSeconds, 2);

    ui().setStatus("Product Lists...");
    ui().setStatus("Left Double-Click");
    EXPECT_EQ(ui().status(), "Left Double-Click");
    EXPECT_EQ(scripted->statusHistory().size(), 2u);

    keyboard().type("A{ENTER}");
    EXPECT_EQ(ui().inkey(1.0), 'A');
    EXPECT_EQ(ui().inkey(1.0), 13);
    EXPECT_EQ(keyboard().lastKey(), 13);
    // Both typed keys have been taken, so this call has none left and answers 0.
    EXPECT_EQ(ui().inkey(1.0), 0);
    scripted->setStrict(true);
    EXPECT_THROW(ui().inkey(0.0), UnexpectedUi); // would wait for ever
}

TEST_F(ScriptedUiTest, ShortcutMenuRowsMustBeChoosable)
{
    std::vector<std::string> failures;
    scripted->setFailureHandler([&](const std::string& f) { failures.push_back(f); });
    const std::vector<PopupItem> items = {
        {"\\<Open", "", true, true, false}, {"\\-", "", false, false, true}, {"Delete", "", false, false, false}};
    // Rows count from 1 and the separator counts too, which makes Delete row 3.
    scripted->expectMenu(1, "Open");
    EXPECT_EQ(ui().popupMenu(items), 1);
    scripted->expectMenu(3); // disabled
    EXPECT_EQ(ui().popupMenu(items), 0);
    scripted->expectMenu(2); // separator
    EXPECT_EQ(ui().popupMenu(items), 0);
    EXPECT_EQ(ui().popupMenu(items), 0); // nothing planned: nothing chosen
    // Only the disabled row and the separator fail; the unplanned menu does not, since strict is
    // off.
    EXPECT_EQ(failures.size(), 2u);
}

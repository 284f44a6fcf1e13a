// The dial-up call: the settings file made from the edition's defaults, the
// dialog and the settings form, the dial script's name, and a whole call
// with a stand-in terminal program (a shell script in a folder with blanks)
// that writes the inbox slowly. The inbox import and the vendor set-up are
// doubles that note their calls.
#include "comm/dialup/dialup_settings.h"
#include "core/messages/language_services.h"
#include "runtime/os/files.h"
#include "runtime/os/paths.h"
#include "runtime/ui/form.h"
#include "runtime/ui/form_runner.h"
#include "runtime/ui/form_test_hook.h"
#include "support/demo_program_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>

#include <filesystem>
#include <fstream>

namespace kw::test {
namespace {

using kw::rt::Value;

class DialUpTest : public DemoRuntimeTest {
protected:
    void SetUp() override
    {
        DemoRuntimeTest::SetUp();
        program().forms.setTestHook(&hook);
        // The lambda copies the pointer to a string literal, so the name stays valid after the
        // loop has ended.
        for (const char* name : {"ven_setup", "publicvals", "venclose", "wait_omp", "show_gets"})
            program().registry.addTyped(name, [this, name](kw::rt::ProcedureCall&) { calls.push_back(name); });
        // Besides noting its call, this double records whether the inbox file exists at that very
        // moment, which a check after the call could not tell.
        program().registry.addTyped("importall", [this](kw::rt::ProcedureCall&) {
            calls.push_back("importall");
            inboxAtImport = kw::rt::fileExists("data\\QEL\\inbox\\PRICES.DBF");
        });
    }
    void TearDown() override
    {
        // Forms or boxes that were expected but never appeared fail the test here. The hook is
        // then detached before the base class tears the program down.
        EXPECT_TRUE(hook.verify());
        EXPECT_EQ(ui_->pendingExpectations(), 0u);
        program().forms.setTestHook(nullptr);
        DemoRuntimeTest::TearDown();
    }

    // A stand-in terminal: writes its argument and KWL_ROOT down, waits,
    // then leaves a file in the inbox.
    std::string terminal(const std::string& name = "dial pw4.sh")
    {
        // The blanks in both the folder and the file name make the start fail if the path is ever
        // split at blanks.
        std::filesystem::create_directories(home_ + "/My Tools");
        const std::string path = home_ + "/My Tools/" + name;
        // The unnamed stream is closed at the end of this statement, so the script is complete on
        // disk before it is made executable and started.
        std::ofstream(path) << "#!/bin/sh\n"
                               "printf '%s\\n%s\\n' \"$1\" \"$KWL_ROOT\" > \""
                            << home_
                            << "/terminal.txt\"\n"
                               "sleep 1\n"
                               "printf 'prices' > \""
                            << home_ << "/data/QEL/inbox/PRICES.DBF\"\n";
        // A newly written file has no execute permission, and the settings form refuses a program
        // that cannot be started.
        QFile::setPermissions(QString::fromStdString(path), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }
    void settingsFile(const std::string& name, const std::vector<std::string>& lines)
    {
        kw::rt::writeTextLines("data\\QEL\\" + name, lines);
    }
    std::vector<std::string> settingsLines(const std::string& name = "yycomset.ini")
    {
        return kw::rt::readTextLines("data\\QEL\\" + name);
    }
    static void click(kw::rt::Form& form, const char* name) { kw::rt::clickButton(&form, name); }
    static QString shown(kw::rt::Form& form, const char* name) { return form.findChild<QLineEdit*>(name)->text(); }
    // Qt's setText emits neither textEdited nor editingFinished, so both are emitted by hand, in
    // the order real typing would give. Without them the form's trimming and path checks would not
    // run.
    static void type(kw::rt::Form& form, const char* name, const QString& text)
    {
        auto* box = form.findChild<QLineEdit*>(name);
        box->setText(text);
        emit box->textEdited(text);
        emit box->editingFinished();
    }
    std::string dataPath() const { return home_ + "/data/"; }

    // A hook failure is reported without ending the test, so the remaining checks still run.
    kw::rt::FormTestHook hook{[](const std::string& m) { ADD_FAILURE() << m; }};
    std::vector<std::string> calls;
    bool inboxAtImport = false;
};

TEST_F(DialUpTest, AFirstCallMakesTheSettingsFromTheEditionsDefaultsAndNeedsATerminal)
{
    // The values are copied out while the dialog is open and compared with the settings file once
    // the call has returned.
    std::vector<std::string> shownValues;
    hook.expect("frm_xxcomlcs", [&](kw::rt::Form& form) {
        for (const char* box : {"txt_csphonenum", "txt_cscallwait", "txt_csdialpfix", "txt_cswaitcnct"})
            shownValues.push_back(shown(form, box).toStdString());
        EXPECT_FALSE(form.findChild<QPushButton*>("cmd_launch")->isEnabled());
        click(form, "cmd_cancel");
    });
    ui_->expectBox(1, "terminal program cannot be found");
    kw::core::callProcedure("data_comm", {Value::logical(false)});
    // The file holds what the edition's defaults gave, and the data folder.
    const auto lines = settingsLines();
    // A fatal check, because the lines below are read by index and a shorter file would be read
    // past its end.
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(shownValues, (std::vector<std::string>{lines[0], lines[1], lines[3], lines[4]}));
    EXPECT_EQ(lines[7], dataPath());
    EXPECT_EQ(lines[8], "");
    // Cancel: the logs were exported, nothing was started or imported.
    EXPECT_EQ(calls, (std::vector<std::string>{"wait_omp", "show_gets"}));
    // The call's public variables must be gone once it ends, so that a later call starts from the
    // file again.
    EXPECT_FALSE(program().globals.exists("cspcpxfile"));
    EXPECT_FALSE(program().globals.exists("csphonenum"));
}

TEST_F(DialUpTest, ACallStartsTheTerminalWithAnArgumentVectorAndImportsOnlyAfterItEnded)
{
    const std::string program = terminal();
    settingsFile("yycomset.ini", {"555-0100", "*70", "T", "9", "30", "7", "0", "C:\\OLD\\DATA\\", program});
    // The terminal is "dial pw4.sh", which gives a script name ending in pw4, yet the file is
    // written with PW4. The call must therefore find it whatever the case of its letters, and hand
    // over the spelling on disk.
    kw::rt::writeWholeFile("control\\xxkwcPW4.wax", "compiled script");
    hook.expect("frm_xxcomlcs", [&](kw::rt::Form& form) {
        EXPECT_EQ(shown(form, "txt_csphonenum"), "555-0100");
        EXPECT_EQ(shown(form, "txt_cscwdisabl"), "YES");
        EXPECT_EQ(shown(form, "txt_cspcpxfile").toStdString(), program);
        click(form, "cmd_launch");
    });
    ui_->expectBox(1, "communication program has finished");
    kw::core::callProcedure("data_comm", {Value::logical(false)});
    // A cancelled call leaves just the first wait_omp and show_gets. Launching adds the five steps
    // between them, with venclose before the import and ven_setup and publicvals after it.
    EXPECT_EQ(calls, (std::vector<std::string>{"wait_omp", "wait_omp", "venclose", "importall", "ven_setup",
                                               "publicvals", "show_gets"}));
    // The script sleeps for a second before it writes PRICES.DBF, so an import that did not wait
    // for it would run too early to see the file.
    EXPECT_TRUE(inboxAtImport) << "the import waited for the terminal program";
    // The script wrote its first argument on one line and KWL_ROOT on the next. Two lines with the
    // full paths show that both arrived whole.
    const auto told = kw::rt::readTextLines(home_ + "/terminal.txt");
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0], home_ + "/CONTROL/xxkwcPW4.wax");
    EXPECT_EQ(told[1], home_ + "/kwl_root.ini");
    EXPECT_EQ(kw::rt::readTextLines(home_ + "/kwl_root.ini"),
              (std::vector<std::string>{home_ + "/", "QEL", kw::core::vendorText("vnames")}));
    // The data path read from the file is never used, nor written back.
    EXPECT_EQ(settingsLines()[7], "C:\\OLD\\DATA\\");
}

TEST_F(DialUpTest, AMissingDialScriptStopsTheCallBeforeAnythingIsClosed)
{
    // The terminal itself is usable, so Launch is enabled and the absent dial script is the one
    // thing that can stop the call.
    settingsFile("yycomset.ini", {"555-0100", "*70", "F", "", "30", "7", "0", "", terminal()});
    hook.expect("frm_xxcomlcs", [](kw::rt::Form& form) { click(form, "cmd_launch"); });
    ui_->expectBox(1, "dial script is missing");
    kw::core::callProcedure("data_comm", {Value::logical(false)});
    // The list equals that of a cancelled call: neither venclose nor importall has run.
    EXPECT_EQ(calls, (std::vector<std::string>{"wait_omp", "show_gets"}));
}

TEST_F(DialUpTest, TheDialScriptFollowsTheTerminalAndTheKindOfCall)
{
    struct Case {
        const char* program;
        bool headOffice;
        const char* script;
    };
    // The name ends in the last three characters of the program's name without its extension, so
    // kwdial.sh gives "ial". An empty program adds nothing. For the head office the terminal plays
    // no part: PW3.EXE gives xxhdqQEL.wax.
    const Case cases[] = {
        {"C:\\PROWIN3\\PROGRAMS\\PW3.EXE", false, "control\\xxkwcPW3.wax"},
        {"/opt/procomm/bin/pw4", false, "control\\xxkwcpw4.wax"},
        {"/opt/dial/kwdial.sh", false, "control\\xxkwcial.wax"},
        {"", false, "control\\xxkwc.wax"},
        {"C:\\PROWIN3\\PROGRAMS\\PW3.EXE", true, "data\\QEL\\xxhdqQEL.wax"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        // data_wax is called directly here, so the public variables it works with are set by the
        // test instead of by data_comm.
        kw::core::setPublic("call_hq", Value::logical(c.headOffice));
        kw::core::setPublic("yycfile", Value::character(kw::comm::dialUpSettingsFile(c.headOffice)));
        settingsFile(c.headOffice ? "yyhdqset.ini" : "yycomset.ini", {"", "", "F", "", "", "", "", "", c.program});
        const std::string script = kw::core::callProcedure("data_wax", {Value::logical(c.headOffice)}).text();
        // The result may carry a folder in front, so its tail is compared. Were it shorter than
        // the expected text, the unsigned subtraction below would wrap round and substr would
        // throw.
        ASSERT_GE(script.size(), std::string(c.script).size());
        EXPECT_EQ(script.substr(script.size() - std::string(c.script).size()), c.script) << script;
    }
}

TEST_F(DialUpTest, TheSettingsFormTrimsChecksAndSavesOrDropsTheEdits)
{
    const std::string program = terminal();
    const std::vector<std::string> before = {"555-0100", "*70", "T", "9", "30", "7", "0", "", program};
    settingsFile("yycomset.ini", before);
    // The settings form opens during the click on cmd_settings, so its handler is queued from
    // inside the dialog's handler, just before that click.
    hook.expect("frm_xxcomlcs", [&](kw::rt::Form& dialog) {
        // Cancel after edits: the file and the values stay as they were.
        hook.expect("frm_xxcomset", [](kw::rt::Form& form) {
            type(form, "txt_csphonenum", "999");
            form.findChild<QCheckBox*>("chk_dcw")->setChecked(false);
            click(form, "cmd_src_cancel");
        });
        click(dialog, "cmd_settings");
        EXPECT_EQ(shown(dialog, "txt_csphonenum"), "555-0100");
        EXPECT_EQ(shown(dialog, "txt_cscwdisabl"), "YES");

        hook.expect("frm_xxcomset", [&](kw::rt::Form& form) {
            EXPECT_TRUE(form.findChild<QPushButton*>("cmd_src_save")->isEnabled());
            type(form, "txt_csphonenum", "  1-800-555-0199  ");
            EXPECT_EQ(shown(form, "txt_csphonenum"), "1-800-555-0199");
            auto* wait = form.findChild<QLineEdit*>("txt_cswaitcnct");
            EXPECT_EQ(wait->maxLength(), 3);
            // The validator takes both the text and the cursor position by reference, so they need
            // variables of their own.
            QString digits = "4a5";
            int at = 0;
            EXPECT_NE(wait->validator()->validate(digits, at), QValidator::Acceptable);
            form.findChild<QCheckBox*>("chk_dcw")->setChecked(false);
            // A path that names nothing: told, and Save is withdrawn.
            ui_->expectBox(1, "ProCOMM Executable File does not exist");
            type(form, "txt_cspcpxfile", "/nowhere/pw9");
            EXPECT_FALSE(form.findChild<QPushButton*>("cmd_src_save")->isEnabled());
            // A picked file that cannot be started is refused.
            kw::rt::writeWholeFile("notes.txt", "text");
            // The file was just written as plain text without execute permission, so picking it
            // must bring up the refusal box and leave Save withdrawn.
            ui_->expectDialog(kw::rt::ScriptedUi::Kind::OpenFile, home_ + "/notes.txt");
            ui_->expectBox(1, "not a program");
            click(form, "cmd_pcpxfile");
            ui_->expectDialog(kw::rt::ScriptedUi::Kind::OpenFile, program);
            click(form, "cmd_pcpxfile");
            // Picking a usable program brings back Save, which the bad path had disabled.
            EXPECT_TRUE(form.findChild<QPushButton*>("cmd_src_save")->isEnabled());
            click(form, "cmd_src_save");
        });
        click(dialog, "cmd_settings");
        EXPECT_EQ(shown(dialog, "txt_csphonenum"), "1-800-555-0199");
        EXPECT_TRUE(dialog.findChild<QPushButton*>("cmd_launch")->isEnabled());
        click(dialog, "cmd_cancel");
    });
    kw::core::callProcedure("data_comm", {Value::logical(false)});
    const auto lines = settingsLines();
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0], "1-800-555-0199");
    EXPECT_EQ(lines[2], "F");
    // Saving fills in the current data folder, although this line was empty in the file before.
    EXPECT_EQ(lines[7], dataPath());
    EXPECT_EQ(lines[8], program);
}

TEST_F(DialUpTest, ASaveThatCannotWriteSaysSoAndStaysOpen)
{
    const std::string program = terminal();
    settingsFile("yyhdqset.ini", {"555-0100", "*70", "T", "", "30", "7", "0", "", program});
    hook.expect("frm_xxcomlcs", [&](kw::rt::Form& dialog) {
        EXPECT_EQ(dialog.findChild<QPushButton*>("cmd_launch")->text().toStdString().find("HQ") != std::string::npos,
                  true);
        // The settings file turns into a folder: it can no longer be written.
        kw::rt::eraseFile("data\\QEL\\yyhdqset.ini");
        std::filesystem::create_directories(home_ + "/data/QEL/yyhdqset.ini");
        hook.expect("frm_xxcomset", [&](kw::rt::Form& form) {
            ui_->expectBox(1, "could not be written");
            click(form, "cmd_src_save");
            EXPECT_FALSE(form.isReleased());
            // The refused save leaves the form open, so the handler releases it itself; otherwise
            // the settings click would not return.
            form.Release();
        });
        click(dialog, "cmd_settings");
        click(dialog, "cmd_cancel");
    });
    kw::core::callProcedure("data_comm", {Value::logical(true)});
}

} // namespace
} // namespace kw::test

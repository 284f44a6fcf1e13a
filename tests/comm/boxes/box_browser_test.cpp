// The box browser's file list, its moves (the file's date kept, a file of
// the same name replaced only when asked), documents opened with their
// program or with one picked, and the form driven by its controls.
#include "comm/boxes/box_listing.h"
#include "comm/boxes/box_moves.h"
#include "comm/boxes/documents.h"
#include "comm/boxes/register_boxes.h"
#include "core/messages/menu_names.h"
#include "lists/array_listview/xxlistviewbtn.h"
#include "runtime/os/files.h"
#include "runtime/ui/box_type.h"
#include "runtime/ui/form.h"
#include "runtime/ui/form_runner.h"
#include "runtime/ui/form_test_hook.h"
#include "support/export_program_fixture.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QPushButton>
#include <QThread>
#include <QUrl>

#include <filesystem>
#include <fstream>

namespace kw::test {
namespace {

using kw::rt::Value;
using kw::rt::answer::No;
using kw::rt::answer::Ok;
using kw::rt::answer::Yes;

// Takes the place of the desktop for file links. Qt calls the handler's slot by its name, so open
// must stay a slot taking one QUrl, and the moc include at the end of the file is what makes it
// callable.
class DocumentRecorder : public QObject {
    Q_OBJECT
public:
    QStringList opened;
public slots:
    void open(const QUrl& url) { opened.append(url.toLocalFile()); }
};

class BoxBrowserTest : public ExportTest {
protected:
    // The base fixture has to run first, because the hook and the menu program are put into the
    // program it sets up.
    void SetUp() override
    {
        ExportTest::SetUp();
        program().forms.setTestHook(&hook);
        // The range-tagging menu is a menu program of the installation.
        kw::core::addMenuProgram(program().interpreter, "XEtagXXX", "");
    }
    // The hook is a member of this fixture while the forms hold its address, so it is taken out
    // before the base fixture ends the program.
    void TearDown() override
    {
        program().forms.setTestHook(nullptr);
        ExportTest::TearDown();
    }
    // A file of that size, last written at the local date and time.
    void file(const std::string& rel, int size, int64_t localMs)
    {
        // The archive and document folders need not exist yet, so the parent folders are made
        // first; an ofstream would not create them.
        std::filesystem::create_directories(std::filesystem::path(native(rel)).parent_path());
        std::ofstream(native(rel), std::ios::binary) << std::string(static_cast<size_t>(size), 'x');
        // The date is set last: the temporary stream above is closed at the end of its statement,
        // and a later write would move the file's time to now.
        kw::core::callProcedure("ftouch", {Value::character(rel), Value::dateTime(localMs)});
    }
    // Local date and hour as milliseconds: the day number times the length of a day, plus the
    // hours. Hour 9 adds 32,400,000 to the start of the day.
    static int64_t at(int y, int m, int d, int h) { return julian(y, m, d) * kDayMs + int64_t{h} * 3600000; }
    // One column of the list array xxoutbox, whose rows count from 1. A cell that holds no text
    // comes back as "?", so a wrong type shows up as a plain mismatch in the comparison.
    static std::vector<std::string> column(int c)
    {
        std::vector<std::string> out;
        const kw::rt::ArrayValue& a = kw::core::programRuntime().globals.array("xxoutbox");
        for (int r = 1; r <= a.rows(); ++r)
            out.push_back(a.at(r, c).isCharacter() ? a.at(r, c).text() : "?");
        return out;
    }
    static void click(kw::rt::Form& form, const char* name) { kw::rt::clickButton(&form, name); }

    // What the hook complains of, such as a form nobody expected, becomes a failure of the running
    // test.
    kw::rt::FormTestHook hook{[](const std::string& m) { ADD_FAILURE() << m; }};
};

TEST_F(BoxBrowserTest, TheListHoldsEveryFileWithSortKeysEndingInTheName)
{
    // B is made before A to show that the rows come in name order and not in order of creation. B
    // and C share size and time, so their sort keys differ in the name alone.
    file("data/QEL/outbox/B.009", 120, at(2026, 3, 4, 9));
    file("data/QEL/outbox/A.011", 7, at(2026, 3, 5, 14));
    file("data/QEL/outbox/C.009", 120, at(2026, 3, 4, 9));
    EXPECT_EQ(kw::comm::makeBoxArray("data\\QEL\\outbox\\", "Outbox"), 3);
    EXPECT_EQ(column(1), (std::vector<std::string>{"A.011", "B.009", "C.009"}));
    EXPECT_EQ(column(2), (std::vector<std::string>{" 011", " 009", " 009"}));
    // Sizes are right-aligned in ten characters, so comparing them as text gives the order of the
    // numbers: the 7 sorts before 120, which unpadded text would put the other way round.
    EXPECT_EQ(column(3), (std::vector<std::string>{"         7", "       120", "       120"}));
    EXPECT_EQ(column(5)[1], "009B.009");
    EXPECT_EQ(column(6)[2], "       120C.009");
    // Year, month, day, hour, minute and second, then the name: 14:00 on 5 March 2026 gives
    // 20260305140000. Text order is therefore time order, and files of the same time fall back on
    // their names.
    EXPECT_EQ(column(7),
              (std::vector<std::string>{"20260305140000A.011", "20260304090000B.009", "20260304090000C.009"}));
    EXPECT_EQ(kw::core::globalValue("noobox").number(), 3);

    EXPECT_EQ(kw::comm::makeBoxArray("data\\QEL\\inbox\\archive\\", "Inbox Archive"), 0);
    // An empty folder still leaves one row, which carries a message instead of a file name. The
    // row count cannot tell that the box is empty; the return value and noobox can.
    EXPECT_EQ(column(1).size(), 1u);
    EXPECT_NE(column(1)[0].find("Inbox Archive..."), std::string::npos);
    EXPECT_EQ(kw::core::globalValue("noobox").number(), 0);
}

TEST_F(BoxBrowserTest, AMoveKeepsTheDateAndAsksBeforeItReplacesAFile)
{
    const int64_t written = at(2026, 2, 27, 16);
    file("data/QEL/outbox/R1263501.009", 50, written);
    // Read back from the disk before the move and compared after it, so the check does not depend
    // on how local time is turned into UTC.
    const auto before = kw::rt::fileTimeUtcMs("data\\QEL\\outbox\\R1263501.009");
    kw::comm::BoxMessages m{"_02F0M6760"};
    EXPECT_EQ(kw::comm::moveBoxFiles({"R1263501.009"}, "data\\QEL\\outbox\\", "data\\QEL\\outbox\\archive\\", m), 1);
    EXPECT_FALSE(kw::rt::fileExists("data\\QEL\\outbox\\R1263501.009"));
    EXPECT_EQ(kw::rt::fileTimeUtcMs("data\\QEL\\outbox\\archive\\R1263501.009"), before);

    // A new file of that name in the outbox: moving the archived one back asks.
    file("data/QEL/outbox/R1263501.009", 9, at(2026, 3, 5, 1));
    // The answer and a part of the text are queued before the call that shows the box. After No,
    // nothing counts as moved and both files keep their places.
    ui_->expectBox(No, "already there");
    EXPECT_EQ(kw::comm::moveBoxFiles({"R1263501.009"}, "data\\QEL\\outbox\\archive\\", "data\\QEL\\outbox\\", m), 0);
    EXPECT_EQ(kw::rt::fileSize("data\\QEL\\outbox\\R1263501.009"), 9);
    EXPECT_EQ(kw::rt::fileSize("data\\QEL\\outbox\\archive\\R1263501.009"), 50);
    ui_->expectBox(Yes, "already there");
    // The boxes come in the order of the names passed: the question for the first file, then the
    // notice for the one that was never made. The missing file does not undo the first move, and
    // the result counts just the file moved.
    ui_->expectBox(Ok, "GONE.009 is no longer there");
    EXPECT_EQ(
        kw::comm::moveBoxFiles({"R1263501.009", "GONE.009"}, "data\\QEL\\outbox\\archive\\", "data\\QEL\\outbox\\", m),
        1);
    EXPECT_EQ(kw::rt::fileSize("data\\QEL\\outbox\\R1263501.009"), 50);
    // A box that was expected but never shown stays pending, so this catches a replacement made
    // without asking.
    EXPECT_EQ(ui_->pendingExpectations(), 0u);
}

TEST_F(BoxBrowserTest, ADocumentWithBlanksInItsNameOpensWithItsProgramOrWithOnePicked)
{
    file("data/QEL/Docbox/Price List 2026.pdf", 10, at(2026, 3, 1, 8));
    DocumentRecorder recorder;
    // The recorder is local, so the handler is removed right after the call and before the first
    // ASSERT; an early return would otherwise leave Qt holding the address of a dead object.
    QDesktopServices::setUrlHandler("file", &recorder, "open");
    // Asked for in capitals while the disk has mixed case: the link that is opened must carry the
    // spelling on disk, or a case-sensitive file system would not find the document.
    EXPECT_TRUE(kw::comm::openBoxDocument("data\\QEL\\Docbox\\", "PRICE LIST 2026.PDF"));
    QDesktopServices::unsetUrlHandler("file");
    ASSERT_EQ(recorder.opened.size(), 1);
    EXPECT_EQ(QFileInfo(recorder.opened[0]).fileName(), "Price List 2026.pdf");

    // The program part of what the dialog gave, switches and quote gone.
    EXPECT_EQ(kw::comm::openWithProgram("\"C:\\Tools\\View.EXE\" /p /q"), "C:\\Tools\\View.EXE");
    // Without quotes or switches the text comes back unchanged, and a relative path stays
    // relative.
    EXPECT_EQ(kw::comm::openWithProgram("tools\\viewer"), "tools\\viewer");

    // A program started with the document as its one argument, blanks and all.
    const std::string out = native("args.txt");
    std::filesystem::create_directories(native("tools"));
    {
        // A shell script stands in for the viewer and writes each argument on a line of its own. A
        // path split at its blanks would give several lines instead of one. The inner block closes
        // the stream, so the whole script is on disk before it is started.
        std::ofstream s(native("tools/viewer.exe"));
        s << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << out << "'\n";
    }
    // A newly written file carries no right to execute, and without it the start would fail.
    std::filesystem::permissions(native("tools/viewer.exe"), std::filesystem::perms::owner_all);
    const std::string doc = native("data/QEL/Docbox/Price List 2026.pdf");
    ASSERT_TRUE(kw::comm::startProgramWithDocument("tools\\viewer.exe", doc));
    // The start does not wait for the program, so its output is looked for every 20 ms, up to 200
    // times, which makes four seconds at most.
    for (int i = 0; i < 200 && !std::filesystem::exists(out); ++i)
        QThread::msleep(20);
    std::ifstream in(out);
    std::string line;
    std::vector<std::string> args;
    while (std::getline(in, line))
        args.push_back(line);
    EXPECT_EQ(args, (std::vector<std::string>{doc}));
}

TEST_F(BoxBrowserTest, TheOutboxFormMovesTaggedFilesAndKeepsItsSortPerFolder)
{
    file("data/QEL/outbox/R1263501.009", 30, at(2026, 3, 5, 1));
    file("data/QEL/outbox/R1263502.011", 20, at(2026, 3, 5, 2));
    // The steps are queued here and run while xxoutbox below has the form open, so they must be
    // registered before that call and must end by closing the form.
    hook.expect("xxoutnew", [&](kw::rt::Form& form) {
        EXPECT_EQ(form.property("Caption").toString(), "What's in the Outbox?");
        auto* move = form.findChild<QPushButton*>("cmd_moveto");
        ASSERT_TRUE(move);
        EXPECT_FALSE(move->isEnabled()) << "nothing tagged";
        // Two rows, in name order: the .009 file is row 1 and the .011 file is row 2.
        EXPECT_EQ(kw::core::globalValue("noobox").number(), 2);
        // Tag the second file and move it to the archive.
        kw::core::programRuntime().globals.setElement("xxoutbox", 2, 1, Value::character("->R1263502.011"));
        form.Refresh();
        EXPECT_TRUE(move->isEnabled());
        ui_->expectBox(Yes, "ARCHIVE");
        click(form, "cmd_moveto");
        EXPECT_EQ(kw::core::globalValue("noobox").number(), 1);
        // The archive holds it; the third header sorts descending.
        click(form, "cmd_whatsinthe");
        EXPECT_EQ(form.property("Caption").toString(), "What's in the Outbox Archive?");
        EXPECT_FALSE(move->isEnabled());
        EXPECT_FALSE(form.findChild<QPushButton*>("cmd_openfile")->isEnabled());
        click(form, "cmd_whatsinthe");
        auto* third = form.findChild<kw::lists::xxlistviewbtn*>("xxlistviewbtn3");
        ASSERT_TRUE(third);
        // One click may sort either way, depending on the state before, so a second one follows if
        // the header is not yet at -1, which is descending.
        third->Click();
        if (third->nsort() != -1)
            third->Click();
        EXPECT_EQ(third->nsort(), -1);
        EXPECT_EQ(column(1), (std::vector<std::string>{"R1263501.009"}));
        click(form, "cmd_close");
    });
    kw::comm::xxoutbox(false);
    EXPECT_TRUE(kw::rt::fileExists("data\\QEL\\outbox\\archive\\R1263502.011"));
    // The sort is kept as the header's number with the direction as its sign, so the third header
    // descending is -3.
    EXPECT_EQ(kw::core::globalValue("sort_outbox").number(), -3);
    EXPECT_TRUE(kw::rt::fileExists("data\\QEL\\yyoutbox.mem"));

    // Opened again: the third header is marked descending.
    hook.expect("xxoutnew", [&](kw::rt::Form& form) {
        auto* third = form.findChild<kw::lists::xxlistviewbtn*>("xxlistviewbtn3");
        ASSERT_TRUE(third);
        EXPECT_EQ(third->nsort(), -1);
        click(form, "cmd_close");
    });
    // The value in memory is set to something else, so the descending third header of the second
    // opening cannot have come from this variable.
    kw::core::setPublic("sort_outbox", Value::numeric(1, 0));
    kw::comm::xxoutbox(false);
    EXPECT_TRUE(hook.verify());
    EXPECT_EQ(ui_->pendingExpectations(), 0u);
}

} // namespace
} // namespace kw::test

#include "box_browser_test.moc"

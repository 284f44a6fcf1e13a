// INI entries, folders, deleting a file through the sub-folders, file times.
#include "core/utilities/utilities_file.h"
#include "tests/core/messages/messages_fixture.h"
#include "runtime/os/clock.h"
#include "runtime/os/files.h"
#include "support/error_of.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QUrl>

namespace {

using namespace kw::core;
using kw::test::errorOf;

// Stands in for the desktop's programs: what would have been opened, and
// the folder the program would have started in.
class OpenRecorder : public QObject {
    Q_OBJECT
public:
    QStringList opened;
    QStringList startedIn;
public slots:
    // QDesktopServices finds this slot by its name and calls it with the URL, which is why the
    // class needs Q_OBJECT and the .moc include at the end.
    void open(const QUrl& url)
    {
        // Canonical paths make the comparison independent of links in the path of the temporary
        // folder.
        opened.append(url.isLocalFile() ? QFileInfo(url.toLocalFile()).canonicalFilePath() : url.toString());
        // The folder has to be noted during the call, since shell_exec changes back before it
        // returns.
        startedIn.append(QDir::current().canonicalPath());
    }
};

class UtilitiesFile : public kwtest::MessagesFixture {
protected:
    void touch(const QString& rel)
    {
        QDir().mkpath(QFileInfo(dir.filePath(rel)).absolutePath());
        QFile f(dir.filePath(rel));
        // A failed ASSERT leaves just this helper; the calling test goes on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    bool exists(const QString& rel) const { return QFileInfo::exists(dir.filePath(rel)); }
};

TEST_F(UtilitiesFile, IniEntriesReadAndWritten)
{
    // This must come before the first writeini, which creates the file.
    EXPECT_EQ(readini("Main", "Host", "settings.ini"), "") << "missing file";
    EXPECT_EQ(writeini("Main", "Host", "  ftp.example.com ", "settings.ini"), "");
    // Section, entry and file name are found in any case, and the blanks around the value are
    // gone.
    EXPECT_EQ(readini("main", "HOST", "SETTINGS.INI"), "ftp.example.com");
    EXPECT_EQ(readini("Main", "Port", "settings.ini"), "") << "missing entry";
    EXPECT_EQ(readini("Other", "Host", "settings.ini"), "") << "missing section";
    writeini("Main", "Long", std::string(2000, 'x'), "settings.ini");
    // A value is cut to 1023 characters on reading; 2000 were written.
    EXPECT_EQ(readini("Main", "Long", "settings.ini").size(), 1023u);
    EXPECT_EQ(errorOf([] { readini("Main", "Host", "..\\outside.ini", kw::rt::Containment::Required); }),
              kw::rt::err::InvalidPath);
}

TEST_F(UtilitiesFile, DeleteAllWalksSixLevelsOfRealFolders)
{
    // Supplies the text that the status line has to show after the deletion.
    useRows({kwtest::row("_01U0IAMH8", "", "", "", "Kwanta", "Removing old files...")});
    touch("read_me.bug");
    touch("a/read_me.bug");
    touch("a/b/c/d/e/f/read_me.bug");   // six levels down
    touch("a/b/c/d/e/f/g/read_me.bug"); // seven: out of reach
    touch("data.old/read_me.bug");      // a folder with an extension is not walked
    touch("keep.txt");
    touch("noext"); // a file without an extension is no folder
    // The three are the file in the start folder, the one in a, and the one in f, the sixth level
    // counted from a.
    EXPECT_EQ(deleteall("read_me.bug"), 3);
    EXPECT_FALSE(exists("read_me.bug"));
    EXPECT_FALSE(exists("a/read_me.bug"));
    EXPECT_FALSE(exists("a/b/c/d/e/f/read_me.bug"));
    EXPECT_TRUE(exists("a/b/c/d/e/f/g/read_me.bug"));
    EXPECT_TRUE(exists("data.old/read_me.bug"));
    EXPECT_TRUE(exists("keep.txt"));
    EXPECT_EQ(ui->status(), "Removing old files...");
    EXPECT_EQ(errorOf([] { deleteall("..\\read_me.bug"); }), kw::rt::err::InvalidPath);
}

TEST_F(UtilitiesFile, DeleteAllPassesFoldersOfTheFileName)
{
    useRows({kwtest::row("_01U0IAMH8", "", "", "", "Kwanta", "Removing old files...")});
    QDir().mkpath(dir.filePath("read_me.bug"));   // a folder where the file would be
    QDir().mkpath(dir.filePath("a/read_me.bug")); // and one in a sub-folder
    touch("a/b/read_me.bug");
    touch("c/read_me.bug");
    touch("notes/notes"); // a folder of the name, walked as any folder
    // The files in a/b and c count. The two folders named read_me.bug are neither erased nor
    // counted, and they do not end the walk: a/b is still reached.
    EXPECT_EQ(deleteall("read_me.bug"), 2);
    EXPECT_TRUE(QFileInfo(dir.filePath("read_me.bug")).isDir());
    EXPECT_TRUE(QFileInfo(dir.filePath("a/read_me.bug")).isDir());
    EXPECT_FALSE(exists("a/b/read_me.bug"));
    EXPECT_FALSE(exists("c/read_me.bug"));
    // The name has no extension, so the folder notes is walked like others: the file inside goes
    // and the folder itself stays.
    EXPECT_EQ(deleteall("notes"), 1);
    EXPECT_TRUE(QFileInfo(dir.filePath("notes")).isDir());
    EXPECT_FALSE(exists("notes/notes"));
}

TEST_F(UtilitiesFile, ShellOpenInTheWorkingFolder)
{
    touch("docbox/Order 1.pdf");
    touch("Order 1.pdf");
    touch("images/logo.png");
    OpenRecorder recorder;
    // While the handlers are set, file and https URLs go to the recorder and no program of the
    // desktop is started.
    for (const char* scheme : {"file", "https"})
        QDesktopServices::setUrlHandler(scheme, &recorder, "open");
    const QString before = QDir::current().canonicalPath();
    const QString root = QDir(dir.path()).canonicalPath();
    // Order 1.pdf exists both in docbox and in the start folder, so the recorded path shows which
    // one was taken. The codes follow ShellExecute, where values above 32 mean success and 2 means
    // file not found; a missing working folder also gives 2.
    struct Case {
        const char* file;
        const char* folder;
        int code;
        QString opened; // empty: nothing opened
        QString startedIn;
    } cases[] = {
        {"Order 1.pdf", "docbox", 33, root + "/docbox/Order 1.pdf", root + "/docbox"},
        {"Order 1.pdf", "DOCBOX\\", 33, root + "/docbox/Order 1.pdf", root + "/docbox"},
        {"Order 1.pdf", "", 33, root + "/Order 1.pdf", before},
        {"images\\logo.png", "docbox", 2, {}, {}} /* looked for in the working folder */,
        {"Order 1.pdf", "missing", 2, {}, {}},
        {"https://example.com/a", "docbox", 33, "https://example.com/a", root + "/docbox"},
    };
    for (const Case& c : cases) {
        // The recorder is shared by the cases, so what an earlier case opened has to be cleared
        // first.
        recorder.opened.clear();
        recorder.startedIn.clear();
        EXPECT_EQ(shell_exec(c.file, c.folder), c.code) << c.file << " in " << c.folder;
        if (c.opened.isEmpty()) {
            EXPECT_TRUE(recorder.opened.isEmpty()) << c.file << " in " << c.folder;
        } else {
            EXPECT_EQ(recorder.opened, QStringList{c.opened}) << c.file << " in " << c.folder;
            EXPECT_EQ(recorder.startedIn, QStringList{c.startedIn}) << c.file << " in " << c.folder;
        }
        // The current folder belongs to the whole process, so it must be restored after failures
        // as well as after successful calls.
        EXPECT_EQ(QDir::current().canonicalPath(), before) << "the process's folder comes back";
    }
    // The recorder is a local object, so the handlers are removed before it goes. The checks in
    // the loop are EXPECT, not ASSERT, so that a failure still gets here.
    for (const char* scheme : {"file", "https"})
        QDesktopServices::unsetUrlHandler(scheme);
}

TEST_F(UtilitiesFile, FoldersFileTimesAndShellOpen)
{
    makedir("outbox\\archive");
    EXPECT_TRUE(exists("outbox/archive"));
    makedir("OUTBOX\\archive"); // already there in another spelling
    // One folder means that the call in upper case found the existing outbox and did not create a
    // second one beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);

    touch("stamp.txt");
    // A day back, so that the time the file got when it was created cannot pass for the one set by
    // ftouch.
    const int64_t local = kw::rt::localNow() - 86400000;
    ftouch("stamp.txt", local);
    const auto utc = kw::rt::fileTimeUtcMs("stamp.txt");
    ASSERT_TRUE(utc);
    // ftouch takes local time while the file system is read in universal time, so the expected
    // value is converted first. One second of tolerance allows for coarser file times.
    EXPECT_NEAR(static_cast<double>(*utc),
                static_cast<double>(kw::rt::unixMsFromDateTime(kw::rt::localToUniversal(local))), 1000.0);

    EXPECT_EQ(shell_exec(""), -1);
    EXPECT_EQ(shell_exec("  "), -1);
    EXPECT_EQ(errorOf([] { shell_exec("stamp.txt", "", "print"); }), kw::rt::err::NotAvailable);
    EXPECT_FALSE(syswind(5).empty());
    EXPECT_EQ(syswind(12345), "");
}

} // namespace

#include "utilities_file_test.moc"

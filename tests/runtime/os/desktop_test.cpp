#include "runtime/os/desktop.h"

#include "support/program_folder_fixture.h"
#include "runtime/value/error.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMimeData>
#include <QStandardPaths>
#include <QSysInfo>
#include <QUrl>

#include <filesystem>

using namespace kw::rt;

namespace {

// Stands in for the desktop's programs: records what would have been opened.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened.append(url); }
};

class DesktopTest : public kw::test::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        for (const char* scheme : {"http", "https", "mailto", "file"})
            QDesktopServices::setUrlHandler(scheme, &recorder_, "open");
    }
    void TearDown() override
    {
        for (const char* scheme : {"http", "https", "mailto", "file"})
            QDesktopServices::unsetUrlHandler(scheme);
        ProgramFolderTest::TearDown();
    }
    UrlRecorder recorder_;
};

TEST_F(DesktopTest, OpensDocumentsAndLinksOnly)
{
    put(native("images/Catalog.PDF"));
    struct Case {
        const char* target;
        int code;
        QString opened; // empty: nothing opened
    } cases[] = {
        {"", shellcode::EmptyName, {}},
        {"   ", shellcode::EmptyName, {}},
        {"https://www.example.com/orders?x=1", shellcode::Success, "https://www.example.com/orders?x=1"},
        {"HTTP://example.com/", shellcode::Success, "http://example.com/"},
        {"mailto:rep@example.com?subject=Order", shellcode::Success, "mailto:rep@example.com?subject=Order"},
        {"IMAGES\\catalog.pdf", shellcode::Success,
         QUrl::fromLocalFile(QString::fromStdString(native("images/Catalog.PDF"))).toString()},
        {"images\\missing.pdf", shellcode::FileNotFound, {}},
    };
    for (const Case& c : cases) {
        recorder_.opened.clear();
        EXPECT_EQ(openWithAssociatedProgram(c.target), c.code) << c.target;
        if (c.opened.isEmpty()) {
            EXPECT_TRUE(recorder_.opened.isEmpty()) << c.target;
        } else {
            ASSERT_EQ(recorder_.opened.size(), 1) << c.target;
            EXPECT_EQ(recorder_.opened[0].toString(), c.opened) << c.target;
        }
    }
    for (const char* refused : {"ftp://host/file.zip", "file:///etc/passwd", "javascript:alert(1)",
                                "smb://server/share", "http://bad host/"}) {
        recorder_.opened.clear();
        try {
            openWithAssociatedProgram(refused);
            ADD_FAILURE() << refused << " was not refused";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), err::InvalidArgument) << refused;
        }
        EXPECT_TRUE(recorder_.opened.isEmpty()) << refused;
    }
    // Files from data stay below the program folder, links there included.
    put(outside("private.pdf"));
    std::filesystem::create_symlink(outside("private.pdf"), native("images/link.pdf"));
    for (const char* refused : {"..\\private.pdf", "C:\\images\\catalog.pdf", "/etc/passwd", "images\\link.pdf"}) {
        recorder_.opened.clear();
        try {
            openWithAssociatedProgram(refused);
            ADD_FAILURE() << refused << " was not refused";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), err::InvalidPath) << refused;
        }
        EXPECT_TRUE(recorder_.opened.isEmpty()) << refused;
    }
}

TEST(Desktop, FoldersAndUserKey)
{
    EXPECT_EQ(specialFolder(5), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString());
    EXPECT_EQ(specialFolder(12345), "");
    const std::string key = userKey();
    EXPECT_EQ(key.rfind(QSysInfo::machineHostName().toStdString() + " # ", 0), 0u) << key;
    EXPECT_GT(key.size(), QSysInfo::machineHostName().size() + 3);
}

TEST(Desktop, ClipboardCarriesHtmlFormat)
{
    setClipboardHtml("<p>Gr\xfc\xdf"
                     "e</p>");
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasHtml());
    EXPECT_EQ(data->html(), QString::fromUtf8("<p>Grüße</p>"));
    EXPECT_FALSE(data->hasText());
    setClipboardText("programmer \xe9");
    EXPECT_EQ(clipboardText(), "programmer \xe9");
    ringBell();
}

} // namespace

#include "desktop_test.moc"

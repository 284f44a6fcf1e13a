// The HTML pane: local pages in their code page, pages that cannot be shown,
// links clicked in a page, pictures, pages from a web server on the loopback
// address, and the pane driven by name.
#include "runtime/ui/html/html_pane.h"

#include "runtime/ui/object_bridge.h"
#include "support/program_folder_fixture.h"

#include <QApplication>
#include <QDesktopServices>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include <filesystem>
#include <map>

namespace kw::rt {
namespace {

// Stands in for the desktop's programs: records what would have been opened.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    // Kept in the order of opening, so tests can match entries to clicks by index.
    QList<QUrl> opened;
public slots:
    // QDesktopServices calls this by the name given to setUrlHandler, so it must remain a slot
    // called open that takes one QUrl.
    void open(const QUrl& url) { opened.append(url); }
};

// A web server on the loopback address answering fixed pages by path.
class PageServer : public QObject {
public:
    struct Answer {
        int status;
        QByteArray type;
        QByteArray body;
    };
    // Keyed by the path as it stands in the request line, leading slash included; a path that is
    // not listed is answered with a 404 page.
    std::map<QByteArray, Answer> pages;

    PageServer()
    {
        // No port is given, so the system picks a free one and url() reads it back from the
        // server.
        server_.listen(QHostAddress::LocalHost);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            // One signal can stand for several waiting connections, hence the loop until none is
            // left.
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                // The request may arrive in pieces. Each socket carries its own text so far as a
                // property, so parallel connections do not mix.
                s->setProperty("request", QByteArray());
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    const QByteArray request = s->property("request").toByteArray() + s->readAll();
                    s->setProperty("request", request);
                    // The blank line ends the request's headers; answering earlier could mean
                    // reading a path that is cut short.
                    if (!request.contains("\r\n\r\n"))
                        return;
                    // In "GET /page.htm HTTP/1.1" the second word, at index 1, is the path.
                    const QByteArray path = request.split(' ').value(1);
                    const auto it = pages.find(path);
                    const Answer a = it == pages.end() ? Answer{404, "text/html", "<p>Not here</p>"} : it->second;
                    s->write("HTTP/1.1 " + QByteArray::number(a.status) + " X\r\nContent-Type: " + a.type +
                             "\r\nContent-Length: " + QByteArray::number(a.body.size()) +
                             "\r\nConnection: close\r\n\r\n" + a.body);
                    // Closes only after the pending bytes are written, so the answer still goes
                    // out whole; the disconnected signal then frees the socket.
                    s->disconnectFromHost();
                });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    std::string url(const char* path) const
    {
        return "http://127.0.0.1:" + std::to_string(server_.serverPort()) + path;
    }

private:
    QTcpServer server_;
};

class HtmlPaneTest : public kw::test::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // While these handlers are set, an address opened through QDesktopServices lands in the
        // recorder instead of starting a real program. The file scheme is needed as well, since
        // documents inside the folder are opened as file addresses.
        for (const char* scheme : {"http", "https", "mailto", "file"})
            QDesktopServices::setUrlHandler(scheme, &recorder, "open");
        pane.resize(400, 300);
        // clickLink aims by the drawn position of the text, so the pane needs its size and layout
        // before a test begins.
        pane.show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The handlers are registered for the whole process and point at this fixture's recorder,
        // which is destroyed with the fixture; left in place, they would outlive it.
        for (const char* scheme : {"http", "https", "mailto", "file"})
            QDesktopServices::unsetUrlHandler(scheme);
        ProgramFolderTest::TearDown();
    }

    QString shown() const { return pane.toPlainText(); }

    // Clicks the link whose text is `text`, where the pane draws it.
    void clickLink(const QString& text)
    {
        const QTextCursor c = pane.document()->find(text);
        ASSERT_FALSE(c.isNull()) << text.toStdString();
        QTextCursor mid(c);
        // Half way through the found text, so that the click falls well inside the link: a match
        // from 10 to 17 gives position 13.
        mid.setPosition((c.selectionStart() + c.selectionEnd()) / 2);
        // cursorRect answers in viewport coordinates, which is why the click is sent to the
        // viewport and not to the pane itself.
        const QPoint at = pane.cursorRect(mid).center();
        QTest::mouseClick(pane.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }

    UrlRecorder recorder;
    // The name is the last step of the path by which the screen test finds the pane. The pane is a
    // plain member, so no parent widget may be left to delete it.
    HtmlPane pane{nullptr, "oleWebCust"};
};

TEST_F(HtmlPaneTest, ShowsALocalPageInItsOwnCodePageAndRunsNoScript)
{
    // No charset is declared. Byte 0x80 is the euro sign in Windows-1252 but a control character
    // in Latin-1, so the expected text tells the two code pages apart.
    put(native("data/QEL/yycurrentcustomer.htm"),
        "<html><head><style>p { color: red }</style><script>document.write('scripted')</script></head>"
        "<body><p>Caf\xE9 Nordwind \x80 5</p><script>alert('x')</script></body></html>");
    // Read as Windows-1252, these two bytes would show as two characters; a single é proves that
    // the declared charset was used.
    put(native("data/QEL/utf8.htm"),
        "<html><head><meta charset=\"utf-8\"></head><body><p>Caf\xC3\xA9</p></body></html>");
    QSignalSpy done(&pane, &HtmlPane::navigated);

    pane.navigate("DATA\\qel\\YYCURRENTCUSTOMER.HTM");
    EXPECT_TRUE(shown().contains(QString::fromUtf8("Café Nordwind € 5")));
    EXPECT_FALSE(shown().contains("scripted"));
    EXPECT_FALSE(shown().contains("alert"));
    EXPECT_FALSE(shown().contains("color"));
    EXPECT_TRUE(pane.showsPage());
    // The location keeps the caller's spelling, although the file was found under another case.
    EXPECT_EQ(pane.location(), "DATA\\qel\\YYCURRENTCUSTOMER.HTM");
    // A local page is finished when navigate returns, so the signal is already there without any
    // waiting.
    ASSERT_EQ(done.count(), 1);
    EXPECT_TRUE(done[0][0].toBool());

    // An absolute path and a file address do as well; a declared charset holds.
    pane.navigate(native("data/QEL/utf8.htm"));
    EXPECT_EQ(shown().trimmed(), QString::fromUtf8("Café"));
    pane.navigate(
        QUrl::fromLocalFile(QString::fromStdString(native("data/QEL/yycurrentcustomer.htm"))).toString().toStdString());
    EXPECT_TRUE(shown().contains("Nordwind"));
}

TEST_F(HtmlPaneTest, APageThatCannotBeShownLeavesANoticeAndRefreshTriesAgain)
{
    put(native("data/QEL/yycurrentcustomer.htm"), "<p>Customer Nordwind</p>");
    std::filesystem::create_directories(native("data/QEL/folder.htm"));
    // In turn: a missing file, no target, blanks only, a scheme the pane does not load, a folder
    // with a page's name, an address without a host, and a drive path that leads to no page.
    const char* targets[] = {"data\\QEL\\yycurrentOrder.htm", "",        "   ",         "ftp://example.com/page.htm",
                             "data\\QEL\\folder.htm",         "http://", "E:\\page.htm"};
    for (const char* target : targets) {
        SCOPED_TRACE(target);
        // Every round starts from a page that did load, so text left over from it would be
        // noticed.
        pane.navigate("data\\QEL\\yycurrentcustomer.htm");
        ASSERT_TRUE(shown().contains("Nordwind"));
        // Created after the good navigation, so it counts the failing one alone.
        QSignalSpy done(&pane, &HtmlPane::navigated);
        pane.navigate(target); // raises nothing
        ASSERT_EQ(done.count(), 1);
        EXPECT_FALSE(done[0][0].toBool());
        EXPECT_FALSE(pane.showsPage());
        // The previous customer is not left on show as if current.
        EXPECT_FALSE(shown().contains("Nordwind"));
        EXPECT_TRUE(shown().contains("The page cannot be shown."));
    }

    // The target is kept: once the page is there, Refresh shows it.
    pane.navigate("data\\QEL\\yycurrentOrder.htm");
    // The file appears only after the failed navigation, so Refresh can find it only through the
    // target the pane kept.
    put(native("data/QEL/yycurrentOrder.htm"), "<p>Order 10023</p>");
    std::vector<Value> none;
    callObjectMethod(&pane, "Refresh", none);
    EXPECT_TRUE(shown().contains("Order 10023"));
    EXPECT_EQ(objectProperty(&pane, "LocationURL").text(), "data\\QEL\\yycurrentOrder.htm");
    // Refresh reads the page afresh.
    put(native("data/QEL/yycurrentOrder.htm"), "<p>Order 10024</p>");
    pane.reload();
    EXPECT_TRUE(shown().contains("Order 10024"));
}

TEST_F(HtmlPaneTest, LinksOpenThroughTheGuardedShellOpenOnly)
{
    put(native("data/QEL/orders/O1.pdf"));
    put(outside("outside.pdf"));
    const QString outsideUrl = QUrl::fromLocalFile(QString::fromStdString(outside("outside.pdf"))).toString();
    put(native("data/QEL/yycurrentcustomer.htm"), "<p><a href=\"orders\\O1.pdf\">InsideLink</a></p>"
                                                  "<p><a href=\"../../../outside.pdf\">UpAndOutLink</a></p>"
                                                  "<p><a href=\"" +
                                                      outsideUrl.toStdString() +
                                                      "\">OutsideUrlLink</a></p>"
                                                      "<p><a href=\"https://example.com/catalog\">WebLink</a></p>"
                                                      "<p><a href=\"javascript:alert(1)\">ScriptLink</a></p>");
    pane.navigate("data\\QEL\\yycurrentcustomer.htm");
    QSignalSpy refused(&pane, &HtmlPane::linkRefused);

    clickLink("InsideLink");
    clickLink("UpAndOutLink");
    clickLink("OutsideUrlLink");
    clickLink("WebLink");
    clickLink("ScriptLink");
    // Five clicks must be fully accounted for: two opened here and three refused below. A link
    // that silently did nothing would upset one of the counts.
    ASSERT_EQ(recorder.opened.size(), 2);
    EXPECT_EQ(recorder.opened[0], QUrl::fromLocalFile(QString::fromStdString(native("data/QEL/orders/O1.pdf"))));
    EXPECT_EQ(recorder.opened[1], QUrl("https://example.com/catalog"));
    ASSERT_EQ(refused.count(), 3);
    // Refusals come in click order: UpAndOutLink is entry 0 and OutsideUrlLink entry 1, whose
    // address is reported as the page wrote it.
    EXPECT_EQ(refused[1][0].toString(), outsideUrl);
    // The page stays as it was.
    EXPECT_TRUE(shown().contains("InsideLink"));
}

// What the page holds for a picture's address: a picture, or nothing.
bool hasPicture(QTextDocument* doc, const QUrl& url)
{
    // The document may hold a pixmap, an image or the undecoded bytes, so each form has its own
    // test. A missing resource ends as an empty byte array, which does not decode.
    const QVariant v = doc->resource(QTextDocument::ImageResource, url);
    if (v.typeId() == QMetaType::QPixmap)
        return !v.value<QPixmap>().isNull();
    if (v.typeId() == QMetaType::QImage)
        return !v.value<QImage>().isNull();
    QImage image;
    return image.loadFromData(v.toByteArray());
}

TEST_F(HtmlPaneTest, PicturesComeFromInsideTheProgramFolderOrThePagesFolder)
{
    QPixmap red(4, 4);
    red.fill(Qt::red);
    std::filesystem::create_directories(native("data/QEL/bitmaps"));
    ASSERT_TRUE(red.save(QString::fromStdString(native("data/QEL/bitmaps/logo.png"))));
    // A real picture, so finding nothing at its address cannot be put down to a damaged file.
    ASSERT_TRUE(red.save(QString::fromStdString(outside("secret.png"))));
    put(native("data/QEL/yycurrentcustomer.htm"), "<p><img src=\"bitmaps/logo.png\"></p>");
    pane.navigate("data\\QEL\\yycurrentcustomer.htm");
    QTextDocument* doc = pane.document();
    EXPECT_TRUE(hasPicture(doc, QUrl("bitmaps/logo.png")));
    // Three steps up from data/QEL pass data and the program folder itself, and so end outside.
    EXPECT_FALSE(hasPicture(doc, QUrl("../../../secret.png")));
    EXPECT_FALSE(hasPicture(doc, QUrl::fromLocalFile(QString::fromStdString(outside("secret.png")))));
    EXPECT_FALSE(hasPicture(doc, QUrl("http://example.com/x.png")));

    // A page kept outside the program folder still shows its own pictures.
    std::filesystem::create_directories(outside("pages"));
    ASSERT_TRUE(red.save(QString::fromStdString(outside("pages/own.png"))));
    put(outside("pages/fallback.htm"), "<p><img src=\"own.png\">Fallback</p>");
    pane.navigate(outside("pages/fallback.htm"));
    EXPECT_TRUE(shown().contains("Fallback"));
    // doc was fetched before this navigation, so the check also relies on the pane keeping the
    // same document from page to page.
    EXPECT_TRUE(hasPicture(doc, QUrl("own.png")));
    // The page's own folder is allowed, but that does not extend to the folder above it, where
    // secret.png does exist.
    EXPECT_FALSE(hasPicture(doc, QUrl("../secret.png")));
}

TEST_F(HtmlPaneTest, AddressesLoadFromTheWeb)
{
    PageServer server;
    server.pages["/page.htm"] = {200, "text/html; charset=utf-8", "<p>From the web: Caf\xC3\xA9</p>"};
    server.pages["/notes.txt"] = {200, "text/plain", "plain <b>text</b>"};
    server.pages["/cat.pdf"] = {200, "application/pdf", "%PDF-1.4"};
    QSignalSpy done(&pane, &HtmlPane::navigated);

    pane.navigate(server.url("/page.htm"));
    // Web pages load through the event loop, so the result has to be awaited. The spy keeps
    // earlier signals, which is why the newest entry is the one read.
    ASSERT_TRUE(done.wait(5000));
    EXPECT_TRUE(done.last()[0].toBool());
    EXPECT_TRUE(shown().contains(QString::fromUtf8("From the web: Café")));

    pane.navigate(server.url("/notes.txt"));
    ASSERT_TRUE(done.wait(5000));
    // Plain text must not be parsed as HTML: the tags stay visible, and the whole text is
    // compared.
    EXPECT_EQ(shown(), "plain <b>text</b>");

    // The 404 answer has an HTML body and the PDF has status 200; either a bad status or an
    // unsuitable type is enough for the notice.
    for (const char* path : {"/missing.htm", "/cat.pdf"}) {
        SCOPED_TRACE(path);
        pane.navigate(server.url(path));
        ASSERT_TRUE(done.wait(5000));
        EXPECT_FALSE(done.last()[0].toBool());
        EXPECT_TRUE(shown().contains("The page cannot be shown."));
    }

    // A page asked for later wins over one still loading.
    put(native("data/QEL/local.htm"), "<p>Local page</p>");
    done.clear();
    pane.navigate(server.url("/page.htm"));
    pane.navigate("data\\QEL\\local.htm");
    // Gives the overtaken web answer time to arrive. The count must still be 1, from the local
    // page, so the older request neither signals nor replaces the text.
    QTest::qWait(200);
    EXPECT_EQ(done.count(), 1);
    EXPECT_TRUE(shown().contains("Local page"));
}

TEST_F(HtmlPaneTest, TheScreenHidesShowsAndNavigatesItByName)
{
    QWidget screen;
    screen.setObjectName("frm_mainscreen");
    auto* holder = new QWidget(&screen);
    holder->setObjectName("CntCurrentCustomer");
    pane.setParent(holder);
    screen.show();
    put(native("data/QEL/yycurrentcustomer.htm"), "<p>Customer Nordwind</p>");

    setObjectPropertyByPath(&screen, "CntCurrentCustomer.oleWebCust.Visible", Value::logical(false));
    EXPECT_FALSE(pane.isVisible());
    std::vector<Value> target{Value::character("data\\QEL\\yycurrentcustomer.htm")};
    // The page is loaded while the pane is hidden and must be there once it is made visible again.
    callObjectMethod(resolveObjectPath(&screen, "CntCurrentCustomer.oleWebCust"), "Navigate", target);
    setObjectPropertyByPath(&screen, "CntCurrentCustomer.oleWebCust.Visible", Value::logical(true));
    EXPECT_TRUE(pane.isVisible());
    EXPECT_TRUE(shown().contains("Nordwind"));
    // The screen deletes its children when it goes out of scope. The pane is a member of the
    // fixture, so it must be detached first or it would be destroyed twice.
    pane.setParent(nullptr);
}

} // namespace
} // namespace kw::rt

#include "html_pane_test.moc"

// Which links of a pane's page may open, and as what.
#include "runtime/ui/html/html_links.h"

#include "runtime/os/paths.h"
#include "support/program_folder_fixture.h"

#include <QUrl>

#include <filesystem>

namespace kw::rt {
namespace {

// Each test starts from one page in data/QEL, with files on both sides of the program folder's
// edge, so a link's answer depends on where its address finally leads.
class HtmlLinks : public kw::test::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        put(native("data/QEL/yycurrentcustomer.htm"), "<html></html>");
        put(native("data/QEL/orders/O1.pdf"));
        put(native("images/Cat.jpg"));
        put(outside("outside.pdf"));
        // The link's own path lies beside the page while its target lies outside, so a check of
        // the spelled path alone would accept it.
        std::filesystem::create_symlink(outside("outside.pdf"), native("data/QEL/escape.pdf"));
        std::filesystem::create_directories(outside("drive"));
        put(outside("drive/x.pdf"));
        // One drive leads out of the folder and one into it. A drive path must therefore be judged
        // by what the drive is mapped to; E stays unmapped for a third case.
        mapDrive('C', outside("drive"));
        mapDrive('D', native("images"));
        // Relative addresses count from this page: ../../IMAGES/cat.jpg climbs from data/QEL to
        // the program folder and then goes down into images.
        page = QUrl::fromLocalFile(QString::fromStdString(native("data/QEL/yycurrentcustomer.htm")));
    }
    QUrl page;
};

TEST_F(HtmlLinks, AddressesOpenFilesOnlyInsideTheProgramFolder)
{
    // Files are handed on by their name below the program folder.
    const std::string o1 = "data\\QEL\\orders\\O1.pdf";
    const std::string cat = "images\\Cat.jpg";
    const QString outsideUrl = QUrl::fromLocalFile(QString::fromStdString(outside("outside.pdf"))).toString();
    const QString insideUrl = QUrl::fromLocalFile(QString::fromStdString(native("images/Cat.jpg"))).toString();
    struct Case {
        QString href;
        LinkAction action;
        std::string target;
    } cases[] = {
        {"#top", LinkAction::Anchor, "top"},
        {"https://example.com/a?b=1", LinkAction::Open, "https://example.com/a?b=1"},
        {"MAILTO:rep@example.com", LinkAction::Open, "mailto:rep@example.com"},
        {"orders/o1.pdf", LinkAction::Open, o1},  // found whatever the case
        {"orders\\O1.PDF", LinkAction::Open, o1}, // spelled the Windows way
        {" ../../IMAGES/cat.jpg ", LinkAction::Open, cat},
        {insideUrl, LinkAction::Open, cat},
        {"D:\\CAT.JPG", LinkAction::Open, cat}, // a drive mapped into the folder
        {"orders/none.pdf", LinkAction::Refuse, ""},
        {"../../../outside.pdf", LinkAction::Refuse, ""},
        {outsideUrl, LinkAction::Refuse, ""},
        {"escape.pdf", LinkAction::Refuse, ""}, // a link inside that leads outside
        {"C:\\x.pdf", LinkAction::Refuse, ""},  // a drive mapped elsewhere
        {"E:\\x.pdf", LinkAction::Refuse, ""},  // a drive not mapped
        {"file:///etc/passwd", LinkAction::Refuse, ""},
        {"javascript:alert(1)", LinkAction::Refuse, ""},
        {"ftp://example.com/x", LinkAction::Refuse, ""},
        {"", LinkAction::Refuse, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.href.toStdString());
        const LinkDecision d = decideLink(c.href, page);
        EXPECT_EQ(d.action, c.action);
        // Compared for refusals too: a refused link must hand back an empty target, so a caller
        // cannot open it by mistake.
        EXPECT_EQ(d.target, c.target);
    }
}

TEST_F(HtmlLinks, APageFromTheWebOpensAddressesOnly)
{
    const QUrl web("https://example.com/dir/p.htm");
    const QString insideUrl = QUrl::fromLocalFile(QString::fromStdString(native("images/Cat.jpg"))).toString();
    // A relative address on a web page stays a web address: x.htm beside dir/p.htm becomes
    // dir/x.htm on the same host.
    EXPECT_EQ(decideLink("x.htm", web).target, "https://example.com/dir/x.htm");
    EXPECT_EQ(decideLink("x.htm", web).action, LinkAction::Open);
    // The test above opens this same file address and the D: path from a local page; here only the
    // page's origin differs, and that alone refuses them.
    EXPECT_EQ(decideLink(insideUrl, web).action, LinkAction::Refuse);
    EXPECT_EQ(decideLink("D:\\CAT.JPG", web).action, LinkAction::Refuse);
}

} // namespace
} // namespace kw::rt

// Sub-list pages published for the web: picture references rewritten to
// the host, the host escaped, nothing written without a host, and the .SPL
// kept until its page is written.
#include "core/vendor_setup/representative.h"
#include "management/printing/spl2htm.h"
#include "runtime/os/files.h"
#include "runtime/os/paths.h"
#include "runtime/store/ini_file.h"
#include "support/demo_program_fixture.h"

#include <filesystem>

namespace kw::test {
namespace {

using kw::management::publishedPage;

// The helpers take the program's own backslash paths and go through its file routines, so the
// tests name files just as the code under test does.
class SubListPages : public DemoRuntimeTest {
protected:
    static void put(const std::string& path, const std::string& text) { kw::rt::writeWholeFile(path, text); }
    static bool exists(const std::string& path) { return kw::rt::fileExists(path); }
    static std::string read(const std::string& path) { return kw::rt::readWholeFile(path); }
};

// The page names the vendor folder in lower case with backslashes; the address has the vendor code
// as passed, with forward slashes. The QAZ row expects https where the QEL rows expect http.
TEST(PublishedPage, PictureReferencesOfTheVendorBecomeWebAddresses)
{
    struct Case {
        const char* vendor;
        const char* host;
        const char* page;
        const char* published;
    };
    // In the last row the quote and the angle brackets of the host turn into %22, %3E and %3C,
    // while its slash stays, as do the colon and slash of the QAZ host.
    const std::vector<Case> cases = {
        {"QEL", "www.example.com", "<img src=data\\qel\\images\\cap.jpg>",
         "<img src=http://www.example.com/data/QEL/images/cap.jpg>"},
        {"QEL", "www.example.com", "<img src=data\\qel\\bitmaps\\logo.bmp><img src=data\\qel\\images\\a.jpg>",
         "<img src=http://www.example.com/data/QEL/bitmaps/logo.bmp><img "
         "src=http://www.example.com/data/QEL/images/a.jpg>"},
        // Quoted or in capitals: left as they are.
        {"QEL", "www.example.com", "<img src=\"data\\qel\\images\\a.jpg\"><img src=data\\QEL\\images\\b.jpg>",
         "<img src=\"data\\qel\\images\\a.jpg\"><img src=data\\QEL\\images\\b.jpg>"},
        {"QAZ", "shop.example.com:8080/kw", "<img src=data\\qaz\\images\\x.png>",
         "<img src=https://shop.example.com:8080/kw/data/QAZ/images/x.png>"},
        // A host cannot end the attribute or add markup.
        {"QEL", "evil.com\"><script>x</script>", "<img src=data\\qel\\images\\a.jpg>",
         "<img src=http://evil.com%22%3E%3Cscript%3Ex%3C/script%3E/data/QEL/images/a.jpg>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(publishedPage(c.page, c.vendor, c.host), c.published) << c.page;
}

TEST_F(SubListPages, EachSubListBecomesAPageAndGoesOnceThePageIsWritten)
{
    // The blanks and the line end around the host must be trimmed, or they would land inside the
    // picture addresses expected below.
    put("data\\QEL\\yyhtpdir.ini", "  www.example.com  \r\n");
    put("data\\QEL\\sublists\\CAPS.SPL", "<img src=data\\qel\\images\\cap.jpg>");
    // A sub-list without pictures still becomes a page and counts towards the 2, and the
    // lower-case extension is found as well.
    put("data\\QEL\\sublists\\Polos.spl", "<p>no pictures</p>");
    EXPECT_EQ(kw::management::spl2htm(), 2);
    EXPECT_EQ(read("data\\QEL\\sublists\\CAPS.htm"), "<img src=http://www.example.com/data/QEL/images/cap.jpg>");
    EXPECT_EQ(read("data\\QEL\\sublists\\Polos.htm"), "<p>no pictures</p>");
    EXPECT_TRUE(kw::rt::listFolder("data\\QEL\\sublists\\*.SPL").empty());
    EXPECT_EQ(kw::management::spl2htm(), 0) << "a second run finds nothing";

    // A page that cannot be written keeps its sub-list.
    put("data\\QEL\\sublists\\HATS.SPL", "<img src=data\\qel\\images\\hat.jpg>");
    // A folder that already bears the page's name makes the write fail, which is how this test
    // brings about the error.
    std::filesystem::create_directories(kw::rt::resolveForCreate("data\\QEL\\sublists\\HATS.htm"));
    // The result counts pages written, not sub-lists found, so the failed one gives 0.
    EXPECT_EQ(kw::management::spl2htm(), 0);
    EXPECT_TRUE(exists("data\\QEL\\sublists\\HATS.SPL"));
    // The failure is told in the status line, with the name of the sub-list that stays behind.
    EXPECT_NE(ui_->status().find("HATS.SPL"), std::string::npos) << ui_->status();
}

TEST_F(SubListPages, WithoutAHostNothingIsWritten)
{
    put("data\\QEL\\sublists\\CAPS.SPL", "<img src=data\\qel\\images\\cap.jpg>");
    // The box has to be announced before the call that raises it.
    ui_->expectBox(1, "No web host");
    EXPECT_EQ(kw::management::spl2htm(), 0);
    EXPECT_TRUE(exists("data\\QEL\\sublists\\CAPS.SPL"));
    EXPECT_FALSE(exists("data\\QEL\\sublists\\CAPS.htm"));

    // The installation's publishing host serves when the vendor has no
    // address file.
    kw::rt::writeIniValue(kw::core::kInstallationSettings, "Publishing", "Host", "pub.example.com");
    // The input is the sub-list kept by the refused run above, which can therefore be published
    // once a host is known. No further box is announced for this run.
    EXPECT_EQ(kw::management::spl2htm(), 1);
    EXPECT_EQ(read("data\\QEL\\sublists\\CAPS.htm"), "<img src=http://pub.example.com/data/QEL/images/cap.jpg>");
}

} // namespace
} // namespace kw::test

// The "HTML Format" clipboard data: the header's offsets for a fragment and
// for whole pages (a capitalised <HTML> included), and the clipboard taking
// the HTML with no plain-text form.
#include "management/printing/html_clipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include <gtest/gtest.h>

#include <string>

namespace kw::test {
namespace {

using kw::management::htmlClipboardData;

// Checks the clipboard text by reading the four offsets back out of its header and cutting the
// data at those places, so the numbers are tested against the bytes they point at. headerOf() does
// the reading for both a wrapped fragment and a whole page. The last test puts HTML on the real
// clipboard and looks at what it offers.
struct Header {
    size_t startHtml, endHtml, startFragment, endFragment;
};

// Each offset is eight digits straight after its label, so "00000117" reads as 117. The colon in
// the label keeps "StartFragment:" from matching the marker comment of the same name.
Header headerOf(const std::string& data)
{
    auto number = [&](const char* label) {
        const size_t at = data.find(label);
        EXPECT_NE(at, std::string::npos) << label;
        return static_cast<size_t>(std::stoul(data.substr(at + std::string(label).size(), 8)));
    };
    return {number("StartHTML:"), number("EndHTML:"), number("StartFragment:"), number("EndFragment:")};
}

TEST(HtmlClipboard, AFragmentIsWrappedAndItsOffsetsPointAtTheMarkers)
{
    const std::string text = "<b>Order</b> 10001";
    const std::string data = htmlClipboardData(text);
    EXPECT_EQ(data.rfind("Format:HTML Format\r\nVersion:0.9\r\nStartHTML:", 0), 0u);
    const Header h = headerOf(data);
    // The header has a fixed length because its offsets are padded: 20 + 13 + 20 + 18 + 24 + 22 =
    // 117 bytes, line ends included.
    EXPECT_EQ(h.startHtml, 117u) << "six header lines";
    EXPECT_EQ(data.substr(h.startHtml, 14), "<html><body>\r\n");
    EXPECT_EQ(h.startFragment, h.startHtml + 14);
    EXPECT_EQ(data.substr(h.startFragment, 28), "<!-- ---StartFragment--- -->");
    // 44 is the 14-byte opening, the 28-byte start marker and a line end of 2. The 18-byte text
    // thus starts at 161, the end marker at 117 + 46 + 18 = 181, and the data ends 43 bytes later
    // at 224, the closing NUL counted.
    EXPECT_EQ(data.substr(h.startHtml + 44, text.size()), text);
    EXPECT_EQ(h.endFragment, h.startHtml + 46 + text.size());
    EXPECT_EQ(data.substr(h.endFragment, 26), "<!-- ---EndFragment--- -->");
    EXPECT_EQ(h.endHtml, h.endFragment + 43);
    EXPECT_EQ(h.endHtml, data.size());
    EXPECT_EQ(data.back(), '\0');
}

TEST(HtmlClipboard, AWholePageIsKeptAndItsBodyMarkedInAnyCase)
{
    struct Case {
        std::string page;
        std::string fragment; // what lies between StartFragment and EndFragment
    };
    // The second page has 17 bytes before its tag, so StartHTML must be 117 + 17 = 134. The third
    // has no body, and its fragment is what the html tags enclose.
    const std::vector<Case> cases = {
        {"<html><body><p>Order</p></body></html>", "<p>Order</p>"},
        {"<!DOCTYPE html>\r\n<HTML><BODY bgcolor=white>Order 10001</BODY></HTML>", "Order 10001"},
        {"<Html><table><tr><td>1</td></tr></table></Html>", "<table><tr><td>1</td></tr></table>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        const std::string data = htmlClipboardData(c.page);
        const Header h = headerOf(data);
        EXPECT_EQ(data.find("StartFragment--- -->"), std::string::npos) << "no wrappers for a page";
        EXPECT_EQ(data.substr(117, c.page.size()), c.page) << "the page unchanged";
        EXPECT_TRUE(data.compare(h.startHtml, 5, "<html") == 0 || data.compare(h.startHtml, 5, "<HTML") == 0 ||
                    data.compare(h.startHtml, 5, "<Html") == 0)
            << "StartHTML finds the tag whatever its case";
        ASSERT_LE(h.startFragment, h.endFragment);
        EXPECT_EQ(data.substr(h.startFragment, h.endFragment - h.startFragment), c.fragment);
        EXPECT_EQ(h.endHtml, data.size());
    }
}

TEST(HtmlClipboard, TheClipboardTakesHtmlOnly)
{
    ASSERT_TRUE(kw::management::copy_html_to_clipboard("<b>Order</b> 10001"));
    // The clipboard owns this object, so the test must not delete it.
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasHtml());
    EXPECT_EQ(data->html(), QStringLiteral("<b>Order</b> 10001"));
    EXPECT_FALSE(data->hasText()) << "no plain-text form";
}

} // namespace
} // namespace kw::test

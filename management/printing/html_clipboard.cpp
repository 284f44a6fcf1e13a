/*
 * Builds the clipboard form of an HTML text and places it on the system clipboard. The header is
 * written first with zeros as offsets, the HTML is appended, and the real positions are then
 * written over the zeros. On Windows these assembled bytes are used; elsewhere Qt gets the HTML
 * itself.
 */
#include "management/printing/html_clipboard.h"

#include "runtime/value/codepage.h"
#include "runtime/value/text_case.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <cstdio>

namespace kw::management {

namespace {

constexpr std::string_view kStartMarker = "<!-- ---StartFragment--- -->";
constexpr std::string_view kEndMarker = "<!-- ---EndFragment--- -->";

// Offset of `what` in `text` from `from` on, letters compared without case.
size_t findNoCase(const std::string& text, std::string_view what, size_t from = 0)
{
    // Lowering ASCII letters keeps the length, so the position found also holds in the original
    // text.
    return rt::lowerAscii(text).find(rt::lowerAscii(what), from);
}

// Just after the '>' that closes the tag beginning at `at`.
size_t afterTag(const std::string& text, size_t at)
{
    // A tag that is never closed yields the end of the text.
    const size_t close = text.find('>', at);
    return close == std::string::npos ? text.size() : close + 1;
}

void writeOffset(std::string& data, std::string_view label, size_t value)
{
    char digits[16];
    std::snprintf(digits, sizeof digits, "%08zu", value);
    // Eight zeros give way to eight digits, so the length stays the same and offsets already
    // measured remain right: 131 is written as 00000131.
    data.replace(data.find(label) + label.size(), 8, digits);
}

} // namespace

std::string htmlClipboardData(std::string_view htmlIn)
{
    const std::string html(htmlIn);
    const bool page = findNoCase(html, "<html") != std::string::npos;
    std::string data = "Format:HTML Format\r\n"
                       "Version:0.9\r\n"
                       "StartHTML:00000000\r\n"
                       "EndHTML:00000000\r\n"
                       "StartFragment:00000000\r\n"
                       "EndFragment:00000000\r\n";
    const size_t header = data.size();
    size_t startFragment = 0, endFragment = 0;
    if (page) {
        data += html;
        const size_t body = findNoCase(data, "<body", header);
        // The "<html" search cannot fail here, since page is true only when that text was found.
        const size_t open = body != std::string::npos ? body : findNoCase(data, "<html", header);
        startFragment = afterTag(data, open);
        const size_t close = findNoCase(data, body != std::string::npos ? "</body" : "</html", startFragment);
        endFragment = close == std::string::npos ? data.size() : close;
    } else {
        data += "<html><body>\r\n";
        startFragment = data.size();
        data += std::string(kStartMarker) + "\r\n" + html + "\r\n";
        endFragment = data.size();
        data += std::string(kEndMarker) + "\r\n</body></html>";
    }
    // Added before EndHTML is measured, because that offset counts the zero byte.
    data.push_back('\0');
    writeOffset(data, "StartHTML:", findNoCase(data, "<html", header));
    writeOffset(data, "EndHTML:", data.size());
    writeOffset(data, "StartFragment:", startFragment);
    writeOffset(data, "EndFragment:", endFragment);
    return data;
}

bool copy_html_to_clipboard(std::string_view html)
{
    // The clipboard needs a GUI application, so a console run or a missing application object
    // answers false here.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return false;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return false;
    auto* data = new QMimeData;
#ifdef Q_OS_WIN
    // Windows takes the assembled format as it stands.
    const std::string bytes = htmlClipboardData(html);
    // The length is passed explicitly so that the closing zero byte is kept.
    data->setData(QStringLiteral("application/x-qt-windows-mime;value=\"HTML Format\""),
                  QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
#else
    // Elsewhere HTML travels as text/html, which carries no offsets.
    data->setHtml(rt::toQString(html));
#endif
    // The clipboard takes ownership of data, so it is not deleted here.
    clipboard->setMimeData(data);
    return true;
}

} // namespace kw::management

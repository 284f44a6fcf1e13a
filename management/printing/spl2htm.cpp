/*
 * Turns sub-list files into web pages and removes each source once its page is proven on disk.
 * spl2htm finds the host first, then runs each file through publishedPage, writes the result,
 * reads it back and erases the source. A file that fails is kept and named in the status line, and
 * the others still go through.
 */
#include "management/printing/spl2htm.h"

#include "core/messages/messages.h"
#include "core/startup/startup_tables.h"
#include "core/vendor_setup/representative.h"
#include "runtime/os/files.h"
#include "runtime/store/ini_file.h"
#include "runtime/ui/ui.h"
#include "runtime/value/error.h"
#include "runtime/value/text_case.h"
#include "runtime/value/text_trim.h"

#include <QByteArray>

namespace kw::management {

namespace {

// The text searched for must not be empty, or the loop would not end. The search goes on behind
// the inserted text, so a replacement that contains the searched text is not replaced again.
void replaceAll(std::string& text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

std::string encodedHost(std::string_view host)
{
    // The characters : / [ ] @ stay as they are, so a port or a bracketed address survives; a
    // quote becomes %22 and a blank %20.
    const QByteArray raw(host.data(), static_cast<qsizetype>(host.size()));
    return QByteArray(raw.toPercentEncoding(":/[]@")).toStdString();
}

void status(const std::string& text)
{
    if (rt::hasUi())
        rt::ui().setStatus(text);
}

} // namespace

std::string publishingHost()
{
    // A first line that was read wins even when it is blank: the answer is then "" and the
    // installation setting is not consulted.
    if (const std::optional<std::string> line = rt::readFirstLine(core::vc_id_path() + "\\yyhtpdir.ini"))
        return rt::trimmed(*line);
    return rt::trimmed(rt::readIniValue(core::kInstallationSettings, kPublishingSection, kPublishingHostKey));
}

std::string publishedPage(std::string_view page, std::string_view vendorIn, std::string_view host)
{
    const std::string vendor = rt::trimmed(vendorIn);
    const std::string scheme = vendor == "QAZ" ? "https" : "http";
    const std::string web = "src=" + scheme + "://" + encodedHost(host) + "/data/" + vendor + "/";
    const std::string local = "src=data\\" + rt::lowerAscii(vendor) + "\\";
    std::string out(page);
    for (const char* folder : {"images", "bitmaps"})
        replaceAll(out, local + folder + "\\", web + folder + "/");
    return out;
}

int spl2htm()
{
    const std::string host = publishingHost();
    if (host.empty()) {
        core::messbox("_KW8SPLHST");
        return 0;
    }
    const std::string vendor = core::vendorText("v_id");
    const std::string folder = core::vc_id_path() + "\\SUBLISTS\\";
    int converted = 0;
    std::string failed;
    for (const rt::DirEntry& e : rt::listFolder(folder + "*.SPL")) {
        const std::string source = folder + e.actualName;
        const size_t dot = e.actualName.find_last_of('.');
        // Only the last extension is exchanged: A.B.SPL gives A.B.htm.
        const std::string target = folder + e.actualName.substr(0, dot) + ".htm";
        try {
            const std::string page = publishedPage(rt::readWholeFile(source), vendor, host);
            rt::writeWholeFile(target, page);
            // The sub-list goes only once its page is there whole.
            if (rt::readWholeFile(target) != page)
                throw rt::RuntimeError(rt::err::FileAccessDenied, "The page " + target + " did not read back.");
            rt::eraseFile(source);
            // Reached only when the erase raised no error, so a page whose source could not be
            // removed counts as failed.
            ++converted;
        } catch (const rt::RuntimeError&) {
            failed += (failed.empty() ? "" : ", ") + e.actualName;
        }
    }
    if (!failed.empty())
        status("These sub-lists could not be published and were kept: " + failed);
    return converted;
}

} // namespace kw::management

/*
 * Sends GET and POST requests over a libcurl handle that is made on first use and then kept. A
 * request goes through start, which clears the last answer and resets the handle, then the
 * method's own options, beginTransfer and run, which judges the result. During the transfer onBody
 * sends the bytes to body_ or, for a download, to the StagedFile behind sink_. Fields collect in
 * parts_ until a post takes them all, whether or not it succeeds.
 */
#include "runtime/net/http_client.h"

#include "runtime/net/staged_file.h"
#include "runtime/os/curl_easy.h"
#include "runtime/os/paths.h"
#include "runtime/os/web_post.h"
#include "runtime/value/codepage.h"
#include "runtime/value/error.h"

#include <QFileInfo>

namespace kw::rt {

namespace {

// An answer kept in memory; files come with Download.
constexpr qsizetype kMaxAnswer = 64 * 1024 * 1024;
// What is kept of an error page that Download receives.
constexpr qsizetype kMaxErrorPage = 64 * 1024;

// Covers failures of the transfer itself. An answer such as 404 is a complete transfer to libcurl
// and is judged by its status in run.
std::string reason(CURLcode rc, const CurlEasy& easy)
{
    switch (rc) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT: return "the server could not be reached";
    case CURLE_OPERATION_TIMEDOUT: return "the server did not answer in time";
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE: return "the server's certificate could not be verified";
    case CURLE_WRITE_ERROR: return "the answer could not be stored";
    case CURLE_READ_ERROR: return "a file to send could not be read";
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING: return "the connection was cut (" + easy.failure(rc) + ")";
    default: return easy.failure(rc);
    }
}

} // namespace

HttpClient::HttpClient(QObject* parent) : TransferObject(parent) {}

HttpClient::~HttpClient() = default;

// May be called many times for one answer. Returning anything but the number of bytes offered
// makes libcurl stop with CURLE_WRITE_ERROR.
size_t HttpClient::onBody(char* data, size_t size, size_t count, void* self)
{
    auto* c = static_cast<HttpClient*>(self);
    const size_t n = size * count;
    long status = 0;
    curl_easy_getinfo(c->easy_->get(), CURLINFO_RESPONSE_CODE, &status);
    // The status is known before the body arrives, so a 200 goes to the file while a 404 page goes
    // to body_ and never reaches the file.
    if (c->sink_ && status >= 200 && status < 300)
        return c->sink_->write(data, n) ? n : 0;
    const qsizetype limit = c->sink_ ? kMaxErrorPage : kMaxAnswer;
    if (c->body_.size() + static_cast<qsizetype>(n) > limit) {
        if (c->sink_) {
            // With 60 KiB kept and 10 KiB arriving, 4 KiB are added and the rest is dropped.
            // Claiming all of it keeps the transfer going, so run can report the status instead of
            // a write error.
            c->body_.append(data, limit - c->body_.size());
            return n; // the rest of an error page is not wanted
        }
        // Tells run that this write error came from the size limit, so it can advise a download.
        c->bodyTooLong_ = true;
        return 0;
    }
    c->body_.append(data, static_cast<qsizetype>(n));
    return n;
}

// Must succeed before a method touches easy_, which is null until the first request. Get and
// Download follow redirects; the posts do not, so a 302 answer to a post is reported as a failure
// with that status.
bool HttpClient::start(const std::string& url, bool followRedirects)
{
    body_.clear();
    status_ = 0;
    bodyTooLong_ = false;
    if (!isWebAddress(url))
        return fail("Only http and https addresses can be requested, not \"" + shownAddress(url) + "\".");
    try {
        if (!easy_)
            easy_ = std::make_unique<CurlEasy>();
        easy_->reset();
    } catch (const RuntimeError& e) {
        return fail(e.what());
    }
    CURL* h = easy_->get();
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    setProtocols(h, "http,https", followRedirects);
    setTimeouts(h, timeoutSeconds(), 0, timeoutSeconds());
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &HttpClient::onBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, this);
    return true;
}

bool HttpClient::run(const std::string& what, const std::string& url)
{
    CURL* h = easy_->get();
    // No "Expect: 100-continue" wait: simple form scripts do not answer it.
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(curl_slist_append(nullptr, "Expect:"),
                                                                        &curl_slist_free_all);
    // libcurl keeps only the pointer, so the list must live until the transfer is over.
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
    const CURLcode rc = curl_easy_perform(h);
    const bool cancelled = endTransfer();
    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    // Set on failure too; it stays 0 when no answer arrived.
    status_ = static_cast<int>(status);
    const std::string where = what + " " + shownAddress(url);
    if (rc != CURLE_OK) {
        // The specific causes come first, because libcurl's code alone cannot tell a failed
        // handler from a cancel, or a full body_ from another write error.
        if (rc == CURLE_ABORTED_BY_CALLBACK && !handlerFailure().empty())
            return fail(where + " failed: " + handlerFailure());
        if (rc == CURLE_ABORTED_BY_CALLBACK && cancelled)
            return fail(where + " was cancelled.");
        if (bodyTooLong_)
            return fail(where + " failed: the answer is too long to keep; download it to a file.");
        return fail(where + " failed: " + reason(rc, *easy_) + ".");
    }
    // The body is kept, so the server's error page can still be read after the false.
    if (status_ < 200 || status_ >= 300)
        return fail(where + " failed: the server answered with status " + std::to_string(status_) + ".");
    return succeed();
}

bool HttpClient::Get(const QString& url)
{
    const std::string u = fromQString(url);
    if (!start(u, true))
        return false;
    curl_easy_setopt(easy_->get(), CURLOPT_HTTPGET, 1L);
    beginTransfer(*easy_, 0, true);
    return run("Requesting", u);
}

bool HttpClient::Download(const QString& url, const QString& localFile)
{
    const std::string u = fromQString(url);
    const std::string local = fromQString(localFile);
    if (!start(u, true))
        return false;
    std::unique_ptr<StagedFile> staged;
    try {
        const std::string native = resolveForCreate(local);
        if (!QFileInfo(QFileInfo(QString::fromStdString(native)).path()).isDir())
            return fail("Downloading " + shownAddress(u) + " failed: the folder of " + local + " does not exist.");
        staged = std::make_unique<StagedFile>(native);
    } catch (const RuntimeError& e) {
        return fail("Downloading " + shownAddress(u) + " failed: " + e.what());
    }
    curl_easy_setopt(easy_->get(), CURLOPT_HTTPGET, 1L);
    beginTransfer(*easy_, 0, true);
    // sink_ only borrows the file, so it is set just around run and cleared before any return.
    // Left set, it would point a later Get at a destroyed StagedFile.
    sink_ = staged.get();
    const bool ok = run("Downloading", u);
    sink_ = nullptr;
    if (!ok)
        return false;
    curl_off_t expected = -1;
    curl_easy_getinfo(easy_->get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &expected);
    // An unknown length is -1 and skips the check. A short file returns here, before commit can
    // give it its final name.
    if (expected >= 0 && expected != staged->written())
        return fail("Downloading " + shownAddress(u) + " failed: the connection was cut.");
    try {
        staged->commit();
    } catch (const RuntimeError& e) {
        return fail("Downloading " + shownAddress(u) + " failed: " + e.what());
    }
    return succeed();
}

void HttpClient::AddField(const QString& name, const QString& value)
{
    parts_.push_back({fromQString(name), fromQString(value), false});
}

bool HttpClient::AddFile(const QString& name, const QString& localFile)
{
    const std::string local = fromQString(localFile);
    std::optional<std::string> native;
    try {
        native = resolveExisting(local);
    } catch (const RuntimeError& e) {
        return fail(e.what());
    }
    if (!native || !QFileInfo(QString::fromStdString(*native)).isFile())
        return fail("The file " + local + " does not exist.");
    // For a file the value is its resolved path, not its content. The content is read when the
    // post is sent, so later changes to the file still count.
    parts_.push_back({fromQString(name), *native, true});
    return succeed();
}

void HttpClient::ClearFields() { parts_.clear(); }

bool HttpClient::PostMultipart(const QString& url)
{
    // Emptied before anything can fail, so even a refused address uses up the fields and the next
    // post begins with none.
    const std::vector<Part> parts = std::exchange(parts_, {});
    const std::string u = fromQString(url);
    if (!start(u, false))
        return false;
    curl_mime* mime = easy_->newMime();
    double size = 0;
    for (const Part& p : parts) {
        curl_mimepart* part = curl_mime_addpart(mime);
        curl_mime_name(part, p.name.c_str());
        if (p.file) {
            // A file that has vanished since AddFile stops the post here, before anything is sent.
            if (curl_mime_filedata(part, p.value.c_str()) != CURLE_OK)
                return fail("The file " + platformFromNative(p.value) + " could not be read.");
            // The name the server sees, as the program spells it.
            curl_mime_filename(part, QFileInfo(QString::fromStdString(p.value)).fileName().toUtf8().constData());
            // Counts contents only: a 5-byte field and a 1000-byte file give 1005, while the
            // boundaries and part headers come on top.
            size += static_cast<double>(QFileInfo(QString::fromStdString(p.value)).size());
        } else {
            // Passing the length keeps zero bytes inside a value.
            curl_mime_data(part, p.value.data(), p.value.size());
            size += static_cast<double>(p.value.size());
        }
    }
    curl_easy_setopt(easy_->get(), CURLOPT_MIMEPOST, mime);
    beginTransfer(*easy_, size, true);
    return run("Posting to", u);
}

bool HttpClient::PostForm(const QString& url)
{
    const std::vector<Part> parts = std::exchange(parts_, {});
    const std::string u = fromQString(url);
    FormFields fields;
    for (const Part& p : parts) {
        // Refused before start, so the previous answer and status stay, but the collected fields
        // are already gone.
        if (p.file)
            return fail("Files can only be sent by a multipart post.");
        fields.emplace_back(p.name, p.value);
    }
    if (!start(u, false))
        return false;
    const std::string body = urlEncodeFields(fields);
    // The size has to be set before COPYPOSTFIELDS, which uses it to know how many bytes to copy.
    // After the copy, body need not outlive the request.
    curl_easy_setopt(easy_->get(), CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(easy_->get(), CURLOPT_COPYPOSTFIELDS, body.c_str());
    beginTransfer(*easy_, static_cast<double>(body.size()), true);
    return run("Posting to", u);
}

} // namespace kw::rt

/*
 * Builds and sends one web request per call through libcurl and hands back the status and body.
 * Each request function checks the address, sets its own method and body on a fresh CurlEasy, and
 * leaves the common options and the transfer to perform. The call blocks until the transfer ends,
 * and a failed transfer is thrown as an error. The GET asks for redirects to be followed, the two
 * POSTs do not.
 */
#include "runtime/os/web_post.h"

#include "runtime/os/curl_easy.h"
#include "runtime/value/error.h"

#include <cctype>
#include <memory>

namespace kw::rt {

bool isWebAddress(std::string_view url)
{
    auto starts = [&](std::string_view p) {
        if (url.size() < p.size())
            return false;
        for (size_t i = 0; i < p.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != p[i])
                return false;
        return true;
    };
    return starts("http://") || starts("https://");
}

namespace {

// libcurl calls this for each piece of the body, with user pointing at the answer's string.
// Returning any other count than the bytes offered would make libcurl abort the transfer.
size_t collect(char* data, size_t size, size_t count, void* user)
{
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

// The method and body must already be set on the handle.
HttpAnswer perform(CurlEasy& easy, const std::string& url, const HttpOptions& options, bool followRedirects)
{
    CURL* h = easy.get();
    HttpAnswer answer;
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    setProtocols(h, "http,https", followRedirects);
    setTimeouts(h, options.connectTimeoutSeconds, options.timeoutSeconds, 0);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &answer.body);
    // No "Expect: 100-continue" wait: simple form scripts do not answer it.
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(curl_slist_append(nullptr, "Expect:"),
                                                                        &curl_slist_free_all);
    // libcurl keeps the pointer and does not copy the list, so the list must live until the
    // transfer is over. The unique_ptr then frees it, also when the failure below throws.
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
    const CURLcode rc = curl_easy_perform(h);
    if (rc != CURLE_OK)
        throw RuntimeError(err::IoFailure, "The web request to " + shownAddress(url) + " failed: " + easy.failure(rc));
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &answer.status);
    return answer;
}

std::string checkedUrl(std::string_view url)
{
    if (!isWebAddress(url))
        throw RuntimeError(err::InvalidArgument,
                           "Only http and https addresses can be requested, not \"" + shownAddress(url) + "\".");
    return std::string(url);
}

} // namespace

std::string urlEncode(std::string_view bytes)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        // The test against 0x80 keeps a locale from passing accented letters through: byte 0xE9
        // becomes "%E9".
        if (std::isalnum(c) && c < 0x80) {
            out += ch;
        } else if (c == '-' || c == '_' || c == '.' || c == '~') {
            out += ch;
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string urlEncodeFields(const FormFields& fields)
{
    std::string out;
    for (const auto& [name, value] : fields) {
        // Even an empty name and value add "=", so this text is empty just before the first pair.
        if (!out.empty())
            out += '&';
        out += urlEncode(name) + "=" + urlEncode(value);
    }
    return out;
}

HttpAnswer httpGet(std::string_view url, const FormFields& query, const HttpOptions& options)
{
    std::string full = checkedUrl(url);
    if (!query.empty())
        full += (full.find('?') == std::string::npos ? "?" : "&") + urlEncodeFields(query);
    CurlEasy easy;
    curl_easy_setopt(easy.get(), CURLOPT_HTTPGET, 1L);
    return perform(easy, full, options, true);
}

HttpAnswer httpPostMultipart(std::string_view url, const FormFields& fields, const HttpOptions& options)
{
    const std::string full = checkedUrl(url);
    CurlEasy easy;
    curl_mime* mime = easy.newMime();
    for (const auto& [name, value] : fields) {
        curl_mimepart* part = curl_mime_addpart(mime);
        curl_mime_name(part, name.c_str());
        // The explicit size lets a value contain zero bytes.
        curl_mime_data(part, value.data(), value.size());
    }
    curl_easy_setopt(easy.get(), CURLOPT_MIMEPOST, mime);
    return perform(easy, full, options, false);
}

HttpAnswer httpPostUrlEncoded(std::string_view url, const FormFields& fields, const HttpOptions& options)
{
    const std::string full = checkedUrl(url);
    const std::string body = urlEncodeFields(fields);
    CurlEasy easy;
    curl_easy_setopt(easy.get(), CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    // libcurl does not copy this body, so the local string has to outlive the transfer.
    curl_easy_setopt(easy.get(), CURLOPT_POSTFIELDS, body.c_str());
    return perform(easy, full, options, false);
}

} // namespace kw::rt

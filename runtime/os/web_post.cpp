#include "runtime/os/web_post.h"

#include "runtime/value/error.h"

#include <curl/curl.h>

#include <cctype>
#include <memory>
#include <mutex>

namespace kw::rt {

namespace {

void globalInit()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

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

// The address without a user name or password, for messages.
std::string shownAddress(std::string_view url)
{
    std::string u(url);
    const size_t scheme = u.find("://");
    if (scheme == std::string::npos)
        return u;
    const size_t hostStart = scheme + 3;
    const size_t hostEnd = u.find_first_of("/?#", hostStart);
    const size_t at = u.rfind('@', hostEnd == std::string::npos ? u.size() : hostEnd);
    if (at != std::string::npos && at >= hostStart)
        u.erase(hostStart, at + 1 - hostStart);
    const size_t query = u.find('?');
    if (query != std::string::npos)
        u.erase(query);
    return u;
}

size_t collect(char* data, size_t size, size_t count, void* user)
{
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

struct Easy {
    CURL* h;
    curl_mime* mime = nullptr; // freed after the handle that uses it
    Easy() : h((globalInit(), curl_easy_init()))
    {
        if (!h)
            throw RuntimeError(err::IoFailure, "The web library could not start a request.");
    }
    ~Easy()
    {
        curl_easy_cleanup(h);
        curl_mime_free(mime);
    }
    Easy(const Easy&) = delete;
    Easy& operator=(const Easy&) = delete;
};

HttpAnswer perform(Easy& easy, const std::string& url, const HttpOptions& options, bool followRedirects)
{
    CURL* h = easy.h;
    HttpAnswer answer;
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, followRedirects ? 1L : 0L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, options.connectTimeoutSeconds);
    curl_easy_setopt(h, CURLOPT_TIMEOUT, options.timeoutSeconds);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &answer.body);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(h, CURLOPT_USERAGENT, "Kwanta");
    // No "Expect: 100-continue" wait: simple form scripts do not answer it.
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(curl_slist_append(nullptr, "Expect:"),
                                                                        &curl_slist_free_all);
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
    const CURLcode rc = curl_easy_perform(h);
    if (rc != CURLE_OK) {
        const std::string why = errorText[0] ? errorText : curl_easy_strerror(rc);
        throw RuntimeError(err::IoFailure, "The web request to " + shownAddress(url) + " failed: " + why);
    }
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
    Easy easy;
    curl_easy_setopt(easy.h, CURLOPT_HTTPGET, 1L);
    return perform(easy, full, options, true);
}

HttpAnswer httpPostMultipart(std::string_view url, const FormFields& fields, const HttpOptions& options)
{
    const std::string full = checkedUrl(url);
    Easy easy;
    easy.mime = curl_mime_init(easy.h);
    for (const auto& [name, value] : fields) {
        curl_mimepart* part = curl_mime_addpart(easy.mime);
        curl_mime_name(part, name.c_str());
        curl_mime_data(part, value.data(), value.size());
    }
    curl_easy_setopt(easy.h, CURLOPT_MIMEPOST, easy.mime);
    return perform(easy, full, options, false);
}

HttpAnswer httpPostUrlEncoded(std::string_view url, const FormFields& fields, const HttpOptions& options)
{
    const std::string full = checkedUrl(url);
    const std::string body = urlEncodeFields(fields);
    Easy easy;
    curl_easy_setopt(easy.h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(easy.h, CURLOPT_POSTFIELDS, body.c_str());
    return perform(easy, full, options, false);
}

} // namespace kw::rt

/*
 * Wraps a curl request handle together with its form data, and adds helpers for protocols,
 * timeouts and showing addresses. The constructor and reset both end in applyDefaults, so options
 * set by a caller last only until the next reset.
 */
#include "runtime/os/curl_easy.h"

#include "runtime/value/error.h"

#include <mutex>

namespace kw::rt {

namespace {

void globalInit()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

// The comma expression makes sure the library's global set-up has finished before the first handle
// is made.
CurlEasy::CurlEasy() : h_((globalInit(), curl_easy_init()))
{
    if (!h_)
        throw RuntimeError(err::IoFailure, "The web library could not start a request.");
    applyDefaults();
}

CurlEasy::~CurlEasy()
{
    // The handle goes first, as it may still refer to the form data.
    curl_easy_cleanup(h_);
    curl_mime_free(mime_);
}

void CurlEasy::reset()
{
    curl_easy_reset(h_);
    curl_mime_free(mime_);
    mime_ = nullptr;
    applyDefaults();
}

// Frees the previous form, so pointers to it become invalid; the object keeps ownership of the new
// one.
curl_mime* CurlEasy::newMime()
{
    curl_mime_free(mime_);
    mime_ = curl_mime_init(h_);
    return mime_;
}

std::string CurlEasy::failure(CURLcode rc) const
{
    // The buffer holds curl's detailed message; when it is empty, the general text for the code
    // serves.
    return errorText_[0] ? std::string(errorText_) : std::string(curl_easy_strerror(rc));
}

void CurlEasy::applyDefaults()
{
    errorText_[0] = '\0';
    curl_easy_setopt(h_, CURLOPT_ERRORBUFFER, errorText_);
    curl_easy_setopt(h_, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h_, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps curl from using signals for timeouts, which would disturb programs with several
    // threads.
    curl_easy_setopt(h_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h_, CURLOPT_USERAGENT, "Kwanta");
}

void setProtocols(CURL* h, const char* protocols, bool followRedirects)
{
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, protocols);
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, followRedirects ? 1L : 0L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, 5L);
}

void setTimeouts(CURL* h, long connectSeconds, long totalSeconds, long stallSeconds)
{
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, connectSeconds);
    curl_easy_setopt(h, CURLOPT_TIMEOUT, totalSeconds);
    // Gives up after stallSeconds below 1 byte per second; 0 or less leaves the handle's present
    // stall settings unchanged.
    if (stallSeconds > 0) {
        curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, stallSeconds);
        curl_easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, stallSeconds);
    }
}

std::string shownAddress(std::string_view url)
{
    std::string u(url);
    const size_t scheme = u.find("://");
    if (scheme == std::string::npos)
        return u;
    const size_t hostStart = scheme + 3;
    const size_t hostEnd = u.find_first_of("/?#", hostStart);
    // Takes the last "@" before the path, so a password containing "@" goes completely: after the
    // scheme, "user:p@w@host/a?x=1" ends as "host/a".
    const size_t at = u.rfind('@', hostEnd == std::string::npos ? u.size() : hostEnd);
    if (at != std::string::npos && at >= hostStart)
        u.erase(hostStart, at + 1 - hostStart);
    const size_t query = u.find_first_of("?#");
    if (query != std::string::npos)
        u.erase(query);
    return u;
}

} // namespace kw::rt

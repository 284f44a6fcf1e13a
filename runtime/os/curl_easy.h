#pragma once
// The one libcurl set-up every request of the program shares: one easy
// handle per client, certificates always checked, no signals, time-outs,
// and addresses shown without user names, passwords or query strings.
#include <curl/curl.h>

#include <string>
#include <string_view>

namespace kw::rt {

// An easy handle; libcurl itself is started once per process. The handle
// keeps its connections between requests, so one client can run many.
class CurlEasy {
public:
    CurlEasy();
    ~CurlEasy();
    CurlEasy(const CurlEasy&) = delete;
    CurlEasy& operator=(const CurlEasy&) = delete;

    CURL* get() const noexcept { return h_; }

    // Back to the defaults below before the next request; open connections
    // stay. Drops the form parts of the last request.
    void reset();
    // Form parts for a multipart POST, freed with the handle or at reset.
    curl_mime* newMime();

    // libcurl's own explanation of the last failure, or its code's text.
    std::string failure(CURLcode rc) const;

private:
    void applyDefaults();

    CURL* h_;
    curl_mime* mime_ = nullptr;
    char errorText_[CURL_ERROR_SIZE] = {};
};

// Only the given protocols ("http,https", "ftp,ftps"), for the request and
// for any redirect it follows.
void setProtocols(CURL* h, const char* protocols, bool followRedirects);

// Gives up when no connection is made in `connectSeconds`, when the whole
// request takes longer than `totalSeconds` (0: no limit) and when no byte
// moves for `stallSeconds` (0: no limit), the last also for an FTP server
// that stops answering commands.
void setTimeouts(CURL* h, long connectSeconds, long totalSeconds, long stallSeconds);

// The address without a user name or password and without a query, for
// messages and logs.
std::string shownAddress(std::string_view url);

} // namespace kw::rt

#pragma once
// Web requests with libcurl: GET and form POSTs (multipart or URL-encoded),
// http and https only, certificates always checked, with time-outs. The
// answer's text is handed back as bytes; what it means is the caller's (the
// error-mail script answers "complete!").
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kw::rt {

using FormFields = std::vector<std::pair<std::string, std::string>>;

struct HttpOptions {
    long connectTimeoutSeconds = 15;
    long timeoutSeconds = 60;
};

struct HttpAnswer {
    long status = 0;  // HTTP status code
    std::string body; // the answer's bytes
};

// Throws err::IoFailure when no answer came (no connection, time-out, a
// certificate that does not check out) and err::InvalidArgument for an
// address that is not http or https. An answer with an error status is still
// an answer.
HttpAnswer httpGet(std::string_view url, const FormFields& query = {}, const HttpOptions& options = {});
HttpAnswer httpPostMultipart(std::string_view url, const FormFields& fields, const HttpOptions& options = {});
HttpAnswer httpPostUrlEncoded(std::string_view url, const FormFields& fields, const HttpOptions& options = {});

// Does the text begin with http:// or https:// (case ignored)?
bool isWebAddress(std::string_view url);

// Percent-encoding of one value (RFC 3986 unreserved characters kept).
std::string urlEncode(std::string_view bytes);
// "a=1&b=2", each name and value encoded.
std::string urlEncodeFields(const FormFields& fields);

} // namespace kw::rt

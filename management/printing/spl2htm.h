#pragma once
// Sub-list pages for the web: every <vendor folder>\SUBLISTS\*.SPL is an
// HTML text whose pictures name vendor-folder paths; each becomes
// <same name>.htm beside it, its picture references pointing to the web
// host, and the .SPL goes once the page is written and read back whole.
//
// The host is line 1 of <vendor folder>\yyhtpdir.ini, else the
// installation setting [Publishing] Host of CONTROL\kwanta.ini. With no
// host at all nothing is converted (a page would get links without a host)
// and the representative is told. The host is percent-encoded before it
// goes into the page, so it cannot end the attribute or add markup.
#include <string>
#include <string_view>

namespace kw::management {

inline constexpr const char* kPublishingSection = "Publishing";
inline constexpr const char* kPublishingHostKey = "Host";

// The host the published pictures point to; "" when none is set.
std::string publishingHost();

// The page with every src=data\<vendor in lower case>\images\ and
// ...\bitmaps\ reference made a web address on the host ("https" for the
// vendor QAZ, else "http").
std::string publishedPage(std::string_view page, std::string_view vendor, std::string_view host);

// spl2htm: converts the sub-list files; answers how many were converted.
int spl2htm();

} // namespace kw::management

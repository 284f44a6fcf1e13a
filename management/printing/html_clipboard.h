#pragma once
// HTML on the clipboard in the published clipboard format "HTML Format":
// six header lines with byte offsets, the HTML, one zero byte.
//
//   Format:HTML Format            StartHTML:     the first "<html" (any case)
//   Version:0.9                   EndHTML:       the length, zero byte included
//   StartHTML:00000000            StartFragment: the start marker
//   EndHTML:00000000              EndFragment:   the end marker
//   StartFragment:00000000
//   EndFragment:00000000          each line ends in CR LF; offsets count
//                                 from 0 at the first header byte, 8 digits
//
// A text without "<html" (any case) is a fragment: it goes between
//   <html><body> CR LF <!-- ---StartFragment--- --> CR LF
// and
//   CR LF <!-- ---EndFragment--- --> CR LF </body></html>
// A whole page is kept as it is; its fragment offsets mark the body's
// content (after the opening <body ...> tag up to </body>, or the content
// of <html> when it has no body), so that a reader always finds one.
#include <string>
#include <string_view>

namespace kw::management {

// The clipboard data for the text, as single-byte text.
std::string htmlClipboardData(std::string_view html);

// copy_html_to_clipboard: places the text as HTML only (no plain-text
// form); false when there is no clipboard to take it.
bool copy_html_to_clipboard(std::string_view html);

} // namespace kw::management

#pragma once
// Six-character date texts and leading zeros, for edition programs and
// stored command texts.
#include <cstdint>
#include <string>
#include <string_view>

namespace kw::comm {

// date628: the date in a text of six digits, YYMMDD, or MMDDYY with the
// month-first flag; the two-digit year falls in the century window set at
// start-up. An empty text, or one that is no real date, gives the empty
// date (0).
int32_t date628(std::string_view text, bool monthFirst);

// tol_zero: the text without its leading zeros, as many blanks added at the
// end as zeros were taken, so the length stays.
std::string tol_zero(std::string_view text);

} // namespace kw::comm

#pragma once
// The platform's field list of a browse:
//   field [:R] [:n] [:H = "header"] [:W = when] [:V = valid [:F] [:E = text]],
//   calc = expression [:H = ...], ...
// Items are separated by commas outside brackets and text literals; options
// start with a colon. :R read only, :n width in characters, :H the header
// (a text literal, or an expression whose text is the header), :W the entry
// rule, :V the validation (:F: also when nothing was typed) and :E the text
// shown when it refuses.
#include "runtime/ui/browse/browse_options.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kw::rt {

// Syntax errors (10) for a malformed list; the picture and range options
// (:P, :B) are not available. `headerText` evaluates a header given as an
// expression.
std::vector<BrowseColumn> parseBrowseFields(std::string_view list,
                                            const std::function<std::string(const std::string&)>& headerText);

} // namespace kw::rt

#pragma once
// The error-log viewer ers_browse: the rows of the error log in the tagger,
// newest first, with Delete and "Send to Kwanta" for the ticked rows. Each
// row is known by its record number in the log, so two rows logged within
// the same second are told apart: deleting one deletes only it, sending one
// sends exactly it. Deleted rows are removed for good when the viewer
// closes; a send that fails says so and changes nothing.
#include "lists/tagger/tagger_arguments.h"

#include <string>

namespace kw::lists {

inline constexpr const char* kErrorLogList = "ERRORLOG";
inline constexpr const char* kErrorLogCursor = "yyersbrowse";

void ers_browse();

// The title and column labels from their messages, into the values the
// list's column headers name (lctitle, lcdate, lctime, lcerror, lcprogram,
// lcline, lcwa, lcmessage, lclineofcode). Answers the title.
std::string errorLogLabels();

// What the viewer hands the tagger: the list, its open text, the caption,
// Delete and "Send to Kwanta", both disabled while nothing is ticked.
TaggerArguments errorLogTaggerArguments(const std::string& caption);

// The open text of the list: makes the cursor yyersbrowse of every row of
// the open error log (xdatime, xerror, xprogram, xlineno, xselect,
// xmessage, xlinecode, xcallstack, xdatestr the stamp, sherlock the search
// text, ers_recno the row's record number) and leaves it selected.
void yyersbrowse_make();

} // namespace kw::lists

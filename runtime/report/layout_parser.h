#pragma once
// The text source of report and label layouts, one statement a line
// (measures in millimetres; a line whose first character is # is a comment;
// the layout statement comes first):
//
//   layout report | label
//   title "Order"
//   page letter | a4 | legal [landscape]       or   page <width> <height> [landscape]
//   margins <left> <top> <right> <bottom>
//   font <name> "<family>" <points> [bold] [italic] [underline]   (the font "default" is every element's)
//   labels <across> <width> <height> [<column gap> [<row gap>]]   (label layouts)
//   group [newpage] = <expression>                                (outermost first: groups 1, 2, ...)
//   variable <name> count | sum | average | lowest | highest [reset page | report | group <n>] [= <expression>]
//   band title | pageheader | detail | pagefooter | summary [<height>]
//   band groupheader | groupfooter <group> <height>
//   text <x> <y> <w> <h> [options] = <expression>
//   label <x> <y> <w> <h> [options] "<text>"
//   line <x1> <y1> <x2> <y2> [pen <points>] [when (<condition>)]
//   box <x> <y> <w> <h> [pen <points>] [shade <percent>] [when (<condition>)]
//   picture <x> <y> <w> <h> [when (<condition>)] "<file>"  |  = <expression>
//
// Text options: font <name>, align left | center | right, stretch (wraps onto
// as many lines as the value needs, and the band grows), when (<condition>).
// Elements belong to the band above them. Expressions are the language's,
// over the fields of the current row and global values; the values _PAGENO
// and _PAGETOTAL and the layout's variables can be read by every one. In a
// label layout the detail band is one label and the only band.
#include "runtime/report/report_layout.h"

#include <string>
#include <string_view>

namespace kw::rt {

// Errors are syntax errors (10) naming the layout and the line.
ReportLayout parseLayout(std::string_view text, const std::string& name);

} // namespace kw::rt

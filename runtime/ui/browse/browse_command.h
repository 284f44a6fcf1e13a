#pragma once
// The BROWSE command of the language:
//   BROWSE [FIELDS list] [NAME var] [WINDOW name] [TITLE text] [NOEDIT | NOMODIFY]
//          [NODELETE] [NOMENU] [NOAPPEND] [WHEN rule] [VALID [:F] rule [ERROR text]]
//          [IN area]
// runs the browse grid over the table of the area (the selected one unless
// IN names another) until it is closed. NAME holds the grid object while
// the grid runs; WINDOW names a window (a top-level widget of that
// objectName) the grid fills; FIELDS takes the rest of the line as the field
// list (browse_fields.h). The grid never deletes or appends rows and has no
// menu of its own, so NODELETE, NOAPPEND and NOMENU change nothing.
namespace kw::rt {

class Interpreter;

void installBrowseCommand(Interpreter& in);

} // namespace kw::rt

#pragma once
// The inbox import: every file head office sent into the active vendor's
// inbox is routed by the import definitions (imp, work area 41): moved into
// a folder of the vendor (pictures, documents, update packages) or taken
// into a vendor table, then archived in inbox\archive\; a file no rule
// recognises goes to inbox\no-clue\. Each archived or set-aside file is a
// row of the exchange log.
//
// The files come from outside and are not trusted: a name that is not a
// plain file name, a rule that would move a file outside the vendor's
// folders or take it into a table that is not the vendor's, and a table
// that cannot be read are refused (noted in the error log) and the file
// stays in the inbox untouched. Programs named by received data run only
// when the program itself has them.
#include <string_view>

namespace kw::comm {

// The locations a move rule may name: the vendor's update folder, rep box,
// pictures, document box, sub-lists and inbox\XML\.
bool moveLocationAllowed(int location);

// importall (close-vendor flag, ask flag).
void importall(bool closeVendor, bool ask);

// importfile (file name, fixed kind, fixed work area, fixed description):
// routes one inbox file; a fixed kind above 0 moves it as the caller says
// (the definitions file and the summary file, into the vendor folder).
void importfile(std::string_view name, int fixedKind = 0, int fixedWorkArea = 0,
                std::string_view fixedDescription = {});

// importprgs: runs the after-import programs of the list "_R760RV5IY" and
// clears imp_flag on every rule.
void importprgs();

} // namespace kw::comm

#pragma once
// Export file names: the 8.3 names of the files put into the outbox.
//
//   <code 4><month 1><day 1><counter 2>.<extension>
//
// code: the computer code (vendor flag vexp_cpu) or the rep number, cut to
// four characters and filled up with the last digit of the year ("XXX" and
// that digit when empty); month 1-9, A-C; day 1-9, A-V; the day's counter in
// base 36, 01 to ZZ, kept in the vendor folder's table yyexport (one row per
// day, tag xxportdate descending; an older installation's yyexport.mem is
// read once when the table does not exist yet). The whole path is upper
// case.
//
// A name is never given twice: a generated name whose base name (the name
// before its extension) a file in the target folder, the outbox or the
// outbox archive already carries is passed over, so no two tables share a
// memo file (<base name>.FPT); a day whose counter has reached ZZ gives no
// further name (an error) instead of starting again at 01 over files not
// sent yet. A fixed name is refused (an error) when it is not a plain file
// name, or when a file of another name with the same base name lies in one
// of those folders; the same file again is written over, as a fixed name
// means.
#include "runtime/value/value.h"

#include <string>
#include <string_view>

namespace kw::comm {

// expofname: the full path of a new export file. `what` is the work area
// (the extension for kinds 1, 4 and 5; the alias of its table for kinds 2
// and 3, that area then left selected) or, for kind 6, the extension text.
// Folder empty: the vendor folder's outbox. A fixed name (not empty) is used
// as it stands, without touching the counter.
std::string expofname(const rt::Value& what, int kind, std::string_view folder, std::string_view fixedName);
// The same with the fixed name that stored code leaves in exp_fname.
std::string expofname(const rt::Value& what, int kind, std::string_view folder);

// The folder an export file goes to, with its trailing backslash: the one
// given, or the vendor folder's outbox.
std::string exportFolder(std::string_view folder);

// The name after the last backslash, upper case, without its extension.
std::string baseNameOf(std::string_view path);

// base36inc: the next two-character base-36 value (09 -> 0A, 0Z -> 10).
std::string base36inc(std::string_view value);

} // namespace kw::comm

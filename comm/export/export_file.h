#pragma once
// Outbox files: the rows of a table that carry the export flag (`export`),
// or every row of a memo-lines table, written through the table's export
// definition into one file named by expofname, stamped into the rows and
// logged in the exchange log.
//
// Export stamps are the fields named by three characters and "_XFNAME"
// (the file name without folder), "_XFDATE" (the day), "_XFTIME" (the time
// of day, hh:mm:ss) and "_XFDATM" (date and time); of several of a kind the
// last in field order takes the stamp. A definition with a fixed name
// stamps nothing.
//
// An export either leaves its file in the folder, listed in the exchange
// log and stamped into its rows, or fails with ExportFailed and leaves none
// of it: the stamps are put back and a file begun is removed.
#include "runtime/value/error.h"

#include <string>
#include <string_view>

namespace kw::comm {

// An export that wrote no file. The representative has been told why (the
// message is shown before it is thrown); callers stop before they change
// any state of the rows.
class ExportFailed : public rt::RuntimeError {
public:
    using rt::RuntimeError::RuntimeError;
};

// exportdata: stamps the rows of the selected table with the file name and
// the moment now: every row that is not deleted for kind 3, else the rows
// with `export` set. Nothing when the fixed name is not empty.
void exportdata(int kind, std::string_view fileName, std::string_view fixedName = {});

// exportfile: writes the outbox file of the work area's definition of that
// kind (kind 3: the definition that names the memo-lines area, whose table
// is the one written) into the folder ("" for the outbox) and answers its
// name without folder. The exchange log (work area 43) must be open: error
// 52 before anything is done otherwise. Leaves the written table selected.
// Throws ExportFailed when no definition exists, the definition cannot be
// followed, no name is left, the file cannot be written or is not in its
// folder afterwards.
std::string exportfile(int workArea, int kind, std::string_view folder = {}, int memoLinesArea = 0);

} // namespace kw::comm

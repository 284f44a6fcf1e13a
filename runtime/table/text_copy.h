#pragma once
// COPY TO and APPEND FROM in text formats:
//
//   SDF        one line per row, every field in its width, no separators
//   DELIMITED  texts (trailing blanks cut) between the delimiter, fields
//              between the separator; a delimiter inside a text is doubled
//   CSV        DELIMITED with '"' and ',', and a first line of field names
//
// Numbers are written as digits, dates as YYYYMMDD, date-times as
// YYYYMMDDhhmmss, logicals as T or F; memo fields are not written. Lines end
// with CR LF; reading takes LF alone as well. SDF and DELIMITED columns go to
// the fields of the list (or of the table) by position, CSV columns by the
// names of the first line.
#include "runtime/table/scope.h"
#include "runtime/table/work_area.h"

#include <string>
#include <vector>

namespace kw::rt {

enum class TextFormat { Sdf, Delimited, Csv };

struct TextCopyOptions {
    TextFormat format = TextFormat::Sdf;
    char delimiter = '"';            // DELIMITED WITH <delimiter>; 0 for none
    char separator = ',';            // DELIMITED WITH CHARACTER <separator>
    std::vector<std::string> fields; // empty: every field that is not a memo
    ScanScope scope;                 // COPY TO: the rows; APPEND FROM: its FOR condition
};

// Writes the visible rows of the scope (ALL by default); returns how many.
uint32_t copyToText(WorkArea& area, const std::string& path, const TextCopyOptions& options);

// COPY TO <table> [FIELDS ...] [scope] [FOR ...]: the visible rows of the
// scope (ALL by default) into a new table file with their memos; returns how
// many. Rows are written in record order.
uint32_t copyToTable(WorkArea& area, const std::string& path, const std::vector<std::string>& fields = {},
                     const ScanScope& scope = {});

// Appends one row per line that meets the FOR condition (evaluated on the
// row as it would be appended); returns the rows appended. Errors: 1 file
// missing, 1104 unreadable, 47 unknown field in the list.
uint32_t appendFromText(WorkArea& area, const std::string& path, const TextCopyOptions& options);

} // namespace kw::rt

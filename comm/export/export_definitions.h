#pragma once
// The export definitions (work area 42): one row per table and export kind
// saying how its outbox file is written. Installation data, only read here.
//
// Kinds: 1 table file of the rows flagged by `export`; 2 the same rows in a
// text format; 3 the lines of a memo field (cut into a memo-lines table) in
// a text format; 4 as 1, for model orders; 5 as 1, or in a text format when
// one is named; 6 names only (no definition).
#include <optional>
#include <string>
#include <vector>

namespace kw::comm {

struct ExportDefinition {
    int workArea = 0;                // exp_wan
    int kind = 0;                    // exp_ext
    int memoLinesArea = 0;           // exp_memwan (kind 3)
    std::string memoField;           // exp_memmem: the memo field of the table (kind 3)
    std::string lineField;           // exp_memfld: the memo-lines field that takes one line (kind 3)
    std::string fixedName;           // exp_fname: "" for a generated name
    std::string description;         // exp_desc
    std::string format;              // exp_type, upper case: "" table file, else SDF, DELIMITED or CSV
    std::vector<std::string> fields; // exp_fields: empty means every field
    std::string numberField;         // exp_seqfld (kind 3): "" for no line numbers
    std::string numberKey;           // exp_seqkey (kind 3): a change of its value restarts the numbers
};

// The first definition of the work area and kind; for kind 3 with a
// memo-lines area above 0 it must name that area too. None (or no
// definitions table): nullopt. The table is opened when needed and closed
// again unless it was open; the selected work area stays.
std::optional<ExportDefinition> findExportDefinition(int workArea, int kind, int memoLinesArea = 0);

} // namespace kw::comm

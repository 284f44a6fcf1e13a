#pragma once
// The structural index file (.cdx beside the table) and standalone index
// files, in a layout of our own:
//
//   "KWIDX" 1A 01 00                    magic and version
//   table signature                     record count, header and record
//                                       length, file size, modification time
//   tag count, then per tag             name, key expression, FOR condition,
//                                       direction, key type, sorted entries
//                                       (key length, key bytes, record number)
//   FNV-1a checksum of all of the above
//
// A file that is cut short, damaged, foreign, or whose signature is not the
// table's is "index does not match the table" (114), never a crash.
#include "runtime/table/index_tag.h"
#include "runtime/table/table_file.h"

#include <memory>
#include <string>
#include <vector>

namespace kw::rt {

struct IndexFileContents {
    TableSignature signature;
    std::vector<std::unique_ptr<IndexTag>> tags;
};

// Writes the file (replacing it atomically). Errors: 1002.
void writeIndexFile(const std::string& path, const TableSignature& signature, const std::vector<const IndexTag*>& tags);

// Reads a file; 1 when it is missing, 114 when it is not a sound index file
// of ours. The signature is checked by the caller.
IndexFileContents readIndexFile(const std::string& path);

// The structural index file of a table: its base name with .cdx, matched
// without regard to case; a new one takes the case of the table's extension.
std::string structuralIndexPath(const std::string& tablePath);

// A standalone index file name: ".idx" added when the name has no extension.
std::string standaloneIndexPath(const std::string& name);

} // namespace kw::rt

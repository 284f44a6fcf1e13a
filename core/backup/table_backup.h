#pragma once
// Table backups: the tables the dictionary marks (db1_backup) are copied,
// with their memo and index files, into the backup\ folder beside them -
// automatically when the representative leaves the program or switches
// vendor, or from the menu. While the backup stop file exists (a data error
// was found) the automatic backup does not run, so the last good copies are
// kept.
//
// Each table's files are first copied under temporary names and put in
// place only once all of them are complete: a table that cannot be read
// (held by another program, damaged) keeps its previous backup, is named to
// the representative, and the other tables are still backed up. A missing
// backup\ folder is made.
#include <string>
#include <string_view>
#include <vector>

namespace kw::core {

// backup_scn: from the menu it asks first (and may erase the stop file);
// oc is 2 when the representative declines, 1 when he agreed to erase the
// stop file. Answers the tables that could not be backed up (folder and
// base name).
std::vector<std::string> backup_scn(bool fromMenu);

// backup_cpy: copies one file over the target when the source exists, with
// a status text naming the source.
void backup_cpy(std::string_view source, std::string_view target);

// stat79max: the text as it is up to 79 characters, else its first 76 and
// "...".
std::string stat79max(std::string_view text);

} // namespace kw::core

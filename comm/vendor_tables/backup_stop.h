#pragma once
// The backup stop file data\<vs_id>\yybkstop.ini: written when a table is
// found damaged, it holds the automatic backup off until the user removes
// it through the backup command. Eight lines, each ended by CR LF, from the
// error record being logged:
//   1 error message (xmessage)      5 selected work area (xselect)
//   2 error number (xerror)         6 error date, in the date format in force (xdate)
//   3 program (xprogram)            7 error time hh:mm:ss (xtime)
//   4 line number (xlineno)         8 Julian day number of the date (xjulian)
// Numbers are decimal without leading blanks. Only the file's existence
// matters to the program; its lines are for whoever investigates.
#include <string>

namespace kw::comm {

// backup_ini: "data\" + trimmed vs_id of the active vendor + "\yybkstop.ini".
std::string backup_ini();

// backup_stp: creates or replaces the stop file. When it cannot be written
// the failure is shown and automatic backups are held off for the rest of
// the session instead (core/tables/backup_block.h); no error is raised, as
// the caller is already handling one.
void backup_stp();

} // namespace kw::comm

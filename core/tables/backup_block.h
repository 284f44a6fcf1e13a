#pragma once
// Automatic backups held off for the rest of the session. The backup stop
// file holds them off across runs; when it cannot be written after a table
// was found damaged, this holds them off in memory instead, so that the next
// automatic backup does not copy damaged tables over the last good backup.
namespace kw::core {

void blockAutomaticBackups();
// For the life of the runtime object: the rest of the session.
bool automaticBackupsBlocked();

} // namespace kw::core

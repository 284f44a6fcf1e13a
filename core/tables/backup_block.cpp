/*
 * Holds one flag in the current runtime's services; blockAutomaticBackups sets it, and nothing
 * here clears it.
 */
#include "core/tables/backup_block.h"

#include "runtime/ui/runtime.h"

namespace kw::core {

namespace {

struct BackupBlock {
    bool blocked = false;
};

BackupBlock& block() { return rt::Runtime::current().service<BackupBlock>(); }

} // namespace

void blockAutomaticBackups() { block().blocked = true; }

bool automaticBackupsBlocked() { return block().blocked; }

} // namespace kw::core

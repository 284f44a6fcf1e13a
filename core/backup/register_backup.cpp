/*
 * Makes the key guard and the backup functions callable by name, turning loosely typed call
 * arguments into what the C++ functions take.
 */
#include "core/backup/register_backup.h"

#include "core/backup/key_guard.h"
#include "core/backup/table_backup.h"
#include "runtime/expr/registry.h"

namespace kw::core {

void registerBackupProcedures(rt::ProcedureRegistry& registry)
{
    // The program that asked for the write: given, or the caller's routine.
    registry.add("GATHER_TST", [&registry](rt::ProcedureCall& c) {
        // Arguments of the wrong type turn into 0 or empty text here instead of being refused.
        const int host = c.arg(0).isNumber() ? static_cast<int>(c.arg(0).number()) : 0;
        const std::string prefix = c.arg(1).isCharacter() ? c.arg(1).text() : std::string();
        std::string program = c.arg(2).isCharacter() ? c.arg(2).text() : std::string();
        // The call stack is fetched through the registry at the time of the call, not when
        // registering. Without a stack the name stays empty.
        if (program.empty())
            if (const rt::CallStack* stack = registry.callStack())
                program = stack->routineAt(stack->depth() - 1);
        return rt::Value::logical(gather_tst(host, prefix, program));
    });
    registry.addTyped("BACKUP_SCN", [](rt::FlagArg fromMenu) { backup_scn(fromMenu); });
    registry.addTyped("BACKUP_CPY", [](rt::TextArg source, rt::TextArg target) { backup_cpy(source, target); });
    registry.addTyped("STAT79MAX", [](rt::TextArg text) { return stat79max(text.value); });
}

} // namespace kw::core

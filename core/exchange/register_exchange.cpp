/*
 * Makes the exchange log and the log exports callable by name from program code.
 */
#include "core/exchange/register_exchange.h"

#include "core/exchange/exchange_log.h"
#include "core/exchange/log_export.h"
#include "runtime/expr/registry.h"

namespace kw::core {

void registerExchangeProcedures(rt::ProcedureRegistry& registry)
{
    registry.addTyped("LOG_RECORD", [](rt::TextArg type, rt::TextArg direction) { log_record(type, direction); });
    registry.addTyped("LOG_CODE", [](rt::TextArg letter) { return log_code(letter); });
    registry.addTyped("LOG_BROWSE", [] { log_browse(); });
    // The file name that export28 answers is dropped here, as export43's is below; only C++
    // callers receive it.
    registry.addTyped("EXPORT28", [] { export28(); });
    registry.addTyped("EXPORT43", [] { export43(); });
    registry.addTyped("EXPORT9MOD", [] { export9mod(); });
}

} // namespace kw::core

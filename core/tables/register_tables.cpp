/*
 * Binds the table layer's routine names to typed lambdas, so that a call made by name at run time
 * ends in the same C++ function as a direct call. The lambdas keep no state: they adapt argument
 * order and types, and some drop a result that the function returns.
 */
#include "core/tables/register_tables.h"

#include "core/tables/index_tags.h"
#include "core/tables/table_open.h"
#include "core/tables/table_order.h"
#include "core/tables/table_upgrade.h"
#include "runtime/expr/registry.h"

namespace kw::core {

using rt::Value;

void registerTableProcedures(rt::ProcedureRegistry& r)
{
    // Called as a procedure with variables, xxopen hands back the
    // dictionary's alias and base name in them; what is passed in is not used.
    r.addTyped("xxopen", [](int wa, Value& alias, Value& db, bool exclusive) {
        // Both variables are written after every normal return, also when no dictionary row
        // supplied names (the vendor table, the fixed tables); they are then empty strings. An
        // error leaves before the assignments and keeps the caller's values.
        OpenedNames names;
        const bool ok = xxopen(wa, exclusive, &names);
        alias = Value::character(names.alias);
        db = Value::character(names.db);
        return ok;
    });
    r.addTyped("xxdbpath", [](int code, const std::string& base) { return xxdbpath(code, base); });
    r.addTyped("xxfilnam", [](const std::string& path) { return xxfilnam(path); });
    r.addTyped("xxsr", [](int parent, const std::string& parentPrefix, int target, const std::string& targetPrefix) {
        xxsr(parent, parentPrefix, target, targetPrefix);
    });
    r.addTyped("setorderto", [](const std::string& tag) { setorderto(tag); });
    r.addTyped("public123", [](int wa, int action, bool fromRecord) { public123(wa, action, fromRecord); });
    r.addTyped("xxindex", [](const std::string& tag, bool wait) { xxindex(tag, wait); });
    r.addTyped("xxindex2",
               [](const std::string& key, const std::string& tag, bool descending) { xxindex2(key, tag, descending); });
    // The KeyTagRebuild answer is dropped here, so a caller by name does not learn which tables or
    // keys were passed over.
    r.addTyped("xxkeytag", [](bool reopen) { xxkeytag(reopen); });
    r.addTyped("xxreindx", [](bool skipReopen) { xxreindx(skipReopen); });
    r.addTyped("xxfilupd", [](int wa, bool updateExisting, bool keepData, bool replaceData) {
        xxfilupd(wa, updateExisting, keepData, replaceData);
    });
    r.addTyped("xxfildel", [](const std::string& vendor, const std::string& pattern) { xxfildel(vendor, pattern); });
}

} // namespace kw::core

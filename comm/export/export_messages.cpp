/*
 * Shows export messages whose text reads a public value by name. boxWith sets that value, shows
 * the box and releases it; exportmess passes the file list with its count, tellExportProblem a
 * detail without one.
 */
#include "comm/export/export_messages.h"

#include "core/messages/messages.h"
#include "core/startup/startup_runtime.h"
#include "core/tables/table_paths.h"

namespace kw::comm {

using rt::Value;

namespace {

// Shows the box with the value set, and releases it again whatever happens.
void boxWith(std::string_view key, const char* valueName, const std::string& value, const Value& count)
{
    core::setPublic(valueName, Value::character(value));
    // The destructor runs even when messbox throws, so the value cannot outlive the box.
    struct Release {
        const char* name;
        ~Release() { core::programRuntime().globals.release(name); }
    } release{valueName};
    core::messbox(key, count);
}

} // namespace

int exportedFileCount(std::string_view list)
{
    int n = 0;
    size_t from = 0;
    while (from <= list.size()) {
        size_t comma = list.find(',', from);
        if (comma == std::string_view::npos)
            comma = list.size();
        // Blank parts do not count: "A.DBF, , B.DBF" gives 2 and an empty list 0.
        if (!core::trimmed(list.substr(from, comma - from)).empty())
            ++n;
        from = comma + 1;
    }
    return n;
}

void exportmess(std::string_view list)
{
    core::setmess("_01U0J3WCV");
    boxWith("_SAR0M63R6", "gcexpfiles", core::trimmed(list), Value::numeric(exportedFileCount(list), 0));
}

void tellExportProblem(std::string_view key, const std::string& detail)
{
    boxWith(key, "gcthismessage", detail, Value());
}

} // namespace kw::comm

/*
 * Keeps the browser's sort choices between sessions by copying four public numbers to and from a
 * memory file. Restoring comes before the form reads the numbers, and saving comes after it has
 * written the current one.
 */
#include "comm/boxes/box_sort.h"

#include "comm/boxes/box_view.h"
#include "lists/tagging/current_list.h"
#include "runtime/os/files.h"
#include "runtime/store/globals.h"
#include "runtime/store/memory_file.h"
#include "runtime/value/error.h"
#include "runtime/value/text_case.h"

namespace kw::comm {

using rt::Value;

namespace {

constexpr const char* kNames[] = {"sort_outbox", "sort_inbox", "sort_docbox", "sort_mydocs"};

std::string memoryPath() { return boxVendorFolder() + "yyoutbox.mem"; }

} // namespace

void restoreBoxSorts()
{
    rt::Globals& g = lists::listGlobals();
    // The defaults go in first, so a name that the file lacks, or holds as something other than a
    // number, stays at 1.
    for (const char* n : kNames)
        g.setPublic(n, Value::numeric(1, 0));
    if (!rt::fileExists(memoryPath()))
        return;
    try {
        for (const auto& [name, value] : rt::loadMemoryFile(memoryPath()))
            for (const char* n : kNames)
                if (rt::upperAscii(name) == rt::upperAscii(n) && value.isNumber())
                    g.setPublic(n, value);
    } catch (const rt::RuntimeError&) {
        // A damaged memory file only loses the remembered sort.
    }
}

void saveBoxSorts()
{
    rt::Globals& g = lists::listGlobals();
    rt::NamedValues values;
    for (const char* n : kNames) {
        const Value v = g.exists(n) ? g.get(n) : Value::numeric(1, 0);
        // A value that is no longer a number is saved as 1, which keeps the file readable for
        // restoreBoxSorts.
        values.emplace_back(n, v.isNumber() ? v : Value::numeric(1, 0));
    }
    rt::saveMemoryFile(memoryPath(), values);
}

} // namespace kw::comm

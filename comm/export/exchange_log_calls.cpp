/*
 * Turns a file's folder listing into rows of the exchange log. noteFile puts the listing's values
 * into public values and log_record follows at once, so each row needs its own successful noteFile
 * just before it. Paths with wildcards are turned away first, since a pattern could match some
 * other file.
 */
#include "comm/export/exchange_log_calls.h"

#include "core/exchange/exchange_log.h"
#include "core/startup/startup_runtime.h"
#include "runtime/os/files.h"
#include "runtime/value/text_case.h"

namespace kw::comm {

using rt::Value;

namespace {

// Sets the four file values from the folder listing; false when absent.
bool noteFile(std::string_view path)
{
    const std::vector<rt::DirEntry> listed = rt::listFolder(path);
    // No entry means the file is absent, and several would leave open which one to log. The public
    // values then keep what they held.
    if (listed.size() != 1)
        return false;
    const rt::DirEntry& e = listed.front();
    core::setPublic("log_fname", Value::character(e.name));
    core::setPublic("log_fsize", Value::numeric(static_cast<double>(e.size), 0));
    core::setPublic("log_fdate", Value::date(e.date));
    core::setPublic("log_ftime", Value::character(e.time));
    return true;
}

std::string withoutExtension(std::string_view path)
{
    const size_t slash = path.find_last_of("\\/");
    const size_t dot = path.rfind('.');
    // A dot before the last slash belongs to a folder: "a.b\file" comes back whole.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return std::string(path);
    return std::string(path.substr(0, dot));
}

bool hasWildcard(std::string_view path) { return path.find_first_of("*?") != std::string_view::npos; }

} // namespace

bool logExportedFile(std::string_view path)
{
    if (hasWildcard(path) || !noteFile(path))
        return false;
    core::log_record("E", "O");
    return true;
}

void logMovedInboxFile(std::string_view path, std::string_view direction)
{
    if (hasWildcard(path))
        return;
    if (noteFile(path))
        core::log_record("I", direction);
    const std::string base = withoutExtension(path);
    // Keeps the dot, as in ".FPT", so a moved memo file is not logged again as its own companion.
    const std::string ext = rt::upperAscii(path.substr(base.size()));
    for (const char* companion : {".FPT", ".CDX"})
        if (ext != companion && noteFile(base + companion))
            core::log_record("I", direction);
}

} // namespace kw::comm

/*
 * Moves or erases a list of named files one by one, asking and reporting through message boxes. A
 * file that is missing, refused or failing doesn't stop the loop; the next name is tried and the
 * result counts the successes. While a file is handled, its name stands in public variables that
 * the messages can read.
 */
#include "comm/boxes/box_moves.h"

#include "core/messages/messages.h"
#include "core/startup/startup_runtime.h"
#include "lists/tagging/current_list.h"
#include "runtime/os/files.h"
#include "runtime/store/globals.h"
#include "runtime/ui/box_type.h"
#include "runtime/value/error.h"

namespace kw::comm {

using rt::Value;

namespace {

constexpr const char* kReplaceQuestion = "_02F0MREPL";

// Holds a message's value while the step runs.
struct MessageValue {
    // The pointer is kept, not the text, so the name must outlive the object; the callers here
    // pass string literals.
    const char* name;
    MessageValue(const char* n, const std::string& v) : name(n) { core::setPublic(n, Value::character(v)); }
    ~MessageValue() { lists::listGlobals().release(name); }
};

} // namespace

int moveBoxFiles(const std::vector<std::string>& names, const std::string& from, const std::string& to,
                 const BoxMessages& messages)
{
    int moved = 0;
    for (const std::string& name : names) {
        const MessageValue held("gcThisMessage", name);
        const MessageValue file("lcFileName", name);
        const std::string source = from + name;
        const std::string target = to + name;
        if (!rt::fileExists(source)) {
            core::messbox(messages.missing);
            continue;
        }
        // The question is asked only when the target exists; any answer but Yes leaves both files
        // alone.
        if (rt::fileExists(target) && core::messbox(kReplaceQuestion) != rt::answer::Yes)
            continue;
        // Set anew for each attempt, so after the loop it tells how the last attempted file went;
        // a skipped file doesn't change it.
        core::setPublic("ok_erase", Value::logical(true));
        try {
            rt::makeFolder(to);
            rt::moveFile(source, target);
            // Reached only when neither call threw, so a failed move isn't counted.
            ++moved;
        } catch (const rt::RuntimeError&) {
            core::setPublic("ok_erase", Value::logical(false));
            core::messbox(messages.failed);
        }
    }
    return moved;
}

int deleteBoxFiles(const std::vector<std::string>& names, const std::string& folder, const BoxMessages& messages)
{
    int erased = 0;
    for (const std::string& name : names) {
        const MessageValue held("lcFileName", name);
        const std::string path = folder + name;
        if (!rt::fileExists(path)) {
            core::messbox(messages.missing);
            continue;
        }
        try {
            // A false result is neither counted nor reported; the failure message is shown for a
            // RuntimeError.
            if (rt::eraseFile(path))
                ++erased;
        } catch (const rt::RuntimeError&) {
            core::messbox(messages.failed);
        }
    }
    return erased;
}

} // namespace kw::comm

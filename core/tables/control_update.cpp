/*
 * Puts delivered control tables in place of the current ones and tries to restore the old files
 * when a swap fails. applyPendingControlUpdate lists the files, copies them to a scratch folder,
 * lets the caller close its tables and then swaps file by file. The list of Swap records says how
 * far each file got, and the undo reads it backwards. Swapping starts after the last copy has
 * succeeded, so a failed copy leaves the current tables untouched.
 */
#include "core/tables/control_update.h"
#include "core/tables/scratch_folder.h"

#include "runtime/os/files.h"

#include <utility>

namespace kw::core {

namespace {

// Each moved flag is set after its move has returned, so the undo reverses just what was done.
struct Swap {
    std::string name; // file name as delivered
    bool hadOld = false;
    bool movedOld = false;
    bool movedNew = false;
};

} // namespace

const std::vector<std::string>& controlUpdateTables()
{
    static const std::vector<std::string> names = {"xxvendor",
                                                   "xxdbases",
                                                   "xxmessag",
                                                   "xxvrsion",
                                                   "xxarray",
                                                   "xxformpropsmodified",
                                                   "xxlistviewinstalled",
                                                   "xxlistviewmodified",
                                                   "xxclrthm"};
    return names;
}

bool applyPendingControlUpdate(const std::function<void()>& beforeSwap)
{
    if (!rt::fileExists(kControlUpdateFlag))
        return false;

    // A pattern such as "xxvendor.*" takes in whatever extensions were delivered; a table without
    // delivered files is left alone.
    std::vector<std::string> delivered;
    for (const auto& base : controlUpdateTables())
        for (const auto& e : rt::listFolder(std::string(kControlUpdateFolder) + base + ".*"))
            delivered.push_back(e.actualName);

    ScratchFolder scratch{std::string(kControlFolder) + rt::uniqueName() + "\\"};
    rt::makeFolder(scratch.path + "old\\");
    for (const auto& name : delivered)
        rt::copyFile(std::string(kControlUpdateFolder) + name, scratch.path + name);

    if (beforeSwap)
        beforeSwap();

    std::vector<Swap> swaps;
    try {
        for (const auto& name : delivered) {
            // The record enters the list before the first move, so a failure halfway through a
            // file is undone too.
            Swap& s = swaps.emplace_back(Swap{name});
            // A file keeps the spelling the table had on disk.
            const auto old = rt::listFolder(std::string(kControlFolder) + name);
            s.hadOld = !old.empty();
            if (s.hadOld) {
                s.name = old.front().actualName;
                rt::moveFile(std::string(kControlFolder) + s.name, scratch.path + "old\\" + s.name);
                s.movedOld = true;
            }
            rt::moveFile(scratch.path + name, std::string(kControlFolder) + s.name);
            s.movedNew = true;
        }
    } catch (...) {
        // Back to the old files, newest swap first.
        for (auto it = swaps.rbegin(); it != swaps.rend(); ++it) {
            try {
                const std::string target = std::string(kControlFolder) + it->name;
                // The new file has to go before the old one can return to the same name. An error
                // here is swallowed so that the remaining files still get their turn.
                if (it->movedNew)
                    rt::eraseFile(target);
                if (it->movedOld)
                    rt::moveFile(scratch.path + "old\\" + it->name, target);
            } catch (...) {
            }
        }
        throw;
    }
    // Reached after the last swap. Until then the flag makes the next call start over from the
    // delivered files, which were copied and not moved.
    rt::eraseFile(kControlUpdateFlag);
    return true;
}

} // namespace kw::core

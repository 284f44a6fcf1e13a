#pragma once
// Moving and deleting the browser's files. A move renames the file (a copy
// keeping its date and an erase across file systems), so the outbox resync
// still matches an archived file with its order's export date. A file of
// the same name in the target is replaced only when the representative says
// so; otherwise both stay where they are. Every file is tested again before
// the step: another program may have moved it meanwhile.
#include <string>
#include <vector>

namespace kw::comm {

struct BoxMessages {
    std::string missing; // shown for a file that is gone
    std::string failed = "_02F0ZNP5O";
};

// Moves the named files from one folder to another (both with trailing
// backslashes); answers how many moved. The messages may insert
// gcThisMessage (the file name) and target_dir.
int moveBoxFiles(const std::vector<std::string>& names, const std::string& from, const std::string& to,
                 const BoxMessages& messages);

// Erases the named files of the folder; answers how many went. lcFileName
// holds the name (as given) for the messages.
int deleteBoxFiles(const std::vector<std::string>& names, const std::string& folder, const BoxMessages& messages);

} // namespace kw::comm

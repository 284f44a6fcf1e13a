#pragma once
// A work folder (with an "old\" folder inside) that is erased with what it
// holds when the step that made it is done, whether it went well or not.
#include "runtime/os/files.h"

#include <string>

namespace kw::core {

struct ScratchFolder {
    std::string path; // with trailing backslash
    ~ScratchFolder()
    {
        try {
            for (const auto& sub : {std::string("old\\"), std::string()}) {
                for (const auto& e : rt::listFolder(path + sub + "*.*"))
                    rt::eraseFile(path + sub + e.actualName);
                rt::removeFolder(path + sub);
            }
        } catch (...) {
        }
    }
};

} // namespace kw::core

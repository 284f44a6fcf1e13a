/*
 * Moves the dial-up settings between a text file and global values. Reading and writing both
 * follow the order of kDialUpSettings, so reordering that array changes the meaning of files
 * already saved. yycfile has to name the file beforehand; when it cannot be read, getcommset takes
 * the defaults and writes them out at once.
 */
#include "comm/dialup/dialup_settings.h"

#include "core/messages/language_services.h"
#include "core/messages/messages.h"
#include "core/startup/comm_routines.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/tables/table_paths.h"
#include "core/vendor_setup/vendor_hooks.h"
#include "runtime/os/files.h"
#include "runtime/os/paths.h"
#include "runtime/store/ini_file.h"

#include <cctype>
#include <exception>
#include <vector>

namespace kw::comm {

using rt::Value;

namespace {

constexpr size_t kLineWidth = 254;

std::string vendorFolder() { return core::trimmed(core::globalText("avc_path")); }

std::string dataPath() { return rt::platformFromNative(rt::programFolder()) + "/data/"; }

} // namespace

std::string dialUpSettingsFile(bool headOffice)
{
    return vendorFolder() + (headOffice ? "\\yyhdqset.ini" : "\\yycomset.ini");
}

void getcommset()
{
    const std::string file = core::globalText("yycfile");
    std::vector<std::string> lines;
    // Tells an empty file, which was read and gives empty settings, from an unreadable one, which
    // calls for the defaults.
    bool read = false;
    if (!file.empty() && rt::fileExists(file)) {
        try {
            lines = rt::readTextLines(file);
            read = true;
        } catch (const std::exception&) {
        }
    }
    if (!read) {
        defcommset();
        putcommset();
        return;
    }
    for (size_t i = 0; i < kDialUpSettings.size(); ++i) {
        // A short file is filled up with empty texts: with seven lines the eighth and ninth values
        // are empty. Lines after the ninth are ignored.
        std::string line = i < lines.size() ? lines[i] : std::string{};
        if (line.size() > kLineWidth)
            line.resize(kLineWidth);
        core::setPublic(kDialUpSettings[i], Value::character(line));
    }
    // Has to follow the loop, which has just stored the file's eighth line under this name.
    core::setPublic("csdatapath", Value::character(dataPath()));
}

void defcommset()
{
    const bool headOffice = core::globalFlag("call_hq");
    const std::string answer = core::ven_lib(headOffice ? "head_defa" : "comm_defa");
    // Without a hook only the data path is set here.
    if (!answer.empty()) {
        std::vector<Value> none;
        core::runHookAnswer(answer, none);
    }
    core::setPublic("csdatapath", Value::character(dataPath()));
}

bool putcommset()
{
    std::string content;
    for (const char* name : kDialUpSettings)
        content += core::globalText(name) + "\r\n";
    try {
        rt::writeWholeFile(core::globalText("yycfile"), content);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace kw::comm

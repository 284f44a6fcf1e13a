/*
 * Reads the path of the dial-up root file from the installation settings, without the blanks and
 * tabs around it.
 */
#include "core/exchange/dialup_root_file.h"

#include "core/vendor_setup/representative.h"
#include "runtime/store/ini_file.h"

namespace kw::core {

std::string dialUpRootFile()
{
    std::string set = rt::readIniValue(kInstallationSettings, kDialupSection, kRootFileKey, kDefaultRootFile);
    while (!set.empty() && (set.back() == ' ' || set.back() == '\t'))
        set.pop_back();
    while (!set.empty() && (set.front() == ' ' || set.front() == '\t'))
        set.erase(set.begin());
    // A setting of nothing but blanks counts as not set.
    return set.empty() ? std::string(kDefaultRootFile) : set;
}

} // namespace kw::core

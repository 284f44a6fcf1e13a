#pragma once
// Where the tables live: location codes turned into folders, the file name of
// a path, the installation folders searched for work areas of 1000 and more,
// and the upgrade folders of the table upgrades. Paths are the platform's
// Windows-style paths relative to the program folder.
#include "runtime/value/text_case.h"
#include "runtime/value/text_trim.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kw::core {

// What the folders of the active vendor are made of (fields of its row).
struct VendorPlace {
    std::string v_id;     // as stored (three characters)
    std::string vc_id;    // company sub-folder; trimmed when used
    std::string vrep_box; // rep box of location code 5
};

// The vendor part of a folder: v_id, then "\" + trimmed vc_id when it has one.
std::string vendorPart(const VendorPlace& v);

// The folder of a location code with its trailing backslash; "" for the
// program folder (code 7 and every code not in the list).
std::string locationFolder(int code, const VendorPlace& v);

// xxdbpath: the folder of the code followed by the trimmed base name.
std::string xxdbpath(int code, std::string_view baseName, const VendorPlace& v);

// xxfilnam: the file-name part of a trimmed path (a trailing backslash stays).
std::string xxfilnam(std::string_view path);

// The drives searched, in order, for a work area of 1000 + n.
inline constexpr char kInstallDrives[] = {'C', 'D', 'E'};
// "<drive>:\kwl_<v_id>\data\<v_id>\<db>.dbf", v_id and db trimmed.
std::string installTablePath(char drive, std::string_view v_id, std::string_view baseName);
// The first of the drives on which that table exists (through the path
// resolver's drive mapping); nothing when none has it.
std::optional<std::string> findInstallTable(std::string_view v_id, std::string_view baseName);

// The folder of the table files of an upgradable location (0 control, 1 the
// vendor folder, 2 contact), with its trailing backslash; nothing for any
// other code. The new copies lie in its "update\" sub-folder.
std::optional<std::string> upgradeBaseFolder(int code, const VendorPlace& v);

// Text helpers the table layer shares: the runtime's.
using rt::trimmed;
inline std::string upperTrimmed(std::string_view s) { return rt::upperAscii(rt::trimmed(s)); }

} // namespace kw::core

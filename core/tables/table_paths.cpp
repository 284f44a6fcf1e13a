/*
 * Turns location codes and the vendor's parts into folder and file paths. The functions work on
 * text alone, apart from findInstallTable, which asks the disk. Folders end in a backslash, so a
 * base name can be appended directly.
 */
#include "core/tables/table_paths.h"

#include "runtime/os/files.h"

namespace kw::core {

// v_id goes in as stored, untrimmed; only the company is trimmed. "ABC" with company "X1 " gives
// ABC\X1, with a blank company just ABC.
std::string vendorPart(const VendorPlace& v)
{
    std::string part = v.v_id;
    const std::string company = trimmed(v.vc_id);
    if (!company.empty())
        part += "\\" + company;
    return part;
}

std::string locationFolder(int code, const VendorPlace& v)
{
    const std::string vendor = "data\\" + vendorPart(v) + "\\";
    switch (code) {
    case 0: return "control\\";
    case 1: return vendor;
    case 2: return "contact\\";
    case 3: return "a:\\";
    case 4: return vendor + "update\\";
    case 5: return vendor + "repbox\\" + trimmed(v.vrep_box) + "\\";
    case 6: return vendor + "bitmaps\\";
    case 8: return "doc\\" + vendorPart(v) + "\\";
    case 88: return "doc\\" + vendorPart(v) + "\\analysis\\";
    case 9: return "doc\\";
    case 10: return vendor + "docbox\\";
    case 11: return vendor + "sublists\\";
    case 12: return "images\\";
    case 13: return vendor + "inbox\\XML\\";
    case 99: return vendor + "inbox\\archive\\";
    default: return {};
    }
}

// Code 5 with v_id "ABC", rep box "R1" and base name "orders " gives data\ABC\repbox\R1\orders.
// The extension is left to the caller.
std::string xxdbpath(int code, std::string_view baseName, const VendorPlace& v)
{
    return locationFolder(code, v) + trimmed(baseName);
}

std::string xxfilnam(std::string_view path)
{
    const std::string p = trimmed(path);
    if (p.empty())
        return {};
    // From the second-to-last character back, so that a trailing backslash
    // belongs to the answer.
    for (size_t i = p.size() - 1; i-- > 0;)
        if (p[i] == '\\')
            return p.substr(i + 1);
    return p;
}

std::string installTablePath(char drive, std::string_view v_id, std::string_view baseName)
{
    const std::string id = trimmed(v_id);
    return std::string(1, drive) + ":\\kwl_" + id + "\\data\\" + id + "\\" + trimmed(baseName) + ".dbf";
}

std::optional<std::string> findInstallTable(std::string_view v_id, std::string_view baseName)
{
    for (char drive : kInstallDrives) {
        std::string path = installTablePath(drive, v_id, baseName);
        if (rt::fileExists(path))
            return path;
    }
    return std::nullopt;
}

// Empty for codes outside 0 to 2, which callers take as "not upgradable". Unlike vendorPart it
// trims v_id too.
std::optional<std::string> upgradeBaseFolder(int code, const VendorPlace& v)
{
    switch (code) {
    case 0: return std::string("control\\");
    case 1: return "data\\" + trimmed(v.v_id) + (trimmed(v.vc_id).empty() ? "" : "\\" + trimmed(v.vc_id)) + "\\";
    case 2: return std::string("contact\\");
    default: return std::nullopt;
    }
}

} // namespace kw::core

/*
 * Puts the spare working-line table and its index back into the active vendor's folder, whose name
 * is v_id trimmed, so that no padding blanks get into the path.
 */
#include "core/tables/working_lines_repair.h"

#include "core/tables/table_open.h"
#include "core/tables/table_paths.h"
#include "runtime/os/files.h"

#include <string>

namespace kw::core {

bool restoreWorkingLines()
{
    const std::string dbf = "recover\\xxitemt.dbf";
    const std::string cdx = "recover\\xxitemt.cdx";
    if (!rt::fileExists(dbf) || !rt::fileExists(cdx))
        return false;
    const std::string folder = "data\\" + trimmed(activeVendorPlace().v_id) + "\\";
    rt::copyFile(dbf, folder + "xxitemt.dbf");
    rt::copyFile(cdx, folder + "xxitemt.cdx");
    return true;
}

} // namespace kw::core

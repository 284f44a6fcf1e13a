/*
 * Opens work areas on demand and reads the active vendor's row through them; the text, the place
 * and the data path are all built on vendorField().
 */
#include "core/startup/startup_tables.h"

#include "core/tables/table_open.h"
#include "runtime/table/work_areas.h"
#include "runtime/value/error.h"

namespace kw::core {

void openArea(int workArea)
{
    xxopen(workArea);
    if (!rt::workAreas().used(workArea))
        throw rt::RuntimeError(rt::err::FileNotFound,
                               "The table of work area " + std::to_string(workArea) + " does not exist.");
    rt::workAreas().select(workArea);
}

rt::Value vendorField(std::string_view field)
{
    rt::WorkAreas& areas = rt::workAreas();
    if (!areas.used(kVendorArea)) {
        // openArea() selects the area it opens, so the caller's selection is noted and put back: a
        // caller on area 5 is still on 5 afterwards.
        const int was = areas.selected();
        openArea(kVendorArea);
        areas.select(was);
    }
    return areas.at(kVendorArea).value(field);
}

std::string vendorText(std::string_view field)
{
    const rt::Value v = vendorField(field);
    return v.isCharacter() ? trimmed(v.text()) : std::string{};
}

VendorPlace vendorPlace() { return VendorPlace{vendorText("v_id"), vendorText("vc_id"), vendorText("vrep_box")}; }

std::string vc_id_path() { return "data\\" + vendorPart(vendorPlace()); }

} // namespace kw::core

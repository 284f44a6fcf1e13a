/*
 * Opens, closes and inspects tables by work area number. The three routines that change tables run
 * inside inRoutine under their own names, and venclose lets the dictionary decide which areas
 * belong to the vendor. field_find and zz_kwl_dev just answer a question and change nothing.
 */
#include "comm/vendor_tables/vendor_tables.h"

#include "core/startup/declar.h"
#include "core/tables/table_errors.h"
#include "core/tables/table_open.h"
#include "core/tables/table_paths.h"
#include "core/tables/work_area_numbers.h"
#include "runtime/os/files.h"
#include "runtime/store/globals.h"
#include "runtime/table/work_areas.h"

#include <vector>

namespace kw::comm {

namespace {

rt::WorkAreas& areas() { return rt::workAreas(); }

} // namespace

// The disk is asked at each call, so the answer follows the marker file as it comes and goes.
bool zz_kwl_dev() { return rt::fileExists(kDeveloperMarker); }

void venclose()
{
    core::inRoutine("VENCLOSE", [] {
        core::xxopen(core::kDictionaryArea);
        // The numbers are collected first and the areas closed after the scan; closing inside the
        // loop would pull the dictionary away in mid-scan if it lists itself with code 1.
        std::vector<int> vendorAreas;
        rt::WorkArea& db1 = areas().at(core::kDictionaryArea);
        const int wa = db1.fieldIndex("WA");
        const int dl = db1.fieldIndex("DL");
        for (db1.goTop(); !db1.eof(); db1.skip(1))
            if (db1.value(dl).isNumber() && db1.value(dl).number() == 1)
                vendorAreas.push_back(static_cast<int>(db1.value(wa).number()));
        for (int area : vendorAreas)
            areas().close(area);
    });
}

void kwlopendbf()
{
    core::inRoutine("KWLOPENDBF", [] {
        core::xxopen(core::kUniqueCustomersArea);
        core::xxopen(core::kContactLinksArea);
        core::public123(core::kContactLinksArea, 1, false);
        core::xxopen(core::kContactItemsArea);
        // Packing needs an open table, so it is skipped when the area is still empty after xxopen.
        if (areas().used(core::kContactItemsArea))
            areas().at(core::kContactItemsArea).pack();
        areas().select(core::kContactItemsArea);
    });
}

void envreset()
{
    core::inRoutine("ENVRESET", [] {
        areas().closeAll();
        core::xxdeclar();
    });
}

bool field_find(std::string_view name)
{
    const std::string wanted = core::upperTrimmed(name);
    // With no table open in the selected area this is null, and the answer is false.
    const rt::WorkArea* w = areas().find(areas().selected());
    if (!w)
        return false;
    for (int i = 0; i < w->table().fieldCount(); ++i)
        if (rt::upperName(w->table().fieldDef(i).name) == wanted)
            return true;
    return false;
}

} // namespace kw::comm

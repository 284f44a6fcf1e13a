/*
 * Opens, closes and packs tables in the one shared set of work areas, so callers find their own
 * areas changed afterwards. The same set answers whether the selected table has a given field.
 * Another function copies spare line tables back into the active vendor's folder.
 */
#include "core/tables/vendor_tables.h"

#include "core/tables/table_calls.h"
#include "core/tables/table_errors.h"
#include "core/tables/table_open.h"
#include "runtime/os/files.h"
#include "runtime/table/work_areas.h"

#include <vector>

namespace kw::core {

namespace {

rt::WorkAreas& areas() { return rt::workAreas(); }

} // namespace

bool zz_kwl_dev() { return rt::fileExists("control\\zzkwldev.ini"); }

void venclose()
{
    inRoutine("VENCLOSE", [] {
        xxopen(kDictionaryArea);
        // The numbers are gathered first and the areas closed after the scan, so no close can
        // disturb the dictionary while it is being walked.
        std::vector<int> vendorAreas;
        rt::WorkArea& db1 = areas().at(kDictionaryArea);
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
    inRoutine("KWLOPENDBF", [] {
        xxopen(kUniqueCustomersArea);
        xxopen(kContactLinksArea);
        public123(kContactLinksArea, 1, false);
        xxopen(kContactItemsArea);
        // The area can still be unused after xxopen, and pack needs an open table.
        if (areas().used(kContactItemsArea))
            areas().at(kContactItemsArea).pack();
        areas().select(kContactItemsArea);
    });
}

void envreset()
{
    inRoutine("ENVRESET", [] {
        areas().closeAll();
        callByName("xxdeclar");
    });
}

bool field_find(std::string_view name)
{
    const std::string wanted = upperTrimmed(name);
    // Looks in the selected area only; with no table there the answer is false.
    const rt::WorkArea* w = areas().find(areas().selected());
    if (!w)
        return false;
    for (int i = 0; i < w->table().fieldCount(); ++i)
        if (rt::upperName(w->table().fieldDef(i).name) == wanted)
            return true;
    return false;
}

bool restoreWorkingLines()
{
    const std::string dbf = "recover\\xxitemt.dbf";
    const std::string cdx = "recover\\xxitemt.cdx";
    // Tested before either copy, so one missing spare leaves both current files as they were.
    if (!rt::fileExists(dbf) || !rt::fileExists(cdx))
        return false;
    const std::string folder = "data\\" + trimmed(activeVendorPlace().v_id) + "\\";
    rt::copyFile(dbf, folder + "xxitemt.dbf");
    rt::copyFile(cdx, folder + "xxitemt.cdx");
    return true;
}

} // namespace kw::core

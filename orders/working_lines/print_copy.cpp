/*
 * Builds a flat table for printing from the working lines. One pass over the lines writes a
 * heading when the style code changes, then the item row, then extra rows for further tapes, the
 * tag pack and the note. Each of these rows goes through one helper that fills only the columns it
 * is given, while code names come from a procedure called by name.
 */
#include "orders/working_lines/print_copy.h"

#include "core/startup/startup_runtime.h"
#include "core/tables/work_area_numbers.h"
#include "orders/working_lines/line_table.h"
#include "runtime/os/files.h"
#include "runtime/os/paths.h"
#include "runtime/table/table_copy.h"
#include "runtime/table/work_areas.h"

#include <string>

namespace kw::orders {

using rt::Value;

namespace {

constexpr const char* kTapeList = "_QWZ0RI7PS";
constexpr const char* kLocationList = "_QMS167JPJ";
constexpr const char* kTagPackList = "_QWC1E6SVL";

// A column of the code list row holding the code.
std::string codeName(const char* list, const Value& code, int column)
{
    rt::Globals& g = core::programRuntime().globals;
    // The procedure gets the code by name, as the text "m.lccodename", so the private value must
    // be set in this frame before the call.
    const rt::FrameGuard frame(g, "ITEMTMKQOB");
    g.setPrivate("lccodename", code);
    const Value v = core::callProcedure(
        "findcodnam", {Value::character(list), Value::character("m.lccodename"), Value::numeric(column, 0)});
    return textOf(v);
}

std::string tapeNote(const Value& tape, const Value& location)
{
    return codeName(kTapeList, tape, 3) + " - " + codeName(kLocationList, location, 3);
}

} // namespace

void itemtmkqob()
{
    rt::WorkAreas& areas = rt::workAreas();
    rt::WorkArea& itt = workingLines();
    // The area is closed first because the file it may still have open from an earlier run is
    // about to be created again.
    areas.close(kPrintCopyArea);
    const std::string path = rt::resolveForCreate("CONTROL\\xxitemp.dbf");
    // The new table is closed at once so that the work area can open the same path itself.
    rt::copyStructure(itt.table(), path)->close();
    rt::WorkArea& itp = areas.open(kPrintCopyArea, path, "itp");

    // Appends a blank row and replaces only the named fields; the others keep their blanks, which
    // is how heading and note rows stay empty elsewhere.
    const auto add = [&](std::vector<std::pair<std::string, Value>> values) {
        itp.appendBlank();
        std::vector<std::pair<int, Value>> row;
        for (auto& [name, v] : values)
            row.emplace_back(itp.fieldIndex(name), std::move(v));
        itp.replace(row);
    };
    std::string style;
    // Makes the first line write a heading even when its code equals the still empty style.
    bool first = true;
    // The walk moves itt's own row pointer and leaves it at the end, so a caller that needs its
    // former row has to return to it.
    for (itt.goTop(); !itt.eof(); itt.skip(1)) {
        const Value scode = itt.value("scode");
        // Only the previous line is compared: codes A, A, B, A give three headings, so lines of
        // one style must stand together to share one.
        if (first || scode.text() != style) {
            add({{"snamel", itt.value("snamel")}, {"scode", Value::character("*")}});
            style = scode.text();
            first = false;
        }
        std::vector<std::pair<std::string, Value>> item{{"scode", scode},
                                                        {"cname1", itt.value("cname1")},
                                                        {"cname2", itt.value("cname2")},
                                                        {"tape1", itt.value("tape1")},
                                                        {"nztu", itt.value("nztu")},
                                                        {"uprice", itt.value("uprice")},
                                                        {"nztp", itt.value("nztp")}};
        for (int i = 1; i <= 5; ++i)
            item.emplace_back(sizeCell(i), itt.value(sizeCell(i)));
        item.emplace_back("nznote", Value::character(tapeNote(itt.value("tape1"), itt.value("loca1"))));
        add(std::move(item));
        // The first tape is already on the item row; tapes 2 to 4 get a row each, paired with the
        // location of the same number, and blank ones are skipped.
        for (int k = 2; k <= 4; ++k) {
            const Value tape = itt.value("tape" + std::to_string(k));
            if (!textOf(tape).empty())
                add({{"tape1", tape},
                     {"nznote", Value::character(tapeNote(tape, itt.value("loca" + std::to_string(k))))}});
        }
        const Value tagPack = itt.value("tpcode");
        if (!textOf(tagPack).empty())
            add({{"nznote", Value::character(codeName(kTagPackList, tagPack, 4))}});
        const Value note = itt.value("nznote");
        if (!textOf(note).empty())
            add({{"nznote", note}});
    }
    itp.flush();
}

} // namespace kw::orders

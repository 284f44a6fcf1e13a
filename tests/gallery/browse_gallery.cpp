// The browse grid in the gallery: a size run of three lines in twelve sizes
// with a size-label row, a subtotal and a total, item rows in light grey,
// the cursor in a size cell of the second line.
#include "support/screen_gallery.h"

#include "runtime/expr/registry.h"
#include "runtime/lang/interpreter.h"
#include "runtime/store/globals.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/browse/browse_grid.h"
#include "runtime/ui/keyboard.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>
#include <string>

namespace kw::test {
namespace {

using namespace kw::rt;

// Builds a small order table and opens a browse grid on it with the cursor in a size cell. The
// fixture writes the table, opens it in work area 12 and moves to the record where the cursor
// should start; the builder then describes the columns and opens the grid. The grid evaluates its
// conditions through the fixture's interpreter and reads its work areas, so the fixture must live
// as long as the grid. The screen's last lambda releases it.
struct SizeRunFixture {
    // Declared first and so destroyed last: the work areas close the table before its folder is
    // deleted.
    QTemporaryDir dir;
    WorkAreas areas;
    Globals globals;
    ProcedureRegistry registry;
    // Takes references to the two members above it, so it has to stay declared after them.
    Interpreter in{globals, registry};

    SizeRunFixture()
    {
        in.setWorkAreas(&areas);
        const std::string path = QDir(dir.path()).filePath("itt.dbf").toStdString();
        std::vector<FieldDef> fields = {{"ZORD", 'C', 1}, {"SCODE", 'C', 6}, {"CNAME", 'C', 10}};
        for (int i = 1; i <= 12; ++i)
            fields.push_back({"NZ" + std::to_string(i), 'C', 4});
        fields.push_back({"NZTU", 'N', 6, 0});
        auto t = TableFile::create(path, fields);
        const char* labels[12] = {"XS", "S", "M", "L", "XL", "2X", "3X", "4X", "5X", "6X", "7X", "8X"};
        struct Line {
            const char* zord;
            const char* scode;
            const char* cname;
            std::vector<const char*> cells;
        };
        // The first field tells the kind of row: 1 size labels, 2 an item, 3 a subtotal, 9 the
        // total. Cells are text, so they can also hold "X" or "*1".
        const std::vector<Line> lines = {
            {"1", "", "", {labels, labels + 12}},
            {"2", "A100", "Navy", {" 2", " 6", "X", " 12", " 12", " 6", " 2", " ", " ", " ", " ", " "}},
            {"2", "A100", "Red", {" ", " 4", " 8", " 8", "X", " 4", " ", " ", " ", " ", " ", " "}},
            {"2", "B250", "Heather", {" ", " ", " 3", " 6", " 6", " 3", "*1", " ", " ", " ", " ", " "}},
            {"3", "", "Sub Total", {"2", "10", "11", "26", "18", "13", "3", "", "", "", "", ""}},
            {"9", "", "Total", {"2", "10", "11", "26", "18", "13", "3", "", "", "", "", ""}},
        };
        for (const Line& l : lines) {
            t->appendBlank();
            t->setValue("ZORD", Value::character(l.zord));
            t->setValue("SCODE", Value::character(l.scode));
            t->setValue("CNAME", Value::character(l.cname));
            // Adds up the cells of an item row from their first digit on: " 12" gives 12, "*1"
            // gives 1, and "X" or a blank gives 0. Navy comes to 40, Red to 24 and Heather to 19.
            int units = 0;
            for (int i = 0; i < 12; ++i) {
                t->setValue("NZ" + std::to_string(i + 1), Value::character(l.cells[static_cast<size_t>(i)]));
                const std::string c = l.cells[static_cast<size_t>(i)];
                const size_t d = c.find_first_of("0123456789");
                units += *l.zord == '2' && d != std::string::npos ? std::atoi(c.c_str() + d) : 0;
            }
            // The 83 for the subtotal and total rows is a fixed number, equal to 40 + 24 + 19.
            // Changing a cell means changing it here and in those rows' own cells.
            t->setValue("NZTU", Value::numeric(*l.zord == '2' ? units : *l.zord == '1' ? 0 : 83, 0));
        }
        // The table is closed by its writer before the work area opens the same file.
        t->close();
        areas.open(12, path, "ITT");
        areas.select(12);
        // Record 3 is the Red line, after the size labels and Navy.
        areas.at(12).go(3);
    }
};

// Returns a reference to the pointer itself, so the builder can assign it and the cleanup can
// reset it.
std::unique_ptr<SizeRunFixture>& fixture()
{
    static std::unique_ptr<SizeRunFixture> f;
    return f;
}

} // namespace

KW_GALLERY_SCREEN(browse_size_run)
{
    return GalleryScreen{
        "browse_size_run",
        [] {
            fixture() = std::make_unique<SizeRunFixture>();
            SizeRunFixture& f = *fixture();
            BrowseOptions o;
            o.name = "oSizeRun";
            o.title = "Size Run - Order 10001 - Fairway Sports";
            // The $ operator tests whether the left text occurs in the right one, so the condition
            // holds for item and subtotal rows and fails for '1' and '9'.
            o.rowEntry = "zord $ '23'";
            BrowseColumn style;
            style.field = "SCODE";
            style.header = "Style";
            style.readOnly = true;
            o.columns.push_back(style);
            BrowseColumn colour;
            colour.field = "CNAME";
            colour.header = "Colour";
            colour.readOnly = true;
            o.columns.push_back(colour);
            for (int i = 1; i <= 12; ++i) {
                BrowseColumn c;
                c.field = "NZ" + std::to_string(i);
                c.header = std::to_string(i);
                c.width = 4;
                // For size 3 this reads "zord = '2' AND LEFT(nz3, 1) <> 'X'". It is false on Navy,
                // whose third cell is "X", and on rows that are not items.
                c.when = "zord = '2' AND LEFT(nz" + std::to_string(i) + ", 1) <> 'X'";
                c.statusText = "Quantity of size " + std::to_string(i);
                o.columns.push_back(c);
            }
            BrowseColumn units;
            units.field = "NZTU";
            units.header = "Units";
            units.readOnly = true;
            o.columns.push_back(units);
            auto* grid = new BrowseGrid(f.in, f.areas, 12, o);
            grid->setDynamicBackColor("IIF(zord = '2', RGB(240, 240, 240), RGB(255, 255, 255))");
            // Typed ahead, before the grid opens, so the keys are waiting for it. From Style they
            // lead over Colour and size 1.
            keyboard().type("{RIGHTARROW}{RIGHTARROW}{RIGHTARROW}"); // into size 2
            grid->open();
            return grid;
        },
        {"oSizeRun", "Cells", "CellEditor", "StatusBar"},
        {},
        [] { fixture().reset(); },
    };
}

} // namespace kw::test

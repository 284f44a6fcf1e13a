#pragma once
// A small size run for the browse grid tests: work area 12 holds `itt` with
// a size-label row (record 1), three item rows (2: size 3 marked "X", not
// available; 3: size 5 marked "X"; 4), a subtotal row (5) and a total row
// (6), twelve size cells NZ1..NZ12 (a mark character and the quantity) and
// the units NZTU. The interpreter has the size-cell rules of the fixture registered:
//   ROWOK()   row entry: item and subtotal rows
//   SZW(n)    size cell n may be entered: an item row whose mark is not "X"
//   SZV(n)    size cell n: keeps the quantity after the mark; refuses more
//             than 99 ("Too many"); the row's units follow
// Each rule writes what it was asked into `log` (with LASTKEY()).
#include "tests/runtime/ui/qt_fixture.h"

#include "runtime/expr/registry.h"
#include "runtime/expr/settings.h"
#include "runtime/lang/interpreter.h"
#include "runtime/store/globals.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/browse/browse_command.h"
#include "runtime/ui/browse/browse_editor.h"
#include "runtime/ui/browse/browse_grid.h"
#include "runtime/ui/browse/browse_model.h"
#include "runtime/ui/command_runner.h"
#include "runtime/ui/key_functions.h"
#include "runtime/ui/keyboard.h"

#include <QDir>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

namespace kw::rt::test {

inline constexpr int kSizes = 12;
inline constexpr int kIttArea = 12;

class BrowseTest : public QtUiTest {
protected:
    void SetUp() override
    {
        QtUiTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        in.setWorkAreas(&areas);
        in.evaluator().addFunctions(&keyFunctions());
        installAsCommandRunner(in);
        installBrowseCommand(in);
        makeTable();
        areas.open(kIttArea, path, "ITT");
        areas.select(kIttArea);
        registerRules();
    }
    void TearDown() override
    {
        grid.reset();
        areas.closeAll();
        QtUiTest::TearDown();
    }

    std::string path;

    void makeTable()
    {
        path = QDir(dir.path()).filePath("itt.dbf").toStdString();
        std::vector<FieldDef> fields = {{"ZORD", 'C', 1}, {"SCODE", 'C', 6}};
        for (int i = 1; i <= kSizes; ++i)
            fields.push_back({"NZ" + std::to_string(i), 'C', 4});
        fields.push_back({"NZTU", 'N', 6, 0});
        auto t = TableFile::create(path, fields);
        auto row = [&](const char* zord, const char* scode, std::vector<std::pair<int, const char*>> cells) {
            t->appendBlank();
            t->setValue("ZORD", Value::character(zord));
            t->setValue("SCODE", Value::character(scode));
            for (int i = 1; i <= kSizes; ++i)
                t->setValue("NZ" + std::to_string(i), Value::character(" "));
            for (const auto& [n, text] : cells)
                t->setValue("NZ" + std::to_string(n), Value::character(text));
        };
        std::vector<std::pair<int, const char*>> labels;
        static const char* names[kSizes] = {"XS", "S", "M", "L", "XL", "2X", "3X", "4X", "5X", "6X", "7X", "8X"};
        for (int i = 1; i <= kSizes; ++i)
            labels.push_back({i, names[i - 1]});
        row("1", "", labels);         // 1: size labels
        row("2", "A100", {{3, "X"}}); // 2: size 3 not available
        row("2", "A200", {{5, "X"}}); // 3: size 5 not available
        row("2", "A300", {});         // 4
        row("3", "SUB", {});          // 5: block subtotal
        row("9", "TOTAL", {});        // 6: order total
        t->close();
    }

    WorkArea& itt() { return areas.at(kIttArea); }
    std::string cell(uint32_t recno, int n)
    {
        WorkArea& a = itt();
        const uint32_t keep = a.recno();
        a.go(recno);
        std::string t = a.value("NZ" + std::to_string(n)).text();
        a.go(keep);
        while (!t.empty() && t.back() == ' ')
            t.pop_back();
        return t;
    }

    // The size cells of every row as the file holds them, read after the
    // area is closed (which ends the grid's use of it).
    std::vector<std::vector<std::string>> cellsOnDisk()
    {
        grid.reset();
        areas.close(kIttArea);
        auto t = TableFile::open(path);
        std::vector<std::vector<std::string>> rows;
        for (uint32_t r = 1; r <= t->recordCount(); ++r) {
            t->go(r);
            std::vector<std::string> cells;
            for (int n = 1; n <= kSizes; ++n) {
                std::string v = t->value("NZ" + std::to_string(n)).text();
                while (!v.empty() && v.back() == ' ')
                    v.pop_back();
                cells.push_back(v);
            }
            cells.push_back(std::to_string(static_cast<int>(t->value("NZTU").number())));
            rows.push_back(cells);
        }
        return rows;
    }
    // What the fixture's file holds before anything was typed.
    static std::vector<std::vector<std::string>> initialCells()
    {
        std::vector<std::vector<std::string>> rows(6, std::vector<std::string>(kSizes, ""));
        rows[0] = {"XS", "S", "M", "L", "XL", "2X", "3X", "4X", "5X", "6X", "7X", "8X"};
        rows[1][2] = "X";
        rows[2][4] = "X";
        for (auto& r : rows)
            r.push_back("0");
        return rows;
    }

    // The rules log what they were asked: "row 3", "when 3.4 k24", "valid 3.4 k4".
    std::vector<std::string> log;

    void registerRules()
    {
        reg.add("ROWOK", [this](ProcedureCall&) {
            WorkArea& a = itt();
            log.push_back("row " + std::to_string(a.recno()));
            const std::string z = a.value("ZORD").text();
            return Value::logical(z == "2" || z == "3");
        });
        reg.add("SZW", [this](ProcedureCall& c) {
            WorkArea& a = itt();
            const int n = static_cast<int>(c.arg(0).number());
            log.push_back("when " + std::to_string(a.recno()) + "." + std::to_string(n) + " k" +
                          std::to_string(keyboard().lastKey()));
            const std::string v = a.value("NZ" + std::to_string(n)).text();
            return Value::logical(a.value("ZORD").text() == "2" && v[0] != 'X');
        });
        reg.add("SZV", [this](ProcedureCall& c) {
            WorkArea& a = itt();
            const int n = static_cast<int>(c.arg(0).number());
            log.push_back("valid " + std::to_string(a.recno()) + "." + std::to_string(n) + " k" +
                          std::to_string(keyboard().lastKey()));
            std::string t = a.value("NZ" + std::to_string(n)).text();
            size_t i = t.find_first_of("0123456789");
            const int qty = i == std::string::npos ? 0 : std::atoi(t.c_str() + i);
            if (qty > 99)
                return Value::logical(false);
            a.replace("NZ" + std::to_string(n), Value::character(qty ? " " + std::to_string(qty) : " "));
            int units = 0;
            for (int k = 1; k <= kSizes; ++k) {
                const std::string s = a.value("NZ" + std::to_string(k)).text();
                const size_t d = s.find_first_of("0123456789");
                units += d == std::string::npos ? 0 : std::atoi(s.c_str() + d);
            }
            a.replace("NZTU", Value::numeric(units, 0));
            return Value::logical(true);
        });
    }

    // The size run's field list: the style read only, then the twelve cells.
    static std::string sizeFields()
    {
        std::string f = "scode:R:H='Style'";
        for (int i = 1; i <= kSizes; ++i) {
            const std::string n = std::to_string(i);
            f += ", nz" + n + ":4:W=szw(" + n + "):V=szv(" + n + "):E='Too many'";
        }
        return f + ", nztu:R:H='Units'";
    }

    // The size run's options for C++ callers: what the field list above says.
    BrowseOptions sizeRun()
    {
        BrowseOptions o;
        o.name = "oSizeRun";
        o.title = "Size Run";
        o.rowEntry = "rowok()";
        BrowseColumn style;
        style.field = "SCODE";
        style.header = "Style";
        style.readOnly = true;
        o.columns.push_back(style);
        for (int i = 1; i <= kSizes; ++i) {
            BrowseColumn c;
            c.field = "NZ" + std::to_string(i);
            c.width = 4;
            c.when = "szw(" + std::to_string(i) + ")";
            c.valid = "szv(" + std::to_string(i) + ")";
            c.errorText = "'Too many'";
            o.columns.push_back(c);
        }
        BrowseColumn units;
        units.field = "NZTU";
        units.readOnly = true;
        o.columns.push_back(units);
        return o;
    }

    // Builds the grid and opens it without waiting, its window active.
    BrowseGrid& openGrid(BrowseOptions o)
    {
        grid = std::make_unique<BrowseGrid>(in, areas, kIttArea, std::move(o));
        grid->open();
        QWidget* w = grid->window();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        return *grid;
    }

    // A real key press on whatever the grid gives its keys to.
    void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(grid->keyTarget(), key, mods);
    }
    void pressText(const char* text)
    {
        for (const char* p = text; *p; ++p)
            QTest::keyClick(grid->keyTarget(), *p);
    }

    // A click on the cell of that record and column.
    void click(uint32_t recno, int col)
    {
        const QModelIndex idx = grid->model()->index(grid->model()->rowOf(recno), col);
        ASSERT_TRUE(idx.isValid());
        QTest::mouseClick(grid->table()->viewport(), Qt::LeftButton, {}, grid->table()->visualRect(idx).center());
    }

    // Where the cursor stands: record number and size cell (0 for the style).
    std::pair<uint32_t, int> at() const { return {grid->currentRecno(), grid->currentColumn()}; }

    QTemporaryDir dir;
    SettingsGuard keepSettings;
    Globals g;
    ProcedureRegistry reg;
    WorkAreas areas;
    Interpreter in{g, reg};
    std::unique_ptr<BrowseGrid> grid;
};

} // namespace kw::rt::test

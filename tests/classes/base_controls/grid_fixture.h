/*
 * Gives a test a known cursor of seven rows and, on request, a form with a grid over it. SetUp
 * fills the work area before each test, but the form is built only by showGrid(), so a test can
 * add an index or key bindings first. After that on() puts the grid on a cell by product code,
 * while shown() and current() read the outcome from the work area. The control pointers are null
 * until showGrid() has run.
 */
#pragma once
// A grid over a small cursor of products (work area 30, alias lin): code,
// name, price with two decimals, a date, a flag and a stamp; an ingrid in
// the name and the price columns.
#include "classes/base_controls/grd_base.h"
#include "classes/base_controls/ingrid.h"
#include "classes/base_controls/txt_base.h"
#include "controls_fixture.h"
#include "runtime/table/work_areas.h"

namespace kw::test {

class GridTest : public ControlsTest {
protected:
    static constexpr int kArea = 30;

    void SetUp() override
    {
        ControlsTest::SetUp();
        using kw::rt::Value;
        // The rows are picked for their edge cases: A1 and A5 share a name, A1 and A4 share a
        // price, and A5 is one cent below them. Changing a row changes the expected lists of the
        // tests.
        const std::vector<std::tuple<const char*, const char*, double>> rows{
            {"A1", "O'Brien", 12.50}, {"A2", "Say \"hi\"", 12.00}, {"A3", "Rock and Roll", 13.00},
            {"A4", "&macro", 12.50},  {"A5", "O'Brien", 12.49},    {"A6", "It's \"both\"", 0},
            {"A7", "rocket", 7.25},
        };
        std::vector<std::vector<Value>> values;
        // The flag follows from the price: 12.49 is true, 12.00 exactly is false.
        for (const auto& [code, name, price] : rows)
            values.push_back({chars(code), chars(name), num(price, 2), date(2025, 7, 4), Value::logical(price > 12),
                              Value::dateTime(0)});
        kw::rt::cursorFromRows(kw::rt::workAreas(), kArea, "lin",
                               {field("CODE", 'C', 4), field("NAME", 'C', 20), field("PRICE", 'N', 8, 2),
                                field("DDATE", 'D'), field("ACTIVE", 'L'), field("STAMP", 'T')},
                               values);
    }

    kw::rt::WorkArea& lin() { return kw::rt::workAreas().at(kArea); }

    kw::classes::grd_base* grid = nullptr;
    kw::classes::ingrid* byName = nullptr;
    kw::classes::ingrid* byPrice = nullptr;
    kw::classes::txt_base* other = nullptr;

    void showGrid()
    {
        show(
            [&](kw::rt::Form& f) {
                other = new kw::classes::txt_base(&f, "txt_other");
                other->setGeometry(10, 10, 100, 24);
                grid = new kw::classes::grd_base(&f, "grd_lines");
                grid->setGeometry(10, 50, 560, 240);
                grid->setRecordSource("lin");
                // Columns are numbered from 1 in the order added here, so name is 2, price 3 and
                // stamp 6.
                grid->addColumn("lin.code", "Code");
                byName = new kw::classes::ingrid(nullptr, "ingrid_name");
                grid->addColumn("name", "Name")->setControl(byName);
                byPrice = new kw::classes::ingrid(nullptr, "ingrid_price");
                grid->addColumn("price", "Price")->setControl(byPrice);
                grid->addColumn("ddate", "Date");
                grid->addColumn("active", "Active");
                grid->addColumn("stamp", "Stamp");
            },
            {600, 320});
    }

    // The codes of the rows the table shows now, in order.
    std::vector<std::string> shown()
    {
        std::vector<std::string> out;
        kw::rt::WorkArea& a = lin();
        // The walk moves the record pointer the grid works with, so it is put back afterwards if
        // it stood on a record.
        const uint32_t was = a.recno();
        for (a.goTop(); !a.eof(); a.skip())
            out.push_back(a.value("code").text().substr(0, 2));
        if (was >= 1 && was <= a.reccount())
            a.go(was);
        return out;
    }
    std::string current() { return lin().eof() ? "eof" : lin().value("code").text().substr(0, 2); }
    // Puts the grid's cursor on the row holding the code, in the column.
    void on(const std::string& code, int column)
    {
        // Filters may have changed since the last call, so the grid is refreshed before its rows
        // are asked for their records.
        grid->Refresh();
        for (int r = 1; r <= grid->rowCount(); ++r) {
            lin().go(grid->recordAt(r));
            if (current() == code) {
                grid->ActivateCell(r, column);
                return;
            }
        }
        FAIL() << "no row " << code;
    }
};

} // namespace kw::test

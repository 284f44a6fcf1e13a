#pragma once
// A list view over a small cursor of customers, shown offscreen, with its
// own work areas; helpers to find a cell on the screen and to record the
// events the list raises.
#include "runtime/expr/settings.h"
#include "runtime/table/cursor.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/listview/list_view.h"
#include "runtime/value/date.h"
#include "runtime/value/error.h"
#include "support/error_of.h"

#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kw::rt::test {

struct Customer {
    const char* id;
    const char* name;
    const char* city;
    double amount;
    int year, month, day;
};

class ListViewTest : public ::testing::Test {
protected:
    static constexpr int kArea = 20;

    // ID C(4), NAME C(20), CITY C(12), AMOUNT N(8,2), SHIPPED D
    void makeCustomers(const std::vector<Customer>& rows, const char* alias = "CST")
    {
        std::vector<std::vector<Value>> values;
        for (const Customer& c : rows)
            values.push_back({Value::character(c.id), Value::character(c.name), Value::character(c.city),
                              Value::numeric(c.amount, 2), Value::date(julianFromYmd(c.year, c.month, c.day))});
        cursorFromRows(
            areas, kArea, alias,
            {{"ID", 'C', 4}, {"NAME", 'C', 20}, {"CITY", 'C', 12}, {"AMOUNT", 'N', 8, 2}, {"SHIPPED", 'D', 8}}, values);
    }

    // Columns ID, NAME, CITY, AMOUNT ("N"), SHIPPED ("D") over the fields.
    ListView& makeList(const char* alias = "CST")
    {
        lv = std::make_unique<ListView>();
        lv->setWorkAreas(&areas);
        lv->setControlSource(QString::fromLatin1(alias));
        lv->addColumns(5);
        const char* names[] = {"ID", "NAME", "CITY", "AMOUNT", "SHIPPED"};
        for (int i = 1; i <= 5; ++i) {
            ListViewColumn* c = lv->column(i);
            c->setObjectName(QString::fromLatin1(names[i - 1]));
            c->header()->setText(QString::fromLatin1(names[i - 1]));
            c->sources()->setTextSource(QString::fromLatin1(names[i - 1]));
            c->setWidth(80);
        }
        lv->column(4)->setDataType(ColumnDataType::Number);
        lv->column(5)->setDataType(ColumnDataType::Date);
        lv->resize(460, 260);
        lv->show();
        lv->requery();
        QApplication::processEvents();
        return *lv;
    }

    // The texts of one column, top to bottom.
    std::vector<std::string> column(int position) const
    {
        std::vector<std::string> out;
        for (int r = 1; r <= lv->rowCount(); ++r) {
            std::string t = lv->cellText(r, position);
            while (!t.empty() && t.back() == ' ')
                t.pop_back();
            out.push_back(t);
        }
        return out;
    }

    QTableView* table() const { return lv->findChild<QTableView*>(); }
    QWidget* viewport() const { return table()->viewport(); }
    QHeaderView* header() const { return table()->horizontalHeader(); }
    // The middle of a cell on the screen, by 1-based row and position.
    QPoint cellPoint(int row, int position) const
    {
        const int logical = header()->logicalIndex(position - 1);
        return table()->visualRect(table()->model()->index(row - 1, logical)).center();
    }

    // Every event the list raised, in order.
    std::vector<ListViewEvent> events;
    void recordEvents()
    {
        QObject::connect(lv.get(), &ListView::eventRaised, lv.get(),
                         [this](const ListViewEvent& e) { events.push_back(e); });
    }
    std::vector<ListViewEvent> eventsOf(ListViewEventKind kind) const
    {
        std::vector<ListViewEvent> out;
        for (const ListViewEvent& e : events)
            if (e.kind == kind)
                out.push_back(e);
        return out;
    }

    SettingsGuard keepSettings;
    WorkAreas areas;
    std::unique_ptr<ListView> lv;
};

} // namespace kw::rt::test

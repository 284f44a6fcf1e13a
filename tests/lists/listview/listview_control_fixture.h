#pragma once
// A list of eight customers set up as a tagger list is: its interface text
// is stored code that runs the set-up again for the same container, so a
// filter re-reads the rows the way the program does.
#include "runtime/ui/object_ref.h"
#include "tests/lists/listview_setup/listview_fixture.h"

#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <QTest>

namespace kw::test {

class ListViewControlTest : public ListViewTest {
protected:
    void SetUp() override
    {
        ListViewTest::SetUp();
        // Rows 1 to 3 are the fixture's; 4 to 8 follow.
        customer("_AB100004", "Red Sport", "Bern", false, "Y");
        customer("_AB100005", "Redwood Ski", "Basel", false, "Y");
        customer("_AB100006", "O'Brien \"Ski\" and & Co", "Chur", false, "Y");
        customer("_AB100007", "Delta Bikes", "Bern", false, "Y");
        customer("_AB100008", "Echo Boards", "Sion", false, "Y");
        kw::rt::WorkArea& cst = area(kw::core::kCustomerArea);
        const int recent[] = {12, 7, 12, 30, 12, 5, 9, 12};
        for (uint32_t r = 1; r <= 8; ++r) {
            cst.go(r);
            cst.replace("recent", kw::rt::Value::numeric(recent[r - 1], 0));
        }
    }

    // CHECKBOX, CUST, CITY, RECENT, DISABLED (inactive customers),
    // SHERLOCK (name and city) and the key.
    static void controlList(const std::string& list)
    {
        installed({{list, "CHECKBOX", "INDEX", "1"},
                   {list, "CHECKBOX", "Defaults.PictureIndex", "4"},
                   {list, "CHECKBOX", "Defaults.ContentType", "2"},
                   {list, "CUST", "INDEX", "2"},
                   {list, "CUST", "PropertySources.TextSource", "\"nxname\""},
                   {list, "CUST", "Width", "160"},
                   {list, "CITY", "INDEX", "3"},
                   {list, "CITY", "PropertySources.TextSource", "\"nxcity\""},
                   {list, "CITY", "ColumnHeader.Text", "\"City\""},
                   {list, "RECENT", "INDEX", "4"},
                   {list, "RECENT", "PropertySources.TextSource", "\"recent\""},
                   {list, "RECENT", "DataType", "\"N\""},
                   {list, "DISABLED", "INDEX", "5"},
                   {list, "DISABLED", "PropertySources.TextSource", "\"IIF(nsactive == 'N', '.T.', '.F.')\""},
                   {list, "SHERLOCK", "INDEX", "6"},
                   {list, "SHERLOCK", "PropertySources.TextSource", "\"RTRIM(nxname) + ' ' + nxcity\""},
                   {list, "PRIMARYKEY", "INDEX", "7"},
                   {list, "PRIMARYKEY", "PropertySources.TextSource", "\"n_id\""}});
    }

    // Sets the list up in `in` (the fixture's target by default) with stored
    // open, interface and close texts.
    kw::lists::ole_listview& setUpStored(const std::string& list, QWidget* in = nullptr)
    {
        QWidget* where = in ? in : target;
        kw::core::setPublic("loTarget", kw::rt::objectValue(where));
        kw::core::setPublic("lcOpen", text("SELECT cst"));
        kw::core::setPublic("lcClose", text(""));
        kw::core::setPublic("lcIface", text("=listview_setup(m.loTarget, '" + list +
                                            "', 'cst', m.lcOpen, m.lcIface, m.lcClose, 'ListView', .T., 'QEL', "
                                            "'KWANTA', '')"));
        kw::core::xxopen(kw::core::kCustomerArea);
        kw::core::programRuntime().interpreter.runLines(kw::core::globalText("lcIface"));
        kw::lists::ole_listview* lv = kw::lists::listViewIn(*where);
        EXPECT_NE(lv, nullptr);
        return *lv;
    }

    static std::string key(int n)
    {
        return kw::lists::ole_listview::checkElement("_AB10000" + std::to_string(n) + " ");
    }

    // The names of the rows shown, top to bottom.
    static std::vector<std::string> names(const kw::lists::ole_listview& lv) { return texts(lv, "CUST"); }

    static QTableView* table(kw::lists::ole_listview& lv) { return lv.findChild<QTableView*>(); }
    static QPoint cellPoint(kw::lists::ole_listview& lv, int row, int position)
    {
        QTableView* t = table(lv);
        const int logical = t->horizontalHeader()->logicalIndex(position - 1);
        return t->visualRect(t->model()->index(row - 1, logical)).center();
    }
    // A real left click on a cell.
    static void click(kw::lists::ole_listview& lv, int row, int position)
    {
        lv.ensureRowVisible(row);
        QApplication::processEvents();
        QTest::mouseClick(table(lv)->viewport(), Qt::LeftButton, {}, cellPoint(lv, row, position));
        QApplication::processEvents();
    }
};

} // namespace kw::test

/*
 * Gives list-view tests a container to build in, three known customers, and helpers that write
 * definition rows and read the finished list back. SetUp() appends the customers and creates the
 * container; a test then calls installed() and user() as needed, and setUp() last, which opens the
 * customer table and hands the container to listview_setup. Definition rows have to be written
 * before setUp(), because the set-up reads them while it builds the list. columnNames() and
 * texts() turn the result into plain vectors that a test can compare whole.
 */
#pragma once
// The demo installation with a few customers to list, and definition rows
// of the tests' own written to lvi and lvm (vendor QEL) before a list is set
// up over the customer table (alias cst).
#include "core/tables/work_area_numbers.h"
#include "lists/listview/ole_listview.h"
#include "lists/listview_setup/listview_setup.h"
#include "runtime/os/desktop.h"
#include "support/demo_program.h"

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

namespace kw::test {

class ListViewTest : public DemoProgramTest {
protected:
    // The cases build the customers they count on.
    std::vector<std::string> ownTables() const override { return {"data/QEL/XXCUSTMR.dbf"}; }
    void SetUp() override
    {
        DemoProgramTest::SetUp();
        // Appended out of name order on purpose to the tests: unsorted lists show Gamma, Alpha,
        // Beta, sorted ones Alpha, Beta, Gamma. Many expected row numbers depend on this order.
        customer("_AB100001", "Gamma Sport", "Zurich", false, "Y");
        customer("_AB100002", "Alpha Ski", "Basel", true, "Y");
        customer("_AB100003", "Beta Outdoor", "Bern", true, "N");
        form = std::make_unique<QWidget>();
        form->resize(600, 400);
        target = new QWidget(form.get());
        target->setObjectName("cnt_tagger");
        target->setGeometry(0, 0, 600, 400);
    }
    void TearDown() override
    {
        // Destroys the container and the lists in it before the base class tears down the program
        // they were built in.
        form.reset();
        DemoProgramTest::TearDown();
    }

    static void customer(const std::string& id, const std::string& name, const std::string& city, bool notSent,
                         const std::string& active)
    {
        appendRow(kw::core::kCustomerArea, {{"n_id", text(id)},
                                            {"nxname", text(name)},
                                            {"nxcity", text(city)},
                                            {"n_notsent", kw::rt::Value::logical(notSent)},
                                            {"nsactive", text(active)}});
    }

    // Filled by position, and the defaults let a row stop after its value. A row with a validity
    // window must still give method and key, as "", so that its stamps land in start and stop.
    struct Installed {
        std::string list, column, property, value, method = {}, key = {}, start = {}, stop = {}, vendor = "QEL";
    };
    // Installed rows; lvi is closed again so the set-up opens it itself.
    static void installed(const std::vector<Installed>& rows)
    {
        for (const Installed& r : rows)
            appendRow(kw::core::kListViewArea, {{"lv_ven", text(r.vendor)},
                                                {"lv_app", text("KWANTA")},
                                                {"lv_lvname", text(r.list)},
                                                {"lv_cname", text(r.column)},
                                                {"lv_prop", text(r.property)},
                                                {"lv_value", text(r.value)},
                                                {"lv_method", text(r.method)},
                                                {"lv_key", text(r.key)},
                                                {"lv_start", text(r.start)},
                                                {"lv_stop", text(r.stop)}});
        areas().close(kw::core::kListViewArea);
    }
    // The user defaults to the key of whoever runs the test; a row for somebody else names another
    // key.
    struct User {
        std::string list, column, property, value, user = kw::rt::userKey();
    };
    static void user(const std::vector<User>& rows)
    {
        for (const User& r : rows)
            appendRow(kw::core::kListViewUserArea, {{"lv_ven", text("QEL")},
                                                    {"lv_app", text("KWANTA")},
                                                    {"lv_lvname", text(r.list)},
                                                    {"lv_cname", text(r.column)},
                                                    {"lv_prop", text(r.property)},
                                                    {"lv_value", text(r.value)},
                                                    {"lvm_user", text(r.user)}});
        areas().close(kw::core::kListViewUserArea);
    }

    // Three columns over the customers: CUST, CITY and the key.
    static void threeColumns(const std::string& list)
    {
        // The inner quotes are part of the stored value, which is an expression: "nxname" with its
        // quotes yields the name of the field to read. Width needs none, being a number. CUST gets
        // no width, so a test can add one without a competing row.
        installed({{list, "CUST", "INDEX", "1"},
                   {list, "CUST", "ColumnHeader.Text", "\"Customer\""},
                   {list, "CUST", "PropertySources.TextSource", "\"nxname\""},
                   {list, "CITY", "INDEX", "2"},
                   {list, "CITY", "ColumnHeader.Text", "\"City\""},
                   {list, "CITY", "PropertySources.TextSource", "\"nxcity\""},
                   {list, "CITY", "Width", "120"},
                   {list, "PRIMARYKEY", "INDEX", "3"},
                   {list, "PRIMARYKEY", "PropertySources.TextSource", "\"n_id\""}});
    }

    // Sets the list up over the customers, the way a tagger list is.
    kw::lists::ole_listview& setUp(const std::string& list, const std::string& kind = "ListView", QWidget* in = nullptr)
    {
        // The source alias has to be open before the set-up runs, since the list is filled from
        // it.
        kw::core::xxopen(kw::core::kCustomerArea);
        kw::lists::ListViewSetup s;
        s.list = list;
        s.source = "cst";
        s.kind = kind;
        s.noFocus = true;
        s.vendor = "QEL";
        // The list lives in the container it was set up in, so the returned reference must not
        // outlive that widget.
        return kw::lists::listview_setup(in ? *in : *target, s);
    }

    static std::vector<std::string> columnNames(const kw::lists::ole_listview& lv)
    {
        std::vector<std::string> out;
        // Columns and rows of the list count from 1, not 0.
        for (int c = 1; c <= lv.columnCount(); ++c)
            out.push_back(lv.column(c)->name().toStdString());
        return out;
    }
    // The trimmed texts of a column, row by row.
    static std::vector<std::string> texts(const kw::lists::ole_listview& lv, const QString& column)
    {
        std::vector<std::string> out;
        const int c = lv.columnPosition(column);
        for (int r = 1; r <= lv.rowCount(); ++r) {
            std::string s = lv.cellText(r, c);
            // For a text of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, so
            // the whole text is erased. For "Basel   " it gives 4, and the erase starts at 5.
            s.erase(s.find_last_not_of(' ') + 1);
            out.push_back(s);
        }
        return out;
    }

    // Owns the container through Qt's parent link; target is a plain pointer into it and dangles
    // once the form is reset.
    std::unique_ptr<QWidget> form;
    QWidget* target = nullptr;
};

} // namespace kw::test

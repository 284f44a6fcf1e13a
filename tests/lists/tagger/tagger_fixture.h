/*
 * Runs each tagger as a scripted dialog: a case passes tag() an argument list and a step, and the
 * form test hook runs the step once the form is open. The step checks rows, moves the highlight
 * and presses toolbar buttons, and it has to end by closing the tagger, since tag() returns the
 * result text only then. Beside that text the public oc tells how the tagger was left: 1 for OK, 2
 * for cancel. SetUp builds the cursor and the definitions first; a case may replace the cursor
 * with rows() before it calls tag(). TearDown fails the case if an expected tagger did not open.
 */
#pragma once
// The tagger over a small cursor of four rows with the keys A1, B2, C3 and
// D4 (D4 disabled), set up by its list-view definition "TGD" (check boxes,
// name, city, the disabled flag, a search column and the key), and a form
// test hook that drives each tagger that opens.
#include "classes/second_base/cnt_sherlock.h"
#include "classes/second_base/themed_controls.h"
#include "lists/listview/ole_listview.h"
#include "lists/tagger/cnt_toolbar.h"
#include "lists/tagger/frm_tagger.h"
#include "lists/tagger/tagger_xxx.h"
#include "runtime/table/cursor.h"
#include "runtime/table/work_areas.h"
#include "runtime/ui/form.h"
#include "runtime/ui/form_runner.h"
#include "runtime/ui/form_test_hook.h"
#include "runtime/ui/object_bridge.h"
#include "tests/lists/listview/listview_control_fixture.h"

#include <QLineEdit>
#include <QPushButton>

namespace kw::test {

class TaggerTest : public ListViewControlTest {
protected:
    using Value = kw::rt::Value;
    using Step = std::function<void(kw::lists::frm_tagger&)>;

    void SetUp() override
    {
        ListViewControlTest::SetUp();
        kw::core::programRuntime().forms.setTestHook(&hook);
        // 7 is neither OK (1) nor cancel (2), so a tagger that leaves oc alone cannot pass for one
        // that answered.
        kw::core::setPublic("oc", Value::numeric(7, 0)); // nothing has answered yet
        rows({{"A1", "Alpha Ski", "Basel", 10, false},
              {"B2", "Beta Outdoor", "Bern", 20, false},
              {"C3", "Gamma Sport", "Zurich", 30, false},
              {"D4", "Delta Bikes", "Chur", 40, true}});
        definition("TGD", "code");
        // The same list with the numeric column num as its key in place of the text code.
        definition("TGDNUM", "num");
    }
    void TearDown() override
    {
        EXPECT_TRUE(hook.verify());
        kw::core::programRuntime().forms.setTestHook(nullptr);
        ListViewControlTest::TearDown();
    }

    struct Row {
        const char* code;
        const char* name;
        const char* city;
        int num;
        bool disabled;
        const char* picture = "";
    };
    // The cursor tgd: f1 (the display text the marks go in), the key in
    // code and num, name, city, the disabled flag and a picture name.
    static void rows(const std::vector<Row>& rows)
    {
        std::vector<std::vector<Value>> values;
        for (const Row& r : rows)
            values.push_back({Value::character(std::string(r.name).substr(0, 10)), Value::character(r.code),
                              Value::numeric(r.num, 0), Value::character(r.name), Value::character(r.city),
                              Value::logical(r.disabled), Value::character(r.picture)});
        kw::rt::WorkAreas& a = kw::rt::workAreas();
        // A cursor that is already open is replaced in its own area, so a case can call rows()
        // again and the alias tgd still names one cursor.
        const int area = a.areaOf("tgd") > 0 ? a.areaOf("tgd") : a.lowestFree();
        kw::rt::cursorFromRows(a, area, "tgd",
                               {{"F1", 'C', 10},
                                {"CODE", 'C', 2},
                                {"NUM", 'N', 4},
                                {"NAME", 'C', 20},
                                {"CITY", 'C', 10},
                                {"DIS", 'L', 1},
                                {"PIC", 'C', 20}},
                               values);
    }
    // Writes a list-view definition whose hidden key column shows the given field. The text
    // sources are expressions stored in double quotes, while flags and widths are stored bare.
    // INDEX is the column's position, so the check boxes are column 1, the column check() uses.
    // Hidden columns can still be found by name, as rowOf() does with PRIMARYKEY.
    static void definition(const std::string& list, const std::string& key)
    {
        installed({{list, "", "_hasdisableditems", ".T."},
                   {list, "CHECKBOX", "INDEX", "1"},
                   {list, "CHECKBOX", "Defaults.PictureIndex", "4"},
                   {list, "CHECKBOX", "Defaults.ContentType", "2"},
                   {list, "CHECKBOX", "Width", "26"},
                   {list, "NAME", "INDEX", "2"},
                   {list, "NAME", "PropertySources.TextSource", "\"name\""},
                   {list, "NAME", "Width", "160"},
                   {list, "CITY", "INDEX", "3"},
                   {list, "CITY", "PropertySources.TextSource", "\"city\""},
                   {list, "CITY", "Width", "100"},
                   {list, "DISABLED", "INDEX", "4"},
                   {list, "DISABLED", "PropertySources.TextSource", "\"IIF(dis, '.T.', '.F.')\""},
                   {list, "DISABLED", "Visible", ".F."},
                   {list, "SHERLOCK", "INDEX", "5"},
                   {list, "SHERLOCK", "PropertySources.TextSource", "\"RTRIM(name) + ' ' + city\""},
                   {list, "SHERLOCK", "Visible", ".F."},
                   {list, "PICTURE", "INDEX", "6"},
                   {list, "PICTURE", "PropertySources.TextSource", "\"pic\""},
                   {list, "PICTURE", "Visible", ".F."},
                   {list, "PRIMARYKEY", "INDEX", "7"},
                   {list, "PRIMARYKEY", "PropertySources.TextSource", "\"" + key + "\""},
                   {list, "PRIMARYKEY", "Visible", ".F."}});
    }

    // The arguments by position (1-based), the rest left out.
    static std::vector<Value> args(bool pick, std::vector<std::pair<int, Value>> more = {},
                                   const std::string& list = "TGD")
    {
        // The first 12 positions are filled; the twelfth switches between tag mode (false) and
        // pick mode (true).
        std::vector<Value> a{Value::character(list),     Value::character("tgd"),        Value::character(""),
                             Value::character(""),       Value::character("SELECT tgd"), Value::character(""),
                             Value::character(""),       Value::character("Tag Demo"),   Value::character("QEL"),
                             Value::character("KWANTA"), Value::character(""),           Value::logical(pick)};
        for (auto& [position, v] : more) {
            // Positions up to 12 overwrite a default. A higher one lengthens the list with .F.,
            // which counts as left out: position 21 makes 21 values and sets a[20].
            if (a.size() < static_cast<size_t>(position))
                a.resize(static_cast<size_t>(position), Value::logical(false));
            a[static_cast<size_t>(position - 1)] = v;
        }
        return a;
    }

    // Opens the tagger through tagger_xxx; the step drives it.
    std::string tag(std::vector<Value> a, Step step)
    {
        // The step has to be queued before tagger_xxx is called, because that call returns only
        // after the tagger has closed.
        hook.expect("frm_tagger*", [step](kw::rt::Form& f) {
            auto* t = qobject_cast<kw::lists::frm_tagger*>(&f);
            ASSERT_NE(t, nullptr);
            step(*t);
        });
        return kw::lists::tagger_xxx(a);
    }

    static kw::lists::ole_listview& list(kw::lists::frm_tagger& f)
    {
        kw::lists::ole_listview* lv = f.listView();
        EXPECT_NE(lv, nullptr);
        return *lv;
    }
    // The row showing a key.
    static int rowOf(kw::lists::frm_tagger& f, const std::string& key)
    {
        kw::lists::ole_listview& lv = list(f);
        const int c = lv.columnPosition("PRIMARYKEY");
        for (int r = 1; r <= lv.rowCount(); ++r)
            if (lv.cellText(r, c) == key)
                return r;
        ADD_FAILURE() << "no row " << key;
        return 0;
    }
    static void check(kw::lists::frm_tagger& f, const std::string& key) { list(f).checker(rowOf(f, key), 1, true); }
    static void highlight(kw::lists::frm_tagger& f, const std::string& key)
    {
        list(f).setHighlightedRow(rowOf(f, key));
    }
    static void press(kw::lists::frm_tagger& f, const char* button)
    {
        kw::rt::clickButton(&f, std::string("Cnt_toolbar1.") + button);
    }
    static QPushButton* button(kw::lists::frm_tagger& f, const char* name) { return f.findChild<QPushButton*>(name); }
    // Reads a count as the toolbar displays it, so a count that was not refreshed shows up as a
    // failure.
    static std::string counted(kw::lists::frm_tagger& f, const char* name)
    {
        return f.toolbar()->findChild<QLineEdit*>(name)->text().toStdString();
    }
    static int oc() { return static_cast<int>(kw::core::globalValue("oc").number()); }

    kw::rt::FormTestHook hook{[](const std::string& m) { ADD_FAILURE() << m; }};
};

} // namespace kw::test

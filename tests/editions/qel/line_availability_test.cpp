// The tag lists' availability pane: the cursor yyavlrcrds for the product
// on the list's highlighted row (found by line id, else style and colour),
// one "Now" row of the catalog line's size flags, siz on the product's
// scale and _TALLY its row count; no rows for a row that is no product.
#include "classes/base_controls/list_box.h"
#include "core/tables/work_area_numbers.h"
#include "editions/qel/hook_library/qel_library.h"
#include "runtime/table/cursor.h"
#include "runtime/ui/listview/list_view.h"
#include "runtime/ui/object_ref.h"
#include "support/demo_program.h"

#include <gtest/gtest.h>

namespace kw::test {
namespace {

using kw::rt::Value;
namespace qel = kw::editions::qel;

class LineAvailability : public DemoProgramTest {
protected:
    void SetUp() override
    {
        DemoProgramTest::SetUp();
        // _X0003 is a towel on the three-size scale; its hand size is out.
        kw::rt::WorkArea& lin = area(kw::core::kCatalogLinesArea);
        for (lin.goTop(); !lin.eof(); lin.skip(1))
            if (lin.value("X_ID").text().rfind("_X0003", 0) == 0)
                lin.replace("XLZ2", Value::logical(false));
        lin.flush();
        kw::rt::cursorFromRows(areas(), 30, "yyprods",
                               {field("X_ID", 'C', 6), field("SCODE", 'C', 10), field("CCODE", 'C', 6)},
                               {{text("_X0003"), text(""), text("")},
                                {text(""), text("PLO100"), text("WHT")},
                                {text("_X9999"), text("NOSUCH"), text("")}});
    }
    // The cursor's rows, each date label then the size values.
    static std::vector<std::vector<std::string>> pane()
    {
        EXPECT_EQ(areas().selected(), areas().areaOf("yyavlrcrds"));
        kw::rt::WorkArea& c = areas().at(areas().areaOf("yyavlrcrds"));
        std::vector<std::vector<std::string>> out;
        for (c.goTop(); !c.eof(); c.skip(1)) {
            std::vector<std::string> row;
            for (int i = 0; i < c.table().fieldCount(); ++i) {
                std::string s = c.table().value(i).text();
                s.erase(s.find_last_not_of(' ') + 1);
                row.push_back(s);
            }
            out.push_back(row);
        }
        return out;
    }
    void expectPane(QObject* list, const std::vector<std::vector<std::string>>& want, int sizes)
    {
        std::vector<Value> args{kw::rt::objectValue(list)};
        qel::callHook("LIN_AVAIL", args);
        EXPECT_EQ(pane(), want);
        EXPECT_EQ(globals().get("_TALLY").number(), static_cast<double>(want.size()));
        kw::rt::WorkArea& c = areas().at(areas().areaOf("yyavlrcrds"));
        EXPECT_EQ(c.table().fieldCount(), sizes + 1);
        if (sizes > 0) {
            EXPECT_EQ(areas().at(kw::core::kSizeScalesArea).value("ZNUMS").number(), sizes);
        }
    }
};

TEST_F(LineAvailability, TheHighlightedRowOfAListBox)
{
    kw::classes::ListBox box;
    box.setRowSourceType(kw::classes::ListBox::AliasSource);
    box.setRowSource("yyprods");
    box.Requery();
    areas().at(30).go(1);
    box.setListIndex(1);
    expectPane(&box, {{"Now", "Yes", "No", "Yes"}}, 3);
    box.setListIndex(2);
    expectPane(&box, {{"Now", "Yes", "Yes", "Yes", "Yes", "Yes"}}, 5);
    // No product: no rows, and the fields of the scale siz stands on.
    box.setListIndex(3);
    expectPane(&box, {}, 5);
    EXPECT_EQ(areas().at(30).recno(), 1u) << "the list's table keeps its row";
}

TEST_F(LineAvailability, TheHighlightedRowOfAListViewAndNoList)
{
    kw::rt::ListView view;
    view.setControlSource("yyprods");
    view.addColumns(1);
    view.requery();
    view.setHighlightedRow(2);
    expectPane(&view, {{"Now", "Yes", "Yes", "Yes", "Yes", "Yes"}}, 5);
    QObject other;
    std::vector<Value> args{kw::rt::objectValue(&other)};
    EXPECT_THROW(qel::callHook("LIN_AVAIL", args), kw::rt::RuntimeError);
}

} // namespace
} // namespace kw::test

// The per-user layout a list view leaves in lvm when it goes: only what
// differs from the installed definition, per user, and applied again when
// the screen is made anew.
#include "runtime/ui/object_bridge.h"
#include "tests/lists/listview/listview_control_fixture.h"

namespace kw::test {
namespace {

using kw::lists::ole_listview;
using kw::rt::Value;

class SavedLayoutTest : public ListViewControlTest {
protected:
    // Every column with a width of its own, so an untouched list differs in nothing.
    static void layoutList(const std::string& list)
    {
        installed({{list, "CUST", "INDEX", "1"},
                   {list, "CUST", "PropertySources.TextSource", "\"nxname\""},
                   {list, "CUST", "Width", "150"},
                   {list, "CITY", "INDEX", "2"},
                   {list, "CITY", "PropertySources.TextSource", "\"nxcity\""},
                   {list, "CITY", "Width", "120"},
                   {list, "PRIMARYKEY", "INDEX", "3"},
                   {list, "PRIMARYKEY", "PropertySources.TextSource", "\"n_id\""},
                   {list, "PRIMARYKEY", "Width", "90"}});
    }
    struct Row {
        std::string list, column, property, value, user;
        bool operator==(const Row&) const = default;
    };
    static std::vector<Row> lvmRows()
    {
        std::vector<Row> out;
        kw::rt::WorkArea& lvm = area(kw::core::kListViewUserArea);
        auto field = [&](const char* name) {
            std::string s = lvm.value(lvm.fieldIndex(name)).text();
            s.erase(s.find_last_not_of(' ') + 1);
            return s;
        };
        for (uint32_t r = 1; r <= lvm.reccount(); ++r) {
            lvm.go(r);
            if (!lvm.deleted())
                out.push_back(
                    {field("lv_lvname"), field("lv_cname"), field("lv_prop"), field("lv_value"), field("lvm_user")});
        }
        areas().close(kw::core::kListViewUserArea);
        return out;
    }
    // A screen of its own for the list, gone at the end of `use`.
    template <typename F>
    void onScreen(const std::string& list, F use)
    {
        auto screen = std::make_unique<QWidget>();
        screen->resize(600, 300);
        auto* box = new QWidget(screen.get());
        box->setGeometry(0, 0, 600, 300);
        use(setUp(list, "ListView", box));
    }
};

TEST_F(SavedLayoutTest, AnUntouchedListLeavesNothingAndAChangeLeavesOnlyItself)
{
    layoutList("LAYOUT");
    onScreen("LAYOUT", [](ole_listview&) {});
    EXPECT_EQ(lvmRows(), std::vector<Row>{});

    onScreen("LAYOUT", [](ole_listview& lv) { lv.columnNamed("CITY")->setWidth(200); });
    const std::string me = kw::rt::userKey();
    EXPECT_EQ(lvmRows(), (std::vector<Row>{{"LAYOUT", "CITY", "Width", "200", me}}));

    // A sort and a moved column add their rows; the width is still the user's.
    onScreen("LAYOUT", [](ole_listview& lv) {
        EXPECT_EQ(lv.columnNamed("CITY")->width(), 200);
        lv.sortcolumn(2, true, false, 150 + 60, 5); // CITY, ascending
        lv.sortcolumn(2, true, false, 150 + 60, 5); // descending
        lv.columnNamed("CITY")->setIndex(1);
    });
    EXPECT_EQ(lvmRows(), (std::vector<Row>{{"LAYOUT", "CITY", "Width", "200", me},
                                           {"LAYOUT", "CITY", "Index", "1", me},
                                           {"LAYOUT", "", "_INITIALSORTASCENDING", ".F.", me},
                                           {"LAYOUT", "", "_INITIALSORTCOLUMN", "CITY", me},
                                           {"LAYOUT", "CUST", "Index", "2", me}}));

    // The screen made anew shows the user's layout.
    onScreen("LAYOUT", [](ole_listview& lv) {
        EXPECT_EQ(lv.column(1)->name(), "CITY");
        EXPECT_EQ(lv.columnNamed("CITY")->width(), 200);
        EXPECT_EQ(lv.initialSortColumn(), "CITY");
        EXPECT_FALSE(lv.initialSortAscending());
        EXPECT_EQ(texts(lv, "CITY").front(), "Zurich");
        // Back to the installed layout, sorted by the first column.
        lv.columnNamed("CITY")->setWidth(120);
        lv.columnNamed("CUST")->setIndex(1);
    });
    EXPECT_EQ(lvmRows(), (std::vector<Row>{{"LAYOUT", "", "_INITIALSORTASCENDING", ".F.", me},
                                           {"LAYOUT", "", "_INITIALSORTCOLUMN", "CITY", me}}));
}

TEST_F(SavedLayoutTest, UsersKeepTheirOwnLayoutsAndAGoneColumnIsPassedOver)
{
    layoutList("SHARED");
    user({{"SHARED", "CITY", "Width", "222", "OTHERPC # someone"},
          {"SHARED", "GONE", "Width", "80"},
          {"SHARED", "GONE", "Index", "1"},
          {"SHARED", "CITY", "Width", "177"}});
    onScreen("SHARED", [](ole_listview& lv) {
        EXPECT_EQ(lv.columnCount(), 3);
        EXPECT_EQ(lv.column(1)->name(), "CUST");
        EXPECT_EQ(lv.columnNamed("CITY")->width(), 177);
    });
    const std::vector<Row> rows = lvmRows();
    EXPECT_NE(std::find(rows.begin(), rows.end(), Row{"SHARED", "CITY", "Width", "222", "OTHERPC # someone"}),
              rows.end());
    EXPECT_NE(std::find(rows.begin(), rows.end(), Row{"SHARED", "CITY", "Width", "177", kw::rt::userKey()}),
              rows.end());
}

TEST_F(SavedLayoutTest, ADefinitionMayKeepTheLayoutFromBeingSaved)
{
    layoutList("NOSAVE");
    installed({{"NOSAVE", "", "_DONTSAVEMODIFIEDPROPERTIES", ".T."}});
    onScreen("NOSAVE", [](ole_listview& lv) { lv.columnNamed("CITY")->setWidth(250); });
    EXPECT_EQ(lvmRows(), std::vector<Row>{});
}

} // namespace
} // namespace kw::test

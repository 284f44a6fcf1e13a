// The navigation bar's panes and their trees: pages from the pane table,
// nodes from the tree-node table with their keys, colours, counts and Tag
// properties, clicks that run the node's commands, and expanded states
// that come back.
#include "mainwindow/navigation/node_tag.h"
#include "mainwindow/navigation/ole_outlooktree.h"
#include "mainwindow/navigation/outlook_bar.h"
#include "mainwindow/orders_list/orders_area.h"
#include "runtime/ui/navbar/navigation_buttons.h"
#include "runtime/ui/navbar/navigation_page.h"
#include "runtime/ui/navbar/navigation_pages.h"
#include "runtime/ui/object_bridge.h"
#include "runtime/ui/object_ref.h"
#include "support/mainwindow_fixture.h"

#include <QLabel>
#include <QToolButton>

#include <memory>

namespace kw::test {
namespace {

using kw::rt::answer::Ok;
using namespace kw::mainwindow;
using kw::rt::Value;

// Each item is written as <NAME>{type}value<\NAME>, with C for character, L for logical and N for
// numeric values. Names are put in capitals when written and found in either case when read.
TEST(NodeTag, ItemsAreReadTypedAndReplacedInPlace)
{
    std::string tag = nodeTagItem("ven", Value::character("QEL")) + nodeTagItem("BOLD", Value::logical(true)) +
                      nodeTagItem("DEOPEN", Value::character("SELECT hdr"));
    EXPECT_EQ(tag, "<VEN>{C}QEL<\\VEN><BOLD>{L}.T.<\\BOLD><DEOPEN>{C}SELECT hdr<\\DEOPEN>");
    EXPECT_EQ(nodeTagValue(tag, "Ven").text(), "QEL");
    EXPECT_TRUE(nodeTagValue(tag, "bold").logical());
    // A name that is not in the tag gives an empty text and no error.
    EXPECT_EQ(nodeTagValue(tag, "nosuch").text(), "");
    // withNodeTagValue returns the changed tag, so its result has to be assigned. BOLD exists and
    // is changed where it stands; COUNT does not and is added at the end.
    tag = withNodeTagValue(tag, "bold", Value::logical(false));
    tag = withNodeTagValue(tag, "count", Value::numeric(5, 0));
    EXPECT_EQ(tag, "<VEN>{C}QEL<\\VEN><BOLD>{L}.F.<\\BOLD><DEOPEN>{C}SELECT hdr<\\DEOPEN><COUNT>{N}5<\\COUNT>");
    EXPECT_FALSE(nodeTagValue(tag, "BOLD").logical());
    EXPECT_EQ(nodeTagValue(tag, "COUNT").number(), 5);
}

// Walks through the choice of a node's text and colour: a count above zero is added to the text
// and selects the second colour, a missing colour falls back to the next one, and a disabled node
// has its own colour whatever the row says.
TEST(NodeLook, CountsAndColours)
{
    NodeRow row;
    row.text = "Orders  ";
    row.rgb = "10,20,30";
    row.rgb2 = "0,0,255";
    // The trailing blanks of the text are cut before the count is added, giving "Orders (5)" and
    // not "Orders   (5)".
    EXPECT_EQ(nodeLook(row, true, 5).text, "Orders (5)");
    EXPECT_EQ(nodeLook(row, true, 5).colour, QColor(0, 0, 255));
    // A count of zero is not shown, and the row keeps its first colour.
    EXPECT_EQ(nodeLook(row, true, 0).text, "Orders");
    EXPECT_EQ(nodeLook(row, true, 0).colour, QColor(10, 20, 30));
    EXPECT_EQ(nodeLook(row, false, 3).text, "Orders (3)");
    // Being disabled outranks the second colour, while the count of 3 still appears in the text.
    EXPECT_EQ(nodeLook(row, false, 3).colour, ole_outlooktree::kDisabled);
    row.rgb2.clear();
    // Without a second colour the count falls back to the first; with that cleared too, the node
    // is black.
    EXPECT_EQ(nodeLook(row, true, 5).colour, QColor(10, 20, 30));
    row.rgb.clear();
    EXPECT_EQ(nodeLook(row, true, 5).colour, QColor(0, 0, 0));
    // 300 is above 255 and x is no number. The fallback is then taken as a whole and not mixed
    // with the one part that can be read.
    EXPECT_EQ(rgbColour("300, 1 ,x", QColor(1, 2, 3)), QColor(1, 2, 3));
    EXPECT_EQ(nodeKey(" QEL ", "KWANTA ", "010"), "QELKWANTA010");
}

// Fills the pane and tree-node tables with a small known set: three panes, six nodes in G1 and two
// in G2, one of them inactive. A test adds its extra rows and its expected boxes before makeBar,
// because the panes and trees are built there.
class NavigationTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        set("lcmainapplication", text("KWANTA"));
        kw::core::xxopen(kw::core::kHeaderArea);
        // These five order headers are what "SELECT hdr" counts, hence the (5) in the node texts.
        for (int i = 1; i <= 5; ++i)
            addOrder("_O" + std::to_string(i), "_C1", "N" + std::to_string(i), 1);
        // Rows already in these tables would add panes and nodes to the numbers the tests expect.
        empty(kw::core::kMainScreenPanesArea);
        empty(kw::core::kTreeNodesArea);
        // The panes are added out of order, 20 before 10, so that the page order proves the
        // sorting by msc_sort.
        pane("Second", "G2", "20");
        pane("First", "G1", "10");
        pane("Everything", "ALL", "90");
        // This row is not of type PANEL and must not become a page; the page count stays at three.
        appendRow(kw::core::kMainScreenPanesArea, {{"msc_type", text("INITORDER")}, {"msc_array", text("_20V0N789K")}});
        node("G1", "010", "", "Root", {{"tv_rgb", text("10,20,30")}});
        node("G1", "011", "010", "Orders",
             {{"tv_type", text("C")}, {"tv_deopen", text("SELECT hdr")}, {"tv_rgb2", text("0,0,255")}});
        // The type is a small c here, and still the node is counted. Its enable text is an
        // expression that gives false, so the node is disabled but keeps its count.
        node("G1", "012", "010", "Hidden orders",
             {{"tv_type", text("c")}, {"tv_deopen", text("SELECT hdr")}, {"tv_enable", text("1 = 2")}});
        // The enable text starts with a line break, which must not stop it from being read as
        // true.
        node("G1", "013", "010", "Click me",
             {{"tv_deiface", text("m.clicked = m.clicked + 1")},
              {"tv_cntcap", text("Clicked Caption")},
              {"tv_enable", text("\r\n.T.")}});
        // Adds 100 where the enabled node adds 1, so a command that runs by mistake would show at
        // once in the total.
        node("G1", "014", "010", "Disabled",
             {{"tv_deiface", text("m.clicked = m.clicked + 100")},
              {"tv_cntcap", text("Disabled Caption")},
              {"tv_enable", text(".F.")}});
        // Reads a variable that does not exist, so the command fails when it runs and not while
        // the tree is built.
        node("G1", "015", "010", "Broken", {{"tv_deiface", text("m.clicked = nosuch")}});
        node("G2", "020", "", "Other", {});
        node("G2", "021", "020", "Inactive", {{"tv_active", flag(false)}});
        set("clicked", number(0));
    }
    static void empty(int wa)
    {
        kw::core::xxopen(wa);
        // Removes every row of the table, which has to be open for this; the line above sees to
        // that.
        kw::rt::workAreas().at(wa).zap();
    }
    static void pane(const std::string& caption, const std::string& group, const std::string& sort)
    {
        appendRow(kw::core::kMainScreenPanesArea, {{"msc_type", text("PANEL")},
                                                   {"msc_text", text(caption)},
                                                   {"msc_group", text(group)},
                                                   {"msc_sort", text(sort)}});
    }
    // Builds a row from defaults and the caller's extra columns. A column named in both takes the
    // caller's value, as tv_active does for node 021.
    static void node(const std::string& panel, const std::string& key, const std::string& parent,
                     const std::string& caption, const Row& more)
    {
        Row r = {{"tv_ven", text("QEL")},    {"tv_app", text("KWANTA")}, {"tv_panel", text(panel)},
                 {"tv_key", text(key)},      {"tv_keyp", text(parent)},  {"tv_relidx", number(4)},
                 {"tv_text", text(caption)}, {"tv_active", flag(true)}};
        for (const auto& m : more) {
            // Replacing in place keeps a column from appearing twice in the row; only a name
            // without a default is appended.
            bool replaced = false;
            for (auto& existing : r)
                if (existing.first == m.first) {
                    existing.second = m.second;
                    replaced = true;
                }
            if (!replaced)
                r.push_back(m);
        }
        appendRow(kw::core::kTreeNodesArea, r);
    }
    // The host owns the bar as its child, so letting the returned pointer go destroys the bar and
    // its trees as well.
    std::unique_ptr<QWidget> makeBar()
    {
        auto host = std::make_unique<QWidget>();
        // The name becomes the first part of treePath(), under which the expanded states are
        // stored, so two bars find each other's states only when their hosts share it.
        host->setObjectName("win");
        auto* bar = new OutlookBar(host.get());
        bar->resize(260, 560);
        bar->Init();
        host->resize(260, 560);
        host->show();
        return host;
    }
    static OutlookBar* barOf(QWidget* host) { return host->findChild<OutlookBar*>(); }
    static std::vector<std::string> texts(ole_outlooktree* t)
    {
        std::vector<std::string> out;
        for (int i = 0; i < t->nodes().count(); ++i)
            out.push_back(t->nodes().node(i).key + " " + t->nodes().node(i).text);
        return out;
    }
};

TEST_F(NavigationTest, PanesFollowTheSortAndTreesBuildTheirNodes)
{
    auto host = makeBar();
    OutlookBar* bar = barOf(host.get());
    // An ASSERT, since the lines below read pages 0 to 2.
    ASSERT_EQ(bar->pageCount(), 3);
    EXPECT_EQ(bar->page(0)->objectName(), "G1");
    EXPECT_EQ(bar->page(0)->caption(), "First");
    EXPECT_EQ(bar->page(1)->objectName(), "G2");
    EXPECT_EQ(bar->page(2)->tag(), "ALL");
    // Three pages fit into the height of 560, so there is nothing for the overflow menu to hold.
    EXPECT_FALSE(bar->overflow()->menuButton()->isVisible());

    ole_outlooktree* g1 = bar->treeOf("G1");
    ASSERT_NE(g1, nullptr);
    EXPECT_EQ(texts(g1), (std::vector<std::string>{"QELKWANTA010 Root", "QELKWANTA011 Orders (5)",
                                                   "QELKWANTA012 Hidden orders (5)", "QELKWANTA013 Click me",
                                                   "QELKWANTA014 Disabled", "QELKWANTA015 Broken"}));
    const auto colour = [&](int i) { return g1->nodes().node(i).color; };
    EXPECT_EQ(colour(0), QColor(10, 20, 30));
    EXPECT_EQ(colour(1), QColor(0, 0, 255));
    EXPECT_EQ(colour(2), ole_outlooktree::kDisabled);
    EXPECT_EQ(colour(4), ole_outlooktree::kDisabled);
    // The parent is given as an index into the nodes, 0 being the root, and not as a key.
    EXPECT_EQ(g1->nodes().node(1).parent, 0);
    EXPECT_TRUE(g1->nodes().node(0).expanded);
    // The ALL pane lists every pane's nodes, pane by pane in sort order.
    ole_outlooktree* all = bar->treeOf("ALL");
    ASSERT_NE(all, nullptr);
    // Six nodes of G1 and one of G2; the inactive 021 is left out.
    ASSERT_EQ(all->nodes().count(), 7);
    EXPECT_EQ(all->nodes().node(0).key, "QELKWANTA010");
    EXPECT_EQ(all->nodes().node(6).key, "QELKWANTA020");
    EXPECT_EQ(g1->treePath(), "win.OutlookBar.Panes.G1.ole_OutlookTree1");
}

TEST_F(NavigationTest, TagPropertiesAreInTheirOrderAndCanBeSet)
{
    auto host = makeBar();
    ole_outlooktree* g1 = barOf(host.get())->treeOf("G1");
    const std::string key = "QELKWANTA013";
    const std::string tag = g1->nodes().node(g1->nodes().find(key)).tag;
    // rfind with position 0 looks only at the start, so this checks that the tag begins with the
    // text. PARENT holds the bare table key 010, without the vendor and application that a node
    // key carries.
    EXPECT_EQ(tag.rfind("<VEN>{C}QEL<\\VEN><APP>{C}KWANTA<\\APP><PARENT>{C}010<\\PARENT>", 0), 0u) << tag;
    const std::vector<std::string> order = {"VEN",    "APP",  "PARENT", "CNTCAP",  "BOLD",
                                            "ENABLE", "TEXT", "DEOPEN", "DEIFACE", "DECLOSE"};
    size_t at = 0;
    for (const std::string& name : order) {
        // Each search begins at the previous hit, so a name that stands earlier than its
        // predecessor is not found and the test fails on it.
        const size_t found = tag.find("<" + name + ">", at);
        ASSERT_NE(found, std::string::npos) << name;
        at = found;
    }
    EXPECT_EQ(g1->getnodeprop(QString::fromStdString(key), "cntcap").text(), "Clicked Caption");
    EXPECT_EQ(g1->getnodeprop(QString::fromStdString(key), "nosuch").text(), "");
    g1->setnodeprop(QString::fromStdString(key), "DEOPEN", text("SELECT cst"));
    EXPECT_EQ(g1->getnodeprop(QString::fromStdString(key), "deopen").text(), "SELECT cst");
    const std::string after = g1->nodes().node(g1->nodes().find(key)).tag;
    // The new value is longer than the old empty one, and the item must still stand before DEIFACE
    // and not move to the end.
    EXPECT_LT(after.find("<DEOPEN>"), after.find("<DEIFACE>"));
}

TEST_F(NavigationTest, ALeftClickRunsTheCommandsOfAnEnabledNodeAndSetsTheCaption)
{
    auto host = makeBar();
    // A small window with the object names mainwin, cntMainBase and cntOrders, published as
    // go_scr, gives the tree an orders area whose caption it can set. The host owns all of it.
    auto* window = new QWidget(host.get());
    window->setObjectName("mainwin");
    auto* base = new QWidget(window);
    base->setObjectName("cntMainBase");
    auto* orders = new cnt_exist_orders(base);
    orders->setObjectName("cntOrders");
    set("go_scr", kw::rt::objectValue(window));

    ole_outlooktree* g1 = barOf(host.get())->treeOf("G1");
    // The child nodes need a place on the tree before they can be clicked, so the expanded states
    // are applied before the first nodeRect.
    g1->applyExpansion();
    const auto click = [&](const char* key, int button = 1) {
        const QRect r = g1->nodeRect(g1->nodes().find(key));
        // A failed ASSERT leaves only this lambda and not the test, so the key is printed to tell
        // which click was lost.
        ASSERT_TRUE(r.isValid()) << key;
        g1->MouseUp(button, 0, r.center().x(), r.center().y());
    };
    click("QELKWANTA013");
    EXPECT_EQ(shown(kw::core::globalValue("clicked")), "1");
    EXPECT_EQ(orders->captionStrip()->caption()->text(), "Clicked Caption");
    click("QELKWANTA013", 2); // a right click does nothing
    EXPECT_EQ(shown(kw::core::globalValue("clicked")), "1");
    // Disabled: no command, but the caption.
    click("QELKWANTA014");
    EXPECT_EQ(shown(kw::core::globalValue("clicked")), "1");
    EXPECT_EQ(orders->captionStrip()->caption()->text(), "Disabled Caption");
    // No action: nothing, the caption stays.
    click("QELKWANTA010");
    EXPECT_EQ(orders->captionStrip()->caption()->text(), "Disabled Caption");
    // A failing command is told once; the tree goes on.
    ui_->expectBox(Ok, "NOSUCH");
    click("QELKWANTA015");
    click("QELKWANTA015");
    click("QELKWANTA013");
    // One from the first click and one from the last. The commands of the disabled and the broken
    // node have added nothing.
    EXPECT_EQ(shown(kw::core::globalValue("clicked")), "2");
    EXPECT_EQ(ui_->pendingExpectations(), 0u);
    QObject* panes = barOf(host.get())->pages();
    // The last caption is also kept as a property of the pages object.
    EXPECT_EQ(kw::rt::objectProperty(panes, "_TV_CntCap").text(), "Clicked Caption");
}

TEST_F(NavigationTest, ExpandedStatesComeBackAndBrokenRowsAreLeftOut)
{
    {
        // The inner block destroys the first bar, so the second one can know the collapsed root
        // only from the stored states.
        auto host = makeBar();
        ole_outlooktree* g1 = barOf(host.get())->treeOf("G1");
        g1->nodes().setExpanded(g1->nodes().find("QELKWANTA010"), false);
        g1->recordexpandednodes();
        g1->recordexpandednodes(); // written again, not twice
    }
    // Parent 099 does not exist, and the next row names a picture that is unknown. Each is
    // reported in a box with its node key and then left out.
    node("G1", "016", "099", "Orphan", {});
    node("G1", "017", "010", "Unknown picture", {{"tv_image", text("nosuchpicture")}});
    ui_->expectBox(Ok, "QELKWANTA016");
    ui_->expectBox(Ok, "QELKWANTA017");
    auto host = makeBar();
    ole_outlooktree* g1 = barOf(host.get())->treeOf("G1");
    EXPECT_FALSE(g1->nodes().node(g1->nodes().find("QELKWANTA010")).expanded);
    EXPECT_EQ(g1->nodes().find("QELKWANTA016"), -1);
    // The same six nodes as before: neither broken row has entered the tree, and neither has cost
    // another node its place.
    EXPECT_EQ(g1->nodes().count(), 6);
    kw::core::xxopen(kw::core::kTreeStatesArea);
    int rows = 0;
    kw::rt::WorkArea& stv = kw::rt::workAreas().at(kw::core::kTreeStatesArea);
    for (stv.goTop(); !stv.eof(); stv.skip(1))
        if (kw::core::trimmed(stv.value("stv_name").text()) == g1->treePath())
            ++rows;
    // One row for each of the six nodes. Recording twice would leave twelve if the rows were added
    // and not replaced.
    EXPECT_EQ(rows, 6);
}

TEST_F(NavigationTest, APaneWithoutRowsSaysSoAndStaysEmpty)
{
    pane("Nothing", "G3", "30");
    // Queued before makeBar, because the message appears while the trees are built.
    ui_->expectBox(Ok, "There are no records for TreeView panel G3.");
    auto host = makeBar();
    // The pane still gets its page and its tree, only without nodes.
    EXPECT_EQ(barOf(host.get())->treeOf("G3")->nodes().count(), 0);
}

} // namespace
} // namespace kw::test

// The size run over a demo order: the grid opens on the working lines with
// its row entry, is shown again while an edition program asks for it, and
// when it closes the size-run values, keys and window are gone again.
#include "orders/size_run/entry_rules.h"
#include "orders/size_run/size_run_browse.h"
#include "orders/working_lines/working_lines_fixture.h"
#include "runtime/ui/browse/browse_grid.h"
#include "runtime/ui/key_bindings.h"
#include "runtime/ui/object_ref.h"

#include <QApplication>
#include <QTimer>

namespace kw::test {
namespace {

using kw::rt::Value;

class SizeRunBrowse : public WorkingLinesTest {
protected:
    std::vector<std::string> doubled() const override
    {
        auto names = WorkingLinesTest::doubled();
        names.insert(names.end(), {"pushmnuclr", "MODITITLE"});
        return names;
    }
    kw::rt::BrowseGrid* grid()
    {
        return qobject_cast<kw::rt::BrowseGrid*>(kw::rt::toQObject(kw::core::globalValue("osizerun")));
    }
    // Closes the grid once it is open, `times` times; each close may ask
    // for the grid again.
    void closeWhenOpen(int times, std::function<void(int)> before = {})
    {
        QTimer::singleShot(0, [this, times, before] {
            kw::rt::BrowseGrid* g = grid();
            if (!g || !g->isOpen()) {
                closeWhenOpen(times, before);
                return;
            }
            seen.push_back(kw::core::globalText("browtitle"));
            if (before)
                before(times);
            g->Release();
            if (times > 1)
                closeWhenOpen(times - 1, before);
        });
    }
    std::vector<std::string> seen;
};

TEST_F(SizeRunBrowse, TheGridOpensAndEverythingIsRestored)
{
    item(kWorking, "S5", 1, "TA1", {" 1"});
    item(kWorking, "S5", 1, "TB2", {" 2"});
    kw::core::setPublic("nxname", text("Alpha Sports"));
    kw::core::setPublic("nsname", text(""));
    // An edition program asks once for the grid to be built again.
    QString looks;
    closeWhenOpen(2, [this, &looks](int times) {
        looks = grid()->dynamicBackColor();
        if (times == 2)
            kw::core::setPublic("glkeepbrowsing", Value::logical(true));
    });
    kw::orders::itemtbrow();
    EXPECT_EQ(seen, (std::vector<std::string>{"Alpha Sports - Size Runs", "Alpha Sports - Size Runs"}));
    EXPECT_TRUE(kw::core::globalValue("browtitle").isLogical()) << "the size-run values are released";
    EXPECT_FALSE(kw::rt::keyBindings().isBound("ESC"));
    EXPECT_FALSE(kw::rt::keyBindings().isBound("F3"));
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_NE(w->objectName(), kw::orders::kBrowseWindow) << "the window is released";
    EXPECT_NE(std::find(calls.begin(), calls.end(), "MODITITLE 1"), calls.end());
    kw::rt::WorkArea& itt = area(kWorking);
    int rows = 0;
    for (itt.goTop(); !itt.eof(); itt.skip(1))
        rows += itt.value("itt_recno").number() > 0;
    EXPECT_EQ(rows, 2) << "the grid look numbered the rows on its first row entry";
    EXPECT_EQ(looks.toStdString(), kw::orders::kSizeRunRowColours) << "without an edition look item rows are grey";
}

} // namespace
} // namespace kw::test

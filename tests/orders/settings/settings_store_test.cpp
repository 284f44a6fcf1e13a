// The settings store on the demo installation: groups saved and restored
// with their names and types, patterns without regard to case, the two
// settings tables, a first use, a damaged group, and a restart of the
// program in between.
#include "core/tables/work_area_numbers.h"
#include "orders/settings/settings_store.h"
#include "runtime/value/date.h"
#include "support/demo_program.h"
#include "support/error_of.h"

namespace kw::test {
namespace {

using kw::orders::makememvar;
using kw::rt::Value;

class SettingsStoreTest : public DemoProgramTest {
protected:
    // The rows of a settings table: pattern and stored text.
    static std::vector<std::pair<std::string, std::string>> rows(int wa)
    {
        std::vector<std::pair<std::string, std::string>> out;
        kw::rt::WorkArea& w = area(wa);
        for (uint32_t n = 1; n <= w.reccount(); ++n) {
            w.go(n);
            std::string skel = w.value("memskel").text();
            skel.erase(skel.find_last_not_of(' ') + 1);
            out.emplace_back(skel, w.value("memvbles").text());
        }
        kw::rt::workAreas().close(wa);
        return out;
    }
};

TEST_F(SettingsStoreTest, GroupSurvivesARestartWithNamesAndTypes)
{
    kw::core::setPublic("prfsort", text("Name"));
    kw::core::setPublic("prfcols", Value::numeric(12.5, 2));
    kw::core::setPublic("prfwide", Value::logical(true));
    kw::core::setPublic("prfsince", Value::date(kw::rt::julianFromYmd(2025, 12, 27)));
    globals().dimension("prfwidths", 2, 0, kw::rt::VarScope::Public);
    globals().setElement("prfwidths", 2, 0, Value::numeric(80, 0));
    kw::core::setPublic("cosn", Value::logical(true)); // another group
    makememvar(true, "prf*", false);

    restartProgram();
    kw::core::setPublic("prfsort", text("Number")); // overwritten by the restore
    kw::core::setPublic("prfother", text("kept"));  // not in the store: keeps its value
    makememvar(true, "PRF*", true);
    EXPECT_EQ(globals().get("prfsort").text(), "Name");
    EXPECT_EQ(globals().get("prfcols").number(), 12.5);
    EXPECT_EQ(globals().get("prfcols").decimals(), 2);
    EXPECT_TRUE(globals().get("prfwide").logical());
    EXPECT_EQ(globals().get("prfsince").julianDay(), kw::rt::julianFromYmd(2025, 12, 27));
    EXPECT_EQ(globals().element("prfwidths", 2).number(), 80);
    EXPECT_FALSE(globals().element("prfwidths", 1).logical());
    EXPECT_EQ(globals().get("prfother").text(), "kept");
    EXPECT_FALSE(globals().exists("cosn")) << "the group holds only the values of its pattern";
}

TEST_F(SettingsStoreTest, PatternFindsItsRowWhateverTheCase)
{
    kw::core::setPublic("schall", Value::logical(false));
    makememvar(false, "sch*", false);
    kw::core::setPublic("schall", Value::logical(true));
    makememvar(false, "SCH*", false); // the same row, saved again
    const auto stored = rows(kw::core::kPreferencesArea);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].first, "sch*");
    EXPECT_TRUE(rows(kw::core::kVendorSettingsArea).empty()) << "the vendor's table is another one";

    globals().release("schall");
    makememvar(false, "Sch*", true);
    EXPECT_TRUE(globals().get("schall").logical());
}

TEST_F(SettingsStoreTest, FirstRestoreMakesTheRowAndRestoresNothing)
{
    kw::rt::workAreas().select(kw::core::kVendorArea);
    makememvar(true, "cos*", true);
    EXPECT_FALSE(globals().exists("cosn"));
    EXPECT_FALSE(kw::rt::workAreas().used(kw::core::kVendorSettingsArea)) << "the table is closed again";
    EXPECT_EQ(kw::rt::workAreas().selected(), kw::core::kVendorArea);
    const auto stored = rows(kw::core::kVendorSettingsArea);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].first, "cos*");

    // Values that did not exist come back as public values.
    kw::core::setPublic("cosn", Value::logical(true));
    makememvar(true, "cos*", false);
    globals().release("cosn");
    {
        kw::rt::FrameGuard frame(globals(), "CALLER");
        makememvar(true, "cos*", true);
    }
    EXPECT_TRUE(globals().get("cosn").logical());
}

TEST_F(SettingsStoreTest, DamagedGroupChangesNothing)
{
    kw::core::setPublic("prfsort", text("Name"));
    makememvar(true, "prf*", false);
    kw::rt::WorkArea& w = area(kw::core::kVendorSettingsArea);
    w.go(1);
    std::string memo = w.value("memvbles").text();
    w.replace("memvbles", text(memo.substr(0, memo.size() / 2)));
    w.flush();
    kw::rt::workAreas().close(kw::core::kVendorSettingsArea);

    kw::core::setPublic("prfsort", text("Number"));
    EXPECT_EQ(errorOf([] { makememvar(true, "prf*", true); }), kw::rt::err::NotAMemoryFile);
    EXPECT_EQ(globals().get("prfsort").text(), "Number");
    EXPECT_FALSE(kw::rt::workAreas().used(kw::core::kVendorSettingsArea));
}

TEST_F(SettingsStoreTest, MissingSettingsTableIsAnError)
{
    kw::rt::workAreas().closeAll();
    std::filesystem::remove(native("CONTROL/xxprefsi.dbf"));
    ui_->setStrict(false); // the table layer names the missing file in a wait window
    EXPECT_EQ(errorOf([] { makememvar(false, "xxb36", true); }), kw::rt::err::FileNotFound);
}

} // namespace
} // namespace kw::test

/*
 * Checks that a settings store kept in one file behaves like a registry: keys and value names
 * match in any letter case, parent keys exist through their children, and what one store wrote is
 * there for a second store on the same path. It also checks that text comes back byte for byte,
 * and that drive letters take effect only once the settings are applied to path resolution. Each
 * test works on the path that file() gives.
 */
#include "runtime/store/settings_store.h"

#include "runtime/os/paths.h"
#include "support/program_folder_fixture.h"

using namespace kw::rt;

namespace {

class SettingsStoreTest : public kw::test::ProgramFolderTest {
protected:
    std::string file() const { return outside("settings.ini"); }
};

constexpr const char* kMain = "SOFTWARE\\Kwanta Corporation\\Kwanta\\QEL\\MainScreen";

TEST_F(SettingsStoreTest, KeysAndValuesLikeTheRegistry)
{
    {
        SettingsStore store(file());
        EXPECT_FALSE(store.keyExists(kMain));
        EXPECT_TRUE(store.openOrCreateKey(kMain));
        EXPECT_TRUE(store.setString(kMain, "Width", "1024"));
        EXPECT_TRUE(store.setString(kMain, "Height", "768"));
        EXPECT_TRUE(store.setString("SOFTWARE\\Kwanta Corporation\\Kwanta\\QEL\\OutlookBar", "SelectedButton", "2"));
        // Another spelling of the same key and value replaces, not adds.
        EXPECT_TRUE(store.setString("software\\kwanta corporation\\kwanta\\qel\\MAINSCREEN", "HEIGHT", "800"));
        store.sync();
    }
    // The first store has gone out of scope, so these answers come from the file and not from its
    // memory.
    SettingsStore again(file());
    EXPECT_TRUE(again.keyExists("Software\\Kwanta Corporation\\Kwanta\\qel\\mainscreen"));
    EXPECT_TRUE(again.keyExists("SOFTWARE\\Kwanta Corporation\\Kwanta\\QEL"));
    EXPECT_FALSE(again.keyExists("SOFTWARE\\Kwanta Corporation\\Kwanta\\QEL\\VerticalSplitter"));
    EXPECT_EQ(again.readString(kMain, "height"), "800");
    EXPECT_EQ(again.readString(kMain, "Left"), std::nullopt);
    using Pair = std::pair<std::string, std::string>;
    // Height comes first though Width was written first, and it keeps the spelling of its first
    // write while holding the later value.
    EXPECT_EQ(again.values(kMain), (std::vector<Pair>{{"Height", "800"}, {"Width", "1024"}}));
    EXPECT_EQ(again.valueAt(kMain, 1), (Pair{"Width", "1024"}));
    EXPECT_EQ(again.valueAt(kMain, 2), std::nullopt);
    EXPECT_EQ(again.valueAt(kMain, -1), std::nullopt);
    EXPECT_EQ(again.subKeys("SOFTWARE\\Kwanta Corporation\\Kwanta\\QEL"),
              (std::vector<std::string>{"MainScreen", "OutlookBar"}));
    EXPECT_TRUE(again.eraseValue(kMain, "WIDTH"));
    EXPECT_EQ(again.values(kMain).size(), 1u);
}

TEST_F(SettingsStoreTest, TextKeepsItsBytes)
{
    SettingsStore store(file());
    // The c is written as \x63 because a hex escape would otherwise swallow it as one more digit.
    store.setString("SOFTWARE\\Kwanta Corporation\\Kwanta\\Drives", "C", "/srv/k\xfc\x63he");
    EXPECT_EQ(store.readString("SOFTWARE\\Kwanta Corporation\\Kwanta\\Drives", "c"), "/srv/k\xfc\x63he");
}

TEST_F(SettingsStoreTest, DrivesComeFromTheSettings)
{
    put(outside("cdrive/kwl_root.ini"));
    SettingsStore store(file());
    store.setString("SOFTWARE\\Kwanta Corporation\\Kwanta\\Drives", "C", outside("cdrive"));
    // A name longer than one letter must not become a drive, so N: stays unresolved below.
    store.setString("SOFTWARE\\Kwanta Corporation\\Kwanta\\Drives", "Nonsense", "/");
    EXPECT_FALSE(resolveExisting("C:\\kwl_root.ini"));
    applyDriveSettings(store);
    EXPECT_EQ(resolveExisting("c:\\KWL_ROOT.INI"), outside("cdrive/kwl_root.ini"));
    EXPECT_FALSE(resolveExisting("N:\\"));
}

} // namespace

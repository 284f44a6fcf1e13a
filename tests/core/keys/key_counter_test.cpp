// The record-key counter on the demo installation: keys issued, saved in
// both copies and read back; the greater copy wins; the end of the counter;
// recovery from the keys in use with its error-log note.
#include "core/keys/key_counter.h"
#include "core/keys/key_recovery.h"
#include "core/keys/system_key.h"
#include "core/tables/work_area_numbers.h"
#include "runtime/os/files.h"
#include "runtime/store/memory_file.h"
#include "support/demo_program.h"
#include "support/error_of.h"

#include <set>

namespace kw::test {
namespace {

using kw::rt::Value;

// The counter is stored twice, in a memory file and as a preference. The helpers write and read
// each copy on its own, so a test can set them apart, issue a key and then check that both hold
// the same value.
class KeyCounterTest : public DemoProgramTest {
protected:
    void SetUp() override
    {
        DemoProgramTest::SetUp();
        // The code that goes between the underscore and the digits when a key is asked for with
        // true: counter _0000B gives _AB10000B.
        kw::core::setPublic("vrepcpu", text("AB1"));
    }

    static void writeFile(const std::string& counter)
    {
        kw::rt::saveMemoryFile(kw::core::kKeyCounterFile, {{"xxb36", Value::character(counter)}});
    }
    static std::string fileCounter()
    {
        if (!kw::rt::resolveExisting(kw::rt::memoryFilePath(kw::core::kKeyCounterFile)))
            return "<none>";
        return kw::rt::loadMemoryFile(kw::core::kKeyCounterFile).at(0).second.text();
    }
    void writePreference(const std::string& counter)
    {
        // makememvar works on the global of the given name: set it, save it with false as the last
        // argument, then release it so that the code under test doesn't find a counter already in
        // memory.
        kw::core::setPublic("xxb36", text(counter));
        kw::core::callProcedure("makememvar", {Value::logical(false), text("xxb36"), Value::logical(false)});
        globals().release("xxb36");
    }
    std::string preferenceCounter()
    {
        kw::core::setPublic("xxb36", text("<none>"));
        kw::core::callProcedure("makememvar", {Value::logical(false), text("xxb36"), Value::logical(true)});
        const std::string s = kw::core::globalText("xxb36");
        globals().release("xxb36");
        return s;
    }
    static int errorLogRows() { return static_cast<int>(area(kw::core::kErrorLogArea).reccount()); }
};

TEST_F(KeyCounterTest, KeyWithComputerCodeIsSavedInBothCopies)
{
    writeFile("_0000A");
    writePreference("_0000A");
    // The computer code is only in the key handed out; both copies keep the bare counter, which
    // the next call takes on to _0000C.
    EXPECT_EQ(kw::core::xxbase36(true), "_AB10000B");
    EXPECT_EQ(fileCounter(), "_0000B");
    EXPECT_EQ(preferenceCounter(), "_0000B");
    EXPECT_EQ(kw::core::xxbase36(false), "_0000C");
    EXPECT_FALSE(globals().exists("xxb36")) << "the counter is a global value only while a key is made";
}

TEST_F(KeyCounterTest, TheGreaterStoredCopyWins)
{
    // The next key follows the greater copy: of _00010 and _00020 the second wins and gives
    // _00021. In the third case _0002Z carries to _00030.
    const struct {
        const char* file;       // "" : no memory file
        const char* preference; // "" : no stored preference
        const char* next;
    } cases[] = {
        {"_00010", "_00020", "_00021"}, // a restored, older control folder
        {"_00030", "_00020", "_00031"},
        {"", "_0002Z", "_00030"}, // memory file deleted
        {"_00005", "", "_00006"},
    };
    for (const auto& c : cases) {
        // The round before saved both copies, so the file is erased and the preference
        // overwritten, with an empty text where the case has none.
        kw::rt::eraseFile(kw::rt::memoryFilePath(kw::core::kKeyCounterFile));
        if (*c.file)
            writeFile(c.file);
        writePreference(c.preference);
        // A recovery adds a row to the error log, so an unchanged count shows that the stored
        // copies were enough.
        const int logged = errorLogRows();
        EXPECT_EQ(kw::core::xxbase36(false), c.next) << c.file << " / " << c.preference;
        EXPECT_EQ(errorLogRows(), logged) << "no recovery scan while a copy holds the counter";
        EXPECT_EQ(fileCounter(), c.next);
        EXPECT_EQ(preferenceCounter(), c.next);
    }
}

TEST_F(KeyCounterTest, AtTheLastKeyNoKeyIsIssued)
{
    // The greater copy has no next value. Going on from the lower one would issue _ZZZZZ a second
    // time, so the call must fail and leave both copies as they were.
    writeFile("_ZZZZZ");
    writePreference("_ZZZZY");
    const int number = errorOf([] { kw::core::xxbase36(true); });
    EXPECT_EQ(number, kw::rt::err::NumericOverflow);
    EXPECT_EQ(fileCounter(), "_ZZZZZ");
    EXPECT_EQ(preferenceCounter(), "_ZZZZY");
}

TEST_F(KeyCounterTest, RunOfKeysReadOnceAndSavedOnce)
{
    writeFile("_00ZZZ");
    // The order for a run of keys: xxb36lst reads the counter into the global, each xxb36inc
    // advances it there, and one xxb36sav stores the result. Here _00ZZZ becomes _01000, then
    // _01001.
    kw::core::setPublic("xxb36", text(kw::core::xxb36lst()));
    EXPECT_EQ(kw::core::xxb36inc(false), "_01000");
    EXPECT_EQ(kw::core::xxb36inc(true), "_AB101001");
    EXPECT_EQ(fileCounter(), "_00ZZZ") << "xxb36inc saves nothing";
    kw::core::xxb36sav();
    EXPECT_EQ(fileCounter(), "_01001");
    EXPECT_EQ(preferenceCounter(), "_01001");
}

TEST_F(KeyCounterTest, RecoveryFromTheKeysInUse)
{
    // Neither copy is stored, so the counter is rebuilt from the keys in the tables. Of 00100,
    // 00200 and 000ZZ the greatest is 00200; 99999 belongs to another code and must not push the
    // counter to its end.
    appendRow(kw::core::kUniqueCustomersArea, {{"u_id", text("_00100")}});
    appendRow(kw::core::kCustomerArea, {{"n_id", text("_AB100200")}});
    appendRow(kw::core::kCustomerArea, {{"n_id", text("_ZZ999999")}}); // another representative
    appendRow(kw::core::kHeaderArea, {{"o_id", text("_AB1000ZZ")}});
    const int logged = errorLogRows();
    kw::rt::workAreas().select(kw::core::kHeaderArea);

    EXPECT_EQ(kw::core::xxbase36(true), "_AB100201");
    // The scan visits other work areas and has to return to the caller's; the note in the log
    // names that area too.
    EXPECT_EQ(kw::rt::workAreas().selected(), kw::core::kHeaderArea);
    kw::rt::WorkArea& ers = area(kw::core::kErrorLogArea);
    ASSERT_EQ(static_cast<int>(ers.reccount()), logged + 1);
    // The note is the newest row, so it is read from the end of the table.
    ers.go(ers.reccount());
    EXPECT_EQ(ers.value("xmessage").text().substr(0, 40), "XXB36 ID string (_00200) found in (8)...");
    EXPECT_EQ(ers.value("xerror").number(), -1);
    EXPECT_EQ(ers.value("xprogram").text().substr(0, 8), "XXB36LST");
    EXPECT_EQ(ers.value("xselect").number(), kw::core::kHeaderArea);
    // xjulian repeats the date of xdate as a day number in text, seven digits long.
    EXPECT_EQ(ers.value("xjulian").text().substr(0, 7), std::to_string(ers.value("xdate").julianDay()));
    EXPECT_EQ(ers.value("xtime").text().size(), 8u);
    // The note reports the key found, _00200, while the copies hold the one just issued, _00201.
    EXPECT_EQ(fileCounter(), "_00201");
    const auto& statuses = ui_->statusHistory();
    EXPECT_NE(std::find(statuses.begin(), statuses.end(), "CST - 0 - 00200"), statuses.end())
        << ::testing::PrintToString(statuses);
}

TEST_F(KeyCounterTest, RecoveryCountsDeletedRowsAndPassesOverBrokenKeys)
{
    // The deleted row has the greatest key and still counts. The # makes the third key unreadable
    // as a number, so it is passed over instead of stopping the scan. xxb36fnd answers the
    // greatest key itself, not the next one.
    appendRow(kw::core::kCustomerArea, {{"n_id", text("_AB100200")}});
    appendRow(kw::core::kHeaderArea, {{"o_id", text("_AB100250")}}, /*deleted=*/true);
    appendRow(kw::core::kContactItemsArea, {{"cm_id", text("_ZZ#99")}}); // not base-36 digits
    EXPECT_EQ(kw::core::xxb36fnd("TEST"), "_00250");
    kw::rt::WorkArea& ers = area(kw::core::kErrorLogArea);
    ers.go(ers.reccount());
    EXPECT_EQ(ers.value("xmessage").text().substr(0, 40), "XXB36 ID string (_00250) found in (9)...");
}

TEST_F(KeyCounterTest, AllTablesEmptyStartsAtTheFirstKey)
{
    // With no keys to find, the scan answers _00000 and the first key issued is the one after it.
    // This start is noted in the log as well.
    EXPECT_EQ(kw::core::xxbase36(false), "_00001");
    kw::rt::WorkArea& ers = area(kw::core::kErrorLogArea);
    ers.go(ers.reccount());
    EXPECT_EQ(ers.value("xmessage").text().substr(0, 41), "XXB36 ID string (_00000) found in (61)...");
}

TEST_F(KeyCounterTest, SavingAnEmptyCounterRebuildsItAndSaysSo)
{
    appendRow(kw::core::kContactItemsArea, {{"cm_id", text("_00042")}});
    kw::core::setPublic("xxb36", text(""));
    // The box has to be announced before the call that shows it.
    ui_->expectBox(1, "The last key is _00042.");
    kw::core::xxb36sav();
    // Saving issues no key, so the rebuilt value is stored as found and not advanced to _00043.
    EXPECT_EQ(fileCounter(), "_00042");
    EXPECT_EQ(preferenceCounter(), "_00042");
    EXPECT_FALSE(globals().exists("gcxxb36"));
}

TEST_F(KeyCounterTest, TimeBasedKeysDifferOnEveryCall)
{
    std::set<std::string> seen;
    // A tight loop asks for keys far faster than a coarse clock moves on, so the time alone would
    // repeat. The set drops duplicates, and its size at the end must equal the number of calls.
    for (int i = 0; i < 2000; ++i) {
        const std::string key = kw::core::xxb36sys();
        ASSERT_EQ(key.size(), 9u);
        ASSERT_EQ(key.find_first_not_of("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::string::npos) << key;
        seen.insert(key);
    }
    EXPECT_EQ(seen.size(), 2000u);
}

} // namespace
} // namespace kw::test

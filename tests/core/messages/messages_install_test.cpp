// The message table of the installation, built by kwanta-data from its text
// source: every key the core uses resolves, and texts that are expressions
// evaluate.
#include "messages_fixture.h"
#include "support/demo_install.h"

#include "runtime/os/files.h"
#include "runtime/table/work_areas.h"

#include <QDir>

namespace {

using namespace kw::core;
using kw::rt::Value;

// The keys looked up by `EveryCoreKeyResolves`. A key newly used by the core is covered there once
// it is added here.
const char* const kCoreKeys[] = {
    "_01S0VN7RC", "_01S0VP57R", "_01U0MZG3B", "_01U0IJCV7", "_01U0M8SI2", "_01V0K4QCT", "_SAP0Z9DSS", "_SAR0T0S0U",
    "_SAR0TGE61", "_SAR0TKPXQ", "_01U0NEPKP", "_22W0XTJA4", "_0230IK6RV", "_0230R7NF4", "_0230IPP6S", "_0230KN680",
    "_01U0MWK5Y", "_01U0MY4DF", "_01U0N17V2", "_01U0N2OK6", "_01U0N4A2P", "_01V0JUPJN", "_01V0JVUOE", "_SAP0Z9DTZ",
    "_0230KVPUL", "_SAR0V36HM", "_0230IF0LJ", "_0230Q1ER6", "_01U0IC3HV", "_0230KG8WX", "_02G0MRBUC", "_02G0MUV1W",
    "_02G0MVYAU", "_02G0MXVV7", "_02G0N4V23", "_02G0N5YVT", "_02G0N6WQV", "_SAS0KDG9S", "_SAS0KEN9C", "_0030I6GLF",
    "_01S0VW7G1", "_01V0INZ9E", "_SAM0RNEJW", "_SAM0S9H5X", "_SAM0SLAAW", "_SAM0TYF49", "_SAM0U3GHN", "_SAP0Z9DTD",
    "_01U0JVWB5", "_0220STHQR", "_0220SVUGK", "_0220SXZFJ", "_0220SZWG4", "_0230LZUDU", "_0230ML5RP", "_0230N0RCL",
    "_02I0ITI3Q", "_01V0RSISN", "_01V0QKJ58", "_01V0QN9FQ", "_01V0QTGF0", "_01V0QUIWI", "_01V0RTLRR", "_01V0RXINR",
    "_01V0RYY8W", "_01V0RZZA0", "_01V0S0VVK", "_01V0S1RV1", "_01V0S2OOV", "_01V0S3KY7", "_01V0S4SJC", "_01V0S5ROK",
    "_01V0S6NZI", "_01V0S7JYL", "_01V0S8FDH", "_01V0S9AX8", "_01V0SA8JW", "_01V0SB7MN", "_01V0SC1BI", "_01V0SCV8L",
    "_01V0SE2FS", "_01V0SH1ER", "_01V0SI3YH", "_01V0QXV4D", "_01V0QZ9TH", "_01V0R15XT", "_01V0SJ1EW", "_01V0SJWSB",
    "_01V0SKUM8", "_01V0SLSDO", "_01V0SMOSR", "_01V0SNMMV", "_01V0SOGXL", "_01V0STMX8", "_01V0SUIPW", "_01V0SVDN5",
    "_01V0SWASR", "_01V0RCD6T", "_01V0SX7N9", "_01V0RHPB9", "_01V0SY1VL", "_01V0RIN6M", "_01V0SZ42F", "_01V0T01ZQ",
    "_01V0T0ZJW", "_02C0RRYXD", "_02C0RWO63", "_02C0SB2A7", "_02C0SEV0G", "_SAP0Z9DTX", "_01U0IAMH8", "_01U0LWUUJ",
    "_01V0MCQTM", "_SAP0QIEZG", "_SAP170SCX", "_SAP172IPE", "_SAP1755FJ", "_02F0GQ1M0", "_02F0GVFL7", "_02F0GWPVO",
    "_02F0H7MNQ", "_02F0H97SR", "_02F0HF31N", "_02F0HJZZ7", "_02F0HPB6X", "_02F0HQ8Z4", "_02F0HSCWK", "_SAR0OGMMH",
    "_SAP15HBZ2", "_SAP15PBBL", "_SAP15R6UZ", "_SAP15SVAJ", "_SAP15Y71P", "_SAP161O4V", "_SAM0RM87G", "_SAM0TPQTS",
    "_SAP0H7NDH", "_SAP0LT6NX", "_SAP0LWL3T", "_SAR0IWHLL", "_0580MKEEA", "_0580MKIVB", "_SAP0S9ORT", "_01U0MFH9O",
    "_01U0MLWJG", "_SAR0V6T7V", "_SAR0V96VW", "_02C0TAE3E", "_02C0TD3UJ", "_02C0THS1N", "_02C0TNXN8", "_02C0TQP76",
    "_KWA0INUSE",
};

// Works on a demo installation built into the temporary folder, so the rows under test come from
// the real message table and not from `useRows`.
class MessagesInstall : public kwtest::MessagesFixture {
protected:
    void SetUp() override
    {
        MessagesFixture::SetUp();
        // The base fixture has put an empty table in place. Dropping it makes the next lookup or
        // `lang_ini` open the installed one; otherwise the lookups would find no rows.
        setMessageTable(nullptr);
        // `installDemo` reports a failure as text, and an empty string means it worked. ASSERT
        // stops here because the tests have nothing to read without the files.
        ASSERT_EQ(kw::test::installDemo(dir.path()), "");
        // The values the messages that name a value refer to.
        for (const char* name : {"gcxxb36", "gcid_field", "gctagname", "gcskipped"})
            globals.setPrivate(name, Value::character("_00A1B"));
        // Marked texts are evaluated during the lookup and raise an error if a variable they name
        // does not exist. The numeric 40 shows up in a finished text, as in 'work area 40' further
        // down.
        for (const char* name : {"gcxselect", "gcworkarea", "gcdl"})
            globals.setPrivate(name, Value::numeric(40, 0));
        kw::rt::workAreas().closeAll();
    }
    void TearDown() override
    {
        // Closes the tables while their files still exist: the temporary folder goes away with the
        // fixture, after the base TearDown.
        kw::rt::workAreas().closeAll();
        MessagesFixture::TearDown();
    }
};

// Each key is looked up in six settings, three languages times two vendors. This checks the
// fallback as well as the rows, because a key without a row for the setting must still end at a
// more general one.
TEST_F(MessagesInstall, EveryCoreKeyResolves)
{
    lang_ini("data\\QEL");
    EXPECT_TRUE(kw::rt::workAreas().used(40)) << "the message table is open in its work area";
    for (const char* language : {"", "FR", "DE"})
        for (const char* v : {"", "QEL"}) {
            vendor = v;
            setLanguage(language);
            for (const char* key : kCoreKeys) {
                const Message m = get_messag(key);
                EXPECT_TRUE(m.found) << key << " " << language << " " << v;
                // One of the two may be empty, since some rows carry just a title or just a text;
                // both empty would show the user nothing.
                EXPECT_FALSE(m.text.empty() && m.title.empty()) << key;
            }
        }
}

TEST_F(MessagesInstall, RowsAreWellFormed)
{
    // Reads the table file directly, without a lookup, so rows that no core key refers to are
    // checked too.
    const auto path = kw::rt::resolveExisting("CONTROL\\xxmessag.dbf");
    ASSERT_TRUE(path);
    auto file = kw::rt::TableFile::open(*path, kw::rt::OpenMode::Shared, true);
    const auto t = MessageTable::read(*file);
    for (const MessageRow& r : t->rows()) {
        // ASSERT rather than EXPECT, because the next check indexes into the key.
        ASSERT_EQ(r.id.size(), 10u) << r.id;
        EXPECT_EQ(r.id[0], '_');
        for (size_t i = 1; i < r.id.size(); ++i)
            EXPECT_TRUE((r.id[i] >= '0' && r.id[i] <= '9') || (r.id[i] >= 'A' && r.id[i] <= 'Z')) << r.id;
        EXPECT_TRUE(r.tense.empty() || r.tense == "S" || r.tense == "P") << r.id;
        // No row hides behind an earlier one of the same key, tense, vendor and language.
        EXPECT_EQ(t->find(r.id, r.tense, r.vendor, r.language), &r) << r.id << " has a shadowed row";
    }
}

// Spot checks of known rows. The cancel caption follows the language, the header caption follows
// the vendor: QEL has its own wording, while ABC gets the general one.
TEST_F(MessagesInstall, LanguageAndVendorRowsOfTheDemo)
{
    vendor = "QEL";
    setLanguage("FR");
    EXPECT_EQ(get_messag("_SAP15HBZ2").text, "\\<Annuler");
    EXPECT_EQ(get_messag("_SAM0RM87G").text, "Order Header");
    setLanguage("");
    EXPECT_EQ(get_messag("_SAP15HBZ2").text, "\\<Cancel");
    vendor = "ABC";
    EXPECT_EQ(get_messag("_SAM0RM87G").text, "Header");
    const Message m = get_messag("_0230IPP6S");
    EXPECT_EQ(m.text,
              "The index file of work area 40 is missing. Kwanta must close. Please contact Kwanta Corporation.");
    EXPECT_EQ(m.boxType, 16);
    // 292 is the sum 4 + 32 + 256.
    EXPECT_EQ(get_messag("_SAP0Z9DSS").boxType, 292);
}

} // namespace

namespace {

// The message table sits in an ordinary work area that the calling code may itself have selected,
// so a lookup must not leave its own selection or search position behind.
TEST_F(MessagesInstall, WorkAreaAndRecordStayAsTheyWere)
{
    openMessageTable();
    kw::rt::WorkArea& msg = kw::rt::workAreas().at(40);
    // Area 40 is the message table's own, the harder case, because the search runs in the very
    // table whose row must be kept. Area 7 stands for a caller working elsewhere.
    for (int area : {40, 7}) {
        kw::rt::workAreas().select(area);
        if (area == 40)
            msg.go(5);
        // A plain lookup, a message box and a key that does not exist: the restore has to hold on
        // the failing path as well.
        get_messag("_SAP15PBBL");
        messbox("_SAR0V36HM");
        get_messag("_NOTTHERE1");
        EXPECT_EQ(kw::rt::workAreas().selected(), area);
        if (area == 40) {
            EXPECT_EQ(msg.recno(), 5u);
        }
    }
}

} // namespace

/*
 * Checks how index tags are built from the key-tag dictionaries, singly when an order is asked for
 * and all together in a rebuild. setorderto uses a tag the table already has and turns to the
 * dictionary when it is missing, while xxindex and xxindex2 build one tag in the selected work
 * area. xxkeytag rebuilds the listed tables and returns what it had to leave out; xxreindx asks
 * the user before such a rebuild. Message boxes, reopening and vendor set-up are called by name,
 * so objects installed by a test can answer and record those calls.
 */
#include "comm/vendor_tables/vendor_tables.h"
#include "core/tables/index_tags.h"
#include "core/tables/table_open.h"
#include "core/tables/table_order.h"
#include "support/core_fixture_calls.h"
#include "support/core_fixture_tables.h"
#include "support/error_of.h"

#include <gtest/gtest.h>

using namespace kw::core;
using kw::rt::Value;

namespace {

class IndexTags : public kw::test::CoreTablesTest {
protected:
    void SetUp() override
    {
        CoreTablesTest::SetUp();
        standardFolder();
    }
    // Tags are numbered from 1, so the loop includes tagCount itself. The area must be open; a
    // table without tags gives an empty list.
    std::vector<std::string> tagsOf(int area)
    {
        std::vector<std::string> out;
        for (int i = 1; i <= areas().at(area).tagCount(); ++i)
            out.push_back(areas().at(area).tagName(i));
        return out;
    }
};

TEST_F(IndexTags, SetordertoBuildsAMissingTagOnceAndOrdersByIt)
{
    xxopen(8);
    // The name is given with blanks and in small letters, yet the tag is built and selected as
    // NXNAME.
    setorderto(" nxname ");
    EXPECT_EQ(areas().at(8).order(), "NXNAME");
    EXPECT_EQ(tagsOf(8), std::vector<std::string>{"NXNAME"});
    areas().at(8).goTop();
    EXPECT_EQ(trimmed(areas().at(8).value("NXNAME").text()), "Beta") << "descending as the dictionary says";
    EXPECT_EQ(areas().selected(), 8);
    EXPECT_FALSE(areas().used(27)) << "the key-tag dictionary is closed again";

    // The next call finds the tag in the index file, not in the dictionary.
    areas().close(8);
    // With its rows gone the dictionary can no longer supply the key, so the order below can come
    // from nowhere but the table's own index.
    tags("xxtagven", {});
    xxopen(8);
    setorderto("NXNAME");
    EXPECT_EQ(areas().at(8).order(), "NXNAME");
    EXPECT_EQ(tagsOf(8), std::vector<std::string>{"NXNAME"});
}

TEST_F(IndexTags, ControlTablesTakeTheirTagsFromTheControlDictionary)
{
    // The vendor dictionary also lists a V_ID for work area 1, which must not be used.
    tags("xxtagven", {{1, "V_ID", "vnamel"}});
    xxopen(1);
    setorderto("v_id");
    areas().at(1).goTop();
    EXPECT_EQ(trimmed(areas().at(1).value("V_ID").text()), "ABC");
    EXPECT_EQ(areas().at(1).order(), "V_ID");
}

// The message routine by name, answering the text of _0230N0RCL as the
// message table of the installation words it, with the tag it was given.
class MessageText : public kw::rt::ProcedureResolver {
public:
    // The stored function holds a pointer to this object, so the object must stay where it is
    // while installed. It reads gctagname at the time of the call and writes the text, with
    // trailing blanks, into the caller's third argument.
    MessageText()
    {
        fn_ = [this](kw::rt::ProcedureCall& c) {
            const auto& g = kw::rt::workAreas().globals();
            const std::string tag = g.exists("gctagname") ? g.get("gctagname").text() : "<none>";
            keys.push_back(c.arg(0).text());
            c.arg(2) = Value::character("The index tag " + tag + " is not in the key-tag dictionary.  ");
            return Value::logical(true);
        };
    }
    // Names arrive in capitals. Any other name gives a null pointer, meaning that this resolver
    // does not have it.
    const kw::rt::ProcedureFn* findProcedure(std::string_view upperName) const override
    {
        return upperName == "GET_MESSAG" ? &fn_ : nullptr;
    }
    std::vector<std::string> keys;

private:
    kw::rt::ProcedureFn fn_;
};

TEST_F(IndexTags, ATagNoDictionaryListsIsReportedWithItsMessage)
{
    MessageText messages;
    // Declared after the resolver and therefore destroyed before it, so no lookup can reach a dead
    // object.
    kw::test::ProceduresInstalled installed(messages);
    xxopen(9);
    try {
        setorderto("nosuch");
        // Without this line the test would pass if setorderto returned normally.
        FAIL() << "no error";
    } catch (const kw::rt::RuntimeError& e) {
        EXPECT_EQ(e.number(), 0);
        // The tag appears in capitals and the blanks after the message's full stop have been cut
        // off.
        EXPECT_EQ(std::string(e.what()), "The index tag NOSUCH is not in the key-tag dictionary.");
        EXPECT_EQ(e.context().routine, "XXINDEX");
        EXPECT_EQ(e.context().line, kMissingTagLine);
    }
    EXPECT_EQ(messages.keys, std::vector<std::string>{"_0230N0RCL"});
    // The variable exists just while the message is being made; a leftover one could put a wrong
    // tag into a later text.
    EXPECT_FALSE(areas().globals().exists("gctagname"));
}

TEST_F(IndexTags, ATagNoDictionaryListsIsReportedForTheErrorHandler)
{
    // MessageText is not installed here, so the wording is left open and the test asks just that
    // the tag be named in it.
    xxopen(9);
    try {
        setorderto("NOSUCH");
        FAIL() << "no error";
    } catch (const kw::rt::RuntimeError& e) {
        EXPECT_EQ(e.number(), 0);
        EXPECT_EQ(e.context().routine, "XXINDEX");
        EXPECT_EQ(e.context().line, kMissingTagLine);
        EXPECT_EQ(e.context().workArea, 9);
        EXPECT_NE(std::string(e.what()).find("NOSUCH"), std::string::npos);
    }
    // The error must not leave the dictionary's area selected or open, for code that handles it
    // goes on working in area 9.
    EXPECT_EQ(areas().selected(), 9);
    EXPECT_FALSE(areas().used(27));
    EXPECT_FALSE(areas().globals().exists("gctagname"));
}

TEST_F(IndexTags, AnInstallationAreaUsesTheTagsOfItsOwnNumber)
{
    kw::rt::mapDrive('C', outside("driveC"));
    // The rows are written with _B before _A, so finding _A at the top shows that the order is in
    // force and not the sequence of the records.
    customers(outside("driveC/kwl_QEL/data/QEL/XXCUSTMR.dbf"), {{"_B", "b"}, {"_A", "a"}});
    xxopen(1008);
    setorderto("N_ID");
    areas().at(1008).goTop();
    EXPECT_EQ(trimmed(areas().at(1008).value("N_ID").text()), "_A");
}

TEST_F(IndexTags, TheWaitMessageNamesTheTag)
{
    kw::test::RecordingProcedures calls;
    // The last list names a public variable whose value is recorded at the time of the call, after
    // the arguments; that is how args.back() can show the tag, although the variable may be gone
    // later.
    calls.add("WAITWIN", Value::logical(true), {"gctagname"});
    kw::test::ProceduresInstalled installed(calls);
    xxopen(8);
    setorderto("n_id");
    ASSERT_EQ(calls.calls.size(), 1u);
    EXPECT_EQ(calls.calls[0].args[0].text(), "_0230ML5RP");
    EXPECT_EQ(calls.calls[0].args.back().text(), "N_ID");
    // With false as the second argument the tag is built without the wait message, so the count
    // stays at one.
    xxindex("NXNAME", false);
    EXPECT_EQ(calls.calls.size(), 1u);
    EXPECT_EQ(areas().at(8).order(), "NXNAME");
}

TEST_F(IndexTags, XxindexTwoReplacesATagOfThatName)
{
    xxopen(8);
    // The arguments are key, tag name and descending. The second call uses K where the first used
    // k, and as letter case does not matter it replaces the tag instead of adding one.
    xxindex2("nxname", "k", false);
    xxindex2("n_id", "K", true);
    EXPECT_EQ(tagsOf(8), std::vector<std::string>{"K"});
    areas().at(8).setOrder("K");
    areas().at(8).goTop();
    // The replaced tag is descending on n_id, so the highest number stands at the top.
    EXPECT_EQ(trimmed(areas().at(8).value("N_ID").text()), "_QEL00002");
}

TEST_F(IndexTags, XxkeytagRebuildsEveryListedTableAndClosesAll)
{
    // A tag that is not listed goes; the listed ones come.
    xxopen(8);
    // Builds in the area just opened. The tag is in no dictionary, so it shows whether a rebuild
    // clears a table's old tags.
    xxindex2("nxname", "OLDTAG", false);
    areas().close(8);
    // Two rows of work area 9 give one table with both tags; 61 has no file.
    const KeyTagRebuild rebuilt = xxkeytag(false);
    EXPECT_EQ(rebuilt.missing, std::vector<std::string>{"contact\\XXUNION.dbf"});
    EXPECT_TRUE(rebuilt.inUse.empty());
    EXPECT_TRUE(areas().openAreas().empty());

    xxopen(8);
    // NXNAME comes before N_ID because the names differ at the second character, and X has a lower
    // character code than the underscore.
    EXPECT_EQ(tagsOf(8), (std::vector<std::string>{"NXNAME", "N_ID"})) << "by work area, then tag name";
    xxopen(9);
    EXPECT_EQ(tagsOf(9), (std::vector<std::string>{"N_ID", "O_ID"}));
    xxopen(1);
    EXPECT_EQ(tagsOf(1), std::vector<std::string>{"V_ID"});
    xxopen(95);
    EXPECT_TRUE(tagsOf(95).empty()) << "the dictionary keeps no tags of its own";
}

TEST_F(IndexTags, XxkeytagOnContactTablesFindsThemInTheirOwnFolder)
{
    // This is the file that was reported missing for area 61; once it exists, the rebuild has
    // nothing left to report.
    makeTable(native("contact/XXUNION.dbf"), {field("U_ID", 'C', 6)}, {{Value::character("_U1")}});
    EXPECT_TRUE(xxkeytag(false).complete());
    xxopen(61);
    EXPECT_EQ(tagsOf(61), std::vector<std::string>{"U_ID"});
}

TEST_F(IndexTags, XxkeytagPassesOverATableAnotherProgramHolds)
{
    makeTable(native("contact/XXUNION.dbf"), {field("U_ID", 'C', 6)}, {{Value::character("_U1")}});
    xxopen(9);
    // Serves as a marker: a rebuild would replace it with N_ID and O_ID, so finding it at the end
    // proves that the table was passed over.
    xxindex2("o_id", "OLDTAG", false);
    areas().close(9);
    kw::test::RecordingProcedures calls;
    calls.add("MESSBOX", Value::numeric(1, 0), {"gcskipped"});
    kw::test::ProceduresInstalled installed(calls);
    {
        // The order headers, held open by another program.
        auto held = kw::rt::TableFile::open(native("data/QEL/XXHEADER.DBF"), kw::rt::OpenMode::Shared);
        const KeyTagRebuild rebuilt = xxkeytag(false);
        EXPECT_EQ(rebuilt.inUse, std::vector<std::string>{"data\\QEL\\XXHEADER.dbf"});
        EXPECT_TRUE(rebuilt.missing.empty());
        EXPECT_TRUE(areas().openAreas().empty()) << "every table it opened is closed";
    }
    ASSERT_EQ(calls.calls.size(), 1u) << "the representative is told";
    EXPECT_EQ(calls.calls[0].args[0].text(), "_KWA0INUSE");
    EXPECT_EQ(calls.calls[0].args.back().text(), "data\\QEL\\XXHEADER.dbf");
    // The list of skipped tables is handed to the message through this variable, which must be
    // removed afterwards.
    EXPECT_FALSE(areas().globals().exists("gcskipped"));

    // The tables after it were rebuilt; the held one kept its old tags.
    xxopen(8);
    EXPECT_EQ(tagsOf(8), (std::vector<std::string>{"NXNAME", "N_ID"}));
    xxopen(61);
    EXPECT_EQ(tagsOf(61), std::vector<std::string>{"U_ID"});
    xxopen(9);
    EXPECT_EQ(tagsOf(9), std::vector<std::string>{"OLDTAG"});
}

TEST_F(IndexTags, AKeyNamingAMissingValueGivesNoTag)
{
    // On an empty table a tag on such a key would build, and every append
    // after it would fail.
    makeTable(native("data/QEL/XXHEADER.DBF"), {field("O_ID", 'C', 9), field("N_ID", 'C', 9)}, {});
    // Both ways of naming a missing variable are covered, with and without the m. prefix, and each
    // table also has a good tag that must still be built.
    tags("xxtagven", {{8, "N_ID", "n_id"},
                      {9, "BAD", "o_id + m.gcnotthere"},
                      {9, "O_ID", "o_id"},
                      {8, "WORSE", "n_id + gcnotthere"}});
    const KeyTagRebuild rebuilt = xxkeytag(false);
    // The report follows the work areas, 8 before 9, although the dictionary lists BAD ahead of
    // WORSE; each entry is the table's path and the tag.
    EXPECT_EQ(rebuilt.keysNotBuilt,
              (std::vector<std::string>{"data\\QEL\\XXCUSTMR.dbf WORSE", "data\\QEL\\XXHEADER.dbf BAD"}));
    xxopen(9);
    EXPECT_EQ(tagsOf(9), std::vector<std::string>{"O_ID"}) << "the rebuild went on";
    // Appending works out the key of every tag in the table, so it succeeds just when no tag with
    // the bad key was left behind.
    areas().at(9).appendBlank();
    areas().at(9).replace("O_ID", Value::character("_QEL000A3"));
    EXPECT_EQ(areas().at(9).reccount(), 1u);
    xxopen(8);
    EXPECT_EQ(tagsOf(8), std::vector<std::string>{"N_ID"});

    // Asked for on its own, such a tag is an error and is not built.
    areas().select(9);
    // Here the key comes from the dictionary by tag name; the xxindex2 call below is given the
    // same key directly. Both must raise the error and leave the existing tag alone.
    EXPECT_EQ(kw::test::errorOf([] { xxindex("bad", false); }), kw::rt::err::VariableNotFound);
    EXPECT_EQ(tagsOf(9), std::vector<std::string>{"O_ID"});
    areas().at(9).appendBlank();
    EXPECT_EQ(areas().at(9).reccount(), 2u);
    EXPECT_EQ(kw::test::errorOf([] { xxindex2("o_id + m.gcnotthere", "BAD", false); }), kw::rt::err::VariableNotFound);
    EXPECT_EQ(tagsOf(9), std::vector<std::string>{"O_ID"});
}

TEST_F(IndexTags, ARebuildEndedByAnErrorLeavesNoTableHeld)
{
    // A key that cannot be parsed ends the whole rebuild, unlike a missing variable, which costs
    // just its own tag. The bad row belongs to area 9, so area 8 comes before it.
    tags("xxtagven", {{8, "N_ID", "n_id"}, {9, "O_ID", "o_id +"}});
    EXPECT_EQ(kw::test::errorOf([] { xxkeytag(false); }), kw::rt::err::Syntax);
    for (int area : {8, 9, 27})
        EXPECT_FALSE(areas().used(area)) << area;
    // An exclusive open fails while anyone still holds the file, which makes it a check that the
    // tables and the dictionary were really let go.
    EXPECT_NO_THROW(kw::rt::TableFile::open(native("data/QEL/XXHEADER.DBF"), kw::rt::OpenMode::Exclusive));
    EXPECT_NO_THROW(kw::rt::TableFile::open(native("CONTROL/xxtagven.dbf"), kw::rt::OpenMode::Exclusive));
}

TEST_F(IndexTags, XxkeytagWithReopenRunsContactTablesThenVendorSetUp)
{
    // Nothing answers to the names of the reopening routines yet, so asking for a reopen ends in
    // an error.
    EXPECT_EQ(kw::test::errorOf([] { xxkeytag(true); }), kw::rt::err::NotAvailable)
        << "no contact tables or vendor set-up yet";
    makeTable(native("contact/XXUNION.dbf"), {field("U_ID", 'C', 6)}, {{Value::character("_U1")}});
    kw::test::RecordingProcedures calls;
    // This entry records the call and also runs the real routine, which the check for area 61
    // needs; VEN_SETUP is merely recorded.
    calls.addRunning("KWLOPENDBF", [] { kw::comm::kwlopendbf(); });
    calls.add("VEN_SETUP");
    kw::test::ProceduresInstalled installed(calls);
    xxkeytag(true);
    EXPECT_EQ(calls.names(), (std::vector<std::string>{"KWLOPENDBF", "VEN_SETUP"}));
    EXPECT_TRUE(areas().used(61)) << "the contact tables are open again";
}

TEST_F(IndexTags, XxreindxAsksAndRebuildsOnlyOnYes)
{
    // These are the Windows message box answers, 7 for No and 6 for Yes.
    for (int answer : {7, 6}) {
        SCOPED_TRACE(answer);
        kw::test::RecordingProcedures calls;
        calls.add("MESSBOX", Value::numeric(answer, 0));
        calls.add("SHOW_GETS");
        calls.add("KWLOPENDBF");
        calls.add("VEN_SETUP");
        kw::test::ProceduresInstalled installed(calls);
        // Starts at 2 so that both outcomes can be told apart: No leaves it at 2, Yes sets it to
        // 1.
        areas().globals().setPublic("oc", Value::numeric(2, 0));
        xxopen(8);
        xxreindx();
        if (answer == 7) {
            EXPECT_EQ(calls.names(), (std::vector<std::string>{"MESSBOX _0220SVUGK", "SHOW_GETS"}));
            EXPECT_TRUE(areas().used(8));
            EXPECT_EQ(areas().globals().get("oc").number(), 2);
        } else {
            // After Yes the reopening comes between the question and the closing message, and the
            // screen is refreshed last.
            EXPECT_EQ(calls.names(), (std::vector<std::string>{"MESSBOX _0220SVUGK", "KWLOPENDBF", "VEN_SETUP",
                                                               "MESSBOX _0220SZWG4", "SHOW_GETS"}));
            EXPECT_EQ(areas().globals().get("oc").number(), 1);
        }
    }
    kw::test::RecordingProcedures calls;
    calls.add("MESSBOX", Value::numeric(6, 0));
    calls.add("SHOW_GETS");
    kw::test::ProceduresInstalled installed(calls);
    // With true the tables are not reopened: KWLOPENDBF and VEN_SETUP are neither registered here
    // nor called, and just the question, the closing message and the refresh remain.
    xxreindx(true);
    EXPECT_EQ(calls.names(), (std::vector<std::string>{"MESSBOX _0220SVUGK", "MESSBOX _0220SZWG4", "SHOW_GETS"}));
}

} // namespace

// Taking orders back out of the outbox: the files are changed first, a
// header is reset only when no file keeps its order, an emptied file goes
// with its own memo and nothing else of its base name, and files without
// orders (not tables, no order id) stay as they are.
#include "comm/boxes/outbox_orders.h"
#include "runtime/table/table_copy.h"
#include "runtime/table/table_file.h"
#include "runtime/ui/box_type.h"
#include "support/export_program_fixture.h"

#include <fstream>
#include <set>

namespace kw::test {
namespace {

using kw::rt::Value;

// Three orders whose headers say they were sent and lie in the outbox. The tests decide which
// files really hold them, and then compare files and headers after a removal.
class OutboxOrdersTest : public ExportTest {
protected:
    void SetUp() override
    {
        ExportTest::SetUp();
        for (const char* id : {"_R12AAAAA1", "_R12AAAAA2", "_R12AAAAA3"}) {
            header(id, false, "notes of " + std::string(id));
            kw::rt::WorkArea& hdr = areas().at(kw::core::kHeaderArea);
            hdr.replace("O_NOTSENT", Value::logical(false));
            hdr.replace("O_OUTBOX", Value::logical(true));
            // The same file name goes into the three headers, even where a test puts an order into
            // another file or into two. The outcome must follow from what the files hold, not from
            // this field.
            hdr.replace("HDR_XFNAME", Value::character("R1263501.009"));
            hdr.replace("HDR_XFDATE", Value::date(julian(2026, 3, 5)));
            hdr.replace("HDR_XFTIME", Value::character("01:00:00"));
            hdr.flush();
        }
    }
    // An outbox file holding the headers of these ids.
    void outboxFile(const std::string& name, std::set<std::string> ids)
    {
        // The file is a copy of the header table cut down to the wanted ids, so it has the same
        // fields and a memo file of its own beside it.
        kw::rt::TableFile& hdr = areas().at(kw::core::kHeaderArea).table();
        kw::rt::CopyOptions o;
        const int f = hdr.fieldIndex("O_ID");
        // The field number and the ids are captured by value, so the test does not depend on how
        // long the copy options keep the predicate.
        o.predicate = [f, ids](const kw::rt::TableFile& t) {
            std::string id = t.value(f).text();
            // Character fields come padded with blanks to their width, and the ids in the set have
            // none. For a value of blanks alone the search gives npos, npos + 1 is 0, and the
            // whole text is erased.
            id.erase(id.find_last_not_of(' ') + 1);
            return ids.count(id) > 0;
        };
        kw::rt::copyTo(hdr, native("data/QEL/outbox/" + name), o);
    }
    // The ids in record order, a deleted record with "*" in front. An order that was merely marked
    // deleted would show as "*_R12AAAAA2" and fail the comparisons, which expect it to be gone
    // from the file.
    std::vector<std::string> idsIn(const std::string& name)
    {
        auto t = kw::rt::TableFile::open(native("data/QEL/outbox/" + name), kw::rt::OpenMode::Shared, true);
        std::vector<std::string> out;
        for (uint32_t n = 1; n <= t->recordCount(); ++n) {
            t->go(n);
            std::string id = t->value("O_ID").text();
            id.erase(id.find_last_not_of(' ') + 1);
            out.push_back((t->deleted() ? "*" : "") + id);
        }
        return out;
    }
    // O_NOTSENT and O_OUTBOX of each header, with its export file name.
    static std::vector<std::string> states()
    {
        std::vector<std::string> out;
        kw::rt::WorkArea& hdr = areas().at(kw::core::kHeaderArea);
        for (uint32_t n = 1; n <= hdr.reccount(); ++n) {
            hdr.go(n);
            std::string name = hdr.value("HDR_XFNAME").text();
            name.erase(name.find_last_not_of(' ') + 1);
            out.push_back(std::string(hdr.value("O_NOTSENT").logical() ? "open" : "sent") +
                          (hdr.value("O_OUTBOX").logical() ? " outbox " : " - ") + name);
        }
        return out;
    }
    void plainFile(const std::string& name) { std::ofstream(native("data/QEL/outbox/" + name)) << "not a table\r\n"; }
};

TEST_F(OutboxOrdersTest, AFileAnotherProgramHoldsKeepsItsOrdersAndTheirHeaders)
{
    // Order 1 lies in two files, order 2 in the first alone, and order 3 is not asked for, so one
    // call shows an order kept, one taken out and one left untouched.
    outboxFile("R1263501.009", {"_R12AAAAA1", "_R12AAAAA2"});
    outboxFile("R1263502.009", {"_R12AAAAA1"});
    outboxFile("R1263503.009", {"_R12AAAAA3"});
    plainFile("R1263504.028");
    {
        // The transfer program reads the second file meanwhile.
        auto held = kw::rt::TableFile::open(native("data/QEL/outbox/R1263502.009"), kw::rt::OpenMode::Shared, true);
        const kw::comm::OrderRemoval r = kw::comm::removeOutboxOrders({"_R12AAAAA1", "_R12AAAAA2"});
        // The first file was rewritten for order 2, yet order 1 stays in it, because the held file
        // keeps order 1 and its header must go on saying that it is in the outbox.
        EXPECT_EQ(r.removed, (std::set<std::string>{"_R12AAAAA2"}));
        EXPECT_EQ(r.keptFiles, (std::vector<std::string>{"R1263502.009"}));
    }
    EXPECT_EQ(idsIn("R1263501.009"), (std::vector<std::string>{"_R12AAAAA1"})) << "order 1 stays where it is";
    EXPECT_EQ(idsIn("R1263502.009"), (std::vector<std::string>{"_R12AAAAA1"}));
    EXPECT_EQ(idsIn("R1263503.009"), (std::vector<std::string>{"_R12AAAAA3"}));
    EXPECT_EQ(states(), (std::vector<std::string>{"sent outbox R1263501.009", "open - ", "sent outbox R1263501.009"}));
    // Each table still has its .FPT memo beside it, no work file is left behind, and the file that
    // is no table is neither changed nor reported.
    EXPECT_EQ(outboxFiles(), (std::vector<std::string>{"R1263501.009", "R1263501.FPT", "R1263502.009", "R1263502.FPT",
                                                       "R1263503.009", "R1263503.FPT", "R1263504.028"}));
}

TEST_F(OutboxOrdersTest, AnEmptiedFileGoesWithItsMemoButNotWithOtherFilesOfItsName)
{
    outboxFile("R1263501.009", {"_R12AAAAA1"});
    outboxFile("R1263502.009", {"_R12AAAAA1", "_R12AAAAA3"});
    // Same base name as the file about to be emptied, but neither the table nor its memo, so a
    // delete by base name alone would take it too.
    plainFile("R1263501.TXT");
    // These two stand for the order now loaded in memory. Since o_id is the order being taken out,
    // o_notsent has to turn true together with the field in the header.
    kw::core::setPublic("o_id", Value::character("_R12AAAAA1"));
    kw::core::setPublic("o_notsent", Value::logical(false));
    const kw::comm::OrderRemoval r = kw::comm::removeOutboxOrders({"_R12AAAAA1"});
    EXPECT_EQ(r.removed, (std::set<std::string>{"_R12AAAAA1"}));
    EXPECT_TRUE(r.keptFiles.empty());
    EXPECT_EQ(outboxFiles(), (std::vector<std::string>{"R1263501.TXT", "R1263502.009", "R1263502.FPT"}));
    EXPECT_EQ(idsIn("R1263502.009"), (std::vector<std::string>{"_R12AAAAA3"}));
    EXPECT_EQ(states()[0], "open - ");
    EXPECT_TRUE(kw::core::globalValue("o_notsent").logical()) << "the current order's values follow";
    // The rewritten file keeps its memo texts.
    auto t = kw::rt::TableFile::open(native("data/QEL/outbox/R1263502.009"), kw::rt::OpenMode::Shared, true);
    t->go(1);
    EXPECT_EQ(t->value("OXPREPNTS").text(), "notes of _R12AAAAA3");
}

TEST_F(OutboxOrdersTest, TheQuestionComesFirstAndKeptFilesAreNamed)
{
    outboxFile("R1263501.009", {"_R12AAAAA2"});
    ui_->expectBox(kw::rt::answer::No, "out of the outbox");
    // No returns false before any file is touched, which the ids read next confirm.
    EXPECT_FALSE(kw::comm::confirmAndRemoveOrders({"_R12AAAAA2"}));
    EXPECT_EQ(idsIn("R1263501.009"), (std::vector<std::string>{"_R12AAAAA2"}));

    // An exclusive hold goes further than the shared one of the first test: the removal cannot
    // even read which orders are inside, so it has to assume that the asked one is.
    auto held = kw::rt::TableFile::open(native("data/QEL/outbox/R1263501.009"), kw::rt::OpenMode::Exclusive);
    ui_->expectBox(kw::rt::answer::Yes, "out of the outbox");
    ui_->expectBox(kw::rt::answer::Ok, "R1263501.009");
    // The result is true although the order stayed where it was: it follows the Yes, and the
    // second box is what tells the user about the kept file.
    EXPECT_TRUE(kw::comm::confirmAndRemoveOrders({"_R12AAAAA2"}));
    EXPECT_EQ(ui_->pendingExpectations(), 0u);
    EXPECT_EQ(states()[1], "sent outbox R1263501.009") << "a file that cannot even be read keeps every order";
}

TEST_F(OutboxOrdersTest, TheOrdersListReadsTheOutboxFiles)
{
    EXPECT_FALSE(kw::comm::listOutboxOrders()) << "no order file in the outbox";
    // Two of the three headers go into the file, so two rows below prove that the list comes from
    // the outbox and not from the header table.
    outboxFile("R1263501.009", {"_R12AAAAA1", "_R12AAAAA3"});
    ASSERT_TRUE(kw::comm::listOutboxOrders());
    EXPECT_EQ(areas().areaOf("yyoutord"), 0) << "the work table is closed again";
    kw::rt::Globals& g = kw::core::programRuntime().globals;
    ASSERT_EQ(g.array("xxorders").rows(), 2);
    // The second row is tagged with "->" in front of its text. The tagged key must come back as
    // the bare id, without the mark.
    g.setElement("xxorders", 2, 1, Value::character("->" + g.element("xxorders", 2, 1).text()));
    EXPECT_EQ(kw::comm::taggedOutboxOrders(), (std::vector<std::string>{"_R12AAAAA3"}));
}

} // namespace
} // namespace kw::test

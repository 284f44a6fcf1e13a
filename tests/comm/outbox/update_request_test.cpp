// The update request left in the outbox once; the saved layouts of lists
// whose definitions the import took in today; the session log going to the
// active vendor's head office only.
#include "comm/export/session_log_export.h"
#include "comm/outbox/update_request.h"
#include "runtime/ui/box_type.h"
#include "support/export_program_fixture.h"

namespace kw::test {
namespace {

using kw::rt::Value;
using kw::rt::answer::No;
using kw::rt::answer::Ok;
using kw::rt::answer::Yes;

// Covers three small jobs around the outbox: writing the update request file, resetting saved list
// layouts after an import, and exporting the session log. Each test prepares its own tables or
// files and compares what is on disk afterwards. The fixture adds a show_gets that does nothing,
// so the jobs can ask for a redraw without a screen. Answers to message boxes are queued in the
// order in which the boxes appear.
class UpdateRequestTest : public ExportTest {
protected:
    void SetUp() override
    {
        ExportTest::SetUp();
        kw::core::addProcedure("show_gets", [](kw::rt::ProcedureCall&) { return Value(); });
    }
};

TEST_F(UpdateRequestTest, TheRequestIsWrittenOnceAndOnlyAfterYes)
{
    const std::string request = native("data/QEL/outbox/xxupdate.new");
    ui_->expectBox(No, "Ask head office for a complete product update");
    kw::comm::updat_flag();
    EXPECT_FALSE(exists(request));
    ui_->expectBox(Yes, "Ask head office for a complete product update");
    ui_->expectBox(Ok, "goes to head office with the next");
    kw::comm::updat_flag();
    EXPECT_EQ(slurp(request), "COMPLETE PRODUCT UPDATE FLAG FILE\r\n");
    // With the request file in place there is no question, just the notice.
    ui_->expectBox(Ok, "has already been requested");
    kw::comm::updat_flag();
    EXPECT_EQ(ui_->pendingExpectations(), 0u);
    // No outbox folder: said so.
    std::filesystem::remove_all(native("data/QEL/outbox"));
    ui_->expectBox(Yes, "Ask head office");
    ui_->expectBox(Ok, "could not be created");
    kw::comm::updat_flag();
    EXPECT_FALSE(kw::core::globalValue("ven_vname").isCharacter()) << "released again";
}

TEST_F(UpdateRequestTest, LayoutsOfListsImportedTodayForThisVendorAreReset)
{
    // _LISTA is there twice, to show that one run removes one row for a name.
    makeTable(native("data/QEL/sslvm.dbf"), {field("A_ID", 'C', 10), field("SLV_COLS", 'C', 20)},
              {{Value::character("_LISTA"), Value::character("a")},
               {Value::character("_LISTB"), Value::character("b")},
               {Value::character("_LISTC"), Value::character("c")},
               {Value::character("_LISTA"), Value::character("second")}});
    kw::rt::WorkArea& log = areas().at(kw::core::kExchangeLogArea);
    const int32_t today = julian(2026, 3, 5);
    struct Row {
        const char* type;
        const char* vendor;
        int32_t day;
        const char* file;
    };
    // Two log rows for _LISTA still reset one layout. _LISTB was imported a day earlier, _LISTC
    // belongs to another vendor in one row and is an export in the other, and _NOLIST has no saved
    // layout at all.
    for (const Row& r : {Row{"I", "QEL", today, "_LISTA.023"}, Row{"I", "QEL", today, "_LISTA.023"},
                         Row{"I", "QEL", today - 1, "_LISTB.023"}, Row{"I", "QEB", today, "_LISTC.023"},
                         Row{"E", "QEL", today, "_LISTC.023"}, Row{"I", "QEL", today, "_NOLIST.023"}}) {
        log.appendBlank();
        log.replace("LOG_TYPE", Value::character(r.type));
        log.replace("LOG_V_ID", Value::character(r.vendor));
        log.replace("LOG_LDATE", Value::date(r.day));
        log.replace("LOG_FNAME", Value::character(r.file));
    }
    log.flush();
    kw::comm::imp_023();
    EXPECT_EQ(rowsOf(native("data/QEL/sslvm.dbf")), (std::vector<std::string>{"_LISTB|b", "_LISTC|c", "_LISTA|second"}))
        << "one row for each name, only today's imports of this vendor";
    EXPECT_TRUE(areas().used(kw::core::kExchangeLogArea)) << "open before, open after";
    EXPECT_FALSE(areas().used(323));
    // The log rows are still there, so the same names are handled again: the remaining _LISTA row
    // goes, and _LISTB and _LISTC stay.
    kw::comm::imp_023();
    EXPECT_EQ(rowsOf(native("data/QEL/sslvm.dbf")).size(), 2u) << "the second _LISTA row goes the second time";
}

TEST_F(UpdateRequestTest, TheSessionLogGoesOnlyToItsOwnVendor)
{
    kw::core::xxopen(kw::core::kSessionLogArea);
    kw::rt::WorkArea& ftp = areas().at(kw::core::kSessionLogArea);
    // Rows 1 and 3 belong to the active vendor. The row with an empty vendor goes to nobody and
    // stays unsent.
    for (const char* vendor : {"QEL", "QEB", "QEL", ""}) {
        ftp.appendBlank();
        ftp.replace("FTP_V_ID", Value::character(vendor));
        ftp.replace("FTP_EVENT", Value::character(std::string("event of ") + vendor));
    }
    // The export starts with the log closed.
    areas().close(kw::core::kSessionLogArea);
    EXPECT_EQ(kw::comm::export343(), "R1263501.343");
    std::vector<std::string> events;
    auto t = kw::rt::TableFile::open(native("data/QEL/outbox/R1263501.343"), kw::rt::OpenMode::Shared, true);
    for (uint32_t n = 1; n <= t->recordCount(); ++n) {
        t->go(n);
        events.push_back(t->value("FTP_V_ID").text());
    }
    EXPECT_EQ(events, (std::vector<std::string>{"QEL", "QEL"}));
    std::vector<std::string> sent;
    // A row counts as sent when one of its inner fields reads T.
    for (const std::string& row : rowsOf(native("CONTROL/ssftplog.dbf")))
        sent.push_back(row.find("|T|") != std::string::npos ? "sent" : "unsent");
    EXPECT_EQ(sent, (std::vector<std::string>{"sent", "unsent", "sent", "unsent"}));
    // Rows already marked as sent are not exported again, and without rows there is no file name.
    EXPECT_EQ(kw::comm::export343(), "") << "nothing of this vendor is left";
}

} // namespace
} // namespace kw::test

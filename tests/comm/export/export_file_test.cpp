// Outbox files: the names they get through their definitions, the rows,
// stamps and exchange-log rows they leave, and exports that fail leaving
// nothing behind.
#include "comm/export/export_file.h"
#include "comm/export/export_names.h"
#include "runtime/ui/box_type.h"
#include "runtime/store/memory_file.h"
#include "runtime/table/table_file.h"
#include "support/error_of.h"
#include "support/export_program_fixture.h"

#include <filesystem>
#include <optional>

namespace kw::test {
namespace {

using kw::rt::Value;
namespace fs = std::filesystem;

// Drives whole exports against a real outbox folder and then reads back what they left: the files,
// the stamps on the exported rows, the exchange log and the day's counter. The outbox name comes
// either from a fixed name in the export definition or from the representative's code, the date
// and a counter kept in yyexport. Definitions and counter files outlive a single export, so the
// tests clear them or put them back between cases; otherwise one case would change the next one's
// name. Failures are checked for absence as much as for the message, since a failed export must
// leave neither file, stamp nor log row.
class ExportFileTest : public ExportTest {
protected:
    void freshCounter()
    {
        // The old .mem file goes as well, because a number stored in it for today would be carried
        // on. Removing a file that does not exist is no error.
        for (const char* f : {"yyexport.dbf", "yyexport.cdx", "yyexport.mem"})
            fs::remove(native(std::string("data/QEL/") + f));
    }
    // Today's counter row of yyexport set to the value.
    void counterAt(const std::string& value)
    {
        // Called for its side effect: it makes the counter file with today's row, which is then
        // the last record and can be overwritten. The name it returns is not used.
        kw::comm::expofname(Value::numeric(9, 0), 1, "", "");
        auto t = kw::rt::TableFile::open(native("data/QEL/yyexport.dbf"), kw::rt::OpenMode::Exclusive);
        t->go(t->recordCount());
        t->setValue(t->fieldIndex("XXPORTNUM"), Value::character(value));
        t->flush();
        t->close();
    }
};

TEST_F(ExportFileTest, NamesFollowTheRepresentativeTheDayTheCounterAndTheKind)
{
    kw::core::xxopen(kw::core::kCustomerArea);
    kw::core::xxopen(45); // the header notes' memo lines
    kw::core::xxopen(394);
    enum class Counter { Fresh, TodayAt, OldFileToday, OldFileYesterday, ArchiveHoldsTheBase };
    struct Case {
        const char* label;
        const char* cpu;
        const char* repnum;
        bool byCpu;
        int y, m, d;
        Counter counter;
        const char* counterValue; // TodayAt: the day's value; old file: the stored number
        int area, kind;
        const char* fixed;
        const char* name; // nullptr: refused
    };
    // The first four places hold the code, so "12345" is cut to 1234, while R12 is followed by a 6
    // in these 2026 cases. One character each for month and day follows, with letters from A for
    // 10: 31 December is C and V. The last two places are the counter, which goes from 0Z to 10
    // and has nothing after ZZ. The extension holds the area number, 009 for kind 1 and 309 for
    // kind 4, or an alias such as CST.
    const Case cases[] = {
        {"empty computer code", "", "", true, 2026, 3, 5, Counter::Fresh, "", 9, 1, "", "XXX63501.009"},
        {"five-character code", "12345", "", true, 2026, 3, 5, Counter::Fresh, "", 9, 1, "", "12343501.009"},
        {"rep number without the flag", "R12", "4711", false, 2026, 3, 5, Counter::Fresh, "", 9, 1, "", "47113501.009"},
        {"10 October", "R12", "", true, 2026, 10, 10, Counter::Fresh, "", 9, 1, "", "R126AA01.009"},
        {"31 December, model headers", "R12", "", true, 2026, 12, 31, Counter::Fresh, "", 9, 4, "", "R126CV01.309"},
        {"counter at 0Z", "R12", "", true, 2026, 3, 5, Counter::TodayAt, "0Z", 9, 1, "", "R1263510.009"},
        {"counter at ZZ", "R12", "", true, 2026, 3, 5, Counter::TodayAt, "ZZ", 9, 1, "", nullptr},
        {"older counter file of today", "R12", "", true, 2026, 3, 5, Counter::OldFileToday, "7", 9, 1, "",
         "R1263508.009"},
        {"older counter file of yesterday", "R12", "", true, 2026, 3, 5, Counter::OldFileYesterday, "7", 9, 1, "",
         "R1263501.009"},
        {"another table's file holds the base name", "R12", "", true, 2026, 3, 5, Counter::ArchiveHoldsTheBase, "", 9,
         1, "", "R1263502.009"},
        {"typed customers carry the alias", "R12", "", true, 2026, 3, 5, Counter::Fresh, "", 8, 2, "", "R1263501.CST"},
        {"memo lines carry the memo-lines alias", "R12", "", true, 2026, 3, 5, Counter::Fresh, "", 9, 3, "",
         "R1263501.HML"},
        {"a fixed name", "R12", "", true, 2026, 3, 5, Counter::Fresh, "", 394, 5, " repinfo.dbf ", "REPINFO.DBF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case starts without a counter and with an empty outbox and archive, since names
        // used by the case before would move the number on.
        freshCounter();
        fs::remove_all(native("data/QEL/outbox"));
        fs::create_directories(native("data/QEL/outbox/archive"));
        // The day must be set before the counter is prepared, because counterAt makes its row for
        // the current day.
        day(c.y, c.m, c.d);
        // This flag chooses between the two codes: with it off, 4711 is used although the computer
        // code R12 is filled in.
        areas().at(kw::core::kVendorArea).replace("VEXP_CPU", Value::logical(c.byCpu));
        kw::core::setPublic("vrepcpu", Value::character(c.cpu));
        kw::core::setPublic("vrepnum", Value::character(c.repnum));
        const int32_t today = julian(c.y, c.m, c.d);
        switch (c.counter) {
        case Counter::Fresh: break;
        case Counter::TodayAt: counterAt(c.counterValue); break;
        case Counter::OldFileToday:
        case Counter::OldFileYesterday:
            // The older file stores a date beside the number. A stored 7 leads to 08 if the date
            // is today, but yesterday's is ignored and counting begins at 01.
            kw::rt::saveMemoryFile("data\\QEL\\yyexport.mem",
                                   {{"XXPORTDATE", Value::date(c.counter == Counter::OldFileToday ? today : today - 1)},
                                    {"XXPORTNUM", Value::numeric(std::stoi(c.counterValue), 0)}});
            break;
        // The extension differs from the one to be exported, yet the base name counts as taken and
        // 02 is used. Both files would otherwise share one R1263501.FPT for their memos.
        case Counter::ArchiveHoldsTheBase: put(native("data/QEL/outbox/archive/R1263501.011"), "sent lines"); break;
        }
        definition(c.area, c.kind, "EXP_FNAME", Value::character(c.fixed));
        const std::string expected = c.name ? c.name : "";
        if (!c.name) {
            ui_->expectBox(kw::rt::answer::Ok, "Every export file name of today is taken");
            EXPECT_THROW(kw::comm::exportfile(c.area, c.kind, "", 45), kw::comm::ExportFailed);
            EXPECT_EQ(outboxFiles(), std::vector<std::string>{});
        } else {
            EXPECT_EQ(kw::comm::exportfile(c.area, c.kind, "", 45), expected);
            EXPECT_EQ(outboxFiles().front(), expected);
        }
        if (*c.fixed) {
            EXPECT_FALSE(exists(native("data/QEL/yyexport.dbf"))) << "a fixed name leaves the counter alone";
            // The definition is stored in a table, so the fixed name is cleared again to keep it
            // from later exports.
            definition(c.area, c.kind, "EXP_FNAME", Value::character(""));
        }
    }
}

TEST_F(ExportFileTest, FlaggedRowsAreWrittenStampedAndLogged)
{
    header("_R12AAAAA1", true, "first notes");
    header("_R12AAAAA2", false, "stays home");
    header("_R12AAAAA3", true);
    // The export must select the header area by itself and leave it selected, which the check on
    // the selected area below shows.
    kw::core::xxopen(kw::core::kCustomerArea); // some other area is selected

    EXPECT_EQ(kw::comm::exportfile(kw::core::kHeaderArea, 1), "R1263501.009");
    EXPECT_EQ(ui_->status(), "Writing Order headers...");
    EXPECT_EQ(areas().selected(), kw::core::kHeaderArea);
    EXPECT_FALSE(areas().used(kw::core::kExportDefinitionsArea)) << "the definitions are closed again";

    const std::string stamp = "R1263501.009|" + std::to_string(julian(2026, 3, 5)) + "|01:00:00";
    // A row without stamps reads as "||": name, date and time are all empty. The middle row was
    // not flagged and so stays that way.
    EXPECT_EQ(headerStamps(), (std::vector<std::string>{stamp, "||", stamp}));

    const std::string file = native("data/QEL/outbox/R1263501.009");
    auto t = kw::rt::TableFile::open(file, kw::rt::OpenMode::Shared, true);
    ASSERT_EQ(t->recordCount(), 2u);
    t->go(1);
    EXPECT_EQ(t->value("O_ID").text(), "_R12AAAAA1");
    EXPECT_EQ(t->value("OXPREPNTS").text(), "first notes");
    EXPECT_EQ(t->value("HDR_XFNAME").text().substr(0, 12), "R1263501.009") << "the file carries its own stamps";
    t->go(2);
    EXPECT_EQ(t->value("O_ID").text(), "_R12AAAAA3");
    // The memo file shares the base name of the exported file and differs from it in the extension
    // alone.
    EXPECT_EQ(t->memoPath(), native("data/QEL/outbox/R1263501.FPT"));
    t->close();

    // The log row holds the size of the finished file, so it is compared with the size on disk.
    EXPECT_EQ(logged(), std::vector<std::string>{"EOQEL R1263501.009 " + std::to_string(fs::file_size(file))});
}

TEST_F(ExportFileTest, AFailedExportLeavesNoFileNoStampAndNoLogRow)
{
    struct Case {
        const char* label;
        int area, kind;
        const char* field; // of the definition changed, or ""
        const char* value;
        const char* waiting; // a file already in the outbox, or ""
        const char* folder;  // the target folder
        const char* message; // part of the box shown
        bool nameTaken;      // the day's counter moved on
    };
    // The last column tells how far each export got. Missing folders, unknown fields and bad
    // formats are found before a number is drawn, so no counter file appears. Only the file that
    // cannot be written has already used up its number, and that number is not given back.
    const Case cases[] = {
        {"no definition", 14, 5, "", "", "", "", "There is no export definition for work area 14, kind 5", false},
        {"a fixed name taking another table's base name", 9, 1, "EXP_FNAME", "orders.009", "ORDERS.011", "",
         "the file ORDERS.011 waits", false},
        {"a fixed name that leaves the outbox", 9, 1, "EXP_FNAME", "..\\orders.009", "", "", "is not a plain file name",
         false},
        {"a file not found after writing", 9, 1, "EXP_FNAME", ".orders.009", "", "", "is not in its folder afterwards",
         false},
        {"an unknown file format", 9, 2, "EXP_TYPE", "XLS", "", "", "the file format XLS, which cannot be written",
         false},
        {"a typed kind without a format", 9, 2, "EXP_TYPE", "", "", "", "names no file format", false},
        {"a field list with a field the table lacks", 9, 1, "EXP_FIELDS", "O_ID, NOSUCH", "", "", "NOSUCH", false},
        {"a target folder that does not exist", 9, 1, "", "", "", "data\\QEL\\nosuch",
         "The folder data\\QEL\\nosuch\\ does not exist", false},
        {"a file that cannot be written", 9, 1, "", "", "R1263501.009\\", "", "R1263501.009", true},
    };
    header("_R12AAAAA1", true, "notes");
    header("_R12AAAAA2", true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        fs::remove_all(native("data/QEL/outbox"));
        fs::create_directories(native("data/QEL/outbox/archive"));
        fs::remove(native("data/QEL/yyexport.dbf"));
        fs::remove(native("data/QEL/yyexport.cdx"));
        std::vector<std::string> before;
        // A waiting file, or a folder where the next file would go.
        std::string waiting = c.waiting;
        // A trailing backslash marks a folder instead of a file. It gets the very name the fresh
        // counter will produce, R1263501.009, so the export cannot create its file there. Clearing
        // the text then skips the later content check, which makes sense just for a file.
        if (!waiting.empty() && waiting.back() == '\\') {
            waiting.pop_back();
            fs::create_directories(native("data/QEL/outbox/") + waiting);
            waiting.clear();
        } else if (!waiting.empty()) {
            put(native("data/QEL/outbox/") + waiting, "not sent yet");
            before.push_back(waiting);
        }
        // Keeps the definition's original value so that it can be put back after the case. Several
        // cases change the same definition, area 9 kind 1, and a leftover fixed name would spoil
        // those that follow.
        std::optional<Value> previous;
        if (*c.field) {
            kw::core::xxopen(kw::core::kExportDefinitionsArea);
            kw::rt::WorkArea& exp = areas().at(kw::core::kExportDefinitionsArea);
            // Stops on the record whose area and kind both match, and the value to keep is read
            // from that record.
            for (exp.goTop(); !exp.eof(); exp.skip(1))
                if (exp.value("EXP_WAN").number() == c.area && exp.value("EXP_EXT").number() == c.kind)
                    break;
            previous = exp.value(c.field);
            areas().close(kw::core::kExportDefinitionsArea);
            definition(c.area, c.kind, c.field, Value::character(c.value));
        }
        ui_->expectBox(kw::rt::answer::Ok, c.message);
        EXPECT_THROW(kw::comm::exportfile(c.area, c.kind, c.folder), kw::comm::ExportFailed);
        // Checked within the loop so that a box that never appeared is blamed on its own case, not
        // on a later one.
        EXPECT_EQ(ui_->pendingExpectations(), 0u);
        EXPECT_EQ(outboxFiles(), before);
        EXPECT_EQ(headerStamps(), (std::vector<std::string>{"||", "||"}));
        EXPECT_EQ(logged(), std::vector<std::string>{});
        EXPECT_EQ(exists(native("data/QEL/yyexport.dbf")), c.nameTaken);
        if (!waiting.empty()) {
            // The file that was already waiting must keep its content as well as its name.
            EXPECT_EQ(slurp(native("data/QEL/outbox/") + waiting), "not sent yet");
        }
        if (previous)
            definition(c.area, c.kind, c.field, *previous);
    }
    // Without the exchange log open nothing is begun.
    areas().close(kw::core::kExchangeLogArea);
    // This is the runtime's own error, not ExportFailed, and it comes before anything reaches the
    // outbox.
    EXPECT_EQ(errorOf([] { kw::comm::exportfile(kw::core::kHeaderArea, 1); }), kw::rt::err::NoTableOpen);
    EXPECT_EQ(outboxFiles(), std::vector<std::string>{});
}

TEST_F(ExportFileTest, AFixedNameStampsNothingAndReplacesItsOwnFile)
{
    definition(kw::core::kHeaderArea, 1, "EXP_FNAME", Value::character("orders.dbf"));
    header("_R12AAAAA1", true, "notes");
    header("_R12AAAAA2", true);
    // An archived file with exactly the same name does not block a fixed name, unlike another
    // table's file with the same base name.
    put(native("data/QEL/outbox/archive/ORDERS.DBF"), "sent last week");
    EXPECT_EQ(kw::comm::exportfile(kw::core::kHeaderArea, 1), "ORDERS.DBF");
    areas().at(kw::core::kHeaderArea).go(2);
    // Taking the flag off the second row makes the two exports differ: one row in the file
    // afterwards proves that it was replaced and not added to.
    areas().at(kw::core::kHeaderArea).replace("EXPORT", Value::logical(false));
    EXPECT_EQ(kw::comm::exportfile(kw::core::kHeaderArea, 1), "ORDERS.DBF");

    EXPECT_EQ(headerStamps(), (std::vector<std::string>{"||", "||"}));
    EXPECT_FALSE(exists(native("data/QEL/yyexport.dbf")));
    EXPECT_EQ(outboxFiles(), (std::vector<std::string>{"ORDERS.DBF", "ORDERS.FPT"}));
    EXPECT_EQ(rowsOf(native("data/QEL/outbox/ORDERS.DBF")).size(), 1u);
    // Each of the two exports leaves its own log row, although there is one file in the end.
    EXPECT_EQ(logged().size(), 2u);
}

TEST_F(ExportFileTest, OfSeveralStampsOfAKindTheLastInFieldOrderIsWritten)
{
    // Two name fields but a single date field: the name must go to XYZ_XFNAME, the later of the
    // two, while ABC_XFDATE is the last of its own kind and takes the date. The second row lacks
    // the flag.
    makeTable(native("data/QEL/stamps.dbf"),
              {field("ABC_XFNAME", 'C', 12), field("XYZ_XFNAME", 'C', 12), field("ABC_XFDATE", 'D', 8),
               field("EXPORT", 'L', 1)},
              {{Value::character(""), Value::character(""), Value::date(0), Value::logical(true)},
               {Value::character(""), Value::character(""), Value::date(0), Value::logical(false)}});
    kw::rt::WorkArea& w = areas().open(200, native("data/QEL/stamps.dbf"));
    // exportdata is given no area number and works on the selected one.
    areas().select(200);
    kw::comm::exportdata(1, "R1263501.200");
    w.go(1);
    EXPECT_EQ(w.value("ABC_XFNAME").text(), std::string(12, ' '));
    EXPECT_EQ(w.value("XYZ_XFNAME").text(), "R1263501.200");
    EXPECT_EQ(w.value("ABC_XFDATE").julianDay(), julian(2026, 3, 5));
    w.go(2);
    EXPECT_EQ(w.value("XYZ_XFNAME").text(), std::string(12, ' ')) << "a row without the flag keeps its stamps";
    // A fixed name stamps nothing.
    w.go(1);
    // The name from the first export is blanked, so that any stamp written by the second would
    // show.
    w.replace("XYZ_XFNAME", Value::character(""));
    kw::comm::exportdata(1, "R1263502.200", "FIXED.DBF");
    EXPECT_EQ(w.value("XYZ_XFNAME").text(), std::string(12, ' '));
    areas().close(200);
}

} // namespace
} // namespace kw::test

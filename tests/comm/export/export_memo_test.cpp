// Memo exports cut the notes of the flagged orders into numbered lines of
// the memo-lines table; table files written side by side keep their memos
// apart, as an independent reader sees them.
#include "comm/export/export_file.h"
#include "comm/export/export_memo.h"
#include "runtime/ui/box_type.h"
#include "support/export_program_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <filesystem>
#include <fstream>

namespace kw::test {
namespace {

using kw::rt::Value;
namespace fs = std::filesystem;

// Work area of the memo-lines table. The tests look at it after the export to see whether the
// table was closed or left open.
constexpr int kMemoLinesArea = 45;

// 250 characters without a line break.
const std::string kLongNotes =
    "Ship the first half of the order by the end of May and the rest in June. Call the buyer before the second "
    "delivery so that the store can make room on the floor for the new season's styles, the window displays and "
    "the counter stands; invoice each one.";

// Cuts the written file at fixed columns itself instead of reading it back through the export
// code, so a shifted column shows up as a wrong field.
class ExportMemoTest : public ExportTest {
protected:
    // The lines of the SDF memo file: order id, order number, line number, text.
    std::vector<std::string> memoLines(const std::string& file)
    {
        // Binary mode hands over the bytes as they were written, so carriage returns and bytes
        // above 127 reach the comparison unchanged.
        std::ifstream in(native("data/QEL/outbox/" + file), std::ios::binary);
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);) {
            // getline splits at the line feed and leaves the carriage return of a CR LF pair. It
            // would stay in the text, because the trimming below removes blanks only.
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            // A line that ends before the field starts makes substr throw, so a row shorter than
            // 23 characters fails the test instead of reading as empty fields.
            auto field = [&](size_t from, size_t width) {
                std::string s = line.substr(from, width);
                // For a field of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so
                // the whole string is erased. The next erase then works on an empty string, which
                // is allowed.
                s.erase(s.find_last_not_of(' ') + 1);
                s.erase(0, s.find_first_not_of(' '));
                return s;
            };
            // The columns are 0-9 for the id, 10-19 for the order number, 20-22 for the line
            // number and 23-82 for the text, 60 characters wide.
            out.push_back(field(0, 10) + "|" + field(10, 10) + "|" + field(20, 3) + "|" + field(23, 60));
        }
        return out;
    }
};

// Lines break at a blank and hold at most 60 characters. The first ends after 58 because "rest"
// would bring it to 63, while the fourth fills the 60 exactly.
TEST_F(ExportMemoTest, TheNotesOfFlaggedOrdersBecomeNumberedLinesOfTheLineWidth)
{
    // The expected cuts below depend on the exact wording, so a changed text stops the test here
    // first.
    ASSERT_EQ(kLongNotes.size(), 250u);
    header("_R12AAAAA1", true, kLongNotes, "10001");
    // A line break in the notes starts a new line. The word after it has 69 characters, more than
    // a line holds, so it is cut hard: "PO-" with 57 sevens makes 60, and the other 9 go to the
    // next line with "end".
    header("_R12AAAAA2", true, "Caf\xe9 order\r\nPO-" + std::string(66, '7') + " end", "10002");
    header("_R12AAAAA3", false, "not placed", "10003");
    // Flagged, but its notes are only blanks: like the unflagged order before it, it adds no line.
    header("_R12AAAAA4", true, "   ", "10004");
    // Leaves an area selected that the export has no use for, so the check of the selection below
    // means something.
    kw::core::xxopen(kw::core::kCustomerArea);

    // The stem is the code R12, the year's digit 6, month 3, day 5 and the day's first number 01.
    EXPECT_EQ(kw::comm::exportmemo(kw::core::kHeaderArea), "R1263501.HML");
    EXPECT_EQ(areas().selected(), kw::core::kCustomerArea);
    EXPECT_FALSE(areas().used(kMemoLinesArea)) << "the memo-lines table is closed after the file is written";
    const std::vector<std::string> want = {
        "_R12AAAAA1|10001|1|Ship the first half of the order by the end of May and the",
        "_R12AAAAA1|10001|2|rest in June. Call the buyer before the second delivery so",
        "_R12AAAAA1|10001|3|that the store can make room on the floor for the new",
        "_R12AAAAA1|10001|4|season's styles, the window displays and the counter stands;",
        "_R12AAAAA1|10001|5|invoice each one.",
        "_R12AAAAA2|10002|1|Caf\xe9 order",
        "_R12AAAAA2|10002|2|PO-" + std::string(57, '7'),
        "_R12AAAAA2|10002|3|" + std::string(9, '7') + " end",
    };
    EXPECT_EQ(memoLines("R1263501.HML"), want);
    // One file gives one log row, and the size in it has to match the finished file on disk.
    EXPECT_EQ(logged(), std::vector<std::string>{"EOQEL R1263501.HML " + std::to_string(fs::file_size(
                                                                             native("data/QEL/outbox/R1263501.HML")))});
}

// All cases run in one data folder, so each has to set up its own order and definition.
TEST_F(ExportMemoTest, NothingToCutWritesNoFile)
{
    struct Case {
        const char* label;
        bool flagged;
        const char* notes;
        const char* lineField; // of the definition
        bool box;              // the missing field is shown
    };
    const Case cases[] = {
        {"no flagged order", false, "some notes", "HML_TEXT", false},
        {"flagged orders without notes", true, "", "HML_TEXT", false},
        {"the memo-lines table lacks the line field", true, "some notes", "NOSUCH", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Without this the order of the case before would still be in the table and could be
        // exported too.
        areas().at(kw::core::kHeaderArea).zap();
        header("_R12AAAAA1", c.flagged, c.notes);
        // Written in every case, so the definition never depends on what an earlier case put
        // there.
        definition(kw::core::kHeaderArea, 3, "EXP_MEMFLD", Value::character(c.lineField));
        if (c.box)
            ui_->expectBox(kw::rt::answer::Ok, "has no text field NOSUCH");
        EXPECT_EQ(kw::comm::exportmemo(kw::core::kHeaderArea), "");
        EXPECT_EQ(outboxFiles(), std::vector<std::string>{});
        // The counter table is made when the first name is drawn. Its absence shows that the lines
        // are cut before a name is asked for, so an empty export uses up no number.
        EXPECT_FALSE(exists(native("data/QEL/yyexport.dbf"))) << "no name was taken";
        if (c.box) {
            // An assertion that stops the test, since the record count below needs an open table.
            ASSERT_TRUE(areas().used(kMemoLinesArea)) << "left open and empty";
            EXPECT_EQ(areas().at(kMemoLinesArea).reccount(), 0u);
        }
    }
    // A work area without a memo definition.
    EXPECT_EQ(kw::comm::exportmemo(kw::core::kCustomerArea), "");
}

// Reads table files with python3-dbf; answers file name -> what it holds.
QJsonObject readBack(const std::vector<std::string>& files)
{
    QStringList args{QStringLiteral(KW_SOURCE_DIR "/tests/comm/export/read_outbox_tables.py")};
    for (const std::string& f : files)
        args << QString::fromStdString(f);
    QProcess p;
    // The script's error output goes straight to the test's own, which leaves standard output as
    // pure JSON for the parser.
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QStringLiteral("/usr/bin/python3"), args);
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0);
    // Output that is not JSON gives an empty object. The callers then find no rows, and their row
    // count checks stop them.
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

TEST_F(ExportMemoTest, AHeaderAndItsChildTableKeepTheirOwnMemosForAnIndependentReader)
{
    // The embroidery rows of an order, with notes of their own.
    fs::remove(native("data/QEL/xxembrod.dbf"));
    // Two flagged rows and one unflagged, so two are expected in the file. The 300 characters of
    // LOGO2 are more than a character field can hold, so they survive only as a memo.
    makeTable(native("data/QEL/xxembrod.dbf"),
              {field("O_ID", 'C', 10), field("Y_ID", 'C', 10), field("Y_NOTES", 'M', 4), field("EXPORT", 'L', 1)},
              {{Value::character("_R12AAAAA1"), Value::character("LOGO1"),
                Value::character("Left chest, 3 inches\r\nthread: navy"), Value::logical(true)},
               {Value::character("_R12AAAAA1"), Value::character("LOGO2"), Value::character(std::string(300, 'e')),
                Value::logical(true)},
               {Value::character("_R12AAAAA9"), Value::character("LOGO3"), Value::character("not placed"),
                Value::logical(false)}});
    kw::core::xxopen(kw::core::kEmbroideryArea);
    header("_R12AAAAA1", true, kLongNotes);
    header("_R12AAAAA2", true, "Caf\xe9 order\r\n");

    // Two exports directly after each other draw the numbers 01 and 02. Each memo file takes the
    // stem of its table, so different stems are what keeps the memos apart.
    const std::string headers = kw::comm::exportfile(kw::core::kHeaderArea, 1);
    const std::string embroidery = kw::comm::exportfile(kw::core::kEmbroideryArea, 1);
    EXPECT_EQ(headers, "R1263501.009");
    EXPECT_EQ(embroidery, "R1263502.010");
    EXPECT_EQ(outboxFiles(),
              (std::vector<std::string>{"R1263501.009", "R1263501.FPT", "R1263502.010", "R1263502.FPT"}));

    const QJsonObject read = readBack({native("data/QEL/outbox/" + headers), native("data/QEL/outbox/" + embroidery)});
    const QJsonObject h = read[QString::fromStdString(headers)].toObject();
    const QJsonObject e = read[QString::fromStdString(embroidery)].toObject();
    EXPECT_EQ(h["memo"].toString(), "R1263501.FPT");
    EXPECT_EQ(e["memo"].toString(), "R1263502.FPT");
    const QJsonArray hr = h["rows"].toArray();
    const QJsonArray er = e["rows"].toArray();
    // Stops the test before the rows are indexed.
    ASSERT_EQ(hr.size(), 2);
    ASSERT_EQ(er.size(), 2);
    EXPECT_EQ(hr[0].toObject()["O_ID"].toString(), "_R12AAAAA1");
    EXPECT_EQ(hr[0].toObject()["OXPREPNTS"].toString(), QString::fromStdString(kLongNotes));
    // The single byte E9 comes back as the character U+00E9, so the reader must find the right
    // code page, and the line break at the end of the notes is kept.
    EXPECT_EQ(hr[1].toObject()["OXPREPNTS"].toString(), QString::fromUtf8("Caf\u00e9 order\r\n"));
    EXPECT_EQ(hr[1].toObject()["HDR_XFNAME"].toString(), "R1263501.009");
    EXPECT_EQ(hr[1].toObject()["HDR_XFDATE"].toString(), "2026-03-05");
    EXPECT_EQ(er[0].toObject()["Y_NOTES"].toString(), "Left chest, 3 inches\r\nthread: navy");
    EXPECT_EQ(er[1].toObject()["Y_NOTES"].toString(), QString(300, 'e'));
    EXPECT_EQ(er[1].toObject()["Y_ID"].toString(), "LOGO2");
}

} // namespace
} // namespace kw::test

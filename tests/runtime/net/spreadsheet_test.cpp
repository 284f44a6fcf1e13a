// The spreadsheet object: what it writes is read back by openpyxl, an
// independent reader.
#include "runtime/net/spreadsheet_object.h"
#include "runtime/ui/object_bridge.h"
#include "runtime/ui/object_ref.h"
#include "runtime/value/codepage.h"
#include "runtime/value/date.h"
#include "support/program_folder_fixture.h"

#include <QJsonDocument>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>

#include <filesystem>

namespace kw::test {
namespace {

using kw::rt::SpreadsheetObject;
using kw::rt::Value;
namespace fs = std::filesystem;

// Calls a method by name, as code kept in data does.
Value call(QObject& o, const char* method, std::vector<Value> args)
{
    // Taking args by value lets the tests write a braced list and still hands the bridge a named
    // vector.
    return kw::rt::callObjectMethod(&o, method, args);
}

// Runs the reader script on a saved file and returns its JSON, which has the keys cells, bold and
// widths. If the script fails, the expectations here record it and the caller goes on with
// whatever could be parsed, at worst an empty object.
QJsonObject readBack(const std::string& nativeFile)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral(KW_SOURCE_DIR "/tests/runtime/net/read_xlsx.py"), QString::fromStdString(nativeFile)});
    // The process must have ended before its exit code and its whole output can be read.
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0);
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

// Adds nothing to the base fixture; it only gives these tests a suite name of their own.
class SpreadsheetTest : public ProgramFolderTest {};

TEST_F(SpreadsheetTest, HeaderWidthsAndTypedCellsOpenInAnIndependentReader)
{
    SpreadsheetObject x;
    ASSERT_TRUE(call(x, "Create", {Value::character("Customer Lists.xlsx")}).logical());
    struct Column {
        const char* header;
        double width;
    };
    // Columns count from 1 in the sheet, so index 0 here becomes column A.
    const Column columns[] = {{"Customer", 30}, {"Balance", 12}, {"Since", 11}, {"Active", 8}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(call(x, "WriteHeader", {Value::integer(i + 1), Value::character(columns[i].header)}).logical());
        EXPECT_TRUE(call(x, "SetColumnWidth", {Value::integer(i + 1), Value::numeric(columns[i].width)}).logical());
    }
    // A leap day, so a wrong day count between the two calendars' numbering would show in C2 and
    // C3.
    const int32_t day = kw::rt::julianFromYmd(2024, 2, 29);
    // Each row mixes value types. Currency is given in ten-thousandths, so -125000 must read back
    // as -12.5. The time part is 47109 seconds, or 47109000 milliseconds, which is 13:05:09.
    const std::vector<std::vector<Value>> rows = {
        {Value::character("Caf\xe9 Ren\xe9  "), Value::numeric(1234.5, 2), Value::date(day), Value::logical(true)},
        {Value::character("Northwind"), Value::currency(-125000),
         Value::dateTime(int64_t{day} * kw::rt::kMsPerDay + (13 * 3600 + 5 * 60 + 9) * 1000), Value::logical(false)},
        {Value::character(""), Value::integer(42), Value::date(0), Value::null()},
    };
    // Row 1 holds the headers, so rows[0][0] lands in A2 and rows[2][3] in D4.
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c)
            EXPECT_TRUE(
                call(x, "WriteCell",
                     {Value::integer(static_cast<int>(r) + 2), Value::integer(static_cast<int>(c) + 1), rows[r][c]})
                    .logical())
                << x.lastError().toStdString();
    EXPECT_FALSE(fs::exists(native("Customer Lists.xlsx"))); // written only at Save
    ASSERT_TRUE(call(x, "Save", {}).logical()) << x.lastError().toStdString();
    // A name that starts with a dot would be a working file left behind by Save.
    for (const auto& e : fs::directory_iterator(home_))
        EXPECT_NE(e.path().filename().string().front(), '.') << e.path();

    const QJsonObject book = readBack(native("Customer Lists.xlsx"));
    const QJsonObject cells = book["cells"].toObject();
    // The reader gives each filled cell as a pair of type and value, so index 1 is the value.
    auto cell = [&](const char* at) { return cells[at].toArray(); };
    EXPECT_EQ(cell("A1")[1].toString(), "Customer");
    EXPECT_EQ(cell("D1")[1].toString(), "Active");
    // The code page bytes must come back as the right letters, and the two blanks at the end must
    // survive.
    EXPECT_EQ(cell("A2")[1].toString(), QString::fromUtf8("Caf\u00e9 Ren\u00e9  "));
    EXPECT_EQ(cell("B2"), QJsonArray({"number", 1234.5}));
    // A date without a time reads back as midnight of that day.
    EXPECT_EQ(cell("C2"), QJsonArray({"datetime", "2024-02-29T00:00:00"}));
    EXPECT_EQ(cell("D2"), QJsonArray({"bool", true}));
    EXPECT_EQ(cell("B3"), QJsonArray({"number", -12.5}));
    EXPECT_EQ(cell("C3"), QJsonArray({"datetime", "2024-02-29T13:05:09"}));
    // False is a value and must be written, unlike the null in the row below.
    EXPECT_EQ(cell("D3"), QJsonArray({"bool", false}));
    EXPECT_EQ(cell("B4"), QJsonArray({"number", 42}));
    // An empty text, an empty date and a null leave their cells blank.
    EXPECT_FALSE(cells.contains("C4"));
    EXPECT_FALSE(cells.contains("D4"));
    EXPECT_EQ(book["bold"].toArray(), QJsonArray({"A1", "B1", "C1", "D1"}));
    const QJsonObject widths = book["widths"].toObject();
    // The reader reports widths with the writer's padding for the font.
    EXPECT_NEAR(widths["A"].toDouble(), 30, 1);
    // The tolerance of 1 absorbs that padding while still telling 12 from 30.
    EXPECT_NEAR(widths["B"].toDouble(), 12, 1);
}

TEST_F(SpreadsheetTest, BadCellsAndFoldersAreRefusedAndAnOlderFileStays)
{
    // Stands for an earlier export; its content shows below whether anything touched the file
    // before Save.
    put(native("list.xlsx"), "older");
    SpreadsheetObject x;
    EXPECT_FALSE(x.WriteCell(2, 1, QVariant(1))); // nothing created yet
    // The folder is checked at Create, so the caller learns of it before filling any cells.
    EXPECT_FALSE(x.Create(QStringLiteral("nofolder\\list.xlsx")));
    EXPECT_FALSE(x.lastError().isEmpty());
    ASSERT_TRUE(x.Create(QStringLiteral("list.xlsx")));
    // Rows count from 1, so 0 is out of range.
    EXPECT_FALSE(x.WriteCell(0, 1, QVariant(1)));
    // An xlsx sheet ends at column 16384.
    EXPECT_FALSE(x.WriteCell(1, 20000, QVariant(1)));
    // An xlsx cell holds at most 32767 characters; a longer text is refused rather than cut.
    EXPECT_FALSE(x.WriteCell(2, 1, QVariant(QString(40000, QLatin1Char('x')))));
    EXPECT_FALSE(x.lastError().isEmpty());
    EXPECT_FALSE(x.SetColumnWidth(1, -3));
    // An object has no cell form. The call must answer false through the bridge and not throw.
    std::vector<Value> anObject{kw::rt::objectValue(&x)};
    std::vector<Value> args{Value::integer(2), Value::integer(1), anObject[0]};
    EXPECT_FALSE(kw::rt::callObjectMethod(&x, "WriteCell", args).logical());
    // None of the refusals, nor the successful Create, has changed the file on disk.
    EXPECT_EQ(slurp(native("list.xlsx")), "older");
    // The refused cells do not end the workbook: it still takes a good one and can be saved over
    // the older file.
    EXPECT_TRUE(x.WriteCell(2, 1, QVariant(QStringLiteral("fine"))));
    ASSERT_TRUE(x.Save());
    EXPECT_EQ(readBack(native("list.xlsx"))["cells"].toObject()["A2"].toArray()[1].toString(), "fine");
    EXPECT_FALSE(x.Save()); // once saved it is done
}

} // namespace
} // namespace kw::test

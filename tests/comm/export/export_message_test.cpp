// The export message, the folder listing oldest first, and the export
// routines as stored code calls them.
#include "comm/export/export_messages.h"
#include "comm/export/file_sorter.h"
#include "runtime/ui/box_type.h"
#include "support/export_program_fixture.h"

#include <QDateTime>
#include <QFile>

namespace kw::test {
namespace {

using kw::rt::Value;

class ExportMessageTest : public ExportTest {
protected:
    kw::rt::Globals& globals() { return program().globals; }
    Value eval(const std::string& expression) { return program().interpreter.runLines(expression, true); }
};

TEST_F(ExportMessageTest, TheMessageCountsFilesNotCharacters)
{
    struct Case {
        const char* list;
        const char* text;
    };
    const Case cases[] = {
        {"R1263501.009", "This file was placed in the outbox: R1263501.009"},
        {"R1263501.009, R1263502.011", "These files were placed in the outbox: R1263501.009, R1263502.011"},
        {"", "No file was placed in the outbox."},
    };
    const Value fixedName = kw::core::globalValue("exp_fname");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        ui_->expectBox(kw::rt::answer::Ok, c.text);
        kw::comm::exportmess(c.list);
        EXPECT_EQ(ui_->pendingExpectations(), 0u);
        EXPECT_EQ(ui_->status(), "The export is done.");
    }
    // The list is the message's own value: a later name is not made from it.
    EXPECT_FALSE(globals().exists("gcexpfiles"));
    EXPECT_TRUE(kw::core::globalValue("exp_fname").sameAs(fixedName));
    EXPECT_EQ(eval("expofname(9, 1, '')").text(), "DATA\\QEL\\OUTBOX\\R1263501.009");
}

TEST_F(ExportMessageTest, TheListingIsSortedOldestFirstAsTheSelectionGivesIt)
{
    // Listed by name: A and C share one moment, B and D an earlier one.
    const QDateTime late(QDate(2026, 3, 5), QTime(10, 0, 0));
    const QDateTime early(QDate(2026, 3, 5), QTime(9, 30, 0));
    const std::pair<const char*, QDateTime> files[] = {
        {"A.TXT", late}, {"B.TXT", early}, {"C.TXT", late}, {"D.TXT", early}, {"E.TXT", late.addDays(-1)}};
    for (const auto& [name, when] : files) {
        put(native(std::string("data/QEL/inbox/") + name), name);
        QFile f(QString::fromStdString(native(std::string("data/QEL/inbox/") + name)));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
    }
    EXPECT_EQ(eval("filesorter('data\\QEL\\inbox\\*.*')").number(), 5);
    std::vector<std::string> order;
    for (int r = 1; r <= 5; ++r)
        order.push_back(globals().element("xximpfiles", r, 1).text() + " " +
                        globals().element("xximpfiles", r, 4).text());
    // The swaps of the selection leave A behind C although A was listed first.
    EXPECT_EQ(order, (std::vector<std::string>{"E.TXT 10:00:00", "B.TXT 09:30:00", "D.TXT 09:30:00", "C.TXT 10:00:00",
                                               "A.TXT 10:00:00"}));
    EXPECT_EQ(globals().element("xximpfiles", 2, 2).number(), 5);
    EXPECT_EQ(globals().element("xximpfiles", 2, 3).julianDay(), julian(2026, 3, 5));
    // An empty folder answers 0 and leaves the array as it was.
    EXPECT_EQ(kw::comm::filesorter("data\\QEL\\inbox\\XML\\*.*"), 0);
    EXPECT_EQ(globals().element("xximpfiles", 1, 1).text(), "E.TXT");
}

TEST_F(ExportMessageTest, StoredCodeExportsAndReadsNoFileAsEmpty)
{
    for (const char* name :
         {"EXPOFNAME", "BASE36INC", "EXPORTDATA", "EXPORTFILE", "EXPORTMEMO", "EXPORTMESS", "FILESORTER", "EXPORT343"})
        EXPECT_TRUE(kw::core::hasProcedure(name)) << name;
    header("_R12AAAAA1", true);
    EXPECT_EQ(eval("exportfile(9, 1)").text(), "R1263501.009");
    ui_->expectBox(kw::rt::answer::Ok, "There is no export definition for work area 14, kind 5");
    EXPECT_EQ(eval("exportfile(14, 5)").text(), "");
    EXPECT_EQ(eval("exportmemo(8)").text(), "");

    // exportdata stamps the flagged rows of the selected table unless stored
    // code has set a fixed name.
    kw::rt::workAreas().select(kw::core::kHeaderArea);
    kw::core::setPublic("exp_fname", Value::character("FIXED.DBF"));
    eval("exportdata(1, 'OTHER.009')");
    EXPECT_EQ(headerStamps().front().substr(0, 13), "R1263501.009|");
    kw::core::setPublic("exp_fname", Value::character(""));
    eval("exportdata(1, 'OTHER.009')");
    EXPECT_EQ(headerStamps().front().substr(0, 10), "OTHER.009|");
}

} // namespace
} // namespace kw::test

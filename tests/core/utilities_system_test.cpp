// Routines over the work areas: the current-field definitions of a
// procedure and the alias with its work area.
#include "core/table_open.h"
#include "core/utilities_system.h"
#include "messages_fixture.h"
#include "support/error_of.h"

#include "runtime/table/work_areas.h"

#include <QProcess>

namespace {

using namespace kw::core;
using kw::rt::Value;

class UtilitiesSystem : public kwtest::MessagesFixture {
protected:
    void SetUp() override
    {
        MessagesFixture::SetUp();
        QProcess p;
        // The data tool fills the test's folder, giving each case a new installation to work on.
        p.start(QStringLiteral(KW_BINARY_DIR) + "/tools/kwanta-data",
                {"install", QStringLiteral(KW_SOURCE_DIR) + "/install", dir.path()});
        // A tool that does not start or finish within 30 seconds ends the set-up here, before its
        // exit code is read.
        ASSERT_TRUE(p.waitForFinished(30000));
        ASSERT_EQ(p.exitCode(), 0);
        // The work areas are shared by the whole process, so tables an earlier test left open
        // would otherwise still be in use.
        kw::rt::workAreas().closeAll();
    }
    void TearDown() override
    {
        kw::rt::workAreas().closeAll();
        MessagesFixture::TearDown();
    }
    // Writes the field definitions anew. Each row lists its values in the order of the fields
    // below, since they are stored by position.
    void makeCcf(const std::vector<std::vector<Value>>& rows)
    {
        auto t = kw::rt::TableFile::create(dir.filePath("CONTROL/xxccf.dbf").toStdString(),
                                           {{"CCF_PROC", 'C', 20, 0},
                                            {"FIELD_NAME", 'C', 10, 0},
                                            {"FIELD_TYPE", 'C', 1, 0},
                                            {"FIELD_LEN", 'N', 3, 0},
                                            {"FIELD_DEC", 'N', 3, 0}});
        for (const auto& r : rows) {
            t->appendBlank();
            for (size_t i = 0; i < r.size(); ++i)
                t->setValue(static_cast<int>(i), r[i]);
        }
        // Closed here because the routines under test open the table themselves.
        t->close();
    }
    static Value c(const char* s) { return Value::character(s); }
    static Value n(double v) { return Value::numeric(v, 0); }
};

TEST_F(UtilitiesSystem, CurrentFieldsOfAProcedure)
{
    // Rows 1, 3 and 4 match, as case and surrounding blanks are ignored; row 4 repeats row 1,
    // which leaves two definitions.
    makeCcf({{c("ExportOrders"), c("OXNUMBER"), c("C"), n(10), n(0)},
             {c("other"), c("NXNAME"), c("C"), n(30), n(0)},
             {c(" exportorders "), c("nztp"), c("N"), n(12), n(2)},
             {c("EXPORTORDERS"), c("OXNUMBER"), c("C"), n(10), n(0)}});
    // An area other than the one makecurfld uses, to show that the caller's selection is restored.
    kw::rt::workAreas().select(7);
    makecurfld("EXPORTORDERS", "lafields");
    EXPECT_EQ(kw::rt::workAreas().selected(), 7);
    EXPECT_FALSE(kw::rt::workAreas().used(kCurrentFieldsArea)) << "closed again";
    const auto& a = globals.array("lafields");
    ASSERT_EQ(a.rows(), 2) << "distinct definitions";
    EXPECT_EQ(a.at(1, 1).text(), "OXNUMBER");
    EXPECT_EQ(a.at(2, 1).text(), "NZTP");
    EXPECT_EQ(a.at(2, 2).text(), "N");
    EXPECT_EQ(a.at(2, 3).number(), 12);
    EXPECT_EQ(a.at(2, 4).number(), 2);

    makecurfld("nothing", "laempty");
    const auto& e = globals.array("laempty");
    // A procedure without definitions still gets one row, with empty text and zero, so element (1,
    // 1) can be read.
    ASSERT_EQ(e.rows(), 1);
    EXPECT_EQ(e.at(1, 1).text(), "");
    EXPECT_EQ(e.at(1, 3).number(), 0);
}

TEST_F(UtilitiesSystem, AliasWithWorkArea)
{
    kw::rt::workAreas().select(7);
    // An area without a table has no alias, leaving just the dot and the area number padded to
    // three digits.
    EXPECT_EQ(alias_wan(), ".007");
    makeCcf({});
    xxopen(kCurrentFieldsArea);
    // Area 7 was selected before, so this also shows that xxopen selects the area it opens.
    EXPECT_EQ(alias_wan(), "CCF.067");
}

} // namespace

// Routines over the work areas: the current-field definitions of a
// procedure and the alias with its work area.
#include "core/tables/table_open.h"
#include "support/demo_install.h"
#include "core/utilities/utilities_system.h"
#include "tests/core/messages/messages_fixture.h"
#include "support/error_of.h"

#include "runtime/os/clock.h"
#include "runtime/os/files.h"
#include "runtime/table/work_areas.h"
#include "runtime/value/date.h"
#include "runtime/ui/form.h"

#include <QApplication>

namespace {

using namespace kw::core;
using kw::rt::Value;

class UtilitiesSystem : public kwtest::MessagesFixture {
protected:
    void SetUp() override
    {
        MessagesFixture::SetUp();
        // installDemo returns an empty text on success and the reason otherwise. A failed ASSERT
        // in SetUp keeps the test body from running.
        ASSERT_EQ(kw::test::installDemo(dir.path()), "");
        // The work areas are shared by the whole process, so tables left open by another test must
        // not be found here.
        kw::rt::workAreas().closeAll();
    }
    void TearDown() override
    {
        // The tables are closed first, while the base fixture and its folder are still in place.
        kw::rt::workAreas().closeAll();
        MessagesFixture::TearDown();
    }
    // Rows added to the installed table of current-field definitions, as
    // an update package would deliver them.
    void addCcfRows(const std::vector<std::vector<Value>>& rows)
    {
        xxopen(kCurrentFieldsArea);
        kw::rt::WorkArea& ccf = kw::rt::workAreas().at(kCurrentFieldsArea);
        for (const auto& r : rows) {
            ccf.appendBlank();
            // Values are assigned by position, so the rows must follow the field order of the
            // installed table, which the first test checks by name.
            for (size_t i = 0; i < r.size(); ++i)
                ccf.replace(static_cast<int>(i), r[i]);
        }
        // Left open, the table would count as the caller's own and makecurfld could not be seen to
        // close it.
        kw::rt::workAreas().close(kCurrentFieldsArea);
    }
    static Value c(const char* s) { return Value::character(s); }
    static Value n(double v) { return Value::numeric(v, 0); }
};

TEST_F(UtilitiesSystem, CurrentFieldsOfAProcedure)
{
    {
        // The installed table: the procedure, then the field's name, type,
        // size and decimals.
        xxopen(kCurrentFieldsArea);
        const kw::rt::WorkArea& ccf = kw::rt::workAreas().at(kCurrentFieldsArea);
        const std::vector<std::string> want = {"CCF_PROC", "CCF_FIELD", "CCF_TYPE", "CCF_SIZE", "CCF_DEC"};
        ASSERT_EQ(ccf.table().structure().size(), want.size());
        for (size_t i = 0; i < want.size(); ++i)
            EXPECT_EQ(ccf.table().structure()[i].name, want[i]);
        kw::rt::workAreas().close(kCurrentFieldsArea);
    }
    // For EXPORTORDERS three of the five rows remain. The second belongs to another procedure, and
    // the fourth repeats the first. The third matches despite its blanks and lower case, and the
    // last counts as a definition of its own because its size is 12, not 10.
    addCcfRows({{c("ExportOrders"), c("OXNUMBER"), c("C"), n(10), n(0)},
                {c("other"), c("NXNAME"), c("C"), n(30), n(0)},
                {c(" exportorders "), c("nztp"), c("N"), n(12), n(2)},
                {c("EXPORTORDERS"), c("OXNUMBER"), c("C"), n(10), n(0)},
                {c("ExportOrders"), c("OXNUMBER"), c("C"), n(12), n(0)}});
    // An area unrelated to the definitions is selected to show that makecurfld puts the selection
    // back.
    kw::rt::workAreas().select(7);
    makecurfld("EXPORTORDERS", "lafields");
    EXPECT_EQ(kw::rt::workAreas().selected(), 7);
    EXPECT_FALSE(kw::rt::workAreas().used(kCurrentFieldsArea)) << "closed again";
    // Rows and columns count from 1; the columns are name, type, size and decimals, with names in
    // upper case.
    const auto& a = globals.array("lafields");
    ASSERT_EQ(a.rows(), 3) << "distinct definitions";
    EXPECT_EQ(a.at(1, 1).text(), "OXNUMBER");
    EXPECT_EQ(a.at(1, 3).number(), 10);
    EXPECT_EQ(a.at(2, 1).text(), "NZTP");
    EXPECT_EQ(a.at(2, 2).text(), "N");
    EXPECT_EQ(a.at(2, 3).number(), 12);
    EXPECT_EQ(a.at(2, 4).number(), 2);
    EXPECT_EQ(a.at(3, 1).text(), "OXNUMBER") << "another size is another definition";
    EXPECT_EQ(a.at(3, 3).number(), 12);

    makecurfld("nothing", "laempty");
    const auto& e = globals.array("laempty");
    // Without a match the array still has one row, holding an empty name and a size of 0, so row 1
    // can be read in either case.
    ASSERT_EQ(e.rows(), 1);
    EXPECT_EQ(e.at(1, 1).text(), "");
    EXPECT_EQ(e.at(1, 3).number(), 0);
}

TEST_F(UtilitiesSystem, AliasWithWorkArea)
{
    kw::rt::workAreas().select(7);
    // The form is alias, dot and the area number in three digits. An area with no table leaves the
    // part before the dot empty.
    EXPECT_EQ(alias_wan(), ".007");
    xxopen(kCurrentFieldsArea);
    EXPECT_EQ(alias_wan(), "CCF.067");
}

TEST_F(UtilitiesSystem, OutboxAndArchiveFlagsFromTheExportFiles)
{
    useRows({kwtest::row("_01U0LWUUJ", "", "", "", "Outbox", "Checking the outbox and the archive...")});
    globals.setPublic("avc_path", Value::character("data\\QEL"));
    const int32_t july4 = kw::rt::julianFromYmd(2003, 7, 4);
    const auto file = [&](const std::string& path, int32_t jd) {
        kw::rt::writeWholeFile(path, "x");
        // Noon lies far from both ends of the day, so neither the conversion nor a rounded file
        // time can move the file to another date.
        const int64_t localNoon = int64_t{jd} * 86400000 + 12 * 3600000;
        kw::rt::setFileTimeUtcMs(path, kw::rt::unixMsFromDateTime(kw::rt::localToUniversal(localNoon)));
    };
    kw::rt::makeFolder("data\\QEL\\outbox\\archive");
    file("data\\QEL\\outbox\\QEL11A01.009", july4);
    // Dated one day after its row, so it must not count as the file of that export.
    file("data\\QEL\\outbox\\QEL11A02.009", july4 + 1);
    file("data\\QEL\\outbox\\archive\\QEL11A03.009", july4);
    file("data\\QEL\\outbox\\QEL11A05.099", july4);
    const std::string path = dir.filePath("hdrtest.dbf").toStdString();
    {
        auto t = kw::rt::TableFile::create(
            path,
            {{"HDR_XFNAME", 'C', 12, 0}, {"HDR_XFDATE", 'D', 8, 0}, {"O_OUTBOX", 'L', 1, 0}, {"O_ARCHIVE", 'L', 1, 0}});
        const struct {
            const char* name;
            bool outbox, archive;
        } rows[] = {{"qel11a01.009", false, false},
                    {"QEL11A02.009", true, false},
                    {"QEL11A03.009", true, false},
                    {"QEL11A04.009", false, true},
                    {"QEL11A05.099", true, false}};
        for (const auto& r : rows) {
            t->appendBlank();
            t->setValue(0, Value::character(r.name));
            t->setValue(1, Value::date(july4));
            t->setValue(2, Value::logical(r.outbox));
            t->setValue(3, Value::logical(r.archive));
        }
        // The file is closed here so that it can be opened again in a work area below.
        t->close();
    }
    kw::rt::workAreas().open(9, path, "hdr");
    kw::rt::workAreas().select(3);
    // Without a source of extensions the routine raises an error instead of clearing flags.
    EXPECT_EQ(kw::test::errorOf([] { out_or_arc(); }), kw::rt::err::NotAvailable);
    setExportExtensionsSource([] { return std::vector<std::string>{"009", "011"}; });
    out_or_arc();
    EXPECT_EQ(kw::rt::workAreas().selected(), 3);
    EXPECT_EQ(ui->status(), "Checking the outbox and the archive...");
    kw::rt::WorkArea& hdr = kw::rt::workAreas().at(9);
    // Row 1 is found in the outbox. Row 2 loses its flag because the dates differ. Row 3 moves to
    // the archive flag, as its file lies there. Row 4 keeps its archive flag although no file is
    // found. Row 5 loses its flag because 099 is neither 009 nor 011.
    const bool want[][2] = {{true, false}, {false, false}, {false, true}, {false, true}, {false, false}};
    for (uint32_t n = 1; n <= 5; ++n) {
        hdr.go(n);
        EXPECT_EQ(hdr.value("O_OUTBOX").logical(), want[n - 1][0]) << "row " << n;
        EXPECT_EQ(hdr.value("O_ARCHIVE").logical(), want[n - 1][1]) << "row " << n;
    }
    // While a program update waits, nothing is touched.
    hdr.go(2);
    // The first run cleared this flag, and a second one would clear it again. If it is still set
    // afterwards, the routine stopped before looking at the rows.
    hdr.replace("O_OUTBOX", Value::logical(true));
    kw::rt::makeFolder("data\\QEL\\update");
    // The file is empty; its presence in the update folder is enough to hold the routine back.
    kw::rt::writeWholeFile("data\\QEL\\update\\xxupdate.kwl", "");
    out_or_arc();
    hdr.go(2);
    EXPECT_TRUE(hdr.value("O_OUTBOX").logical());
    // The source outlives the test, so it is taken away again; otherwise later calls of out_or_arc
    // would no longer raise the error for a missing source.
    setExportExtensionsSource(nullptr);
}

} // namespace

namespace {

// A form that counts its refreshes.
class CountingForm : public kw::rt::Form {
public:
    int refreshed = 0;

protected:
    void onRefresh() override { ++refreshed; }
};

TEST(ShowGets, TheActiveFormRefreshesAndWithoutOneNothingHappens)
{
    kw::core::show_gets(); // no form: nothing to redisplay
    CountingForm form;
    // A modal form would keep Show from returning until it was closed.
    form.setModal(false);
    std::vector<Value> none;
    ASSERT_TRUE(form.create(none));
    form.Show();
    // show_gets acts on the active form, and being shown does not reliably make a window active in
    // a test run.
    QApplication::setActiveWindow(&form);
    // Creating and showing the form may already refresh it, so the test compares with the count
    // taken here and not with 0.
    const int before = form.refreshed;
    kw::core::show_gets();
    EXPECT_EQ(form.refreshed, before + 1);
    form.Release();
}

} // namespace

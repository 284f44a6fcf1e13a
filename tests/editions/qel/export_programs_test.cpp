// The QEL export programs through their hooks: before a session the
// representative's user information goes into the outbox once per saved
// change (a failed export keeps it for the next session), and the order
// lines of a placing are left flagged and selected for the lines file.
#include "core/vendor_setup/vendor_hooks.h"
#include "editions/qel/hook_library/qel_library.h"
#include "editions/qel/programs/export_programs.h"
#include "runtime/ui/box_type.h"
#include "support/export_program_fixture.h"

#include <gtest/gtest.h>

namespace kw::test {
namespace {

using kw::rt::Value;
namespace qel = kw::editions::qel;

// Runs the edition's export programs through the vendor hooks and checks the outbox, the EXPORT
// marks and the state of the work areas. SetUp sets the hook library and lists the two hooks in
// xxlibprocs. The user-information tests create a record with userInformation(), run exportxx and
// use stillMarked() to see whether the mark was cleared. The last test runs the order-lines hook
// over rows of its own and checks that it leaves them as they were.
class QelExportPrograms : public ExportTest {
protected:
    void SetUp() override
    {
        ExportTest::SetUp();
        program().registry.setHookLibrary(qel::kQelLibrary);
        auto& g = program().globals;
        // A list with 0 columns is one-dimensional, so its elements are addressed with column 0.
        // The names stand in upper case, while the tests call the hooks as exportxx and
        // e09_DivOrd.
        g.dimension("xxlibprocs", 2, 0, kw::rt::VarScope::Public);
        g.setElement("xxlibprocs", 1, 0, Value::character("EXPORTXX"));
        g.setElement("xxlibprocs", 2, 0, Value::character("E09_DIVORD"));
    }
    // The one user-information record, marked for export or not.
    static void userInformation(bool marked)
    {
        kw::core::xxopen(qel::kUserInformationArea);
        kw::rt::WorkArea& rin = areas().at(qel::kUserInformationArea);
        rin.appendBlank();
        rin.replace("RIN_CPU", Value::character("R12"));
        rin.replace("RIN_EMAIL", Value::character("REP@EXAMPLE.COM"));
        rin.replace("EXPORT", Value::logical(marked));
        rin.flush();
    }
    // Opens the area itself because the export may have closed it, and leaves it open on the first
    // record.
    static bool stillMarked()
    {
        kw::core::xxopen(qel::kUserInformationArea);
        kw::rt::WorkArea& rin = areas().at(qel::kUserInformationArea);
        rin.goTop();
        return rin.value("EXPORT").logical();
    }
};

TEST_F(QelExportPrograms, TheSavedUserInformationGoesIntoTheOutboxOnce)
{
    userInformation(true);
    // Both areas are closed and the header area selected so that the checks after the hook can
    // show that it restores this state.
    areas().close(qel::kUserInformationArea);
    areas().close(kw::core::kExchangeLogArea);
    areas().select(kw::core::kHeaderArea);
    ASSERT_TRUE(kw::core::runVendorHook("exportxx"));
    const std::vector<std::string> first = outboxFiles();
    ASSERT_EQ(first.size(), 1u);
    // One marked record gives one file with one row.
    EXPECT_EQ(rowsOf(native("data/QEL/outbox/" + first[0])).size(), 1u);
    EXPECT_FALSE(areas().used(qel::kUserInformationArea)) << "closed again as it was found";
    EXPECT_FALSE(areas().used(kw::core::kExchangeLogArea));
    EXPECT_EQ(areas().selected(), kw::core::kHeaderArea);
    EXPECT_FALSE(stillMarked());

    // Nothing changed since: no second file.
    kw::core::runVendorHook("exportxx");
    // The whole list is compared, so an additional file or a changed name would fail.
    EXPECT_EQ(outboxFiles(), first);
}

TEST_F(QelExportPrograms, NothingMarkedOrAFailedExportWritesNothing)
{
    userInformation(false);
    kw::core::runVendorHook("exportxx");
    EXPECT_EQ(outboxFiles(), std::vector<std::string>{});

    // The record is still there from userInformation(), so marking it is enough to make the next
    // run try an export.
    kw::rt::WorkArea& rin = areas().at(qel::kUserInformationArea);
    rin.go(1);
    rin.replace("EXPORT", Value::logical(true));
    rin.flush();
    // With EXP_EXT changed to 7 the export finds no definition of kind 5, which is what the
    // expected box reports.
    definition(qel::kUserInformationArea, 5, "EXP_EXT", Value::numeric(7, 0));
    ui_->expectBox(kw::rt::answer::Ok, "There is no export definition for work area 394, kind 5");
    EXPECT_NO_THROW(kw::core::runVendorHook("exportxx")) << "the session goes on";
    // No expectation is left over, so the box was really shown and the failure did not pass in
    // silence.
    EXPECT_EQ(ui_->pendingExpectations(), 0u);
    EXPECT_EQ(outboxFiles(), std::vector<std::string>{});
    // The mark is cleared after a successful export, as the first test shows; here it has to stay
    // so that a later session tries again.
    EXPECT_TRUE(stillMarked()) << "kept for the next session";
}

TEST_F(QelExportPrograms, ThePlacedOrdersLinesStayFlaggedAndSelected)
{
    kw::core::xxopen(kw::core::kOrderLinesArea);
    kw::rt::WorkArea& dtl = areas().at(kw::core::kOrderLinesArea);
    // One flagged and one unflagged line of the same order, to show that the hook neither sets nor
    // clears a flag.
    for (bool flag : {true, false}) {
        dtl.appendBlank();
        dtl.replace("O_ID", Value::character("_R12AAAAA1"));
        dtl.replace("NZTU", Value::numeric(2, 0));
        dtl.replace("EXPORT", Value::logical(flag));
        dtl.flush();
    }
    // The hook is called with the order lines selected, and the same area must be selected when it
    // returns.
    areas().select(kw::core::kOrderLinesArea);
    ASSERT_TRUE(kw::core::runVendorHook("e09_DivOrd"));
    EXPECT_EQ(areas().selected(), kw::core::kOrderLinesArea);
    // The hook must not add rows to the table or remove them.
    EXPECT_EQ(dtl.reccount(), 2u);
    dtl.go(1);
    EXPECT_TRUE(dtl.value("EXPORT").logical());
    dtl.go(2);
    EXPECT_FALSE(dtl.value("EXPORT").logical());
}

} // namespace
} // namespace kw::test

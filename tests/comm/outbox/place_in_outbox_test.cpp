// Placing tagged orders in the outbox: the header and line files, the
// stamps and states of the placed headers, lines without units; a child
// export that fails, or a definition missing, leaves every order open and
// nothing of the placing in the outbox.
#include "comm/outbox/place_in_outbox.h"
#include "lists/tagger/frm_tagger.h"
#include "lists/tagger/register_tagger.h"
#include "runtime/ui/form_runner.h"
#include "runtime/ui/form_test_hook.h"
#include "runtime/ui/object_bridge.h"
#include "runtime/table/cursor.h"
#include "runtime/ui/box_type.h"
#include "support/export_program_fixture.h"

#include <QPushButton>

namespace kw::test {
namespace {

using kw::rt::Value;
using kw::rt::answer::Ok;
using kw::rt::answer::Yes;

// Runs the placing of orders from the tagged list through to the files in the outbox, and checks
// what it leaves in the header and line tables. SetUp creates three open headers and four lines,
// and registers doubles for makearray, show_gets and tagger_xxx, so most of the work runs without
// a screen. The doubles share state with the tests: tagged_ chooses the rows the tagger double
// marks, and redrawn_ counts the calls of show_gets. Message boxes have to be queued on ui_ before
// the call that raises them. The last test puts the real tagger in place and answers its form
// through a hook.
class PlaceInOutboxTest : public ExportTest {
protected:
    void SetUp() override
    {
        ExportTest::SetUp();
        header("_R12AAAAA1", false);
        header("_R12AAAAA2", false);
        header("_R12AAAAA3", false);
        kw::rt::WorkArea& hdr = areas().at(kw::core::kHeaderArea);
        // Record numbers start at 1, and these three match the digits at the end of the order keys
        // and column 2 of the list built below.
        for (uint32_t n = 1; n <= 3; ++n) {
            hdr.go(n);
            hdr.replace("O_NOTSENT", Value::logical(true));
        }
        hdr.flush();
        kw::core::xxopen(11);
        line("_R12AAAAA1", 5);
        // The line with 0 units belongs to an order that is placed, so it shows what happens to
        // such lines; the 7 units further down belong to the order left untagged.
        line("_R12AAAAA1", 0);
        line("_R12AAAAA2", 3);
        line("_R12AAAAA3", 7);
        // The list the tagger shows, built by the open command; the tagger
        // marks the rows it was told and answers their keys.
        kw::core::addProcedure("makearray", [](kw::rt::ProcedureCall&) {
            kw::rt::Globals& g = kw::core::programRuntime().globals;
            // Column 1 holds the caption that also carries the tag mark, column 2 the record
            // number, column 3 the order key.
            g.dimension("xxorders", 3, 3, kw::rt::VarScope::Public);
            for (int r = 1; r <= 3; ++r) {
                g.setElement("xxorders", r, 1, Value::character("order " + std::to_string(r)));
                g.setElement("xxorders", r, 2, Value::numeric(r, 0));
                g.setElement("xxorders", r, 3, Value::character("_R12AAAAA" + std::to_string(r)));
            }
            // The exports find the list through this global, which holds the array's name and not
            // its contents.
            kw::core::setPublic("arr", Value::character("xxorders"));
            return Value();
        });
        kw::core::addProcedure("show_gets", [this](kw::rt::ProcedureCall&) {
            ++redrawn_;
            return Value();
        });
        kw::core::addProcedure("tagger_xxx", [this](kw::rt::ProcedureCall&) {
            std::string result = "OK1";
            kw::rt::Globals& g = kw::core::programRuntime().globals;
            // Marks a row in two ways: an arrow before its caption in the array, and its key in
            // the answer. With rows 1 and 2 the answer is
            // OK1<tag>_R12AAAAA1</tag><tag>_R12AAAAA2</tag>.
            for (int r : tagged_) {
                g.setElement("xxorders", r, 1, Value::character("->order " + std::to_string(r)));
                result += "<tag>_R12AAAAA" + std::to_string(r) + "</tag>";
            }
            return Value::character(result);
        });
    }
    static void line(const std::string& order, int units)
    {
        kw::rt::WorkArea& dtl = areas().at(11);
        dtl.appendBlank();
        dtl.replace("O_ID", Value::character(order));
        dtl.replace("NZTU", Value::numeric(units, 0));
        dtl.flush();
    }
    // O_NOTSENT O_OUTBOX O_NOLINES of each header.
    static std::vector<std::string> states()
    {
        std::vector<std::string> out;
        kw::rt::WorkArea& hdr = areas().at(kw::core::kHeaderArea);
        // Leaves the header area on its last record, so a test that needs a certain row has to go
        // to it again afterwards.
        for (uint32_t n = 1; n <= hdr.reccount(); ++n) {
            hdr.go(n);
            out.push_back(std::string(hdr.value("O_NOTSENT").logical() ? "open" : "placed") +
                          (hdr.value("O_OUTBOX").logical() ? " outbox " : " - ") +
                          std::to_string(static_cast<int>(hdr.value("O_NOLINES").number())));
        }
        return out;
    }
    static std::vector<std::string> lineRows()
    {
        std::vector<std::string> out;
        kw::rt::WorkArea& dtl = areas().at(11);
        // Walks by record number so that rows marked as deleted are listed as well, with a star in
        // front.
        for (uint32_t n = 1; n <= dtl.reccount(); ++n) {
            dtl.go(n);
            std::string id = dtl.value("O_ID").text();
            // Cuts the blanks that pad the field. For an all-blank id the search gives npos, which
            // plus 1 wraps to 0, so the whole text is erased.
            id.erase(id.find_last_not_of(' ') + 1);
            out.push_back((dtl.deleted() ? "*" : "") + id + " " +
                          std::to_string(static_cast<int>(dtl.value("NZTU").number())));
        }
        return out;
    }
    std::vector<int> tagged_ = {1, 2};
    int redrawn_ = 0;
};

TEST_F(PlaceInOutboxTest, TwoOrdersGoWithTheirLinesAndAreMarkedOnlyAfterwards)
{
    ui_->expectBox(Yes, "Place the 2 tagged orders");
    ui_->expectBox(Ok, "R1263501.009, R1263502.011");
    kw::core::callProcedure("place_in_outbox");
    EXPECT_EQ(ui_->pendingExpectations(), 0u);

    // The first order has two lines but a count of 1, because the line with 0 units is not
    // counted.
    EXPECT_EQ(states(), (std::vector<std::string>{"placed outbox 1", "placed outbox 1", "open - 0"}));
    const std::string stamp = "R1263501.009|" + std::to_string(julian(2026, 3, 5)) + "|01:00:00";
    EXPECT_EQ(headerStamps(), (std::vector<std::string>{stamp, stamp, "||"}));
    // The header file and its memo file share the number 01, and the line file takes 02. The
    // extension of the line file is its work area, 11.
    EXPECT_EQ(outboxFiles(), (std::vector<std::string>{"R1263501.009", "R1263501.FPT", "R1263502.011"}));
    // One header file carries both tagged orders.
    EXPECT_EQ(rowsOf(native("data/QEL/outbox/R1263501.009")).size(), 2u);
    EXPECT_EQ(rowsOf(native("data/QEL/outbox/R1263502.011")).size(), 2u) << "the line without units is not written";
    // The line with 0 units is marked as deleted in the table itself, while the line of the
    // untagged order stays untouched.
    EXPECT_EQ(lineRows(), (std::vector<std::string>{"_R12AAAAA1 5", "*_R12AAAAA1 0", "_R12AAAAA2 3", "_R12AAAAA3 7"}));
    // The relation from the lines into the headers must not outlast the placing, or later moves in
    // the line area would also move the header area.
    EXPECT_FALSE(areas().at(11).relatesInto(kw::core::kHeaderArea));
    EXPECT_EQ(redrawn_, 1);
}

TEST_F(PlaceInOutboxTest, AFailingChildExportOrAMissingDefinitionLeavesEveryOrderOpen)
{
    struct Case {
        const char* label;
        const char* field; // of the lines' kind-1 definition
        Value value, back;
        int kindAfter; // the kind the definition has while changed
        const char* box;
    };
    // The first case names a field the line table does not have; the second moves the definition
    // to kind 7, so that looking for kind 1 finds nothing.
    const Case cases[] = {
        {"the line file cannot be written", "EXP_FIELDS", Value::character("O_ID, NOSUCH"), Value::character(""), 1,
         "NOSUCH"},
        {"the lines have no definition", "EXP_EXT", Value::numeric(7, 0), Value::numeric(1, 0), 7,
         "There is no export definition for work area 11, kind 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        definition(11, 1, c.field, c.value);
        ui_->expectBox(Yes, "Place the 2 tagged orders");
        ui_->expectBox(Ok, c.box);
        kw::core::callProcedure("place_in_outbox");
        EXPECT_EQ(ui_->pendingExpectations(), 0u);
        // Compares the 7 characters of "open - " and leaves the line count out of the check.
        for (const std::string& s : states())
            EXPECT_EQ(s.substr(0, 7), "open - ") << s;
        EXPECT_EQ(outboxFiles(), std::vector<std::string>{});
        // The line with 0 units is not marked as deleted either when the placing fails.
        EXPECT_EQ(lineRows(),
                  (std::vector<std::string>{"_R12AAAAA1 5", "_R12AAAAA1 0", "_R12AAAAA2 3", "_R12AAAAA3 7"}));
        // Puts the definition back under the kind it has now. In the second case it is found under
        // 7, since EXP_EXT itself was the field changed.
        definition(11, c.kindAfter, c.field, c.back);
    }
}

TEST_F(PlaceInOutboxTest, TypedFilesCarryTheirMemoFilesAndCustomersAreMarkedOnceWritten)
{
    kw::core::addProcedure("wait_omp", [](kw::rt::ProcedureCall&) { return Value(); });
    kw::rt::WorkArea& hdr = areas().at(kw::core::kHeaderArea);
    hdr.go(1);
    hdr.replace("OXPREPNTS", Value::character("Ship in May."));
    hdr.flush();
    // No tagger runs in this test, so the list is built by calling the double directly, and the
    // arrows are then set by hand.
    kw::core::callProcedure("makearray");
    kw::rt::Globals& g = kw::core::programRuntime().globals;
    g.setElement("xxorders", 1, 1, Value::character("->order 1"));
    g.setElement("xxorders", 2, 1, Value::character("->order 2"));
    ui_->expectBox(Ok, "R1263501.HDR, R1263502.HML, R1263503.DTL");
    // With type 2 the files get the extensions HDR, HML and DTL in place of area numbers, and each
    // takes a number of its own, 01 to 03.
    kw::comm::export9("", 2);
    EXPECT_EQ(ui_->pendingExpectations(), 0u);
    EXPECT_EQ(states(), (std::vector<std::string>{"placed outbox 1", "placed outbox 1", "open - 0"}));

    // Customers: the tagged row's record number; n_notsent cleared once the file is in.
    kw::core::xxopen(kw::core::kCustomerArea);
    kw::rt::WorkArea& cst = areas().at(kw::core::kCustomerArea);
    for (int i = 0; i < 2; ++i) {
        cst.appendBlank();
        cst.replace("N_NOTSENT", Value::logical(true));
    }
    cst.flush();
    g.dimension("xxcliexp", 2, 3, kw::rt::VarScope::Public);
    g.setElement("xxcliexp", 1, 1, Value::character("->customer 1"));
    g.setElement("xxcliexp", 1, 2, Value::numeric(1, 0));
    g.setElement("xxcliexp", 2, 1, Value::character("customer 2"));
    g.setElement("xxcliexp", 2, 2, Value::numeric(2, 0));
    // export8 is not passed the list or the work area, so both globals must be set before the
    // call.
    kw::core::setPublic("arr", Value::character("xxcliexp"));
    kw::core::setPublic("wa", Value::numeric(kw::core::kCustomerArea, 0));
    // The numbering runs on from the three order files to 04.
    ui_->expectBox(Ok, "R1263504.008");
    kw::comm::export8("", 1, "");
    EXPECT_EQ(ui_->pendingExpectations(), 0u);
    cst.go(1);
    EXPECT_FALSE(cst.value("N_NOTSENT").logical());
    // The second customer had no arrow, so it keeps its flag and is missing from the file, which
    // has 1 row.
    cst.go(2);
    EXPECT_TRUE(cst.value("N_NOTSENT").logical());
    EXPECT_EQ(rowsOf(native("data/QEL/outbox/R1263504.008")).size(), 1u);
}

// The real tagger: it must take the arguments as they are passed (a
// caption with a dash, the list id, an open command) and put them where
// they belong.
TEST_F(PlaceInOutboxTest, TheRealTaggerShowsTheOpenOrdersAndCancelPlacesNothing)
{
    kw::lists::registerTagger(program().registry, program().forms);
    // The list the open command leaves selected, empty here.
    kw::rt::cursorFromRows(areas(), areas().lowestFree(), "xxorders", {{"F1", 'C', 10}}, {});
    kw::rt::FormTestHook hook{[](const std::string& m) { ADD_FAILURE() << m; }};
    // The forms object keeps a pointer to this local hook, so it has to be taken off before the
    // test returns.
    program().forms.setTestHook(&hook);
    // Queued before the call, because the step runs while the tagger is open inside it. Cancelling
    // at the end of the step lets the call return.
    hook.expect("frm_tagger*", [](kw::rt::Form& f) {
        EXPECT_EQ(f.windowTitle().toStdString(), "Place Orders into Outbox - Open Orders");
        auto* ok = f.findChild<QPushButton*>("Tbr_btn_ok1");
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(ok->text(), "&Place in Outbox");
        EXPECT_FALSE(ok->isEnabled()) << "the list is empty";
        kw::rt::clickButton(&f, "Cnt_toolbar1.Tbr_btn_cancel1");
    });
    kw::core::callProcedure("place_in_outbox");
    EXPECT_TRUE(hook.verify());
    program().forms.setTestHook(nullptr);
    EXPECT_EQ(ui_->pendingExpectations(), 0u);
    EXPECT_EQ(states(), (std::vector<std::string>{"open - 0", "open - 0", "open - 0"}));
    // A cancelled tagger changes no order, so the list is not redrawn.
    EXPECT_EQ(redrawn_, 0);
}

} // namespace
} // namespace kw::test

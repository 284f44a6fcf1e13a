// The line-items form over a demo order: the line list built from the
// working lines, the wand on the vendor's hot key with keys that come and
// keys that never come, Delete 0's, the OK To All copy of a new line's sizes
// and the Cancel question. The form's own controls are driven by name.
#include "orders/line_entry/frm_lin.h"
#include "orders/working_lines/working_lines_fixture.h"
#include "runtime/ui/form_test_hook.h"
#include "runtime/ui/key_bindings.h"
#include "runtime/ui/keyboard.h"

#include <QCheckBox>
#include <QListWidget>
#include <QTest>

namespace kw::test {
namespace {

using kw::rt::Value;

// An edition's line-entry screen: it notes what was scanned.
class ScanningForm : public kw::orders::frm_lin {
public:
    // Filled by the override below, one entry per scan that gets as far as the lookup's
    // validation, so an unchanged size shows that a scan found nothing.
    std::vector<std::string> found;

protected:
    // Reached through scan_x_id() of the base form. It reads whatever row is current in the
    // catalog lines area, so the scan must have positioned that area before calling it.
    void scan_x_id_validate() override
    {
        std::string key = kw::rt::workAreas().at(kw::core::kCatalogLinesArea).value("x_id").text();
        // The field value can carry trailing blanks. For a value of blanks alone find_last_not_of
        // gives npos, and npos + 1 wraps to 0, so the whole string is erased and an empty key is
        // noted.
        key.erase(key.find_last_not_of(' ') + 1);
        found.push_back(key);
    }
};

// Fixture for a form opened without the form runner: SetUp writes the dictionary, catalog and
// vendor rows that the form reads, open() creates it, and the tests then click, type and scan on
// it directly.
class LineItemsForm : public WorkingLinesTest {
protected:
    // The order's own totals and header save run.
    std::vector<std::string> doubled() const override { return {"avrecords", "avitemt"}; }
    void SetUp() override
    {
        WorkingLinesTest::SetUp();
        // The A_ID must equal the id that open() hands to the list. SELECT names three columns to
        // agree with NC, and WHERE keeps rows with zord '2', so a subtotal row with zord '3' in
        // the working area is not counted by rows().
        appendRow(kw::core::kArrayArea, {{"A_ID", text("_GALLINES1")},
                                         {"ARR", text("xxitems")},
                                         {"XX", text("m.xxi")},
                                         {"NV", text("m.noi")},
                                         {"NO", text("i")},
                                         {"NC", num(3)},
                                         {"WA", num(kWorking)},
                                         {"SELECT", text("scode, RECNO(), i_id")},
                                         {"WHERE", text("zord = '2'")},
                                         {"NOMESS", text("(no lines)")},
                                         {"ARR_PROMPT", text("Style")}});
        // The stored key has a leading underscore and capitals, while the wand test types "xta1";
        // the form has to turn the one into the other for the lookup to succeed.
        appendRow(kw::core::kCatalogLinesArea, {{"x_id", text("_XTA1")}, {"xlav", Value::logical(true)}});
        kw::core::setPublic("nxname", text("Alpha Sports"));
        kw::rt::WorkArea& ven = area(kw::core::kVendorArea);
        // These two fields drive the wand: vscan names the hot key that the form binds while it is
        // open, and vscanfld the catalog field that the scanned key is looked up in.
        ven.replace("vscan", text("F11"));
        ven.replace("vscanfld", text("x_id"));
    }
    void TearDown() override
    {
        // The keyboard buffer is shared and outlives the form. Characters left by a test would be
        // taken as typing by the next one.
        kw::rt::keyboard().clearTypeahead();
        WorkingLinesTest::TearDown();
    }
    // Gives the caller a created and refreshed form that it owns. Release() does not destroy it:
    // the tests still ask isReleased() afterwards, and the object goes when the pointer leaves
    // scope.
    std::unique_ptr<ScanningForm> open()
    {
        auto form = std::make_unique<ScanningForm>();
        // Set before create(), so that the list already knows its definition while the form is
        // being built.
        form->setProperty("lst_xxi_array_id", "_GALLINES1");
        form->setModal(false);
        std::vector<Value> none;
        // EXPECT and not ASSERT, because a fatal assertion can be used only in a function that
        // returns void; a failed create() is recorded and the form is returned all the same.
        EXPECT_TRUE(form->create(none));
        form->Refresh();
        return form;
    }
    static int rows(kw::orders::frm_lin& f) { return f.findChild<QListWidget*>("lst_xxi")->count(); }
};

TEST_F(LineItemsForm, TheWandReadsTheKeyAndAMissingKeyFindsNothing)
{
    item(kWorking, "S5", 1, "TA1", {" 1"});
    auto form = open();
    EXPECT_EQ(form->windowTitle().toStdString(), "Line Items - Alpha Sports");
    EXPECT_EQ(rows(*form), 1);
    EXPECT_TRUE(kw::rt::keyBindings().isBound("F11")) << "the wand's hot key";
    // Four characters and five blanks make up the key, and Enter follows it. The later scan types
    // just three characters and so ends in the message box.
    kw::rt::keyboard().type("xta1     {ENTER}");
    form->scan_x_id();
    EXPECT_EQ(form->found, (std::vector<std::string>{"_XTA1"}));
    EXPECT_TRUE(kw::rt::keyboard().empty()) << "the closing Enter is dropped";
    // A wand that sends too few characters: the missing ones never come.
    kw::rt::keyboard().type("xta");
    // The answer has to be queued before the scan, since the box comes up inside scan_x_id().
    ui_->expectBox(1, "not in the product database");
    form->scan_x_id();
    EXPECT_EQ(form->found.size(), 1u);
    EXPECT_TRUE(kw::rt::keyBindings().isBound("F11")) << "scanning goes on";
    form->Release();
    EXPECT_FALSE(kw::rt::keyBindings().isBound("F11"));
}

TEST_F(LineItemsForm, DeleteZerosTakesOnlyItemLinesWithoutUnits)
{
    const uint32_t withUnits = item(kWorking, "S5", 1, "TA1", {" 1"});
    item(kWorking, "S5", 1, "TB2", {" "});
    // This row has no units either, but its zord is 3. It checks that the deletion goes by the
    // kind of row as well as by the quantity.
    appendRow(kWorking, {{"o_id", text(kOrder)}, {"zord", text("3")}, {"z_id", text("S5")}});
    // The two rows added after it moved the record pointer, so the row is made current again
    // before its units are set; TB2 stays the one item line without units.
    area(kWorking).go(withUnits);
    area(kWorking).replace("nztu", num(1));
    auto form = open();
    EXPECT_EQ(rows(*form), 2);
    EXPECT_TRUE(form->findChild<QWidget*>("Cmd_Del_Zeros")->isEnabled());
    // One confirmation is expected for the whole run, not one per line: 6 says Yes to it.
    ui_->expectBox(6, "Zero Quantity");
    kw::rt::clickButton(form.get(), "Cmd_Del_Zeros");
    EXPECT_EQ(kinds(kWorking), (std::vector<std::string>{"2 TA1", "3"})) << "the subtotal row stays";
    EXPECT_EQ(rows(*form), 1);
    EXPECT_TRUE(kw::core::globalFlag("saveitemt"));
    EXPECT_FALSE(form->findChild<QWidget*>("Cmd_Del_Zeros")->isEnabled());

    // The deletion has set saveitemt, so Cancel has something to discard and asks. The first
    // answer, 7, is No and leaves the form open; the second, 6, is Yes, and the form closes with
    // oc at 2.
    ui_->expectBox(7, "Are you sure you want to Cancel");
    kw::rt::clickButton(form.get(), "Cmd_oc_cancel");
    EXPECT_FALSE(form->isReleased()) << "No keeps the screen";
    ui_->expectBox(6, "Are you sure you want to Cancel");
    kw::rt::clickButton(form.get(), "Cmd_oc_cancel");
    EXPECT_TRUE(form->isReleased());
    EXPECT_EQ(static_cast<int>(kw::core::globalValue("oc").number()), 2);
}

TEST_F(LineItemsForm, EnterIsOkAndEscapeIsCancelWithItsQuestion)
{
    item(kWorking, "S5", 1, "TA1", {" 1"});
    auto form = open();
    auto* prompt = form->findChild<QCheckBox*>("chkPrompt");
    // The focus is put on a check box rather than on a button, so the test shows that Enter
    // reaches OK from an ordinary control.
    prompt->setFocus();
    QTest::keyClick(prompt, Qt::Key_Return);
    EXPECT_TRUE(form->isReleased());
    EXPECT_EQ(static_cast<int>(kw::core::globalValue("oc").number()), 1);

    auto again = open();
    // Stands for an unsaved change. Without this flag Cancel would close at once, as the end of
    // the size-runs test shows, and the queued answers would not be used.
    kw::core::setPublic("saveitemt", Value::logical(true));
    auto* list = again->findChild<QListWidget*>("lst_xxi");
    list->setFocus();
    ui_->expectBox(7, "Are you sure you want to Cancel");
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_FALSE(again->isReleased()) << "No keeps the screen";
    ui_->expectBox(6, "Are you sure you want to Cancel");
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_TRUE(again->isReleased());
    EXPECT_EQ(static_cast<int>(kw::core::globalValue("oc").number()), 2);
}

TEST_F(LineItemsForm, ANewLineTakesTheSizesGivenWithOkToAll)
{
    const uint32_t first = item(kWorking, "S5", 1, "TA1", {" 2", "-", " 3", " ", " 1"});
    area(kWorking).go(first);
    // This mark makes the first line the source of the sizes. The new line below starts with blank
    // cells and its own no-size mark in cell 2.
    area(kWorking).replace("ok2all", Value::logical(true));
    const uint32_t added = item(kWorking, "S5", 1, "TB2", {" ", "-", " ", " ", " "});
    area(kWorking).go(added);
    area(kWorking).replace("uprice", Value::numeric(10, 2));
    auto form = open();
    // addnewsize() works on the current working line, and opening the form may have moved the
    // pointer, so the new line is selected again.
    area(kWorking).go(added);
    form->addnewsize();
    kw::rt::WorkArea& itt = area(kWorking);
    itt.go(added);
    std::string cells;
    for (int i = 1; i <= 5; ++i)
        cells += trim(itt.value("nz" + std::to_string(i)).text()) + "|";
    // Cell 4 is blank in the source and gives the empty part between two bars. The units are 2 + 3
    // + 1 = 6, and at a price of 10 the amount is 60.
    EXPECT_EQ(cells, "2|-|3||1|") << "a no-size cell keeps its mark";
    EXPECT_EQ(itt.value("nztu").number(), 6);
    EXPECT_EQ(itt.value("nztp").number(), 60);
    form->makeok2allfalse();
    itt.go(first);
    EXPECT_FALSE(itt.value("ok2all").logical());
    form->Release();
}

TEST_F(LineItemsForm, SizeRunsWritesTheLinesWithMatchingHeaderTotals)
{
    const uint32_t customer = appendRow(kw::core::kCustomerArea, {{"n_id", text("_DM100001")}});
    area(kHeaders).go(order);
    area(kHeaders).replace("n_id", text("_DM100001"));
    area(kHeaders).flush();
    // The header write needs the customer as a record number in nrecno, with the header row
    // current, before publicvals is called.
    kw::core::setPublic("nrecno", num(customer));
    kw::core::callProcedure("publicvals", {num(0)});
    for (const char* style : {"TA1", "TB2"}) {
        area(kWorking).go(item(kWorking, "S5", 1, style, {" 2"}));
        // Two lines of two units each give the total of 4 that the header is compared with below.
        area(kWorking).replace("nztu", num(2));
    }
    kw::core::setPublic("saveitemt", Value::logical(true));
    // The demo edition's size-run grid stands aside: it notes what the
    // order held on disk when it opened.
    int grids = 0;
    std::vector<std::string> storedWhenOpened;
    // Starts at a value that no total can have, so a grid that was never opened cannot pass for
    // one that saw the right header.
    double headerUnitsWhenOpened = -1;
    // The program reads the stored lines and the header at the moment it is called, which proves
    // the order of steps: saving comes before the grid. It captures locals by reference and may be
    // called only while this test is running.
    kw::core::programRuntime().registry.addProgram("xxIteQel", [&](kw::rt::ProcedureCall&) {
        ++grids;
        storedWhenOpened = savedLines();
        area(kHeaders).go(order);
        headerUnitsWhenOpened = area(kHeaders).value("o_nounits").number();
        return Value::logical(true);
    });
    auto form = open();
    kw::rt::clickButton(form.get(), "Cmd_Size_Runs");
    EXPECT_EQ(grids, 1) << "the demo edition's grid is reached";
    EXPECT_EQ(storedWhenOpened, (std::vector<std::string>{"TA1:2", "TB2:2"})) << "the lines are stored first";
    EXPECT_EQ(headerUnitsWhenOpened, 4) << "the header written with the lines";
    EXPECT_EQ(savedLines(), (std::vector<std::string>{"TA1:2", "TB2:2"}));
    kw::rt::WorkArea& hdr = area(kHeaders);
    hdr.go(order);
    EXPECT_EQ(hdr.value("o_nounits").number(), 4);
    // Saving clears the flag, and that is why the Cancel below needs no queued answer.
    EXPECT_FALSE(kw::core::globalFlag("saveitemt"));
    kw::rt::clickButton(form.get(), "Cmd_oc_cancel");
    EXPECT_TRUE(form->isReleased()) << "nothing left to discard: no question";
}

TEST_F(LineItemsForm, ThePromptBoxKeepsItsStatePerVendor)
{
    const auto prompt = [](kw::orders::frm_lin& f) { return f.findChild<QCheckBox*>("chkPrompt"); };
    auto form = open();
    EXPECT_TRUE(prompt(*form)->isChecked()) << "no settings file yet: ticked";
    // Nothing but the release follows the change, so unticking and closing must be enough to store
    // the state; the second form is a new object and can know it only from what was stored.
    prompt(*form)->setChecked(false);
    form->Release();
    auto again = open();
    EXPECT_FALSE(prompt(*again)->isChecked());
    again->Release();
}

TEST_F(LineItemsForm, StyleAndColourEntryIsSetUpForTheOrdersSeasonAndChannel)
{
    // All four definitions have WHERE .F. and so select no rows; the test is about which list is
    // chosen. The array name skips the underscore of the id: "_RO40MZDWH" gives "xxRO40MZDWH".
    for (const char* id : {"_RO40MZDWH", "_RP40PKF4I", "_RO50YMHRQ", "_ROT3VEHX3"})
        appendRow(kw::core::kArrayArea, {{"A_ID", text(id)},
                                         {"ARR", text(std::string("xx") + (id + 1))},
                                         {"XX", text("m.xxp")},
                                         {"NV", text("m.nop")},
                                         {"NC", num(3)},
                                         {"WA", num(kWorking)},
                                         {"SELECT", text("scode, RECNO(), i_id")},
                                         {"WHERE", text(".F.")},
                                         {"ARR_PROMPT", text("Style  Color")}});
    globals().dimension("xxseasons", 1, 11, kw::rt::VarScope::Public);
    // Column 1 is the season, group and oxworm joined: FA26 + G1 + W. The name in column 3 ends in
    // a blank, which must not show in the prompt "Style/Colors - Fall 2026 - Outdoor".
    globals().setElement("xxseasons", 1, 1, text("FA26G1W"));
    globals().setElement("xxseasons", 1, 3, text("Fall 2026 "));
    globals().setElement("xxseasons", 1, 11, text("Outdoor"));
    // The code is in capitals while the first case sets the channel as "retail", so the match must
    // ignore case. The channel "web" has no row, and its flag is expected to be false.
    appendRow(kw::core::kCodesArea,
              {{"codetype", text("DPS")}, {"codecode", text("RETAIL")}, {"codetf", Value::logical(true)}});
    // Closed here so that load_ven_specific() has to open the table itself; the check in the loop
    // then shows that it leaves the area as it found it.
    kw::rt::workAreas().close(kw::core::kCodesArea);
    const struct {
        const char* season;
        const char* group;
        const char* channel;
        const char* list;
        const char* prompt;
        bool placement;
    } cases[] = {{"FA26", "G1", "retail", "_RO50YMHRQ", "Style/Colors - Fall 2026 - Outdoor", true},
                 {"FA26", "*", "web", "_ROT3VEHX3", "Style/Colors", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.group);
        // The four publics are set before the form opens. The second case has the group "*", which
        // matches no row of xxseasons, so its prompt has no season part.
        kw::core::setPublic("oxseason", text(c.season));
        kw::core::setPublic("oxg_id", text(c.group));
        kw::core::setPublic("oxworm", text("W"));
        kw::core::setPublic("oxsalestyp", text(c.channel));
        auto form = open();
        form->load_ven_specific();
        EXPECT_EQ(kw::core::globalText("a_tagsc"), c.list);
        EXPECT_EQ(kw::core::globalText("bttagsc_p"), c.prompt);
        EXPECT_EQ(kw::core::globalFlag("gl_sales_channel_does_default_embroidery_placement"), c.placement);
        EXPECT_EQ(kw::core::globalText("xxi_prompt"), "Style  Color");
        EXPECT_FALSE(kw::rt::workAreas().used(kw::core::kCodesArea)) << "the code table is closed again";
        form->Release();
    }
}

} // namespace
} // namespace kw::test

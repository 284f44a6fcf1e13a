// xxHsvQel on the demo installation: a header is saved only when complete
// and then its form closes; the drop-ship address is noted, restored,
// stored and cleared; a product list becomes the new order's lines.
#include "core/startup/startup_runtime.h"
#include "core/tables/table_open.h"
#include "core/tables/work_area_numbers.h"
#include "editions/qel/header_save/header_save.h"
#include "runtime/ui/form.h"
#include "runtime/ui/object_ref.h"
#include "support/demo_program_fixture.h"

#include <gtest/gtest.h>

#include <QPointer>

#include <tuple>

namespace kw::test {
namespace {

using kw::rt::Value;
namespace qel = kw::editions::qel;

// Calls xxHsvQel and its helpers directly against the demo tables. Forms are bare objects held
// under the names of the real ones, which is enough to see whether a step releases them.
class QelHeaderSave : public DemoRuntimeTest {
protected:
    void SetUp() override
    {
        DemoRuntimeTest::SetUp();
        for (int area : {kw::core::kHeaderArea, kw::core::kDropShipArea})
            kw::core::public123(area, 1, false);
        // The starting point is an order that is not new and has no current header row; tests that
        // need another state set it themselves.
        kw::core::setPublic("new", Value::logical(false));
        kw::core::setPublic("orecno", Value::numeric(0, 0));
    }
    static Value text(const std::string& s) { return Value::character(s); }
    // Takes a ready Value, so that texts, dates, logicals and numbers all go through the same
    // call.
    static void set(const char* name, const Value& v) { kw::core::setPublic(name, v); }
    static std::string value(const char* name) { return kw::core::globalText(name); }
    // A form held under its own name, as DO FORM holds it.
    kw::rt::Form* form(const char* name)
    {
        // The fixture owns the form. Tests keep a plain pointer and may still ask isReleased after
        // a save has closed it.
        auto* f = new kw::rt::Form;
        f->setObjectName(name);
        forms_.push_back(f);
        // Publishing the form under its own name lets a step that receives no form, such as SAVE
        // or DROP_CANCEL, find the one to close.
        kw::core::setPublic(name, kw::rt::objectValue(f));
        return f;
    }
    void TearDown() override
    {
        // The list holds QPointers: a form already deleted elsewhere reads as null, and deleting
        // null does nothing.
        for (auto& f : forms_)
            delete f.data();
        // The base tear-down comes last, after the test's own forms are gone.
        DemoRuntimeTest::TearDown();
    }
    // An order header row that is current, so writes of its child rows pass
    // the key guard.
    void currentOrder(const char* key)
    {
        kw::core::xxopen(kw::core::kHeaderArea);
        kw::rt::WorkArea& hdr = kw::rt::workAreas().at(kw::core::kHeaderArea);
        // appendBlank returns the number of the new row. It goes into orecno, while the key goes
        // both into the row's O_ID and into the public o_id, so that all three name the same
        // order.
        const uint32_t row = hdr.appendBlank();
        hdr.replace("O_ID", text(key));
        set("o_id", text(key));
        set("orecno", Value::numeric(row, 0));
    }
    std::vector<std::string> dropShipRows()
    {
        kw::core::xxopen(kw::core::kDropShipArea);
        kw::rt::WorkArea& drp = kw::rt::workAreas().at(kw::core::kDropShipArea);
        std::vector<std::string> out;
        // Reads the table from top to end as key|name, so one comparison covers the number of
        // rows, their order keys and their content. Names are trimmed because the fields are
        // padded.
        for (drp.goTop(); !drp.eof(); drp.skip(1))
            out.push_back(kw::core::trimmed(drp.value("O_ID").text()) + "|" +
                          kw::core::trimmed(drp.value("ODNAME").text()));
        return out;
    }
    // Every form made by form(), released or not, until TearDown deletes it.
    std::vector<QPointer<kw::rt::Form>> forms_;
};

// Two different gaps are tried on the same form: first no start date, then a cancel date ten days
// before it (2459990 against 2460000). Each must raise its own message and return false.
TEST_F(QelHeaderSave, AnIncompleteHeaderIsNamedAndItsFormStaysOpen)
{
    kw::rt::Form* header = form("xxhdrqel");
    set("oxordtyp", text("S"));
    ui_->expectBox(1, "a start date");
    EXPECT_FALSE(qel::xxHsvQel("SAVE", Value()).logical());
    EXPECT_FALSE(header->isReleased());

    set("oxsdate", Value::date(2460000));
    set("oxcdate", Value::date(2459990));
    ui_->expectBox(1, "cancel date");
    EXPECT_FALSE(qel::xxHsvQel("SAVE", Value()).logical());
    // gcmissing must not outlive a refused save.
    EXPECT_FALSE(program().globals.exists("gcmissing"));
}

TEST_F(QelHeaderSave, ACompleteHeaderIsStoredForAnExistingOrderOnlyAndTheFormCloses)
{
    std::vector<std::string> saved;
    // Replaces the writing of the order by a recorder, which notes the order type at the moment of
    // the call.
    program().registry.add("ordersave", [&](kw::rt::ProcedureCall&) {
        saved.push_back(value("oxordtyp"));
        return Value::logical(true);
    });
    set("oxordtyp", text("S"));
    set("oxsdate", Value::date(2460000));
    // Runs once as a new order with record number 0 and once as an existing one with record number
    // 1. Both must succeed and close the form, but only one may reach ordersave.
    for (const bool isNew : {true, false}) {
        // A fresh form for each pass, since the save releases the one before it.
        kw::rt::Form* header = form("xxhdrqel");
        set("new", Value::logical(isNew));
        set("orecno", Value::numeric(isNew ? 0 : 1, 0));
        // The word is given in lower case here and in capitals elsewhere; both must be understood.
        EXPECT_TRUE(qel::xxHsvQel("save", Value()).logical());
        EXPECT_TRUE(header->isReleased());
    }
    EXPECT_EQ(saved, (std::vector<std::string>{"S"})) << "a new order is written by the new-order step";
}

TEST_F(QelHeaderSave, DropShipCancelPutsBackTheValuesOfTheOpening)
{
    kw::rt::Form* drop = form("xxdrpqel");
    set("odname", text("FIRST"));
    set("odstreet3", text("FLOOR 2"));
    // DROP_INIT notes the address as it is now, so it has to run before the first change. A later
    // call would note the changed values and leave cancel nothing to restore.
    qel::xxHsvQel("DROP_INIT", kw::rt::objectValue(drop));
    set("odname", text("CHANGED"));
    set("odstreet3", text(""));
    // No form is passed: the step must find it by its public name. The third street line is
    // checked as well because it was blanked, not just altered.
    qel::xxHsvQel("DROP_CANCEL", Value());
    EXPECT_EQ(value("odname"), "FIRST");
    EXPECT_EQ(value("odstreet3"), "FLOOR 2");
    EXPECT_TRUE(drop->isReleased());
}

TEST_F(QelHeaderSave, ADropShipIsStoredForItsOrderAndCleared)
{
    // Without a current header row the drop-ship row would not pass the key guard.
    currentOrder("_DM1000AB");
    set("odname", text("SHIP HERE"));
    form("xxdrpqel");
    qel::xxHsvQel("DROP_SAVE", Value());
    EXPECT_EQ(dropShipRows(), (std::vector<std::string>{"_DM1000AB|SHIP HERE"}));
    set("odname", text("SHIP THERE"));
    // The second save must find the row by the order's key and change it; appending would leave
    // two addresses for one order.
    qel::xxHsvQel("DROP_SAVE", Value());
    EXPECT_EQ(dropShipRows(), (std::vector<std::string>{"_DM1000AB|SHIP THERE"})) << "one row per order";

    // A new form, as its release by the clear step is checked below.
    kw::rt::Form* drop = form("xxdrpqel");
    EXPECT_TRUE(qel::xxHsvQel("cmdClearAddress", Value()).logical());
    EXPECT_TRUE(dropShipRows().empty());
    // True for an empty text as well as for one of blanks only, so a value blanked to its field
    // width passes too.
    EXPECT_EQ(value("odname").find_first_not_of(' '), std::string::npos);
    // O_ID is also a field of the drop-ship row, so blanking that row's values must spare the
    // order's key.
    EXPECT_EQ(value("o_id"), "_DM1000AB");
    EXPECT_TRUE(drop->isReleased());
}

TEST_F(QelHeaderSave, ANewOrdersDropShipWaitsForItsKey)
{
    set("new", Value::logical(true));
    set("odname", text("NEW PLACE"));
    form("xxdrpqel");
    qel::xxHsvQel("DROP_SAVE", Value());
    // Nothing may be written without a key, yet the address has to stay in the public values,
    // since storeDropShip takes it from there later.
    EXPECT_TRUE(dropShipRows().empty()) << "no key yet";
    EXPECT_EQ(value("odname"), "NEW PLACE");
    // Once the order is written, its key names the row.
    currentOrder("_DM1000AC");
    // The same values are now written under the key that currentOrder has set.
    qel::storeDropShip();
    EXPECT_EQ(dropShipRows(), (std::vector<std::string>{"_DM1000AC|NEW PLACE"}));
}

TEST_F(QelHeaderSave, AProductListBecomesTheNewOrdersLinesOnce)
{
    // The demo catalog's polo (_X0001, five sizes) and towel (_X0003, three).
    kw::core::xxopen(kw::core::kProductListsArea);
    kw::rt::WorkArea& pls = kw::rt::workAreas().at(kw::core::kProductListsArea);
    // Three products for SPRING, one of them unknown to the catalog, and one product of another
    // list that must not come along.
    for (const auto& [list, product] : std::vector<std::pair<const char*, const char*>>{
             {"SPRING", "_X0001"}, {"SPRING", "_X0003"}, {"SPRING", "_X9999"}, {"OTHER", "_X0002"}}) {
        pls.appendBlank();
        pls.replace("VLN_NAME", text(list));
        pls.replace("X_ID", text(product));
    }
    set("oxvln_name", text("SPRING"));
    set("o_id", text("_DM1000AD"));
    // The result is the number of lines added: 3 products less the unknown one gives 2.
    EXPECT_EQ(qel::saveList(), 2) << "a product the catalog lacks is left out";
    // Running it twice for one order must not double the lines.
    EXPECT_EQ(qel::saveList(), 0) << "lines the order has are not added again";
    kw::rt::WorkArea& dtl = kw::rt::workAreas().at(kw::core::kOrderLinesArea);
    std::vector<std::string> lines;
    for (dtl.goTop(); !dtl.eof(); dtl.skip(1))
        if (kw::core::trimmed(dtl.value("O_ID").text()) == "_DM1000AD")
            lines.push_back(kw::core::trimmed(dtl.value("ZORD").text()) + " " +
                            kw::core::trimmed(dtl.value("SCODE").text()) + " " +
                            kw::core::trimmed(dtl.value("Z_ID").text()) + " " +
                            std::to_string(static_cast<int>(dtl.value("ZNUMS").number())));
    // Each line reads ZORD, style code, line key and ZNUMS. The last number is the product's count
    // of sizes, 5 for the polo and 3 for the towel, and the keys run on from one line to the next.
    EXPECT_EQ(lines, (std::vector<std::string>{"2 PLO100 _Z0001 5", "2 TWL200 _Z0002 3"}));
    // Through the program's entry, as the new-order hook runs it.
    const kw::rt::ProcedureFn* entry = program().registry.findIn("xxHsvQel", "savelist");
    // Checks that the entry is registered under the program's name; what it adds was checked by
    // the direct calls above.
    ASSERT_NE(entry, nullptr);
}

TEST_F(QelHeaderSave, APickedPreviousContactFillsTheOverrideValues)
{
    kw::core::xxopen(kw::core::kHeaderArea);
    kw::rt::WorkArea& hdr = kw::rt::workAreas().at(kw::core::kHeaderArea);
    for (const auto& [name, phone, notPrevious] : std::vector<std::tuple<const char*, const char*, bool>>{
             {"BOB BUYER", "555-0101", false}, {"HIDDEN", "555-0102", true}, {"ANN AGENT", "555-0103", false}}) {
        hdr.appendBlank();
        hdr.replace("ORCONTACT", text(name));
        hdr.replace("ORCONTITLE", text("BUYER"));
        hdr.replace("ORCONPHONE", text(phone));
        hdr.replace("ORNOTPREV", Value::logical(notPrevious));
    }
    // Flushed before makearray collects the contacts from the header table.
    hdr.flush();
    kw::core::callProcedure("makearray", {text("_3HD0YPHJX")});
    EXPECT_EQ(kw::core::globalValue("noprec").number(), 2) << "a contact marked out is not offered";
    kw::core::setPublic("xxprec", Value::numeric(0, 0));
    EXPECT_FALSE(qel::getAddVals("PRECONTACTS")) << "no row picked";
    // BOB BUYER was entered first but sorts second. Row 2 therefore gives his values only if the
    // pick counts in the sorted list; in entry order, without the hidden contact, it would be ANN
    // AGENT.
    kw::core::setPublic("xxprec", Value::numeric(2, 0)); // sorted: ANN AGENT, BOB BUYER
    std::vector<Value> args = {text("PRECONTACTS")};
    const kw::rt::ProcedureFn* entry = program().registry.findIn("xxHsvQel", "GETADDVALS");
    ASSERT_NE(entry, nullptr);
    // Calls the registered entry with the word as its argument, so the passing on of that argument
    // is tested along with the function.
    kw::rt::ProcedureCall call(program().interpreter.evaluator(), args, {true});
    EXPECT_TRUE((*entry)(call).logical());
    EXPECT_EQ(value("orcontact"), "BOB BUYER");
    EXPECT_EQ(value("orconphone"), "555-0101");
    EXPECT_EQ(value("orcontitle"), "BUYER");
    // A word the function does not know returns false, unlike xxHsvQel, which throws.
    EXPECT_FALSE(qel::getAddVals("OTHER"));
}

// SAVEALL begins with the known word SAVE, so this also proves that a word must match in full.
TEST_F(QelHeaderSave, AnUnknownWordIsRefused) { EXPECT_THROW(qel::xxHsvQel("SAVEALL", Value()), kw::rt::RuntimeError); }

} // namespace
} // namespace kw::test

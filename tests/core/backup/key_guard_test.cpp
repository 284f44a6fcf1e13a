// The key guard: a write of the current customer's or order's global values
// goes only into the record their key belongs to.
#include "core/backup/key_guard.h"
#include "core/tables/table_open.h"
#include "support/demo_program_fixture.h"

namespace kw::test {
namespace {

using kw::rt::Value;

// Drives gather_tst with a customer or an order header as the host record. The guard compares the
// global key with the key in the host record that nrecno or orecno points to, and answers whether
// the write to the area in gather_wa may go on. Its findings show in a message box, a row of
// xxerrlog and the backup stop file, which the test compares with each case's expectations.
class KeyGuardTest : public DemoRuntimeTest {
protected:
    // The cases build the customers they count on.
    std::vector<std::string> ownTables() const override { return {"data/QEL/XXCUSTMR.dbf"}; }
    void SetUp() override
    {
        DemoRuntimeTest::SetUp();
        // Two customers and one order of the first.
        kw::core::xxopen(kw::core::kCustomerArea);
        kw::rt::WorkArea& cst = kw::rt::workAreas().at(kw::core::kCustomerArea);
        for (const char* key : {"_00001", "_00002"}) {
            cst.appendBlank();
            cst.replace("N_ID", Value::character(key));
            cst.replace("NXNAME", Value::character(std::string("Customer ") + key));
        }
        kw::core::xxopen(kw::core::kHeaderArea);
        kw::rt::WorkArea& hdr = kw::rt::workAreas().at(kw::core::kHeaderArea);
        hdr.appendBlank();
        hdr.replace("O_ID", Value::character("_0000A"));
        hdr.replace("N_ID", Value::character("_00001"));
    }

    // Moves the record pointer of the area, so it is called only after the guard has run.
    std::string recordKey(int area, int recno, const char* field)
    {
        kw::rt::WorkArea& w = kw::rt::workAreas().at(area);
        w.go(static_cast<uint32_t>(recno));
        std::string k = w.value(field).text();
        // For a key of blanks only, find_last_not_of returns npos, and adding 1 wraps it to 0, so
        // the whole text is erased and the result is empty.
        k.erase(k.find_last_not_of(' ') + 1);
        return k;
    }
    // Cuts each log row down to its message and error number, the part that the cases spell out.
    std::vector<std::string> notes()
    {
        std::vector<std::string> out;
        // The keys stand as stored, blanks and all; the cases name them bare.
        for (std::string r : rowsOf(native("CONTROL/xxerrlog.dbf"))) {
            // Each pass removes one blank in front of the dots until none is left: "_00002  ..."
            // becomes "_00002 ..." and then "_00002...".
            for (size_t at; (at = r.find(" ...")) != std::string::npos;)
                r.erase(at, 1);
            // Keeps the text up to the second bar, so "text|-2|XXCSTSAVE|2|8|" becomes "text|-2".
            out.push_back(r.substr(0, r.find("|", r.find("|") + 1)));
        }
        return out;
    }
};

TEST_F(KeyGuardTest, WritesOnlyIntoTheRecordTheKeyBelongsTo)
{
    // host is the area whose record holds the key and written the area the values go to. They
    // differ when something that hangs on the host is saved, such as area 12 under order header 9.
    struct Case {
        const char* name;
        int host;
        const char* prefix;
        int written;
        int recno;
        const char* recordKey; // written into the host record first
        const char* globalKey;
        bool isNew;
        bool allowed;
        const char* note; // "" when nothing is logged
        const char* box;  // "" when nothing is shown
        bool stop;
    };
    // One empty key is a mismatch and is refused, but two empty keys are equal: the write goes on,
    // yet it is logged and the automatic backup is stopped. The new flag skips the check for a new
    // customer in area 8 but not for a line of an order, where _0000B against _0000A is still
    // refused. An orecno of 0 is refused even though both keys read _0000A, because there is no
    // current record to compare with.
    const Case cases[] = {
        {"equal", 8, "n", 8, 1, "_00001", "_00001", false, true, "", "", false},
        {"equal but padded", 8, "n", 8, 1, "_00001", "_00001  ", false, true, "", "", false},
        {"different", 8, "n", 8, 2, "_00002", "_00001", false, false, "m.N_ID=_00001 <> CST.N_ID=_00002...|-2",
         "belong to another record", false},
        {"global empty", 8, "n", 61, 1, "_00001", "", false, false, "Empty m.N_ID, CST.N_ID=_00001...|-2",
         "belong to another record", false},
        {"both empty", 8, "n", 8, 1, "", "", false, true, "Empty m.N_ID & Empty CST.N_ID...|-2",
         "automatic backup is stopped", true},
        {"new customer skips the check", 8, "n", 8, 0, "_00001", "", true, true, "", "", false},
        {"a new order line is still checked", 9, "o", 12, 1, "_0000A", "_0000B", true, false,
         "m.O_ID=_0000B <> HDR.O_ID=_0000A...|-2", "belong to another record", false},
        {"no current order", 9, "o", 11, 0, "_0000A", "_0000A", false, false,
         "No current HDR record (m.ORECNO=0)...|-2", "no current record", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is rebuilt empty for each case, so a row found afterwards was written by this
        // case.
        std::filesystem::remove(native("CONTROL/xxerrlog.dbf"));
        makeTable(native("CONTROL/xxerrlog.dbf"),
                  {field("XMESSAGE", 'C', 60), field("XERROR", 'N', 6), field("XPROGRAM", 'C', 20),
                   field("XLINENO", 'N', 6), field("XSELECT", 'N', 5), field("XLINECODE", 'C', 60),
                   field("XDATE", 'D', 8), field("XJULIAN", 'C', 7), field("XTIME", 'C', 8)},
                  {});
        // The "both empty" case creates this file, which would otherwise make the cases after it
        // fail.
        std::filesystem::remove(native("data/QEL/yybkstop.ini"));
        const bool customers = c.host == 8;
        kw::rt::WorkArea& host = kw::rt::workAreas().at(c.host);
        // Record 0 stands for no current record, so there is nothing to go to or to write the key
        // into.
        if (c.recno > 0) {
            host.go(static_cast<uint32_t>(c.recno));
            host.replace(customers ? "N_ID" : "O_ID", Value::character(c.recordKey));
        }
        kw::core::setPublic(customers ? "nrecno" : "orecno", Value::integer(c.recno));
        kw::core::setPublic(customers ? "n_id" : "o_id", Value::character(c.globalKey));
        kw::core::setPublic("new", Value::logical(c.isNew));
        kw::core::setPublic("gather_wa", Value::integer(c.written));
        // Selecting the written area, which may not be the host, lets the check after the call
        // prove that the guard leaves the selection as it found it.
        kw::rt::workAreas().select(c.written);
        if (*c.box)
            ui_->expectBox(kw::rt::answer::Ok, c.box);

        const bool allowed = kw::core::gather_tst(c.host, c.prefix, "xxcstsave");

        EXPECT_EQ(allowed, c.allowed);
        EXPECT_EQ(kw::rt::workAreas().selected(), c.written);
        // A refused write changes nothing: the global key stays as it was.
        EXPECT_EQ(kw::core::globalText(customers ? "n_id" : "o_id"), c.globalKey);
        if (c.recno > 0) {
            EXPECT_EQ(recordKey(c.host, c.recno, customers ? "N_ID" : "O_ID"), c.recordKey);
        }
        const auto logged = notes();
        if (*c.note) {
            // ASSERT protects the two reads of the first element below.
            ASSERT_EQ(logged.size(), 1u);
            EXPECT_EQ(logged[0], c.note);
            const auto row = rowsOf(native("CONTROL/xxerrlog.dbf"))[0];
            // The program name is logged in upper case, followed by the host record number and the
            // written area: the "different" case gives "|XXCSTSAVE|2|8|".
            EXPECT_NE(row.find("|XXCSTSAVE|" + std::to_string(c.recno) + "|" + std::to_string(c.written) + "|"),
                      std::string::npos)
                << row;
        } else {
            EXPECT_TRUE(logged.empty());
        }
        EXPECT_EQ(exists(native("data/QEL/yybkstop.ini")), c.stop);
        EXPECT_EQ(ui_->pendingExpectations(), 0u);
    }
}

TEST_F(KeyGuardTest, AProductListIsNotGuardedAndTheRegisteredGuardAnswers)
{
    // Host 9 with orecno 0 is refused in the table of cases above; here it passes, so the product
    // list switch must be answered before the record is looked at.
    kw::core::setPublic("glproductlists", Value::logical(true));
    kw::core::setPublic("orecno", Value::integer(0));
    EXPECT_TRUE(kw::core::gather_tst(9, "o", "x"));

    // The switch goes off again so that the next call really compares keys: record 2 of the
    // customers made in SetUp holds _00002.
    kw::core::setPublic("glproductlists", Value::logical(false));
    kw::core::setPublic("nrecno", Value::integer(2));
    kw::core::setPublic("n_id", Value::character("_00002"));
    kw::core::setPublic("gather_wa", Value::integer(8));
    // Goes through the name that stored code calls, with the program argument left out.
    EXPECT_TRUE(run("RETURN gather_tst(8, 'n')").logical());
}

} // namespace
} // namespace kw::test

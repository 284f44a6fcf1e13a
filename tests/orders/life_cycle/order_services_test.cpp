// The order-level services: missing orders reopened, the success flag,
// the dial-up root file and script, the order's state in the status line,
// price-class numbers, plan numbers and special instructions.
#include "orders/comm_services/exchange_services.h"
#include "orders/order_level/order_procedures.h"
#include "orders/working_lines/working_lines_fixture.h"
#include "runtime/os/files.h"
#include "runtime/os/paths.h"
#include "runtime/store/ini_file.h"

namespace kw::test {
namespace {

using kw::rt::Value;

// Covers services that work on whole orders rather than on their lines. An order's state is the
// combination of three header flags, so the tests add headers with chosen flags and look at which
// ones a service changes or how it describes them. Vendor settings are written into the vendor
// record before a call, since the services read their file names and limits from there. Scripted
// boxes supply the answers, and results come back through public variables, files and the status
// line.
class OrderServices : public WorkingLinesTest {
protected:
    std::vector<std::string> doubled() const override
    {
        auto names = WorkingLinesTest::doubled();
        names.push_back("show_gets");
        return names;
    }
    uint32_t header(const char* number, bool open, bool outbox, bool sent)
    {
        // With the three flags all false the order is neither open, waiting nor sent, which is
        // what counts as missing.
        return appendRow(kHeaders, {{"oxnumber", text(number)},
                                    {"o_notsent", Value::logical(open)},
                                    {"o_outbox", Value::logical(outbox)},
                                    {"o_archive", Value::logical(sent)}});
    }
    int openCount()
    {
        int n = 0;
        kw::rt::WorkArea& hdr = area(kHeaders);
        // Adding the logical counts 1 for each open order. The header table is left at end of
        // file.
        for (hdr.goTop(); !hdr.eof(); hdr.skip(1))
            n += hdr.value("o_notsent").logical();
        return n;
    }
    void vendor(const char* field, const Value& v)
    {
        kw::rt::WorkArea& ven = area(1);
        ven.goTop();
        ven.replace(field, v);
    }
};

TEST_F(OrderServices, MissingOrdersAreReopenedOnYes)
{
    // An order in the outbox is not open but is not missing either, so only the message appears
    // and the result is 2.
    header("B", false, true, false);
    ui_->expectBox(1, "no missing orders");
    kw::orders::ord_missng();
    EXPECT_EQ(kw::core::globalValue("oc").number(), 2);

    // C and D are missing. No leaves just the fixture's order open, while Yes opens both and gives
    // 3, with B still in the outbox.
    header("C", false, false, false);
    header("D", false, false, false);
    ui_->expectBox(7, "Open them again");
    kw::orders::ord_missng();
    EXPECT_EQ(openCount(), 1) << "answered No";
    EXPECT_EQ(kw::core::globalValue("oc").number(), 2);

    // Yes leads to two boxes, the question and then the confirmation, so both are scripted in that
    // order.
    ui_->expectBox(6, "Open them again");
    ui_->expectBox(1, "orders are open again");
    kw::orders::ord_missng();
    EXPECT_EQ(openCount(), 3);
    EXPECT_EQ(kw::core::globalValue("oc").number(), 1);
}

TEST_F(OrderServices, TheDialUpFiles)
{
    const std::string folder = kw::rt::platformFromNative(kw::rt::programFolder());
    std::string expected = folder;
    // The path is expected with backslashes throughout, whatever separator the platform uses for
    // the program folder.
    for (char& c : expected)
        if (c == '/')
            c = '\\';
    expected += "\\";
    EXPECT_EQ(kw::orders::data_wax(true), expected + "data\\QEL\\xxhdqQEL.wax");
    // The development switch changes the name from xx to zz. It stays on for the call with false
    // below, whose name still begins with xx.
    kw::core::setPublic("zz_kwl_dev", Value::logical(true));
    EXPECT_EQ(kw::orders::data_wax(true), expected + "data\\QEL\\zzhdqQEL.wax");
    // The procedure is replaced to supply a known terminal program. The script name takes the last
    // three letters before the extension, so TERMW gives RMW.
    kw::core::addProcedure("getcommset", [](kw::rt::ProcedureCall&) {
        kw::core::setPublic("cspcpxfile", Value::character("C:\\COMM\\TERMW.exe"));
        return Value::logical(true);
    });
    EXPECT_EQ(kw::orders::data_wax(false), expected + "control\\xxkwcRMW.wax");

    ASSERT_TRUE(kw::orders::c_kwl_root());
    // The root file has three lines, the program folder with a closing slash and the vendor code
    // twice, each ended by a carriage return and line feed.
    EXPECT_EQ(kw::rt::readWholeFile("kwl_root.ini"), kw::rt::programFolder() + "/\r\nQEL\r\nQEL\r\n");
    // The setting names another file; an unwritable one is reported.
    kw::rt::writeIniValue("CONTROL\\kwanta.ini", "Dialup", "RootFile", "data\\root.ini");
    ASSERT_TRUE(kw::orders::c_kwl_root());
    EXPECT_TRUE(kw::rt::fileExists("data\\root.ini"));
    // The setting now names the inbox, which is a folder, so it can't be opened as a file. The
    // failure is shown in a box and returned as false.
    kw::rt::writeIniValue("CONTROL\\kwanta.ini", "Dialup", "RootFile", "data\\QEL\\inbox");
    ui_->expectBox(1, "root file");
    EXPECT_FALSE(kw::orders::c_kwl_root());
}

TEST_F(OrderServices, TheSuccessFlag)
{
    vendor("vimp_dsf", text("~ok.flg"));
    // Answer 7 must leave no file behind. After answer 6 the file is written to the vendor's inbox
    // and a second box confirms it.
    ui_->expectBox(7, "Mark the files");
    kw::orders::sccss_flag();
    EXPECT_FALSE(kw::rt::fileExists("data\\QEL\\inbox\\~ok.flg"));
    ui_->expectBox(6, "Mark the files");
    ui_->expectBox(1, "marked as received");
    kw::orders::sccss_flag();
    EXPECT_EQ(kw::rt::readWholeFile("data\\QEL\\inbox\\~ok.flg"), "SUCCESS FLAG FILE\r\n");
    // A name that climbs out of the inbox still gets the question, but the write is then reported
    // as failed.
    vendor("vimp_dsf", text("..\\..\\escape"));
    ui_->expectBox(6, "Mark the files");
    ui_->expectBox(1, "could not be written");
    kw::orders::sccss_flag();
    // Without a flag file name there is nothing to mark, so a message takes the place of the
    // question.
    vendor("vimp_dsf", text(""));
    ui_->expectBox(1, "no success flag file");
    kw::orders::sccss_flag();
}

TEST_F(OrderServices, TheOrderStateInTheStatusLine)
{
    const uint32_t outbox = header("E", false, true, false);
    // The replace works on the row just added and has to come before the headers F and G are
    // appended, which move the record pointer.
    area(kHeaders).replace("hdr_xfname", text("ABCD1A01.009"));
    const struct {
        uint32_t row;
        std::string text;
    } cases[] = {{order, "Order is OPEN - "},
                 {outbox, "Order is in the OUTBOX - abcd1a01.009 - "},
                 {header("F", false, false, true), "Order was sent to QEL - "},
                 {header("G", false, false, false), "Order is MISSING - "}};
    for (const auto& c : cases) {
        makeCurrent(c.row);
        kw::orders::scr_ready();
        // The text must stand at the very start, after one blank. What follows it is not compared.
        EXPECT_EQ(ui_->status().find(" " + c.text), 0u) << ui_->status();
    }
}

TEST_F(OrderServices, ClassesAndPlanNumbers)
{
    // The letter c is the third class and is accepted when the vendor has three. With only two
    // classes, or with no letter, the result is class 1.
    vendor("viclass", num(3));
    EXPECT_EQ(kw::orders::classnum("c"), 3);
    EXPECT_EQ(kw::orders::classnum(""), 1);
    vendor("viclass", num(2));
    EXPECT_EQ(kw::orders::classnum("c"), 1);

    // The prefix is trimmed and put in capitals, so "dm1 " gives DM1#10001. Asking for the number
    // doesn't store it, which is left to plnnuminc.
    kw::core::setPublic("vrepcpu", text("dm1 "));
    EXPECT_EQ(kw::orders::plnnumget(), "DM1#10001");
    kw::orders::plnnuminc();
    EXPECT_EQ(kw::orders::plnnumlast(), 10001);
    // Setting vpnlast takes the place of a number handed out earlier. Once 99999 is stored, the
    // next request goes back to 10001.
    kw::core::setPublic("vpnlast", num(99999));
    kw::orders::plnnuminc();
    EXPECT_EQ(kw::orders::plnnumget(), "DM1#10001") << "99999 starts again";
}

TEST_F(OrderServices, SpecialInstructionsThatDoNotFitAreRefused)
{
    // Either text of 40 characters fits the instruction field alone, but the two together do not.
    const std::string first(40, 'A'), second(40, 'B'), third = "SHORT";
    globals().dimension("xxinstrus", 3, 1);
    globals().setElement("xxinstrus", 1, 1, text("->" + third)); // left tagged by an earlier Cancel
    globals().setElement("xxinstrus", 2, 1, text(first));
    globals().setElement("xxinstrus", 3, 1, text(second));
    kw::core::setPublic("nosi", num(3));
    kw::core::setPublic("oxinstr1", text(""));
    kw::core::addProcedure("DO_FORM", [&, this](kw::rt::ProcedureCall& c) {
        EXPECT_EQ(c.arg(0).text(), "xxpicksi");
        EXPECT_EQ(c.arg(1).text(), "m.oxinstr1");
        // This is checked inside the form because the old tag has to be gone before the user sees
        // the list, not just after the call.
        EXPECT_EQ(globals().element("xxinstrus", 1, 1).text(), third) << "the picker starts untagged";
        globals().setElement("xxinstrus", 2, 1, text("->" + first));
        globals().setElement("xxinstrus", 3, 1, text("->" + second));
        kw::core::setPublic("oc", num(1));
        return Value::logical(true);
    });
    ui_->expectBox(1, "does not fit");
    kw::orders::sitag(1);
    // The texts are taken in list order. The first stays in the field, and the one that didn't fit
    // loses its marker so that the list agrees with the field.
    EXPECT_EQ(kw::core::globalText("oxinstr1"), first);
    EXPECT_EQ(globals().element("xxinstrus", 3, 1).text(), second) << "untagged";
}

} // namespace
} // namespace kw::test

/*
 * Lets a test drive the tag screen with real clicks and see what printing handed to the outside.
 * SetUp registers the screen, lists the hook and installs two lambdas that write into the
 * fixture's own members. A test clicks rows and buttons through the static helpers and then reads
 * those members. Marks and the e-mail flag are copied during the call itself, so later changes to
 * them do not disturb the checks.
 */
#pragma once
// The order-list fixture with the real tag screen xxt09xxx, the edition's
// print hook ord_print and publishing program xxhtmQEL as doubles that note
// every call (both lie outside the system), and list helpers.
#include "management/order_lists/order_list_fixture.h"
#include "management/printing/frm_xxt09xxx.h"
#include "runtime/expr/registry.h"

#include <QPushButton>
#include <QTreeWidget>

namespace kw::test {

class PrintingTest : public OrderListTest {
protected:
    void SetUp() override
    {
        OrderListTest::SetUp();
        kw::core::ProgramRuntime& p = kw::core::programRuntime();
        p.forms.registerForm("xxt09xxx", [] { return new kw::management::frm_xxt09xxx; });
        globals().dimension("xxlibprocs", 1);
        globals().setElement("xxlibprocs", 1, 0, text("ORD_PRINT"));
        p.registry.addToLibrary("xx_QEL", "ord_print", [this](kw::rt::ProcedureCall& c) {
            std::vector<std::string> call;
            // Text is kept as it is, logicals become T or F and any other type a question mark, so
            // ("A", true, 5) is noted as "A", "T", "?".
            for (const kw::rt::Value& v : c.args())
                call.push_back(v.isCharacter() ? v.text() : v.isLogical() ? (v.logical() ? "T" : "F") : "?");
            hookCalls.push_back(call);
            marksAtPrint = marked();
            return kw::rt::Value::logical(true);
        });
        p.registry.addProgram("xxhtmQEL", [this](kw::rt::ProcedureCall&) {
            ++published;
            emailListAtPublish = kw::core::globalFlag("gnemaillist");
            return kw::rt::Value::logical(true);
        });
    }

    static QTreeWidget* list(kw::rt::Form& f) { return f.findChild<QTreeWidget*>("lstXxo"); }
    static QPushButton* button(kw::rt::Form& f, const char* name) { return f.findChild<QPushButton*>(name); }
    // Rows count from 1 here and from 0 in the tree, so row 1 is item 0.
    static void click(kw::rt::Form& f, int row)
    {
        QTest::mouseClick(list(f)->viewport(), Qt::LeftButton, {},
                          list(f)->visualItemRect(list(f)->topLevelItem(row - 1)).center());
        QApplication::processEvents();
    }
    // The order numbers whose header carries o_print.
    static std::vector<std::string> marked()
    {
        std::vector<std::string> out;
        kw::rt::WorkArea& hdr = area(9);
        // The walk leaves area 9 on its last row; a caller that needs a certain header must go to
        // it again.
        for (uint32_t r = 1; r <= hdr.reccount(); ++r) {
            hdr.go(r);
            if (hdr.value("o_print").logical()) {
                std::string n = hdr.value("oxnumber").text();
                // Cuts the field's trailing blanks; for an all-blank number npos + 1 wraps to 0
                // and the result is empty.
                out.push_back(n.erase(n.find_last_not_of(' ') + 1));
            }
        }
        return out;
    }

    std::vector<std::vector<std::string>> hookCalls;
    std::vector<std::string> marksAtPrint;
    int published = 0;
    bool emailListAtPublish = false;
};

} // namespace kw::test

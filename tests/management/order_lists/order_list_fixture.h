#pragma once
// The demo installation with a few customers and orders, the list
// definitions of a tag screen whose order list comes as a pair (by customer
// for column 1, by order otherwise), the menu programs the list screens run,
// and a demo list screen "xxt09xxx" over that pair driven through the form
// runner's test hook.
#include "core/messages/menu_names.h"
#include "core/startup/startup_runtime.h"
#include "lists/tagging/current_list.h"
#include "demo_order_screen.h"
#include "order_list_data.h"
#include "runtime/ui/command_runner.h"
#include "runtime/ui/form.h"
#include "runtime/ui/form_test_hook.h"
#include "runtime/value/date.h"
#include "support/demo_program.h"

#include <QApplication>
#include <QTest>

#include <string>
#include <vector>

namespace kw::test {

using order_lists::kCustomerList;
using order_lists::kPairByCustomer;
using order_lists::kPairByOrder;

class OrderListTest : public DemoProgramTest {
protected:
    // The cases build the customers they count on.
    std::vector<std::string> ownTables() const override { return {"data/QEL/XXCUSTMR.dbf"}; }
    void SetUp() override
    {
        DemoProgramTest::SetUp();
        kw::core::ProgramRuntime& p = kw::core::programRuntime();
        kw::core::addMenuProgram(p.interpreter, "XEtagXXX", "");
        kw::core::addMenuProgram(p.interpreter, "XEeditap", "");
        for (const char* menu : {"XEsocQEL", "XEsobQEL"})
            p.registry.add(menu, [this, menu](kw::rt::ProcedureCall&) {
                menus.push_back(menu);
                return kw::rt::Value::logical(true);
            });
        // Counting tagged rows belongs to order writing: here the same count
        // over the current list's cursor.
        p.registry.add("expotagged", [](kw::rt::ProcedureCall&) {
            kw::rt::WorkArea& c = kw::lists::listCursor(kw::lists::currentListName());
            int n = 0;
            for (uint32_t r = 1; r <= c.reccount(); ++r) {
                c.go(r);
                n += c.value("f1").text().rfind("->", 0) == 0;
            }
            return kw::rt::Value::numeric(n, 0);
        });
        for (const char* name : {"marker"})
            globals().setPublic(name, text("->"));
        globals().setPublic("marklen", kw::rt::Value::numeric(2, 0));
        globals().setPublic("dfelem", kw::rt::Value::numeric(0, 0));
        globals().setPublic("qscan", text(""));
        globals().setPublic("orecno", kw::rt::Value::numeric(0, 0));
        globals().setPublic("nrecno", kw::rt::Value::numeric(0, 0));
        globals().setPublic("o_id", text(""));
        for (const char* pref : {"prfsab_p09", "prfsab_t09", "prfsab_e09"})
            globals().setPublic(pref, kw::rt::Value::numeric(4, 0));
        vendor("varr_t09c", text(kPairByCustomer));
        vendor("varr_t09n", text(kPairByOrder));
        vendor("varr_a09", text(kPairByOrder));

        order_lists::addOrderListData();

        p.forms.registerForm("xxt09xxx", [] { return new frm_demo_orders; });
        p.forms.setTestHook(&hook);
        kw::rt::setUiErrorHandler([this](std::exception_ptr e) {
            try {
                std::rethrow_exception(e);
            } catch (const std::exception& x) {
                uiErrors.push_back(x.what());
            }
        });
    }
    void TearDown() override
    {
        EXPECT_TRUE(hook.verify());
        EXPECT_EQ(uiErrors, std::vector<std::string>{});
        kw::core::programRuntime().forms.setTestHook(nullptr);
        kw::rt::setUiErrorHandler({});
        DemoProgramTest::TearDown();
    }

    static void vendor(const char* field, const kw::rt::Value& v)
    {
        area(1).replace(field, v);
        area(1).flush();
    }
    static uint32_t order(const std::string& id, const std::string& customer, const std::string& number, int32_t date)
    {
        return order_lists::order(id, customer, number, date);
    }

    // The list cursor's column, row by row.
    std::vector<std::string> column(const std::string& cursor, const char* field)
    {
        std::vector<std::string> out;
        kw::rt::WorkArea& c = kw::lists::listCursor(cursor);
        for (uint32_t r = 1; r <= c.reccount(); ++r) {
            c.go(r);
            std::string t = c.value(field).text();
            t.erase(t.find_last_not_of(' ') + 1);
            out.push_back(t);
        }
        return out;
    }
    int whole(const char* name) { return static_cast<int>(globals().get(name).number()); }

    static void activate(QWidget& form)
    {
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    // Opens the demo screen; the step drives it.
    void runScreen(kw::rt::FormTestHook::Step step)
    {
        hook.expect("xxt09xxx", std::move(step));
        kw::core::programRuntime().forms.doForm("xxt09xxx");
    }

    std::vector<std::string> menus;
    std::vector<std::string> uiErrors;
    kw::rt::FormTestHook hook{[](const std::string& m) { ADD_FAILURE() << m; }};
};

} // namespace kw::test

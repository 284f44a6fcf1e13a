#pragma once
// The demo installation with the whole program registered, for the main
// window's tests: rows for the demo vendor's customers and orders, and the
// current customer and order set as the program keeps them.
#include "core/tables/table_open.h"
#include "core/tables/table_paths.h"
#include "core/tables/work_area_numbers.h"
#include "mainwindow/runners/main_screen_calls.h"
#include "mainwindow/runners/stored_text_guard.h"
#include "support/demo_program_fixture.h"

#include <string>
#include <utility>
#include <vector>

namespace kw::test {

class MainWindowTest : public DemoRuntimeTest {
protected:
    // The cases build the customers they count on.
    std::vector<std::string> ownTables() const override { return {"data/QEL/XXCUSTMR.dbf"}; }
    using Value = kw::rt::Value;
    using Row = std::vector<std::pair<std::string, Value>>;

    static Value text(const std::string& s) { return Value::character(s); }
    static Value number(double n) { return Value::numeric(n, 0); }
    static Value flag(bool b) { return Value::logical(b); }

    // Appends a row to the table of a work area (opened through the
    // dictionary) and answers its record number.
    static uint32_t appendRow(int wa, const Row& values)
    {
        kw::core::xxopen(wa);
        kw::rt::WorkArea& w = kw::rt::workAreas().at(wa);
        const uint32_t n = w.appendBlank();
        for (const auto& [name, v] : values)
            w.replace(name, v);
        w.flush();
        return n;
    }
    uint32_t addCustomer(const std::string& id, const std::string& name)
    {
        return appendRow(kw::core::kCustomerArea, {{"n_id", text(id)}, {"nxname", text(name)}});
    }
    uint32_t addOrder(const std::string& id, const std::string& customer, const std::string& number, double price,
                      bool open = true)
    {
        return appendRow(kw::core::kHeaderArea, {{"o_id", text(id)},
                                                 {"n_id", text(customer)},
                                                 {"oxnumber", text(number)},
                                                 {"o_price", Value::numeric(price, 2)},
                                                 {"o_notsent", flag(open)}});
    }
    // A value as the tests compare it: .T./.F., whole numbers, texts.
    static std::string shown(const Value& v)
    {
        if (v.isLogical())
            return v.logical() ? ".T." : ".F.";
        if (v.isNumber())
            return std::to_string(static_cast<long long>(v.number()));
        if (v.isCharacter())
            return v.text();
        return "?";
    }
    static void set(const std::string& name, const Value& v) { kw::core::setPublic(name, v); }
    // The current customer and order as the program keeps them.
    static void current(double nrecno, double orecno, double lines = 0)
    {
        set("nrecno", number(nrecno));
        set("orecno", number(orecno));
        set("o_nolines", number(lines));
    }
    // The error log's rows as "number|message".
    std::vector<std::string> errorLog()
    {
        kw::core::xxopen(kw::core::kErrorLogArea);
        kw::rt::WorkArea& w = kw::rt::workAreas().at(kw::core::kErrorLogArea);
        std::vector<std::string> out;
        for (w.goTop(); !w.eof(); w.skip(1))
            out.push_back(std::to_string(static_cast<int>(w.value("xerror").number())) + "|" +
                          kw::core::trimmed(w.value("xmessage").text()));
        return out;
    }
};

} // namespace kw::test

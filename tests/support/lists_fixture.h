#pragma once
// The demo installation with a few customers and orders, and definitions
// of the tests' own added to the pick-list dictionary.
#include "core/tables/work_area_numbers.h"
#include "support/demo_program.h"

#include <map>

namespace kw::test {

class ListsTest : public DemoProgramTest {
protected:
    // The cases build the customers they count on.
    std::vector<std::string> ownTables() const override { return {"data/QEL/XXCUSTMR.dbf"}; }
    void SetUp() override
    {
        DemoProgramTest::SetUp();
        customer("_AB100001", "Gamma", "300");
        customer("_AB100002", "Alpha", "100");
        customer("_AB100003", "Beta", "200");
    }

    static uint32_t customer(const std::string& id, const std::string& name, const std::string& number)
    {
        return appendRow(kw::core::kCustomerArea,
                         {{"n_id", text(id)}, {"nxname", text(name)}, {"nxnumber", text(number)}});
    }
    static uint32_t order(const std::string& id, const std::string& customer, const std::string& number)
    {
        return appendRow(kw::core::kHeaderArea,
                         {{"o_id", text(id)}, {"n_id", text(customer)}, {"oxnumber", text(number)}});
    }

    // A definition row: field name (upper case) -> value; texts for the
    // text and memo fields, numbers for nc, wa and col_unsort, logicals else.
    static void define(const std::map<std::string, kw::rt::Value>& fields)
    {
        kw::rt::WorkArea& w = area(kw::core::kArrayArea);
        w.appendBlank();
        for (const auto& [name, v] : fields)
            w.replace(name, v);
        w.flush();
    }
    // A scanned list of the customers: name, record number, key, number.
    static void scannedCustomers(const std::string& id, const std::string& where = {},
                                 const std::string& select = "PADR(nxname, 30), RECNO(), n_id, nxnumber")
    {
        define({{"A_ID", text(id)},
                {"ARR", text("xxtest")},
                {"XX", text("m.xxte")},
                {"NV", text("m.note")},
                {"NO", text("te")},
                {"NC", kw::rt::Value::numeric(4, 0)},
                {"WA", kw::rt::Value::numeric(kw::core::kCustomerArea, 0)},
                {"SELECT", text(select)},
                {"WHERE", text(where)},
                {"NOMESS", text("(none)")}});
    }
    // A query list of the customers into the array, the cursor or both.
    static void queryCustomers(const std::string& id, bool intoCursor, bool intoBoth, const std::string& where = ".T.",
                               bool standardFields = true)
    {
        const std::string into = intoCursor ? "INTO CURSOR _CURTEMP" : "INTO ARRAY xxtest";
        define({{"A_ID", text(id)},
                {"ARR", text("xxtest")},
                {"XX", text("m.xxte")},
                {"NV", text("m.note")},
                {"NO", text("te")},
                {"NC", kw::rt::Value::numeric(3, 0)},
                {"WA", kw::rt::Value::numeric(kw::core::kCustomerArea, 0)},
                {"SQL", kw::rt::Value::logical(true)},
                {"QS", text("SELECT PADR(nxname, 30) AS f1, RECNO() AS f2, n_id AS f3 ;\r\n FROM cst WHERE " + where +
                            " ;\r\n ORDER BY 1 " + into)},
                {"INTOCURSOR", kw::rt::Value::logical(intoCursor)},
                {"INTOBOTH", kw::rt::Value::logical(intoBoth)},
                {"STANDFLDS", kw::rt::Value::logical(standardFields)},
                {"NOMESS", text("(none)")}});
    }

    // Column `col` of every row of the array, trailing blanks gone.
    std::vector<std::string> column(const std::string& array, int col = 1)
    {
        std::vector<std::string> out;
        const kw::rt::ArrayValue& a = globals().array(array);
        for (int r = 1; r <= a.rows(); ++r) {
            const kw::rt::Value& v = a.at(r, col);
            std::string s = v.isCharacter() ? v.text()
                            : v.isLogical() ? (v.logical() ? ".T." : ".F.")
                                            : std::to_string(static_cast<int>(v.number()));
            s.erase(s.find_last_not_of(' ') + 1);
            if (s.empty() && v.isCharacter() && !v.text().empty())
                s = "<blank>";
            out.push_back(s);
        }
        return out;
    }
    // Field f<col> of every row of a cursor, trailing blanks gone.
    static std::vector<std::string> cursorColumn(int wa, int col = 1)
    {
        std::vector<std::string> out;
        kw::rt::WorkArea& w = kw::rt::workAreas().at(wa);
        for (uint32_t n = 1; n <= w.reccount(); ++n) {
            w.go(n);
            const kw::rt::Value v = w.value("F" + std::to_string(col));
            std::string s = v.isCharacter() ? v.text() : std::to_string(static_cast<int>(v.number()));
            s.erase(s.find_last_not_of(' ') + 1);
            out.push_back(s);
        }
        return out;
    }
    int global(const std::string& name) { return static_cast<int>(globals().get(name).number()); }
};

} // namespace kw::test

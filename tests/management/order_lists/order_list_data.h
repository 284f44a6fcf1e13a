/*
 * Provides the rows the order-list tests work on. append() is the one way in: it opens the area,
 * adds a record and fills the named fields, and the helpers for definitions, customers and orders
 * all go through it. addOrderListData() then writes three definitions, four customers and four
 * orders. The definitions hold queries, not results, so orders added or changed later show up when
 * a list is next built from them.
 */
#pragma once
// The order lists' test data: list definitions of an order list pair (by
// customer for column 1, by order otherwise) and of a customer list, and a
// few customers and orders, appended to the open tables of the demo
// installation.
#include "runtime/table/work_area.h"
#include "runtime/table/work_areas.h"
#include "runtime/value/date.h"
#include "core/tables/table_open.h"

#include <string>
#include <utility>
#include <vector>

namespace kw::test::order_lists {

inline constexpr const char* kPairByCustomer = "_KWT09CTST";
inline constexpr const char* kPairByOrder = "_KWT09NTST";
inline constexpr const char* kCustomerList = "_KWCSTTST";

inline kw::rt::Value text(const std::string& s) { return kw::rt::Value::character(s); }

// Returns the record number of the new row. Fields that are not named stay blank, and the flush
// writes the row out before the caller goes on.
inline uint32_t append(int wa, const std::vector<std::pair<std::string, kw::rt::Value>>& values)
{
    kw::core::xxopen(wa);
    kw::rt::WorkArea& w = kw::rt::workAreas().at(wa);
    const uint32_t n = w.appendBlank();
    for (const auto& [name, v] : values)
        w.replace(name, v);
    w.flush();
    return n;
}

// The no field is nv without its first four characters: m.noor gives or, m.non gives n. An nv
// shorter than four characters would make substr throw. nc has to agree with the number of columns
// the query selects, 6 for the orders and 4 for the customers.
inline void addDefinition(const std::string& id, const std::string& arr, const std::string& xx, const std::string& nv,
                          int nc, int wa, const std::string& query, const std::string& prompt, const std::string& mask)
{
    append(23, {{"a_id", text(id)},
                {"arr", text(arr)},
                {"xx", text(xx)},
                {"nv", text(nv)},
                {"no", text(nv.substr(4))},
                {"nc", kw::rt::Value::numeric(nc, 0)},
                {"wa", kw::rt::Value::numeric(wa, 0)},
                {"sql", kw::rt::Value::logical(true)},
                {"qs", text(query)},
                {"intocursor", kw::rt::Value::logical(true)},
                {"standflds", kw::rt::Value::logical(true)},
                {"nomess", text("Nothing on file")},
                {"arr_prompt", text(prompt)},
                {"arr_column", text(mask)}});
}

inline uint32_t customer(const std::string& id, const std::string& name, const std::string& city)
{
    return append(8, {{"n_id", text(id)}, {"nxname", text(name)}, {"nxcity", text(city)}});
}

// Each order starts as not sent; a test that needs a sent one clears o_notsent afterwards. The
// date is a day number as julianFromYmd gives it.
inline uint32_t order(const std::string& id, const std::string& customer, const std::string& number, int32_t date)
{
    return append(9, {{"o_id", text(id)},
                      {"n_id", text(customer)},
                      {"oxnumber", text(number)},
                      {"oxodate", kw::rt::Value::date(date)},
                      {"o_notsent", kw::rt::Value::logical(true)}});
}

// The definitions, four customers and four orders (numbers 10001-10005).
inline void addOrderListData()
{
    addDefinition(kPairByCustomer, "xxorders", "m.xxor", "m.noor", 6, 9,
                  "SELECT n_id + ' ' + PADR(oxnumber, 10) AS f1, RECNO() AS f2, o_id AS f3, oxnumber AS f4, "
                  "oxodate AS f5, n_id AS f6 FROM hdr ORDER BY 1 INTO CURSOR _CURTEMP",
                  "Customer  Order", "1");
    addDefinition(kPairByOrder, "xxorders", "m.xxor", "m.noor", 6, 9,
                  "SELECT PADR(oxnumber, 10) + ' ' + n_id AS f1, RECNO() AS f2, o_id AS f3, oxnumber AS f4, "
                  "oxodate AS f5, n_id AS f6 FROM hdr ORDER BY 4 INTO CURSOR _CURTEMP",
                  "Order  Customer", "1");
    addDefinition(kCustomerList, "xxclients", "m.xxn", "m.non", 4, 8,
                  "SELECT PADR(nxname, 30) AS f1, RECNO() AS f2, n_id AS f3, nxcity AS f4 FROM cst "
                  "ORDER BY 1 INTO CURSOR _CURTEMP",
                  "Customer  City", "1001");
    customer("_DM100001", "Bayside Linens", "BAYTOWN");
    customer("_DM100002", "ALPINE LODGE", "Bay City");
    customer("_DM100003", "Coral Inn", "Springfield");
    customer("_DM100004", "Harbour Bay Hotel", "Dover");
    // Appended out of number order on purpose for sorting: 10003 comes first and 10002 last. Tests
    // name headers by this position, so a new order belongs at the end.
    order("_DM1000A1", "_DM100002", "10003", kw::rt::julianFromYmd(2026, 3, 2));
    order("_DM1000A2", "_DM100001", "10001", kw::rt::julianFromYmd(2026, 1, 20));
    order("_DM1000A3", "_DM100004", "10005", kw::rt::julianFromYmd(2026, 2, 11));
    order("_DM1000A4", "_DM100003", "10002", kw::rt::julianFromYmd(2026, 4, 5));
}

} // namespace kw::test::order_lists

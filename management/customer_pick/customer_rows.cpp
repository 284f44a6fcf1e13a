/*
 * Reads a customer list in one shape, whether it is a table cursor or an array of at least three
 * columns, and finds rows by record or key through that same reader. It also turns the customer's
 * fields into the texts of the confirmations. Reading from a cursor moves it, so a search leaves
 * it on the matching row or on the last row looked at.
 */
#include "management/customer_pick/customer_rows.h"
#include "runtime/value/text_trim.h"

#include "core/startup/startup_tables.h"
#include "core/utilities/utilities_text.h"
#include "lists/tagging/current_list.h"
#include "management/customers/customer_fields.h"
#include "runtime/table/table_file.h"
#include "runtime/table/work_area.h"
#include "runtime/value/codepage.h"

#include <cmath>

namespace kw::management {

using rt::Value;

namespace {

// A value of another type reads as empty text here and as 0 in numberOf, so a row with an unusable
// f2 counts as no customer.
std::string textOf(const Value& v) { return v.isCharacter() ? v.text() : std::string(); }
double numberOf(const Value& v) { return v.isNumber() ? v.number() : 0; }

// A number as its trimmed digits, a text trimmed.
std::string shown(const Value& v)
{
    if (v.isNumber()) {
        const double n = v.number();
        // Whole numbers are printed without decimals: 1250.0 gives "1250", while 12.5 gives
        // "12.500000".
        return n == std::floor(n) ? std::to_string(static_cast<long long>(n)) : std::to_string(n);
    }
    return rt::trimmed(textOf(v));
}

} // namespace

CustomerRow customerRow(const std::string& list, bool cursor, int row)
{
    CustomerRow r;
    // Rows count from 1. A pointer of 0 therefore ends here with record 0, which pickable()
    // refuses.
    if (row < 1)
        return r;
    if (cursor) {
        rt::WorkArea& c = lists::listCursor(list);
        if (static_cast<uint32_t>(row) > c.reccount())
            return r;
        c.go(static_cast<uint32_t>(row));
        r.row = row;
        r.text = textOf(c.value("f1"));
        r.record = numberOf(c.value("f2"));
        r.key = textOf(c.value("f3"));
        return r;
    }
    rt::ArrayValue& a = lists::listArray(list);
    // An array of one dimension or with fewer than three columns has no record and key to read, so
    // it gives the empty row too.
    if (row > a.rows() || !a.twoDimensional() || a.cols() < 3)
        return r;
    r.row = row;
    r.text = textOf(a.at(row, 1));
    r.record = numberOf(a.at(row, 2));
    r.key = textOf(a.at(row, 3));
    return r;
}

int rowOfCustomerRecord(const std::string& list, bool cursor, double record)
{
    // Rows that are no customer hold 0, so a search for 0 would stop at the first of them.
    if (record <= 0)
        return 0;
    const int rows = cursor ? static_cast<int>(lists::listCursor(list).reccount()) : lists::listArray(list).rows();
    for (int r = 1; r <= rows; ++r)
        if (customerRow(list, cursor, r).record == record)
            return r;
    return 0;
}

int rowOfCustomerKey(const std::string& list, bool cursor, const std::string& key)
{
    const std::string wanted = rt::trimmed(key);
    // An empty key would match the first row without one, so it is answered with 0 before the
    // walk.
    if (wanted.empty())
        return 0;
    const int rows = cursor ? static_cast<int>(lists::listCursor(list).reccount()) : lists::listArray(list).rows();
    for (int r = 1; r <= rows; ++r)
        if (rt::trimmed(customerRow(list, cursor, r).key) == wanted)
            return r;
    return 0;
}

void confirmationValues()
{
    const std::string number = shown(cst_sx("number"));
    const std::string name = shown(cst_sx("name"));
    const bool quv = core::vendorText("vp_id") == "QUV";
    const std::string city = shown(cst_sx(quv ? "street3" : "city"));
    const std::string state = shown(cst_sx("state"));
    const std::string zip = shown(cst_sx("zipcode"));
    lists::setGlobalValue("cstnumber", Value::character(number));
    lists::setGlobalValue("cstname", Value::character(name));
    // Number 1042 and name "North" give "1042 - North". Without a number the dash goes too,
    // leaving "North".
    lists::setGlobalValue("cstnn", Value::character(number + (number.empty() ? "" : " - ") + name));
    lists::setGlobalValue("cstcity", Value::character(city));
    lists::setGlobalValue("cststate", Value::character(state));
    lists::setGlobalValue("cstzip", Value::character(zip));
    // The comma and the two spaces before the zip code stay even when one of the parts is empty.
    lists::setGlobalValue("cstcsz", Value::character(city + ", " + state + "  " + zip));
}

} // namespace kw::management

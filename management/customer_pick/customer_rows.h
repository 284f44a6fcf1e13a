#pragma once
// The customer list as the customer pick reads it (f1 display text, a
// leading "\" marking a row that may not be picked; f2 the customer's
// record, 0 in a row that is no customer; f3 its key n_id), and the values
// the confirmations of reassigning and assigning orders insert.
#include "runtime/value/value.h"

#include <string>

namespace kw::management {

struct CustomerRow {
    int row = 0;
    double record = 0;
    std::string key;
    std::string text;
    // A customer that may be picked: a record, and no "\" in front.
    bool pickable() const { return record > 0 && (text.empty() || text.front() != '\\'); }
};

// The row of the list (cursor or array) named by the current definition;
// row 0 or out of range gives an empty row.
CustomerRow customerRow(const std::string& list, bool cursor, int row);
// The row whose f2 is the record; 0 when none is.
int rowOfCustomerRecord(const std::string& list, bool cursor, double record);
// The row whose f3 is the key; 0 when none is.
int rowOfCustomerKey(const std::string& list, bool cursor, const std::string& key);

// m.cstnumber, m.cstname, m.cstnn, m.cstcity, m.cststate, m.cstzip and
// m.cstcsz from the customer table's current record (ship-to else sold-to;
// the edition QUV keeps the city in street3).
void confirmationValues();

} // namespace kw::management

#pragma once
// cust_list: the customer list in the tagger, over and over until the
// representative leaves it. Print and Preview ask for a format and a report
// title, number the tagged customers in the order of the stored sort column
// and run the format's layout; Export to Excel writes the tagged customers
// to a spreadsheet file (.xlsx) with the list's columns.
#include <string>

namespace kw::management {

void cust_list();

// The name a spreadsheet file gets: ".xlsx" added unless it ends so in
// any letter case.
std::string sheetFileName(const std::string& chosen);

} // namespace kw::management

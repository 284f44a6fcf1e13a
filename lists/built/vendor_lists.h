#pragma once
// The standard lists whose definitions the vendor row names, so that an
// edition changes a list's columns, filter and order in data alone, and
// the conventions every built list keeps.
#include "lists/built/list_definition.h"

#include <string>
#include <string_view>

namespace kw::lists {

struct VendorList {
    const char* field; // the vendor row's field holding the definition id
    const char* list;  // the name the list is built under
};

// Customers, orders (all, the current customer's, orphaned, to reassign,
// to place in the outbox, model orders to export, to delete, to print, in
// the outbox), customer lists and customers to export.
inline constexpr VendorList kVendorLists[] = {
    {"varr_p08", "xxclients"}, {"varr_a09", "xxorders"},  {"varr_c09", "xxorders"}, {"varr_o09", "xxorders"},
    {"varr_r09", "xxorders"},  {"varr_e09", "xxorders"},  {"varr_m09", "xxorders"}, {"varr_d09n", "xxorders"},
    {"varr_d09c", "xxorders"}, {"varr_t09n", "xxorders"}, {"varr_out", "xxorders"}, {"varr_t08", ""},
    {"varr_e08", ""}};

// The definition id the active vendor's row names in that field, trimmed;
// "" when the vendor table is not open on a vendor.
std::string vendorListId(std::string_view field);

// Builds the vendor's list of that field (makearray with its id).
ListDefinition makeVendorList(std::string_view field, bool blankRow = false);

// Columns of a built list: the display text, the record number in the
// source table, the record key.
inline constexpr int kDisplayColumn = 1;
inline constexpr int kRecordColumn = 2;
inline constexpr int kKeyColumn = 3;

// A row whose display text begins with "\" cannot be tagged or chosen.
bool isDisabledRow(std::string_view displayText) noexcept;

} // namespace kw::lists

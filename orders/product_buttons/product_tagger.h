#pragma once
// The tagger as the product-list controls open it: over the array of a
// pick-list definition, keyed by PRIMARYKEY, rebuilt by that definition,
// marking the tagged rows of the array. Each control fills in its look.
#include <string>
#include <vector>

class QObject;

namespace kw::orders {

struct ProductTaggerLook {
    std::string arrayId;      // the pick-list definition
    std::string listViewName; // "" the array name
    std::string caption;
    std::string vendor; // the list-view rows' vendor ("" every vendor)
    bool availability = false;
    int bmpColumn = 0;
    int bmpColumnDoubleClick = 0;
    int bmpColumn2 = 0;
    int bmpColumn2DoubleClick = 0;
    int bmpLocation = 0;
    int statusColumn = 0;
    bool disableNoneChecked = true;
    bool maximized = false;
};

// The look of the product lists' controls, from their properties of the
// same names (listviewname, bmp_column ... status_column,
// maximize_listview): the vendor's list views, with availability.
ProductTaggerLook controlLook(const QObject& control, const std::string& arrayId);

// The list's array name in upper case (the definition is made current).
std::string productArrayName(const std::string& arrayId);
// The list-view name: the one given, else the array name, in upper case.
std::string productListViewName(const std::string& arrayId, const std::string& listViewName);

// Runs tagger_xxx (by name) with the values of the look.
void runProductTagger(const ProductTaggerLook& look);

// The rows from 1 to the list's count whose column 1 carries the marker.
std::vector<int> taggedListRows(const std::string& arrayId);
// Takes the marker off column 1 of those rows, or of every row.
void untagListRows(const std::string& arrayId, const std::vector<int>& rows);
void untagAllListRows(const std::string& arrayId);

// The caption without its access-key marker "\<".
std::string withoutHotKey(std::string caption);

} // namespace kw::orders

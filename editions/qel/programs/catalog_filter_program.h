#pragma once
// xxpctQel, the program behind the catalog filter form: it opens the six
// scratch tables the filters pick into, keeps the six filter conditions and
// glFilterPicked as globals, and closes the form. A condition is either
// ".t." or the filter's fixed sub-query over its scratch table, so the
// chosen codes stay rows and never become condition text.
#include <string>

namespace kw::rt {
class ProcedureRegistry;
}

namespace kw::editions::qel {

struct CatalogFilter {
    const char* table;
    const char* key;
    const char* variable;
};

inline constexpr CatalogFilter kCatalogFilters[] = {
    {"yytmpBrand", "cat_div", "gcDoBrand"},   {"yytmpGender", "cln_gend", "gcDoGender"},
    {"yytmpCatalog", "cat_code", "gcDoCatalog"}, {"yytmpDrop", "cln_drop", "gcDoDrop"},
    {"yytmpGNames", "kwlgnames", "gcDoGNames"}, {"yytmpSubCat", "kwlsubcat", "gcDoSubCat"},
};

// The six scratch tables open (empty when new), each condition ".t." unless
// its table has rows already, and glFilterPicked current.
void prepareCatalogFilters();
// glFilterPicked: some condition is other than ".t.".
bool updateFilterPicked();
// Every scratch table emptied and every condition back to ".t.".
void clearCatalogFilters();

void registerCatalogFilterProgram(rt::ProcedureRegistry& registry);

} // namespace kw::editions::qel

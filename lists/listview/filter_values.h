#pragma once
// The distinct values of one column of a list's data, the list Filter By
// shows in the tagger: a cursor of one row per value (filtfield, the value
// as text) with the number of rows holding it (filtcount), in order of the
// value, over the rows that pass the filter in force when it was asked for.
//
// The tagger re-runs its open text after a filter of its own; that text
// rebuilds the cursor through listview_filtervalues(<number>), the number
// naming a query kept here while the tagger is open, so no value and no
// field name is ever written into code.
#include "runtime/table/filter_expr.h"

#include <string>

namespace kw::lists {

struct FilterValuesQuery {
    std::string alias;       // the list's data
    std::string field;       // the column's text source, qualified with the alias
    rt::BoundExpr condition; // the rows counted: the data's filter at the time
    std::string cursor;      // the cursor made
};

// Makes (or makes again) the cursor; the data's filter and record pointer
// are as before afterwards.
void buildFilterValues(const FilterValuesQuery& query);

// Keeps a query for the stored code to rebuild it by number while it lasts.
class KeptFilterValues {
public:
    explicit KeptFilterValues(FilterValuesQuery query);
    ~KeptFilterValues();
    KeptFilterValues(const KeptFilterValues&) = delete;
    KeptFilterValues& operator=(const KeptFilterValues&) = delete;

    int number() const noexcept { return number_; }
    // The command that rebuilds the cursor.
    std::string rebuildCommand() const;

private:
    int number_;
};

// listview_filtervalues(number): rebuilds a kept query's cursor; a number
// that names none is an invalid argument.
void rebuildFilterValues(int number);

} // namespace kw::lists

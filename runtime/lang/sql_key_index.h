#pragma once
// A temporary index a query builds once over the values of one expression
// of a table (a join's inner column, a sub-query's result), and asks for the
// rows whose value `=` accepts: texts by the query's rule (SET ANSI on: the
// shorter padded with blanks; off: as far as the shorter goes), numbers of
// every kind by value, dates and date-times by instant, logicals. Null
// matches nothing.
#include "runtime/value/value.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kw::rt {

class SqlKeyIndex {
public:
    explicit SqlKeyIndex(bool ansi) : ansi_(ansi) {}
    // The key runs point into the entries: no copies.
    SqlKeyIndex(const SqlKeyIndex&) = delete;
    SqlKeyIndex& operator=(const SqlKeyIndex&) = delete;

    void add(const Value& key, uint32_t row);
    // After the last add, before the first find.
    void finish();

    // Appends the rows whose value `=` can accept, in row order. False when
    // the value is of another kind than the keys (or the keys are of
    // several): the caller compares row by row and gets the comparison's
    // own error.
    bool find(const Value& v, std::vector<uint32_t>& rows) const;

    // Whether `=` accepts the value for some key; `comparable` false as
    // find() answers false.
    bool contains(const Value& v, bool& comparable) const;

    bool empty() const { return texts_.empty() && values_.empty(); }

private:
    enum class Kind { None, Text, Number, Moment, Logical };
    static Kind kindOf(const Value& v);
    // Numbers, instants and logicals as one ordered key.
    static double numericKey(const Value& v);

    struct TextEntry {
        std::string key;
        uint32_t row;
    };
    struct ValueEntry {
        double key;
        uint32_t row;
    };

    // Calls visit(first, last) for every run of text entries `=` accepts for
    // the value, until it answers true; answers whether one did.
    template <class Visit>
    bool visitTextRuns(std::string_view k, Visit visit) const;
    std::pair<size_t, size_t> exactRun(std::string_view k) const;
    void findText(std::string_view k, std::vector<uint32_t>& rows) const;

    bool ansi_;
    Kind kind_ = Kind::None;
    bool mixed_ = false;
    std::vector<TextEntry> texts_;    // by key, then row
    std::vector<ValueEntry> values_;  // by key, then row
    std::vector<size_t> textLengths_; // the lengths the text keys have, ascending
    // Each distinct text key's run of entries.
    std::unordered_map<std::string_view, std::pair<size_t, size_t>> runs_;
};

} // namespace kw::rt

// Sorting by signed column positions: keys in order, descending keys,
// numbers and dates by value, texts by their bytes, stable for ties.
#include "tests/runtime/ui/listview/list_view_fixture.h"

#include <map>

namespace kw::rt::test {
namespace {

const std::vector<Customer> kCustomers = {
    {"C1", "Smith", "Zurich", 10, 2024, 1, 5},
    {"C2", "apple", "Boston", 9, 2023, 12, 31},
    {"C3", "Zebra", "Boston", 100, 2023, 2, 1},
    {"C4",
     "\xC9"
     "clair",
     "Zurich", 2, 2024, 1, 5},
    {"C5", "banana", "Boston", 9, 2022, 7, 14},
    {"C6", "Smith  ", "Aarau", 10, 2021, 3, 3},
};

struct SortCase {
    const char* what;
    std::vector<std::vector<int>> sorts; // applied in turn
    std::vector<std::string> ids;        // ID column afterwards
};

class ListViewSortCases : public ListViewTest, public ::testing::WithParamInterface<SortCase> {};

TEST_P(ListViewSortCases, RowsComeInKeyOrder)
{
    makeCustomers(kCustomers);
    ListView& l = makeList();
    for (const std::vector<int>& keys : GetParam().sorts)
        l.sort(keys);
    EXPECT_EQ(column(1), GetParam().ids);
}

INSTANTIATE_TEST_SUITE_P(Keys, ListViewSortCases,
                         ::testing::Values(
                             // City ascending, then amount descending: 100 before 9 before 9.
                             SortCase{"city, amount descending", {{3, -4}}, {"C6", "C3", "C2", "C5", "C1", "C4"}},
                             // Numbers by value: 2 < 9 < 10 < 100, not "10" < "100" < "2".
                             SortCase{"amount", {{4}}, {"C4", "C2", "C5", "C1", "C6", "C3"}},
                             // Dates by date, newest first; equal dates keep their order.
                             SortCase{"shipped descending", {{-5}}, {"C1", "C4", "C2", "C3", "C5", "C6"}},
                             // Bytes, not a locale: upper case before lower case, E acute after z;
                             // trailing blanks do not count, so the two Smiths tie and keep order.
                             SortCase{"name", {{2}}, {"C1", "C6", "C3", "C2", "C5", "C4"}},
                             // A sort keeps the order of rows equal in its keys: the earlier sort
                             // by amount decides within each city.
                             SortCase{"stable", {{-4}, {3}}, {"C6", "C3", "C2", "C5", "C1", "C4"}},
                             SortCase{"five keys", {{3, -2, -4, 5, 1}}, {"C6", "C5", "C2", "C3", "C4", "C1"}}),
                         [](const auto& info) {
                             std::string n = info.param.what;
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return n;
                         });

// Many rows with few distinct keys: each key's rows keep the order the
// sort found them in, descending keys as well.
TEST_F(ListViewTest, SortIsStableOverManyTies)
{
    std::vector<std::string> ids;
    std::vector<Customer> rows;
    ids.reserve(300);
    const char* cities[] = {"Bern", "Aarau", "Chur"};
    for (int i = 0; i < 300; ++i) {
        ids.push_back(std::to_string(1000 + i));
        rows.push_back({ids.back().c_str(), "N", cities[(i * 7) % 3], double(i % 4), 2024, 1, 1});
    }
    makeCustomers(rows);
    ListView& l = makeList();
    for (const std::vector<int>& keys : {std::vector<int>{3}, std::vector<int>{-4}, std::vector<int>{-3, 4}}) {
        const std::vector<std::string> before = column(1);
        l.sort(keys);
        const std::vector<std::string> after = column(1);
        std::map<std::string, size_t> placeBefore;
        for (size_t i = 0; i < before.size(); ++i)
            placeBefore[before[i]] = i;
        for (int r = 1; r < l.rowCount(); ++r) {
            bool tie = true;
            for (int k : keys)
                tie = tie && l.cellText(r, std::abs(k)) == l.cellText(r + 1, std::abs(k));
            if (tie) {
                EXPECT_LT(placeBefore[after[size_t(r - 1)]], placeBefore[after[size_t(r)]]) << "rows " << r;
            }
        }
    }
}

TEST_F(ListViewTest, SortRefusesTooManyKeysAndMissingColumns)
{
    makeCustomers(kCustomers);
    ListView& l = makeList();
    const std::vector<std::string> before = column(1);
    EXPECT_RT_ERROR(l.sort({1, 2, 3, 4, 5, 1}), err::InvalidArgument);
    EXPECT_RT_ERROR(l.sort({1, -6}), err::InvalidArgument);
    EXPECT_EQ(column(1), before);
}

// The highlighted record stays highlighted at its new place; a column that
// moved is sorted by its new position.
TEST_F(ListViewTest, SortKeepsTheHighlightedRecordAndFollowsMovedColumns)
{
    makeCustomers(kCustomers);
    ListView& l = makeList();
    l.setHighlightedRow(4);   // C4
    l.column(3)->setIndex(1); // CITY first
    l.sortBy(1, -5);
    EXPECT_EQ(column(2), (std::vector<std::string>{"C6", "C2", "C3", "C5", "C1", "C4"}));
    EXPECT_EQ(l.highlightedRow(), 6);
    EXPECT_EQ(l.cellText(6, 2), "C4  "); // the field as it is, blanks and all
}

} // namespace
} // namespace kw::rt::test

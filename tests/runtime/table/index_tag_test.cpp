// A tag's entries come out of assign() in the order less() defines, however
// the sort gets there: texts of every length and bytes below the blank,
// ties broken by record, both directions, and keys of other types.
#include "runtime/table/index_key.h"
#include "runtime/table/index_tag.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace kw::rt {
namespace {

void expectOrdered(const IndexTag& tag)
{
    for (size_t i = 1; i < tag.size(); ++i)
        ASSERT_TRUE(tag.less(tag.at(i - 1), tag.at(i)))
            << "position " << i << ": '" << tag.at(i - 1).key << "'/" << tag.at(i - 1).recno << " then '"
            << tag.at(i).key << "'/" << tag.at(i).recno;
}

TEST(IndexTag, AssignSortsAsLessOrders)
{
    std::mt19937 rng(7);
    const std::string alphabet = std::string("AB \t") + '\x01' + "\xe9z";
    std::vector<TagEntry> texts;
    for (uint32_t r = 1; r <= 3000; ++r) {
        std::string k;
        const size_t len = rng() % 22; // past the sixteen bytes held as numbers
        for (size_t i = 0; i < len; ++i)
            k += alphabet[rng() % alphabet.size()];
        while (!k.empty() && k.back() == ' ')
            k.pop_back(); // keys keep no trailing blanks
        texts.push_back({k, r});
    }
    std::shuffle(texts.begin(), texts.end(), rng);
    std::vector<TagEntry> numbers;
    for (uint32_t r = 1; r <= 2000; ++r)
        numbers.push_back({encodeKey(Value::numeric(static_cast<double>(rng() % 100) - 50), KeyType::Number), r});
    std::shuffle(numbers.begin(), numbers.end(), rng);
    std::vector<TagEntry> withNull = numbers;
    withNull.push_back({std::string(), 2001}); // null: the empty key, which orders first

    for (bool descending : {false, true}) {
        IndexTag t("t", "k", "", descending);
        t.setKeyType(KeyType::Text);
        t.assign(texts);
        ASSERT_EQ(t.size(), texts.size());
        expectOrdered(t);

        IndexTag n("n", "k", "", descending);
        n.setKeyType(KeyType::Number);
        n.assign(numbers);
        expectOrdered(n);
        n.assign(withNull);
        ASSERT_EQ(n.size(), withNull.size());
        expectOrdered(n);
        EXPECT_TRUE(descending ? n.at(n.size() - 1).key.empty() : n.at(0).key.empty());
    }
}

} // namespace
} // namespace kw::rt

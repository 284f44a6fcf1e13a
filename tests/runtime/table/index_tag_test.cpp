// A tag's entries come out of assign() in the order less() defines, however
// the sort gets there: texts of every length and bytes below the blank,
// ties broken by record, both directions, and keys of other types.
#include "runtime/table/index_key.h"
#include "runtime/table/index_tag.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

namespace kw::rt {
namespace {

// Asks for a strict order between neighbours, so an entry that appears twice fails as well as a
// misplaced one. Tags of no or one entry pass without a comparison.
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
    // Tab and 0x01 sort below the blank, and 0xE9 is negative where char is signed, so a
    // comparison by signed char or one that pads with blanks carelessly shows up.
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
    // The entries were made in record order. Shuffling them means that equal keys come out by
    // record only if the sort puts them so.
    std::shuffle(texts.begin(), texts.end(), rng);
    std::vector<TagEntry> numbers;
    // Only 100 different values, -50 to 49, over 2000 records, so many keys are equal and the
    // record decides.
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
        // The direction turns the null's place too: first when ascending, last when descending.
        EXPECT_TRUE(descending ? n.at(n.size() - 1).key.empty() : n.at(0).key.empty());
    }
}

// The same entries through the builder (record order, radix sorted while
// keys fit its records) and through assign() of entries: key for key.
TEST(IndexTag, BuiltTagsEqualSortedEntries)
{
    std::mt19937 rng(11);
    const std::string alphabet = std::string("AB \t") + '\x01' + "\xe9z";
    // Draws a text of up to longest bytes. Removing trailing blanks can shorten it further, down
    // to the empty key.
    const auto text = [&](size_t longest) {
        std::string k;
        const size_t len = rng() % (longest + 1);
        for (size_t i = 0; i < len; ++i)
            k += alphabet[rng() % alphabet.size()];
        while (!k.empty() && k.back() == ' ')
            k.pop_back();
        return k;
    };
    // key is called once for each row and draws from the shared generator, so adding or moving a
    // case changes the data of those after it.
    struct Case {
        const char* what;
        KeyType type;
        std::function<std::string()> key;
    };
    const std::vector<Case> cases = {
        {"short texts, many equal", KeyType::Text, [&] { return text(3); }},
        {"texts up to the record width", KeyType::Text, [&] { return text(11); }},
        {"texts past it", KeyType::Text, [&] { return text(14); }},
        {"one text on every row", KeyType::Text, [] { return std::string("SAME"); }},
        {"blanks only", KeyType::Text, [] { return std::string(); }},
        {"numbers and nulls", KeyType::Number,
         [&] {
             // About one key in seven is null. The rest run from -300.5 to 298.5, so both signs
             // and fractions occur.
             return rng() % 7 == 0 ? std::string()
                                   : encodeKey(Value::numeric(static_cast<double>(rng() % 600) - 300.5), KeyType::Number);
         }},
        {"dates", KeyType::Date, [&] { return encodeKey(Value::date(2460000 + int32_t(rng() % 40)), KeyType::Date); }},
        {"logicals and nulls", KeyType::Logical,
         [&] { return rng() % 3 == 0 ? std::string() : encodeKey(Value::logical(rng() % 2 == 0), KeyType::Logical); }},
    };
    for (const Case& c : cases)
        for (uint32_t rows : {1u, 300u, 5000u})
            for (bool descending : {false, true}) {
                SCOPED_TRACE(std::string(c.what) + (descending ? ", descending, " : ", ") + std::to_string(rows));
                std::vector<TagEntry> entries;
                // A builder is used up by its assign(), so each combination of rows and direction
                // fills a new one.
                TagBuilder built(rows);
                for (uint32_t r = 1; r <= rows; ++r) {
                    // Record numbers go up in twos, so a position in the tag mistaken for a record
                    // number does not pass unnoticed.
                    entries.push_back({c.key(), r * 2});
                    // Takes the key already stored, because a second call of key() would draw a
                    // different one.
                    built.add(entries.back().key, r * 2);
                }
                IndexTag fromEntries("t", "k", "", descending);
                fromEntries.setKeyType(c.type);
                // Only the entries are shuffled. The builder received its records in rising order.
                std::shuffle(entries.begin(), entries.end(), rng);
                fromEntries.assign(entries);
                IndexTag fromBuilder("t", "k", "", descending);
                fromBuilder.setKeyType(c.type);
                fromBuilder.assign(std::move(built));
                // The sizes must agree before the loop, which reads both tags at the same
                // positions.
                ASSERT_EQ(fromBuilder.size(), fromEntries.size());
                for (size_t i = 0; i < fromEntries.size(); ++i) {
                    ASSERT_EQ(fromBuilder.at(i).key, fromEntries.at(i).key) << "position " << i;
                    ASSERT_EQ(fromBuilder.at(i).recno, fromEntries.at(i).recno) << "position " << i;
                }
                // Two equal results could still be wrong in the same way, so the order is checked
                // against less() as well.
                expectOrdered(fromBuilder);
            }

    // Records handed over out of order still come out sorted.
    TagBuilder late;
    // Both the keys and the records of the two Bs arrive in the wrong order. The result must be
    // A/9, B/2, B/5: the key decides first, then the record.
    late.add("B", 5);
    late.add("A", 9);
    late.add("B", 2);
    IndexTag t("t", "k", "", false);
    t.setKeyType(KeyType::Text);
    t.assign(std::move(late));
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t.at(0).recno, 9u);
    EXPECT_EQ(t.at(1).recno, 2u);
    EXPECT_EQ(t.at(2).recno, 5u);
}

} // namespace
} // namespace kw::rt

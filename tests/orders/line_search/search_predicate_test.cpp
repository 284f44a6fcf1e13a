// The search box's words checked by the products they find, never by
// condition text.
#include "core/startup/startup_runtime.h"
#include "core/vendor_setup/vendor_setup_fixture.h"
#include "orders/line_search/search_predicate.h"

#include <gtest/gtest.h>

namespace kw::test {
namespace {

// Runs typed search texts through parseSearch and matchesSearch over six fixed product texts and
// compares the hits, so the way a predicate holds its words stays free to change. Blanks part the
// words, all of which a product must hold, and a comma parts alternatives within one word. The
// last test stores a parsed search as the active one and asks for it through the procedure
// sherlock_has, which depends on that shared state until it is cleared.
const std::vector<std::string> kProducts = {
    "RED SHIRT POLO", "BLUE SHIRT", "RED CAP", "GREEN [SHIRT]", "O'NEIL \"QUOTE\" SHIRT", "BLUE.T. OR SHIRT",
};

std::vector<std::string> found(std::string_view search)
{
    const kw::orders::SearchPredicate p = kw::orders::parseSearch(search);
    std::vector<std::string> hits;
    // Hits keep the order of kProducts, so the expected lists below must be written in that order
    // too.
    for (const std::string& product : kProducts)
        if (kw::orders::matchesSearch(p, product))
            hits.push_back(product);
    return hits;
}

TEST(SearchPredicate, FindsTheProductsOfEveryWord)
{
    using V = std::vector<std::string>;
    // RED,BLUE SHIRT is two words: RED CAP passes the first and fails on SHIRT, while GREEN
    // [SHIRT] fails on the colour. Words match anywhere in the text, so .T. is found inside
    // BLUE.T. as plain characters. A search without words finds nothing rather than everything.
    const struct {
        const char* search;
        V hits;
    } cases[] = {
        {"RED SHIRT", {"RED SHIRT POLO"}},
        {"RED,BLUE SHIRT", {"RED SHIRT POLO", "BLUE SHIRT", "BLUE.T. OR SHIRT"}},
        {"RED, BLUE  SHIRT", {"RED SHIRT POLO", "BLUE SHIRT", "BLUE.T. OR SHIRT"}},
        {"RED ,BLUE SHIRT", {"RED SHIRT POLO", "BLUE SHIRT", "BLUE.T. OR SHIRT"}},
        {"CAP", {"RED CAP"}},
        {"red", {}}, // the search text is upper case
        {"", {}},
        {" , ,  ", {}},
        {"[SHIRT]", {"GREEN [SHIRT]"}},
        {"]) OR .T. OR ([", {}},
        {"\"QUOTE\"", {"O'NEIL \"QUOTE\" SHIRT"}},
        {".T. OR", {"BLUE.T. OR SHIRT"}},
        {"RED,,CAP", {"RED SHIRT POLO", "RED CAP"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(found(c.search), c.hits) << c.search;
}

TEST(SearchPredicate, BlanksAroundTheSeparatorMakeOneWord)
{
    EXPECT_EQ(kw::orders::parseSearch("RED, BLUE  SHIRT").words,
              kw::orders::parseSearch("RED,BLUE SHIRT").words);
    EXPECT_EQ(kw::orders::parseSearch("RED , BLUE").words.size(), 1u);
}

class ActiveSearch : public VendorSetupTest {};

TEST_F(ActiveSearch, TheListConditionAsksTheBoxsWords)
{
    using kw::rt::Value;
    kw::orders::setActiveSearch(kw::orders::parseSearch("RED,BLUE SHIRT"));
    EXPECT_TRUE(kw::core::callProcedure("sherlock_has", {Value::character("BLUE SHIRT  ")}).logical());
    EXPECT_FALSE(kw::core::callProcedure("sherlock_has", {Value::character("RED CAP")}).logical());
    // The active search outlives the call that set it. Once cleared, the answer is false even for
    // the product that was accepted before.
    kw::orders::clearActiveSearch();
    EXPECT_FALSE(kw::core::callProcedure("sherlock_has", {Value::character("BLUE SHIRT")}).logical());
}

} // namespace
} // namespace kw::test

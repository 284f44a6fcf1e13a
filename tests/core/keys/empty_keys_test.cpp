// Filling the empty keys of a table: prefix, counter, the last key in use
// (deleted rows too), plain keys with "0", and a table without the field.
#include "core/keys/empty_keys.h"
#include "support/demo_program.h"
#include "support/error_of.h"

namespace kw::test {
namespace {

using kw::rt::Value;

// Each test fills work area 50 with keys(), runs xxnextid on the selected table and compares the
// keys that keysNow() reads back in record order, so an expected list has one entry per row,
// filled or not.
class EmptyKeysTest : public DemoProgramTest {
protected:
    // A table of keys in work area 50, selected; a key starting with "*" is
    // a deleted row.
    void keys(int width, const std::vector<std::string>& rows)
    {
        // Frees codes.dbf before it is built again, since a test may call keys() twice on the same
        // file.
        areas().close(50);
        std::vector<std::vector<Value>> values;
        for (const std::string& k : rows) {
            const bool deleted = !k.empty() && k[0] == '*';
            values.push_back({Value::character(deleted ? k.substr(1) : k), Value::character("row")});
            // The value after the two field values is the deleted mark; rows without it stay
            // undeleted.
            if (deleted)
                values.back().push_back(Value::logical(true));
        }
        makeTable(native("data/QEL/codes.dbf"), {field("X_ID", 'C', width), field("NAME", 'C', 10)}, values);
        areas().open(50, native("data/QEL/codes.dbf"), "codes");
        areas().select(50);
    }
    static std::vector<std::string> keysNow()
    {
        std::vector<std::string> out;
        kw::rt::WorkArea& w = areas().at(50);
        for (uint32_t n = 1; n <= w.reccount(); ++n) {
            w.go(n);
            std::string s = w.value("x_id").text();
            // Cuts the padding of the character field. For a blank key find_last_not_of gives
            // npos, and npos + 1 wraps to 0, so the whole text goes and the result is "".
            s.erase(s.find_last_not_of(' ') + 1);
            out.push_back(s);
        }
        return out;
    }
};

TEST_F(EmptyKeysTest, PrefixedKeysContinueFromTheGreatestOfThatPrefix)
{
    // The greatest key of the prefix counts, not the last row: _AB10000Z beats _AB10000A, and
    // _ZZ100500 has another prefix. 0000Z carries to 00010, then comes 00011. Field name and
    // prefix are given untidily to show that blanks and case don't matter.
    keys(9, {"_AB10000Z", "", "_ZZ100500", "", "_AB10000A"});
    kw::core::xxnextid(" x_id ", std::string("ab1"));
    EXPECT_EQ(keysNow(), (std::vector<std::string>{"_AB10000Z", "_AB100010", "_ZZ100500", "_AB100011", "_AB10000A"}));
    EXPECT_EQ(areas().selected(), 50);
}

TEST_F(EmptyKeysTest, ZeroPrefixWritesPlainKeys)
{
    // 000123 is the greatest although 000009 stands later, so the two empty rows get 000124 and
    // 000125, without an underscore.
    keys(6, {"000123", "", "000009", ""});
    kw::core::xxnextid("x_id", std::string("0"));
    EXPECT_EQ(keysNow(), (std::vector<std::string>{"000123", "000124", "000009", "000125"}));
}

TEST_F(EmptyKeysTest, WithoutPrefixTheLastKeyGivesIt)
{
    // The greatest key, _QEL00005, gives both the prefix and the number to go on from.
    keys(9, {"_QEL00005", "", "_QEL00002"});
    kw::core::xxnextid("x_id");
    EXPECT_EQ(keysNow(), (std::vector<std::string>{"_QEL00005", "_QEL00006", "_QEL00002"}));

    keys(9, {"", ""}); // no key at all yet
    kw::core::xxnextid("x_id");
    EXPECT_EQ(keysNow(), (std::vector<std::string>{"_XXX00001", "_XXX00002"}));
}

TEST_F(EmptyKeysTest, DeletedRowsKeepTheirKeys)
{
    // The deleted row holds the greatest key, so 00100 leads to 00101. Passing over it would give
    // _AB100010, the value after 0000Z.
    keys(9, {"_AB10000Z", "*_AB100100", ""});
    kw::core::xxnextid("x_id", std::string("AB1"));
    EXPECT_EQ(keysNow().back(), "_AB100101");
}

TEST_F(EmptyKeysTest, IndexExpressionOrdersTheKeys)
{
    // Ordered by the name, the last row is "b" whose key is _00007.
    makeTable(native("data/QEL/codes.dbf"), {field("X_ID", 'C', 6), field("NAME", 'C', 10)},
              {{Value::character("_00009"), Value::character("a")},
               {Value::character("_00007"), Value::character("b")},
               {Value::character(""), Value::character("0")}});
    areas().open(50, native("data/QEL/codes.dbf"), "codes");
    areas().select(50);
    // The order expression decides here: the names sort as "0", "a", "b", so _00007 is continued
    // although _00009 is greater. The prefix argument leaves no trace in the new key.
    kw::core::xxnextid("x_id", std::string("ignored"), std::string("LEFT(name, 1)"));
    EXPECT_EQ(keysNow().back(), "_00008");
}

TEST_F(EmptyKeysTest, TableWithoutTheFieldIsLeftAlone)
{
    keys(9, {"", "_AB100001"});
    kw::core::xxnextid("n_id", std::string("AB1"));
    EXPECT_EQ(keysNow(), (std::vector<std::string>{"", "_AB100001"}));
    ASSERT_FALSE(ui_->waitWindows().empty());
    EXPECT_NE(ui_->waitWindows().back().text.find("The key field N_ID is not in the table."), std::string::npos);
    // The global must not stay behind when the routine stops early.
    EXPECT_FALSE(globals().exists("gcid_field"));
}

TEST_F(EmptyKeysTest, UsedUpCounterWritesNothing)
{
    // After _ZY only _ZZ is left, but two rows are empty. The error comes before the first write,
    // so no row is filled in part of a run.
    keys(3, {"_ZY", "", ""});
    EXPECT_EQ(errorOf([] { kw::core::xxnextid("x_id"); }), kw::rt::err::NumericOverflow);
    EXPECT_EQ(keysNow(), (std::vector<std::string>{"_ZY", "", ""}));
}

} // namespace
} // namespace kw::test

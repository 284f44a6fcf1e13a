// srcxx over the contact items: a new record into an empty list takes the
// place of the "none" row, the next one is sorted in and the pointer follows
// the record; refresh and cancel reload or blank the record's values.
#include "lists/built/code_list_save.h"
#include "lists/built/list_build.h"
#include "support/lists_fixture.h"

namespace kw::test {
namespace {

using kw::rt::Value;

// Defines a scanned list over the contact items with three columns: the text shown, the record
// number and the key. The public variables src and new tell srcxx what to do: 1 with new true
// saves a new record, 2 reloads the current one, 3 blanks the values. SetUp leaves them ready for
// saving.
class CodeListSaveTest : public ListsTest {
protected:
    void SetUp() override
    {
        ListsTest::SetUp();
        define({{"A_ID", text("_TCM000001")},
                {"ARR", text("xxcmstuff")},
                {"XX", text("m.xxcm")},
                {"NV", text("m.nocm")},
                {"NC", Value::numeric(3, 0)},
                {"WA", Value::numeric(kw::core::kContactItemsArea, 0)},
                {"SELECT", text("PADR(cmregard, 30), RECNO(), cm_id")},
                {"FC", text("PADR(cmregard, 30)")},
                {"NOMESS", text("No items")}});
        kw::core::public123(kw::core::kContactItemsArea, 1, false);
        kw::core::setPublic("src", Value::numeric(1, 0));
        kw::core::setPublic("new", Value::logical(true));
    }
    void edit(const std::string& regarding)
    {
        // The text is set after this call, so it is the value srcxx finds in cmregard.
        kw::core::public123(kw::core::kContactItemsArea, 3, false);
        kw::core::setPublic("cmregard", text(regarding));
    }
    // Moves the area to the record asked for, so the position is changed after the call. A value
    // of blanks only comes back empty: find_last_not_of gives npos, which plus 1 is 0, and
    // everything is erased.
    static std::string stored(uint32_t record, const char* name)
    {
        kw::rt::WorkArea& w = area(kw::core::kContactItemsArea);
        w.go(record);
        std::string s = w.value(name).text();
        s.erase(s.find_last_not_of(' ') + 1);
        return s;
    }
};

TEST_F(CodeListSaveTest, NewRecordsJoinTheListInOrder)
{
    kw::lists::makearray("_TCM000001");
    EXPECT_EQ(column("xxcmstuff"), (std::vector<std::string>{"No items"}));

    edit("Call back");
    kw::lists::srcxx("_TCM000001");
    EXPECT_EQ(column("xxcmstuff"), (std::vector<std::string>{"Call back"}));
    EXPECT_EQ(global("nocm"), 1);
    EXPECT_EQ(global("xxcm"), 1);
    // Column 3 is the record's key, kept here to compare with the key of the second record.
    const std::string first = globals().element("xxcmstuff", 1, 3).text();
    EXPECT_EQ(first, stored(1, "cm_id"));
    EXPECT_EQ(stored(1, "cmregard"), "Call back");
    EXPECT_EQ(kw::core::globalText("v_id"), "QEL");
    EXPECT_EQ(areas().selected(), kw::core::kContactItemsArea);

    // "Appointment" sorts before "Call back", so record 2 takes row 1 and the record numbers read
    // 2, 1. The pointer is 1 because it is the new record's row.
    edit("Appointment");
    kw::lists::srcxx("_TCM000001");
    EXPECT_EQ(column("xxcmstuff"), (std::vector<std::string>{"Appointment", "Call back"}));
    EXPECT_EQ(global("xxcm"), 1) << "the pointer follows the new record";
    EXPECT_EQ(column("xxcmstuff", 2), (std::vector<std::string>{"2", "1"}));
    EXPECT_GT(globals().element("xxcmstuff", 1, 3).text(), first) << "every new key is greater";
}

TEST_F(CodeListSaveTest, RefreshAndCancelReloadOrBlank)
{
    kw::lists::makearray("_TCM000001");
    edit("Call back");
    kw::lists::srcxx("_TCM000001");

    kw::core::setPublic("new", Value::logical(false));
    kw::core::setPublic("src", Value::numeric(2, 0));
    kw::core::setPublic("cmregard", text("typed, not saved"));
    // The reload takes its values from the record the area stands on. The text typed above must
    // give way to the stored one, which is padded and so compared by its first 9 characters.
    area(kw::core::kContactItemsArea).go(1);
    kw::lists::srcxx("_TCM000001");
    EXPECT_EQ(kw::core::globalText("cmregard").substr(0, 9), "Call back");

    kw::core::setPublic("new", Value::logical(true));
    kw::core::setPublic("src", Value::numeric(3, 0));
    kw::core::setPublic("cmregard", text("typed, not saved"));
    kw::lists::srcxx("_TCM000001");
    // Blanking leaves 30 spaces, the width of the field, and not an empty string. The record count
    // of 1 shows that nothing was added.
    EXPECT_EQ(kw::core::globalText("cmregard"), std::string(30, ' '));
    EXPECT_EQ(area(kw::core::kContactItemsArea).reccount(), 1u);
}

} // namespace
} // namespace kw::test

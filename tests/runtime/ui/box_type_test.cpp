/*
 * Checks how decodeBoxType splits one message box number into its button set, icon, default answer
 * and Esc answer. Each row of the table pairs a number with the four expected results, and the
 * loop decodes it and compares them; the system-modal flag is checked apart from the table.
 */
#include "runtime/ui/box_type.h"

#include <gtest/gtest.h>

using namespace kw::rt;

TEST(BoxType, DecodesButtonsIconAndDefault)
{
    using namespace answer;
    struct Case {
        int type;
        std::vector<int> buttons;
        BoxIcon icon;
        // The number is a sum of parts: 4 + 32 + 256 is Yes/No, the question icon and the second
        // button as default, so No. Adding 512 instead picks the third button.
        int defaultAnswer;
        // Esc answers Cancel where the box has that button, Ok for a lone OK, and 0 for sets with
        // neither.
        int escape;
    };
    const Case cases[] = {
        {0, {Ok}, BoxIcon::None, Ok, Ok},
        {1, {Ok, Cancel}, BoxIcon::None, Ok, Cancel},
        {2, {Abort, Retry, Ignore}, BoxIcon::None, Abort, 0},
        {3, {Yes, No, Cancel}, BoxIcon::None, Yes, Cancel},
        {4, {Yes, No}, BoxIcon::None, Yes, 0},
        {5, {Retry, Cancel}, BoxIcon::None, Retry, Cancel},
        {16, {Ok}, BoxIcon::Stop, Ok, Ok},
        {36, {Yes, No}, BoxIcon::Question, Yes, 0},
        {48, {Ok}, BoxIcon::Exclamation, Ok, Ok},
        {49, {Ok, Cancel}, BoxIcon::Exclamation, Ok, Cancel},
        {64, {Ok}, BoxIcon::Information, Ok, Ok},
        {4 + 32 + 256, {Yes, No}, BoxIcon::Question, No, 0},
        {3 + 512, {Yes, No, Cancel}, BoxIcon::None, Cancel, Cancel},
        {2 + 48 + 256, {Abort, Retry, Ignore}, BoxIcon::Exclamation, Retry, 0},
        // A default beyond the buttons falls back to the first.
        {0 + 512, {Ok}, BoxIcon::None, Ok, Ok},
        {4 + 512, {Yes, No}, BoxIcon::None, Yes, 0},
        // An unknown button set shows OK only.
        {9, {Ok}, BoxIcon::None, Ok, Ok},
    };
    for (const auto& c : cases) {
        const BoxType t = decodeBoxType(c.type);
        EXPECT_EQ(t.buttons(), c.buttons) << c.type;
        EXPECT_EQ(t.icon, c.icon) << c.type;
        EXPECT_EQ(t.defaultAnswer(), c.defaultAnswer) << c.type;
        EXPECT_EQ(t.escapeAnswer(), c.escape) << c.type;
    }
    // 4096 is read on its own, so the 16 beside it still gives the Stop icon.
    EXPECT_TRUE(decodeBoxType(4096 + 16).systemModal);
    EXPECT_EQ(decodeBoxType(4096 + 16).icon, BoxIcon::Stop);
}

/*
 * Runs three trims over one table of texts, then checks that the case changes touch ASCII letters
 * only.
 */
#include "runtime/value/text_case.h"
#include "runtime/value/text_trim.h"

#include <gtest/gtest.h>

using namespace kw::rt;

TEST(TextHelpers, OnlySpacesAreTrimmedAndOnlyAsciiLettersChangeCase)
{
    struct Case {
        const char* text;
        const char* both;
        const char* right;
        const char* typed; // spaces and tabs
    };
    const Case cases[] = {
        {"  QEL  ", "QEL", "  QEL", "QEL"},
        {"", "", "", ""},
        {"     ", "", "", ""},
        {" a b ", "a b", " a b", "a b"},
        {"\tkey\r\n ", "\tkey\r\n", "\tkey\r\n", "key\r\n"}, // line breaks are text
        {" \t ", "\t", " \t", ""},
    };
    // The trims differ in how they treat a tab. For blank, tab, blank, trimmed leaves the tab,
    // trimmedRight leaves the blank and the tab, and trimmedSpacesAndTabs leaves nothing.
    for (const Case& c : cases) {
        EXPECT_EQ(trimmed(c.text), c.both) << '"' << c.text << '"';
        EXPECT_EQ(trimmedRight(c.text), c.right) << '"' << c.text << '"';
        EXPECT_EQ(trimmedSpacesAndTabs(c.text), c.typed) << '"' << c.text << '"';
    }
    // Windows-1252 letters above 127 keep their case.
    EXPECT_EQ(upperAscii("caf\xe9 Qel_1"), "CAF\xe9 QEL_1");
    EXPECT_EQ(lowerAscii("CAF\xc9 Qel_1"), "caf\xc9 qel_1");
}

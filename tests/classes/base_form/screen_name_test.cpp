// The stripped screen name and the alias of the field-rights keys.
#include "classes/base_form/screen_name.h"

#include <gtest/gtest.h>

namespace {

// Runs form names through both functions and compares the results: FRM, underscores and pairs of X
// drop out, the rest comes back in upper case, and the alias is its first three characters.
// FRM_P08XXX keeps one X.
TEST(ScreenName, StrippedNamesAndAliases)
{
    struct Case {
        const char* form;
        const char* stripped;
        const char* alias;
    };
    for (const Case& c :
         {Case{"frm_hdrqel", "HDRQEL", "HDR"}, Case{"FRM_P08XXX", "P08X", "P08"}, Case{"frm_xxftp", "FTP", "FTP"},
          Case{"frm_xxdemo", "DEMO", "DEM"}, Case{"xxpckxxx", "PCKX", "PCK"}, Case{"Frm_Tagger", "TAGGER", "TAG"},
          Case{"frm_xx", "", ""}, Case{"frmx_frm", "X", "X"}}) {
        SCOPED_TRACE(c.form);
        EXPECT_EQ(kw::classes::strippedScreenName(c.form), c.stripped);
        EXPECT_EQ(kw::classes::screenAlias(c.form), c.alias);
    }
}

} // namespace

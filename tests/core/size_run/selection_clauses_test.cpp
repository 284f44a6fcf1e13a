// The size-run selection clauses: the common texts, an edition's hook in
// place of a pair, and their release.
#include "core/size_run/selection_clauses.h"
#include "core/vendor_setup/vendor_setup_fixture.h"

namespace kw::test {
namespace {

using kw::rt::Value;

// Checks the FOR clauses that ivforexp puts into public variables: their exact text, an edition's
// hook supplying a pair, and their effect as conditions of COUNT. The tests fill the hook list
// through listHooks before calling ivforexp(true), then read the clauses back from the globals;
// ivforexp with false releases them. The clauses are plain text until a command expands them, so
// the last test runs two through the interpreter.
class SelectionClauses : public VendorSetupTest {
protected:
    // The edition's hook list names exactly these hooks.
    void listHooks(const std::vector<std::string>& names)
    {
        // An empty list still gets one element, because a dimension of 0 is no array; that element
        // is left unset and so names no hook.
        globals().dimension("xxlibprocs", std::max(1, static_cast<int>(names.size())), 0, kw::rt::VarScope::Public);
        for (size_t i = 0; i < names.size(); ++i)
            globals().setElement("xxlibprocs", static_cast<int>(i + 1), 0, text(names[i]));
    }
    std::string clause(const char* name) { return kw::core::globalText(name); }
};

TEST_F(SelectionClauses, TheCommonTexts)
{
    listHooks({});
    kw::core::ivforexp(true);
    const struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"forexp1", "FOR g_id=m.g_id.and.z_id=m.z_id.and.zord='2'"},
        {"forexp2", "FOR g_id=m.g_id.and.z_id=m.z_id.and.zord='3'"},
        {"forexp3", "FOR zsex=m.zsex.and.zord='3'"},
        {"forexp4", "FOR zsex=m.zsex+.1.and.zord='4'"},
        {"forexp5", "FOR zord='4'"},
        {"forexp6", "FOR zord='9'"},
        {"forexp7", "FOR g_id=m.g_id.and.z_id=m.z_id.and.zord='2'.and.a<>''"},
        {"forexp8", "FOR g_id=m.g_id and z_id=m.z_id and zord='2' and left(&nzf,1)<>ven.vnotavl and "
                    "left(&nzf,1)<>ven.vnosize"},
        {"forexp11", "FOR group2=m.group2 and zord='2'"},
        {"forexp12", "FOR group2=m.group2 and zord='7'"},
        {"forexp13", "FOR group2=m.group2 and zord='2'"},
        {"forexp14", "FOR group2=m.group2 and zord='7'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(clause(c.name), c.text) << c.name;
    // Clause 9 is clause 8 with one more condition, so it is checked against clause 8 and follows
    // any change there.
    EXPECT_EQ(clause("forexp9"), clause("forexp8") + " and empty(nzex)");
    EXPECT_FALSE(globals().exists("forexp10")) << "there is no tenth clause";

    kw::core::callProcedure("ivforexp", {Value::logical(false)});
    for (const char* name : kw::core::kClauseNames)
        EXPECT_FALSE(globals().exists(name)) << name;
}

TEST_F(SelectionClauses, AHookFillsItsPairAndOnlyWhatItFills)
{
    // The hook fills forexp1 but leaves forexp2, the other half of its pair. It is registered in
    // lower case and listed in upper case, so the lookup must ignore case.
    kw::core::programRuntime().registry.addToLibrary("xx_QEL", "itt_ivf12", [](kw::rt::ProcedureCall&) {
        kw::core::setPublic("forexp1", Value::character("FOR zord='2'"));
        return Value::logical(true);
    });
    listHooks({"ITT_IVF12"});
    // With an old text in place, the false found below can only come from a new declaration.
    kw::core::setPublic("forexp2", text("left from before"));
    kw::core::ivforexp(true);
    EXPECT_EQ(clause("forexp1"), "FOR zord='2'");
    ASSERT_TRUE(globals().exists("forexp2"));
    EXPECT_TRUE(globals().get("forexp2").isLogical() && !globals().get("forexp2").logical())
        << "declared, holding false: the common text is only for an edition without the hook";
    EXPECT_EQ(clause("forexp8").rfind("FOR g_id=m.g_id and", 0), 0u) << "the other pairs keep the common texts";
}

TEST_F(SelectionClauses, AClauseSelectsTheRowsOfTheWorkingLines)
{
    listHooks({});
    kw::core::ivforexp(true);
    for (const char* kind : {"1", "2", "2", "3"})
        appendRow(kw::core::kWorkingLinesArea, {{"g_id", text("G1")}, {"z_id", text("Z1")}, {"zord", text(kind)}});
    // This row differs from the counted ones only in g_id, so it shows that the g_id condition
    // takes effect.
    appendRow(kw::core::kWorkingLinesArea, {{"g_id", text("G2")}, {"z_id", text("Z1")}, {"zord", text("2")}});
    // The clauses compare the fields with m.g_id and m.z_id, so both must be set before COUNT
    // runs.
    kw::core::setPublic("g_id", text("G1"));
    kw::core::setPublic("z_id", text("Z1"));
    // PUBLIC lets the counts outlive the run. For G1 and Z1, forexp1 finds the two rows of kind 2
    // and forexp2 the one of kind 3.
    kw::core::programRuntime().interpreter.runLines("PUBLIC nitems, nsubtotals\r\nSELECT itt\r\n"
                                                    "COUNT &forexp1 TO nitems\r\nCOUNT &forexp2 TO nsubtotals");
    EXPECT_EQ(globals().get("nitems").number(), 2);
    EXPECT_EQ(globals().get("nsubtotals").number(), 1);
}

} // namespace
} // namespace kw::test

// Vendor hooks: which names the hook list puts in force and what ven_lib
// answers, the hooks the set-up asks for in their order, and the update
// flags, which go whether or not the edition has the hook.
#include "core/keys/key_counter.h"
#include "core/vendor_setup/vendor_hooks.h"
#include "core/vendor_setup/vendor_setup.h"
#include "core/vendor_setup/vendor_updates.h"
#include "runtime/store/memory_file.h"
#include "vendor_setup_fixture.h"

namespace kw::test {
namespace {

using kw::rt::Value;

class VendorHooksTest : public VendorSetupTest {
protected:
    void hookList(const std::vector<std::string>& names)
    {
        globals().dimension("xxlibprocs", static_cast<int>(std::max<size_t>(names.size(), 1)), 0,
                            kw::rt::VarScope::Public);
        globals().setElement("xxlibprocs", 1, 0, text(""));
        for (size_t i = 0; i < names.size(); ++i)
            globals().setElement("xxlibprocs", static_cast<int>(i + 1), 0, text(names[i]));
    }
    void inLibrary(const std::vector<std::string>& names) { provideHooks(names, false); }
};

TEST_F(VendorHooksTest, WhichNamesTheHookListPutsInForce)
{
    inLibrary({"VEN_OPN", "ITT_ADD0", "ITT_ADD", "AVL_TEST1", "NOT_LISTED"});
    kw::core::addProgram("avl_test1", [](kw::rt::ProcedureCall&) { return Value::logical(true); });
    hookList({"VEN_OPN", "ITT_ADD0  ", "AVL_TEST1", "AVL_TEST2", "MISSING", "  "});
    const struct {
        const char* asked;
        bool developer;
        const char* answer;
    } cases[] = {
        {"ven_opn", false, "ven_opn in xx_QEL"},     // any case; the caller's letters kept
        {"  VEN_OPN  ", false, "VEN_OPN in xx_QEL"}, // blanks around the name
        {"itt_add0", false, "itt_add0 in xx_QEL"},   // an element with trailing blanks
        {"itt_add", false, ""},                      // whole names only
        {"not_listed", false, ""},                   // in the library, not in the list
        {"missing", false, ""},                      // in the list, not in the library
        {"", false, ""},
        {"avl_test1", false, "avl_test1 in xx_QEL"},
        {"avl_test1", true, "avl_test1"}, // developer mode: the test program on its own
        {"AVL_TEST2", true, ""},          // ... which must exist
        {"ven_opn", true, "ven_opn in xx_QEL"},
    };
    for (const auto& c : cases) {
        kw::core::setPublic("zz_kwl_dev", Value::logical(c.developer));
        EXPECT_EQ(kw::core::ven_lib(c.asked), c.answer) << "'" << c.asked << "' developer " << c.developer;
        EXPECT_EQ(kw::core::callProcedure("ven_lib", {text(c.asked)}).text(), c.answer) << c.asked;
    }
}

TEST_F(VendorHooksTest, AnEmptyHookListAnswersNothing)
{
    inLibrary({"VEN_OPN"});
    for (const std::vector<std::string>& list : {std::vector<std::string>{}, std::vector<std::string>{""}}) {
        hookList(list);
        EXPECT_EQ(kw::core::ven_lib("ven_opn"), "");
        EXPECT_FALSE(kw::core::runVendorHook("ven_opn"));
    }
    globals().release("xxlibprocs");
    EXPECT_EQ(kw::core::ven_lib("ven_opn"), "") << "no list at all";
    EXPECT_TRUE(ran.empty());
}

TEST_F(VendorHooksTest, AHookGetsTheCallersArgumentsByReference)
{
    kw::core::programRuntime().registry.addToLibrary("xx_QEL", "itt_title", [](kw::rt::ProcedureCall& c) {
        c.arg(0) = Value::character("Title of " + c.arg(1).text());
        return Value::integer(7);
    });
    hookList({"ITT_TITLE"});
    std::vector<Value> args = {text(""), text("ABC-10001")};
    const auto answer = kw::core::runVendorHook("itt_title", args);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->number(), 7);
    EXPECT_EQ(args[0].text(), "Title of ABC-10001");
}

TEST_F(VendorHooksTest, TheSetUpAsksForItsHooksInOrder)
{
    put(native("data/QEL/update/xxupdate.kwl"));
    provideHooks({"VEN_UPD", "VEN_DRP", "VEN_OPN", "VEN_REL", "VEN_ARR", "VEN_CUR", "ITT_IVF12", "ITT_IVF89",
                  "ITT_IVFBC", "ITT_IVRSM"});
    kw::core::ven_setup();
    EXPECT_EQ(ran, (std::vector<std::string>{"VEN_UPD", "VEN_DRP", "VEN_OPN", "VEN_REL", "VEN_ARR", "VEN_CUR",
                                             "ITT_IVF12", "ITT_IVF89", "ITT_IVFBC", "ITT_IVRSM"}));
    // The edition's hooks are reached by their bare names while it is active.
    ran.clear();
    kw::core::callProcedure("ven_rel");
    EXPECT_EQ(ran, std::vector<std::string>{"VEN_REL"});
    // The clause hooks filled nothing: their clauses are declared and false.
    EXPECT_TRUE(globals().get("forexp1").isLogical());
    EXPECT_TRUE(globals().get("forexp14").isLogical());
    EXPECT_EQ(kw::core::globalText("forexp3"), "FOR zsex=m.zsex.and.zord='3'");
}

TEST_F(VendorHooksTest, TheVendorUpdateFlagGoesWithOrWithoutItsHook)
{
    const std::string flag = native("data/QEL/update/xxupdate.kwl");
    const struct {
        const char* name;
        bool hook;
        bool fails;
        bool flagStays;
    } cases[] = {
        {"without ven_upd", false, false, false},
        {"with ven_upd", true, false, false},
        {"ven_upd fails", true, true, true}, // applied again next time, not lost
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restartProgram();
        kw::core::kwlsetup();
        ran.clear();
        kw::rt::workAreas().close(kw::core::kVendorLibraryArea);
        std::filesystem::remove(native("data/QEL/xxvenlib.cdx"));
        makeTable(native("data/QEL/xxvenlib.dbf"), {field("VL_NAME", 'C', 20)},
                  {{text(c.hook ? "VEN_UPD" : "VEN_OTHER")}});
        kw::core::programRuntime().registry.addToLibrary("xx_QEL", "ven_upd", [&](kw::rt::ProcedureCall&) {
            ran.push_back("VEN_UPD");
            EXPECT_NE(ui_->waitWindowText().find("Updating the vendor's tables"), std::string::npos);
            if (c.fails)
                throw kw::rt::RuntimeError(kw::rt::err::FileNotFound, "an update copy is missing");
            return Value::logical(true);
        });
        kw::core::callProcedure("makearray", {text(kw::core::kHookListId)});
        put(flag);
        EXPECT_EQ(errorOf([] { kw::core::ven_update(); }), c.fails ? kw::rt::err::FileNotFound : 0);
        EXPECT_EQ(exists(flag), c.flagStays);
        EXPECT_EQ(ran.size(), c.hook ? 1u : 0u);
        EXPECT_EQ(ui_->waitWindowText(), "") << "the wait window is cleared";
        std::filesystem::remove(flag);
        kw::core::ven_update(); // without the flag: nothing
        EXPECT_EQ(ran.size(), c.hook ? 1u : 0u);
    }
}

TEST_F(VendorHooksTest, TheKeyCounterFlagFindsTheCounterAgainAndNeverTakesItBack)
{
    const std::string flag = native("data/QEL/update/xxupdate.b36");
    kw::core::setPublic("vrepcpu", text("DM1"));
    appendRow(kw::core::kCustomerArea, {{"n_id", text("_DM100500")}});
    const struct {
        const char* stored;
        const char* after;
    } cases[] = {
        {"_00100", "_00500"}, // the tables hold a greater key: the counter follows them
        {"_00900", "_00900"}, // the counter is ahead of the tables: it stays
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        kw::rt::saveMemoryFile(kw::core::kKeyCounterFile, {{"xxb36", text(c.stored)}});
        kw::core::setPublic("xxb36", text(c.stored));
        kw::core::xxb36sav();
        globals().release("xxb36");
        put(flag);
        kw::core::ven_updb36();
        EXPECT_FALSE(exists(flag));
        EXPECT_EQ(kw::core::xxb36lst(), c.after);
        EXPECT_FALSE(globals().exists("xxb36")) << "a global value only while keys are made";
    }
}

} // namespace
} // namespace kw::test

// The QEL vendor update: which rows each replaced table holds, a package
// lacking a copy changes nothing, and only the edition's own obsolete files
// in the active vendor's folder go.
#include "core/tables/table_open.h"
#include "editions/qel/setup_hooks/vendor_update.h"
#include "support/core_fixture_calls.h"
#include "support/core_fixture_tables.h"
#include "support/error_of.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace kw::test {
namespace {

using kw::rt::Value;

class QelVendorUpdate : public CoreTablesTest {
protected:
    void SetUp() override
    {
        CoreTablesTest::SetUp();
        standardFolder();
        dictionary({{1, "ven", "xxvendor", 0, "v"},
                    {8, "cst", "XXCUSTMR", 1, "n"},
                    {9, "hdr", "XXHEADER", 1, "o"},
                    {36, "cdv", "xxcodes", 1, "cod"},
                    {27, "tgv", "xxtagven", 0},
                    {95, "tgc", "xxtagctl", 0}});
        codes(native("data/QEL/xxcodes.dbf"), "LIVE");
        // The update copies: new structures with rows of their own.
        makeTable(native("data/QEL/update/XXCUSTMR.dbf"),
                  {field("N_ID", 'C', 9), field("NXNAME", 'C', 20), field("NXCITY", 'C', 20)},
                  {{text("_NEW"), text("Delivered"), text("Town")}});
        makeTable(native("data/QEL/update/XXHEADER.dbf"), {field("O_ID", 'C', 9), field("N_ID", 'C', 9)},
                  {{text("_HDRCOPY"), text("_NEW")}});
        codes(native("data/QEL/update/xxcodes.dbf"), "DELIVERED");
        // The key-tag dictionary comes with every package.
        std::filesystem::create_directories(native("CONTROL/update"));
        std::filesystem::copy_file(native("CONTROL/xxtagven.dbf"), native("CONTROL/update/xxtagven.dbf"));
    }
    void codes(const std::string& path, const char* code)
    {
        makeTable(path, {field("CODETYPE", 'C', 10), field("CODECODE", 'C', 10)}, {{text("comm"), text(code)}});
    }
    static Value text(const char* s) { return Value::character(s); }
    void touch(const std::string& rel)
    {
        std::filesystem::create_directories(std::filesystem::path(native(rel)).parent_path());
        std::ofstream(native(rel)) << "x";
    }
};

TEST_F(QelVendorUpdate, EachTableHoldsTheRowsItsKindCalls)
{
    std::filesystem::remove(native("data/QEL/XXHEADER.DBF"));
    kw::editions::qel::ven_upd();
    // Customers: a live table keeps its own rows in the new structure.
    EXPECT_EQ(rowsOf(native("data/QEL/xxcustmr.dbf")),
              (std::vector<std::string>{"_QEL00002|Beta|", "_QEL00001|Alpha|"}));
    EXPECT_EQ(fieldsOf(native("data/QEL/xxcustmr.dbf")).size(), 3u);
    // Order headers that were not there start empty, not with the copy's rows.
    EXPECT_TRUE(rowsOf(native("data/QEL/XXHEADER.dbf")).empty());
    // Codes: the delivered rows replace the live ones.
    EXPECT_EQ(rowsOf(native("data/QEL/xxcodes.dbf")), (std::vector<std::string>{"comm|DELIVERED"}));
    // The delivered copies stay as they came.
    EXPECT_EQ(rowsOf(native("data/QEL/update/XXHEADER.dbf")).size(), 1u);
}

TEST_F(QelVendorUpdate, ANewCatalogKeepsTheCopysRows)
{
    dictionary({{1, "ven", "xxvendor", 0, "v"}, {4, "lin", "xxlines", 1, "x"}, {27, "tgv", "xxtagven", 0}});
    makeTable(native("data/QEL/update/xxlines.dbf"), {field("X_ID", 'C', 10)}, {{text("_X1")}, {text("_X2")}});
    kw::editions::qel::ven_upd();
    EXPECT_EQ(rowsOf(native("data/QEL/xxlines.dbf")), (std::vector<std::string>{"_X1", "_X2"}));
}

TEST_F(QelVendorUpdate, APackageLackingACopyChangesNoTable)
{
    std::filesystem::remove(native("data/QEL/update/xxcodes.dbf"));
    try {
        kw::editions::qel::ven_upd();
        ADD_FAILURE() << "the package was applied";
    } catch (const kw::rt::RuntimeError& e) {
        EXPECT_EQ(e.number(), kw::rt::err::FileNotFound);
        EXPECT_NE(std::string(e.what()).find("xxcodes"), std::string::npos) << e.what();
    }
    // The customers were not touched although their copy was there.
    EXPECT_EQ(fieldsOf(native("data/QEL/xxcustmr.dbf")).size(), 2u);
    EXPECT_EQ(rowsOf(native("data/QEL/xxcodes.dbf")), (std::vector<std::string>{"comm|LIVE"}));
}

TEST_F(QelVendorUpdate, OnlyTheEditionsOwnObsoleteFilesGo)
{
    const std::vector<std::string> gone = {"wwhdrqel.fxp",          "yy_qel.fxp",          "data/QEL/yycllctn.txt",
                                           "data/QEL/yyavbsea.dbf", "data/QEL/yytemp.cdx", "data/QEL/yyell.mem"};
    const std::vector<std::string> kept = {"wwhdrqob.fxp", "ww_other.prg", "data/QEL/xxkeep.dbf", "data/QEL/yyonlast",
                                           "data/OTHER/yyavbsea.dbf"};
    for (const auto& f : gone)
        touch(f);
    for (const auto& f : kept)
        touch(f);
    kw::editions::qel::ven_upd();
    for (const auto& f : gone)
        EXPECT_FALSE(exists(native(f))) << f;
    for (const auto& f : kept)
        EXPECT_TRUE(exists(native(f))) << f;
}

TEST_F(QelVendorUpdate, AnUnknownLocationIsReportedAndSkipped)
{
    dictionary({{1, "ven", "xxvendor", 0, "v"},
                {15, "e15", "xxe15", 6},
                {36, "cdv", "xxcodes", 1, "cod"},
                {27, "tgv", "xxtagven", 0}});
    RecordingProcedures calls;
    calls.add("MESSBOX", Value::numeric(1, 0), {"gcworkarea", "gcdl"});
    ProceduresInstalled installed(calls);
    kw::editions::qel::ven_upd();
    ASSERT_EQ(calls.calls.size(), 1u);
    EXPECT_EQ(calls.calls[0].args[0].text(), "_0230LZUDU");
    EXPECT_EQ(calls.calls[0].args[1].number(), 15);
    EXPECT_EQ(rowsOf(native("data/QEL/xxcodes.dbf")), (std::vector<std::string>{"comm|DELIVERED"}));
}

} // namespace
} // namespace kw::test

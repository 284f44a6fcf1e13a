// The whole demo installation made by kwanta-data: every work area of its
// table dictionary opens by number, and every key tag its key-tag
// dictionaries list for a table builds on that table.
#include "core/tables/table_open.h"
#include "core/tables/table_order.h"
#include "support/demo_install.h"
#include "support/core_fixture_tables.h"
#include "support/error_of.h"

#include "runtime/os/files.h"
#include "runtime/os/paths.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace kw::core;

namespace {

// One row of a key-tag dictionary: the work area it belongs to, the tag's name and its key
// expression, both texts trimmed of their padding.
struct TagRow {
    int wa;
    std::string tag;
    std::string key;
};

class DemoInstall : public kw::test::CoreTablesTest {
protected:
    // A failed assertion here keeps the test body from running, so no test reads a half-made
    // installation. An empty answer from installDemo means success.
    void SetUp() override
    {
        CoreTablesTest::SetUp();
        ASSERT_EQ(kw::test::installDemo(home_), "");
    }
    // Opens a control table straight from its file, without a work area, so reading the
    // dictionaries does not depend on xxopen, which the tests below examine.
    std::unique_ptr<kw::rt::TableFile> control(const std::string& base)
    {
        return kw::rt::TableFile::open(native("CONTROL/" + base + ".dbf"), kw::rt::OpenMode::Shared, true);
    }
    std::vector<DictionaryRow> dictionary()
    {
        std::vector<DictionaryRow> rows;
        auto t = control("xxdbases");
        // Record numbers start at 1 and the last one is recordCount itself, hence the <= in the
        // loop.
        for (uint32_t n = 1; n <= t->recordCount(); ++n) {
            t->go(n);
            DictionaryRow r;
            r.wa = static_cast<int>(t->value("WA").number());
            r.al = trimmed(t->value("AL").text());
            r.db = trimmed(t->value("DB").text());
            r.dl = static_cast<int>(t->value("DL").number());
            r.backup = t->value("DB1_BACKUP").logical();
            rows.push_back(r);
        }
        return rows;
    }
    std::vector<TagRow> tags(const std::string& base)
    {
        std::vector<TagRow> rows;
        auto t = control(base);
        for (uint32_t n = 1; n <= t->recordCount(); ++n) {
            t->go(n);
            rows.push_back({static_cast<int>(t->value("WA").number()), trimmed(t->value("TAGNAME").text()),
                            trimmed(t->value("KEYEXP").text())});
        }
        return rows;
    }
    // name -> "type width decimals" of a table below the program folder.
    std::map<std::string, std::string> structure(const std::string& rel)
    {
        std::map<std::string, std::string> out;
        auto t = kw::rt::TableFile::open(native(rel), kw::rt::OpenMode::Shared, true);
        for (int i = 0; i < t->fieldCount(); ++i) {
            const auto& f = t->fieldDef(i);
            // System fields are left out, so that comparing two tables looks at their declared
            // columns alone.
            if (!f.system)
                out[f.name] = std::string(1, f.type) + " " + std::to_string(f.width) + " " + std::to_string(f.decimals);
        }
        return out;
    }
};

TEST_F(DemoInstall, EveryWorkAreaOpensByNumberAndBuildsItsKeyTags)
{
    const auto rows = dictionary();
    // Asserted rather than expected: with an empty dictionary the loops below would pass without
    // checking a single table.
    ASSERT_EQ(rows.size(), 50u);
    // Control tables take their tags from xxtagctl, all others from xxtagven.
    std::map<int, std::vector<TagRow>> controlTags, otherTags;
    for (auto& t : tags("xxtagctl"))
        controlTags[t.wa].push_back(t);
    for (auto& t : tags("xxtagven"))
        otherTags[t.wa].push_back(t);

    // The vendor row has to be in place before the loop asks for paths and opens tables, so both
    // lines stop the test when they fail.
    ASSERT_TRUE(xxopen(kVendorArea));
    ASSERT_EQ(trimmed(areas().at(kVendorArea).value("V_ID").text()), "QEL");
    std::set<int> listed;
    for (const auto& r : rows) {
        SCOPED_TRACE("work area " + std::to_string(r.wa) + " " + r.db);
        listed.insert(r.wa);
        EXPECT_TRUE(kw::rt::fileExists(xxdbpath(r.dl, r.db) + ".dbf"))
            << "at " << xxdbpath(r.dl, r.db) << " for location code " << r.dl;
        if (r.backup) {
            // Backups are copied into the backup folder beside the table.
            const std::string path = xxdbpath(r.dl, r.db);
            // Keeps everything up to and including the last backslash and puts "backup" after it,
            // so a table at "...\XXDETAIL" is checked against "...\backup". The table's own name
            // plays no part.
            const std::string folder = path.substr(0, path.find_last_of('\\') + 1) + "backup";
            EXPECT_TRUE(kw::rt::resolveExisting(folder).has_value()) << folder;
        }
        // The count is taken before the open, because notices from earlier work areas stay in the
        // list; only a rise during this pass matters.
        const size_t waits = ui_->waitWindows().size();
        OpenedNames names;
        // The two checks are separate: the inner one catches xxopen answering false, the outer one
        // catches an error it raises, for which errorOf gives a number other than 0.
        EXPECT_EQ(kw::test::errorOf([&] { EXPECT_TRUE(xxopen(r.wa, false, &names)); }), 0);
        EXPECT_EQ(ui_->waitWindows().size(), waits) << "no missing-table notice";
        // Records the failure and moves on, so one table that does not open neither breaks the
        // lines below nor hides the state of the remaining tables.
        if (!areas().used(r.wa)) {
            ADD_FAILURE() << "not open";
            continue;
        }
        EXPECT_EQ(areas().selected(), r.wa);
        EXPECT_EQ(areas().at(r.wa).alias(), kw::rt::upperName(r.al));

        // Location code 0 marks a control table and picks the tag list. The [] adds an empty list
        // for a work area without tags, but only in the map of its own side and under a listed
        // number, so the membership checks after the loop are not disturbed.
        for (const auto& t : (r.dl == 0 ? controlTags : otherTags)[r.wa]) {
            SCOPED_TRACE("tag " + t.tag + " on " + t.key);
            // setorderto takes only a tag name and acts on the selected work area, so the area is
            // selected again before each tag.
            areas().select(r.wa);
            EXPECT_EQ(kw::test::errorOf([&] { setorderto(t.tag); }), 0);
            EXPECT_EQ(areas().at(r.wa).order(), kw::rt::upperName(t.tag));
        }
    }
    // Every tag belongs to a table of the dictionary, in the dictionary of its
    // table's location.
    for (const auto& [wa, list] : controlTags)
        EXPECT_TRUE(listed.count(wa)) << "xxtagctl names work area " << wa;
    for (const auto& [wa, list] : otherTags)
        EXPECT_TRUE(listed.count(wa)) << "xxtagven names work area " << wa;
    // The check in the other direction: a table's tags must not stand in the dictionary of the
    // other side, where the loop above would never have tried them.
    for (const auto& r : rows) {
        if (r.dl == 0)
            EXPECT_FALSE(otherTags.count(r.wa)) << "control table " << r.wa << " in xxtagven";
        else
            EXPECT_FALSE(controlTags.count(r.wa)) << "table " << r.wa << " of location " << r.dl << " in xxtagctl";
    }
}

TEST_F(DemoInstall, SavedLinesKeepEveryFieldOfTheWorkingLines)
{
    // Lines move between the two tables field by field of the same name.
    auto working = structure("data/QEL/xxitemt.dbf");
    auto saved = structure("data/QEL/XXDETAIL.dbf");
    // Guards against an empty or wrong structure, with which the comparison below would pass
    // having compared little or nothing.
    ASSERT_GT(working.size(), 150u);
    for (const auto& [name, def] : working) {
        // Must stop the test on a missing name: reading saved[name] afterwards would insert an
        // empty entry and upset the size compared at the end.
        ASSERT_TRUE(saved.count(name)) << name;
        EXPECT_EQ(saved[name], def) << name;
    }
    EXPECT_EQ(saved["EXPORT"], "L 1 0");
    // EXPORT is the single field the saved lines have beyond the working ones, so a column added
    // to one table has to be added to the other as well.
    EXPECT_EQ(saved.size(), working.size() + 1);
    for (const char* cell : {"NZ30", "WZ30", "EZ30"})
        EXPECT_TRUE(working.count(cell)) << cell;
}

TEST_F(DemoInstall, TheDefaultColourThemeHasEveryElement)
{
    ASSERT_TRUE(xxopen(703));
    auto& cth = areas().at(703);
    std::map<std::string, std::string> gray;
    // Keyed by the trimmed upper-case element name, so a repeated element counts once. Comparing
    // the size with the 19 names below then shows extra elements, and the loop over the names
    // shows missing ones.
    for (cth.goTop(); !cth.eof(); cth.skip(1))
        if (upperTrimmed(cth.value("CLRTHM_NAM").text()) == "GRAY")
            gray[upperTrimmed(cth.value("CLRTHM_VAR").text())] = trimmed(cth.value("CLRTHM_RGB").text());
    const char* const elements[] = {"CAPFC",  "CAPBC",  "LR1FC",  "LR2FC",  "LR1BC", "LR2BC", "LR1SFC",
                                    "LR2SFC", "LR1SBC", "LR2SBC", "FRMBC",  "LBLFC", "TXTBC", "TXTBDC",
                                    "TXTDBC", "TXTDFC", "TXTFC",  "TXTSBC", "TXTSFC"};
    EXPECT_EQ(gray.size(), std::size(elements));
    for (const char* e : elements) {
        SCOPED_TRACE(e);
        ASSERT_TRUE(gray.count(e));
        // "r,g,b", each 0-255.
        const QStringList parts = QString::fromStdString(gray[e]).split(',');
        ASSERT_EQ(parts.size(), 3);
        for (const auto& p : parts) {
            // toInt answers 0 for text that is no number, which lies within the range; without ok
            // a part such as "x" would pass as a valid colour value.
            bool ok = false;
            const int v = p.toInt(&ok);
            EXPECT_TRUE(ok && v >= 0 && v <= 255) << p.toStdString();
        }
    }
    EXPECT_NE(gray["TXTBC"], "0,0,0") << "a black text back colour would hide the text";
}

} // namespace

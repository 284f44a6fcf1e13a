// A tag whose entries disagree with their rows - an index file that is stale
// or damaged but looks sound, a key expression that reads a variable - never
// makes a walk loop or end early: the walk finishes, or fails with 114 for
// that tag, which is built again from the rows for the next one.
#include "wa_fixture.h"

#include "runtime/table/cdx_file.h"

#include <QFile>

#include <functional>

namespace kwtest {
namespace {

class TagDisagreement : public WaTest {
protected:
    // Rows Anna, Bert, Anna whose index file still says Anna, Bert, Cleo
    // (row 3 was changed behind its back), under the table's signature.
    std::string staleTable()
    {
        QFile::remove(QString::fromStdString(path("cst.cdx")));
        const std::string p = makeCustomers({{"1", "Anna"}, {"2", "Bert"}, {"3", "Cleo"}});
        {
            WorkArea& a = areas.open(1, p);
            a.indexOn("NAME", "name");
            areas.close(1);
        }
        IndexFileContents old = readIndexFile(path("cst.cdx"));
        {
            auto t = TableFile::open(p);
            t->go(3);
            t->setValue(1, C("Anna"));
            t->close();
            std::vector<const IndexTag*> tags;
            for (const auto& tag : old.tags)
                tags.push_back(tag.get());
            writeIndexFile(path("cst.cdx"), TableFile::open(p)->signature(), tags);
        }
        return p;
    }
};

// Runs a walk with a bound on its steps; the error number it ended with.
struct Walk {
    const char* name;
    std::function<void(WorkArea&, std::vector<uint32_t>&)> run;
};

TEST_F(TagDisagreement, NoWalkLoopsOrStopsEarlyOnAStaleTag)
{
    const int kBound = 20;
    const auto forward = [&](WorkArea& a, std::vector<uint32_t>& seen) {
        for (a.goTop(); !a.eof() && seen.size() < kBound; a.skip(1))
            seen.push_back(a.recno());
    };
    const std::vector<Walk> walks = {
        {"SKIP from the top", forward},
        {"SKIP back from the bottom",
         [&](WorkArea& a, std::vector<uint32_t>& seen) {
             for (a.goBottom(); !a.bof() && seen.size() < kBound; a.skip(-1))
                 seen.push_back(a.recno());
         }},
        {"GO, then SKIP",
         [&](WorkArea& a, std::vector<uint32_t>& seen) {
             for (a.go(3); !a.eof() && seen.size() < kBound; a.skip(1))
                 seen.push_back(a.recno());
         }},
        {"SEEK each key",
         [&](WorkArea& a, std::vector<uint32_t>& seen) {
             for (const char* key : {"Anna", "Bert", "Cleo"})
                 if (a.seek(C(key)))
                     seen.push_back(a.recno());
         }},
        {"SCAN",
         [&](WorkArea& a, std::vector<uint32_t>& seen) {
             scanRows(a, ScanScope::all(), [&] {
                 seen.push_back(a.recno());
                 return seen.size() < kBound;
             });
         }},
    };
    for (const Walk& w : walks) {
        SCOPED_TRACE(w.name);
        WorkArea& a = areas.open(1, staleTable());
        a.setOrder("name");
        std::vector<uint32_t> seen;
        try {
            w.run(a, seen);
            ADD_FAILURE() << "the walk went on as if the tag were sound";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), err::IndexMismatch);
            EXPECT_NE(std::string(e.what()).find("NAME"), std::string::npos) << e.what();
        }
        EXPECT_LE(seen.size(), 3u);
        // Built again from the rows: the next walk is whole and in order.
        std::vector<uint32_t> again;
        forward(a, again);
        EXPECT_EQ(again, (std::vector<uint32_t>{1, 3, 2}));
        EXPECT_TRUE(a.seek(C("Bert")));
        EXPECT_EQ(a.recno(), 2u);
        EXPECT_FALSE(a.seek(C("Cleo")));
        areas.close(1);
    }
}

TEST_F(TagDisagreement, AKeyThatReadsAVariableIsCaughtWhenTheVariableChanges)
{
    WorkArea& a = areas.open(1, makeCustomers({{"1", "Anna"}, {"2", "Bert"}, {"3", "Cleo"}}));
    areas.globals().setPublic("gcSuffix", C("1"));
    a.indexOn("IIF(N_ID = '2', gcSuffix, '5') + NAME", "odd");
    EXPECT_EQ(walk(a), (std::vector<uint32_t>{2, 1, 3}));
    areas.globals().assign("gcSuffix", C("9"));
    EXPECT_RT_ERROR(walk(a), err::IndexMismatch);
    EXPECT_EQ(walk(a), (std::vector<uint32_t>{1, 3, 2}));
}

// What a sound-looking index file cannot hold: a tag without a FOR condition
// that lacks rows, or any tag naming a row twice. The open is 114, so the
// table layer erases the file and builds the tags again.
TEST_F(TagDisagreement, AnIndexFileThatLacksRowsOrNamesOneTwiceIsRefusedAtOpen)
{
    struct Case {
        const char* name;
        std::function<void(std::vector<TagEntry>&)> damage;
    };
    const std::vector<Case> cases = {
        {"a row missing", [](std::vector<TagEntry>& e) { e.erase(e.begin() + 1); }},
        {"a row twice", [](std::vector<TagEntry>& e) { e[2].recno = e[0].recno; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string p = makeCustomers({{"1", "Anna"}, {"2", "Bert"}, {"3", "Cleo"}});
        const TableSignature sig = TableFile::open(p)->signature();
        IndexTag tag("name", "NAME", "", false);
        tag.setKeyType(KeyType::Text);
        std::vector<TagEntry> entries = {{"Anna", 1}, {"Bert", 2}, {"Cleo", 3}};
        c.damage(entries);
        ASSERT_TRUE(tag.assignSorted(entries));
        writeIndexFile(path("cst.cdx"), sig, {&tag});
        EXPECT_RT_ERROR(areas.open(1, p), err::IndexMismatch);
    }
}

} // namespace
} // namespace kwtest

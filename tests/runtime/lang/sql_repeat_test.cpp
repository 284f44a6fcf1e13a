// A query run again: what changed between two runs of the same text shows in
// the second, as a query parsed afresh sees it; and the rows an index tag
// offers for `field = 'text'`, tested on the field's bytes, are the rows the
// full read of the same condition keeps.
#include "runtime/expr/settings.h"
#include "runtime/lang/sql_exec.h"
#include "runtime/lang/sql_parser.h"
#include "runtime/lang/sql_work_areas.h"
#include "runtime/table/table_file.h"
#include "tests/runtime/expr/lang_fixture.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace kwtest {
namespace {

struct SqlRepeatTest : ::testing::Test {
    QTemporaryDir dir;
    Globals g;
    WorkAreas areas;
    SettingsGuard keep;
    Evaluator ev{g, &areas.data(), &settings()};

    SqlRepeatTest() { areas.setLanguage(&g); }
    ~SqlRepeatTest() override { areas.closeAll(); }

    std::string path(const std::string& name) const
    {
        return QDir(dir.path()).filePath(QString::fromStdString(name)).toStdString();
    }
    // NAME C 8 and the nullable NOTE C 8; rows 3 and 6 deleted.
    std::string makeNames(const std::string& file)
    {
        const std::string p = path(file);
        FieldDef name{"NAME", 'C', 8}, note{"NOTE", 'C', 8};
        note.nullable = true;
        auto t = TableFile::create(p, {name, note, {"N", 'N', 3}});
        const char* names[] = {"abc", "abcdef", "ab", "", "ABC", "abc  x", "abc", "  abc", "abcdefgh", "abd"};
        for (int r = 0; r < 10; ++r) {
            t->appendBlank();
            t->setValue(0, Value::character(names[r]));
            if (r % 4 != 1)
                t->setValue(1, Value::character(names[9 - r]));
            t->setValue(2, Value::numeric(r + 1, 0));
            t->setDeleted(r == 2 || r == 5);
        }
        t->close();
        return p;
    }
    // The rows of the query as its cursor holds them.
    std::vector<std::string> cursorRows(const std::string& q)
    {
        runSelect(q + " INTO CURSOR got", ev, areas);
        std::vector<std::string> out;
        WorkArea& a = areas.at(areas.areaOf("got"));
        for (a.goTop(); !a.eof(); a.skip(1)) {
            std::string line;
            for (int i = 0; i < a.table().fieldCount(); ++i)
                line += (i ? "|" : "") + render(a.value(i));
            out.push_back(line);
        }
        areas.close(areas.areaOf("got"));
        return out;
    }
    // The same query parsed afresh, its rows as values.
    std::vector<std::string> freshRows(const std::string& q)
    {
        SqlWorkAreas catalog(areas);
        const SqlResult r = executeSelect(parseSelect(q + " INTO ARRAY fresh"), ev, catalog);
        std::vector<std::string> out;
        for (const auto& row : r.rows) {
            std::string line;
            for (size_t i = 0; i < row.size(); ++i)
                line += (i ? "|" : "") + render(row[i]);
            out.push_back(line);
        }
        return out;
    }
};

// Each change between two runs of one text: the second run gives what a
// fresh parse and run gives, and differs from the first where the change
// must show.
TEST_F(SqlRepeatTest, ASecondRunSeesWhatChangedSinceTheFirst)
{
    struct Case {
        const char* what;
        std::string query;
        std::function<void()> change;
        bool shows; // the rows differ from the first run's
    };
    const std::string names = makeNames("names.dbf");
    const std::string other = path("other.dbf");
    {
        auto t = TableFile::create(other, {{"NAME", 'C', 8}, {"NOTE", 'C', 8}, {"N", 'N', 3}});
        t->appendBlank();
        t->setValue(0, Value::character("abc"));
        t->setValue(2, Value::numeric(99, 0));
        t->close();
    }
    const auto area = [&]() -> WorkArea& { return areas.at(areas.areaOf("names")); };
    const std::vector<Case> cases = {
        {"a row changed", "SELECT * FROM names WHERE name = 'abc'",
         [&] {
             area().go(2);
             area().replace("NAME", Value::character("abc"));
         },
         true},
        {"a row appended", "SELECT * FROM names WHERE name = 'abc'",
         [&] {
             area().appendBlank();
             area().replace("NAME", Value::character("abc z"));
         },
         true},
        {"a row deleted", "SELECT * FROM names WHERE name = 'abc'", [&] {
             area().go(1);
             area().setDeleted(true);
         },
         true},
        {"the tag built again", "SELECT * FROM names WHERE name = 'abc'",
         [&] { area().indexOn("NAME", "name"); }, false},
        {"the tag removed", "SELECT * FROM names WHERE name = 'abc'", [&] { area().deleteTag("name"); }, false},
        {"closed and opened again", "SELECT * FROM names WHERE name = 'abc'",
         [&] {
             areas.close(areas.areaOf("names"));
             areas.open(1, names, "names");
         },
         false},
        {"another table under the alias", "SELECT * FROM names WHERE name = 'abc'",
         [&] {
             areas.close(areas.areaOf("names"));
             areas.open(2, other, "names");
         },
         true},
        {"a different area selected", "SELECT * FROM names WHERE name = 'abc'",
         [&] {
             areas.open(3, other, "oth");
             areas.select(3);
         },
         false},
        {"SET ANSI turned on", "SELECT * FROM names WHERE name = 'abc'", [&] { settings().ansi = true; }, true},
        {"SET DELETED turned off", "SELECT * FROM names WHERE name = 'abc'", [&] { settings().deleted = false; },
         true},
        {"a variable in the condition", "SELECT * FROM names WHERE name = m.want",
         [&] { g.setPublic("want", Value::character("ab")); }, true},
        {"a variable naming the table", "SELECT * FROM (m.source) WHERE name = 'abc'",
         [&] { g.setPublic("source", Value::character(other)); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        areas.closeAll();
        settings().ansi = false;
        settings().deleted = true;
        g.setPublic("want", Value::character("abc"));
        g.setPublic("source", Value::character(names));
        WorkArea& a = areas.open(1, names, "names");
        a.indexOn("NAME", "name");
        a.setOrder("");
        const std::vector<std::string> first = cursorRows(c.query);
        ASSERT_EQ(first, freshRows(c.query));
        c.change();
        const std::vector<std::string> second = cursorRows(c.query);
        EXPECT_EQ(second, freshRows(c.query));
        EXPECT_EQ(second != first, c.shows);
    }
}

// Every text comparison the tag can offer rows for, on a field with a tag
// and on a nullable one, against the same condition in parentheses (which
// no tag serves: every row read and tested by the expression tree).
TEST_F(SqlRepeatTest, RowsATagOffersAreTheRowsAFullReadKeeps)
{
    WorkArea& a = areas.open(1, makeNames("names.dbf"), "names");
    a.indexOn("NAME", "name");
    a.indexOn("NOTE", "note");
    a.setOrder("");
    const char* texts[] = {"'abc'", "'ab'", "'abc '", "'abcdefghij'", "'abcdefgh'", "''", "'ABC'", "'abc  x'",
                           "'  abc'", "' '"};
    int offeredSomething = 0;
    for (bool ansi : {false, true})
        for (bool hideDeleted : {false, true})
            for (const char* field : {"name", "note", "names.name"})
                for (const char* op : {"=", "=="})
                    for (const char* text : texts)
                        for (bool swapped : {false, true}) {
                            settings().ansi = ansi;
                            settings().deleted = hideDeleted;
                            const std::string cond = swapped ? std::string(text) + " " + op + " " + field
                                                             : std::string(field) + " " + op + " " + text;
                            SCOPED_TRACE(cond + (ansi ? " ANSI" : "") + (hideDeleted ? " DELETED" : ""));
                            const std::vector<std::string> byTag = cursorRows("SELECT * FROM names WHERE " + cond);
                            EXPECT_EQ(byTag, cursorRows("SELECT * FROM names WHERE (" + cond + ")"));
                            offeredSomething += !byTag.empty();
                        }
    EXPECT_GT(offeredSomething, 100);
}

} // namespace
} // namespace kwtest

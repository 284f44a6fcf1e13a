// Cursors, scatter and gather, values kept in memo fields, and the text
// formats of copy to and append from.
#include "wa_fixture.h"

#include "runtime/table/cursor.h"
#include "runtime/table/scatter.h"
#include "runtime/table/text_copy.h"
#include "runtime/store/memory_file.h"
#include "runtime/value/compare.h"
#include "runtime/value/date.h"

#include <QFile>

namespace kwtest {
namespace {

// Moves rows and values out of a table and back: into cursors, global variables, a memo field and
// text files. The globals belong to the owner of the work area, and scatter, gather, save and
// restore all work on that one set, so each test assigns new values between the steps to show
// which side was written. The text test sends the same rows through each format and compares them
// field by field with their source.
class WaTransfer : public WaTest {};

TEST_F(WaTransfer, CursorsInMemoryAndOnDiskAreGoneWhenClosed)
{
    const std::vector<FieldDef> f1{{"F1", 'C', 10}, {"F2", 'N', 5}};
    WorkArea& m = cursorFromRows(areas, 1099, "curtemp", f1, {{C("b"), N(2)}, {C("a"), N(1)}});
    EXPECT_EQ(areas.selected(), 1099);
    EXPECT_EQ(m.reccount(), 2u);
    m.replace("F1", C("x")); // writable
    m.indexOn("F1", "f1");
    // The replace turned b, the first row, into x. The tag then starts with a, and indexOn has
    // left the pointer there.
    EXPECT_EQ(m.value("F1").text().substr(0, 1), "a");
    // One value for two fields is refused, and the area must stay free.
    EXPECT_RT_ERROR(cursorFromRows(areas, 5, "bad", f1, {{C("a")}}), err::InvalidArgument);
    EXPECT_FALSE(areas.used(5));

    WorkArea& d = cursorLike(areas, 2001, "ondisk", areas.at(1099), CursorPlace::TempFolder);
    const QString file = QString::fromStdString(d.table().path());
    EXPECT_TRUE(QFile::exists(file));
    d.appendBlank();
    // The index gives the cursor a second file to clean up; the folder check below expects no file
    // at all after the close.
    d.indexOn("F2", "f2");
    areas.close(2001);
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(QDir(QString::fromStdString(cursorFolder())).entryList(QDir::Files).size(), 0);
}

TEST_F(WaTransfer, ScatterAndGatherWithAndWithoutMemos)
{
    const std::string p = path("m.dbf");
    auto t = TableFile::create(p, {{"CODE", 'C', 4}, {"QTY", 'N', 5}, {"NOTE", 'M'}});
    t->appendBlank();
    t->setValue(0, C("AB"));
    t->setValue(1, N(3));
    t->setValue(2, C("long text"));
    t->close();
    WorkArea& a = areas.open(1, p);
    a.indexOn("CODE", "code");
    Globals& g = a.owner().globals();

    scatterMemvar(a, g);
    EXPECT_EQ(g.get("code").text(), "AB  ");
    // Memo fields are skipped unless asked for, and no empty variable is made for them.
    EXPECT_FALSE(g.exists("note"));
    scatterMemvar(a, g, true);
    EXPECT_EQ(g.get("note").text(), "long text");
    // The last argument asks for blank values: CODE still gets its full width of four.
    scatterMemvar(a, g, true, true);
    EXPECT_EQ(g.get("code").text(), "    ");
    EXPECT_EQ(g.get("note").text(), "");

    g.assign("code", C("ZZ"));
    g.assign("qty", N(9));
    g.assign("note", C("changed"));
    gatherMemvar(a, g);
    // The variable note was changed, but without the memo flag the gather leaves the field alone.
    EXPECT_EQ(a.value("NOTE").text(), "long text");
    EXPECT_EQ(a.value("QTY").number(), 9);
    EXPECT_TRUE(a.seek(C("ZZ"))); // the tag followed the gather
    gatherMemvar(a, g, true);
    EXPECT_EQ(a.value("NOTE").text(), "changed");
    g.assign("qty", C("text"));
    EXPECT_RT_ERROR(gatherMemvar(a, g), err::DataTypeMismatch);
}

TEST_F(WaTransfer, ValuesSavedInAMemoByPattern)
{
    const std::string p = path("s.dbf");
    auto t = TableFile::create(p, {{"MEMSKEL", 'C', 10}, {"MEMVBLES", 'M'}});
    t->appendBlank();
    t->close();
    WorkArea& a = areas.open(1, p);
    Globals& g = a.owner().globals();
    g.assign("prfone", C("it's \"quoted\""));
    g.assign("prftwo", Value::date(julianFromYmd(2024, 2, 29)));
    g.dimension("prfarr", 2, 0);
    g.setElement("prfarr", 2, 0, N(4.5));
    g.assign("other", C("stays out"));
    saveToMemo(a, g, "memvbles", "prf*");
    // The pattern takes prfone, prftwo and the array prfarr, which counts as one.
    EXPECT_EQ(parseMemoryFile(a.value("MEMVBLES").text()).size(), 3u);

    g.assign("prfone", C("changed"));
    g.assign("prfnew", C("kept"));
    restoreFromMemo(a, g, "memvbles", true);
    EXPECT_EQ(g.get("prfone").text(), "it's \"quoted\"");
    EXPECT_EQ(g.get("prftwo").julianDay(), julianFromYmd(2024, 2, 29));
    EXPECT_EQ(g.element("prfarr", 2).number(), 4.5);
    EXPECT_EQ(g.get("prfnew").text(), "kept"); // ADDITIVE leaves the rest alone
    EXPECT_EQ(g.get("other").text(), "stays out");
    // Without ADDITIVE the existing variables are cleared first, so other, which was not saved, is
    // gone.
    restoreFromMemo(a, g, "memvbles");
    EXPECT_FALSE(g.exists("other"));
    EXPECT_TRUE(g.exists("prfone"));

    a.replace("MEMVBLES", C("garbage"));
    g.assign("prfone", C("mine"));
    // The memo has to be recognised as bad before anything is cleared; that prfone is still "mine"
    // shows it.
    EXPECT_RT_ERROR(restoreFromMemo(a, g, "memvbles"), err::NotAMemoryFile);
    EXPECT_EQ(g.get("prfone").text(), "mine");
    EXPECT_RT_ERROR(saveToMemo(a, g, "memskel"), err::DataTypeMismatch);
}

TEST_F(WaTransfer, EachTextFormatCopiedOutAndAppendedIntoAWiderTable)
{
    const std::string src = path("src.dbf");
    {
        auto t = TableFile::create(src, {{"NAME", 'C', 12}, {"QTY", 'N', 6, 2}, {"DAY", 'D'}, {"OK", 'L'}});
        // The names hold quotes, a comma and an apostrophe, which a format must carry without
        // splitting or ending a field early.
        const char* names[] = {"O'Brien", "Say \"hi\", x", "Plain", "Gone"};
        for (int i = 0; i < 4; ++i) {
            t->appendBlank();
            t->setValue(0, C(names[i]));
            // Gives -1.00, 0.25, 1.50 and 2.75, so negative numbers and fractions are both
            // covered. The third row has an empty date.
            t->setValue(1, Value::numeric(i * 1.25 - 1, 2));
            t->setValue(2, Value::date(i == 2 ? 0 : julianFromYmd(2025, 1, 10 + i)));
            t->setValue(3, Value::logical(i % 2 == 0));
        }
        t->go(4);
        t->setDeleted(true);
        t->close();
    }
    const std::string wide = path("wide.dbf");
    TableFile::create(wide, {{"NAME", 'C', 12}, {"QTY", 'N', 6, 2}, {"DAY", 'D'}, {"OK", 'L'}, {"EXTRA", 'C', 3}})
        ->close();
    settings().deleted = true;
    WorkArea& s = areas.open(1, src);
    struct Case {
        TextFormat format;
        char delimiter;
        char separator;
        const char* file;
    };
    const Case cases[] = {
        {TextFormat::Sdf, '"', ',', "out.txt"},
        {TextFormat::Delimited, '"', ',', "out.del"},
        {TextFormat::Delimited, '|', ';', "out.pip"},
        {TextFormat::Csv, '"', ',', "out.csv"},
    };
    for (const Case& c : cases) {
        TextCopyOptions o;
        o.format = c.format;
        o.delimiter = c.delimiter;
        o.separator = c.separator;
        EXPECT_EQ(copyToText(s, path(c.file), o), 3u) << c.file; // the deleted row stays behind

        WorkArea& w = areas.open(2, wide);
        // The same target file serves every format, so the rows of the round before must go.
        w.zap();
        // Applies to the way in only, as the copy out is already done. It drops the first row,
        // whose QTY is -1, and leaves 0.25 and 1.50; that is why row r here is compared with row r
        // + 1 of the source.
        o.scope = ScanScope::forRows("QTY > -1");
        EXPECT_EQ(appendFromText(w, path(c.file), o), 2u) << c.file;
        ASSERT_EQ(w.reccount(), 2u);
        for (uint32_t r = 1; r <= 2; ++r) {
            s.go(r + 1);
            w.go(r);
            for (const char* f : {"NAME", "QTY", "DAY", "OK"})
                EXPECT_TRUE(w.value(f).sameAs(s.value(f)) || equalValues(w.value(f), s.value(f), TextMatch::Padded))
                    << c.file << " row " << r << " " << f;
            EXPECT_EQ(w.value("EXTRA").text(), "   ");
        }
        areas.close(2);
    }
    // A field list limits the columns both ways.
    TextCopyOptions o;
    o.format = TextFormat::Delimited;
    // The list also sets the column order: QTY comes first although the table starts with NAME.
    o.fields = {"QTY", "NAME"};
    o.scope = ScanScope::all("OK");
    EXPECT_EQ(copyToText(s, path("two.txt"), o), 2u);
    QFile f(QString::fromStdString(path("two.txt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Only rows 1 and 3 have OK set. Text is quoted and loses its padding, numbers are bare with
    // their two decimals, and each line ends with CR LF.
    EXPECT_EQ(f.readAll().toStdString(), "-1.00,\"O'Brien\"\r\n1.50,\"Plain\"\r\n");
    EXPECT_RT_ERROR(appendFromText(s, path("missing.txt"), o), err::FileNotFound);
    o.fields = {"NOPE"};
    EXPECT_RT_ERROR(copyToText(s, path("x.txt"), o), err::FieldNotFound);

    // The table copy leaves out hidden rows as well.
    s.setFilter("!OK");
    // The filter leaves rows 2 and 4, and row 4 is hidden as deleted because the switch is still
    // on.
    EXPECT_EQ(copyToTable(s, path("copy.dbf"), {"NAME"}), 1u);
    auto copy = TableFile::open(path("copy.dbf"));
    ASSERT_EQ(copy->recordCount(), 1u);
    EXPECT_EQ(copy->fieldCount(), 1);
    copy->go(1);
    // The text has 11 characters in a field of 12, so one blank remains at the end.
    EXPECT_EQ(copy->value(0).text(), "Say \"hi\", x ");
}

} // namespace
} // namespace kwtest

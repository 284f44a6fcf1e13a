/*
 * Exercises copying rows between tables and the value conversion that copying relies on. The
 * fixture builds one six-row source table, held open as src, and each fixture test copies from it
 * into a new file or appends it to a table of another shape, then reads the result back field by
 * field. Row 3 has a null PRICE and row 6 is marked deleted, and the expected counts and losses
 * depend on both. The last test needs no table: it hands single values to the converter and checks
 * only whether it reports a loss.
 */
#include "runtime/table/field_convert.h"
#include "runtime/table/table_copy.h"
#include "runtime/value/date.h"

#include "table_support.h"

using namespace kw::rt;
using namespace kw::rt::test;

namespace {

class TableCopyTest : public ::testing::Test {
protected:
    // Values are derived from the row number so a misplaced row or memo shows up at once: row 2
    // has ID 2, a memo of 100 times 'c' and FLAG true. Changing this pattern shifts the expected
    // numbers in the tests below.
    void SetUp() override
    {
        src = TableFile::create(path("src.dbf"), {fd("ID", 'N', 4), fd("NAME", 'C', 12), fd("DAY", 'D'),
                                                  fd("NOTES", 'M'), fd("FLAG", 'L'), fd("PRICE", 'Y', 0, 0, true)});
        for (int i = 1; i <= 6; ++i) {
            src->appendBlank();
            src->setValue(0, Value::numeric(i));
            src->setValue(1, Value::character("name " + std::to_string(i)));
            src->setValue(2, Value::date(julianFromYmd(2024, 1, i)));
            src->setValue(3, Value::character(std::string(size_t(i) * 50, char('a' + i))));
            src->setValue(4, Value::logical(i % 2 == 0));
            // Currency is given in ten-thousandths, so row 2 gets 24690, which is 2.469. Row 3 is
            // skipped and keeps the null that a nullable field starts with.
            if (i != 3)
                src->setValue(5, Value::currency(i * 12345));
            src->setDeleted(i == 6);
        }
        src->commit();
    }
    std::string path(const char* name) const { return dir.filePath(name).toStdString(); }

    QTemporaryDir dir;
    std::unique_ptr<TableFile> src;
};

TEST_F(TableCopyTest, CopyToWritesChosenRowsAndFieldsWithMemosToAnyExtension)
{
    // Parks the source on row 2 so the test can tell that the copy, which walks the whole table,
    // puts the record pointer back.
    src->go(2);
    CopyOptions opt;
    opt.fields = {"notes", "ID", "price"};
    // FLAG is true for even rows, so this picks 2, 3, 4 and 6. The predicate does not look at the
    // deletion mark; row 6 is dropped by the copy itself.
    opt.predicate = [](const TableFile& t) { return t.value(4).logical() || t.value(0).number() == 3; };
    EXPECT_EQ(copyTo(*src, path("ABCD1234.028"), opt), 3u); // rows 2, 3 and 4; 6 is deleted
    EXPECT_EQ(src->recno(), 2u);                            // the source stays where it was

    auto t = TableFile::open(path("ABCD1234.028"));
    EXPECT_EQ(t->memoPath(), path("ABCD1234.FPT"));
    ASSERT_EQ(t->fieldCount(), 3);
    // The fields come out in the order asked for, not in source order, and take the source's
    // spelling although the list said "notes".
    EXPECT_EQ(t->fieldDef(0).name, "NOTES");
    EXPECT_TRUE(t->fieldDef(2).nullable);
    ASSERT_EQ(t->recordCount(), 3u);
    const int ids[] = {2, 3, 4};
    for (uint32_t n = 1; n <= 3; ++n) {
        t->go(n);
        const int id = ids[n - 1];
        EXPECT_EQ(t->value(1).number(), id);
        EXPECT_EQ(t->value(0).text(), std::string(size_t(id) * 50, char('a' + id)));
        EXPECT_EQ(t->value(2).isNull(), id == 3);
    }
    EXPECT_EQ(errorOf([&] {
                  copyTo(*src, path("bad.dbf"), CopyOptions{{"NOPE"}, {}, true, TableLayout::Visual});
              }),
              err::FieldNotFound);
}

TEST_F(TableCopyTest, CopyStructureMakesAnEmptyTableOfTheSameFields)
{
    // Only the structure is taken over: no rows arrive, though the source has six, and nullability
    // must survive as well as type and width.
    auto t = copyStructure(*src, path("empty.dbf"));
    EXPECT_EQ(t->recordCount(), 0u);
    ASSERT_EQ(t->fieldCount(), src->fieldCount());
    for (int i = 0; i < t->fieldCount(); ++i) {
        const FieldDef &a = t->fieldDef(i), &b = src->fieldDef(i);
        EXPECT_EQ(a.name, b.name);
        EXPECT_EQ(a.type, b.type);
        EXPECT_EQ(a.width, b.width);
        EXPECT_EQ(a.decimals, b.decimals);
        EXPECT_EQ(a.nullable, b.nullable);
    }
}

TEST_F(TableCopyTest, AppendFromMatchesByNameConvertsAndReportsLosses)
{
    auto dest = TableFile::create(path("dest.dbf"),
                                  {fd("NAME", 'C', 4), fd("ID", 'C', 6), fd("DAY", 'C', 8), fd("FLAG", 'N', 1),
                                   fd("NOTES", 'M'), fd("PRICE", 'N', 8, 1), fd("EXTRA", 'I')});
    // This blank row shifts the numbering by one, so source row 2 becomes row 3 of the
    // destination.
    dest->appendBlank();
    dest->commit();
    EXPECT_EQ(errorOf([&] { appendFrom(*dest, path("src.dbf")); }), err::FileInUse); // held exclusively
    // The append by path opens the source itself, which fails while src holds it exclusively. It
    // is closed for the call and then opened shared, because the second append below needs it
    // again.
    src->close();
    const AppendResult r = appendFrom(*dest, path("src.dbf"));
    src = TableFile::open(path("src.dbf"), OpenMode::Shared);
    EXPECT_EQ(r.appended, 5u);
    EXPECT_EQ(dest->recordCount(), 6u);
    dest->go(3); // source row 2
    EXPECT_EQ(dest->value("NAME").text(), "name");
    EXPECT_EQ(dest->value("ID").text(), "2     ");
    EXPECT_EQ(dest->value("DAY").text(), "20240102");
    EXPECT_EQ(dest->value("NOTES").text(), std::string(100, 'c'));
    // 2.469 is rounded to the one decimal the target has. EXTRA has no field of that name in the
    // source and so keeps its blank value, 0.
    EXPECT_DOUBLE_EQ(dest->value("PRICE").number(), 2.5);
    EXPECT_EQ(dest->value("EXTRA").integerValue(), 0);
    // Every row: NAME cut, FLAG logical into a number, PRICE rounded to one
    // decimal (except row 3's null, which cannot go into N either).
    std::map<std::string, int> byField;
    for (const auto& l : r.losses)
        ++byField[l.field];
    // Five rows were appended, so 5 means a loss in every one. ID is looked up with count()
    // because operator[] would insert the key.
    EXPECT_EQ(byField["NAME"], 5);
    EXPECT_EQ(byField["FLAG"], 5);
    EXPECT_EQ(byField["PRICE"], 5);
    EXPECT_EQ(byField.count("ID"), 0u);
    EXPECT_EQ(r.losses.front().sourceRecord, 1u);

    // IDs 5 and 6 pass the predicate, but row 6 is deleted, so one row arrives. With only ID
    // listed, NAME stays blank although the source has one.
    AppendOptions only;
    only.fields = {"id"};
    only.predicate = [](const TableFile& t) { return t.value(0).number() > 4; };
    EXPECT_EQ(appendFrom(*dest, *src, only).appended, 1u);
    dest->go(dest->recordCount());
    EXPECT_EQ(dest->value("ID").text(), "5     ");
    EXPECT_EQ(dest->value("NAME").text(), "    ");
}

TEST(FieldConvert, ConversionsBetweenTypes)
{
    struct Case {
        Value from;
        FieldDef to;
        bool lossy;
        const char* note;
    };
    const Case cases[] = {
        {Value::character(" 12.5 "), fd("N", 'N', 8, 2), false, "number text"},
        {Value::character("12,5"), fd("N", 'N', 8, 2), true, "not a number"},
        {Value::character("2024-02-29"), fd("D", 'D'), false, "iso date"},
        {Value::character("20240229"), fd("D", 'D'), false, "file date"},
        {Value::character("29.02.2024"), fd("D", 'D'), true, "other date form"},
        {Value::character("2024-02-29T10:11:12"), fd("T", 'T'), false, "iso date-time"},
        {Value::character("T"), fd("L", 'L'), false, "logical text"},
        {Value::character("maybe"), fd("L", 'L'), true, "not a logical"},
        {Value::numeric(1), fd("L", 'L'), false, "one is true"},
        {Value::date(2460000), fd("N", 'N', 8), true, "date into number"},
        {Value::null(), fd("C", 'C', 3), true, "null where none is allowed"},
        {Value::null(), fd("C", 'C', 3, 0, true), false, "null where it is allowed"},
        {Value::integer(7), fd("C", 'C', 3), false, "number into text"},
    };
    // The flag is cleared for each case so that a loss in one cannot carry over into the next. The
    // converted value itself is not checked here.
    for (const auto& c : cases) {
        bool lossy = false;
        (void)convertForField(c.from, c.to, lossy);
        EXPECT_EQ(lossy, c.lossy) << c.note;
    }
    int64_t ms = 0;
    ASSERT_TRUE(parseDateTimeText("2024-02-29T10:11:12.345", ms));
    EXPECT_EQ(isoDateTime(ms), "2024-02-29T10:11:12.345");
    // Day number 0 is the empty date and gives an empty text, not a calendar date.
    EXPECT_EQ(isoDate(0), "");
}

} // namespace

// The decode plan against the field-by-field reader it replaces: the same
// values for every kind of field, for well-formed rows and for bytes no
// program of ours writes.
#include "runtime/table/dbf_format.h"
#include "runtime/table/decode_plan.h"
#include "runtime/table/table_file.h"
#include "runtime/value/date.h"
#include "tests/runtime/table/table_support.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace kw::rt::test {
namespace {

// Runs through every day number from 1 to 31 in every month, so days that do not exist, such as 31
// April, are compared too.
TEST(DecodePlan, DatesAgreeWithTheCalendar)
{
    // Eight digits and the terminating zero. The decoder is given no length and takes eight bytes.
    char buf[9];
    for (int y = 1; y <= 9999; ++y)
        for (int m = 1; m <= 12; ++m)
            for (int d = 1; d <= 31; ++d) {
                std::snprintf(buf, sizeof buf, "%04d%02d%02d", y, m, d);
                ASSERT_EQ(DecodePlan::julianFromDigits(buf), julianFromYmd(y, m, d)) << buf;
            }
    // Slash and colon are the characters just below '0' and just above '9', so they catch a digit
    // test that is off by one. 1900 is no leap year, being divisible by 100 but not by 400.
    for (const char* odd :
         {"        ", "00000000", "20231301", "20230001", "20230230", "20240230", "19000229", "2023 101", "2023-1-1",
          "2023010A", "202301/1", "2023:101", "\xff\xff\xff\xff\xff\xff\xff\xff"})
        EXPECT_EQ(DecodePlan::julianFromDigits(odd), 0) << odd;
    // 2000 is divisible by 400, so this 29 February does exist.
    EXPECT_NE(DecodePlan::julianFromDigits("20000229"), 0);
}

TEST(DecodePlan, NumbersAgreeWithTheTextReader)
{
    for (const char* text : {"      1.25",
                             "    -12.50",
                             "         0",
                             "          ",
                             "-         ",
                             "      -.5 ",
                             "  123456789012345.25",
                             "12345678901234567890",
                             "    +12.00",
                             "     1e3  ",
                             "  ****.**",
                             "1 2",
                             "--1",
                             "1.2.3",
                             "  .",
                             "0000000001",
                             "9999999999.99",
                             "  -0.00",
                             "   12\0\0\0",
                             "\0\0\0\0 5",
                             "3.14159265358979323846",
                             ".000000000000000000001",
                             "0000000000000000001.25",
                             "123456789012345678",
                             "1234567890123456789",
                             "-999999999999999999.",
                             "        7",
                             "               -3.5",
                             "                   ",
                             "                1 x",
                             "        \t       4",
                             "       x        4"}) {
        // strlen stops at the first zero byte, so "   12\0\0\0" is read here as five bytes, and
        // the text that starts with a zero as that single byte. Their full widths are checked at
        // the end of the test.
        const size_t n = std::strlen(text) ? std::strlen(text) : 1;
        const double want = parseNumericText(text, n);
        const double got = DecodePlan::parseFixedNumber(text, n);
        // Negative zero compares equal to zero, so the sign of "  -0.00" needs a check of its own.
        EXPECT_EQ(std::signbit(got), std::signbit(want)) << text;
        EXPECT_EQ(got, want) << text;
    }
    // A field narrower than a word, read with the bytes before it (which are
    // not blanks here): the same value.
    for (const char* text : {"1", " ", "-", "  7", " -3.5", "  .", "1 2", "  12 ", "     -1", "      ", "9999999",
                             "  1e3", "-.5"}) {
        // The nine bytes in front leave room for a whole eight-byte word ending at the last byte
        // of even the shortest text. They end in a digit, so a reader that failed to mask them out
        // would take "1" for 71.
        const std::string rec = std::string("X-1.5\xE9XX7") + text;
        const size_t n = std::strlen(text);
        const double want = parseNumericText(text, n);
        const double got = DecodePlan::parseFixedNumber(rec.data() + rec.size() - n, n, true);
        EXPECT_EQ(std::signbit(got), std::signbit(want)) << text;
        EXPECT_EQ(got, want) << text;
    }
    // The embedded zeros above count: their widths are given by hand.
    EXPECT_EQ(DecodePlan::parseFixedNumber("   12\0\0\0", 8), parseNumericText("   12\0\0\0", 8));
    // Leading zero bytes are passed over like blanks, and the 5 after them still counts.
    EXPECT_EQ(DecodePlan::parseFixedNumber("\0\0\0\0 5", 6), 5.0);
}

// The tests address these fields by position, 0 to 10, and copy texts of fixed widths over some of
// them, so a change of order or width must be carried through there. NOTE and DAY are the two that
// can be null.
std::vector<FieldDef> everyKind()
{
    return {fd("CODE", 'C', 8),
            fd("NOTE", 'V', 10, 0, true),
            fd("AMOUNT", 'N', 9, 2),
            fd("RATE", 'F', 6, 1),
            fd("DAY", 'D', 0, 0, true),
            fd("STAMP", 'T'),
            fd("OPEN", 'L'),
            fd("COUNT", 'I'),
            fd("PRICE", 'Y'),
            fd("RATIO", 'B', 0, 3),
            fd("TEXT", 'M')};
}

// Every field of every row: read through the plan as a kept value and as a
// lent one, and by the field-by-field reader, the three agree.
void expectPlanAgrees(TableFile& t)
{
    // Works on whatever rows the caller has prepared and moves the table's current record, leaving
    // it on the last row.
    const DbfHeader& h = t.header();
    // System fields such as the null flags sit in the header but have no position in value() or
    // fieldView(). Leaving them out makes defs line up with the table's field numbers, which the
    // assertion confirms.
    std::vector<const FieldDef*> defs;
    for (const FieldDef& f : h.fields)
        if (!f.system)
            defs.push_back(&f);
    ASSERT_EQ(static_cast<int>(defs.size()), t.fieldCount());
    for (uint32_t r = 1; r <= t.recordCount(); ++r) {
        t.go(r);
        for (int i = 0; i < t.fieldCount(); ++i) {
            // The field reader is handed only the record buffer, and that holds a memo's pointer,
            // not its text.
            if (isMemoType(defs[static_cast<size_t>(i)]->type))
                continue;
            const Value eager = decodeField(h, *defs[static_cast<size_t>(i)], t.recordBuffer());
            const Value kept = t.value(i);
            const Value lent = t.fieldView(i);
            // A kept value must own its text, as it may outlive the record buffer that a lent one
            // can point into.
            EXPECT_FALSE(kept.borrowed());
            EXPECT_TRUE(kept.sameAs(eager)) << "row " << r << " field " << i;
            EXPECT_TRUE(lent.sameAs(eager)) << "row " << r << " field " << i;
            EXPECT_EQ(kept.decimals(), eager.decimals()) << "row " << r << " field " << i;
            EXPECT_EQ(t.isNull(i), eager.isNull()) << "row " << r << " field " << i;
        }
    }
}

// Compares the readers twice on the same file: first with rows from our own writer, then after its
// bytes have been overwritten directly with content the writer would not produce.
TEST(DecodePlan, GivesTheValuesOfTheFieldReader)
{
    QTemporaryDir dir;
    const std::string path = QDir(dir.path()).filePath("kinds.dbf").toStdString();
    {
        auto t = TableFile::create(path, everyKind());
        const int32_t jd = julianFromYmd(2026, 1, 1);
        for (uint32_t i = 0; i < 400; ++i) {
            t->appendBlank();
            if (i % 5 == 4)
                continue; // blank row: null where nullable, blanks and zeros elsewhere
            t->setValue(0, Value::character("K" + std::to_string(i)));
            // Lengths run from 0 to 10, so the variable field is met empty, partly filled and
            // completely full.
            t->setValue(1, i % 3 == 0 ? Value::null() : Value::character(std::string(i % 11, 'v')));
            // Runs from -50.00 through zero at i = 350 up to 7.00 at i = 398 or so, giving both
            // signs and rounded decimals.
            t->setValue(2, Value::numeric((i % 1000) / 7.0 - 50, 2));
            t->setValue(3, Value::numeric(i / 3.0, 1));
            t->setValue(4, i % 7 == 0 ? Value::null() : Value::date(jd + int32_t(i)));
            t->setValue(5, Value::dateTime((int64_t(jd) + i) * kMsPerDay + i * 1000));
            t->setValue(6, Value::logical(i % 2 == 0));
            t->setValue(7, Value::integer(int32_t(i) * -3));
            t->setValue(8, Value::currency(int64_t(i) * 125));
            t->setValue(9, Value::numeric(i / 7.0, 3));
            t->setValue(10, Value::character("memo " + std::to_string(i)));
        }
        t->close();
    }
    {
        auto t = TableFile::open(path, OpenMode::Shared, true);
        expectPlanAgrees(*t);
    }

    // Bytes other programs leave: stars, signs, exponents, zeros, dates that
    // are no dates, odd logical letters, any bytes in the binary fields.
    const DbfHeader h = TableFile::open(path, OpenMode::Shared, true)->header();
    std::string bytes = readBytes(path);
    // Gives the position in the file of a field's first byte. Records count from 1 here, so record
    // 1 starts right at headerLength. The field number indexes the header's list, system fields
    // included.
    const auto at = [&](uint32_t rec, int field) {
        return static_cast<size_t>(h.headerLength) + size_t{rec - 1} * h.recordLength +
               static_cast<size_t>(h.fields[static_cast<size_t>(field)].offset);
    };
    // Each text must be exactly as wide as its field, 9 here and 6 and 8 in the next two lists,
    // because memcpy takes that many bytes whatever the literal holds.
    const char* numbers[] = {"  ****.**", "+12.00   ", "   1e3   ", "\0\0\0\0\0\0\0\0\0", "1 2      ",
                             "-        ", "--1      ", "  1.2.3  ", "   -0.00 ",          "99999.999"};
    const char* rates[] = {"******", "  -.5 ", " 1e-2 ", "      ", "  +3  ", "\0\0\0\0\0\0"};
    const char* days[] = {"20230230", "2023  01", "00000000", "99991231", "        ", "2023010A", "\0\0\0\0\0\0\0\0"};
    // A fixed seed makes the same bytes on each run, so a failure can be repeated. Bytes are taken
    // from the higher bits because the lowest ones of such a generator repeat after a short cycle.
    uint32_t seed = 12345;
    for (uint32_t rec = 1; rec <= 60; ++rec) {
        std::memcpy(&bytes[at(rec, 2)], numbers[rec % 10], 9);
        std::memcpy(&bytes[at(rec, 3)], rates[rec % 6], 6);
        std::memcpy(&bytes[at(rec, 4)], days[rec % 7], 8);
        // The literal has eleven characters, the last being the written zero, so the remainder
        // reaches each of them.
        bytes[at(rec, 6)] = "TtYyFfNn? \0"[rec % 11];
        // The datetime, integer, currency and double fields hold binary data, where any bit
        // pattern can occur. Their widths come from the header, since everyKind() leaves them to
        // be filled in.
        for (int f : {5, 7, 8, 9}) {
            const int width = h.fields[static_cast<size_t>(f)].width;
            for (int k = 0; k < width; ++k) {
                seed = seed * 1103515245u + 12345u;
                bytes[at(rec, f) + static_cast<size_t>(k)] = static_cast<char>(seed >> 16);
            }
        }
        // The null and length bits, and a length byte past the width.
        seed = seed * 1103515245u + 12345u;
        // Byte 9 is the last of the ten in NOTE and holds the length when the text is shorter than
        // the field. A random byte there may claim up to 255.
        bytes[at(rec, 1) + 9] = static_cast<char>(seed >> 16);
        // The last field in the header is the system one with the null and length bits.
        bytes[at(rec, static_cast<int>(h.fields.size()) - 1)] = static_cast<char>(seed >> 8);
    }
    writeBytes(path, bytes);
    auto t = TableFile::open(path, OpenMode::Shared, true);
    expectPlanAgrees(*t);
}

// Number fields of every width from 1 to 20 and of several decimals, the
// first one narrower than a word at the start of the record (or, in the
// second table, ending on the eighth byte, so that the deletion mark stands
// before it), holding what our writer writes and bytes it never writes:
// every read gives the value of the text reader, nulls where the bit is set.
TEST(DecodePlan, NumbersOfEveryWidthAgreeWithTheTextReader)
{
    // Texts with embedded zeros are given their length, since a plain literal would end at the
    // first zero.
    const std::vector<std::string> odd = {
        "1", "-1", "0", "-0", "007", "-007", "0000000001", "12.5", "-12.50", "1.25", ".5", "-.5", "5.", "-5.", "  .",
        "-", ".", "", "1 2", " 1 2 ", "--1", "+5", "-+5", "1e3", "****", "**.**", "*", "1.2.3", "12-", "- 5", "5 ",
        "-5  ", std::string("\0\0 7", 4), std::string("7\0", 2), "\t5", "99999999", "-9999999", "12345678901234567890",
        "1234567.123456", "0.000001", "9.9999999", "-0.0000001", "x", "\xe9", "1,5", "123456789012345", "9999999999.99",
        "3.14159265358979323846", "1.", "0.", "-0.", "00.00", "-00.00"};
    // Decimals are kept only where the width leaves room for a point and a digit before it. Width
    // 1 gives just 0 decimals. Width 5 gives 0, 1, 2 and 3, with the second 3, from w - 2, dropped
    // as a duplicate.
    const std::vector<std::pair<int, int>> shapes = [] {
        std::vector<std::pair<int, int>> v;
        for (int w = 1; w <= 20; ++w)
            for (int d : {0, 1, 2, 3, 6, 7, w - 2})
                if (d >= 0 && (d == 0 || d <= w - 2) && std::find(v.begin(), v.end(), std::pair{w, d}) == v.end())
                    v.emplace_back(w, d);
        return v;
    }();
    // A lead field of 3 ends at byte 3 of the record, too early for an eight-byte word to fit
    // before its end. One of 7 fills bytes 1 to 7, so the word starts exactly at the deletion
    // mark.
    for (int first : {3, 7}) {
        std::vector<FieldDef> defs = {fd("LEAD", 'N', first, first == 7 ? 2 : 0)};
        std::vector<std::string> names;
        for (const auto& [w, d] : shapes) {
            // The X marks the fields that can be null, those whose width divides by three, as in
            // N6_2X.
            names.push_back("N" + std::to_string(w) + "_" + std::to_string(d) + (w % 3 == 0 ? "X" : ""));
            defs.push_back(fd(names.back().c_str(), 'N', w, d, w % 3 == 0));
        }
        QTemporaryDir dir;
        const std::string path = QDir(dir.path()).filePath("numbers.dbf").toStdString();
        // Three passes over the odd texts: right aligned, left aligned, and right aligned again
        // with null bits set.
        const uint32_t rows = static_cast<uint32_t>(odd.size()) * 3;
        {
            auto t = TableFile::create(path, defs);
            for (uint32_t r = 0; r < rows; ++r) {
                t->appendBlank();
                // What our writer writes, negative and positive, for some of the fields.
                for (int i = 0; i < t->fieldCount(); i += 2)
                    t->setValue(i, Value::numeric((r % 2 ? -1.0 : 1.0) * (r * 7919 % 100000) / 1000.0, 3));
                // A deleted row has a star and not a blank in front of its first field, which must
                // not leak into the number.
                t->setDeleted(r % 5 == 0);
            }
            t->close();
        }
        const DbfHeader h = TableFile::open(path, OpenMode::Shared, true)->header();
        std::string bytes = readBytes(path);
        std::vector<const FieldDef*> user;
        for (const FieldDef& f : h.fields)
            if (!f.system)
                user.push_back(&f);
        // The odd texts over the other fields, right and left aligned, and
        // (a third of the rows) over a null bit.
        for (uint32_t r = 0; r < rows; ++r) {
            const size_t rec = static_cast<size_t>(h.headerLength) + size_t{r} * h.recordLength;
            // Only odd positions are overwritten. The even ones, LEAD among them, keep what the
            // writer put there.
            for (size_t i = 1; i < user.size(); i += 2) {
                const FieldDef& f = *user[i];
                // Adding i shifts the texts from field to field, and within one pass each field
                // still meets every text once.
                std::string text = odd[(r + i) % odd.size()];
                const auto w = static_cast<size_t>(f.width);
                // Texts that are too long keep their end: "-12.50" in a field of 4 becomes "2.50".
                if (text.size() > w)
                    text = text.substr(text.size() - w);
                const std::string pad(w - text.size(), ' ');
                text = r / odd.size() == 1 ? text + pad : pad + text;
                std::memcpy(&bytes[rec + static_cast<size_t>(f.offset)], text.data(), w);
                // A negative nullBit means the field has no such bit. Otherwise bit 10, for
                // example, is bit 2 of the second flag byte, mask 0x04. The number's text stays in
                // place, so the null must come from the bit alone.
                if (r / odd.size() == 2 && f.nullBit >= 0)
                    bytes[rec + static_cast<size_t>(h.nullFlagsOffset) + static_cast<size_t>(f.nullBit / 8)] |=
                        static_cast<char>(1 << (f.nullBit % 8));
            }
        }
        writeBytes(path, bytes);
        auto t = TableFile::open(path, OpenMode::Shared, true);
        expectPlanAgrees(*t);
        // Compares once more with the text reader itself, on the raw bytes of the field, so the
        // result does not rest on the field reader alone.
        for (uint32_t r = 1; r <= t->recordCount(); ++r) {
            t->go(r);
            for (int i = 0; i < t->fieldCount(); ++i) {
                const FieldDef& f = *user[static_cast<size_t>(i)];
                const std::string_view raw = t->rawField(i);
                const bool null = t->isNull(i);
                const double want = parseNumericText(raw.data(), raw.size());
                for (const Value& got : {t->value(i), t->fieldView(i)}) {
                    ASSERT_EQ(got.isNull(), null) << f.name << " row " << r;
                    // The raw text may still parse to a number, but a null value has none to
                    // compare.
                    if (null)
                        continue;
                    EXPECT_EQ(got.number(), want) << f.name << " row " << r << " '" << raw << "'";
                    EXPECT_EQ(std::signbit(got.number()), std::signbit(want)) << f.name << " '" << raw << "'";
                    EXPECT_EQ(got.decimals(), f.decimals) << f.name;
                }
            }
        }
    }
}

} // namespace
} // namespace kw::rt::test

/*
 * Checks the text format in which named values are saved and loaded. memoryFileText turns a list
 * of names and values into lines, and parseMemoryFile turns them back or raises one fixed error
 * for text it does not accept. everyKind supplies the shared sample: the round trip compares it
 * with expectSame, and the damage cases alter its text. The later tests go through real files in a
 * program folder and pick values by name pattern.
 */
#include "runtime/store/memory_file.h"

#include "runtime/os/files.h"
#include "support/program_folder_fixture.h"
#include "runtime/value/date.h"
#include "runtime/value/error.h"

#include <cmath>
#include <limits>

using namespace kw::rt;

namespace {

// Every byte value once, among them zero, the quote, the backslash, CR and LF, which would break a
// line-based format if they were written raw.
std::string allBytes()
{
    std::string s;
    for (int i = 0; i < 256; ++i)
        s += static_cast<char>(i);
    return s;
}

// One value of each kind, with the extremes that are easy to lose in text. The damage test looks
// for parts of the text made from this list, such as "END 18" and "N vpnlast 12.5 1", so adding,
// removing or renaming an entry means changing its cases too.
NamedValues everyKind()
{
    auto list = std::make_shared<ArrayValue>(3, 0);
    list->at(1) = Value::character("sort_outbox");
    list->at(2) = Value::numeric(-3, 0);
    list->at(3) = Value::null();
    // Only three of the six elements are set; the rest keep their initial false and have to come
    // back that way.
    auto grid = std::make_shared<ArrayValue>(2, 3);
    grid->at(1, 1) = Value::date(julianFromYmd(2026, 3, 5));
    grid->at(1, 2) = Value::currency(-12345678);
    grid->at(2, 3) = Value::character("a \"quoted\" \\ text");
    // 0.1 has no exact binary form, and huge and tiny lie at the ends of the range of a double, so
    // the text must carry enough digits to give back the same number. stamp is the last
    // millisecond of its day: 86,399,999 is one less than the 86,400,000 of a full day.
    return {
        {"xxb36", Value::character("00A7Z")},
        {"bytes", Value::character(allBytes())},
        {"blank", Value::character("")},
        {"vpnlast", Value::numeric(12.5, 1)},
        {"tenth", Value::numeric(0.1)},
        {"huge", Value::numeric(-1.7976931348623157e308, 2)},
        {"tiny", Value::numeric(4.9e-324)},
        {"count", Value::integer(std::numeric_limits<int32_t>::min())},
        {"price", Value::currency(std::numeric_limits<int64_t>::max())},
        {"odate", Value::date(julianFromYmd(2003, 7, 4))},
        {"nodate", Value::date(0)},
        {"stamp", Value::dateTime(int64_t(julianFromYmd(2026, 12, 31)) * kMsPerDay + 86'399'999)},
        {"nostamp", Value::dateTime(0)},
        {"match_exact", Value::logical(true)},
        {"off", Value::logical(false)},
        {"nothing", Value::null()},
        {"alist", Value::array(list)},
        {"agrid", Value::array(grid)},
    };
}

// Compares names, values and order. A failed ASSERT only leaves this function, and it stands
// before the loops so that they cannot run past the end of the shorter list or array.
void expectSame(const NamedValues& a, const NamedValues& b)
{
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].first, b[i].first);
        const Value& x = a[i].second;
        const Value& y = b[i].second;
        if (x.isArray() && y.isArray()) {
            const ArrayValue& p = *x.arrayRef();
            const ArrayValue& q = *y.arrayRef();
            ASSERT_EQ(p.rows(), q.rows()) << a[i].first;
            ASSERT_EQ(p.cols(), q.cols()) << a[i].first;
            // Elements are numbered from 1 through all rows, so one loop serves lists and grids
            // alike.
            for (int e = 1; e <= p.size(); ++e)
                EXPECT_TRUE(p.element(e).sameAs(q.element(e))) << a[i].first << "[" << e << "]";
        } else {
            EXPECT_TRUE(x.sameAs(y)) << a[i].first;
            // The number of decimals is stored in the file next to the number, so it is checked in
            // its own right.
            if (x.isNumeric() && y.isNumeric()) {
                EXPECT_EQ(x.decimals(), y.decimals()) << a[i].first;
            }
        }
    }
}

TEST(MemoryFile, EveryKindRoundTrips)
{
    const NamedValues values = everyKind();
    const std::string text = memoryFileText(values);
    expectSame(parseMemoryFile(text), values);
    // One text per line, nothing raw outside printable ASCII.
    for (char c : text)
        EXPECT_TRUE(c == '\r' || c == '\n' || (c >= 0x20 && c < 0x7f)) << int(c);
}

// Pins the exact text, since files already saved depend on it. A byte outside ASCII becomes \x and
// two hex digits, the elements of an array follow its line one by one with an indent of one blank,
// and END counts names and not lines: 4 here, although the array adds two lines of its own.
TEST(MemoryFile, TextIsReadable)
{
    auto arr = std::make_shared<ArrayValue>(1, 2);
    arr->at(1, 1) = Value::logical(true);
    const std::string text = memoryFileText({{"xxb36", Value::character("0A\xe9")},
                                             {"oxdate", Value::date(julianFromYmd(2026, 3, 5))},
                                             {"sort_inbox", Value::numeric(-2, 0)},
                                             {"agrid", Value::array(arr)}});
    EXPECT_EQ(text, "KWANTA MEMORY FILE 1\r\n"
                    "C xxb36 \"0A\\xe9\"\r\n"
                    "D oxdate 2026-03-05\r\n"
                    "N sort_inbox -2 0\r\n"
                    "A agrid 1 2\r\n"
                    " L T\r\n"
                    " L F\r\n"
                    "END 4\r\n");
    // LF-only files read as well.
    std::string lf = text;
    // Takes out one CR at a time until none is left.
    for (size_t p; (p = lf.find('\r')) != std::string::npos;)
        lf.erase(p, 1);
    EXPECT_EQ(parseMemoryFile(lf).size(), 4u);
}

// Every damaged text has to be refused with the same error number, wherever the damage sits. The
// closing END line with its count is what tells a file cut between two lines from a complete one.
TEST(MemoryFile, DamagedOrForeignFilesAreErrors)
{
    const std::string good = memoryFileText(everyKind());
    // Both helpers change the first place where the text is found. If it is not there, erase or
    // replace throws std::out_of_range, so a case that no longer fits the sample fails loudly and
    // does not test an undamaged file.
    auto without = [&](std::string_view what) {
        std::string s = good;
        s.erase(s.find(what), what.size());
        return s;
    };
    auto replaced = [&](std::string_view what, std::string_view with) {
        std::string s = good;
        s.replace(s.find(what), what.size(), with);
        return s;
    };
    // The string of control bytes is given its length because it starts with a zero byte, which
    // would otherwise end it at once. The nan and inf cases matter because common number parsers
    // accept those words. A size of 99999999 x 99999999 would ask for about 10^16 elements and has
    // to be refused as well.
    const std::string cases[] = {
        "",
        "FOXPRO MEM\r\n",
        std::string("\x00\x01\x02", 3),
        good.substr(0, good.size() / 2), // cut in the middle
        without("END 18\r\n"),           // cut at the end
        replaced("END 18", "END 17"),
        replaced("END 18", "END 18 x"),
        good + "C extra \"x\"\r\n", // text after the end
        replaced("N vpnlast 12.5 1", "N vpnlast 12,5 1"),
        replaced("N vpnlast 12.5 1", "N vpnlast 12.5"),
        replaced("N vpnlast 12.5 1", "N vpnlast 12.5 99"),
        replaced("N vpnlast 12.5 1", "N vpnlast nan 1"),
        replaced("N vpnlast 12.5 1", "N vpnlast -NAN 1"),
        replaced("N vpnlast 12.5 1", "N vpnlast inf 1"),
        replaced("N vpnlast 12.5 1", "N vpnlast -infinity 1"),
        replaced("C xxb36 \"00A7Z\"", "C xxb36 \"00A7Z"),
        replaced("C xxb36 \"00A7Z\"", "C xxb36 \"00\\q7Z\""),
        replaced("C xxb36 \"00A7Z\"", "C xxb36 \"00\\x4\""),
        replaced("C xxb36", "C 9xxb36"),
        replaced("C xxb36", "Q xxb36"),
        replaced("L match_exact T", "L match_exact Y"),
        replaced("D odate 2003-07-04", "D odate 2003-02-30"),
        replaced("A agrid 2 3", "A agrid 2 4"), // more elements than lines
        replaced("A agrid 2 3", "A agrid 99999999 99999999"),
        replaced("A alist 3 0", "A alist 0 0"),
        replaced(" N -3 0", "N -3 0"), // element without its indent
    };
    for (const std::string& c : cases) {
        try {
            parseMemoryFile(c);
            // Reached only when the text was accepted; the message shows its first 60 characters
            // to tell which case it was.
            ADD_FAILURE() << "accepted: " << c.substr(0, 60);
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), err::NotAMemoryFile);
        }
    }
}

class MemoryFileOnDisk : public kw::test::ProgramFolderTest {};

// The extension .mem is added when the name has none and left alone when it is there. The file is
// found again under another mix of upper and lower case.
TEST_F(MemoryFileOnDisk, SaveAndLoadThroughTheResolver)
{
    makeFolder("CONTROL");
    saveMemoryFile("control\\yybase36", {{"xxb36", Value::character("00A7Z")}});
    EXPECT_TRUE(fileExists("CONTROL\\YYBASE36.MEM"));
    EXPECT_EQ(memoryFilePath("control\\yybase36"), "control\\yybase36.mem");
    EXPECT_EQ(memoryFilePath("data\\yyexport.mem"), "data\\yyexport.mem");
    expectSame(loadMemoryFile("Control\\YYBASE36"), {{"xxb36", Value::character("00A7Z")}});

    // Objects cannot live in a file; they are left out.
    saveMemoryFile("control\\mixed.mem", {{"go_scr", Value::object(nullptr)}, {"kept", Value::integer(7)}});
    // Leaving out the object is no error, and the value after it is still saved.
    expectSame(loadMemoryFile("control\\mixed.mem"), {{"kept", Value::integer(7)}});

    // A missing file has its own error number, so a caller can tell it from a file that is there
    // but damaged.
    try {
        loadMemoryFile("control\\yyonlast");
        ADD_FAILURE();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), err::FileNotFound);
    }
    // Blanks separate the fields of a line, so a name that contains them could not be read back.
    EXPECT_THROW(saveMemoryFile("control\\bad", {{"not a name", Value::integer(1)}}), RuntimeError);
}

// The selection keeps the order and the spelling of the names it is given, though matching ignores
// case. The underscore is an ordinary character: "sort_*" leaves out sortx, which then appears
// when the same pattern is used to exclude.
TEST(MemoryFilePatterns, LikeAndExcept)
{
    const NamedValues values = {{"sort_outbox", Value::integer(1)},
                                {"SORT_INBOX", Value::integer(-2)},
                                {"sort_mydocs", Value::integer(3)},
                                {"xxb36", Value::character("1")},
                                {"sortx", Value::integer(4)}};
    auto names = [](const NamedValues& v) {
        std::vector<std::string> n;
        for (auto& p : v)
            n.push_back(p.first);
        return n;
    };
    EXPECT_EQ(names(selectByPattern(values, "sort_*", false)),
              (std::vector<std::string>{"sort_outbox", "SORT_INBOX", "sort_mydocs"}));
    EXPECT_EQ(names(selectByPattern(values, "SORT_*", true)), (std::vector<std::string>{"xxb36", "sortx"}));
    EXPECT_EQ(names(selectByPattern(values, "sort?", false)), (std::vector<std::string>{"sortx"}));
    EXPECT_EQ(names(selectByPattern(values, "*", false)).size(), 5u);
    EXPECT_TRUE(memoryNameMatches("xxb36", "X*6"));
    // The pattern covers four of the five characters, and a match of the beginning alone does not
    // count.
    EXPECT_FALSE(memoryNameMatches("xxb36", "x?b3"));
}

} // namespace

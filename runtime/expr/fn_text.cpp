// Text built-ins. Texts are Windows-1252 bytes, so byte and character
// functions (LEFT and LEFTC ...) are the same.
#include "runtime/expr/fn_common.h"
#include "runtime/expr/fn_convert.h"
#include "runtime/expr/fn_date.h"

#include <algorithm>
#include <cstring>

namespace kw::rt::fn {

namespace {

// Implements the text functions of the expression language on byte strings. A public function
// fetches its arguments with textViewArg, textArg or wholeArg under its own built-in name, works
// on views of them and wraps the result in a new Value. The helpers in the unnamed namespace hold
// the rules that several functions share: findNth, for example, serves AT, ATC and STREXTRACT.
// Positions are 1-based for the caller and 0-based inside, so a search that fails returns 0 while
// npos stays internal. Between calls only sys keeps state, the last stamp it handed out.
std::string_view trimLeft(std::string_view t)
{
    const size_t p = t.find_first_not_of(' ');
    return p == std::string_view::npos ? std::string_view() : t.substr(p);
}

// Only the space byte is cut, so tabs and line ends stay. The position found is that of the last
// byte kept, hence p + 1 as length: "ab  " gives p = 1 and a view of 2 bytes. Text of blanks alone
// gives an empty view.
std::string_view trimRight(std::string_view t)
{
    const size_t p = t.find_last_not_of(' ');
    return p == std::string_view::npos ? std::string_view() : t.substr(0, p + 1);
}

size_t checkedLength(int64_t n, std::string_view function)
{
    // The range must be tested while n is still signed, because a negative number cast to size_t
    // would become a huge length. The code relies on badArgument not returning.
    if (n < 0 || n > kMaxText)
        badArgument(function);
    return static_cast<size_t>(n);
}

bool sameIgnoringCase(std::string_view a, std::string_view b)
{
    // Equal sizes are a precondition of the loop, which indexes b with a's positions.
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (upperByte(static_cast<unsigned char>(a[i])) != upperByte(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// 0-based position of the n-th occurrence (occurrences may overlap, as the
// platform counts them), or npos.
size_t findNth(std::string_view text, std::string_view search, int64_t n, bool ignoreCase)
{
    // An empty search text counts as not found; without this test it would match at every
    // position. n must be at least 1, which the callers check first, since a smaller n would never
    // count down to 0.
    if (search.empty() || search.size() > text.size())
        return std::string_view::npos;
    // Moving on by one byte after a match is what lets occurrences overlap: the second "aa" in
    // "aaaa" is at 1, not 2.
    for (size_t i = 0; i + search.size() <= text.size(); ++i) {
        const std::string_view here = text.substr(i, search.size());
        if (ignoreCase ? sameIgnoringCase(here, search) : here == search)
            if (--n == 0)
                return i;
    }
    return std::string_view::npos;
}

// The value PADL/PADR/PADC pad: text, or a number or date as text.
std::string padSource(const LangSettings& s, const Value& v, std::string_view function)
{
    if (v.isCharacter())
        return v.text();
    // Numbers and dates go through valueText, so their padded form depends on the language
    // settings. Any other kind ends in mismatch, which must not return because no value follows
    // it.
    if (v.isNumber() || v.isDate() || v.isDateTime())
        return valueText(v, s);
    mismatch(function);
}

enum class Side { Left, Right, Centre };

Value pad(const LangSettings& s, Args a, Side side, std::string_view function)
{
    std::string t = padSource(s, a[0], function);
    const size_t width = checkedLength(wholeArg(a, 1, function), function);
    char fill = ' ';
    if (has(a, 2)) {
        const std::string_view f = textViewArg(a, 2, function);
        // Only the first byte of the fill text is used, and an empty fill text leaves the blank in
        // place.
        if (!f.empty())
            fill = f[0];
    }
    // Returning here for every text at least as wide as asked also keeps the subtraction below
    // from wrapping round.
    if (t.size() >= width) {
        t.resize(width); // every side truncates on the right
        return Value::character(std::move(t));
    }
    // The odd byte of a centred text goes to the right: "abc" in width 6 has extra = 3 and before
    // = 1, so one fill byte stands before it and two after.
    const size_t extra = width - t.size();
    size_t before = 0;
    if (side == Side::Left)
        before = extra;
    else if (side == Side::Centre)
        before = extra / 2;
    return Value::character(std::string(before, fill) + t + std::string(extra - before, fill));
}

Value atImpl(Args a, bool ignoreCase, std::string_view function)
{
    const std::string_view search = textViewArg(a, 0, function);
    const std::string_view text = textViewArg(a, 1, function);
    const int64_t n = has(a, 2) ? wholeArg(a, 2, function) : 1;
    if (n < 1)
        badArgument(function);
    const size_t p = findNth(text, search, n, ignoreCase);
    // npos becomes 0 and a hit becomes 1-based, so a match at the very start returns 1 and can't
    // be mistaken for a failure.
    return count(p == std::string_view::npos ? 0 : static_cast<int64_t>(p) + 1);
}

bool firstIs(Args a, std::string_view function, bool (*test)(unsigned char))
{
    const std::string_view t = textViewArg(a, 0, function);
    // The cast to unsigned char keeps bytes above 127 from reaching the test as negative values.
    // Empty text answers false to every test.
    return !t.empty() && test(static_cast<unsigned char>(t[0]));
}

bool likeMatch(std::string_view p, std::string_view t)
{
    // Iterative wildcard match with back-tracking to the last '*'.
    size_t pi = 0, ti = 0, star = std::string_view::npos, mark = 0;
    while (ti < t.size()) {
        if (pi < p.size() && (p[pi] == '?' || p[pi] == t[ti])) {
            ++pi;
            ++ti;
        } else if (pi < p.size() && p[pi] == '*') {
            star = pi++;
            mark = ti;
        } else if (star != std::string_view::npos) {
            // After a mismatch the last star takes one more byte and the pattern resumes just
            // behind it. With "a*c" and "abcbc" the first c matches too early; the star then grows
            // until the final c ends both sides. Earlier stars need no second try.
            pi = star + 1;
            ti = ++mark;
        } else {
            return false;
        }
    }
    // The text is used up here, so stars left in the pattern match nothing; any other byte left
    // over makes the match fail.
    while (pi < p.size() && p[pi] == '*')
        ++pi;
    return pi == p.size();
}

constexpr std::string_view kWordDelimiters = " \t\r\n";

// Treats delimiters as a set of bytes and a run of them as one gap, so no empty words arise: " a
// b " gives "a" and "b". The views point into t and are valid only as long as its bytes are.
std::vector<std::string_view> words(std::string_view t, std::string_view delimiters)
{
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < t.size()) {
        i = t.find_first_not_of(delimiters, i);
        if (i == std::string_view::npos)
            break;
        size_t e = t.find_first_of(delimiters, i);
        if (e == std::string_view::npos)
            e = t.size();
        out.push_back(t.substr(i, e - i));
        i = e;
    }
    return out;
}

bool blankText(std::string_view t, std::string_view blanks)
{
    // Empty text counts as blank too, as the search then finds nothing either.
    return t.find_first_not_of(blanks) == std::string_view::npos;
}

// Expects d from 0 to 35: 9 gives '9', 10 gives 'A' and 35 gives 'Z'.
char base36Digit(int d) { return static_cast<char>(d < 10 ? '0' + d : 'A' + d - 10); }

} // namespace

Value alltrim(const LangSettings&, Args a)
{
    return Value::character(trimRight(trimLeft(textViewArg(a, 0, "ALLTRIM"))));
}

Value ltrim(const LangSettings&, Args a) { return Value::character(trimLeft(textViewArg(a, 0, "LTRIM"))); }

Value rtrim(const LangSettings&, Args a) { return Value::character(trimRight(textViewArg(a, 0, "RTRIM"))); }

Value left(const LangSettings&, Args a)
{
    const std::string_view t = textViewArg(a, 0, "LEFT");
    // The count is clamped rather than refused: for "abc", -1 gives empty text and 9 gives all
    // three bytes.
    const int64_t n = std::clamp<int64_t>(wholeArg(a, 1, "LEFT"), 0, static_cast<int64_t>(t.size()));
    return Value::character(std::string_view(t).substr(0, static_cast<size_t>(n)));
}

Value right(const LangSettings&, Args a)
{
    const std::string_view t = textViewArg(a, 0, "RIGHT");
    const int64_t n = std::clamp<int64_t>(wholeArg(a, 1, "RIGHT"), 0, static_cast<int64_t>(t.size()));
    // The clamp above keeps n within the size, so this offset can't wrap. For "abcd" and 1 the
    // view starts at 3.
    return Value::character(std::string_view(t).substr(t.size() - static_cast<size_t>(n)));
}

Value substr(const LangSettings&, Args a)
{
    const std::string_view t = textViewArg(a, 0, "SUBSTR");
    const int64_t start = wholeArg(a, 1, "SUBSTR");
    if (start < 1)
        badArgument("SUBSTR");
    // A start past the end is empty text, while one below 1 is an error. A start equal to the size
    // still yields the last byte.
    if (start > static_cast<int64_t>(t.size()))
        return Value::character("");
    const size_t from = static_cast<size_t>(start - 1);
    size_t n = t.size() - from;
    if (has(a, 2)) {
        const int64_t want = wholeArg(a, 2, "SUBSTR");
        // A count of zero or less is caught before the cast. Otherwise the rest of the text is the
        // limit: "abcdef" from 5 for 9 bytes has from = 4 and n = 2.
        n = want <= 0 ? 0 : std::min(n, static_cast<size_t>(want));
    }
    return Value::character(std::string_view(t).substr(from, n));
}

Value len(const LangSettings&, Args a) { return count(static_cast<int64_t>(textViewArg(a, 0, "LEN").size())); }

Value upper(const LangSettings&, Args a)
{
    std::string t(textViewArg(a, 0, "UPPER"));
    for (char& c : t)
        c = static_cast<char>(upperByte(static_cast<unsigned char>(c)));
    return Value::character(std::move(t));
}

Value lower(const LangSettings&, Args a)
{
    std::string t(textViewArg(a, 0, "LOWER"));
    for (char& c : t)
        c = static_cast<char>(lowerByte(static_cast<unsigned char>(c)));
    return Value::character(std::move(t));
}

Value proper(const LangSettings&, Args a)
{
    std::string t(textViewArg(a, 0, "PROPER"));
    bool wordStart = true;
    for (char& c : t) {
        const auto b = static_cast<unsigned char>(c);
        c = static_cast<char>(wordStart ? upperByte(b) : lowerByte(b));
        // Only a space starts a new word, so a letter after a hyphen, apostrophe or tab is
        // lowered.
        wordStart = c == ' ';
    }
    return Value::character(std::move(t));
}

Value space(const LangSettings&, Args a)
{
    return Value::character(std::string(checkedLength(wholeArg(a, 0, "SPACE"), "SPACE"), ' '));
}

Value replicate(const LangSettings&, Args a)
{
    const std::string_view t = textViewArg(a, 0, "REPLICATE");
    const int64_t n = wholeArg(a, 1, "REPLICATE");
    // Unlike SPACE, a negative count gives empty text instead of an error. Ruling out empty t here
    // also keeps the division below from dividing by zero.
    if (n <= 0 || t.empty())
        return Value::character("");
    // Dividing the limit instead of multiplying the length avoids overflow for a huge n.
    if (n > kMaxText / static_cast<int64_t>(t.size()))
        badArgument("REPLICATE");
    std::string out;
    out.reserve(t.size() * static_cast<size_t>(n));
    for (int64_t i = 0; i < n; ++i)
        out += t;
    return Value::character(std::move(out));
}

Value padr(const LangSettings& s, Args a) { return pad(s, a, Side::Right, "PADR"); }
Value padl(const LangSettings& s, Args a) { return pad(s, a, Side::Left, "PADL"); }
Value padc(const LangSettings& s, Args a) { return pad(s, a, Side::Centre, "PADC"); }

Value at(const LangSettings&, Args a) { return atImpl(a, false, "AT"); }
Value atc(const LangSettings&, Args a) { return atImpl(a, true, "ATC"); }

Value rat(const LangSettings&, Args a)
{
    const std::string_view search = textViewArg(a, 0, "RAT");
    const std::string_view text = textViewArg(a, 1, "RAT");
    int64_t n = has(a, 2) ? wholeArg(a, 2, "RAT") : 1;
    if (n < 1)
        badArgument("RAT");
    if (search.empty() || search.size() > text.size())
        return count(0);
    // i starts one above the last position that fits and is lowered within the test, so position 0
    // is still tried and the unsigned counter doesn't wrap inside the loop. For the second "a"
    // from the right in "banana", hits at 5 and 3 give 4.
    for (size_t i = text.size() - search.size() + 1; i-- > 0;)
        if (text.compare(i, search.size(), search) == 0 && --n == 0)
            return count(static_cast<int64_t>(i) + 1);
    return count(0);
}

Value occurs(const LangSettings&, Args a)
{
    const std::string_view search = textViewArg(a, 0, "OCCURS");
    const std::string_view text = textViewArg(a, 1, "OCCURS");
    if (search.empty())
        return count(0);
    int64_t n = 0;
    // Searching again from p + 1 counts overlapping matches, so "aa" occurs three times in "aaaa".
    for (size_t p = text.find(search); p != std::string::npos; p = text.find(search, p + 1))
        ++n;
    return count(n);
}

Value stuff(const LangSettings&, Args a)
{
    std::string t(textViewArg(a, 0, "STUFF"));
    const int64_t start = wholeArg(a, 1, "STUFF");
    const int64_t n = wholeArg(a, 2, "STUFF");
    const std::string_view with = textViewArg(a, 3, "STUFF");
    if (start < 1 || n < 0)
        badArgument("STUFF");
    // A start past the end is pulled back to the end, so the new text is appended; n = 0 inserts
    // without removing. "abcdef" with 3, 2 and "X" has from = 2 and cut = 2 and gives "abXef".
    const size_t from = std::min(static_cast<size_t>(start - 1), t.size());
    const size_t cut = std::min(static_cast<size_t>(n), t.size() - from);
    t.replace(from, cut, with);
    return Value::character(std::move(t));
}

Value strtran(const LangSettings&, Args a)
{
    const std::string_view text = textViewArg(a, 0, "STRTRAN");
    const std::string_view search = textViewArg(a, 1, "STRTRAN");
    const std::string empty;
    // Without a third argument the replacement is empty, so the matches are deleted.
    const std::string& with = has(a, 2) ? textArg(a, 2, "STRTRAN") : empty;
    int64_t first = has(a, 3) ? wholeArg(a, 3, "STRTRAN") : 1;
    // -1 means no limit on the replacements, while 0 returns the text unchanged.
    int64_t howMany = has(a, 4) ? wholeArg(a, 4, "STRTRAN") : -1;
    const int64_t flags = has(a, 5) ? wholeArg(a, 5, "STRTRAN") : 0;
    if (first == -1)
        first = 1;
    if (first < 1 || howMany < -1 || flags < 0 || flags > 3)
        badArgument("STRTRAN");
    // Flags 2 and 3 both stop here, so only the bit for ignoring case remains below.
    if (flags & 2)
        throwNotAvailable("STRTRAN with the case of the replaced text kept");
    const bool ignoreCase = flags & 1;
    if (search.empty() || howMany == 0)
        return Value::character(text);
    std::string out;
    size_t i = 0;
    int64_t seen = 0, done = 0;
    while (i < text.size()) {
        const std::string_view here = std::string_view(text).substr(i, search.size());
        const bool hit = here.size() == search.size() && (ignoreCase ? sameIgnoringCase(here, search) : here == search);
        // seen rises on every hit, including those before first, which the next branch copies
        // whole. Matches therefore don't overlap here, unlike in AT and OCCURS: "aaaa" with "aa",
        // "b" and first = 2 gives "aab".
        if (hit && ++seen >= first && (howMany == -1 || done < howMany)) {
            out += with;
            i += search.size();
            ++done;
        } else if (hit) {
            out += here;
            i += search.size();
        } else {
            out += text[i++];
        }
    }
    return Value::character(std::move(out));
}

Value chrtran(const LangSettings&, Args a)
{
    const std::string_view text = textViewArg(a, 0, "CHRTRAN");
    const std::string_view from = textViewArg(a, 1, "CHRTRAN");
    const std::string_view to = textViewArg(a, 2, "CHRTRAN");
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // find returns the first place of c, so a byte repeated in from follows its first entry. A
        // byte whose place lies beyond the end of to is dropped: "abcabc" with "abc" and "x" gives
        // "xx".
        const size_t p = from.find(c);
        if (p == std::string::npos)
            out += c;
        else if (p < to.size())
            out += to[p];
    }
    return Value::character(std::move(out));
}

Value chr(const LangSettings&, Args a)
{
    const int64_t n = wholeArg(a, 0, "CHR");
    if (n < 0 || n > 255)
        badArgument("CHR");
    return Value::character(std::string(1, static_cast<char>(n)));
}

Value asc(const LangSettings&, Args a)
{
    const std::string_view t = textViewArg(a, 0, "ASC");
    // Empty text gives 0, the same answer as a text that starts with byte 0. The unsigned cast
    // keeps the result within 0 to 255.
    return count(t.empty() ? 0 : static_cast<unsigned char>(t[0]));
}

Value isalpha(const LangSettings&, Args a) { return Value::logical(firstIs(a, "ISALPHA", isLetterByte)); }

Value isdigit(const LangSettings&, Args a)
{
    return Value::logical(firstIs(a, "ISDIGIT", [](unsigned char c) { return c >= '0' && c <= '9'; }));
}

Value isupper(const LangSettings&, Args a)
{
    // A byte is a capital when lowering changes it, so digits and signs answer false without a
    // test of their own.
    return Value::logical(firstIs(a, "ISUPPER", [](unsigned char c) { return lowerByte(c) != c; }));
}

Value islower(const LangSettings&, Args a)
{
    return Value::logical(firstIs(a, "ISLOWER", [](unsigned char c) { return upperByte(c) != c; }));
}

Value like(const LangSettings&, Args a)
{
    // Trailing blanks of either side do not count: field values are padded.
    return Value::logical(likeMatch(trimRight(textViewArg(a, 0, "LIKE")), trimRight(textViewArg(a, 1, "LIKE"))));
}

Value strextract(const LangSettings&, Args a)
{
    const std::string_view text = textViewArg(a, 0, "STREXTRACT");
    const std::string_view begin = textViewArg(a, 1, "STREXTRACT");
    const std::string empty;
    const std::string& end = has(a, 2) ? textArg(a, 2, "STREXTRACT") : empty;
    const int64_t n = has(a, 3) ? wholeArg(a, 3, "STREXTRACT") : 1;
    const int64_t flags = has(a, 4) ? wholeArg(a, 4, "STREXTRACT") : 0;
    if (n < 1 || flags < 0 || flags > 7)
        badArgument("STREXTRACT");
    // The flags are bits that add up: 5 ignores case and keeps the delimiters, but still requires
    // the end delimiter.
    const bool ignoreCase = flags & 1, endOptional = flags & 2, keepDelimiters = flags & 4;
    size_t from = 0;
    // Without a begin delimiter the extract starts at the first byte, and n has no effect.
    if (!begin.empty()) {
        const size_t p = findNth(text, begin, n, ignoreCase);
        if (p == std::string::npos)
            return Value::character("");
        from = p + begin.size();
    }
    size_t to = text.size();
    if (!end.empty()) {
        // The end delimiter is looked for only behind the begin delimiter, and p is relative to
        // that point. In "[a][b]" with "[", "]" and n = 2, from is 4 and p is 1, so to is 5 and
        // the result is "b".
        const size_t p = findNth(std::string_view(text).substr(from), end, 1, ignoreCase);
        if (p == std::string::npos) {
            if (!endOptional)
                return Value::character("");
        } else {
            to = from + p;
        }
    }
    std::string out(text.substr(from, to - from));
    if (keepDelimiters) {
        const size_t b = begin.empty() ? 0 : from - begin.size();
        // to is below the text's size only if the end delimiter was found, so nothing is added
        // when it was missing but optional. In the "[a][b]" case b = 3 and e = 6 give "[b]".
        const size_t e = (to < text.size() && !end.empty()) ? to + end.size() : to;
        out = text.substr(b, e - b);
    }
    return Value::character(std::move(out));
}

Value getwordcount(const LangSettings&, Args a)
{
    const std::string_view text = textViewArg(a, 0, "GETWORDCOUNT");
    const std::string_view delimiters = has(a, 1) ? std::string_view(textArg(a, 1, "GETWORDCOUNT")) : kWordDelimiters;
    // An empty delimiter argument falls back to the default set; otherwise the whole text would
    // count as one word.
    return count(static_cast<int64_t>(words(text, delimiters.empty() ? kWordDelimiters : delimiters).size()));
}

Value getwordnum(const LangSettings&, Args a)
{
    const std::string_view text = textViewArg(a, 0, "GETWORDNUM");
    const int64_t n = wholeArg(a, 1, "GETWORDNUM");
    const std::string_view delimiters = has(a, 2) ? std::string_view(textArg(a, 2, "GETWORDNUM")) : kWordDelimiters;
    const auto w = words(text, delimiters.empty() ? kWordDelimiters : delimiters);
    // A word number outside 1 to the word count gives empty text, not an error.
    if (n < 1 || n > static_cast<int64_t>(w.size()))
        return Value::character("");
    return Value::character(w[static_cast<size_t>(n - 1)]);
}

Value sys(const LangSettings&, Args a)
{
    const int64_t n = wholeArg(a, 0, "SYS");
    if (n != 2015)
        throwNotAvailable("SYS(" + std::to_string(n) + ")");
    // "_" and nine base-36 digits of the milliseconds since 2000, raised past
    // the last name given so that names grow strictly within the process.
    static int64_t last = 0;
    constexpr int64_t kDay2000 = 2'451'545; // Julian day of 1 January 2000
    // A clock set before 2000 counts as 0, which keeps the remainders below from going negative.
    int64_t stamp = std::max<int64_t>(localNowMs() - kDay2000 * 86'400'000, 0);
    // If the clock stands still or goes back, the stamp becomes last + 1, so two calls in the same
    // millisecond still get different names.
    stamp = std::max(stamp, last + 1);
    // The stamp must be saved before the loop below, which divides it down.
    last = stamp;
    std::string out(10, '0');
    out[0] = '_';
    // Digits are filled from the right and i stops at 1 to spare the underscore. A stamp of 37
    // gives "_000000011".
    for (size_t i = 9; i >= 1; --i, stamp /= 36)
        out[i] = base36Digit(static_cast<int>(stamp % 36));
    return Value::character(std::move(out));
}

Value isblank(const LangSettings&, Args a)
{
    // A value (unlike a field never filled) is blank only as blank text or an
    // empty date.
    const Value& v = a[0];
    switch (v.kind()) {
    // Only spaces count as blank here, so text holding a tab is not blank.
    case ValueKind::Character: return Value::logical(blankText(v.text(), " "));
    case ValueKind::Date: return Value::logical(v.julianDay() == 0);
    case ValueKind::DateTime: return Value::logical(v.dateTimeMs() == 0);
    // Numbers and logicals are never blank, not even 0 or false.
    default: return Value::logical(false);
    }
}

} // namespace kw::rt::fn

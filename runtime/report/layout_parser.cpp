/*
 * Reads the text of a report layout in one pass, a statement per line, and returns it as a
 * ReportLayout. LineReader cuts a line into tokens and puts the layout's name and line number into
 * errors; Parser picks a handler by the first word, and the handler checks its arguments and
 * stores the result in the shared layout. Order matters: an element joins the last band above it,
 * and a font or a band's group must be declared before it is used. What depends on the whole text
 * is checked at the end. The first error throws err::Syntax, so no partial layout is returned.
 */
#include "runtime/report/layout_parser.h"

#include "runtime/value/error.h"
#include "runtime/value/text_case.h"
#include "runtime/value/text_trim.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <set>

namespace kw::rt {

namespace {

// Layouts give measures in millimetres and the result holds points: 25.4 mm become 72, and 210 mm
// become about 595.28.
constexpr double kPointsPerMm = 72.0 / 25.4;

// The text is stored without its quotes, brackets or "=", so the kind is what tells the word bold
// from the quoted text "bold".
struct Token {
    enum class Kind { Word, Quoted, Paren, Expression } kind = Kind::Word;
    std::string text;
};

// Keeps a reference to the layout's name, which must outlive the reader. The parser makes a new
// reader for each line.
class LineReader {
public:
    LineReader(const std::string& layout, int line) : layout_(layout), line_(line) {}

    [[noreturn]] void fail(const std::string& what) const
    {
        throw RuntimeError(err::Syntax, "Report layout '" + layout_ + "' line " + std::to_string(line_) + ": " + what);
    }

    // Splits one statement into words, "quoted" or 'quoted' texts,
    // (bracketed conditions) and a final `= expression`.
    std::vector<Token> tokens(std::string_view s) const
    {
        std::vector<Token> out;
        size_t i = 0;
        while (i < s.size()) {
            const char c = s[i];
            if (c == ' ' || c == '\t') {
                ++i;
                continue;
            }
            Token t;
            // Everything after "=" belongs to the expression, quotes and brackets included, so
            // options must stand before it. A "=" inside a quoted text or a bracket does not get
            // here, because those branches consume their whole span.
            if (c == '=') {
                t.kind = Token::Kind::Expression;
                t.text = std::string(trimmedSpacesAndTabs(s.substr(i + 1)));
                if (t.text.empty())
                    fail("an expression must follow '='");
                out.push_back(std::move(t));
                break;
            }
            if (c == '"' || c == '\'') {
                // There is no escape character: the text ends at the next quote of the same sort.
                // A text with double quotes in it can be written between single quotes, and the
                // other way round.
                const size_t end = s.find(c, i + 1);
                if (end == std::string_view::npos)
                    fail("a text is not closed");
                t.kind = Token::Kind::Quoted;
                t.text = std::string(s.substr(i + 1, end - i - 1));
                i = end + 1;
            } else if (c == '(') {
                // Finds the matching bracket while ignoring brackets inside quotes. For (a = ")"
                // and (b)) the quoted bracket is skipped, the depth goes 1, 2, 1, 0, and the token
                // holds a = ")" and (b).
                int depth = 0;
                size_t j = i;
                char quote = 0;
                for (; j < s.size(); ++j) {
                    const char d = s[j];
                    if (quote) {
                        if (d == quote)
                            quote = 0;
                    } else if (d == '"' || d == '\'') {
                        quote = d;
                    } else if (d == '(') {
                        ++depth;
                    } else if (d == ')' && --depth == 0) {
                        break;
                    }
                }
                // This also catches a quote left open inside the bracket, since the closing
                // bracket is then skipped as quoted text.
                if (j == s.size())
                    fail("a bracket is not closed");
                t.kind = Token::Kind::Paren;
                t.text = std::string(trimmedSpacesAndTabs(s.substr(i + 1, j - i - 1)));
                i = j + 1;
            } else {
                // A word ends at a blank or "=" and nowhere else. So "x=1" gives the word x and
                // the expression 1, while "when(a)" without a blank stays one word and is not
                // taken as a condition.
                size_t j = i;
                while (j < s.size() && s[j] != ' ' && s[j] != '\t' && s[j] != '=')
                    ++j;
                t.text = std::string(s.substr(i, j - i));
                i = j;
            }
            out.push_back(std::move(t));
        }
        return out;
    }

    // The whole word has to be a number with a decimal point, whatever the locale: "12mm" leaves
    // characters over and is refused. from_chars accepts "inf" and "nan", hence the test for a
    // finite value. A quoted number is refused by its kind.
    double number(const Token& t, const char* what) const
    {
        double v = 0;
        const char* b = t.text.data();
        const char* e = b + t.text.size();
        const auto r = std::from_chars(b, e, v);
        if (t.kind != Token::Kind::Word || r.ec != std::errc() || r.ptr != e || !std::isfinite(v))
            fail(std::string(what) + " must be a number, not '" + t.text + "'");
        return v;
    }
    // Takes millimetres and returns points. The limit applies before the conversion, and negative
    // values pass, so callers that need a positive size check that themselves.
    double measure(const Token& t, const char* what) const
    {
        const double v = number(t, what);
        if (v < -2000 || v > 2000)
            fail(std::string(what) + " lies outside any page");
        return v * kPointsPerMm;
    }

private:
    const std::string& layout_;
    int line_;
};

struct Paper {
    const char* name;
    double w, h; // points
};
// Upright sizes, with names in upper case because page() compares them with an upper-cased word.
constexpr Paper kPapers[] = {{"LETTER", 612, 792}, {"LEGAL", 612, 1008}, {"A4", 595.28, 841.89}};

// Good for one run: the layout is moved out at the end, and the checks in finish() rely on
// everything the handlers stored before.
class Parser {
public:
    explicit Parser(const std::string& name) { layout_.name = name; }

    ReportLayout run(std::string_view text)
    {
        // Entry 0 is the default font from the start. A later "font default" overwrites this
        // entry, so the indexes that elements store stay valid.
        layout_.fonts.push_back(ReportFont{"DEFAULT"});
        int n = 0;
        size_t pos = 0;
        // The "<=" lets empty text, or the empty rest after a final newline, pass once as a blank
        // line. When no newline is left, end is the text's size and the next pos lies beyond it,
        // which stops the loop.
        while (pos <= text.size()) {
            size_t end = text.find('\n', pos);
            if (end == std::string_view::npos)
                end = text.size();
            std::string_view line = text.substr(pos, end - pos);
            if (!line.empty() && line.back() == '\r')
                line.remove_suffix(1);
            // Blank and comment lines count too, so the number in an error agrees with a text
            // editor.
            ++n;
            statement(LineReader(layout_.name, n), line, n);
            pos = end + 1;
        }
        finish();
        return std::move(layout_);
    }

private:
    void statement(const LineReader& r, std::string_view line, int n)
    {
        const std::string trimmed(trimmedSpacesAndTabs(line));
        // A "#" starts a comment just at the beginning of a line; further on it is ordinary text.
        if (trimmed.empty() || trimmed[0] == '#')
            return;
        // The trimmed line is not empty and does not begin with a blank, so there is at least one
        // token and t[0] can be read.
        std::vector<Token> t = r.tokens(trimmed);
        const std::string verb = upperAscii(t[0].text);
        if (t[0].kind != Token::Kind::Word)
            r.fail("a statement begins with a word");
        // With the verb removed, the handlers find their first argument at index 0.
        t.erase(t.begin());
        if (verb == "LAYOUT")
            layoutKind(r, t);
        else if (verb == "TITLE")
            layout_.title = single(r, t, Token::Kind::Quoted, "title \"text\"");
        else if (verb == "PAGE")
            page(r, t);
        else if (verb == "MARGINS")
            margins(r, t);
        else if (verb == "FONT")
            font(r, t);
        else if (verb == "LABELS")
            labels(r, t);
        else if (verb == "GROUP")
            group(r, t, n);
        else if (verb == "VARIABLE")
            variable(r, t, n);
        else if (verb == "BAND")
            band(r, t, n);
        else if (verb == "TEXT" || verb == "LABEL" || verb == "LINE" || verb == "BOX" || verb == "PICTURE")
            element(r, verb, t, n);
        else
            r.fail("unknown statement '" + verb + "'");
    }

    static std::string single(const LineReader& r, const std::vector<Token>& t, Token::Kind kind, const char* usage)
    {
        if (t.size() != 1 || t[0].kind != kind)
            r.fail(std::string("expected: ") + usage);
        return t[0].text;
    }

    void layoutKind(const LineReader& r, const std::vector<Token>& t)
    {
        const std::string k = upperAscii(single(r, t, Token::Kind::Word, "layout report | label"));
        if (k == "REPORT")
            layout_.kind = ReportLayout::Kind::Report;
        else if (k == "LABEL")
            layout_.kind = ReportLayout::Kind::Label;
        else
            r.fail("expected: layout report | label");
    }

    // Takes the tokens by value because it removes the orientation word from the end. What is left
    // then tells the two forms apart: one token is a paper name, two are a width and a height.
    void page(const LineReader& r, std::vector<Token> t)
    {
        bool landscape = false;
        if (!t.empty() && upperAscii(t.back().text) == "LANDSCAPE") {
            landscape = true;
            t.pop_back();
        } else if (!t.empty() && upperAscii(t.back().text) == "PORTRAIT") {
            t.pop_back();
        }
        double w = 0, h = 0;
        std::string paper;
        if (t.size() == 1) {
            paper = upperAscii(t[0].text);
            bool known = false;
            for (const Paper& p : kPapers)
                if (paper == p.name) {
                    w = p.w;
                    h = p.h;
                    known = true;
                }
            if (!known)
                r.fail("unknown paper '" + t[0].text + "' (letter, a4, legal or a width and a height)");
        } else if (t.size() == 2) {
            w = r.measure(t[0], "the page width");
            h = r.measure(t[1], "the page height");
            if (w < 36 || h < 36)
                r.fail("the page is too small");
        } else {
            r.fail("expected: page letter | a4 | legal | <width> <height> [landscape]");
        }
        // Stays empty when the page was given by width and height.
        layout_.paper = paper;
        layout_.landscape = landscape;
        // Landscape swaps the sides of explicit sizes too: "page 100 200 landscape" is 200 mm wide
        // and 100 mm high.
        layout_.pageWidth = landscape ? h : w;
        layout_.pageHeight = landscape ? w : h;
    }

    void margins(const LineReader& r, const std::vector<Token>& t)
    {
        if (t.size() != 4)
            r.fail("expected: margins <left> <top> <right> <bottom>");
        // The order here is the order of the statement's arguments: left, top, right, bottom.
        double* m[] = {&layout_.left, &layout_.top, &layout_.right, &layout_.bottom};
        for (int i = 0; i < 4; ++i) {
            *m[i] = r.measure(t[i], "a margin");
            if (*m[i] < 0)
                r.fail("a margin cannot be negative");
        }
    }

    // The size is in points and is not converted, unlike the measures of pages and elements.
    void font(const LineReader& r, const std::vector<Token>& t)
    {
        if (t.size() < 3 || t[0].kind != Token::Kind::Word || t[1].kind != Token::Kind::Quoted)
            r.fail("expected: font <name> \"<family>\" <points> [bold] [italic] [underline]");
        ReportFont f;
        f.name = upperAscii(t[0].text);
        f.family = t[1].text;
        f.size = r.number(t[2], "the font size");
        if (f.size < 2 || f.size > 200)
            r.fail("a font size lies between 2 and 200 points");
        for (size_t i = 3; i < t.size(); ++i) {
            const std::string s = upperAscii(t[i].text);
            if (s == "BOLD")
                f.bold = true;
            else if (s == "ITALIC")
                f.italic = true;
            else if (s == "UNDERLINE")
                f.underline = true;
            else
                r.fail("unknown font style '" + t[i].text + "'");
        }
        // The default font may be declared again, and the last declaration wins. Elements that
        // already refer to index 0 get the new font as well. Any other name may be declared once.
        if (f.name == "DEFAULT") {
            layout_.fonts[0] = f;
            return;
        }
        if (fontIndex(f.name) >= 0)
            r.fail("the font " + t[0].text + " is declared twice");
        layout_.fonts.push_back(f);
    }

    // Expects an upper-cased name, as the fonts are stored that way, and returns -1 for a font not
    // declared so far.
    int fontIndex(const std::string& upperName) const
    {
        for (size_t i = 0; i < layout_.fonts.size(); ++i)
            if (layout_.fonts[i].name == upperName)
                return static_cast<int>(i);
        return -1;
    }

    void labels(const LineReader& r, const std::vector<Token>& t)
    {
        if (t.size() < 3 || t.size() > 5)
            r.fail("expected: labels <across> <width> <height> [<column gap> [<row gap>]]");
        LabelGrid g;
        const double across = r.number(t[0], "the labels across");
        // Comparing with the floor refuses fractions such as 2.5 before the cast would cut them
        // off.
        if (across < 1 || across > 20 || across != std::floor(across))
            r.fail("labels across is a whole number from 1 to 20");
        g.across = static_cast<int>(across);
        g.width = r.measure(t[1], "the label width");
        g.height = r.measure(t[2], "the label height");
        if (g.width <= 0 || g.height <= 0)
            r.fail("a label has a width and a height");
        if (t.size() > 3)
            g.hgap = r.measure(t[3], "the column gap");
        if (t.size() > 4)
            g.vgap = r.measure(t[4], "the row gap");
        if (g.hgap < 0 || g.vgap < 0)
            r.fail("a gap cannot be negative");
        // A second labels statement replaces the first. Whether the grid fits is left to finish(),
        // because page and margins may still follow.
        layout_.labels = g;
    }

    // Groups have no names: their number is their position among the group statements, counted
    // from 1, and bands and variables refer to them by it.
    void group(const LineReader& r, const std::vector<Token>& t, int n)
    {
        ReportGroup g;
        g.line = n;
        size_t i = 0;
        if (i < t.size() && t[i].kind == Token::Kind::Word && upperAscii(t[i].text) == "NEWPAGE") {
            g.newPage = true;
            ++i;
        }
        // Exactly one token must be left. The count is tested first, so t[i] is not read past the
        // end when the expression is missing.
        if (i + 1 != t.size() || t[i].kind != Token::Kind::Expression)
            r.fail("expected: group [newpage] = <expression>");
        g.expression = t[i].text;
        layout_.groups.push_back(g);
    }

    // The optional parts have a fixed order, reset before the expression; i moves past each part
    // found, and whatever remains is an error.
    void variable(const LineReader& r, const std::vector<Token>& t, int n)
    {
        const char* usage =
            "variable <name> count | sum | average | lowest | highest [reset page | report | group <n>] "
            "[= <expression>]";
        if (t.size() < 2 || t[0].kind != Token::Kind::Word || t[1].kind != Token::Kind::Word)
            r.fail(std::string("expected: ") + usage);
        ReportVariable v;
        v.line = n;
        v.name = upperAscii(t[0].text);
        if (!validName(v.name))
            r.fail("'" + t[0].text + "' cannot name a variable");
        for (const ReportVariable& o : layout_.variables)
            if (o.name == v.name)
                r.fail("the variable " + t[0].text + " is declared twice");
        const std::string calc = upperAscii(t[1].text);
        if (calc == "COUNT")
            v.calc = ReportCalc::Count;
        else if (calc == "SUM")
            v.calc = ReportCalc::Sum;
        else if (calc == "AVERAGE")
            v.calc = ReportCalc::Average;
        else if (calc == "LOWEST")
            v.calc = ReportCalc::Lowest;
        else if (calc == "HIGHEST")
            v.calc = ReportCalc::Highest;
        else
            r.fail(std::string("expected: ") + usage);
        size_t i = 2;
        if (i < t.size() && t[i].kind == Token::Kind::Word && upperAscii(t[i].text) == "RESET") {
            if (i + 1 >= t.size())
                r.fail(std::string("expected: ") + usage);
            const std::string when = upperAscii(t[i + 1].text);
            i += 2;
            if (when == "PAGE") {
                v.reset = ReportVariable::Reset::Page;
            } else if (when == "REPORT") {
                v.reset = ReportVariable::Reset::Report;
            } else if (when == "GROUP" && i < t.size()) {
                v.reset = ReportVariable::Reset::Group;
                // Just the form of the number is checked here, because the group may be declared
                // further down. finish() compares it with the groups that exist.
                const double g = r.number(t[i++], "the group");
                if (g < 1 || g != std::floor(g) || g > 100)
                    r.fail("groups are numbered from 1");
                v.group = static_cast<int>(g);
            } else {
                r.fail(std::string("expected: ") + usage);
            }
        }
        if (i < t.size() && t[i].kind == Token::Kind::Expression) {
            v.expression = t[i].text;
            ++i;
        }
        if (i != t.size())
            r.fail(std::string("expected: ") + usage);
        // A count can do without an expression; the other calculations need a value to work on.
        if (v.expression.empty() && v.calc != ReportCalc::Count)
            r.fail("the variable " + t[0].text + " needs '= <expression>'");
        layout_.variables.push_back(v);
    }

    // Expects the upper-cased name. A letter or underscore comes first, then letters, digits and
    // underscores, up to 128 characters. The two page names are reserved, so a layout cannot
    // declare variables with them.
    static bool validName(const std::string& u)
    {
        if (u.empty() || u.size() > 128 || !(std::isalpha(static_cast<unsigned char>(u[0])) || u[0] == '_'))
            return false;
        for (char c : u)
            if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_'))
                return false;
        return u != "_PAGENO" && u != "_PAGETOTAL";
    }

    void band(const LineReader& r, const std::vector<Token>& t, int n)
    {
        const char* usage = "band title | pageheader | detail | pagefooter | summary [<height>], "
                            "or band groupheader | groupfooter <group> <height>";
        if (t.empty() || t[0].kind != Token::Kind::Word)
            r.fail(std::string("expected: ") + usage);
        const std::string k = upperAscii(t[0].text);
        ReportBand b;
        b.line = n;
        size_t i = 1;
        if (k == "TITLE")
            b.kind = BandKind::Title;
        else if (k == "PAGEHEADER")
            b.kind = BandKind::PageHeader;
        else if (k == "DETAIL")
            b.kind = BandKind::Detail;
        else if (k == "PAGEFOOTER")
            b.kind = BandKind::PageFooter;
        else if (k == "SUMMARY")
            b.kind = BandKind::Summary;
        else if (k == "GROUPHEADER" || k == "GROUPFOOTER") {
            b.kind = k == "GROUPHEADER" ? BandKind::GroupHeader : BandKind::GroupFooter;
            if (t.size() != 3)
                r.fail(std::string("expected: ") + usage);
            const double g = r.number(t[1], "the group");
            // Unlike a variable's reset, a band needs its group declared above it. With two groups
            // so far, 1 and 2 are accepted and 3 fails.
            if (g < 1 || g != std::floor(g) || g > static_cast<double>(layout_.groups.size()))
                r.fail("there is no group " + t[1].text + " above this band");
            b.group = static_cast<int>(g);
            // The group number is used up, so the shared code below finds the height at index 2
            // here and at index 1 for the other bands.
            i = 2;
        } else {
            r.fail(std::string("expected: ") + usage);
        }
        if (i < t.size()) {
            b.height = r.measure(t[i], "the band height");
            // A label's detail band may leave out its height. This looks at the kind known so far,
            // so "layout label" has to stand above the band.
            ++i;
        } else if (!(b.kind == BandKind::Detail && layout_.kind == ReportLayout::Kind::Label)) {
            r.fail("the band needs a height");
        }
        if (i != t.size())
            r.fail(std::string("expected: ") + usage);
        if (b.height < 0)
            r.fail("a band height cannot be negative");
        // A kind of band may occur once, and group bands once for each group.
        if (layout_.band(b.kind, b.group))
            r.fail("the " + describeBand(b) + " is there twice");
        // From here on this is the band that element() adds to, until the next band statement.
        layout_.bands.push_back(std::move(b));
    }

    // The four measures come first and in order, the options after them in any order. An option
    // given twice keeps its last value.
    void element(const LineReader& r, const std::string& verb, const std::vector<Token>& t, int n)
    {
        if (layout_.bands.empty())
            r.fail("an element belongs to a band: put a band statement above it");
        ReportElement e;
        e.line = n;
        e.kind = verb == "TEXT"    ? ElementKind::Text
                 : verb == "LABEL" ? ElementKind::Label
                 : verb == "LINE"  ? ElementKind::Line
                 : verb == "BOX"   ? ElementKind::Box
                                   : ElementKind::Picture;
        if (t.size() < 4)
            r.fail("expected: " + upperAscii(verb) + " and four measures");
        e.x = r.measure(t[0], "x");
        e.y = r.measure(t[1], "y");
        if (e.kind == ElementKind::Line) {
            // A line is written with its two end points but stored as a start and a distance.
            // These may be negative: from x 10 to x2 5 gives a width of -5 mm, about -14.17
            // points. That is why the check for positive sizes covers the other kinds alone.
            e.w = r.measure(t[2], "x2") - e.x;
            e.h = r.measure(t[3], "y2") - e.y;
        } else {
            e.w = r.measure(t[2], "the width");
            e.h = r.measure(t[3], "the height");
            if (e.w <= 0 || e.h <= 0)
                r.fail("an element has a width and a height");
        }
        const bool text = e.kind == ElementKind::Text || e.kind == ElementKind::Label;
        for (size_t i = 4; i < t.size(); ++i) {
            const Token& k = t[i];
            const std::string w = upperAscii(k.text);
            // Fetches an option's value and moves the loop's own index onto it, so the value is
            // not read again as an option. k still refers to the option word, which the error
            // message needs.
            auto next = [&]() -> const Token& {
                if (i + 1 >= t.size())
                    r.fail("'" + k.text + "' needs a value");
                return t[++i];
            };
            if (k.kind == Token::Kind::Expression) {
                if (e.kind == ElementKind::Text || e.kind == ElementKind::Picture)
                    e.expression = k.text;
                else
                    r.fail("a " + verb + " takes no expression");
            } else if (k.kind == Token::Kind::Quoted) {
                if (e.kind == ElementKind::Label || e.kind == ElementKind::Picture)
                    e.literal = k.text;
                else
                    r.fail(e.kind == ElementKind::Text ? "a text shows '= <expression>'; a fixed text is a label"
                                                       : "a " + verb + " takes no text");
            } else if (k.kind == Token::Kind::Paren) {
                // A condition is fetched together with its "when", so a bracket met here stands
                // alone.
                r.fail("a bracket belongs after 'when'");
            } else if (w == "WHEN") {
                const Token& c = next();
                if (c.kind != Token::Kind::Paren || c.text.empty())
                    r.fail("expected: when (<condition>)");
                e.when = c.text;
            } else if (text && w == "FONT") {
                const Token& f = next();
                // Elements store the font's index, so the font must be declared above the element
                // that names it.
                e.font = fontIndex(upperAscii(f.text));
                if (e.font < 0)
                    r.fail("no font is named " + f.text);
            } else if (text && w == "ALIGN") {
                const std::string a = upperAscii(next().text);
                if (a == "LEFT")
                    e.align = TextAlign::Left;
                else if (a == "CENTER" || a == "CENTRE")
                    e.align = TextAlign::Center;
                else if (a == "RIGHT")
                    e.align = TextAlign::Right;
                else
                    r.fail("expected: align left | center | right");
            } else if (e.kind == ElementKind::Text && w == "STRETCH") {
                e.stretch = true;
            } else if ((e.kind == ElementKind::Line || e.kind == ElementKind::Box) && w == "PEN") {
                // The pen is a plain number in points, not a measure in millimetres.
                e.pen = r.number(next(), "the pen");
                if (e.pen < 0 || e.pen > 20)
                    r.fail("a pen lies between 0 and 20 points");
            } else if (e.kind == ElementKind::Box && w == "SHADE") {
                const double s = r.number(next(), "the shade");
                if (s < 0 || s > 100)
                    r.fail("a shade is a percentage");
                // Fractions are cut off: a shade of 12.7 becomes 12.
                e.shade = static_cast<int>(s);
            } else {
                r.fail("unknown option '" + k.text + "' for a " + verb);
            }
        }
        if (e.kind == ElementKind::Text && e.expression.empty())
            r.fail("a text needs '= <expression>'");
        if (e.kind == ElementKind::Label && e.literal.empty())
            r.fail("a label needs its \"text\"");
        // The two sides are equal when both sources are given or both are missing, so a picture
        // must have exactly one.
        if (e.kind == ElementKind::Picture && e.expression.empty() == e.literal.empty())
            r.fail("a picture needs its \"file\" or '= <expression>'");
        layout_.bands.back().elements.push_back(std::move(e));
    }

    // For errors of the layout as a whole, where no single line is being read. Callers that know
    // the line put it into the text.
    [[noreturn]] void failLayout(const std::string& what) const
    {
        throw RuntimeError(err::Syntax, "Report layout '" + layout_.name + "': " + what);
    }

    // Runs after the last line, because these checks compare statements that may come in any
    // order: page with margins, variables with groups, bands with the page size.
    void finish()
    {
        ReportLayout& l = layout_;
        // More than 36 points must remain in each direction. On letter paper, 612 wide, the left
        // and right margins together must stay below 576.
        if (l.left + l.right >= l.pageWidth - 36 || l.top + l.bottom >= l.pageHeight - 36)
            failLayout("the margins leave no room on the page");
        for (const ReportVariable& v : l.variables)
            if (v.reset == ReportVariable::Reset::Group && v.group > static_cast<int>(l.groups.size()))
                failLayout("line " + std::to_string(v.line) + ": the variable " + v.name + " resets with group " +
                           std::to_string(v.group) + ", which the layout does not have");
        if (l.kind == ReportLayout::Kind::Label) {
            if (!l.labels)
                failLayout("a label layout needs its 'labels' statement");
            for (const ReportBand& b : l.bands)
                if (b.kind != BandKind::Detail)
                    failLayout("line " + std::to_string(b.line) + ": a label layout has only its detail band");
            const LabelGrid& g = *l.labels;
            // A row has one gap fewer than labels: three labels of 63.5 mm with gaps of 2.5 mm
            // take 195.5 mm, about 554.2 points. The half point allows for rounding in the
            // conversion from millimetres. Down the page, one label has to fit.
            if (g.across * g.width + (g.across - 1) * g.hgap > l.pageWidth - l.left - l.right + 0.5 ||
                g.height > l.pageHeight - l.top - l.bottom + 0.5)
                failLayout("the labels do not fit on the page");
            // A label layout has no page header or footer, so the checks below do not apply to it.
            return;
        }
        if (l.labels)
            failLayout("'labels' belongs to a label layout");
        const double body = l.pageHeight - l.top - l.bottom;
        // The height the page header and footer take together; a missing one adds nothing.
        double frame = 0;
        for (BandKind k : {BandKind::PageHeader, BandKind::PageFooter})
            if (const ReportBand* b = l.band(k))
                frame += b->height;
        // Each other band is tested by itself, not their sum, since it must fit on a page of its
        // own. With a body of 720 points and 60 for header and footer, a band may be 660 high,
        // plus the half point for rounding.
        for (const ReportBand& b : l.bands)
            if (b.kind != BandKind::PageHeader && b.kind != BandKind::PageFooter && frame + b.height > body + 0.5)
                failLayout("line " + std::to_string(b.line) + ": the " + describeBand(b) +
                           " does not fit on a page between the page header and footer");
    }

    ReportLayout layout_;
};

} // namespace

// A new parser for each call, so no fonts, groups or bands carry over from one layout to the next.
// The name is used in error messages and stored in the result.
ReportLayout parseLayout(std::string_view text, const std::string& name) { return Parser(name).run(text); }

} // namespace kw::rt

/*
 * Turns a parsed layout and a list of row numbers into a document of pages with positioned items.
 * The constructor compiles the layout's expressions once; layOut then makes a single pass with a
 * Run, which moves the work area's pointer from row to row and keeps the page number, the totals
 * and the height reached on the page. A band is first built as an image relative to its own
 * corner, from the current row and totals, and then put on the last page. So pointer, page number
 * and totals must be right before a band is built. Reports flow down the page with group breaks,
 * while labels fill a fixed grid.
 */
#include "runtime/report/report_engine.h"

#include "runtime/expr/builtins.h"
#include "runtime/os/paths.h"
#include "runtime/report/report_totals.h"
#include "runtime/store/globals.h"
#include "runtime/value/codepage.h"
#include "runtime/value/text_case.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <span>

namespace kw::rt {

namespace {

// Slack, in points, for comparing positions, so that rounding in sums of heights does not push a
// band that just fits onto a new page.
constexpr double kEps = 0.01;

// A plain text search that ignores case: the name inside a string constant or a longer name counts
// as well.
bool readsPageTotal(const std::string& text) { return upperAscii(text).find("_PAGETOTAL") != std::string::npos; }

// A piece of a band laid out, relative to the band's top left corner.
struct BandImage {
    // Includes what stretched elements added, so it can exceed the height the layout gives the
    // band.
    double height = 0;
    std::vector<PageItem> items;
};

} // namespace

// ------------------------------------------------------------------ set-up

ReportEngine::ReportEngine(Interpreter& in, const ReportLayout& layout)
    : in_(in), layout_(layout), measure_(layout.fonts)
{
    // groups_ and variables_ run parallel to the layout's own lists; the same index is used for
    // both later on.
    for (size_t g = 0; g < layout.groups.size(); ++g) {
        const ReportGroup& grp = layout.groups[g];
        groups_.push_back(
            compile(grp.expression, "line " + std::to_string(grp.line) + " (group " + std::to_string(g + 1) + ")"));
        needsPageTotal_ |= readsPageTotal(grp.expression);
    }
    for (const ReportVariable& v : layout.variables) {
        // A variable without an expression still gets an empty entry, which keeps the indexes in
        // step; check() tests valid() before evaluating one.
        variables_.push_back(v.expression.empty() ? CompiledExpr()
                                                  : compile(v.expression, "line " + std::to_string(v.line) +
                                                                              " (variable " + v.name + ")"));
        needsPageTotal_ |= readsPageTotal(v.expression);
    }
    for (const ReportBand& b : layout.bands) {
        CompiledBand cb;
        // Bands and elements are kept as pointers into the caller's layout, so that layout must
        // outlive the engine and its lists must not change meanwhile.
        cb.band = &b;
        for (const ReportElement& e : b.elements) {
            CompiledElement ce;
            ce.band = &b;
            ce.element = &e;
            const std::string where = describeElement(b, e);
            if (!e.expression.empty())
                ce.expression = compile(e.expression, where);
            if (!e.when.empty())
                ce.when = compile(e.when, where);
            cb.stretches |= e.stretch;
            needsPageTotal_ |= readsPageTotal(e.expression) || readsPageTotal(e.when);
            cb.elements.push_back(std::move(ce));
        }
        bands_.push_back(std::move(cb));
    }
}

ReportEngine::~ReportEngine() = default;

void ReportEngine::rethrow(const RuntimeError& e, const std::string& where) const
{
    const std::string prefix = "Report layout '" + layout_.name + "'";
    const std::string message = e.what();
    // A message that already starts with the prefix goes on as it is, so passing through here
    // twice does not name the layout twice.
    if (message.rfind(prefix, 0) == 0)
        throw e;
    throw RuntimeError(e.number(), prefix + " " + where + ": " + message, e.context());
}

CompiledExpr ReportEngine::compile(const std::string& text, const std::string& where) const
{
    try {
        return in_.compileExpr(text);
    } catch (const RuntimeError& e) {
        rethrow(e, where);
    }
}

// The first band of that kind and group wins. Null means the layout has none, and callers then
// skip the band or count its height as 0.
const ReportEngine::CompiledBand* ReportEngine::band(BandKind kind, int group) const
{
    for (const CompiledBand& b : bands_)
        if (b.band->kind == kind && b.band->group == group)
            return &b;
    return nullptr;
}

// ------------------------------------------------------------------ one pass

struct ReportEngine::Run {
    // A Run refers to the engine, the work area and the caller's row list without owning them, so
    // it must not outlive the layOut call that makes it.
    ReportEngine& engine;
    const ReportLayout& layout;
    WorkArea& area;
    const std::vector<uint32_t>& rows;
    Globals& globals;
    // Fed by addRow and reset at page and group starts; the order of those calls against build()
    // decides which totals a band prints.
    ReportTotals totals;
    ReportDocument doc;
    int pageNo = 0;
    double y = 0;          // where the next band goes on the page
    double bodyTop = 0;    // below the page header
    double bodyBottom = 0; // above the page footer

    Run(ReportEngine& e, WorkArea& a, const std::vector<uint32_t>& r)
        : engine(e), layout(e.layout_), area(a), rows(r), globals(e.in_.globals()),
          totals(e.layout_.variables, e.in_.globals())
    {
        doc.title = layout.title.empty() ? layout.name : layout.title;
        doc.paper = layout.paper;
        doc.width = layout.pageWidth;
        doc.height = layout.pageHeight;
        doc.landscape = layout.landscape;
        doc.fonts = layout.fonts;
    }

    // --- values

    Value value(const CompiledExpr& e, const std::string& where)
    {
        try {
            return engine.in_.eval(e);
        } catch (const RuntimeError& err) {
            engine.rethrow(err, where);
        }
    }
    bool condition(const CompiledExpr& e, const std::string& where)
    {
        try {
            return engine.in_.evaluator().condition(e);
        } catch (const RuntimeError& err) {
            engine.rethrow(err, where);
        }
    }
    QString display(const Value& v)
    {
        // Character values are shown untouched and null as .NULL.; other types get the text that
        // TRANSFORM gives them under the current settings.
        if (v.isCharacter())
            return toQString(v.text());
        if (v.isNull())
            return QStringLiteral(".NULL.");
        static const BuiltinInfo* transform = findBuiltin("TRANSFORM");
        const Value t = transform->fn(engine.in_.settings(), std::span<const Value>(&v, 1));
        return toQString(t.text());
    }
    std::shared_ptr<const QImage> picture(const std::string& file, bool required, const std::string& where)
    {
        std::optional<std::string> native;
        try {
            // The name must resolve to an existing file within the containment rule. If it does
            // not, a required picture raises an error and an optional one is left blank.
            native = resolveExisting(file, Containment::Required);
        } catch (const RuntimeError& e) {
            if (required)
                engine.rethrow(e, where);
            return nullptr;
        }
        if (!native) {
            if (required)
                engine.rethrow(RuntimeError(err::FileNotFound, "File '" + file + "' does not exist."), where);
            return nullptr;
        }
        // The cache belongs to the engine, so a logo in a page header is decoded once and shared
        // by the pages and by later passes.
        auto it = engine.pictures_.find(*native);
        if (it == engine.pictures_.end()) {
            auto image = std::make_shared<QImage>(QString::fromStdString(*native));
            if (image->isNull()) {
                if (required)
                    engine.rethrow(RuntimeError(err::NotATable, "File '" + file + "' is not a picture."), where);
                // An optional file that is no picture is stored as null, so a name repeated on
                // many rows is not decoded again each time.
                image.reset();
            }
            it = engine.pictures_.emplace(*native, std::move(image)).first;
        }
        return it->second;
    }
    void setPage(int n)
    {
        // The counter and _PAGENO change together, so that expressions see the page being laid
        // out.
        pageNo = n;
        globals.setPrivate("_PAGENO", Value::numeric(n, 0));
    }
    // The group expressions evaluated on the current row, outermost first; report() compares them
    // with the previous row's to find a break.
    std::vector<Value> groupValues()
    {
        std::vector<Value> v;
        for (size_t g = 0; g < engine.groups_.size(); ++g)
            v.push_back(value(engine.groups_[g], "line " + std::to_string(layout.groups[g].line) + " (group " +
                                                     std::to_string(g + 1) + ")"));
        return v;
    }
    // The value a variable takes in from the row; sums and averages take numbers.
    Value variableValue(size_t i)
    {
        const ReportVariable& v = layout.variables[i];
        const std::string where = "line " + std::to_string(v.line) + " (variable " + v.name + ")";
        Value x = value(engine.variables_[i], where);
        // Null passes the type test, so an empty field in one row does not stop the report.
        if ((v.calc == ReportCalc::Sum || v.calc == ReportCalc::Average) && !x.isNumber() && !x.isNull())
            engine.rethrow(RuntimeError(err::DataTypeMismatch, "Operator/operand type mismatch."), where);
        return x;
    }
    void addRow()
    {
        // The totals call back with a variable's index when they need its value, so the pointer
        // must already be on the row being added.
        totals.add([&](size_t i) { return variableValue(i); });
    }

    // Every expression once, on the row the pointer is on.
    void check()
    {
        // Running this before the first page brings out errors in bands that might never print,
        // such as group footers of an empty report. The values are thrown away and the totals stay
        // untouched.
        groupValues();
        for (size_t i = 0; i < engine.variables_.size(); ++i)
            if (engine.variables_[i].valid())
                variableValue(i);
        for (const CompiledBand& b : engine.bands_)
            for (const CompiledElement& ce : b.elements) {
                const std::string where = describeElement(*ce.band, *ce.element);
                // An element whose condition is false is not evaluated, just as in build(), so a
                // condition can shield an expression that would fail on this row.
                if (ce.when.valid() && !condition(ce.when, where))
                    continue;
                if (ce.expression.valid())
                    value(ce.expression, where);
                if (ce.element->kind == ElementKind::Picture && !ce.element->literal.empty())
                    picture(ce.element->literal, true, where);
            }
    }

    // --- bands

    struct Piece {
        const ReportElement* e = nullptr;
        bool shown = true;
        // Differs from the layout's height for stretched text, where it grows to the number of
        // wrapped lines.
        double used = 0; // height it takes
        std::vector<QString> lines;
        std::shared_ptr<const QImage> image;
        // How far stretched elements above push this one down.
        double shift = 0;
    };

    // Works in two steps: evaluate and measure the elements, then shift them for stretching and
    // turn them into page items. It adds nothing to a page, so it can also be called just to learn
    // a height.
    BandImage build(const CompiledBand& cb)
    {
        const ReportBand& b = *cb.band;
        std::vector<Piece> pieces;
        pieces.reserve(cb.elements.size());
        for (const CompiledElement& ce : cb.elements) {
            const ReportElement& e = *ce.element;
            Piece p;
            p.e = &e;
            p.used = e.h;
            if (ce.when.valid() && !condition(ce.when, describeElement(b, e))) {
                p.shown = false;
                pieces.push_back(std::move(p));
                continue;
            }
            if (e.kind == ElementKind::Text || e.kind == ElementKind::Label) {
                const QString text = e.kind == ElementKind::Text ? display(value(ce.expression, describeElement(b, e)))
                                                                 : toQString(e.literal);
                p.lines = engine.measure_.wrap(e.font, text, e.w);
                const double lh = engine.measure_.lineHeight(e.font);
                if (e.stretch) {
                    // Stretching never shrinks: three lines of 12 points in an element 20 high use
                    // 36, a single line still uses 20.
                    p.used = std::max(e.h, static_cast<double>(p.lines.size()) * lh);
                } else {
                    // Only whole lines are kept, with a small allowance: height 24 and line height
                    // 12.2 give 1.97 + 0.05, so two lines. At least one line is shown even in an
                    // element lower than its font.
                    const size_t fit = std::max<size_t>(1, static_cast<size_t>(std::floor(e.h / lh + 0.05)));
                    if (p.lines.size() > fit)
                        p.lines.resize(fit);
                }
            } else if (e.kind == ElementKind::Picture) {
                if (!e.literal.empty()) {
                    p.image = picture(e.literal, true, describeElement(b, e));
                } else {
                    const Value v = value(ce.expression, describeElement(b, e));
                    if (v.isCharacter()) {
                        std::string file = v.text();
                        // Character fields are padded with blanks, which are not part of the file
                        // name; a wholly blank field means no picture.
                        while (!file.empty() && file.back() == ' ')
                            file.pop_back();
                        if (!file.empty())
                            p.image = picture(file, false, describeElement(b, e));
                    }
                }
            } else if (e.kind == ElementKind::Line) {
                p.used = 0;
            }
            pieces.push_back(std::move(p));
        }

        // A stretched element pushes down what lies below it.
        double growth = 0;
        if (cb.stretches) {
            std::vector<size_t> order(pieces.size());
            for (size_t i = 0; i < order.size(); ++i)
                order[i] = i;
            // Going from top to bottom means the shift of everything above is final when an
            // element looks at it.
            std::stable_sort(order.begin(), order.end(),
                             [&](size_t a, size_t c) { return pieces[a].e->y < pieces[c].e->y; });
            for (size_t k = 0; k < order.size(); ++k) {
                Piece& p = pieces[order[k]];
                for (size_t j = 0; j < k; ++j) {
                    const Piece& above = pieces[order[j]];
                    // Above is judged by the layout's own positions, and shifts add up. Say A (y
                    // 0, h 12) uses 36, B (y 14, h 12) uses 24 and C is at y 28: B moves by 24, C
                    // by 24 + 24 - 12 = 36. Hidden elements push nothing.
                    if (above.shown && above.e->stretch && above.e->y + above.e->h <= p.e->y + kEps)
                        p.shift = std::max(p.shift, above.shift + above.used - above.e->h);
                }
                // Elements that are merely pushed need no term here, since their shift comes from
                // a stretched element already counted.
                if (p.shown && p.e->stretch)
                    growth = std::max(growth, p.shift + p.used - p.e->h);
            }
        }

        BandImage img;
        img.height = b.height + growth;
        for (const Piece& p : pieces) {
            if (!p.shown)
                continue;
            const ReportElement& e = *p.e;
            PageItem item;
            item.x = e.x;
            item.y = e.y + p.shift;
            item.w = e.w;
            item.h = e.h;
            switch (e.kind) {
            case ElementKind::Text:
            case ElementKind::Label: {
                const double lh = engine.measure_.lineHeight(e.font);
                item.kind = PageItem::Kind::Text;
                item.font = e.font;
                item.align = e.align;
                // Each wrapped line becomes an item of its own, one line high, which lets place()
                // break a long text between lines.
                item.h = lh;
                for (size_t i = 0; i < p.lines.size(); ++i) {
                    // An empty line yields no item, but i still counts it, so the lines below keep
                    // their distance.
                    if (p.lines[i].isEmpty())
                        continue;
                    PageItem line = item;
                    line.y = item.y + static_cast<double>(i) * lh;
                    line.text = p.lines[i];
                    img.items.push_back(std::move(line));
                }
                break;
            }
            case ElementKind::Line:
                item.kind = PageItem::Kind::Line;
                item.pen = e.pen;
                img.items.push_back(std::move(item));
                break;
            case ElementKind::Box:
                item.kind = PageItem::Kind::Box;
                item.pen = e.pen;
                item.shade = e.shade;
                img.items.push_back(std::move(item));
                break;
            case ElementKind::Picture:
                if (p.image) {
                    item.kind = PageItem::Kind::Picture;
                    item.image = p.image;
                    img.items.push_back(std::move(item));
                }
                break;
            }
        }
        return img;
    }

    void emitAt(const BandImage& img, double x0, double y0)
    {
        std::vector<PageItem>& out = doc.pages.back().items;
        // Items are copied because the image is relative to the band's corner and is only borrowed
        // here.
        for (PageItem item : img.items) {
            item.x += x0;
            item.y += y0;
            out.push_back(std::move(item));
        }
    }

    // --- reports

    void startPage()
    {
        doc.pages.emplace_back();
        // Page number and page totals are set before the title and header are built, so both bands
        // already show the new page's values.
        setPage(pageNo + 1);
        totals.resetPage();
        y = layout.top;
        if (pageNo == 1)
            if (const CompiledBand* t = engine.band(BandKind::Title)) {
                const BandImage img = build(*t);
                emitAt(img, layout.left, y);
                y += img.height;
            }
        if (const CompiledBand* h = engine.band(BandKind::PageHeader)) {
            const BandImage img = build(*h);
            emitAt(img, layout.left, y);
            y += img.height;
        }
        // With y equal to bodyTop the body is empty; ensureRoom, place and report rely on this to
        // avoid blank pages.
        bodyTop = y;
        const CompiledBand* f = engine.band(BandKind::PageFooter);
        // The footer is reserved at its layout height: page height 792, bottom margin 36 and a
        // footer of 20 end the body at 736.
        bodyBottom = layout.pageHeight - layout.bottom - (f ? f->band->height : 0);
    }

    void endPage()
    {
        if (const CompiledBand* f = engine.band(BandKind::PageFooter)) {
            const BandImage img = build(*f);
            // The footer sits at the foot of the page, however little of the body is filled.
            emitAt(img, layout.left, layout.pageHeight - layout.bottom - f->band->height);
        }
    }

    void newPage()
    {
        // The footer must come first, because startPage changes the page number and resets the
        // page totals it may print.
        endPage();
        startPage();
    }

    // Room for that much below the bands already on the page, else a new page.
    void ensureRoom(double height)
    {
        // On an empty body a new page would offer no more room, so a band too tall for any page
        // stays and is left to place().
        if (y + height > bodyBottom + kEps && y > bodyTop + kEps)
            newPage();
    }

    // The image is already evaluated, so a page break in here does not refresh its values. That is
    // why report() makes room before building a detail band and builds a group header again after
    // a break.
    void place(BandImage img)
    {
        for (;;) {
            if (y + img.height <= bodyBottom + kEps) {
                emitAt(img, layout.left, y);
                y += img.height;
                return;
            }
            if (y > bodyTop + kEps) {
                newPage();
                continue;
            }
            // Taller than a whole page: what fits here, the rest on the next.
            const double cut = bodyBottom - y;
            BandImage here, rest;
            for (PageItem& item : img.items) {
                const bool text = item.kind == PageItem::Kind::Text || item.kind == PageItem::Kind::Picture;
                // Texts and pictures move on whole if they do not fit; lines and boxes stay on the
                // page where they begin.
                if (item.y + std::max(item.h, 0.0) <= cut + kEps || (!text && item.y < cut))
                    here.items.push_back(std::move(item));
                else
                    rest.items.push_back(std::move(item));
            }
            double offset = img.height;
            for (const PageItem& item : rest.items)
                offset = std::min(offset, item.y);
            if (offset <= kEps) {
                // Nothing can move on (one element taller than the page): cut it at the foot.
                emitAt(img, layout.left, y);
                y = bodyBottom;
                return;
            }
            // The remainder moves up to start at the top of the next body. With lines of 12
            // points, cut 700 and image height 1000, the line at 696 is the first to move: it
            // lands at 0 and the rest is 304 high.
            for (PageItem& item : rest.items)
                item.y -= offset;
            rest.height = img.height - offset;
            emitAt(here, layout.left, y);
            y = bodyBottom;
            newPage();
            if (rest.items.empty())
                return;
            img = std::move(rest);
        }
    }

    double heightOf(const CompiledBand* b)
    {
        if (!b)
            return 0;
        // Only a band with stretching elements has to be built to know its height; its expressions
        // are then evaluated an extra time for the row.
        return b->stretches ? build(*b).height : b->band->height;
    }

    void placeBand(const CompiledBand* b)
    {
        if (b)
            place(build(*b));
    }

    void report()
    {
        const int groups = static_cast<int>(engine.groups_.size());
        const CompiledBand* detail = engine.band(BandKind::Detail);
        startPage();
        std::vector<Value> previous;
        for (size_t i = 0; i < rows.size(); ++i) {
            area.go(rows[i]);
            std::vector<Value> current = groupValues();
            int level = 0; // the outermost group that begins here, 1-based
            // A change in an outer group also restarts the groups inside it. With region as group
            // 1 and city as group 2, a new region gives level 1 even if the city is the same; 0
            // means no break. On the first row previous is still empty and is not read.
            for (int g = 0; g < groups && level == 0; ++g)
                if (i == 0 || !current[g].sameAs(previous[g]))
                    level = g + 1;
            if (level && i > 0) {
                // Footers belong to the group that has ended, so they are built on its last row,
                // innermost first, and before resetGroupsFrom clears its totals.
                area.go(rows[i - 1]);
                for (int g = groups; g >= level; --g)
                    placeBand(engine.band(BandKind::GroupFooter, g));
                area.go(rows[i]);
            }
            if (level) {
                totals.resetGroupsFrom(level);
                bool broke = false;
                for (int g = level; g <= groups; ++g) {
                    // Several groups starting at once cause one new page at most, and none when
                    // the body is still empty, as on the first row.
                    if (layout.groups[g - 1].newPage && !broke && y > bodyTop + kEps) {
                        newPage();
                        broke = true;
                    }
                    if (const CompiledBand* h = engine.band(BandKind::GroupHeader, g)) {
                        const int page = pageNo;
                        BandImage img = build(*h);
                        // The innermost header also asks for room for the first detail, so it is
                        // not left alone at the foot. With y 700, header 30, detail 15 and a body
                        // ending at 736, 745 does not fit and both go to the next page.
                        ensureRoom(img.height + (g == groups ? heightOf(detail) : 0));
                        // The break changed the page number and the page totals, so the header
                        // built before it may show old values.
                        if (pageNo != page)
                            img = build(*h);
                        place(std::move(img));
                    }
                }
            }
            // Breaking before addRow counts the row in the totals of the page it is printed on;
            // adding it before the detail is built lets running totals include it.
            if (detail)
                ensureRoom(heightOf(detail));
            addRow();
            placeBand(detail);
            previous = std::move(current);
        }
        // The pointer is still on the last row here. An empty report has no group bands, but still
        // prints title, page header, summary and page footer.
        if (!rows.empty())
            for (int g = groups; g >= 1; --g)
                placeBand(engine.band(BandKind::GroupFooter, g));
        placeBand(engine.band(BandKind::Summary));
        endPage();
    }

    // --- labels

    void labels()
    {
        const LabelGrid& grid = *layout.labels;
        const CompiledBand* detail = engine.band(BandKind::Detail);
        const double body = layout.pageHeight - layout.top - layout.bottom;
        // The last row of labels needs no gap below it, hence the extra vgap: a body of 230 with
        // labels 50 high and gaps of 10 gives 240 / 60 = 4 rows. At least one row is used.
        const int down =
            std::max(1, static_cast<int>(std::floor((body + grid.vgap + kEps) / (grid.height + grid.vgap))));
        const size_t perPage = static_cast<size_t>(down) * static_cast<size_t>(grid.across);
        for (size_t i = 0; i < rows.size(); ++i) {
            if (i % perPage == 0) {
                doc.pages.emplace_back();
                setPage(pageNo + 1);
                totals.resetPage();
            }
            area.go(rows[i]);
            addRow();
            if (!detail)
                continue;
            // Growth by stretching does not move the other labels: in a cell 36 high with lines of
            // 12, a fourth line would end at 48 and is dropped whole.
            BandImage img = build(*detail);
            // A label keeps to its own cell.
            std::erase_if(img.items,
                          [&](const PageItem& item) { return item.y + std::max(item.h, 0.0) > grid.height + kEps; });
            // Cells fill across, then down: with three across, cell 7 is the second column of the
            // third row.
            const size_t cell = i % perPage;
            const double x = layout.left + static_cast<double>(cell % grid.across) * (grid.width + grid.hgap);
            const double top = layout.top + static_cast<double>(cell / grid.across) * (grid.height + grid.vgap);
            emitAt(img, x, top);
        }
        // Without rows there is still one empty page, so the document is never without pages.
        if (doc.pages.empty())
            doc.pages.emplace_back();
    }
};

// pageTotal is taken as given and not compared with the pages produced, so a caller that prints
// the total has to know the page count beforehand.
ReportDocument ReportEngine::layOut(WorkArea& area, const std::vector<uint32_t>& rows, int pageTotal)
{
    Globals& g = in_.globals();
    // The frame is opened before the page values are set and before Run is made, so it outlasts
    // the Run and its totals.
    FrameGuard frame(g, layout_.name);
    g.setPrivate("_PAGENO", Value::numeric(1, 0));
    g.setPrivate("_PAGETOTAL", Value::numeric(pageTotal, 0));
    Run run(*this, area, rows);
    if (rows.empty())
        area.goEof();
    else
        area.go(rows.front());
    // The page values and the pointer must be set by now, since the check evaluates expressions
    // that may read them.
    run.check();
    if (layout_.kind == ReportLayout::Kind::Label)
        run.labels();
    else
        run.report();
    // A member of a local object is not moved on return by itself; without the move all pages
    // would be copied.
    return std::move(run.doc);
}

} // namespace kw::rt

/*
 * Collects the thread colours earlier order lines used with the current logo and publishes them in
 * an array. linesWithLogo joins three open tables: emb gives the orders that carry the logo, lin
 * the colour id of a catalog item, and dtl the lines with their colours. Its sort order is what
 * lets itemoldtc pick one set per colour id in a single pass. Callers should read keypc before the
 * array.
 */
#include "orders/size_run/old_thread_colours.h"

#include "core/startup/startup_runtime.h"
#include "orders/working_lines/line_table.h"
#include "runtime/table/work_areas.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>

namespace kw::orders {

using rt::Value;

namespace {

constexpr int kColours = 7;

struct OldLine {
    std::array<Value, kColours> colours;
    Value colourId;
    uint32_t record = 0;
};

// The work area of an alias, or nullptr when it is not open.
rt::WorkArea* opened(const char* alias)
{
    rt::WorkAreas& areas = rt::workAreas();
    const int n = areas.areaOf(alias);
    return n ? &areas.at(n) : nullptr;
}

// Runs `each` on every visible row, the record pointer put back after.
template <typename Fn>
void scan(rt::WorkArea& area, Fn each)
{
    // goTop and skip follow the area's own order and filter. The starting record is noted first
    // because other code may rely on it; a start at end of file, or outside the record range, goes
    // back to end of file.
    const bool atEnd = area.eof();
    const uint32_t was = area.recno();
    for (area.goTop(); !area.eof(); area.skip(1))
        each();
    if (atEnd || was == 0 || was > area.reccount())
        area.goEof();
    else
        area.go(was);
}

Value logoId()
{
    rt::Globals& g = core::programRuntime().globals;
    // A missing xxlogos raises a runtime error, which is taken to mean there is no logo; an array
    // that is too small has the same result.
    try {
        const rt::ArrayValue& logos = g.array("xxlogos");
        if (logos.rows() >= 1 && logos.cols() >= 8)
            return g.element("xxlogos", 1, 8);
    } catch (const rt::RuntimeError&) {
    }
    return Value();
}

// Texts are compared after textOf, numbers by value. Mixed types do not match, so a logo id "12"
// differs from the number 12.
bool sameKey(const Value& a, const Value& b)
{
    if (a.isCharacter() && b.isCharacter())
        return textOf(a) == textOf(b);
    if (a.isNumber() && b.isNumber())
        return a.number() == b.number();
    return false;
}

// Returns an empty list when a table is not open or the logo id is a logical value.
std::vector<OldLine> linesWithLogo()
{
    std::vector<OldLine> found;
    rt::WorkArea* dtl = opened("dtl");
    rt::WorkArea* lin = opened("lin");
    rt::WorkArea* emb = opened("emb");
    const Value logo = logoId();
    if (!dtl || !lin || !emb || logo.isLogical())
        return found;
    std::set<std::string> orders;
    scan(*emb, [&] {
        if (sameKey(emb->value("y_id"), logo))
            orders.insert(textOf(emb->value("o_id")));
    });
    std::map<std::string, Value> colourIds;
    // emplace keeps the first entry, so if an x_id occurs twice in lin, the colour id of the first
    // row visited wins.
    scan(*lin, [&] { colourIds.emplace(textOf(lin->value("x_id")), lin->value("c_id")); });
    scan(*dtl, [&] {
        if (!orders.count(textOf(dtl->value("o_id"))))
            return;
        // A line whose item is not in lin has no colour id to group by and is left out.
        const auto catalog = colourIds.find(textOf(dtl->value("x_id")));
        if (catalog == colourIds.end())
            return;
        OldLine line;
        for (int i = 0; i < kColours; ++i)
            line.colours[i] = dtl->value("tc" + std::to_string(i + 1));
        line.colourId = catalog->second;
        line.record = dtl->recno();
        found.push_back(std::move(line));
    });
    // By colour id, the most recent line first.
    std::stable_sort(found.begin(), found.end(), [](const OldLine& a, const OldLine& b) {
        const std::string ka = textOf(a.colourId), kb = textOf(b.colourId);
        return ka != kb ? ka < kb : a.record > b.record;
    });
    return found;
}

bool blank(const OldLine& line)
{
    return std::all_of(line.colours.begin(), line.colours.end(),
                       [](const Value& v) { return textOf(v).empty(); });
}

} // namespace

// When no line carries the logo, only keypc changes and an array from an earlier call stays as it
// was. When lines exist but all are blank, keypc is still true and the array has one row with
// nothing stored in it.
void itemoldtc()
{
    const std::vector<OldLine> lines = linesWithLogo();
    if (lines.empty()) {
        core::setPublic("keypc", Value::logical(false));
        return;
    }
    std::vector<const OldLine*> kept;
    // Comparing with the last kept line is enough because equal ids are adjacent. Blank lines are
    // passed over first, so if record 9 is blank, record 5 of the same id is kept.
    for (const OldLine& line : lines)
        if (!blank(line) && (kept.empty() || textOf(kept.back()->colourId) != textOf(line.colourId)))
            kept.push_back(&line);
    rt::Globals& g = core::programRuntime().globals;
    // A fresh array: an earlier call's rows must not show through.
    g.release(kOldColours);
    // An array needs at least one row, hence the max. The columns are the seven colours, then the
    // colour id in 8 and the record number in 9.
    g.dimension(kOldColours, std::max<int>(1, static_cast<int>(kept.size())), kColours + 2, rt::VarScope::Public);
    for (size_t r = 0; r < kept.size(); ++r) {
        const int row = static_cast<int>(r) + 1;
        for (int i = 0; i < kColours; ++i)
            g.setElement(kOldColours, row, i + 1, kept[r]->colours[i]);
        g.setElement(kOldColours, row, kColours + 1, kept[r]->colourId);
        g.setElement(kOldColours, row, kColours + 2, Value::numeric(kept[r]->record, 0));
    }
    core::setPublic("keypc", Value::logical(true));
}

} // namespace kw::orders

/*
 * Finds rows by the first characters of their text in one column, ignoring case. Typed characters
 * gather into a prefix in type(), which passes it to find(); find() calls build() first when
 * order_ is invalid, was made for another column or has another row count. order_ holds row
 * numbers sorted by folded text, so the matching rows stand next to each other there. After a sort
 * of the rows, sorted() renumbers order_ instead of reading the texts again.
 */
#include "runtime/ui/listview/list_view_search.h"

#include "runtime/ui/listview/list_view_model.h"

#include <algorithm>
#include <numeric>

namespace kw::rt {

namespace {

unsigned char upperByte(unsigned char c)
{
    if (c >= 'a' && c <= 'z')
        return static_cast<unsigned char>(c - 32);
    // In this range the capital stands 32 lower, as 0xE9 gives 0xC9. 0xF7 is the division sign and
    // has no capital, and 0xFF has its capital elsewhere, in the switch.
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7))
        return static_cast<unsigned char>(c - 32);
    switch (c) {
    case 0x9A: return 0x8A; // s caron
    case 0x9C: return 0x8C; // oe
    case 0x9E: return 0x8E; // z caron
    case 0xFF: return 0x9F; // y diaeresis
    default: return c;
    }
}

int compareBytes(std::string_view a, std::string_view b)
{
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool startsWith(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

} // namespace

std::string foldCase(std::string_view text)
{
    std::string r(text);
    for (char& c : r)
        c = static_cast<char>(upperByte(static_cast<unsigned char>(c)));
    return r;
}

int ListViewSearch::type(char c, int highlighted, int logical, int timeoutMs)
{
    const bool fresh = typed_.empty() || !last_.isValid() || last_.elapsed() > timeoutMs;
    typed_ = fresh ? std::string(1, c) : typed_ + c;
    last_.start();
    const int rows = model_.rows();
    if (rows == 0)
        return -1;
    // A new text starts below the highlighted row, so typing the same letter after a pause steps
    // on. With 5 rows and row 4 highlighted, from becomes 5 and wraps to 0.
    int from = 0;
    if (highlighted >= 0)
        from = fresh ? highlighted + 1 : highlighted;
    if (from >= rows)
        from = 0;
    return find(typed_, from, logical);
}

void ListViewSearch::build(int logical)
{
    const int rows = model_.rows();
    std::string arena;
    // One entry more than there are rows, so that the text of row r always ends at start[r + 1],
    // the last row included.
    std::vector<uint32_t> start(static_cast<size_t>(rows) + 1);
    model_.scanTexts(logical, [&](int row, const std::string& text) {
        start[static_cast<size_t>(row)] = static_cast<uint32_t>(arena.size());
        arena += foldCase(text);
    });
    start[static_cast<size_t>(rows)] = static_cast<uint32_t>(arena.size());
    auto text = [&](uint32_t r) { return std::string_view(arena).substr(start[r], start[r + 1] - start[r]); };
    order_.resize(static_cast<size_t>(rows));
    std::iota(order_.begin(), order_.end(), 0u);
    // This must be the byte order that compareBytes() uses in find(), or the binary searches there
    // would miss rows.
    std::stable_sort(order_.begin(), order_.end(), [&](uint32_t a, uint32_t b) { return text(a) < text(b); });
    column_ = logical;
    valid_ = true;
}

void ListViewSearch::sorted(const std::vector<uint32_t>& perm)
{
    if (!valid_)
        return;
    if (perm.size() != order_.size()) {
        valid_ = false;
        return;
    }
    // where is the inverse of perm: for perm {2, 0, 1}, old row 2 is now row 0, so where[2] is 0.
    // The texts themselves are unchanged, so order_ stays sorted.
    std::vector<uint32_t> where(perm.size());
    for (size_t i = 0; i < perm.size(); ++i)
        where[perm[i]] = static_cast<uint32_t>(i);
    for (uint32_t& r : order_)
        r = where[r];
}

int ListViewSearch::find(std::string_view prefix, int from, int logical)
{
    const int rows = model_.rows();
    if (rows == 0 || logical < 0 || logical >= model_.columns())
        return -1;
    if (!valid_ || column_ != logical || order_.size() != static_cast<size_t>(rows))
        build(logical);
    const std::string want = foldCase(prefix);
    ListViewSource::Reader reader(model_.source());
    auto key = [&](uint32_t row) { return foldCase(model_.readText(reader, static_cast<int>(row), logical)); };
    // The first row whose text is not below the prefix, then the first
    // after it that no longer starts with it.
    auto lo =
        std::partition_point(order_.begin(), order_.end(), [&](uint32_t r) { return compareBytes(key(r), want) < 0; });
    auto hi = std::partition_point(lo, order_.end(), [&](uint32_t r) { return startsWith(key(r), want); });
    // Matches come in text order, not row order, so all of them are looked at. For matching rows
    // 7, 2 and 5 with from 3, best is 5; with from 8, best stays -1 and first, row 2, is the
    // wrapped answer.
    int best = -1;
    int first = -1;
    for (auto it = lo; it != hi; ++it) {
        const int r = static_cast<int>(*it);
        if (first < 0 || r < first)
            first = r;
        if (r >= from && (best < 0 || r < best))
            best = r;
    }
    return best >= 0 ? best : first;
}

} // namespace kw::rt

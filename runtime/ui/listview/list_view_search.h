#pragma once
// Incremental search: characters typed into the list gather into a text
// until a pause longer than the time-out; the list moves to the next row
// whose text in the key-press column starts with it, without regard to
// case. A new text searches from the row after the highlighted one, a
// longer one from the highlighted row itself; both wrap round.
//
// So that a step stays instant on a long list, the rows are kept in the
// order of their key-press texts (one number per row, made when the first
// character is typed and carried across sorts); a step is two binary
// searches over that order and a scan of the matching rows' positions.
#include <QElapsedTimer>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kw::rt {

class ListViewModel;

class ListViewSearch {
public:
    explicit ListViewSearch(ListViewModel& model) : model_(model) {}

    // A typed character; answers the row to move to (0-based), -1 for none.
    int type(char c, int highlighted, int logical, int timeoutMs);
    // The first row at or after `from` (0-based, wrapping) whose text in the
    // column starts with the prefix; -1 for none.
    int find(std::string_view prefix, int from, int logical);

    // The rows or their texts changed.
    void invalidate() { valid_ = false; }
    // The rows were sorted: new row i is the row that stood at perm[i].
    void sorted(const std::vector<uint32_t>& perm);
    void reset() { typed_.clear(); }
    const std::string& typed() const noexcept { return typed_; }

private:
    void build(int logical);

    ListViewModel& model_;
    std::string typed_;
    QElapsedTimer last_;
    std::vector<uint32_t> order_; // rows by their folded text
    int column_ = -1;
    bool valid_ = false;
};

// Upper case of Windows-1252 text, letters with accents included.
std::string foldCase(std::string_view text);

} // namespace kw::rt

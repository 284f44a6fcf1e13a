#pragma once
// Row colours of a list view from its colour theme (its property
// _colortheme; the default theme when it has none): rows alternate, row 1
// taking the "LR2" colours and row 2 the "LR1" ones, one bulk fill per
// colour property and column. Columns that show pictures only, or bring a
// colour source of their own, keep their colours. Rows whose DISABLED cell
// is ".T." are greyed: Tahoma 8 pt italic (font 3), text RGB(192,192,192).
namespace kw::lists {

class ole_listview;

inline constexpr int kDisabledFont = 3;
inline constexpr int kDisabledText = 192 + 192 * 256 + 192 * 65536;

// Colours the first `rows` rows; nothing for none.
void listview_ledger(ole_listview& list, int rows);

} // namespace kw::lists

#pragma once
// The edition's own cursors, made at vendor set-up.
namespace kw::orders {

// ven_cursor: status _01U0MZG3B, then the hook ven_cur when the edition
// provides it.
void ven_cursor();

} // namespace kw::orders

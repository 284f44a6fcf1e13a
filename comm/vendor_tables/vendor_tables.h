#pragma once
// The vendor's tables as a set, the installation-wide contact tables, the
// environment reset and two small tests the other parts share.
#include <string_view>

namespace kw::comm {

// Developer mode is on while this file exists.
inline constexpr const char* kDeveloperMarker = "control\\zzkwldev.ini";

// zz_kwl_dev: developer mode, on while control\zzkwldev.ini exists.
bool zz_kwl_dev();

// venclose: closes the table of every dictionary row with location code 1
// (the vendor's tables). Global values stay as they are: lists built before
// remain usable while the tables are closed.
void venclose();

// kwlopendbf: opens the contact tables 61, 62 (a blank global value for each
// of its fields) and 64, whose deleted rows are removed for good; 64 stays
// selected.
void kwlopendbf();

// envreset: closes all tables and declares the global defaults again
// (xxdeclar); other global values keep theirs.
void envreset();

// field_find: whether the selected table has a field of that name (trimmed,
// without regard to case).
bool field_find(std::string_view name);

} // namespace kw::comm

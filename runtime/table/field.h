#pragma once
// One field of a table as the header describes it, and the header layouts the
// engine reads and writes.
#include <cstdint>
#include <string>
#include <string_view>

namespace kw::rt {

// Which family of header a table file has. Visual tables (0x30-0x32) carry the
// 263-byte backlink, binary field types, `_NullFlags` and 4-byte memo
// pointers; the older ones (0x03, 0x83, 0xF5) keep memo pointers as ten digits.
enum class TableLayout : uint8_t {
    Visual,  // 0x30, 0x31, 0x32; memo file .fpt
    FoxPro2, // 0xF5 with memo (.fpt), 0x03 without
    DBase3,  // 0x83 with memo (.dbt), 0x03 without
};

struct FieldDef {
    std::string name; // upper case, at most 10 characters
    char type = 'C';  // C N F D T L M G I Y B V Q W (P read as a picture memo)
    int width = 0;    // 0 asks for the type's fixed width
    int decimals = 0;
    bool nullable = false;
    bool binary = false; // NOCPTRANS: bytes never translated

    // Filled in by the table from its header.
    int offset = 0;        // byte offset in the record (the deleted flag is byte 0)
    int nullBit = -1;      // bit in `_NullFlags`, -1 when not nullable
    int varLengthBit = -1; // V and Q: bit set when the value is shorter than the width
    bool system = false;   // the hidden `_NullFlags` field
};

// The field as a new table is made with it: what its header filled in left
// out.
inline FieldDef declaredField(const FieldDef& f)
{
    FieldDef d;
    d.name = f.name;
    d.type = f.type;
    d.width = f.width;
    d.decimals = f.decimals;
    d.nullable = f.nullable;
    d.binary = f.binary;
    return d;
}

// Memo-like types keep a block number in the record and the bytes in the memo file.
constexpr bool isMemoType(char t) noexcept { return t == 'M' || t == 'G' || t == 'W' || t == 'P'; }
constexpr bool isVarLengthType(char t) noexcept { return t == 'V' || t == 'Q'; }

// The width a type always has in the given layout, or 0 when the width is the
// table designer's choice (C N F V Q).
int fixedWidth(char type, TableLayout layout) noexcept;

// Field names are stored upper case and looked up without regard to case.
std::string normalizedFieldName(std::string_view name);
bool sameFieldName(std::string_view a, std::string_view b) noexcept;

} // namespace kw::rt

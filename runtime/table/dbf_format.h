#pragma once
// The .dbf header and record layout: parsing and writing the header, and
// turning one field of a record into a Value and back.
//
// Numbers (N, F) are ASCII, right-aligned; blanks and anything that is not a
// number read as 0, overflow stars included. Dates (D) are YYYYMMDD text, blank
// for the empty date. Date-times (T) are two little-endian int32s: Julian day
// and milliseconds of the day. Currency (Y) is an int64 of ten-thousandths,
// integer (I) an int32, double (B) an IEEE double, all little-endian.
#include "runtime/table/field.h"
#include "runtime/value/value.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kw::rt {

inline constexpr size_t kHeaderPrefixSize = 32;
inline constexpr size_t kDescriptorSize = 32;
inline constexpr size_t kBacklinkSize = 263;
inline constexpr int kMaxFields = 255;
inline constexpr int kMaxRecordLength = 65500;
inline constexpr uint8_t kCodePageWindows1252 = 0x03;
inline constexpr char kEndOfFile = 0x1A;

struct DbfHeader {
    uint8_t version = 0x30;
    TableLayout layout = TableLayout::Visual;
    uint32_t recordCount = 0;
    uint16_t headerLength = 0;
    uint16_t recordLength = 0;
    uint8_t tableFlags = 0; // 0x01 structural index, 0x02 memo, 0x04 database
    uint8_t codePage = 0;
    std::vector<FieldDef> fields; // in header order, `_NullFlags` included
    int nullFlagsOffset = -1;     // record offset of `_NullFlags`, -1 when absent
    bool hasMemo = false;         // some field keeps its bytes in a memo file
    std::string bytes;            // the header exactly as it lies in the file
};

// The header length a table's first 32 bytes announce. Throws 15 when the
// bytes cannot be the start of a table.
uint16_t announcedHeaderLength(std::string_view first32, const std::string& path);

// Parses a whole header (headerLength bytes). Throws 15 for anything that does
// not describe a sound table.
DbfHeader parseDbfHeader(std::string bytes, const std::string& path);

// A header for a new table. Throws 11 for a field list the layout cannot hold.
DbfHeader buildDbfHeader(const std::vector<FieldDef>& userFields, TableLayout layout,
                         uint8_t codePage = kCodePageWindows1252);

// Writes today's date and the record count into the header bytes.
void stampDbfHeader(DbfHeader& h, uint32_t recordCount);

// A blank record: spaces, zeros, and null for every nullable field.
void blankRecord(const DbfHeader& h, uint8_t* rec);

bool fieldIsNull(const DbfHeader& h, const FieldDef& f, const uint8_t* rec) noexcept;
void setFieldNull(const DbfHeader& h, const FieldDef& f, uint8_t* rec, bool null) noexcept;

// The value of a field that is not a memo; null when the null bit is set.
Value decodeField(const DbfHeader& h, const FieldDef& f, const uint8_t* rec);

// Stores a value in a field that is not a memo. True when the field now holds
// the value exactly; false when it had to be cut, rounded or replaced by an
// overflow mark. Throws 9 for a value of the wrong kind and 1581 for null in
// a field that does not accept it.
bool encodeField(const DbfHeader& h, const FieldDef& f, uint8_t* rec, const Value& v);

// Memo block number of a memo field; false when the pointer is not a number.
bool memoBlock(const FieldDef& f, const uint8_t* rec, uint32_t& block) noexcept;
void setMemoBlock(const FieldDef& f, uint8_t* rec, uint32_t block) noexcept;

// ASCII numbers as the N and F fields hold them.
double parseNumericText(const char* p, size_t n) noexcept;
// Right-aligned in `width` characters; fewer decimals or stars when it does
// not fit. True when the text is the value exactly (to the decimals).
bool formatNumericText(double v, int width, int decimals, char* out) noexcept;

} // namespace kw::rt

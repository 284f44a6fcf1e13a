/*
 * Translates between the bytes of a table file and its description and values in memory.
 * parseDbfHeader turns header bytes into a DbfHeader and refuses what does not add up,
 * buildDbfHeader makes one from field definitions, and both let assignLayout place the fields and
 * hand out their flag bits. The record functions work on a raw record buffer that must belong to
 * that header: blankRecord starts a record, encodeField and decodeField convert one field at a
 * time. encodeField's result tells whether the value was stored unchanged, while a value of the
 * wrong type throws.
 */
#include "runtime/table/dbf_format.h"

#include "runtime/table/decode_plan.h"
#include "runtime/value/date.h"
#include "runtime/value/error.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <set>

namespace kw::rt {

namespace {

[[noreturn]] void notATable(const std::string& path, const std::string& why)
{
    throw RuntimeError(err::NotATable, "'" + path + "' is not a table (" + why + ")");
}

[[noreturn]] void badStructure(const std::string& why)
{
    throw RuntimeError(err::InvalidArgument, "Invalid table structure: " + why);
}

uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t le32(const uint8_t* p)
{
    // Each byte is widened to uint32_t before its shift; as an int, a byte of 0x80 or more shifted
    // by 24 would not fit.
    return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}
void put16(uint8_t* p, uint32_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
void put32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// 0x03 reads as FoxPro2, and buildDbfHeader also writes it for DBase3 tables without memo fields,
// so such a table comes back with the FoxPro2 layout.
bool layoutOfVersion(uint8_t version, TableLayout& layout)
{
    switch (version) {
    case 0x30:
    case 0x31:
    case 0x32: layout = TableLayout::Visual; return true;
    case 0x03:
    case 0xF5: layout = TableLayout::FoxPro2; return true;
    case 0x83: layout = TableLayout::DBase3; return true;
    default: return false;
    }
}

// strchr also finds the string's terminating zero, so a type byte of 0 has to be excluded
// separately.
bool knownType(char t) { return std::strchr("CNFDTLMGIYBVQWP", t) != nullptr && t != '\0'; }

// Assigns offsets, null bits and varchar length bits; returns the number of
// bits `_NullFlags` must hold.
int assignLayout(std::vector<FieldDef>& fields)
{
    // Byte 0 of a record is its deletion mark, so fields start at 1. C(10) followed by a nullable
    // V(20) gives offsets 1 and 11, and the V gets length bit 0 and null bit 1.
    int offset = 1;
    int bits = 0;
    for (auto& f : fields) {
        f.offset = offset;
        offset += f.width;
        f.nullBit = f.varLengthBit = -1;
        // A system field takes room in the record but no bits, so appending one leaves the bit
        // numbers of the others unchanged.
        if (f.system)
            continue;
        // A varchar's length bit comes first, its null bit after it.
        if (isVarLengthType(f.type))
            f.varLengthBit = bits++;
        if (f.nullable)
            f.nullBit = bits++;
    }
    return bits;
}

// Bits count from the lowest of each byte: n = 10 is bit 2 of byte 1.
bool bit(const uint8_t* flags, int n) { return (flags[n >> 3] >> (n & 7)) & 1; }
void setBit(uint8_t* flags, int n, bool on)
{
    if (on)
        flags[n >> 3] = static_cast<uint8_t>(flags[n >> 3] | (1 << (n & 7)));
    else
        flags[n >> 3] = static_cast<uint8_t>(flags[n >> 3] & ~(1 << (n & 7)));
}

[[noreturn]] void mismatch(const FieldDef& f)
{
    throw RuntimeError(err::DataTypeMismatch, "Data type mismatch for field " + f.name);
}

// 1e22 is the largest power of ten that a double holds exactly. Indexes stay inside the table
// because parseNumericText gives up its fast path after 22 fraction digits and formatNumericText
// clamps decimals to 18.
constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

} // namespace

// Returns 0 for types whose width is declared per field, and callers test for that. Memo
// references are 4 binary bytes in visual tables and 10 text digits in the older layouts.
int fixedWidth(char type, TableLayout layout) noexcept
{
    switch (type) {
    case 'D':
    case 'T':
    case 'Y':
    case 'B': return 8;
    case 'L': return 1;
    case 'I': return 4;
    case 'M':
    case 'G':
    case 'W':
    case 'P': return layout == TableLayout::Visual ? 4 : 10;
    default: return 0;
    }
}

std::string normalizedFieldName(std::string_view name)
{
    std::string r(name);
    for (auto& c : r)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return r;
}

// Folds ASCII letters only, as normalizedFieldName does, so both agree on which names are equal
// whatever the locale; this one does it without copying.
bool sameFieldName(std::string_view a, std::string_view b) noexcept
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z')
            x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z')
            y = static_cast<char>(y - 'a' + 'A');
        if (x != y)
            return false;
    }
    return true;
}

// Needs only the fixed prefix, so a caller can learn from the first bytes how long the whole
// header is.
uint16_t announcedHeaderLength(std::string_view first32, const std::string& path)
{
    if (first32.size() < kHeaderPrefixSize)
        notATable(path, "file shorter than a table header");
    const auto* p = reinterpret_cast<const uint8_t*>(first32.data());
    TableLayout layout;
    if (!layoutOfVersion(p[0], layout))
        notATable(path, "unknown version byte");
    const uint16_t len = le16(p + 8);
    if (len < kHeaderPrefixSize + 1)
        notATable(path, "header length too small");
    return len;
}

DbfHeader parseDbfHeader(std::string bytes, const std::string& path)
{
    DbfHeader h;
    const uint16_t len = announcedHeaderLength(bytes, path);
    if (bytes.size() < len)
        notATable(path, "truncated header");
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
    h.version = p[0];
    // The result can be ignored: announcedHeaderLength has already refused unknown version bytes.
    layoutOfVersion(h.version, h.layout);
    h.recordCount = le32(p + 4);
    h.headerLength = len;
    h.recordLength = le16(p + 10);
    h.tableFlags = p[28];
    h.codePage = p[29];

    size_t pos = kHeaderPrefixSize;
    std::set<std::string> names;
    for (;;) {
        // This test keeps the look at the end mark inside the header; the one after it does the
        // same for the whole descriptor.
        if (pos >= len)
            notATable(path, "field descriptors overrun the header");
        if (p[pos] == 0x0D)
            break;
        if (pos + kDescriptorSize > len)
            notATable(path, "field descriptors overrun the header");
        // One more than kMaxFields is let through to leave room for the system field.
        if (h.fields.size() >= static_cast<size_t>(kMaxFields) + 1)
            notATable(path, "too many fields");
        const uint8_t* d = p + pos;
        FieldDef f;
        size_t n = 0;
        // The name has 11 bytes and must contain a zero, which leaves at most 10 characters.
        while (n < 11 && d[n] != 0)
            ++n;
        if (n == 0)
            notATable(path, "a field without a name");
        if (n == 11)
            notATable(path, "a field name without its end");
        f.name.assign(reinterpret_cast<const char*>(d), n);
        f.type = static_cast<char>(d[11]);
        f.width = d[16];
        f.decimals = d[17];
        const uint8_t flags = d[18];
        f.system = f.type == '0';
        f.nullable = !f.system && (flags & 0x02) != 0;
        f.binary = (flags & 0x04) != 0;
        if (f.width == 0)
            notATable(path, "field " + f.name + " has no width");
        if (!f.system && !knownType(f.type))
            notATable(path, "field " + f.name + " has an unknown type");
        if ((f.type == 'N' || f.type == 'F') && f.decimals > 0 && f.decimals >= f.width)
            notATable(path, "field " + f.name + " has more decimals than its width");
        // Only visual tables may have a system field, and only one: reading it moves
        // nullFlagsOffset away from -1, so a second is refused.
        if (f.system) {
            if (h.nullFlagsOffset != -1 || h.layout != TableLayout::Visual)
                notATable(path, "unexpected system field");
        } else {
            const int fixed = fixedWidth(f.type, h.layout);
            if (isMemoType(f.type)) {
                // Either width is accepted in either layout, since memoBlock and setMemoBlock go
                // by the field's width and not by the layout.
                if (f.width != 4 && f.width != 10)
                    notATable(path, "memo field " + f.name + " has a bad width");
                h.hasMemo = true;
            } else if (fixed != 0 && f.width != fixed) {
                notATable(path, "field " + f.name + " has a bad width");
            }
            if (!names.insert(normalizedFieldName(f.name)).second)
                notATable(path, "duplicate field name " + f.name);
        }
        h.fields.push_back(std::move(f));
        pos += kDescriptorSize;
        if (h.fields.back().system)
            h.nullFlagsOffset = 0; // placed below, once offsets are known
    }
    if (h.fields.empty())
        notATable(path, "no fields");
    // The descriptors, their end mark and (visual tables) the backlink make
    // the header; writers of the older layouts add one byte after the end
    // mark, or a backlink as well.
    const size_t needed = pos + 1 + (h.layout == TableLayout::Visual ? kBacklinkSize : 0);
    if (len != needed && !(h.layout != TableLayout::Visual && (len == needed + 1 || len == needed + kBacklinkSize)))
        notATable(path, "header length " + std::to_string(len) + " does not match its " +
                            std::to_string(h.fields.size()) + " field descriptors");
    // Must come before assignLayout, which would otherwise hand out null bits that these tables
    // have no place for. A variable-length field still gets its length bit and is refused below
    // for missing null flags.
    if (h.layout != TableLayout::Visual) {
        // The older headers have no null flags; a stray flag bit means nothing there.
        for (auto& f : h.fields)
            f.nullable = false;
    }
    // Offsets come from adding up the widths; those stored in the descriptors are not consulted.
    // Two fields of 10 and 8 bytes need a record length of 1 + 10 + 8 = 19, or the file is
    // refused.
    const int bits = assignLayout(h.fields);
    const int total = h.fields.back().offset + h.fields.back().width;
    if (total != h.recordLength)
        notATable(path, "record length disagrees with the fields");
    if (h.nullFlagsOffset != -1) {
        for (const auto& f : h.fields)
            if (f.system)
                h.nullFlagsOffset = f.offset;
        const auto& nf = *std::find_if(h.fields.begin(), h.fields.end(), [](const FieldDef& f) { return f.system; });
        if (bits > nf.width * 8)
            notATable(path, "null flags too short");
    } else if (bits > 0) {
        notATable(path, "null flags missing");
    }
    // Moved last, because p and the descriptor pointers read from this buffer until here.
    h.bytes = std::move(bytes);
    return h;
}

// The null flags field is derived here and cannot be passed in: its type '0' fails knownType. The
// result describes an empty table, with a record count of 0.
DbfHeader buildDbfHeader(const std::vector<FieldDef>& userFields, TableLayout layout, uint8_t codePage)
{
    if (userFields.empty())
        badStructure("a table needs at least one field");
    DbfHeader h;
    h.layout = layout;
    h.codePage = codePage;
    std::set<std::string> names;
    bool anyNull = false, anyVar = false;
    for (const auto& in : userFields) {
        FieldDef f;
        f.name = normalizedFieldName(in.name);
        f.type = static_cast<char>(in.type >= 'a' && in.type <= 'z' ? in.type - 'a' + 'A' : in.type);
        f.width = in.width;
        f.decimals = in.decimals;
        f.nullable = in.nullable;
        f.binary = in.binary || f.type == 'Q' || f.type == 'W' || f.type == 'G';
        if (f.name.empty() || f.name.size() > 10)
            badStructure("field name '" + f.name + "' must have 1 to 10 characters");
        if (!(f.name[0] >= 'A' && f.name[0] <= 'Z') && f.name[0] != '_')
            badStructure("field name '" + f.name + "' must begin with a letter");
        for (char c : f.name)
            if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
                badStructure("field name '" + f.name + "' has a character names cannot hold");
        if (!names.insert(f.name).second)
            badStructure("duplicate field name " + f.name);
        if (!knownType(f.type) || f.type == 'P')
            badStructure("unknown field type for " + f.name);
        if (layout != TableLayout::Visual && (std::strchr("CNFDLMG", f.type) == nullptr || f.nullable))
            badStructure("field " + f.name + " needs the visual table layout");
        // For types of fixed width the caller's width is ignored. Decimals are cleared too, except
        // for B, where decodeField hands them on with the value.
        const int fixed = fixedWidth(f.type, layout);
        if (fixed != 0) {
            f.width = fixed;
            if (f.type != 'B')
                f.decimals = 0;
        }
        switch (f.type) {
        case 'C':
        case 'V':
        case 'Q':
            if (f.width < 1 || f.width > 254)
                badStructure("field " + f.name + " must be 1 to 254 wide");
            f.decimals = 0;
            break;
        case 'N':
        case 'F':
            if (f.width < 1 || f.width > 20)
                badStructure("field " + f.name + " must be 1 to 20 wide");
            // Room must remain for the point and one digit before it: N(5,3) can hold 1.234, while
            // N(5,4) is refused. parseDbfHeader is more lenient and accepts 4 decimals in a width
            // of 5.
            if (f.decimals < 0 || (f.decimals > 0 && f.decimals > f.width - 2) || f.decimals > 18)
                badStructure("field " + f.name + " has too many decimals");
            break;
        case 'B':
            if (f.decimals < 0 || f.decimals > 18)
                badStructure("field " + f.name + " has too many decimals");
            break;
        default: break;
        }
        anyNull = anyNull || f.nullable;
        anyVar = anyVar || isVarLengthType(f.type);
        h.hasMemo = h.hasMemo || isMemoType(f.type);
        h.fields.push_back(std::move(f));
    }
    if (static_cast<int>(h.fields.size()) > (anyNull ? kMaxFields - 1 : kMaxFields))
        badStructure("too many fields");
    // The first pass only counts the bits, which gives the flags field its width: 9 bits need (9 +
    // 7) / 8 = 2 bytes. The second pass, with that field appended, gives its offset; as it goes
    // last, the other fields keep their places.
    int bits = assignLayout(h.fields);
    if (bits > 0) {
        FieldDef nf;
        nf.name = "_NullFlags";
        nf.type = '0';
        nf.width = (bits + 7) / 8;
        nf.system = true;
        nf.binary = true;
        h.fields.push_back(nf);
        bits = assignLayout(h.fields);
        h.nullFlagsOffset = h.fields.back().offset;
    }
    const int recLen = h.fields.back().offset + h.fields.back().width;
    if (recLen > kMaxRecordLength)
        badStructure("record longer than 65,500 bytes");
    h.recordLength = static_cast<uint16_t>(recLen);

    switch (layout) {
    case TableLayout::Visual: h.version = anyVar ? 0x32 : 0x30; break;
    case TableLayout::FoxPro2: h.version = h.hasMemo ? 0xF5 : 0x03; break;
    case TableLayout::DBase3: h.version = h.hasMemo ? 0x83 : 0x03; break;
    }
    h.tableFlags = (layout == TableLayout::Visual && h.hasMemo) ? 0x02 : 0x00;
    const size_t len =
        kHeaderPrefixSize + kDescriptorSize * h.fields.size() + 1 + (layout == TableLayout::Visual ? kBacklinkSize : 0);
    h.headerLength = static_cast<uint16_t>(len);
    h.bytes.assign(len, '\0');
    auto* p = reinterpret_cast<uint8_t*>(h.bytes.data());
    p[0] = h.version;
    put16(p + 8, h.headerLength);
    put16(p + 10, h.recordLength);
    p[28] = h.tableFlags;
    p[29] = layout == TableLayout::DBase3 ? 0 : codePage;
    size_t pos = kHeaderPrefixSize;
    for (const auto& f : h.fields) {
        uint8_t* d = p + pos;
        // No end mark needs copying: the buffer is zeroed and names have at most 10 characters,
        // _NullFlags included, so the eleventh byte stays 0.
        std::memcpy(d, f.name.data(), f.name.size());
        d[11] = static_cast<uint8_t>(f.type);
        if (layout != TableLayout::DBase3)
            put32(d + 12, static_cast<uint32_t>(f.offset));
        d[16] = static_cast<uint8_t>(f.width);
        d[17] = static_cast<uint8_t>(f.decimals);
        d[18] = static_cast<uint8_t>((f.system ? 0x01 : 0) | (f.nullable ? 0x02 : 0) | (f.binary ? 0x04 : 0));
        pos += kDescriptorSize;
    }
    p[pos] = 0x0D;
    stampDbfHeader(h, 0);
    return h;
}

// Changes only the header in memory; getting h.bytes into the file is up to the caller. tm_year
// counts from 1900, so 2024 is stored as 124 % 100 = 24.
void stampDbfHeader(DbfHeader& h, uint32_t recordCount)
{
    h.recordCount = recordCount;
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    auto* p = reinterpret_cast<uint8_t*>(h.bytes.data());
    p[1] = static_cast<uint8_t>(tm.tm_year % 100);
    p[2] = static_cast<uint8_t>(tm.tm_mon + 1);
    p[3] = static_cast<uint8_t>(tm.tm_mday);
    put32(p + 4, recordCount);
}

void blankRecord(const DbfHeader& h, uint8_t* rec)
{
    rec[0] = ' ';
    for (const auto& f : h.fields) {
        uint8_t* p = rec + f.offset;
        switch (f.type) {
        case 'I':
        case 'Y':
        case 'B':
        case 'T':
        case 'V':
        case 'Q':
        case '0': std::memset(p, 0, static_cast<size_t>(f.width)); break;
        case 'M':
        case 'G':
        case 'W':
        // The width tells a binary reference from a text one; zero bytes and blanks both read back
        // as block 0.
        case 'P': std::memset(p, f.width == 4 ? 0 : ' ', static_cast<size_t>(f.width)); break;
        default: std::memset(p, ' ', static_cast<size_t>(f.width)); break;
        }
    }
    if (h.nullFlagsOffset < 0)
        return;
    uint8_t* flags = rec + h.nullFlagsOffset;
    for (const auto& f : h.fields) {
        if (f.varLengthBit >= 0)
            setBit(flags, f.varLengthBit, f.width > 0); // empty: length byte 0
        // Nullable fields of a new record start out null, until encodeField stores a value and
        // clears the bit.
        if (f.nullBit >= 0)
            setBit(flags, f.nullBit, true);
    }
}

bool fieldIsNull(const DbfHeader& h, const FieldDef& f, const uint8_t* rec) noexcept
{
    return f.nullBit >= 0 && h.nullFlagsOffset >= 0 && bit(rec + h.nullFlagsOffset, f.nullBit);
}

void setFieldNull(const DbfHeader& h, const FieldDef& f, uint8_t* rec, bool null) noexcept
{
    if (f.nullBit >= 0 && h.nullFlagsOffset >= 0)
        setBit(rec + h.nullFlagsOffset, f.nullBit, null);
}

// Never fails: blank text and text that is no number both give 0. Blanks and zero bytes at either
// end are ignored. For "-12.50" the loop collects mantissa 1250 with 2 fraction digits, which
// gives -12.5.
double parseNumericText(const char* p, size_t n) noexcept
{
    size_t i = 0;
    while (i < n && (p[i] == ' ' || p[i] == '\0'))
        ++i;
    size_t end = n;
    while (end > i && (p[end - 1] == ' ' || p[end - 1] == '\0'))
        --end;
    if (i == end)
        return 0.0;
    const size_t start = i;
    bool neg = false;
    if (p[i] == '-' || p[i] == '+') {
        neg = p[i] == '-';
        ++i;
    }
    int64_t mant = 0;
    int digits = 0, frac = 0;
    bool dot = false, simple = true;
    for (; i < end; ++i) {
        const char c = p[i];
        if (c >= '0' && c <= '9') {
            // 18 digits always fit into int64_t; a longer run is left to from_chars. Leading zeros
            // are not counted, as digits grows only once the mantissa is nonzero.
            if (digits >= 18) {
                simple = false;
                break;
            }
            mant = mant * 10 + (c - '0');
            if (mant != 0)
                ++digits;
            if (dot && ++frac > 22) {
                simple = false;
                break;
            }
        } else if (c == '.' && !dot) {
            dot = true;
        } else {
            simple = false;
            break;
        }
    }
    if (simple) {
        const double v = static_cast<double>(mant) / kPow10[frac];
        return neg ? -v : v;
    }
    // Exponents and very long digit runs; anything else (stars) reads as 0.
    double v = 0.0;
    const char* s = p + start;
    // from_chars accepts a leading minus sign but not a plus.
    if (*s == '+')
        ++s;
    // The whole text must be consumed, so "12A" gives 0 and not 12.
    const auto r = std::from_chars(s, p + end, v);
    if (r.ec != std::errc() || r.ptr != p + end || !std::isfinite(v))
        return 0.0;
    return v;
}

namespace {

// Digits of |v| rounded half away from zero, as the platform rounds; false
// when the number is too large for exact integer scaling.
bool scaledDigits(double v, int decimals, char* buf, int& n)
{
    const double scaled = std::fabs(v) * kPow10[decimals];
    // Below 9e15 a double still holds every integer exactly, the limit being 2^53 or about
    // 9.007e15. Written as a negation, the test also turns NaN away.
    if (!(scaled < 9e15))
        return false;
    auto r = static_cast<uint64_t>(std::llround(scaled));
    char tmp[32];
    int k = 0;
    do {
        tmp[k++] = static_cast<char>('0' + r % 10);
        // Digits come out lowest first, at least decimals + 1 of them, so that one stands before
        // the point: 0.05 with 2 decimals yields 5, 0, 0 and is written as 0.05.
        r /= 10;
    } while (r != 0 || k <= decimals);
    n = 0;
    if (v < 0 && std::strspn(tmp, "0") != static_cast<size_t>(k))
        buf[n++] = '-'; // never a negative zero
    for (int i = k - 1; i >= 0; --i) {
        buf[n++] = tmp[i];
        if (i == decimals && decimals > 0)
            buf[n++] = '.';
    }
    return true;
}

} // namespace

bool formatNumericText(double v, int width, int decimals, char* out) noexcept
{
    char buf[400];
    decimals = std::clamp(decimals, 0, 18);
    if (std::isfinite(v) && std::fabs(v) < 1e21) {
        // Gives up decimals one by one until the text fits. 1234.5 in width 5 with 2 decimals is
        // too long as 1234.50 and as 1234.5, so it is stored as 1235 after one blank, and the
        // result is false.
        for (int d = decimals; d >= 0; --d) {
            int n = 0;
            if (!scaledDigits(v, d, buf, n)) {
                n = std::snprintf(buf, sizeof buf, "%.*f", d, v);
                if (n <= 0)
                    break;
            }
            if (n <= width) {
                std::memset(out, ' ', static_cast<size_t>(width - n));
                std::memcpy(out + (width - n), buf, static_cast<size_t>(n));
                const double back = parseNumericText(buf, static_cast<size_t>(n));
                // Reading the text back shows what rounding lost even where the width was enough:
                // 3.14159 with 2 decimals is stored as 3.14 and gives false. The tolerance grows
                // with the value, so ordinary binary rounding does not count as a loss.
                return std::fabs(back - v) <= 1e-9 * std::max(1.0, std::fabs(v));
            }
        }
    }
    // Reached when even the whole number is too wide, or the value is not finite or is 1e21 and
    // more. parseNumericText reads the stars back as 0.
    std::memset(out, '*', static_cast<size_t>(width));
    return false;
}

// Returns false, with block left as it was, when the text has a character other than digits and
// padding or exceeds 32 bits. A blank reference is not an error: it gives block 0.
bool memoBlock(const FieldDef& f, const uint8_t* rec, uint32_t& block) noexcept
{
    const uint8_t* p = rec + f.offset;
    if (f.width == 4) {
        block = le32(p);
        return true;
    }
    uint64_t v = 0;
    bool any = false;
    for (int i = 0; i < f.width; ++i) {
        const uint8_t c = p[i];
        // Padding before the digits is skipped; the first blank after them ends the number.
        if (c == ' ' || c == 0) {
            if (any)
                break;
            continue;
        }
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
        any = true;
        // Tested after each digit, so v stays far from overflowing 64 bits however wide the field
        // is.
        if (v > 0xFFFFFFFFull)
            return false;
    }
    block = static_cast<uint32_t>(v);
    return true;
}

void setMemoBlock(const FieldDef& f, uint8_t* rec, uint32_t block) noexcept
{
    uint8_t* p = rec + f.offset;
    if (f.width == 4) {
        put32(p, block);
        return;
    }
    std::memset(p, ' ', static_cast<size_t>(f.width));
    // Block 0 is left blank, which memoBlock reads back as 0.
    if (block == 0)
        return;
    char buf[16];
    const int n = std::snprintf(buf, sizeof buf, "%u", block);
    if (n > 0 && n <= f.width)
        std::memcpy(p + (f.width - n), buf, static_cast<size_t>(n));
}

Value decodeField(const DbfHeader& h, const FieldDef& f, const uint8_t* rec)
{
    if (f.nullBit >= 0 && fieldIsNull(h, f, rec))
        return Value::null();
    const uint8_t* p = rec + f.offset;
    const auto* c = reinterpret_cast<const char*>(p);
    switch (f.type) {
    case 'C': return Value::character(std::string(c, static_cast<size_t>(f.width)));
    case 'V':
    case 'Q': {
        size_t n = static_cast<size_t>(f.width);
        // With the length bit set, the last byte holds the length. "abc" in a V(10) has 3 in byte
        // 9 and gives 3 characters; with the bit clear, all 10 bytes are text. The cap keeps a bad
        // length byte from reaching past the field.
        if (f.varLengthBit >= 0 && h.nullFlagsOffset >= 0 && bit(rec + h.nullFlagsOffset, f.varLengthBit))
            n = std::min<size_t>(p[f.width - 1], static_cast<size_t>(f.width - 1));
        return Value::character(std::string(c, n));
    }
    case 'N':
    case 'F': return Value::numeric(DecodePlan::parseFixedNumber(c, static_cast<size_t>(f.width)), f.decimals);
    case 'D': return Value::date(DecodePlan::julianFromDigits(c));
    case 'T': {
        // The field is two 32-bit numbers, the Julian day and the milliseconds within it. A day of
        // 0x20202020 is a field filled with blanks and counts as empty. The clamp below keeps a
        // bad time from spilling into another day.
        const int32_t jd = static_cast<int32_t>(le32(p));
        const int32_t ms = static_cast<int32_t>(le32(p + 4));
        if (jd <= 0 || jd == 0x20202020)
            return Value::dateTime(0);
        const int64_t msOfDay = std::clamp<int64_t>(ms, 0, kMsPerDay - 1);
        return Value::dateTime(int64_t{jd} * kMsPerDay + msOfDay);
    }
    case 'L': return Value::logical(*c == 'T' || *c == 't' || *c == 'Y' || *c == 'y');
    case 'I': return Value::integer(static_cast<int32_t>(le32(p)));
    case 'Y': {
        const uint64_t u = uint64_t{le32(p)} | (uint64_t{le32(p + 4)} << 32);
        return Value::currency(static_cast<int64_t>(u));
    }
    case 'B': {
        // Copied bytewise because a field may start at any offset, while reading through a double
        // pointer would need alignment.
        double d;
        std::memcpy(&d, p, 8);
        return Value::numeric(d, f.decimals);
    }
    default:
        // Unknown types are handed over as their bytes and written back unchanged.
        return Value::character(std::string(c, static_cast<size_t>(f.width)));
    }
}

// Returns false when the value had to be cut, rounded, clamped or emptied to fit. Each type is
// tested before the first byte is written, so a mismatch leaves the record untouched.
bool encodeField(const DbfHeader& h, const FieldDef& f, uint8_t* rec, const Value& v)
{
    uint8_t* p = rec + f.offset;
    auto* c = reinterpret_cast<char*>(p);
    const size_t w = static_cast<size_t>(f.width);
    // Storing null only sets the flag; the field's former bytes stay in the record, and
    // decodeField tests the flag before looking at them.
    if (v.isNull()) {
        if (f.nullBit < 0)
            throw RuntimeError(err::NullNotAllowed, "Field " + f.name + " does not accept null values");
        setFieldNull(h, f, rec, true);
        return true;
    }
    bool exact = true;
    switch (f.type) {
    case 'C': {
        if (!v.isCharacter())
            mismatch(f);
        const std::string& s = v.text();
        const size_t n = std::min(s.size(), w);
        std::memcpy(c, s.data(), n);
        std::memset(c + n, ' ', w - n);
        // Trailing blanks are what the width pads with anyway.
        exact = s.find_first_not_of(' ', n) == std::string::npos;
        break;
    }
    case 'V':
    case 'Q': {
        if (!v.isCharacter())
            mismatch(f);
        const std::string& s = v.text();
        const size_t n = std::min(s.size(), w);
        exact = n == s.size();
        std::memcpy(c, s.data(), n);
        std::memset(c + n, 0, w - n);
        // The length can take the field's last byte only when the text leaves that byte free; a
        // value of full width is marked by a clear bit instead.
        const bool shorter = n < w;
        if (shorter)
            p[w - 1] = static_cast<uint8_t>(n);
        if (f.varLengthBit >= 0 && h.nullFlagsOffset >= 0)
            setBit(rec + h.nullFlagsOffset, f.varLengthBit, shorter);
        break;
    }
    case 'N':
    case 'F':
        if (!v.isNumber())
            mismatch(f);
        exact = formatNumericText(v.number(), f.width, f.decimals, c);
        break;
    case 'D': {
        if (!v.isDate() && !v.isDateTime())
            mismatch(f);
        const int32_t jd = v.julianDay();
        // A date field has no room for the time, so a datetime is stored exactly only when it
        // falls on midnight.
        exact = !v.isDateTime() || v.dateTimeMs() % kMsPerDay == 0;
        if (jd <= 0) {
            std::memset(c, ' ', 8);
            break;
        }
        const Ymd ymd = ymdFromJulian(jd);
        if (ymd.year < 1 || ymd.year > 9999) {
            std::memset(c, ' ', 8);
            exact = false;
            break;
        }
        // 5 March 2024 splits into 20, 24, 3 and 5, each written as two digits: 20240305. The year
        // limits above keep every part within two digits.
        const int parts[] = {ymd.year / 100, ymd.year % 100, ymd.month, ymd.day};
        for (int k = 0; k < 4; ++k) {
            c[2 * k] = static_cast<char>('0' + parts[k] / 10);
            c[2 * k + 1] = static_cast<char>('0' + parts[k] % 10);
        }
        break;
    }
    case 'T': {
        if (!v.isDate() && !v.isDateTime())
            mismatch(f);
        const int64_t ms = v.dateTimeMs();
        if (ms <= 0) {
            // 0 is the empty datetime and is stored faithfully; a negative one becomes empty as
            // well, but is reported as inexact.
            std::memset(p, 0, 8);
            exact = ms == 0;
            break;
        }
        const int64_t jd = ms / kMsPerDay;
        if (jd > INT32_MAX) {
            std::memset(p, 0, 8);
            exact = false;
            break;
        }
        put32(p, static_cast<uint32_t>(jd));
        put32(p + 4, static_cast<uint32_t>(ms % kMsPerDay));
        break;
    }
    case 'L':
        if (!v.isLogical())
            mismatch(f);
        *c = v.logical() ? 'T' : 'F';
        break;
    case 'I': {
        if (!v.isNumber())
            mismatch(f);
        int32_t out = 0;
        if (v.isInteger()) {
            out = v.integerValue();
        } else {
            const double d = std::round(v.number());
            // Values out of range are stored as the nearest limit. 2.5 is in range, yet it is
            // rounded to 3 and reported as inexact.
            if (!(d >= INT32_MIN && d <= INT32_MAX)) {
                out = d > 0 ? INT32_MAX : INT32_MIN;
                exact = false;
            } else {
                out = static_cast<int32_t>(d);
                exact = d == v.number();
            }
        }
        put32(p, static_cast<uint32_t>(out));
        break;
    }
    case 'Y': {
        if (!v.isNumber())
            mismatch(f);
        int64_t units = 0;
        if (v.isCurrency() || v.isInteger()) {
            units = v.currencyUnits();
        } else {
            // Currency is kept in ten-thousandths: 12.34 is stored as 123400. The tolerance below
            // forgives the binary rounding of this product, while 0.00005 gives 0.5, is rounded to
            // 1 unit and counts as inexact.
            const double d = v.number() * 10000.0;
            if (!(std::fabs(d) < 9.2e18)) {
                exact = false;
                units = 0;
            } else {
                units = std::llround(d);
                exact = std::fabs(static_cast<double>(units) - d) < 1e-6 * std::max(1.0, std::fabs(d));
            }
        }
        const auto u = static_cast<uint64_t>(units);
        put32(p, static_cast<uint32_t>(u));
        put32(p + 4, static_cast<uint32_t>(u >> 32));
        break;
    }
    case 'B': {
        if (!v.isNumber())
            mismatch(f);
        const double d = v.number();
        std::memcpy(p, &d, 8);
        break;
    }
    default: {
        if (!v.isCharacter())
            mismatch(f);
        const std::string& s = v.text();
        const size_t n = std::min(s.size(), w);
        std::memcpy(c, s.data(), n);
        std::memset(c + n, ' ', w - n);
        exact = n == s.size();
        break;
    }
    }
    // Any stored value ends a former null; without this the field would still read as null. For a
    // field without a null bit the call does nothing.
    setFieldNull(h, f, rec, false);
    return exact;
}

} // namespace kw::rt

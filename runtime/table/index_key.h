#pragma once
// Index keys: a value turned into bytes that order as the platform orders
// the values. Text keeps its bytes (trailing blanks dropped, compared as if
// padded with blanks); numbers, currency, dates, date-times and logicals
// become fixed-width big-endian bytes that order by value under memcmp.
#include "runtime/value/value.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace kw::rt {

enum class KeyType : uint8_t { Unset = 0, Text, Number, Currency, Date, DateTime, Logical };

// The platform's limit for one key.
inline constexpr size_t kMaxKeyBytes = 240;

// The key type a value of this kind gives; Unset for null.
KeyType keyTypeOf(const Value& v) noexcept;

// The key bytes of a value in a tag of the given type. A value of a kind the
// type cannot take is a data type mismatch (9); a text key longer than 240
// bytes is refused (11). Null gives the empty key, which orders first.
std::string encodeKey(const Value& v, KeyType type);

// Orders two encoded keys of one type: negative, zero or positive.
int compareKeys(KeyType type, std::string_view a, std::string_view b) noexcept;

// Compares the key with a sought prefix as the seek with exact comparison off
// does: only as many bytes as the prefix has, the key padded with blanks.
// Inline: a seek runs it at every step of its search.
inline int comparePrefix(std::string_view key, std::string_view prefix) noexcept
{
    const size_t common = key.size() < prefix.size() ? key.size() : prefix.size();
    if (common > 0)
        if (const int c = std::memcmp(key.data(), prefix.data(), common))
            return c < 0 ? -1 : 1;
    for (size_t i = common; i < prefix.size(); ++i) {
        const auto y = static_cast<unsigned char>(prefix[i]);
        if (y != ' ')
            return ' ' < y ? -1 : 1;
    }
    return 0;
}

// The value a key stands for (for TAG listings and tests); text comes back
// without its trailing blanks.
Value decodeKey(KeyType type, std::string_view key);

} // namespace kw::rt

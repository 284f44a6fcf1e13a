#pragma once
// Windows-1252, the byte encoding of every text inside the system, and its
// exact mapping to Unicode for the places where text meets Qt.
#include <QString>
#include <string>
#include <string_view>

namespace kw::rt {

// The Unicode code point of one Windows-1252 byte. The five bytes the code
// page leaves undefined (0x81 0x8D 0x8F 0x90 0x9D) map to the C1 controls of
// the same number, so every byte survives a round trip.
char16_t cp1252ToUnicode(unsigned char byte) noexcept;

// The Windows-1252 byte of a code point, or '?' where the code page has none.
char cp1252FromUnicode(char32_t codePoint) noexcept;

QString toQString(std::string_view cp1252);
std::string fromQString(const QString& text);

// UTF-8 conversions, for JSON and other outside text formats.
std::string cp1252ToUtf8(std::string_view cp1252);
std::string utf8ToCp1252(std::string_view utf8);

} // namespace kw::rt

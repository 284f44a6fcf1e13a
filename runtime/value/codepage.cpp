/*
 * Converts between the system's single-byte Windows-1252 texts and Unicode, with QString as the
 * middle step to and from UTF-8. Bytes map one to one to characters, so decoding cannot fail,
 * while encoding may lose characters.
 */
#include "runtime/value/codepage.h"

#include <QList>
#include <array>

namespace kw::rt {

namespace {
// 0x80..0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};
} // namespace

char16_t cp1252ToUnicode(unsigned char byte) noexcept
{
    // Byte 0x80 takes entry 0 and becomes 0x20AC.
    if (byte >= 0x80 && byte <= 0x9F)
        return kHigh[byte - 0x80];
    return byte;
}

// The reverse search turns 0x20AC back into 0x80. A code point without a byte, such as 0x85,
// becomes a question mark.
char cp1252FromUnicode(char32_t cp) noexcept
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<char>(cp);
    for (size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == cp)
            return static_cast<char>(0x80 + i);
    return '?';
}

QString toQString(std::string_view s)
{
    QString out(static_cast<qsizetype>(s.size()), Qt::Uninitialized);
    QChar* d = out.data();
    for (size_t i = 0; i < s.size(); ++i)
        d[i] = QChar(cp1252ToUnicode(static_cast<unsigned char>(s[i])));
    return out;
}

std::string fromQString(const QString& text)
{
    std::string out;
    out.reserve(static_cast<size_t>(text.size()));
    // Going through whole code points makes a surrogate pair one question mark, not two.
    for (char32_t cp : text.toUcs4())
        out.push_back(cp1252FromUnicode(cp));
    return out;
}

std::string cp1252ToUtf8(std::string_view s) { return toQString(s).toStdString(); }

std::string utf8ToCp1252(std::string_view utf8)
{
    return fromQString(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

} // namespace kw::rt

/*
 * Builds field definitions in one call, moves whole files in and out of strings, turns a thrown
 * RuntimeError into its number and decodes little-endian integers from a string of file bytes. The
 * functions share no state.
 */
#pragma once
// Small helpers for the table tests: field lists, file bytes, error numbers.
#include "runtime/table/field.h"
#include "runtime/value/error.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace kw::rt::test {

inline FieldDef fd(const char* name, char type, int width = 0, int decimals = 0, bool nullable = false)
{
    FieldDef f;
    f.name = name;
    f.type = type;
    f.width = width;
    f.decimals = decimals;
    f.nullable = nullable;
    return f;
}

inline std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The error number a call throws, or 0 when it throws nothing.
inline int errorOf(const std::function<void()>& fn)
{
    // Only RuntimeError becomes a number; any other exception passes through to the test.
    try {
        fn();
    } catch (const RuntimeError& e) {
        return e.number();
    }
    return 0;
}

inline uint32_t le32At(const std::string& b, size_t at)
{
    // Each byte goes through uint8_t so that values above 0x7F are not sign-extended, and is
    // widened before the shift. Bytes 01 02 00 00 give 513. Four bytes must exist from at on.
    return uint32_t{uint8_t(b[at])} | (uint32_t{uint8_t(b[at + 1])} << 8) | (uint32_t{uint8_t(b[at + 2])} << 16) |
           (uint32_t{uint8_t(b[at + 3])} << 24);
}

inline uint16_t le16At(const std::string& b, size_t at)
{
    return static_cast<uint16_t>(uint8_t(b[at]) | (uint8_t(b[at + 1]) << 8));
}

} // namespace kw::rt::test

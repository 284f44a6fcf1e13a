#pragma once
// Sealing with a pass phrase (the session's encrypt_key), on OpenSSL's
// libcrypto: the key comes from the phrase through scrypt with a fresh salt,
// the data is sealed with AES-256-GCM under a fresh nonce, so a wrong phrase
// or any change to the sealed bytes is detected and nothing is handed out.
//
// Layout: "KWC1", 16 bytes salt, 12 bytes nonce, the sealed data, 16 bytes
// tag; the first 32 bytes are authenticated with the data.
#include <string>
#include <string_view>

namespace kw::rt {

// Throws err::InvalidArgument for an empty phrase.
std::string sealBytes(std::string_view plain, std::string_view phrase);
// Throws err::InvalidArgument for an empty phrase and err::ReadError for
// a wrong phrase or sealed bytes that were changed or cut.
std::string openBytes(std::string_view sealed, std::string_view phrase);

// The same for files (native paths), read and written in pieces. The
// target is written under a hidden name and takes its name only when the
// whole file checked out. Also err::IoFailure for files that cannot be read
// or written.
void sealFile(const std::string& nativeFrom, const std::string& nativeTo, std::string_view phrase);
void openFile(const std::string& nativeFrom, const std::string& nativeTo, std::string_view phrase);

} // namespace kw::rt

/*
 * Seals and opens data under a pass phrase, whole in memory or piece by piece between files. Both
 * directions use a Sealer in a fixed order: the constructor derives the key and authenticates the
 * header, piece() takes the data from front to back, and tag() or check() ends the pass. When
 * opening, piece() returns plain text that is not yet verified, so openBytes() returns it and
 * openFile() commits it only after check() has passed.
 */
#include "runtime/net/crypto_box.h"

#include "runtime/net/staged_file.h"
#include "runtime/os/paths.h"
#include "runtime/value/error.h"

#include <QFile>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <memory>
#include <vector>

namespace kw::rt {

namespace {

constexpr std::string_view kMagic = "KWC1";
constexpr size_t kSalt = 16;
constexpr size_t kNonce = 12;
constexpr size_t kTag = 16;
// 4 + 16 + 12 = 32 bytes; with the tag, sealing empty data gives 48 bytes, the least that
// checkHeader() accepts.
constexpr size_t kHeader = 4 + kSalt + kNonce;
constexpr size_t kKey = 32;
constexpr qint64 kChunk = 64 * 1024;
// scrypt at 32 MB: slow to guess, quick enough once per file.
constexpr uint64_t kScryptN = 1u << 15;
// The scrypt parameters are not stored in the header, so changing one makes data sealed earlier
// impossible to open.
constexpr uint64_t kScryptR = 8;
constexpr uint64_t kScryptP = 1;
// scrypt needs about 128 * 32768 * 8 bytes, which is 32 MB, and OpenSSL fails the call when the
// limit is lower. Raising N or R may mean raising this too.
constexpr uint64_t kScryptMaxMem = 64ull * 1024 * 1024;

// A wrong phrase and changed bytes both show up as a tag that does not match, so the message has
// to name both.
[[noreturn]] void wrongOrDamaged()
{
    throw RuntimeError(err::ReadError, "The sealed data cannot be opened: the key is wrong or the data was changed.");
}

[[noreturn]] void libraryFailure() { throw RuntimeError(err::IoFailure, "The crypto library failed."); }

struct CtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using Ctx = std::unique_ptr<EVP_CIPHER_CTX, CtxFree>;

using Key = std::array<unsigned char, kKey>;

// Clears the key on every way out of the scope, exceptions included. OPENSSL_cleanse is used
// because a compiler may drop a plain memset on memory that is not read again.
struct KeyWiper {
    Key& key;
    ~KeyWiper() { OPENSSL_cleanse(key.data(), key.size()); }
};

void checkPhrase(std::string_view phrase)
{
    if (phrase.empty())
        throw RuntimeError(err::InvalidArgument, "No key was given for sealing or opening.");
}

Key deriveKey(std::string_view phrase, const unsigned char* salt)
{
    Key key{};
    if (EVP_PBE_scrypt(phrase.data(), phrase.size(), salt, kSalt, kScryptN, kScryptR, kScryptP, kScryptMaxMem,
                       key.data(), key.size()) != 1)
        libraryFailure();
    return key;
}

// One AES-256-GCM pass over pieces of data, the header authenticated first.
class Sealer {
public:
    Sealer(bool sealing, std::string_view phrase, const std::string& header)
        : sealing_(sealing), ctx_(EVP_CIPHER_CTX_new())
    {
        // From here on a throw still frees the context, since ctx_ is already a complete member.
        if (!ctx_)
            libraryFailure();
        const auto* h = reinterpret_cast<const unsigned char*>(header.data());
        Key key = deriveKey(phrase, h + 4);
        KeyWiper wipe{key};
        // The salt starts at byte 4 and the nonce at byte 20. Twelve bytes is the default GCM
        // nonce length in OpenSSL, so no call is needed to set it.
        const int ok = sealing ? EVP_EncryptInit_ex(ctx_.get(), EVP_aes_256_gcm(), nullptr, key.data(), h + 4 + kSalt)
                               : EVP_DecryptInit_ex(ctx_.get(), EVP_aes_256_gcm(), nullptr, key.data(), h + 4 + kSalt);
        int n = 0;
        // With no output buffer, GCM takes the input as data to authenticate only. This must come
        // before the first piece().
        if (ok != 1 || update(nullptr, &n, h, static_cast<int>(header.size())) != 1)
            libraryFailure();
    }

    std::string piece(const char* data, size_t size)
    {
        // GCM works as a stream: output is as long as input, without padding, so pieces may be cut
        // differently when sealing and when opening.
        std::string out(size, '\0');
        int n = 0;
        if (update(reinterpret_cast<unsigned char*>(out.data()), &n, reinterpret_cast<const unsigned char*>(data),
                   static_cast<int>(size)) != 1)
            libraryFailure();
        out.resize(static_cast<size_t>(n));
        return out;
    }

    std::string tag()
    {
        unsigned char rest[16];
        int n = 0;
        std::string t(kTag, '\0');
        // The tag can be read only after the final call, which writes no further bytes in GCM;
        // `rest` is there because the function wants a buffer.
        if (EVP_EncryptFinal_ex(ctx_.get(), rest, &n) != 1 ||
            EVP_CIPHER_CTX_ctrl(ctx_.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTag), t.data()) != 1)
            libraryFailure();
        return t;
    }

    void check(std::string tag)
    {
        unsigned char rest[16];
        int n = 0;
        // The expected tag has to be set before the final call, which does the comparison. It is
        // taken by value because OpenSSL wants a pointer that is not const.
        if (EVP_CIPHER_CTX_ctrl(ctx_.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTag), tag.data()) != 1)
            libraryFailure();
        if (EVP_DecryptFinal_ex(ctx_.get(), rest, &n) != 1)
            wrongOrDamaged();
    }

private:
    int update(unsigned char* out, int* n, const unsigned char* in, int size)
    {
        return sealing_ ? EVP_EncryptUpdate(ctx_.get(), out, n, in, size)
                        : EVP_DecryptUpdate(ctx_.get(), out, n, in, size);
    }

    bool sealing_;
    Ctx ctx_;
};

std::string freshHeader()
{
    std::string header(kHeader, '\0');
    header.replace(0, 4, kMagic);
    // Salt and nonce are drawn anew for each sealing: GCM loses its protection if a nonce repeats
    // under the same key.
    if (RAND_bytes(reinterpret_cast<unsigned char*>(header.data() + 4), static_cast<int>(kSalt + kNonce)) != 1)
        libraryFailure();
    return header;
}

void checkHeader(std::string_view sealed, size_t total)
{
    // The full size is passed apart from the bytes because openFile() has read only the header by
    // now. The minimum also keeps the callers' size subtractions from going below zero.
    if (total < kHeader + kTag || sealed.substr(0, 4) != kMagic)
        throw RuntimeError(err::ReadError, "The data was not sealed by this program, or it was cut.");
}

[[noreturn]] void cannotRead(const std::string& native)
{
    throw RuntimeError(err::IoFailure, "The file " + platformFromNative(native) + " cannot be read.");
}

void writeAll(StagedFile& out, const std::string& bytes)
{
    if (!out.write(bytes.data(), bytes.size()))
        throw RuntimeError(err::IoFailure, "The file " + platformFromNative(out.finalPath()) + " cannot be written.");
}

} // namespace

std::string sealBytes(std::string_view plain, std::string_view phrase)
{
    checkPhrase(phrase);
    const std::string header = freshHeader();
    Sealer s(true, phrase, header);
    std::string out = header + s.piece(plain.data(), plain.size());
    return out + s.tag();
}

std::string openBytes(std::string_view sealed, std::string_view phrase)
{
    checkPhrase(phrase);
    checkHeader(sealed, sealed.size());
    Sealer s(false, phrase, std::string(sealed.substr(0, kHeader)));
    const std::string_view body = sealed.substr(kHeader, sealed.size() - kHeader - kTag);
    std::string plain = s.piece(body.data(), body.size());
    s.check(std::string(sealed.substr(sealed.size() - kTag)));
    return plain;
}

void sealFile(const std::string& nativeFrom, const std::string& nativeTo, std::string_view phrase)
{
    checkPhrase(phrase);
    QFile in(QString::fromStdString(nativeFrom));
    if (!in.open(QIODevice::ReadOnly))
        cannotRead(nativeFrom);
    StagedFile out(nativeTo);
    const std::string header = freshHeader();
    Sealer s(true, phrase, header);
    writeAll(out, header);
    std::vector<char> buffer(static_cast<size_t>(kChunk));
    for (;;) {
        const qint64 n = in.read(buffer.data(), kChunk);
        if (n < 0)
            cannotRead(nativeFrom);
        if (n == 0)
            break;
        // Pieces must be sealed in file order, as the cipher's counter runs on from one to the
        // next.
        writeAll(out, s.piece(buffer.data(), static_cast<size_t>(n)));
    }
    writeAll(out, s.tag());
    out.commit();
}

void openFile(const std::string& nativeFrom, const std::string& nativeTo, std::string_view phrase)
{
    checkPhrase(phrase);
    QFile in(QString::fromStdString(nativeFrom));
    if (!in.open(QIODevice::ReadOnly))
        cannotRead(nativeFrom);
    const qint64 total = in.size();
    const QByteArray header = in.read(static_cast<qint64>(kHeader));
    checkHeader(std::string_view(header.constData(), static_cast<size_t>(header.size())), static_cast<size_t>(total));
    // The tag lies at the end but is read first, leaving the loop below to run straight through
    // the sealed data.
    if (!in.seek(total - static_cast<qint64>(kTag)))
        cannotRead(nativeFrom);
    const QByteArray tag = in.read(static_cast<qint64>(kTag));
    if (tag.size() != static_cast<qsizetype>(kTag) || !in.seek(static_cast<qint64>(kHeader)))
        cannotRead(nativeFrom);
    StagedFile out(nativeTo);
    Sealer s(false, phrase, header.toStdString());
    qint64 left = total - static_cast<qint64>(kHeader + kTag);
    std::vector<char> buffer(static_cast<size_t>(kChunk));
    while (left > 0) {
        // Limiting the read to `left` keeps the tag out of the data: a file of 100,048 bytes has
        // 100,000 to open, read at most as 65,536 and then 34,464.
        const qint64 n = in.read(buffer.data(), std::min(left, kChunk));
        // An end of file here means the file became shorter after its size was taken, so it is an
        // error and not a normal finish.
        if (n <= 0)
            cannotRead(nativeFrom);
        writeAll(out, s.piece(buffer.data(), static_cast<size_t>(n)));
        left -= n;
    }
    // Only a file whose tag checks out is kept.
    s.check(tag.toStdString());
    out.commit();
}

} // namespace kw::rt

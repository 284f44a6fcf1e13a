// The crypto object: sealed texts and files open with their key only, and
// nothing half-opened or unchecked is ever handed out.
#include "runtime/net/crypto_object.h"
#include "runtime/ui/scripted_ui.h"
#include "runtime/value/codepage.h"
#include "support/program_folder_fixture.h"

#include <filesystem>

namespace kw::test {
namespace {

using kw::rt::CryptoObject;
namespace fs = std::filesystem;

// Seals texts and files with CryptoObject, opens them again, and then feeds it wrong keys and
// damaged data. The refusals are checked by three signs: an empty or false result, a lastError
// that is set but does not contain the key, and, for files, an unchanged target with no hidden
// part beside it. Paths go in with backslashes and in mixed case, while the checks read the same
// files through native.
QString q(const std::string& s) { return kw::rt::toQString(s); }

// The wrong-key cases use a key that differs from this one in its last character only.
const char* const kKey = "Kw-encrypt-Key-7";

// Starts with a zero byte, so a text handled as a C string anywhere on the way would come back
// empty.
std::string everyByte()
{
    std::string s;
    for (int i = 0; i < 256; ++i)
        s += static_cast<char>(i);
    return s;
}

class CryptoTest : public ProgramFolderTest {};

TEST_F(CryptoTest, TextsOpenWithTheirKeyOnly)
{
    CryptoObject c;
    EXPECT_FALSE(c.showErrors());
    const std::string plain = everyByte() + "Ren\xe9 & Co";
    const QString sealed = c.EncryptText(q(plain), q(kKey));
    ASSERT_TRUE(c.lastError().isEmpty()) << c.lastError().toStdString();
    EXPECT_NE(sealed, c.EncryptText(q(plain), q(kKey))); // a fresh salt and nonce each time
    // The result is compared byte by byte, so each of the 256 values must survive the way into a
    // QString, through the sealing and back.
    EXPECT_EQ(c.DecryptText(sealed, q(kKey)).toStdString(), plain);
    EXPECT_TRUE(c.lastError().isEmpty());
    EXPECT_EQ(c.DecryptText(c.EncryptText(q(""), q(kKey)), q(kKey)), QByteArray());
    EXPECT_TRUE(c.lastError().isEmpty());

    struct Case {
        const char* what;
        QString sealed;
        QString key;
    };
    QByteArray changed = QByteArray::fromBase64(sealed.toLatin1());
    // Flips one bit and encodes again. The text stays valid base64, so only a check of the content
    // can refuse it.
    changed[40] = static_cast<char>(changed[40] ^ 1);
    const QString tampered = QString::fromLatin1(changed.toBase64());
    // Keeps the first 40 bytes, again as valid base64.
    const QString shortened = QString::fromLatin1(QByteArray::fromBase64(sealed.toLatin1()).left(40).toBase64());
    for (const Case& k :
         {Case{"wrong key", sealed, q("Kw-encrypt-Key-8")}, Case{"changed", tampered, q(kKey)},
          Case{"cut", shortened, q(kKey)}, Case{"not base64", q("%%%"), q(kKey)}, Case{"no key", sealed, q("")}}) {
        // A refusal returns an empty array, so a caller has to look at lastError to know that the
        // opening failed.
        EXPECT_EQ(c.DecryptText(k.sealed, k.key), QByteArray()) << k.what;
        EXPECT_FALSE(c.lastError().isEmpty()) << k.what;
        EXPECT_EQ(c.lastError().toStdString().find(kKey), std::string::npos) << k.what;
    }
    EXPECT_EQ(c.EncryptText(q("x"), q("")), QString());
    EXPECT_FALSE(c.lastError().isEmpty());
}

TEST_F(CryptoTest, FilesAreCheckedWholeBeforeTheyTakeTheirName)
{
    std::string big;
    // The largest product, 199999 * 7919 = 1,583,792,081, fits a 32-bit int. A count above about
    // 271,000 would overflow it.
    for (int i = 0; i < 200000; ++i)
        big += static_cast<char>((i * 7919) >> 3);
    put(native("data/QEL/outbox/pack.zip"), big);
    put(native("data/QEL/outbox/empty.txt"), "");
    CryptoObject c;
    ASSERT_TRUE(c.EncryptFile(q("data\\QEL\\outbox\\pack.zip"), q("data\\QEL\\outbox\\pack.kwc"), q(kKey)))
        << c.lastError().toStdString();
    // A 64-byte piece of the content must not show up in the sealed file.
    EXPECT_EQ(slurp(native("data/QEL/outbox/pack.kwc")).find(big.substr(1000, 64)), std::string::npos);
    // The file was written as pack.kwc and is found as PACK.KWC: names are matched without regard
    // to case.
    ASSERT_TRUE(c.DecryptFile(q("data\\QEL\\outbox\\PACK.KWC"), q("data\\QEL\\inbox.zip"), q(kKey)))
        << c.lastError().toStdString();
    EXPECT_EQ(slurp(native("data/QEL/inbox.zip")), big);
    ASSERT_TRUE(c.EncryptFile(q("data\\QEL\\outbox\\empty.txt"), q("data\\QEL\\empty.kwc"), q(kKey)));
    ASSERT_TRUE(c.DecryptFile(q("data\\QEL\\empty.kwc"), q("data\\QEL\\empty.txt"), q(kKey)));
    EXPECT_EQ(slurp(native("data/QEL/empty.txt")), "");

    const std::string sealed = slurp(native("data/QEL/outbox/pack.kwc"));
    std::string changed = sealed;
    changed[changed.size() / 2] = static_cast<char>(changed[changed.size() / 2] ^ 0x80);
    put(native("data/QEL/changed.kwc"), changed);
    // All that precedes the cut is genuine, so the damage shows only at the end. Code that wrote
    // straight to the target would have replaced it by then.
    put(native("data/QEL/cut.kwc"), sealed.substr(0, sealed.size() - 100));
    put(native("data/QEL/plain.kwc"), big);
    // An older file under the target name stays as it was.
    put(native("data/QEL/target.zip"), "older");
    struct Case {
        const char* source;
        const char* key;
    };
    for (const Case& k :
         {Case{"data\\QEL\\outbox\\pack.kwc", "Kw-encrypt-Key-8"}, Case{"data\\QEL\\changed.kwc", kKey},
          Case{"data\\QEL\\cut.kwc", kKey}, Case{"data\\QEL\\plain.kwc", kKey}, Case{"data\\QEL\\missing.kwc", kKey}}) {
        EXPECT_FALSE(c.DecryptFile(q(k.source), q("data\\QEL\\target.zip"), q(k.key))) << k.source;
        EXPECT_FALSE(c.lastError().isEmpty()) << k.source;
        EXPECT_EQ(c.lastError().toStdString().find(kKey), std::string::npos) << k.source;
        EXPECT_EQ(slurp(native("data/QEL/target.zip")), "older") << k.source;
    }
    // No hidden part is left behind by the refused ones.
    for (const auto& e : fs::directory_iterator(native("data/QEL")))
        EXPECT_NE(e.path().filename().string().front(), '.') << e.path();
    // Both names mean the same file, spelled in different case. Writing the result would overwrite
    // the source, so the call must fail and leave it alone.
    EXPECT_FALSE(c.EncryptFile(q("data\\QEL\\target.zip"), q("data\\qel\\TARGET.ZIP"), q(kKey)));
    EXPECT_EQ(slurp(native("data/QEL/target.zip")), "older");
}

TEST_F(CryptoTest, ErrorBoxesOnlyWhenSwitchedOn)
{
    auto ui = std::make_unique<kw::rt::ScriptedUi>();
    // setUi takes over the object, so a plain pointer is kept to read the boxes. It is good until
    // the previous UI is put back at the end.
    kw::rt::ScriptedUi* shown = ui.get();
    auto previous = kw::rt::setUi(std::move(ui));
    CryptoObject c;
    EXPECT_EQ(c.DecryptText(q("bm90IHNlYWxlZA=="), q(kKey)), QByteArray());
    EXPECT_TRUE(shown->shown().empty());
    c.setShowErrors(true);
    EXPECT_EQ(c.DecryptText(q("bm90IHNlYWxlZA=="), q(kKey)), QByteArray());
    // Just one box for two failures: the first came before the switch was turned on.
    ASSERT_EQ(shown->shown().size(), 1u);
    EXPECT_EQ(shown->shown()[0].text, kw::rt::fromQString(c.lastError()));
    kw::rt::setUi(std::move(previous));
}

} // namespace
} // namespace kw::test

// A transfer program kept as code in data reaches the session members by
// name: it zips and seals the outbox, sends it to a loopback FTP server,
// fetches what waits for it and opens that into the inbox.
#include "runtime/net/crypto_box.h"
#include "runtime/net/ftp_client.h"
#include "runtime/net/http_client.h"
#include "runtime/net/net_objects.h"
#include "runtime/net/unzip_reader.h"
#include "runtime/net/zip_writer.h"
#include "runtime/ui/object_bridge.h"
#include "runtime/ui/object_ref.h"
#include "support/program_folder_fixture.h"
#include "tests/runtime/lang/interp_fixture.h"
#include "tests/runtime/net/loopback_server.h"

#include <filesystem>

namespace kw::test {
namespace {

namespace fs = std::filesystem;
using kw::rt::Value;

// The script below is run by the interpreter with a plain QObject as its form, so the objects,
// paths and key it uses are looked up by name at run time. Its order matters: the archive must be
// closed before it is sealed, and the received package must be opened before it is unzipped. Every
// early return starts with the name of the step and carries LastError, so a failed comparison in
// the test tells where the run stopped. The second test covers how the named objects are made:
// which class stands behind each member, and which class names the factory takes or refuses.
const char* const kProgram = R"(PARAMETERS toForm
LOCAL lcPack, lcSealed, n, i, lcName
lcPack = toForm.PathClientOutbox + "pack.zip"
lcSealed = toForm.PathClientOutbox + "pack.kwc"
IF !toForm.odzocx.Create(lcPack)
   RETURN "zip: " + toForm.odzocx.LastError
ENDIF
toForm.odzocx.AddFile(toForm.PathClientOutbox + "ABC00001.009")
toForm.odzocx.AddFile(toForm.PathClientOutbox + "ABC00001.011")
IF !toForm.odzocx.Close()
   RETURN "zip: " + toForm.odzocx.LastError
ENDIF
IF !toForm.ocrypto.EncryptFile(lcPack, lcSealed, toForm.encrypt_key)
   RETURN "seal: " + toForm.ocrypto.LastError
ENDIF
toForm.oftp.Passive = .T.
IF !toForm.oftp.Connect(m.gcHost, m.gcUser, m.gcPassword)
   RETURN "connect: " + toForm.oftp.LastError
ENDIF
IF !toForm.oftp.MakeFolder("QEL/ABC/up") OR !toForm.oftp.Upload(lcSealed, "QEL/ABC/up/pack.kwc")
   RETURN "send: " + toForm.oftp.LastError
ENDIF
n = toForm.oftp.List("QEL/ABC/down")
FOR i = 1 TO n
   lcName = toForm.oftp.EntryName(i)
   IF !toForm.oftp.Download("QEL/ABC/down/" + lcName, toForm.PathClientInbox + lcName)
      RETURN "receive: " + toForm.oftp.LastError
   ENDIF
ENDFOR
toForm.oftp.Disconnect()
IF !toForm.ocrypto.DecryptFile(toForm.PathClientInbox + "update.kwc", toForm.PathClientInbox + "update.zip", toForm.encrypt_key)
   RETURN "open: " + toForm.ocrypto.LastError
ENDIF
IF !toForm.oduzocx.Open(toForm.PathClientInbox + "update.zip") OR !toForm.oduzocx.ExtractAll(toForm.PathClientInbox)
   RETURN "unzip: " + toForm.oduzocx.LastError
ENDIF
RETURN "OK " + TRANSFORM(n)
)";

// Both tests need only what the base fixture sets up; the server and the form are local to the
// test.
class TransferProgramTest : public ProgramFolderTest {};

TEST_F(TransferProgramTest, SessionMembersAreReachedByName)
{
    LoopbackServer server("ftp");
    // One key serves both directions: the script seals and opens with it through the form, and the
    // test does so directly.
    const std::string key = "Kw-encrypt-Key-7";
    put(native("data/QEL/outbox/ABC00001.009"), "order header");
    put(native("data/QEL/outbox/ABC00001.011"), "order lines");
    // The script downloads into this folder and does not create it.
    fs::create_directories(native("data/QEL/inbox"));
    // What head office left for this representative: a sealed package.
    put(native("stage/XXIMPORT.DBF"), "table");
    {
        // This package is made with the C++ classes directly, so the receiving half of the script
        // does not depend on its sending half.
        kw::rt::ZipWriter z;
        ASSERT_TRUE(z.Create(QStringLiteral("stage\\update.zip")));
        ASSERT_TRUE(z.AddFile(QStringLiteral("stage\\XXIMPORT.DBF")));
        ASSERT_TRUE(z.Close());
    }
    // Only down is created here, with its parents. The folder up does not exist yet, so the upload
    // relies on the script's MakeFolder call.
    fs::create_directories(server.root() + "/QEL/ABC/down");
    // sealFile and openFile take native paths, while the object methods take program paths with
    // backslashes. That lets the sealed file go straight into the served folder, outside the
    // program folder.
    kw::rt::sealFile(native("stage/update.zip"), server.root() + "/QEL/ABC/down/update.kwc", key);

    QObject form;
    form.setObjectName(QStringLiteral("xxftpxxx"));
    // With false the member oftp is an FtpClient; with true it is an HttpClient, as the second
    // test shows.
    kw::rt::addSessionMembers(&form, false);
    kw::rt::addObjectProperty(&form, "PathClientOutbox", Value::character("data\\QEL\\outbox\\"));
    kw::rt::addObjectProperty(&form, "PathClientInbox", Value::character("data\\QEL\\inbox\\"));
    kw::rt::addObjectProperty(&form, "encrypt_key", Value::character(key));

    kwtest::InterpFixture f;
    // Host and port travel as one string, since the loopback server listens on a free port that
    // differs from run to run.
    f.g.setPublic("gcHost", Value::character(server.address()));
    f.g.setPublic("gcUser", Value::character(kFtpUser));
    f.g.setPublic("gcPassword", Value::character(kFtpPassword));
    // The form becomes the script's parameter toForm. It is a local object and outlives the run.
    std::vector<Value> args{kw::rt::objectValue(&form)};
    const Value result = f.in.runProgram(kProgram, args, "xxftpqel");
    // Must hold before text() is compared; a script that ended some other way would not return
    // characters.
    ASSERT_TRUE(result.isCharacter());
    // The number is what List returned, and the down folder holds just update.kwc.
    EXPECT_EQ(result.text(), "OK 1");

    // Head office can open what was sent.
    const std::string sent = server.root() + "/QEL/ABC/up/pack.kwc";
    ASSERT_TRUE(fs::exists(sent));
    // The reverse of the script's sealing, done with the same key outside the script, so both
    // halves must agree on the format.
    kw::rt::openFile(sent, native("received.zip"), key);
    kw::rt::UnzipReader u;
    ASSERT_TRUE(u.Open(QStringLiteral("received.zip")));
    ASSERT_TRUE(u.ExtractAll(QStringLiteral("received")));
    // Comparing the contents covers the whole way out: zip, seal, upload, open and unzip.
    EXPECT_EQ(slurp(native("received/ABC00001.009")), "order header");
    EXPECT_EQ(slurp(native("received/ABC00001.011")), "order lines");
    // And the inbox holds what head office left.
    EXPECT_EQ(slurp(native("data/QEL/inbox/XXIMPORT.DBF")), "table");
}

TEST_F(TransferProgramTest, ObjectsAreMadeByClassName)
{
    QObject form;
    kw::rt::addSessionMembers(&form, true);
    // The members are looked up in mixed case here, OFTP against oftp, because code in data spells
    // names as it likes. The cast then proves the class behind the name.
    EXPECT_NE(qobject_cast<kw::rt::HttpClient*>(kw::rt::findChildByName(&form, "OFTP")), nullptr);
    EXPECT_NE(qobject_cast<kw::rt::ZipWriter*>(kw::rt::findChildByName(&form, "odzocx")), nullptr);
    EXPECT_NE(qobject_cast<kw::rt::UnzipReader*>(kw::rt::findChildByName(&form, "oduzocx")), nullptr);
    QObject* crypto = kw::rt::findChildByName(&form, "ocrypto");
    ASSERT_NE(crypto, nullptr);
    // The member starts with its own error display off, so failures reach the script as return
    // values and LastError.
    EXPECT_FALSE(kw::rt::objectProperty(crypto, "showerrors").logical());

    QObject other;
    kw::rt::addSessionMembers(&other, false);
    EXPECT_NE(qobject_cast<kw::rt::FtpClient*>(kw::rt::findChildByName(&other, "oftp")), nullptr);

    // Class names are matched without regard to case, and the short forms are accepted too.
    for (const char* name : {"FtpClient", "httpclient", "ZIP", "Unzip", "Crypto", "SPREADSHEET"}) {
        QObject* o = kw::rt::createNetObject(name, &form, "made");
        ASSERT_NE(o, nullptr) << name;
        // The form owns each object through the Qt parent link, so the test deletes none of them.
        // Several children may share the name made.
        EXPECT_EQ(o->parent(), &form);
        EXPECT_EQ(o->objectName(), QStringLiteral("made"));
        EXPECT_TRUE(kw::rt::objectHasProperty(o, "LastError")) << name;
    }
    // Zipper begins with a known name, so matching by prefix would wrongly accept it.
    for (const char* name : {"", "Excel.Application", "Zipper"}) {
        try {
            kw::rt::createNetObject(name, &form, "x");
            // Reached only when no exception was thrown.
            ADD_FAILURE() << name;
        } catch (const kw::rt::RuntimeError& e) {
            EXPECT_EQ(e.number(), kw::rt::err::ClassNotFound) << name;
        }
    }
}

} // namespace
} // namespace kw::test

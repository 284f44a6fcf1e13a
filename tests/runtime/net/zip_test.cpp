// The zip and unzip objects: round trips, hostile entry names and zip bombs.
// Hostile archives are made with libzip directly, as a foreign program would.
#include "runtime/net/unzip_reader.h"
#include "runtime/net/zip_writer.h"
#include "runtime/os/files.h"
#include "runtime/value/codepage.h"
#include "support/program_folder_fixture.h"

#include <zip.h>

#include <filesystem>
#include <sys/stat.h>

namespace kw::test {
namespace {

using kw::rt::UnzipReader;
using kw::rt::ZipWriter;
namespace fs = std::filesystem;

// The tests build archives in two ways: ZipWriter for round trips, and libzip itself for entries
// that need names or file types of the test's choosing. UnzipReader opens either kind, and tree()
// then lists the target folder, so the checks cover what was written as well as what was returned.
// Refusals are tested in pairs, an error text for the reason and an unchanged folder for the
// effect. Names pass through the code page on the program side, while the disk holds them in
// UTF-8, which is why the same file appears with different bytes in the two lists.
QString q(const std::string& s) { return kw::rt::toQString(s); }

// Lists a folder recursively as sorted relative paths, as the order of directory iteration is not
// defined. A folder that does not exist gives an empty list, so callers can check that nothing was
// written without creating it first.
std::vector<std::string> tree(const std::string& folder)
{
    std::vector<std::string> out;
    if (!fs::exists(folder))
        return out;
    // is_directory() follows links, hence the extra test: a link to a folder is listed without the
    // slash and can be told from a real folder. The iterator does not descend into links.
    for (const auto& e : fs::recursive_directory_iterator(folder))
        out.push_back(e.path().lexically_relative(folder).string() + (e.is_directory() && !e.is_symlink() ? "/" : ""));
    std::sort(out.begin(), out.end());
    return out;
}

struct Entry {
    std::string name;
    std::string data;
    mode_t mode = 0; // unix file type and permissions; 0 leaves them unset
};

// An archive as another program could write it, names unchecked.
void writeArchive(const std::string& path, const std::vector<Entry>& entries)
{
    int code = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    // The ASSERT macros return from this helper only; the calling test goes on.
    ASSERT_NE(z, nullptr);
    for (const Entry& e : entries) {
        // The last argument 0 means libzip neither copies nor frees the data. The entries must
        // stay alive until zip_close, which is when the contents are read.
        zip_source_t* s = zip_source_buffer(z, e.data.data(), e.data.size(), 0);
        // The raw flag stores the name bytes as they are, without a guess at their encoding.
        const zip_int64_t i = zip_file_add(z, e.name.c_str(), s, ZIP_FL_ENC_RAW);
        ASSERT_GE(i, 0) << e.name;
        // Unix archives keep the file mode in the upper 16 bits of the attributes. A link with
        // mode 0777 is 0xA1FF, stored as 0xA1FF0000.
        if (e.mode)
            zip_file_set_external_attributes(z, static_cast<zip_uint64_t>(i), 0, ZIP_OPSYS_UNIX,
                                             static_cast<zip_uint32_t>(e.mode) << 16);
    }
    ASSERT_EQ(zip_close(z), 0);
}

class ZipTest : public ProgramFolderTest {};

TEST_F(ZipTest, FilesAndFoldersRoundTrip)
{
    put(native("data/QEL/docbox/price list.pdf"), std::string(100000, 'p'));
    put(native("data/QEL/docbox/sub/caf\xc3\xa9.txt"), "menu");
    put(native("data/QEL/docbox/sub/.hidden"), "h");
    // An empty folder is carried only if it gets an entry of its own.
    fs::create_directories(native("data/QEL/docbox/empty"));
    // The link must be left out of the archive; it appears in neither list below.
    fs::create_symlink("/etc/passwd", native("data/QEL/docbox/link"));
    put(native("data/QEL/outbox/ABC00001.009"), "order");
    // An old export date must survive the trip: the outbox goes by it.
    const int64_t exportDay = 1700000000000;
    kw::rt::setFileTimeUtcMs("data\\QEL\\outbox\\ABC00001.009", exportDay);

    ZipWriter z;
    ASSERT_TRUE(z.Create(q("data\\QEL\\outbox\\pack.zip")));
    // The folder is named in another spelling than on disk, and its content is stored under docs
    // instead of its own name.
    ASSERT_TRUE(z.AddFolder(q("DATA\\qel\\DocBox"), q("docs"))) << z.lastError().toStdString();
    ASSERT_TRUE(z.AddFile(q("data\\QEL\\outbox\\ABC00001.009")));
    // The backslash in the given name becomes the forward slash that zip uses, giving
    // orders/copy.009.
    ASSERT_TRUE(z.AddFile(q("data\\QEL\\outbox\\ABC00001.009"), q("orders\\copy.009")));
    // A refused file leaves the archive usable, as the successful Close below shows.
    EXPECT_FALSE(z.AddFile(q("data\\QEL\\outbox\\ABC00001.009"), q("..\\copy.009")));
    EXPECT_FALSE(z.AddFile(q("data\\QEL\\outbox\\none.009")));
    ASSERT_TRUE(z.Close()) << z.lastError().toStdString();
    EXPECT_FALSE(z.AddFile(q("data\\QEL\\outbox\\ABC00001.009"))); // closed

    UnzipReader u;
    ASSERT_TRUE(u.Open(q("data\\QEL\\outbox\\PACK.ZIP"))) << u.lastError().toStdString();
    std::vector<std::string> names;
    // Entries count from 1. A slash is added to folder names that lack it, so the comparison does
    // not depend on how the reader spells them.
    for (int i = 1; i <= u.count(); ++i)
        names.push_back(kw::rt::fromQString(u.EntryName(i)) +
                        (u.EntryIsFolder(i) && !u.EntryName(i).endsWith('/') ? "/" : ""));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names,
              (std::vector<std::string>{"ABC00001.009", "docs/", "docs/empty/", "docs/price list.pdf", "docs/sub/",
                                        "docs/sub/.hidden", "docs/sub/caf\xe9.txt", "orders/copy.009"}));
    for (int i = 1; i <= u.count(); ++i) {
        // The size is that of the unpacked data, not of the packed bytes.
        if (u.EntryName(i) == "docs/price list.pdf") {
            EXPECT_EQ(u.EntrySize(i), 100000);
        }
    }

    ASSERT_TRUE(u.ExtractAll(q("data\\QEL\\inbox"))) << u.lastError().toStdString();
    const std::string in = native("data/QEL/inbox");
    // The folder orders/ has no entry in the archive; extraction creates it for copy.009.
    EXPECT_EQ(tree(in),
              (std::vector<std::string>{"ABC00001.009", "docs/", "docs/empty/", "docs/price list.pdf", "docs/sub/",
                                        "docs/sub/.hidden", "docs/sub/caf\xc3\xa9.txt", "orders/", "orders/copy.009"}));
    EXPECT_EQ(slurp(in + "/docs/price list.pdf"), std::string(100000, 'p'));
    EXPECT_EQ(slurp(in + "/docs/sub/caf\xc3\xa9.txt"), "menu");
    // Zip keeps times to two seconds.
    const auto kept = kw::rt::fileTimeUtcMs("data\\QEL\\inbox\\ABC00001.009");
    ASSERT_TRUE(kept.has_value());
    EXPECT_LE(std::abs(*kept - exportDay), 2000);

    // Extracting one entry into a folder of another spelling lands in it.
    fs::remove_all(in);
    fs::create_directories(in);
    ASSERT_TRUE(u.Extract(q("orders/copy.009"), q("DATA\\QEL\\INBOX"))) << u.lastError().toStdString();
    EXPECT_EQ(tree(in), (std::vector<std::string>{"orders/", "orders/copy.009"}));
    // The reader stays open across calls, and a name that is not in the archive is a plain
    // failure.
    EXPECT_FALSE(u.Extract(q("nothing"), q("data\\QEL\\inbox")));

    ZipWriter empty;
    // Uses the same path as the finished archive, so a Create that emptied the file at once would
    // be noticed.
    ASSERT_TRUE(empty.Create(q("data\\QEL\\outbox\\pack.zip")));
    EXPECT_FALSE(empty.Close()); // nothing added: the older archive stays
    EXPECT_TRUE(fs::exists(native("data/QEL/outbox/pack.zip")));
}

TEST_F(ZipTest, HostileEntriesAreRefusedBeforeAnythingIsWritten)
{
    fs::create_directories(outside("elsewhere"));
    fs::create_directories(native("data/QEL/inbox"));
    // A link already in the target folder that points out of the program folder. The last case
    // tries to write through it.
    fs::create_directory_symlink(outside("elsewhere"), native("data/QEL/inbox/docs"));
    struct Case {
        Entry hostile;
        const char* says;
    };
    // The second case steps into a, then up twice, so it ends one level above the target.
    // C:evil.txt has no slash after the drive and must be caught as well. For the link entry, the
    // data is the path it points to.
    const Case cases[] = {
        {{"../evil.txt", "x"}, "leads out"},
        {{"a/../../evil.txt", "x"}, "leads out"},
        {{"..\\evil.txt", "x"}, "leads out"},
        {{"a\\..\\..\\evil.txt", "x"}, "leads out"},
        {{"/tmp/evil.txt", "x"}, "absolute"},
        {{"\\evil.txt", "x"}, "absolute"},
        {{"C:/evil.txt", "x"}, "drive"},
        {{"C:evil.txt", "x"}, "drive"},
        {{"bad\x01name.txt", "x"}, "control"},
        {{"link", "/etc/passwd", S_IFLNK | 0777}, "is a link"},
        {{"fifo", "", S_IFIFO | 0644}, "not a plain file"},
        {{"docs/evil.txt", "x"}, "leads out"}, // through the link already in the folder
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.hostile.name);
        const std::string archive = native("data/QEL/hostile.zip");
        // The harmless entry comes first on purpose: a reader that checked each name only as it
        // wrote would leave good.txt behind.
        writeArchive(archive, {{"good.txt", "fine"}, k.hostile});
        UnzipReader u;
        // Opening succeeds; the names are judged at extraction.
        ASSERT_TRUE(u.Open(q("data\\QEL\\hostile.zip"))) << u.lastError().toStdString();
        EXPECT_EQ(u.count(), 2);
        EXPECT_FALSE(u.ExtractAll(q("data\\QEL\\inbox")));
        EXPECT_NE(u.lastError().toStdString().find(k.says), std::string::npos) << u.lastError().toStdString();
        // Only the link put there above is left, listed without a slash.
        EXPECT_EQ(tree(native("data/QEL/inbox")), std::vector<std::string>{"docs"});
        EXPECT_TRUE(fs::is_empty(outside("elsewhere")));
        EXPECT_FALSE(fs::exists(outside("evil.txt")));
        EXPECT_FALSE(fs::exists("/tmp/evil.txt"));
        // The harmless entry alone may still be taken.
        EXPECT_TRUE(u.Extract(q("good.txt"), q("data\\QEL\\inbox"))) << u.lastError().toStdString();
        // Removed so that the next case starts from the same folder.
        fs::remove(native("data/QEL/inbox/good.txt"));
    }
}

TEST_F(ZipTest, ZipBombsAndDamagedArchivesAreRefused)
{
    // 8 MiB of zeros pack by a factor of about a thousand, far above the ratio of 50 set below.
    const std::string zeros(8 * 1024 * 1024, '\0');
    std::string text;
    // The running number makes each line differ, so this packs like ordinary data.
    while (text.size() < 3 * 1024 * 1024)
        text += "record " + std::to_string(text.size()) + " of the customer table\r\n";
    // The small file stands first, so it would be left behind if limits were applied only on
    // reaching the large one.
    writeArchive(native("bomb.zip"), {{"a.txt", "a"}, {"zeros.bin", zeros}});
    writeArchive(native("text.zip"), {{"table.txt", text}});
    const std::string in = native("data/QEL/inbox");

    UnzipReader u;
    ASSERT_TRUE(u.Open(q("bomb.zip")));
    u.setMaxSize(1024 * 1024);
    EXPECT_FALSE(u.ExtractAll(q("data\\QEL\\inbox")));
    EXPECT_NE(u.lastError().toStdString().find("size limit"), std::string::npos) << u.lastError().toStdString();
    EXPECT_TRUE(tree(in).empty());

    // Raised above the 8 MiB of content, so that only the ratio can be the reason for the second
    // refusal.
    u.setMaxSize(64.0 * 1024 * 1024);
    u.setMaxRatio(50);
    EXPECT_FALSE(u.ExtractAll(q("data\\QEL\\inbox")));
    EXPECT_NE(u.lastError().toStdString().find("expands too far"), std::string::npos) << u.lastError().toStdString();
    EXPECT_TRUE(tree(in).empty());

    // Ordinary data well within the defaults.
    UnzipReader plain;
    ASSERT_TRUE(plain.Open(q("text.zip")));
    ASSERT_TRUE(plain.ExtractAll(q("data\\QEL\\inbox"))) << plain.lastError().toStdString();
    EXPECT_EQ(slurp(in + "/table.txt"), text);

    // A cut archive: either it does not open or nothing comes out of it.
    const std::string whole = slurp(native("text.zip"));
    // A zip keeps its directory at the end, so the first half alone has none and cannot be opened.
    put(native("cut.zip"), whole.substr(0, whole.size() / 2));
    UnzipReader cut;
    EXPECT_FALSE(cut.Open(q("cut.zip")));
    EXPECT_FALSE(cut.lastError().isEmpty());
    // A flipped byte in the packed data fails the check sum.
    std::string flipped = whole;
    // Byte 200 lies beyond the short header of the only entry and well before the directory, so
    // the archive still opens and the damage shows only while unpacking.
    flipped[200] = static_cast<char>(flipped[200] ^ 0x55);
    put(native("flipped.zip"), flipped);
    // Clears table.txt from the earlier extraction, or the check for an empty folder would fail.
    fs::remove_all(in);
    UnzipReader bad;
    ASSERT_TRUE(bad.Open(q("flipped.zip"))) << bad.lastError().toStdString();
    EXPECT_FALSE(bad.ExtractAll(q("data\\QEL\\inbox")));
    EXPECT_TRUE(tree(in).empty());
    // A failed Open on a reader already in use reports false in the same way.
    EXPECT_FALSE(bad.Open(q("none.zip")));
}

} // namespace
} // namespace kw::test

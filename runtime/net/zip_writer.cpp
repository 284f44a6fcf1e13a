/*
 * Collects files and folders for a new zip archive and has libzip write it on Close. Create sets
 * archive_; the adding calls and Close start with requireOpen, which fails while it is null.
 * Adding a file only registers it as a source: libzip reads the contents during zip_close, so the
 * files must stay in place until then. count_ decides at the end whether there is anything to
 * write.
 */
#include "runtime/net/zip_writer.h"

#include "runtime/net/zip_entry_name.h"
#include "runtime/os/paths.h"
#include "runtime/value/codepage.h"
#include "runtime/value/error.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <zip.h>

#include <algorithm>
#include <vector>

namespace kw::rt {

namespace {

// The text belongs to the archive handle, so this must be called before the handle is closed or
// discarded; the returned string is a copy.
std::string archiveError(zip* z) { return zip_error_strerror(zip_get_error(z)); }

} // namespace

ZipWriter::ZipWriter(QObject* parent) : QObject(parent) {}

ZipWriter::~ZipWriter() { Discard(); }

bool ZipWriter::fail(const std::string& text)
{
    lastError_ = toQString(text);
    return false;
}

bool ZipWriter::requireOpen()
{
    if (archive_)
        return true;
    return fail("No archive is being made; Create starts one.");
}

bool ZipWriter::Create(const QString& zipFile)
{
    Discard();
    lastError_.clear();
    path_ = fromQString(zipFile);
    std::string native;
    try {
        native = resolveForCreate(path_);
    } catch (const RuntimeError& e) {
        return fail(e.what());
    }
    // libzip creates the file only in zip_close, so without this test a missing folder would show
    // up after all the adding was done.
    if (!QFileInfo(QFileInfo(QString::fromStdString(native)).path()).isDir())
        return fail("The archive " + path_ + " cannot be made: its folder does not exist.");
    int code = 0;
    // ZIP_TRUNCATE starts from an empty archive instead of adding to the entries of an existing
    // one.
    archive_ = zip_open(native.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive_) {
        zip_error_t e;
        zip_error_init_with_code(&e, code);
        const std::string why = zip_error_strerror(&e);
        zip_error_fini(&e);
        return fail("The archive " + path_ + " cannot be made: " + why + ".");
    }
    count_ = 0;
    return true;
}

// Expects an entry name that safeEntryPath has passed; both callers see to that.
bool ZipWriter::addNative(const std::string& native, const std::string& entry)
{
    // Start 0 and length -1 take the whole file.
    zip_source_t* source = zip_source_file(archive_, native.c_str(), 0, -1);
    if (!source)
        return fail("The file " + platformFromNative(native) + " cannot be added: " + archiveError(archive_) + ".");
    // With ZIP_FL_OVERWRITE a later file of the same entry name replaces the earlier one instead
    // of failing.
    const zip_int64_t index = zip_file_add(archive_, entry.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    if (index < 0) {
        // A successful add hands the source over to the archive; only after a failed one must it
        // be freed here.
        zip_source_free(source);
        return fail("The file " + platformFromNative(native) + " cannot be added: " + archiveError(archive_) + ".");
    }
    // The entry keeps the file's date: the outbox and the imports go by it.
    const QDateTime modified = QFileInfo(QString::fromStdString(native)).lastModified();
    zip_file_set_mtime(archive_, static_cast<zip_uint64_t>(index), static_cast<time_t>(modified.toSecsSinceEpoch()), 0);
    ++count_;
    return true;
}

bool ZipWriter::AddFile(const QString& localFile, const QString& entryName)
{
    if (!requireOpen())
        return false;
    const std::string local = fromQString(localFile);
    try {
        const std::optional<std::string> native = resolveExisting(local);
        if (!native || !QFileInfo(QString::fromStdString(*native)).isFile())
            return fail("The file " + local + " does not exist.");
        // Both branches give UTF-8, the encoding addNative declares to libzip.
        const std::string name = entryName.isEmpty()
                                     ? QFileInfo(QString::fromStdString(*native)).fileName().toStdString()
                                     : cp1252ToUtf8(fromQString(entryName));
        return addNative(*native, safeEntryPath(name));
    } catch (const RuntimeError& e) {
        return fail(e.what());
    }
}

bool ZipWriter::AddFolder(const QString& localFolder, const QString& entryFolder)
{
    if (!requireOpen())
        return false;
    const std::string local = fromQString(localFolder);
    try {
        const std::optional<std::string> native = resolveExisting(local);
        if (!native || !QFileInfo(QString::fromStdString(*native)).isDir())
            return fail("The folder " + local + " does not exist.");
        // Either empty or ending in "/", so it can go straight in front of an entry name: "in\new"
        // becomes "in/new/".
        const std::string prefix =
            entryFolder.isEmpty() ? std::string() : safeEntryPath(cp1252ToUtf8(fromQString(entryFolder))) + "/";
        // An entry that exists already is accepted, so several folders can be added below the same
        // entryFolder. This entry is not counted, so an empty source folder leaves count_ as it
        // was.
        if (!prefix.empty() && zip_dir_add(archive_, prefix.c_str(), ZIP_FL_ENC_UTF_8) < 0 &&
            zip_error_code_zip(zip_get_error(archive_)) != ZIP_ER_EXISTS)
            return fail("The folder " + local + " cannot be added: " + archiveError(archive_) + ".");
        const QDir base(QString::fromStdString(*native));
        // Without FollowSymlinks the iterator does not descend into linked folders; the links
        // themselves still turn up and are skipped below.
        QDirIterator it(base.path(), QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        std::vector<QString> found;
        while (it.hasNext())
            found.push_back(it.next());
        // The order of a directory listing depends on the file system. Sorting fixes it and puts
        // each folder ahead of its contents, since its path is the start of theirs.
        std::sort(found.begin(), found.end());
        for (const QString& path : found) {
            const QFileInfo info(path);
            if (info.isSymLink())
                continue; // a link could pull in files from anywhere
            // A refused name, such as one with a colon, ends the whole call; entries added before
            // it stay in the pending archive.
            const std::string entry = prefix + safeEntryPath(base.relativeFilePath(path).toStdString());
            if (info.isDir()) {
                if (zip_dir_add(archive_, (entry + "/").c_str(), ZIP_FL_ENC_UTF_8) < 0)
                    return fail("The folder " + platformFromNative(path.toStdString()) +
                                " cannot be added: " + archiveError(archive_) + ".");
                ++count_;
            } else if (info.isFile()) {
                if (!addNative(path.toStdString(), entry))
                    return false;
            }
        }
        return true;
    } catch (const RuntimeError& e) {
        return fail(e.what());
    }
}

bool ZipWriter::Close()
{
    if (!requireOpen())
        return false;
    if (count_ == 0) {
        Discard();
        return fail("The archive " + path_ + " was not written: nothing was added to it.");
    }
    if (zip_close(archive_) != 0) {
        // The reason is copied first, because Discard frees the handle that holds it. A failed
        // zip_close leaves the handle open, so it still has to be discarded.
        const std::string why = archiveError(archive_);
        Discard();
        return fail("The archive " + path_ + " could not be written: " + why + ".");
    }
    // A successful zip_close has freed the handle, so the pointer must not reach zip_discard
    // again. count_ stays readable after closing.
    archive_ = nullptr;
    // The archive is already written, so a path error here does not turn the result into a
    // failure.
    try {
        forgetFolderListing(QFileInfo(QString::fromStdString(resolveForCreate(path_))).path().toStdString());
    } catch (const RuntimeError&) {
    }
    lastError_.clear();
    return true;
}

// Harmless when no archive is open. lastError_ is left alone.
void ZipWriter::Discard()
{
    if (archive_)
        zip_discard(archive_);
    archive_ = nullptr;
    count_ = 0;
}

} // namespace kw::rt

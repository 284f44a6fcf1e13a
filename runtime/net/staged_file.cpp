/*
 * Writes data to a hidden file next to its target and renames it into place on commit. Writes come
 * first, then an optional close, then commit; a discard ends the sequence at an earlier point. One
 * flag records that the file was committed or discarded, after which writes fail, close and commit
 * throw, and discard does nothing.
 */
#include "runtime/net/staged_file.h"

#include "runtime/os/files.h"
#include "runtime/os/paths.h"
#include "runtime/value/error.h"

#include <QFileInfo>

#include <unistd.h>

namespace kw::rt {

namespace {

std::string hiddenBeside(const std::string& native)
{
    const QFileInfo info(QString::fromStdString(native));
    const QString name = QStringLiteral(".") + info.fileName() + QStringLiteral(".") +
                         QString::fromStdString(uniqueName()) + QStringLiteral(".part");
    return (info.path() + QLatin1Char('/') + name).toStdString();
}

[[noreturn]] void ioFailure(const std::string& what, const std::string& native)
{
    throw RuntimeError(err::IoFailure, what + " " + platformFromNative(native) + ".");
}

} // namespace

StagedFile::StagedFile(std::string nativeFinal) : final_(std::move(nativeFinal))
{
    file_.setFileName(QString::fromStdString(hiddenBeside(final_)));
    // NewOnly refuses a name that already exists, so another writer's hidden file is not
    // overwritten.
    if (!file_.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        ioFailure("The file could not be created:", final_);
}

StagedFile::~StagedFile() { discard(); }

bool StagedFile::write(const char* data, size_t size)
{
    // A short write counts as a failure, and the byte count then stays as it was.
    if (done_ || file_.write(data, static_cast<qint64>(size)) != static_cast<qint64>(size))
        return false;
    written_ += static_cast<int64_t>(size);
    return true;
}

void StagedFile::close()
{
    if (done_)
        ioFailure("The file was already finished:", final_);
    if (!file_.isOpen())
        return;
    // flush hands Qt's buffer to the system and fsync then forces it to disk; the handle is needed
    // for that, so both come before the close.
    const bool flushed = file_.flush() && ::fsync(file_.handle()) == 0;
    file_.close();
    if (!flushed || file_.error() != QFileDevice::NoError) {
        discard();
        ioFailure("The file could not be written:", final_);
    }
}

void StagedFile::commit()
{
    close();
    if (::rename(file_.fileName().toStdString().c_str(), final_.c_str()) != 0) {
        discard();
        ioFailure("The file could not be put in place:", final_);
    }
    // Set only after the rename succeeded, so that the destructor's discard leaves the committed
    // file alone.
    done_ = true;
    forgetFolderListing(QFileInfo(QString::fromStdString(final_)).path().toStdString());
}

void StagedFile::discard()
{
    if (done_)
        return;
    done_ = true;
    file_.close();
    file_.remove();
}

} // namespace kw::rt

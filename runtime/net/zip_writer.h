#pragma once
// The zip object (the session form's odzocx) on libzip: files and whole
// folders are added to a new archive, which is written when it is closed
// (under a temporary name first, so a failed write leaves any older archive
// of that name as it was). Entry names are checked as unzipping checks them.
#include <QObject>
#include <QString>

#include <string>

struct zip;

namespace kw::rt {

class ZipWriter : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString LastError READ lastError)
    Q_PROPERTY(int Count READ count)

public:
    explicit ZipWriter(QObject* parent = nullptr);
    ~ZipWriter() override; // an archive not closed is dropped

    QString lastError() const { return lastError_; }
    int count() const { return count_; } // entries added since Create

    // Starts a new archive; an older file of that name is replaced at Close.
    Q_INVOKABLE bool Create(const QString& zipFile);
    // Adds one file as the entry `entryName` (its own name when empty).
    Q_INVOKABLE bool AddFile(const QString& localFile, const QString& entryName = QString());
    // Adds a folder's files and sub-folders (not links), below `entryFolder`
    // in the archive (at its top when empty).
    Q_INVOKABLE bool AddFolder(const QString& localFolder, const QString& entryFolder = QString());
    // Writes the archive. An archive with nothing in it is not written.
    Q_INVOKABLE bool Close();
    Q_INVOKABLE void Discard();

private:
    bool requireOpen();
    bool addNative(const std::string& native, const std::string& entry); // entry as UTF-8
    bool fail(const std::string& text);

    zip* archive_ = nullptr;
    std::string path_; // as the program named it
    QString lastError_;
    int count_ = 0;
};

} // namespace kw::rt

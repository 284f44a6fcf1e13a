#pragma once
// The unzip object (the session form's oduzocx) on libzip: lists an archive
// and extracts it into a folder.
//
// Nothing lands outside the target folder: an entry whose name is absolute,
// names a drive or a parent folder, or that is a link or a device, makes the
// whole extraction fail before anything is written. An archive that would
// expand beyond MaxSize bytes, or an entry that expands more than MaxRatio
// times its packed size, is refused the same way (zip bombs); the sizes an
// archive declares are checked again while it is read. Every file is
// written under a hidden name and all are put in place together at the end,
// so a refused or damaged archive leaves the folder as it was.
#include "runtime/net/remote_entry.h"

#include <QObject>
#include <QString>

#include <optional>
#include <string>
#include <vector>

struct zip;

namespace kw::rt {

class UnzipReader : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString LastError READ lastError)
    Q_PROPERTY(int Count READ count)
    Q_PROPERTY(double MaxSize READ maxSize WRITE setMaxSize)
    Q_PROPERTY(double MaxRatio READ maxRatio WRITE setMaxRatio)

public:
    explicit UnzipReader(QObject* parent = nullptr);
    ~UnzipReader() override;

    QString lastError() const { return lastError_; }
    int count() const { return static_cast<int>(entries_.size()); }
    double maxSize() const { return maxSize_; }
    void setMaxSize(double bytes) { maxSize_ = bytes; }
    double maxRatio() const { return maxRatio_; }
    void setMaxRatio(double ratio) { maxRatio_ = ratio; }

    // Opens an archive and lists its entries (Entry... by number, from 1).
    Q_INVOKABLE bool Open(const QString& zipFile);
    Q_INVOKABLE void Close();
    Q_INVOKABLE QString EntryName(int n) const;
    Q_INVOKABLE double EntrySize(int n) const;
    Q_INVOKABLE QDateTime EntryTime(int n) const;
    Q_INVOKABLE bool EntryIsFolder(int n) const;

    // Extracts every entry, or the one named, into the folder (made when
    // missing), replacing files of the same names.
    Q_INVOKABLE bool ExtractAll(const QString& folder);
    Q_INVOKABLE bool Extract(const QString& entryName, const QString& folder);

private:
    bool extract(const std::vector<size_t>& which, const std::string& folder);
    bool fail(const std::string& text);
    const RemoteEntry* entry(int n) const;

    zip* archive_ = nullptr;
    std::string path_;
    std::vector<RemoteEntry> entries_;
    std::vector<std::string> rawNames_; // UTF-8, as stored
    QString lastError_;
    double maxSize_ = 4.0 * 1024 * 1024 * 1024;
    double maxRatio_ = 1000;
};

} // namespace kw::rt

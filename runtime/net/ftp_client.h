#pragma once
// The FTP client object the session form hands to the transfer programs as
// its member oftp, on libcurl. One control connection is kept open from
// Connect to Disconnect (libcurl logs in again by itself when the server
// dropped it). Passive connections unless Passive is set false; TLS when
// the address asks for it (see ftp_address.h), with the server's
// certificate checked.
//
// Downloads land under a hidden name and are renamed when complete; uploads
// go to "<name>.part" on the server and are renamed there when complete. The
// user name and the password never appear in LastError.
#include "runtime/net/ftp_address.h"
#include "runtime/net/remote_entry.h"
#include "runtime/net/transfer_object.h"

#include <memory>
#include <optional>
#include <vector>

namespace kw::rt {

class FtpClient : public TransferObject {
    Q_OBJECT
    Q_PROPERTY(bool Passive READ passive WRITE setPassive)
    Q_PROPERTY(bool Connected READ connected)
    Q_PROPERTY(QString Address READ address)

public:
    explicit FtpClient(QObject* parent = nullptr);
    ~FtpClient() override;

    bool passive() const { return passive_; }
    void setPassive(bool on) { passive_ = on; }
    bool connected() const { return address_.has_value(); }
    QString address() const; // as shown in messages; empty when not connected

    // Connects and logs in (an empty user logs in as anonymous).
    Q_INVOKABLE bool Connect(const QString& address, const QString& user, const QString& password);
    Q_INVOKABLE void Disconnect();

    // The entries of a remote folder (empty: the login folder); -1 on
    // failure. Entries are read with Entry... by number, from 1.
    Q_INVOKABLE int List(const QString& remoteFolder);
    Q_INVOKABLE QString EntryName(int n) const;
    Q_INVOKABLE double EntrySize(int n) const; // -1 when the server did not say
    Q_INVOKABLE QDateTime EntryTime(int n) const;
    Q_INVOKABLE bool EntryIsFolder(int n) const;

    Q_INVOKABLE bool Upload(const QString& localFile, const QString& remoteFile);
    Q_INVOKABLE bool Download(const QString& remoteFile, const QString& localFile);
    Q_INVOKABLE bool Rename(const QString& remoteFrom, const QString& remoteTo);
    Q_INVOKABLE bool Delete(const QString& remoteFile);
    // Makes the folder and any missing one above it; an existing one is fine.
    Q_INVOKABLE bool MakeFolder(const QString& remoteFolder);

private:
    void prepare(bool keepListing = false); // fresh options for the next request
    bool perform(const std::string& what);  // runs it; false with LastError set
    bool runCommands(const std::string& what, const std::vector<std::string>& commands);
    bool requireConnection();
    const RemoteEntry* entry(int n) const;
    static size_t onHeader(char* data, size_t size, size_t count, void* self);

    std::unique_ptr<CurlEasy> easy_;
    std::optional<FtpAddress> address_;
    std::string user_;
    std::string password_;
    std::string entryPath_; // the login folder, as the server named it
    std::string lastReply_; // the server's last refusal
    bool passive_ = true;
    std::vector<RemoteEntry> entries_;
};

} // namespace kw::rt

#pragma once
// Where the QEL transfer programs find head office: a folder pair per
// vendor and computer code ("up" for what the representative sends, "down"
// for what head office answers), on an FTP server or in the representative's
// box of a local-network host. Both sides leave a file under its final name
// only when it is complete, so a cut connection never leaves half a file
// where the import or head office would take it.
#include <optional>
#include <string>
#include <vector>

namespace kw::rt {
class FtpClient;
}

namespace kw::editions::qel {

class HostLink {
public:
    virtual ~HostLink() = default;
    // Every method answers false (or nothing) and leaves the reason in
    // error(), which never holds a user name or a password.
    virtual bool open() = 0;
    virtual void close() = 0;
    virtual bool makeFolder(const std::string& folder) = 0;
    // The plain files of a remote folder.
    virtual std::optional<std::vector<std::string>> list(const std::string& folder) = 0;
    virtual bool send(const std::string& localFile, const std::string& folder, const std::string& name) = 0;
    virtual bool fetch(const std::string& folder, const std::string& name, const std::string& localFile) = 0;
    virtual bool remove(const std::string& folder, const std::string& name) = 0;
    const std::string& error() const { return error_; }

protected:
    bool fail(std::string text)
    {
        error_ = std::move(text);
        return false;
    }
    bool ok()
    {
        error_.clear();
        return true;
    }

private:
    std::string error_;
};

// Over the session form's FTP client; folders are relative to the login
// folder, "/" separated.
class FtpHostLink : public HostLink {
public:
    FtpHostLink(rt::FtpClient& client, std::string address, std::string user, std::string password);
    bool open() override;
    void close() override;
    bool makeFolder(const std::string& folder) override;
    std::optional<std::vector<std::string>> list(const std::string& folder) override;
    bool send(const std::string& localFile, const std::string& folder, const std::string& name) override;
    bool fetch(const std::string& folder, const std::string& name, const std::string& localFile) override;
    bool remove(const std::string& folder, const std::string& name) override;

private:
    bool answer(bool done);
    rt::FtpClient& client_;
    std::string address_, user_, password_;
};

// Over a folder of the local network (platform path ending in "\"); a file
// is copied under a hidden name, keeping its date, and renamed when complete.
class FolderHostLink : public HostLink {
public:
    explicit FolderHostLink(std::string root);
    bool open() override;
    void close() override {}
    bool makeFolder(const std::string& folder) override;
    std::optional<std::vector<std::string>> list(const std::string& folder) override;
    bool send(const std::string& localFile, const std::string& folder, const std::string& name) override;
    bool fetch(const std::string& folder, const std::string& name, const std::string& localFile) override;
    bool remove(const std::string& folder, const std::string& name) override;

private:
    std::string root_;
};

// Copies under a hidden name beside `to` and renames it into place; the
// copy keeps the source's date. Throws the runtime's file errors.
void copyComplete(const std::string& from, const std::string& to);

} // namespace kw::editions::qel

/*
 * Reaches the host's folders in two ways, through an FTP client or through a folder of the file
 * system, behind one interface. Each operation turns its outcome into a plain result with ok or
 * fail, and the caller then reads error() for the reason. Success clears that text, so it has to
 * be read before the next call on the link. The folder variant sends and fetches through
 * copyComplete and turns the exceptions of the file functions into failed results.
 */
#include "editions/qel/transfer/host_link.h"

#include "runtime/net/ftp_client.h"
#include "runtime/os/files.h"

#include <exception>

namespace kw::editions::qel {

namespace {

// Keeps the trailing separator, so a name can be appended directly. A path without a separator
// gives an empty string, and the hidden name built from it is relative too.
std::string folderOf(const std::string& path)
{
    const size_t at = path.find_last_of("\\/");
    return at == std::string::npos ? std::string() : path.substr(0, at + 1);
}

std::string nameOf(const std::string& path)
{
    const size_t at = path.find_last_of("\\/");
    return at == std::string::npos ? path : path.substr(at + 1);
}

} // namespace

void copyComplete(const std::string& from, const std::string& to)
{
    const std::string hidden = folderOf(to) + "." + nameOf(to) + ".part";
    try {
        rt::copyFile(from, hidden);
        rt::moveFile(hidden, to);
    } catch (...) {
        // The clean-up can fail too, for instance when the copy never created the file. That
        // second error is dropped so that the rethrow below reports the one that stopped the copy.
        try {
            rt::eraseFile(hidden);
        } catch (...) {
        }
        throw;
    }
}

FtpHostLink::FtpHostLink(rt::FtpClient& client, std::string address, std::string user, std::string password)
    : client_(client), address_(std::move(address)), user_(std::move(user)), password_(std::move(password))
{
}

// Turns a client result into the link's own result; the client's error text is fetched only when
// the step failed.
bool FtpHostLink::answer(bool done) { return done ? ok() : fail(client_.lastError().toStdString()); }

bool FtpHostLink::open()
{
    try {
        return answer(client_.Connect(QString::fromStdString(address_), QString::fromStdString(user_),
                                      QString::fromStdString(password_)));
    } catch (const std::exception& e) {
        // A malformed address file: a failed step, not a broken session.
        return fail(e.what());
    }
}

void FtpHostLink::close() { client_.Disconnect(); }

bool FtpHostLink::makeFolder(const std::string& folder) { return answer(client_.MakeFolder(QString::fromStdString(folder))); }

std::optional<std::vector<std::string>> FtpHostLink::list(const std::string& folder)
{
    const int n = client_.List(QString::fromStdString(folder));
    // A negative count is a failure, while 0 is an empty folder and returns an empty list, not
    // nullopt.
    if (n < 0) {
        answer(false);
        return std::nullopt;
    }
    std::vector<std::string> names;
    // The client numbers its entries from 1, so the last one is n itself.
    for (int i = 1; i <= n; ++i)
        if (!client_.EntryIsFolder(i))
            names.push_back(client_.EntryName(i).toStdString());
    ok();
    return names;
}

bool FtpHostLink::send(const std::string& localFile, const std::string& folder, const std::string& name)
{
    // The client uploads to "<name>.part" and renames on the server.
    return answer(client_.Upload(QString::fromStdString(localFile), QString::fromStdString(folder + "/" + name)));
}

bool FtpHostLink::fetch(const std::string& folder, const std::string& name, const std::string& localFile)
{
    // The client writes under a hidden name and renames when complete.
    return answer(client_.Download(QString::fromStdString(folder + "/" + name), QString::fromStdString(localFile)));
}

bool FtpHostLink::remove(const std::string& folder, const std::string& name)
{
    return answer(client_.Delete(QString::fromStdString(folder + "/" + name)));
}

FolderHostLink::FolderHostLink(std::string root) : root_(std::move(root))
{
    // The other methods join root_ and folder without a separator, so "C:\box" must become
    // "C:\box\". An empty root stays empty, because a lone "\" would mean the top of the current
    // drive.
    if (!root_.empty() && root_.back() != '\\' && root_.back() != '/')
        root_ += '\\';
}

bool FolderHostLink::open()
{
    try {
        if (rt::folderExists(root_))
            return ok();
        return fail("The folder " + root_ + " does not exist");
    } catch (const std::exception& e) {
        return fail(e.what());
    }
}

bool FolderHostLink::makeFolder(const std::string& folder)
{
    try {
        rt::makeFolder(root_ + folder);
        return ok();
    } catch (const std::exception& e) {
        return fail(e.what());
    }
}

std::optional<std::vector<std::string>> FolderHostLink::list(const std::string& folder)
{
    try {
        // A missing folder has to come back as a failure; an empty list would tell the caller that
        // nothing is waiting.
        if (!rt::folderExists(root_ + folder)) {
            fail("The folder " + root_ + folder + " does not exist");
            return std::nullopt;
        }
        std::vector<std::string> names;
        for (const rt::DirEntry& e : rt::listFolder(root_ + folder + "\\*.*"))
            names.push_back(e.actualName);
        ok();
        return names;
    } catch (const std::exception& e) {
        fail(e.what());
        return std::nullopt;
    }
}

bool FolderHostLink::send(const std::string& localFile, const std::string& folder, const std::string& name)
{
    try {
        // The local file stays where it is; moving it out of the way after a good send is the
        // caller's job.
        copyComplete(localFile, root_ + folder + "\\" + name);
        return ok();
    } catch (const std::exception& e) {
        return fail(e.what());
    }
}

bool FolderHostLink::fetch(const std::string& folder, const std::string& name, const std::string& localFile)
{
    try {
        copyComplete(root_ + folder + "\\" + name, localFile);
        return ok();
    } catch (const std::exception& e) {
        return fail(e.what());
    }
}

bool FolderHostLink::remove(const std::string& folder, const std::string& name)
{
    try {
        rt::eraseFile(root_ + folder + "\\" + name);
        return ok();
    } catch (const std::exception& e) {
        return fail(e.what());
    }
}

} // namespace kw::editions::qel

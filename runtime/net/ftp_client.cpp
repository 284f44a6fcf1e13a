/*
 * Runs an FTP session over one libcurl handle that lives from Connect to Disconnect. A request
 * follows a fixed path: prepare resets the handle and sets the shared options, the method adds its
 * own, beginTransfer announces the transfer, and perform runs it and turns the outcome into
 * succeed or fail. While it runs, onHeader keeps the server's last refusal in lastReply_ for the
 * message. The handle borrows lists, files and buffers given as options, so they must live until
 * perform returns.
 */
#include "runtime/net/ftp_client.h"

#include "runtime/net/staged_file.h"
#include "runtime/os/curl_easy.h"
#include "runtime/os/paths.h"
#include "runtime/value/codepage.h"
#include "runtime/value/error.h"

#include <QFileInfo>

#include <cstdio>

namespace kw::rt {

namespace {

struct SlistDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};
using Slist = std::unique_ptr<curl_slist, SlistDeleter>;

Slist commandList(const std::vector<std::string>& commands)
{
    Slist list;
    // curl_slist_append copies the text and returns the head of the list. release gives up the old
    // head first; otherwise reset would free the very list that was just extended.
    for (const std::string& c : commands)
        list.reset(curl_slist_append(list.release(), c.c_str()));
    return list;
}

size_t collect(char* data, size_t size, size_t count, void* user)
{
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

size_t toStaged(char* data, size_t size, size_t count, void* user)
{
    // Returning less than was offered makes libcurl stop with CURLE_WRITE_ERROR, which reason
    // reports as a problem with the local file.
    return static_cast<StagedFile*>(user)->write(data, size * count) ? size * count : 0;
}

size_t fromFile(char* data, size_t size, size_t count, void* user)
{
    // At the end of the file fread returns 0, which is also how libcurl is told that the upload
    // data is complete.
    return std::fread(data, size, count, static_cast<std::FILE*>(user));
}

// Gives the part of a message that perform puts after "failed: ". It carries no full stop, because
// perform may still add the server's answer and then ends the sentence itself.
std::string reason(CURLcode rc, const CurlEasy& easy)
{
    switch (rc) {
    case CURLE_LOGIN_DENIED: return "the server refused the user name or password";
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT: return "the server could not be reached";
    case CURLE_OPERATION_TIMEDOUT: return "the server did not answer in time";
    case CURLE_USE_SSL_FAILED: return "the server does not offer TLS";
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE: return "the server's certificate could not be verified";
    case CURLE_REMOTE_FILE_NOT_FOUND: return "the server has no such file";
    case CURLE_REMOTE_ACCESS_DENIED: return "the server refused access";
    case CURLE_QUOTE_ERROR: return "the server refused the command";
    case CURLE_UPLOAD_FAILED: return "the server refused the file";
    case CURLE_WRITE_ERROR: return "the local file could not be written";
    case CURLE_READ_ERROR: return "the local file could not be read";
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_FTP_ACCEPT_FAILED:
    case CURLE_FTP_ACCEPT_TIMEOUT: return "the connection was cut (" + easy.failure(rc) + ")";
    default: return easy.failure(rc);
    }
}

// "a/b/c" -> "a", "a/b", "a/b/c" (a leading "/" kept on each).
std::vector<std::string> folderSteps(const std::string& path)
{
    std::vector<std::string> steps;
    std::string at = path.starts_with('/') ? "/" : "";
    size_t from = at.size();
    // Empty parts add no step: "/a//b/" gives "/a" and "/a/b". The separator is left out after
    // nothing or after the root "/", so no step starts with "//".
    while (from < path.size()) {
        const size_t slash = path.find('/', from);
        const std::string part = path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
        if (!part.empty()) {
            at += (at.empty() || at == "/" ? "" : "/") + part;
            steps.push_back(at);
        }
        if (slash == std::string::npos)
            break;
        from = slash + 1;
    }
    return steps;
}

} // namespace

FtpClient::FtpClient(QObject* parent) : TransferObject(parent) {}

// Defined here because destroying easy_ needs the complete CurlEasy type.
FtpClient::~FtpClient() = default;

QString FtpClient::address() const { return address_ ? toQString(address_->shown) : QString(); }

// Needs easy_ to exist, so it runs only after Connect has made the handle. Transfers and commands
// pass true, which lets a program walk through one listing and download or delete its entries by
// number.
void FtpClient::prepare(bool keepListing)
{
    if (!keepListing)
        entries_.clear();
    lastReply_.clear();
    // Options of the previous request, such as an upload's POSTQUOTE list, must not carry over
    // into the next one.
    easy_->reset();
    CURL* h = easy_->get();
    setProtocols(h, "ftp", false);
    setTimeouts(h, timeoutSeconds(), 0, timeoutSeconds());
    // Credentials go as options, never in the address.
    curl_easy_setopt(h, CURLOPT_USERNAME, user_.empty() ? "anonymous" : user_.c_str());
    // A password given without a user name is not sent; the anonymous login gets an empty one.
    curl_easy_setopt(h, CURLOPT_PASSWORD, user_.empty() ? "" : password_.c_str());
    // A null FTPPORT means passive mode; "-" means active mode with an address libcurl picks
    // itself.
    curl_easy_setopt(h, CURLOPT_FTPPORT, passive_ ? nullptr : "-");
    // CURLUSESSL_ALL makes the request fail when the server refuses TLS, instead of going on
    // unencrypted.
    curl_easy_setopt(h, CURLOPT_USE_SSL,
                     address_ && address_->tls ? static_cast<long>(CURLUSESSL_ALL)
                                               : static_cast<long>(CURLUSESSL_NONE));
    // The current folder never moves from the login folder, so the paths of
    // every command mean the same whatever ran before.
    curl_easy_setopt(h, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_NOCWD));
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, &FtpClient::onHeader);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, this);
}

// libcurl hands over the server's reply lines one at a time, without a terminating zero. The full
// length must be returned, since any other value aborts the request.
size_t FtpClient::onHeader(char* data, size_t size, size_t count, void* self)
{
    auto* c = static_cast<FtpClient*>(self);
    std::string line(data, size * count);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.pop_back();
    // Replies starting with 4 or 5 are refusals. "550 No such file" is kept, "226 Transfer
    // complete" is not, and a later refusal replaces an earlier one.
    if (line.size() >= 3 && (line[0] == '4' || line[0] == '5'))
        c->lastReply_ = utf8ToCp1252(line);
    return size * count;
}

// Needs a preceding beginTransfer, which endTransfer closes here whatever the outcome. A refused
// delete reads: Deleting a.txt failed: the server refused the command (the server answered "550 No
// such file").
bool FtpClient::perform(const std::string& what)
{
    const CURLcode rc = curl_easy_perform(easy_->get());
    const bool cancelled = endTransfer();
    if (rc == CURLE_OK)
        return succeed();
    // An abort from a callback has two known causes. A failed handler is named first, then a
    // cancel; with neither, the general message below is used.
    if (rc == CURLE_ABORTED_BY_CALLBACK) {
        if (!handlerFailure().empty())
            return fail(what + " failed: " + handlerFailure());
        if (cancelled)
            return fail(what + " was cancelled.");
    }
    std::string text = what + " failed: " + reason(rc, *easy_);
    // After a timeout the last refusal belongs to an earlier step and would mislead, so it is left
    // out.
    if (!lastReply_.empty() && rc != CURLE_OPERATION_TIMEDOUT)
        text += " (the server answered \"" + lastReply_ + "\")";
    return fail(text + ".");
}

bool FtpClient::requireConnection()
{
    if (address_)
        return true;
    return fail("The FTP client is not connected.");
}

bool FtpClient::Connect(const QString& address, const QString& user, const QString& password)
{
    // The old session ends even if the new address turns out to be unusable.
    Disconnect();
    user_ = fromQString(user);
    password_ = fromQString(password);
    // Handed over before parsing, ahead of the first message this attempt can produce.
    setSecrets({user_, password_});
    try {
        address_ = parseFtpAddress(fromQString(address));
        easy_ = std::make_unique<CurlEasy>();
    } catch (const RuntimeError& e) {
        // The address may have parsed before CurlEasy threw. It is emptied because connected() and
        // requireConnection judge by address_ alone.
        address_.reset();
        return fail(e.what());
    }
    prepare();
    CURL* h = easy_->get();
    curl_easy_setopt(h, CURLOPT_URL, (address_->url + "/").c_str());
    // With no body wanted and no file in the URL, the request amounts to connecting and logging
    // in.
    curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
    beginTransfer(*easy_, 0, false);
    const std::string shown = address_->shown;
    if (!perform("Connecting to " + shown)) {
        // The reason is taken out before the half-made session is dropped and is reported again
        // afterwards. Without the Disconnect, address_ would still claim a connection.
        const QString why = lastError();
        Disconnect();
        return fail(fromQString(why));
    }
    char* entry = nullptr;
    // The text belongs to libcurl, so it is copied at once. MakeFolder uses it to return to the
    // login folder.
    if (curl_easy_getinfo(h, CURLINFO_FTP_ENTRY_PATH, &entry) == CURLE_OK && entry)
        entryPath_ = entry;
    return true;
}

// Also works when nothing is connected, so Connect can call it without asking. Passive keeps its
// setting.
void FtpClient::Disconnect()
{
    if (easy_)
        easy_->reset(); // lets go of the last request's lists and files
    easy_.reset();      // says goodbye to the server and closes the connection
    address_.reset();
    entries_.clear();
    entryPath_.clear();
    user_.clear();
    password_.clear();
}

int FtpClient::List(const QString& remoteFolder)
{
    if (!requireConnection())
        return -1;
    const std::string folder = fromQString(remoteFolder);
    const std::string what = "Listing " + (folder.empty() ? std::string("the login folder") : folder);
    std::string url;
    try {
        // A refused path returns before prepare, so the previous listing stays readable; once a
        // request starts, it is gone.
        url = remoteUrl(*address_, folder, true);
    } catch (const RuntimeError& e) {
        fail(e.what());
        return -1;
    }
    std::string text;
    // The first turn asks for MLSD, which carries sizes and times; the second asks for NLST, which
    // carries names only. prepare empties lastReply_ on each turn, so the check at the end sees
    // the refusal of this turn alone.
    for (const bool machineList : {true, false}) {
        prepare();
        text.clear();
        CURL* h = easy_->get();
        curl_easy_setopt(h, CURLOPT_URL, url.c_str());
        if (machineList)
            curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, "MLSD");
        else
            curl_easy_setopt(h, CURLOPT_DIRLISTONLY, 1L);
        curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, collect);
        curl_easy_setopt(h, CURLOPT_WRITEDATA, &text);
        beginTransfer(*easy_, 0, false);
        if (perform(what)) {
            entries_ = machineList ? parseMlsd(text) : parseNameList(text);
            sortByName(entries_);
            return static_cast<int>(entries_.size());
        }
        // Only a server without MLSD ("500 Unknown command") gets the plain list.
        if (!machineList || !(lastReply_.starts_with("500") || lastReply_.starts_with("502")))
            break;
    }
    return -1;
}

// Numbers start at 1: with three entries, 3 gives index 2, while 0 and 4 give null. The pointer
// holds only until entries_ next changes.
const RemoteEntry* FtpClient::entry(int n) const
{
    return n >= 1 && n <= static_cast<int>(entries_.size()) ? &entries_[static_cast<size_t>(n - 1)] : nullptr;
}

QString FtpClient::EntryName(int n) const { return entry(n) ? toQString(entry(n)->name) : QString(); }
double FtpClient::EntrySize(int n) const { return entry(n) ? entry(n)->size : -1; }
QDateTime FtpClient::EntryTime(int n) const { return entry(n) ? entry(n)->modified : QDateTime(); }
bool FtpClient::EntryIsFolder(int n) const { return entry(n) && entry(n)->folder; }

bool FtpClient::Upload(const QString& localFile, const QString& remoteFile)
{
    if (!requireConnection())
        return false;
    const std::string local = fromQString(localFile);
    const std::string remote = fromQString(remoteFile);
    const std::string what = "Uploading " + local;
    std::string url;
    std::string path;
    std::optional<std::string> native;
    try {
        // "in/a.txt" is sent to "in/a.txt.part". The URL needs percent-encoding, whereas path
        // holds the same name in plain form for the rename commands.
        url = remoteUrl(*address_, remote + ".part", false);
        path = remoteCommandPath(remote);
        native = resolveExisting(local);
    } catch (const RuntimeError& e) {
        return fail(e.what());
    }
    if (!native || !QFileInfo(QString::fromStdString(*native)).isFile())
        return fail(what + " failed: the file does not exist.");
    // Closed when the method returns, after perform has finished reading from it.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(native->c_str(), "rb"), &std::fclose);
    if (!file)
        return fail(what + " failed: the file could not be opened.");
    const auto size = static_cast<curl_off_t>(QFileInfo(QString::fromStdString(*native)).size());

    prepare(true);
    CURL* h = easy_->get();
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(h, CURLOPT_READFUNCTION, fromFile);
    curl_easy_setopt(h, CURLOPT_READDATA, file.get());
    curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, size);
    // Renamed only once the server has the whole file.
    const Slist after = commandList({"RNFR " + path + ".part", "RNTO " + path});
    // libcurl skips these commands when the transfer fails, so the final name is left alone,
    // though a ".part" file may remain. Neither command has a "*" in front, so a refused rename
    // fails the upload.
    curl_easy_setopt(h, CURLOPT_POSTQUOTE, after.get());
    beginTransfer(*easy_, static_cast<double>(size), true);
    return perform(what);
}

bool FtpClient::Download(const QString& remoteFile, const QString& localFile)
{
    if (!requireConnection())
        return false;
    const std::string remote = fromQString(remoteFile);
    const std::string local = fromQString(localFile);
    const std::string what = "Downloading " + remote;
    std::string url;
    std::unique_ptr<StagedFile> staged;
    try {
        url = remoteUrl(*address_, remote, false);
        const std::string native = resolveForCreate(local);
        // Checks the parent folder, "/data/in" for "/data/in/x.csv", before the server is asked
        // for anything.
        if (!QFileInfo(QFileInfo(QString::fromStdString(native)).path()).isDir())
            return fail(what + " failed: the folder of " + local + " does not exist.");
        staged = std::make_unique<StagedFile>(native);
    } catch (const RuntimeError& e) {
        return fail(what + " failed: " + e.what());
    }
    prepare(true);
    CURL* h = easy_->get();
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, toStaged);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, staged.get());
    beginTransfer(*easy_, 0, true);
    if (!perform(what))
        return false;
    curl_off_t expected = -1;
    curl_easy_getinfo(h, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &expected);
    // A size of -1 means the server gave none, and the check is skipped. With 5000 expected and
    // 3200 written, the file is not committed and the success perform reported is replaced by this
    // failure.
    if (expected >= 0 && expected != staged->written())
        return fail(what + " failed: the connection was cut (" + std::to_string(staged->written()) + " of " +
                    std::to_string(expected) + " bytes arrived).");
    try {
        // Only here does the file get its final name; each earlier return leaves it uncommitted.
        staged->commit();
    } catch (const RuntimeError& e) {
        return fail(what + " failed: " + e.what());
    }
    return succeed();
}

// Sends the commands in order after the login, with no transfer to follow. The first refusal ends
// the request with CURLE_QUOTE_ERROR, except for commands that start with "*", whose refusal
// libcurl ignores.
bool FtpClient::runCommands(const std::string& what, const std::vector<std::string>& commands)
{
    prepare(true);
    CURL* h = easy_->get();
    curl_easy_setopt(h, CURLOPT_URL, (address_->url + "/").c_str());
    curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
    const Slist list = commandList(commands);
    curl_easy_setopt(h, CURLOPT_QUOTE, list.get());
    beginTransfer(*easy_, 0, false);
    return perform(what);
}

bool FtpClient::Rename(const QString& remoteFrom, const QString& remoteTo)
{
    if (!requireConnection())
        return false;
    const std::string from = fromQString(remoteFrom);
    const std::string to = fromQString(remoteTo);
    try {
        // Both paths are checked while the list is built, so a bad second name throws before the
        // server has seen the RNFR.
        return runCommands("Renaming " + from + " to " + to,
                           {"RNFR " + remoteCommandPath(from), "RNTO " + remoteCommandPath(to)});
    } catch (const RuntimeError& e) {
        return fail(e.what());
    }
}

bool FtpClient::Delete(const QString& remoteFile)
{
    if (!requireConnection())
        return false;
    const std::string file = fromQString(remoteFile);
    try {
        // remoteCommandPath lets an empty path through, so it has to be caught here.
        if (file.empty())
            return fail("Deleting failed: no file was named.");
        return runCommands("Deleting " + file, {"DELE " + remoteCommandPath(file)});
    } catch (const RuntimeError& e) {
        return fail(e.what());
    }
}

bool FtpClient::MakeFolder(const QString& remoteFolder)
{
    if (!requireConnection())
        return false;
    const std::string folder = fromQString(remoteFolder);
    try {
        const std::vector<std::string> steps = folderSteps(remoteCommandPath(folder));
        if (steps.empty())
            return fail("Making a folder failed: no folder was named.");
        // Folders that exist refuse MKD; changing into the last one and back
        // tells whether it is there now.
        std::vector<std::string> commands;
        // For "a/b" the list is "*MKD a", "*MKD a/b", "CWD a/b" and then the way back. The CWD has
        // no "*", so a folder that could not be made still fails the call.
        for (const std::string& s : steps)
            commands.push_back("*MKD " + s);
        commands.push_back("CWD " + steps.back());
        // Without the return, later relative paths would start from the new folder, because
        // CURLFTPMETHOD_NOCWD does not change folders by itself.
        if (!entryPath_.empty())
            commands.push_back("CWD " + entryPath_);
        return runCommands("Making the folder " + folder, commands);
    } catch (const RuntimeError& e) {
        return fail(e.what());
    }
}

} // namespace kw::rt

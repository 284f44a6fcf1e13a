/*
 * Runs a send/receive session with a host: it opens the link, has both folders made, sends the
 * outbox, fetches the inbox and disconnects, logging each step on the session form. The two
 * registered programs differ in the link they build and the folder prefix they pass; runExchange
 * does the rest through the HostLink interface. The local folders and host details come from the
 * session form, so they must be set there before a program runs.
 */
#include "editions/qel/transfer/transfer_programs.h"

#include "comm/import/inbox_names.h"
#include "comm/session/frm_xxftp.h"
#include "core/messages/language_services.h"
#include "core/startup/startup_runtime.h"
#include "core/startup/startup_tables.h"
#include "core/tables/table_paths.h"
#include "editions/qel/transfer/host_link.h"
#include "runtime/expr/registry.h"
#include "runtime/net/ftp_client.h"
#include "runtime/os/files.h"
#include "runtime/ui/object_ref.h"
#include "runtime/value/error.h"
#include "runtime/value/text_case.h"

#include <QDateTime>

#include <algorithm>

namespace kw::editions::qel {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

bool endsWith(const std::string& s, const std::string& tail)
{
    // The length test comes first because the subtraction would wrap around for a text shorter
    // than the tail.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// One row of the session log, born running and finished once.
class Step {
public:
    // The id is taken once and kept, so the closing entry carries the same id as this opening one.
    // The last number passed is 0 while running, 1 when done and -1 when failed.
    Step(comm::frm_xxftp& form, const std::string& event, const std::string& file, const std::string& status)
        : form_(form), id_(form.IdString()), event_(q(event)), file_(q(file))
    {
        form_.LogEvent(id_, event_, file_, q(status), 0);
    }
    void done(const std::string& status) { form_.LogEvent(id_, event_, file_, q(status), 1); }
    void failed(const std::string& status, const std::string& error)
    {
        form_.LogEvent(id_, event_, file_, q(status), -1, q(error));
    }

private:
    comm::frm_xxftp& form_;
    QString id_, event_, file_;
};

// Puts the size and start time of the coming transfer on the form. The receiving side passes 0,
// since the host's listing gives names without sizes.
void startFile(comm::frm_xxftp& form, double size)
{
    form.setProperty("nfilesize", size);
    form.setProperty("dfilestart", QDateTime::currentDateTime());
}

void sendOutbox(comm::frm_xxftp& form, HostLink& link, const std::string& up)
{
    const std::string outbox = form.property("PathClientOutbox").toString().toStdString();
    const std::string archive = form.property("PathClientOutboxArchive").toString().toStdString();
    // Names are appended to the folder directly, so the outbox property must end in a separator;
    // the same holds for the archive and the inbox.
    for (const rt::DirEntry& e : rt::listFolder(outbox + "*.*")) {
        Step step(form, "Sending", e.actualName, "Sending");
        startFile(form, static_cast<double>(e.size));
        if (!link.send(outbox + e.actualName, up, e.actualName)) {
            step.failed("Failed", link.error());
            return; // the rest waits for the next session
        }
        try {
            // A rename keeps the export day the resync compares with.
            rt::moveFile(outbox + e.actualName, archive + e.actualName);
        } catch (const std::exception& x) {
            step.failed("Not Archived", x.what());
            // The file was sent but still lies in the outbox, so the next session sends it again
            // under the same name. The link itself works, so the loop goes on with the next file.
            continue;
        }
        step.done("Sent");
    }
}

void receiveInbox(comm::frm_xxftp& form, HostLink& link, const std::string& down)
{
    Step listing(form, "Looking for files", "", "Looking");
    const auto names = link.list(down);
    // Only a failed listing ends here; an empty folder goes on and logs "0 Found".
    if (!names) {
        listing.failed("Failed", link.error());
        return;
    }
    // Only names the import takes; the success flag after everything else,
    // so that the import never starts on a half-received inbox.
    const std::string flag = rt::upperAscii(core::trimmed(core::vendorText("vimp_dsf")));
    std::vector<std::string> take, flags;
    for (const std::string& n : *names) {
        const std::string u = rt::upperAscii(n);
        // A leading dot or a ".part" ending marks a copy still under way, such as the
        // ".a.txt.part" that copyComplete writes for "a.txt".
        if (!comm::plainInboxName(n) || u.front() == '.' || endsWith(u, ".PART"))
            continue;
        (!flag.empty() && u == flag ? flags : take).push_back(n);
    }
    listing.done(std::to_string(take.size() + flags.size()) + " Found");
    // With a and b to take and done as the flag, the order becomes a, b, done.
    take.insert(take.end(), flags.begin(), flags.end());

    const std::string inbox = form.property("PathClientInbox").toString().toStdString();
    for (const std::string& n : take) {
        Step step(form, "Receiving", n, "Receiving");
        startFile(form, 0);
        if (!link.fetch(down, n, inbox + n)) {
            step.failed("Failed", link.error());
            // Stopping here also holds back the flag: if the second of five files fails, files two
            // to five stay on the host, the flag among them.
            return;
        }
        // Off the host only once it is in the inbox under its own name.
        if (!link.remove(down, n)) {
            step.failed("Not Removed", link.error());
            // The file is complete in the inbox but also still on the host, so the next session
            // will fetch it again.
            continue;
        }
        step.done("Received");
    }
}

comm::frm_xxftp& sessionForm(rt::ProcedureCall& c, const char* program)
{
    // The cast gives null for an argument that is no session form, and the program then stops with
    // an error before anything is logged.
    auto* form = qobject_cast<comm::frm_xxftp*>(rt::toQObject(c.arg(0)));
    if (!form)
        throw rt::RuntimeError(rt::err::InvalidArgument,
                               std::string(program) + " needs the send/receive session form");
    return *form;
}

void xxftp(rt::ProcedureCall& c)
{
    comm::frm_xxftp& form = sessionForm(c, "xxftpQEL");
    // The client is a child of the form and the link holds only a reference to it, so the form
    // must outlive the exchange.
    auto* client = form.findChild<rt::FtpClient*>(QStringLiteral("oftp"));
    if (!client)
        throw rt::RuntimeError(rt::err::InvalidArgument, "The session form has no FTP client");
    FtpHostLink link(*client, core::trimmed(form.property("PathKWHostRoot").toString().toStdString()),
                     form.hostUser().toStdString(), form.hostPassword().toStdString());
    // Vendor "ab" and computer "PC1" give "AB/pc1", and with the slash added below the folders are
    // "AB/pc1/up" and "AB/pc1/down".
    const std::string base =
        ftpRepFolder(core::trimmed(core::activeVendorCode()), core::trimmed(core::globalText("vrepcpu")));
    runExchange(form, link, base + "/");
}

void xxnft(rt::ProcedureCall& c)
{
    comm::frm_xxftp& form = sessionForm(c, "xxnftQEL");
    FolderHostLink link(form.property("PathKWHostRepboxCPU").toString().toStdString());
    // The root is already the representative's own box, so "up" and "down" lie directly below it
    // and need no prefix.
    runExchange(form, link, "");
}

} // namespace

// The fixed case matters on servers that tell "AB" from "ab": every session must arrive at the
// same spelling.
std::string ftpRepFolder(const std::string& vendor, const std::string& cpu) { return rt::upperAscii(vendor) + "/" + rt::lowerAscii(cpu); }

void runExchange(comm::frm_xxftp& form, HostLink& link, const std::string& base)
{
    const std::string up = base + "up";
    const std::string down = base + "down";
    {
        Step connect(form, "Connecting", "", "Connecting");
        if (!link.open()) {
            connect.failed("Failed", link.error());
            return;
        }
        if (!link.makeFolder(up) || !link.makeFolder(down)) {
            connect.failed("Failed", link.error());
            // The link is open by now and has to be closed again, unlike after the failed open
            // above.
            link.close();
            return;
        }
        connect.done("Connected");
    }
    // Neither direction returns a result: a failed send is logged, receiving is still tried, and
    // the link is closed after both.
    sendOutbox(form, link, up);
    receiveInbox(form, link, down);
    Step bye(form, "Disconnecting", "", "Disconnecting");
    link.close();
    startFile(form, 0);
    bye.done("Disconnected");
}

void registerTransferPrograms(rt::ProcedureRegistry& registry)
{
    registry.addTyped("xxftpQEL", xxftp);
    registry.addTyped("xxnftQEL", xxnft);
}

} // namespace kw::editions::qel

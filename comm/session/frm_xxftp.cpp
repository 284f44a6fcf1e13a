/*
 * Runs one send/receive session on a single thread, from the opening flags to the clean-up
 * afterwards. onInit turns the flags into a session kind, builds the client paths and reads
 * credentials and address, which settles okayToLaunch_. Launch then checks the folders and calls
 * the transfer program with the form itself as argument; that program calls back into LogEvent and
 * Progress. Both of those process pending events, so user clicks can arrive in the middle of a
 * transfer, and transferring_ is the flag that holds back a second launch, an address change or a
 * release. Once the form is destroyed, afterSession reopens what Launch closed.
 */
#include "comm/session/frm_xxftp.h"

#include "classes/base_form/captions.h"
#include "classes/base_form/cmd_base.h"
#include "comm/session/address_file.h"
#include "comm/session/frm_gipxxx.h"
#include "comm/session/session_grid.h"
#include "comm/session/session_log.h"
#include "comm/session/session_progress.h"
#include "core/messages/language_services.h"
#include "core/messages/messages.h"
#include "core/startup/startup_runtime.h"
#include "core/tables/table_paths.h"
#include "runtime/expr/fn_date.h"
#include "runtime/net/ftp_client.h"
#include "runtime/net/net_objects.h"
#include "runtime/net/transfer_object.h"
#include "runtime/os/files.h"
#include "runtime/ui/command_runner.h"
#include "runtime/ui/form_runner.h"
#include "runtime/ui/object_ref.h"
#include "runtime/ui/ui.h"
#include "runtime/value/codepage.h"
#include "runtime/value/date.h"
#include "runtime/value/text_case.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <cctype>

namespace kw::comm {

using rt::Value;

namespace {

std::string text(const QString& s) { return rt::fromQString(s); }
QString qtext(std::string_view s) { return rt::toQString(s); }

// Puts a date-time on the scale of Julian day times milliseconds per day plus milliseconds since
// midnight, as Progress needs for the file's start time. One second past midnight on day J gives J
// * kMsPerDay + 1000.
int64_t julianMs(const QDateTime& t)
{
    // dfilestart_ is invalid until somebody sets it; 0 then stands for no start time.
    if (!t.isValid())
        return 0;
    const QDate d = t.date();
    // The day number is widened before the multiplication: some 2.4 million days in milliseconds
    // is far beyond 32 bits.
    return int64_t{rt::julianFromYmd(d.year(), d.month(), d.day())} * rt::kMsPerDay + t.time().msecsSinceStartOfDay();
}

// A global value that a message names, there only while it is shown.
int messageNaming(const char* global, const Value& value, const char* key, const Value& count = Value())
{
    rt::Globals& g = core::programRuntime().globals;
    g.setPublic(global, value);
    // The destructor removes the global on a normal return and also when messbox throws. It runs
    // after messbox has finished, so the name exists for as long as the message may need it.
    struct Release {
        rt::Globals& g;
        const char* name;
        ~Release() { g.release(name); }
    } release{g, global};
    return core::messbox(key, count);
}

// The Close button of xxftpxxx: whenever it is enabled or disabled, the
// pointer and the idle-exit timer follow it.
class SessionCloseButton : public classes::cmd_base {
public:
    SessionCloseButton(QWidget* parent, bool plain) : cmd_base(parent, "cmd_Cancel"), plain_(plain) {}

protected:
    // The base changes the button first; pointer and timer follow only in the form that is not
    // plain, and only while a program runtime exists to look the timer up in.
    void enabled_assign(bool enabled) override
    {
        cmd_base::enabled_assign(enabled);
        if (plain_ || !core::hasProgramRuntime())
            return;
        if (QWidget* form = window())
            enabled ? form->unsetCursor() : form->setCursor(Qt::BusyCursor);
        // A global that holds no object gives null here, and the timer step is skipped.
        if (QObject* timer = rt::toQObject(core::globalValue("oidletimer")))
            timer->setProperty("Enabled", enabled);
    }

private:
    // Taken from the form's http flag; true leaves pointer and timer alone.
    bool plain_;
};

} // namespace

frm_xxftp::frm_xxftp(bool http, QWidget* parent) : frm_base(parent), http_(http)
{
    // One class for both forms; the idle-exit timer finds them by this name.
    setObjectName(QStringLiteral("frm_xxftp"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(680, 440);
}

// Defined here because the header only forward-declares SessionLog, and unique_ptr needs the
// complete type to delete it.
frm_xxftp::~frm_xxftp() = default;

// Builds the controls that onInit, onRefresh and Launch use without null checks, so it must have
// run before them. Object names matter as much as the pointers, since members are also looked up
// by name.
void frm_xxftp::createControls()
{
    auto* layout = new QGridLayout(this);
    grid_ = new SessionGrid(this);
    layout->addWidget(grid_, 0, 0, 1, 4);

    hostButton_ = new classes::cmd_base(this, "cmd_KWHostRootDir");
    hostButton_->setObjectName(QStringLiteral("cmd_KWHostRootDir"));
    hostButton_->setInstanceClick([this] { ChooseHostAddress(); });
    hostButton_->setMinimumSize(180, 30);
    hostBox_ = new QLineEdit(this);
    hostBox_->setObjectName(QStringLiteral("txt_gcKWHostRootDir"));
    hostBox_->setReadOnly(true);
    hostBox_->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(hostButton_, 1, 0);
    layout->addWidget(hostBox_, 1, 1, 1, 3);

    static const char* const labelKeys[3] = {"_05E0PCACN", "_05E0PDD3R", "_05E0PDXAN"};
    static const char* const labelTexts[3] = {"% Complete:", "Bytes Remaining:", "Bytes/Second:"};
    auto* progress = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(classes::plainText(classes::captionByKey(labelKeys[i], labelTexts[i])), this);
        label->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        // The labels start hidden, while the boxes beside them do not.
        label->hide();
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("Text%1").arg(i + 1));
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
        box->setMaximumWidth(110);
        progress->addWidget(label);
        progress->addWidget(box);
        progressLabels_[i] = label;
        progress_[i] = box;
    }
    progress->addStretch(1);
    layout->addLayout(progress, 2, 0, 1, 4);

    auto* container = new QWidget(this);
    container->setObjectName(QStringLiteral("Container1"));
    container->hide();

    launch_ = new classes::cmd_base(this, "cmd_Launch");
    launch_->setObjectName(QStringLiteral("cmd_Launch"));
    launch_->setCaption(QStringLiteral("\\<Launch"));
    launch_->setCaption_id(QStringLiteral("_0240M1EYC"));
    launch_->setInstanceClick([this] { Launch(); });
    // The HTTP form gets the plain variant of the button.
    close_ = new SessionCloseButton(this, http_);
    close_->setObjectName(QStringLiteral("cmd_Cancel"));
    close_->setCaption(QStringLiteral("\\<Close"));
    close_->setCaption_id(QStringLiteral("_SAQ0GAK8A"));
    close_->setInstanceClick([this] { closeRequested(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (classes::cmd_base* b : {launch_, close_}) {
        b->setMinimumSize(110, 32);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons, 3, 0, 1, 4);
    layout->setRowStretch(0, 1);
    layout->setColumnStretch(1, 1);

    // Must come before the lookup below, which can find oftp only once it is a child of the form.
    rt::addSessionMembers(this, http_);
    // The client's signal carries no read count that is used here, so 1 stands for "something has
    // arrived": 0 bytes calls Progress(0, 0), 4096 bytes calls Progress(4096, 1).
    if (auto* client = findChild<rt::TransferObject*>(QStringLiteral("oftp")))
        connect(client, &rt::TransferObject::Progress, this,
                [this](double bytes, double, const QDateTime&) { Progress(bytes, bytes > 0 ? 1 : 0); });
}

// Prepares the session in a fixed order: kind and button caption, base class, log, paths,
// credentials, address. If the base refuses, log_ stays null and LogEvent would throw.
bool frm_xxftp::onInit(std::vector<rt::Value>& args)
{
    // A flag that is absent or not a logical value counts as false, so the form can be opened with
    // fewer than five arguments.
    const auto flag = [&](size_t i) { return args.size() > i && args[i].isLogical() && args[i].logical(); };
    const SessionFlags flags{flag(0), flag(1), flag(2), flag(3), flag(4)};
    kind_ = sessionKind(flags);
    ftpSession_ = flags.ftpSession;
    useFtp_ = flags.useFtp;
    autoLaunch_ = flags.autoLaunch;
    httpSession_ = flags.httpSession;
    fromKwelo_ = flags.fromKwelo;
    const SessionTexts texts = sessionTexts(kind_);

    // The host button's caption by the kind, before the base reads it.
    if (usesFtp(kind_)) {
        hostButton_->setCaption(QStringLiteral("Host \\<Address"));
        hostButton_->setCaption_id(QStringLiteral("_0240MJLH5"));
    } else if (httpSession_) {
        hostButton_->setCaption(QStringLiteral("Address"));
        hostButton_->setCaption_id(QString());
    } else {
        hostButton_->setCaption(QStringLiteral("\\<KWHost Root Directory"));
        hostButton_->setCaption_id(QStringLiteral("_05D107NUE"));
    }
    if (!frm_base::onInit(args))
        return false;

    log_ = std::make_unique<SessionLog>(text(IdString()));
    rt::Globals& g = core::programRuntime().globals;
    const std::string folder = core::trimmed(core::globalText("avc_path"));
    pathClientData_ = qtext(folder + "\\");
    pathClientInbox_ = qtext(folder + "\\inbox\\");
    pathClientOutbox_ = qtext(folder + "\\outbox\\");
    pathClientOutboxArchive_ = qtext(folder + "\\outbox\\archive\\");

    statusText_ = classes::captionByKey(texts.statusKey, "Send/Receive...");
    rt::ui().setStatus(statusText_);
    // The grid needs this text to restore the status line after it has shown a row's error there.
    grid_->setRestingStatus(statusText_);

    // The caption may name the outbox's own files and the session id.
    int files = 0;
    // A missing outbox folder counts as 0 files; it is reported only at Launch, by FindClientDirs.
    if (rt::folderExists(text(pathClientOutbox_)))
        files = static_cast<int>(rt::listFolder(text(pathClientOutbox_) + "*.*").size());
    // Set before the caption is fetched, because the caption text may refer to it.
    g.setPublic("noobox", Value::numeric(files, 0));
    setCaption(qtext(classes::captionByKey(texts.captionKey, "Send/Receive")));

    iniFilename_ = QString::fromLatin1(texts.addressFile);
    pathIniFilename_ = pathClientData_ + iniFilename_;
    pathKWHostRoot_.clear();
    credentials_ = readHostCredentials(folder + "\\" + credentialsFile(kind_));
    // Registered before readAddress, which may write the first rows of the log.
    log_->setSecrets({credentials_.user, credentials_.password});
    readAddress();
    showLog();
    return true;
}

// Loads the host address and decides whether Launch is allowed. A missing or unreadable file
// leaves a failed row and an empty address; okayToLaunch_ then keeps its initial false until
// ChooseHostAddress accepts an address.
void frm_xxftp::readAddress()
{
    const std::string file = text(iniFilename_);
    // Passive connections only when the file says so.
    auto* ftp = http_ ? nullptr : findChild<rt::FtpClient*>(QStringLiteral("oftp"));
    // Reset first, so that the early failures below leave passive mode off.
    if (ftp)
        ftp->setPassive(false);
    currentEventId_ = qtext(newEventId());
    if (!rt::fileExists(text(pathIniFilename_))) {
        logRow("Locating " + file + " file", "Not Found", -1);
    } else {
        // A fresh id gives the next step its own row; reusing the id would rewrite the earlier
        // one.
        currentEventId_ = qtext(newEventId());
        const AddressFile f = readAddressFile(text(pathIniFilename_));
        if (f.state != AddressFile::State::Read) {
            logRow("Opening " + file + " file", "Not Open", -1);
        } else {
            pathKWHostRoot_ = qtext(f.address);
            if (ftp)
                ftp->setPassive(f.passive);
        }
    }
    if (pathKWHostRoot_.isEmpty())
        return;
    currentEventId_ = qtext(newEventId());
    // A LAN copy must find its repbox folder now. For the other kinds a non-empty address is
    // enough, and the host is not contacted here.
    okayToLaunch_ = isLanCopy(kind_) ? FindRepboxDir(pathKWHostRoot_) : true;
    if (!okayToLaunch_)
        logRow("Locating KWHost Root directory", "Not Found", -1);
}

void frm_xxftp::onActivate()
{
    frm_base::onActivate();
    // Once per form, when an address is known: the form shows first.
    if (autoLaunch_ && okayToLaunch_ && !autoLaunched_ && !transferring_) {
        // Set before the timer fires, so a second activation in between does not queue another
        // launch.
        autoLaunched_ = true;
        // The zero timer runs Launch from the event loop, after this activation has returned. With
        // the form as context, the call is dropped if the form is destroyed first.
        QTimer::singleShot(0, this, [this] { rt::reportingUiErrors([this] { Launch(); }); });
    }
}

// Brings button and address box in line with okayToLaunch_, transferring_ and pathKWHostRoot_;
// code that changes these has to refresh the form afterwards.
void frm_xxftp::onRefresh()
{
    frm_base::onRefresh();
    launch_->assignEnabled(okayToLaunch_ && !transferring_);
    hostBox_->setText(pathKWHostRoot_);
}

std::string frm_xxftp::newEventId() { return text(IdString()); }

// Logs under currentEventId_, so the caller sets a new id first unless it means to rewrite the row
// logged last under that id.
void frm_xxftp::logRow(const std::string& event, const std::string& status, int state)
{
    LogEvent(currentEventId_, qtext(event), QString(), qtext(status), state);
}

void frm_xxftp::showLog()
{
    if (log_)
        grid_->showRows(log_->rows());
}

// Writes the row, redraws the grid and then processes pending events before returning. Click
// handlers may therefore run inside this call, and callers must not assume that the form's state
// is the same afterwards.
void frm_xxftp::LogEvent(const QString& eventId, const QString& event, const QString& fileName, const QString& status,
                         double state, const QString& error)
{
    // The log exists from onInit until onDestroy; outside that span the call is an error.
    if (!log_)
        throw rt::RuntimeError(rt::err::InvalidArgument, "The session form is closed; nothing can be logged.");
    // Painting is held back while log and grid change, and is switched on again before a logging
    // error is passed on.
    setUpdatesEnabled(false);
    try {
        log_->log(SessionEvent{text(eventId), text(event), text(fileName), text(status), static_cast<int>(state),
                               text(error)});
    } catch (...) {
        setUpdatesEnabled(true);
        throw;
    }
    showLog();
    setUpdatesEnabled(true);
    // The transfer runs on this thread: let the grid and clicks through.
    QCoreApplication::processEvents();
}

QString frm_xxftp::IdString() { return qtext(idString()); }

// During a transfer the wish is only noted; Launch carries it out once the program has returned.
void frm_xxftp::releaseform()
{
    rt::ui().clearWaitWindow();
    if (transferring_) {
        releasePending_ = true;
        return;
    }
    Release();
}

// Builds the repbox paths from the root in upper case and the client folder and vrepcpu in lower
// case. Root "c:\kw\", folder "V1" and vrepcpu "R07" give "C:\KW\v1\repbox\r07". No separator is
// put between root and folder.
bool frm_xxftp::FindRepboxDir(const QString& root)
{
    const std::string r = rt::upperAscii(core::trimmed(text(root)));
    const std::string folder = rt::lowerAscii(core::trimmed(core::globalText("avc_path")));
    // Both paths are stored before the checks, so after a false result they hold the place that
    // was tried.
    pathKWHostRepbox_ = qtext(r + folder + "\\repbox\\");
    pathKWHostRepboxCPU_ = pathKWHostRepbox_ + qtext(rt::lowerAscii(core::trimmed(core::globalText("vrepcpu"))));
    if (r.empty()) {
        core::messbox("_0240JSO2G");
        return false;
    }
    if (rt::folderExists(text(pathKWHostRepboxCPU_)))
        return true;
    messageNaming("gcPathKWHostRepboxCPU", Value::character(text(pathKWHostRepboxCPU_)), "_0240JVFZO");
    return false;
}

// Goes through all three folders instead of stopping at the first gap. With two missing, the user
// sees two messages naming a folder and a third with the count 2, the log gains two failed rows,
// and the result is false.
bool frm_xxftp::FindClientDirs()
{
    struct Folder {
        QString path;
        const char* key;
    };
    const Folder folders[3] = {
        {pathClientOutbox_, "_0240KIAMU"}, {pathClientOutboxArchive_, "_0240KM6V5"}, {pathClientInbox_, "_0240KWJYU"}};
    int missing = 0;
    for (const Folder& f : folders) {
        const std::string relative = text(f.path);
        if (rt::folderExists(relative))
            continue;
        ++missing;
        // The full path below the program folder, whatever folder is current.
        std::string below = rt::upperAscii(relative);
        for (char& c : below)
            if (c == '\\')
                c = '/';
        // Only for the message and the log row; the check above uses the path as stored.
        const std::string full = rt::platformFromNative(rt::programFolder()) + "/" + below;
        messageNaming("gcThisMessage", Value::character(full), f.key);
        currentEventId_ = qtext(newEventId());
        LogEvent(currentEventId_, qtext(full), QString(), QStringLiteral("Does Not Exist"), -1);
    }
    if (missing == 0)
        return true;
    core::messbox("_0240KZPNG", Value::numeric(missing, 0));
    return false;
}

// Runs the transfer and returns when it is over. The order matters: folders and program are
// checked while nothing has been changed, then the vendor tables are closed, then the form is
// locked and the program called.
void frm_xxftp::Launch()
{
    // Needed because a click or the auto-launch timer can get here while a transfer is processing
    // events.
    if (transferring_ || isReleased())
        return;
    if (!FindClientDirs())
        return;
    const std::string program = transferProgram(kind_, core::trimmed(core::activeVendorCode()));
    if (!core::hasProcedure(program)) {
        // Nothing closed, nothing run: the representative sees why.
        currentEventId_ = qtext(newEventId());
        LogEvent(currentEventId_, qtext("Starting " + program), QString(), QStringLiteral("Not Found"), -1,
                 qtext("The transfer program " + program + " is not available."));
        return;
    }
    if (closesVendorTables(kind_)) {
        core::callProcedure("venclose");
        // afterSession acts only when this is set, so a session that closed no tables triggers no
        // import.
        lwaslaunched_ = true;
    }
    // From here on closeRequested, ChooseHostAddress and onQueryUnload refuse, and releaseform
    // only takes a note.
    transferring_ = true;
    launch_->assignEnabled(false);
    close_->assignEnabled(false);
    hostButton_->setEnabled(false);
    // Undoes the lock on both ways out. transferring_ is cleared first, since onRefresh and
    // onQueryUnload read it; the release comes last, after the controls have been used.
    const auto finish = [this] {
        transferring_ = false;
        close_->assignEnabled(true);
        hostButton_->setEnabled(true);
        refresh_form();
        if (releasePending_)
            Release();
    };
    // The form is unlocked before the error travels on, otherwise it could no longer be closed.
    try {
        core::callProcedure(program, {rt::objectValue(this)});
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

// Asks for a new address, by folder dialog for a LAN copy and by the address prompt otherwise,
// then checks it, takes it over and saves it. An empty, cancelled or rejected answer leaves the
// current address as it was.
void frm_xxftp::ChooseHostAddress()
{
    if (transferring_)
        return;
    std::string answer;
    bool confirmed = false;
    if (isLanCopy(kind_)) {
        const auto chosen = rt::ui().folderDialog(
            {classes::captionByKey("_0240LW79S", "Choose the KWHost root folder"), text(pathKWHostRoot_)});
        answer = chosen ? rt::upperAscii(*chosen) : std::string{};
        // Cancelling the dialog yields an empty answer, which the test below turns away, so no
        // separate confirmation is needed.
        confirmed = true;
    } else {
        rt::DoFormOptions o;
        o.args = {Value::logical(useFtp_), Value::logical(httpSession_)};
        const Value result = core::programRuntime().forms.doForm(kAddressPromptForm, std::move(o));
        answer = result.isCharacter() ? result.text() : std::string{};
        // Read directly after the prompt, since the returned text alone does not tell OK from
        // Cancel.
        const Value oc = core::globalValue("oc");
        confirmed = oc.isNumber() && oc.number() == 1;
    }
    answer = core::trimmed(answer);
    if (!answer.empty() && confirmed) {
        bool accepted = true;
        if (isLanCopy(kind_)) {
            currentEventId_ = qtext(newEventId());
            // A local copy, because logRow processes events and currentEventId_ is also a writable
            // property. The second LogEvent must use the same id to turn the "Looking" row into
            // "Found" or "Not Found".
            const QString id = currentEventId_;
            const std::string event = "Locating Repbox " + core::trimmed(core::globalText("vrepcpu"));
            logRow(event, "Looking", 0);
            accepted = FindRepboxDir(qtext(answer));
            LogEvent(id, qtext(event), QString(), accepted ? QStringLiteral("Found") : QStringLiteral("Not Found"),
                     accepted ? 1 : -1);
        }
        if (accepted) {
            // The address counts for this session before it is written, so a failed save shows
            // "Not Saved" but still allows a launch.
            pathKWHostRoot_ = qtext(answer);
            okayToLaunch_ = true;
            currentEventId_ = qtext(newEventId());
            const QString id = currentEventId_;
            const std::string event = "Saving " + text(iniFilename_);
            logRow(event, "Looking", 0);
            const bool saved = writeAddressFile(text(pathIniFilename_), answer);
            LogEvent(id, qtext(event), QString(), saved ? QStringLiteral("Saved") : QStringLiteral("Not Saved"),
                     saved ? 1 : -1);
        }
    }
    refresh_form();
}

// Works out the three texts from bytes so far, file size, start time and the current time.
// nfilesize_ and dfilestart_ must describe the current file. When progressTexts gives no result,
// the boxes keep their last texts.
void frm_xxftp::Progress(double bytes, double reads)
{
    const auto shown = progressTexts(bytes, reads, nfilesize_, julianMs(dfilestart_), rt::localNowMs());
    if (!shown)
        return;
    progress_[0]->setText(qtext(shown->percent));
    progress_[1]->setText(qtext(shown->remaining));
    progress_[2]->setText(qtext(shown->rate));
    // Lets the new texts be painted while the transfer occupies this thread.
    QCoreApplication::processEvents();
}

QString frm_xxftp::hostUser() const { return qtext(credentials_.user); }
QString frm_xxftp::hostPassword() const { return qtext(credentials_.password); }

// A click during a transfer is dropped, not remembered as in releaseform.
void frm_xxftp::closeRequested()
{
    if (transferring_)
        return;
    Release();
}

bool frm_xxftp::onQueryUnload() { return !transferring_; }

// Drops the log before the follow-up work, so LogEvent throws from then on. Without a program
// runtime the procedures of afterSession could not be called, hence the early return.
void frm_xxftp::onDestroy()
{
    frm_base::onDestroy();
    if (!core::hasProgramRuntime())
        return;
    log_.reset();
    afterSession();
}

// Does its work at most once, and only after a launch that closed the vendor tables in a form not
// opened from Kwelo.
void frm_xxftp::afterSession()
{
    if (!lwaslaunched_ || fromKwelo_ || afterSessionDone_)
        return;
    // Set before the procedures run, so that a repeated call in the meantime returns at once.
    afterSessionDone_ = true;
    hide();
    // The vendor tables were closed at Launch: set-up runs even when the
    // import failed, so that they are open again.
    rt::reportingUiErrors([] { core::callProcedure("importall", {Value::logical(false), Value::logical(false)}); });
    // Each step has its own error guard, so a failure in one does not keep the later ones from
    // running.
    rt::reportingUiErrors([] { core::callProcedure("ven_setup"); });
    rt::reportingUiErrors([] { core::callProcedure("publicvals", {Value::numeric(0, 0)}); });
    rt::reportingUiErrors([] {
        // The cast gives null when go_scr holds no form, and the refresh is left out.
        if (auto* screen = qobject_cast<rt::Form*>(rt::toQObject(core::globalValue("go_scr"))))
            screen->Refresh();
    });
}

} // namespace kw::comm

#pragma once
// frm_xxftp: the send/receive session form, xxftpxxx for FTP and LAN
// sessions, xxhtpxxx for HTTP. Opened with five flags (FTP session, use
// FTP, auto-launch, HTTP, from Kwelo), it checks the address file of its
// kind, lets the user enter the host address (or a LAN copy's host root
// folder), and on Launch closes the vendor tables (not for HTTP) and runs
// the edition's transfer program xx{ftp|htp|nft}<v_id> with itself as the
// argument. The program reports its steps through LogEvent into the session
// log, shown in Grid1. When the form goes away after a launch (not for HTTP
// nor when Kwelo opened it) the inbox is imported, the vendor set up again,
// the current values reloaded and the main window refreshed.
//
// Members the transfer program uses: the properties below, Grid1,
// cmd_Launch, cmd_Cancel, cmd_KWHostRootDir, txt_gcKWHostRootDir, Text1-3
// with Label1-3, Container1, oftp (FTP or HTTP client), odzocx, oduzocx,
// ocrypto; methods LogEvent, IdString, releaseform, FindRepboxDir,
// FindClientDirs.
//
// Sound where the old form was not: a missing transfer program is logged
// as a failed row and nothing is closed; auto-launch runs once per form;
// while a transfer runs the form cannot go away (Close, the close box and
// releaseform wait until the program has returned), so the import never
// starts while files are still being written; the host's user name and
// password come from their own owner-only file (HostUser, HostPassword) and
// never appear in a log row.
#include "classes/base_form/frm_base.h"
#include "comm/session/host_credentials.h"
#include "comm/session/session_kind.h"

#include <QDateTime>

#include <memory>

class QLabel;
class QLineEdit;

namespace kw::classes {
class cmd_base;
}

namespace kw::comm {

class SessionGrid;
class SessionLog;

class frm_xxftp : public classes::frm_base {
    Q_OBJECT
    Q_PROPERTY(QString PathClientData MEMBER pathClientData_)
    Q_PROPERTY(QString PathClientInbox MEMBER pathClientInbox_)
    Q_PROPERTY(QString PathClientOutbox MEMBER pathClientOutbox_)
    Q_PROPERTY(QString PathClientOutboxArchive MEMBER pathClientOutboxArchive_)
    Q_PROPERTY(QString IniFilename MEMBER iniFilename_)
    Q_PROPERTY(QString PathIniFilename MEMBER pathIniFilename_)
    Q_PROPERTY(QString PathKWHostRoot MEMBER pathKWHostRoot_)
    Q_PROPERTY(QString PathKWHostRepbox MEMBER pathKWHostRepbox_)
    Q_PROPERTY(QString PathKWHostRepboxCPU MEMBER pathKWHostRepboxCPU_)
    Q_PROPERTY(QString CurrentEventId MEMBER currentEventId_)
    Q_PROPERTY(bool FTPSession MEMBER ftpSession_)
    Q_PROPERTY(bool UseFTP MEMBER useFtp_)
    Q_PROPERTY(bool HTTPSession MEMBER httpSession_)
    Q_PROPERTY(bool AutoLaunch MEMBER autoLaunch_)
    Q_PROPERTY(bool FromKwelo MEMBER fromKwelo_)
    Q_PROPERTY(bool OkayToLaunch MEMBER okayToLaunch_)
    Q_PROPERTY(bool lwaslaunched MEMBER lwaslaunched_)
    Q_PROPERTY(double nfilesize MEMBER nfilesize_)
    Q_PROPERTY(QDateTime dfilestart MEMBER dfilestart_)
    Q_PROPERTY(QDateTime timeconnect MEMBER timeconnect_)
    Q_PROPERTY(double nfilenumber MEMBER nfilenumber_)
    Q_PROPERTY(double ntotalfiles MEMBER ntotalfiles_)
    Q_PROPERTY(double ntimebias MEMBER ntimebias_)
    Q_PROPERTY(QString encrypt_key MEMBER encrypt_key_)
    Q_PROPERTY(QString HostUser READ hostUser)
    Q_PROPERTY(QString HostPassword READ hostPassword)

public:
    // http: the xxhtpxxx variant (an HTTP client, no passive line, a plain
    // Close button).
    explicit frm_xxftp(bool http, QWidget* parent = nullptr);
    ~frm_xxftp() override;

    // One row of this session: appended the first time the event id is
    // logged, rewritten in place afterwards (its time stays).
    Q_INVOKABLE void LogEvent(const QString& eventId, const QString& event, const QString& fileName,
                              const QString& status, double state, const QString& error = QString());
    Q_INVOKABLE QString IdString();
    // Releases the form (after the running transfer, when one runs).
    Q_INVOKABLE void releaseform();
    Q_INVOKABLE bool FindRepboxDir(const QString& root);
    Q_INVOKABLE bool FindClientDirs();
    // Launch, as its button runs it.
    Q_INVOKABLE void Launch();
    // The host-address button.
    Q_INVOKABLE void ChooseHostAddress();
    // A progress event of the transfer client: bytes so far, buffer reads.
    Q_INVOKABLE void Progress(double bytes, double reads);

    QString hostUser() const;
    QString hostPassword() const;
    SessionKind kind() const { return kind_; }
    bool transferring() const noexcept { return transferring_; }

protected:
    void createControls() override;
    bool onInit(std::vector<rt::Value>& args) override;
    void onActivate() override;
    void onRefresh() override;
    bool onQueryUnload() override;
    void onDestroy() override;

private:
    std::string newEventId();
    void logRow(const std::string& event, const std::string& status, int state);
    void showLog();
    void readAddress();
    void closeRequested();
    void afterSession();

    const bool http_;
    SessionKind kind_ = SessionKind::LanCopy;
    std::unique_ptr<SessionLog> log_;
    HostCredentials credentials_;
    std::string statusText_;

    QString pathClientData_, pathClientInbox_, pathClientOutbox_, pathClientOutboxArchive_;
    QString iniFilename_, pathIniFilename_, pathKWHostRoot_, pathKWHostRepbox_, pathKWHostRepboxCPU_;
    QString currentEventId_, encrypt_key_;
    bool ftpSession_ = false, useFtp_ = false, httpSession_ = false, autoLaunch_ = false, fromKwelo_ = false;
    bool okayToLaunch_ = false, lwaslaunched_ = false;
    double nfilesize_ = 0, nfilenumber_ = 0, ntotalfiles_ = 0, ntimebias_ = 0;
    QDateTime dfilestart_, timeconnect_;

    bool autoLaunched_ = false;
    bool transferring_ = false;
    bool releasePending_ = false;
    bool afterSessionDone_ = false;

    SessionGrid* grid_ = nullptr;
    classes::cmd_base* launch_ = nullptr;
    classes::cmd_base* close_ = nullptr;
    classes::cmd_base* hostButton_ = nullptr;
    QLineEdit* hostBox_ = nullptr;
    QLineEdit* progress_[3] = {};
    QLabel* progressLabels_[3] = {};
};

inline constexpr const char* kFtpSessionForm = "xxftpxxx";
inline constexpr const char* kHttpSessionForm = "xxhtpxxx";

} // namespace kw::comm

#pragma once
// The kind of a send/receive session, from the flags the session form is
// opened with. The FTP-session flag wins over the HTTP flag; the use-FTP
// flag makes a local-network session speak FTP:
//   kind        flags          address file   transfer program
//   Ftp         FTP session    YYFTPDIR.INI   xxftp<v_id>
//   LanFtp      use FTP        YYNFTDIR.INI   xxftp<v_id>
//   Http        HTTP           YYHTPDIR.INI   xxhtp<v_id>
//   LanCopy     none           YYNFTDIR.INI   xxnft<v_id>
// Only a LAN copy works with a host root folder (and its rep box); only an
// HTTP session keeps the vendor tables open at Launch.
#include <string>
#include <string_view>

namespace kw::comm {

struct SessionFlags {
    bool ftpSession = false;
    bool useFtp = false;
    bool autoLaunch = false;
    bool httpSession = false;
    bool fromKwelo = false;
};

enum class SessionKind { Ftp, LanFtp, Http, LanCopy };

SessionKind sessionKind(const SessionFlags& f);

struct SessionTexts {
    const char* statusKey;   // the status line while the form is open
    const char* captionKey;  // the window title
    const char* addressFile; // in the vendor folder
    const char* programKind; // "ftp", "htp" or "nft"
};
SessionTexts sessionTexts(SessionKind kind);

// The transfer program of the kind for a vendor: "xx" + kind + vendor code.
std::string transferProgram(SessionKind kind, std::string_view vendorCode);

// The file that holds the host's user name (line 1) and password (line 2)
// for the kind, beside its address file and readable by its owner only:
// YYFTPUSR.INI, YYHTPUSR.INI or YYNFTUSR.INI.
std::string credentialsFile(SessionKind kind);

inline bool usesFtp(SessionKind k) { return k == SessionKind::Ftp || k == SessionKind::LanFtp; }
inline bool isLanCopy(SessionKind k) { return k == SessionKind::LanCopy; }
inline bool closesVendorTables(SessionKind k) { return k != SessionKind::Http; }

} // namespace kw::comm

/*
 * Reduces the session flags to one kind and looks up the texts and file names belonging to it. The
 * transfer program and credentials names are both built from that one lookup, so a new kind needs
 * its row there.
 */
#include "comm/session/session_kind.h"

namespace kw::comm {

SessionKind sessionKind(const SessionFlags& f)
{
    if (f.ftpSession)
        return SessionKind::Ftp;
    if (f.useFtp)
        return SessionKind::LanFtp;
    if (f.httpSession)
        return SessionKind::Http;
    return SessionKind::LanCopy;
}

SessionTexts sessionTexts(SessionKind kind)
{
    switch (kind) {
    case SessionKind::Ftp: return {"_0240JPSM4", "_0240M1EYB", "YYFTPDIR.INI", "ftp"};
    case SessionKind::Http: return {"_0240JPSM5", "_0240M1ECC", "YYHTPDIR.INI", "htp"};
    // A LAN session speaking FTP is still a local-network session on screen.
    case SessionKind::LanFtp: return {"_0240JQV6F", "_0240M4VZZ", "YYNFTDIR.INI", "ftp"};
    case SessionKind::LanCopy: break;
    }
    return {"_0240JQV6F", "_0240M4VZZ", "YYNFTDIR.INI", "nft"};
}

std::string transferProgram(SessionKind kind, std::string_view vendorCode)
{
    return std::string("xx") + sessionTexts(kind).programKind + std::string(vendorCode);
}

std::string credentialsFile(SessionKind kind)
{
    std::string name = sessionTexts(kind).addressFile; // YYxxxDIR.INI
    // Overwrites the three characters at index 5, so YYFTPDIR.INI becomes YYFTPUSR.INI; each
    // address file name must keep DIR in that place.
    return name.replace(5, 3, "USR");
}

} // namespace kw::comm

/*
 * Makes the session starts and the log viewer callable by name, turning the arguments of a start
 * into flags by their position.
 */
#include "comm/session_start/register_session_start.h"

#include "comm/session_start/session_start.h"
#include "runtime/expr/registry.h"
#include "runtime/expr/registry_adapt.h"

namespace kw::comm {

namespace {

bool flag(const rt::ProcedureCall& c, size_t i)
{
    // The count is tested first, so an argument that was not passed is not read. A missing or
    // non-logical one counts as false.
    return static_cast<size_t>(c.passed()) > i && c.arg(i).isLogical() && c.arg(i).logical();
}

SessionFlags flagsOf(const rt::ProcedureCall& c) { return {flag(c, 0), flag(c, 1), flag(c, 2), flag(c, 3), false}; }

} // namespace

void registerSessionStart(rt::ProcedureRegistry& registry)
{
    registry.addTyped("FTP_COMM", [](rt::ProcedureCall& c) { ftp_comm(flagsOf(c)); });
    registry.addTyped("HTTP_COMM", [](rt::ProcedureCall& c) { http_comm(flagsOf(c)); });
    registry.addTyped("FTP_BROWSE", [] { ftp_browse(); });
    registry.addTyped("yyftpbrowse_make", [] { yyftpbrowse_make(); });
}

} // namespace kw::comm

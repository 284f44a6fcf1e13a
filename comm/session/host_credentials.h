#pragma once
// The host's user name and password for a session, kept apart from the
// address file in a file of the vendor folder (credentialsFile of the kind:
// line 1 the user name, line 2 the password) that only its owner may read;
// the form makes it so whenever it reads it. They reach the transfer
// program only through the form's HostUser and HostPassword, never through
// an address, a log row or an error text.
#include <string>
#include <string_view>

namespace kw::comm {

struct HostCredentials {
    std::string user;
    std::string password;
};

// Empty when the file is missing or unreadable.
HostCredentials readHostCredentials(std::string_view path);

} // namespace kw::comm

#pragma once
// FTP server addresses and remote paths as the transfer programs write them.
//
// An address is a host name or IP address, optionally with a port
// ("ftp.example.com", "10.0.0.5:2121", "[::1]:21"), optionally behind
// "ftp://". "ftps://" or "ftpes://" in front asks for TLS on the same
// connection (explicit FTPS): it is then required, never skipped. User names
// and passwords never travel in an address.
//
// Remote paths use "/" and are relative to the folder the server puts the
// login in, unless they begin with "/". They are Windows-1252 text and reach
// the server as UTF-8.
#include <string>
#include <string_view>

namespace kw::rt {

struct FtpAddress {
    std::string url;   // "ftp://host:port" without a trailing "/"
    std::string shown; // for messages: "ftp.example.com:21"
    bool tls = false;
};

// Throws err::InvalidArgument for an empty address, a user name or password
// in it, another scheme, a path, or characters a host cannot hold.
FtpAddress parseFtpAddress(std::string_view text);

// The URL of a remote file or (with `folder`) folder below the address.
// Throws err::InvalidArgument for a path that is empty (a file), holds
// control characters, or names no file.
std::string remoteUrl(const FtpAddress& address, std::string_view remotePath, bool folder);

// The path as a server command takes it (UTF-8, "/" kept). Same checks.
std::string remoteCommandPath(std::string_view remotePath);

} // namespace kw::rt

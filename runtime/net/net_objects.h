#pragma once
// The objects of this layer by class name, for the screens that hold them
// as members and for the transfer programs that reach them by name through
// the object bridge:
//   "FtpClient"    ftp_client.h      "HttpClient"   http_client.h
//   "Zip"          zip_writer.h      "Unzip"        unzip_reader.h
//   "Crypto"       crypto_object.h   "Spreadsheet"  spreadsheet_object.h
#include "runtime/value/error_numbers.h"

#include <QObject>

#include <string_view>

namespace kw::rt {

// A new object of the class (case ignored), owned by `parent` and named
// `objectName`. Throws err::ClassNotFound for a name not listed above.
QObject* createNetObject(std::string_view className, QObject* parent, std::string_view objectName);

// The members a send/receive session form offers its transfer program:
// oftp (an FTP client, or an HTTP client for an HTTP session), odzocx (zip),
// oduzocx (unzip) and ocrypto (the crypto object, its error boxes off).
void addSessionMembers(QObject* form, bool http);

} // namespace kw::rt

/*
 * Builds the network helper objects from a class name through one fixed table of factories. The
 * session form set-up uses the same lookup, so its members and the objects made by name come from
 * the same rows. A name without a row ends in an exception, so the result needs no null test.
 */
#include "runtime/net/net_objects.h"

#include "runtime/net/crypto_object.h"
#include "runtime/net/ftp_client.h"
#include "runtime/net/http_client.h"
#include "runtime/net/spreadsheet_object.h"
#include "runtime/net/unzip_reader.h"
#include "runtime/net/zip_writer.h"
#include "runtime/value/codepage.h"
#include "runtime/value/error.h"

#include <functional>
#include <string>

namespace kw::rt {

namespace {

struct Maker {
    const char* name;
    std::function<QObject*(QObject*)> make;
};

const Maker kMakers[] = {
    {"FtpClient", [](QObject* p) -> QObject* { return new FtpClient(p); }},
    {"HttpClient", [](QObject* p) -> QObject* { return new HttpClient(p); }},
    {"Zip", [](QObject* p) -> QObject* { return new ZipWriter(p); }},
    {"Unzip", [](QObject* p) -> QObject* { return new UnzipReader(p); }},
    {"Crypto", [](QObject* p) -> QObject* { return new CryptoObject(p); }},
    {"Spreadsheet", [](QObject* p) -> QObject* { return new SpreadsheetObject(p); }},
};

} // namespace

QObject* createNetObject(std::string_view className, QObject* parent, std::string_view objectName)
{
    for (const Maker& m : kMakers) {
        // The view need not end in a zero, so its length bounds the compare; the test for the
        // closing zero then rejects mere beginnings: "zi" agrees with "Zip" for two characters,
        // but the third is 'p'.
        if (qstrnicmp(m.name, className.data(), className.size()) == 0 && m.name[className.size()] == '\0') {
            QObject* o = m.make(parent);
            o->setObjectName(toQString(objectName));
            return o;
        }
    }
    throw RuntimeError(err::ClassNotFound, "Class definition " + std::string(className) + " is not found.");
}

void addSessionMembers(QObject* form, bool http)
{
    createNetObject(http ? "HttpClient" : "FtpClient", form, "oftp");
    createNetObject("Zip", form, "odzocx");
    createNetObject("Unzip", form, "oduzocx");
    // The cast is unchecked and holds only while the "Crypto" row makes a CryptoObject.
    auto* crypto = static_cast<CryptoObject*>(createNetObject("Crypto", form, "ocrypto"));
    crypto->setShowErrors(false);
}

} // namespace kw::rt

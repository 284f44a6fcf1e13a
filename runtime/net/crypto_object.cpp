/*
 * Seals and opens text or whole files under a key, turning a RuntimeError raised on the way into a
 * false or empty result. The operations clear lastError_ first and report through fail, so the
 * reason left there belongs to the latest call. The file pair shares onFiles, which settles both
 * paths before sealFile or openFile runs.
 */
#include "runtime/net/crypto_object.h"

#include "runtime/net/crypto_box.h"
#include "runtime/os/paths.h"
#include "runtime/ui/ui.h"
#include "runtime/value/codepage.h"
#include "runtime/value/error.h"

#include <QFileInfo>

namespace kw::rt {

CryptoObject::CryptoObject(QObject* parent) : QObject(parent) {}

// The constant false lets bool callers write "return fail(...)"; the text callers ignore it and
// return an empty value.
bool CryptoObject::fail(const std::string& text)
{
    lastError_ = toQString(text);
    if (showErrors_ && hasUi())
        ui().messageBox(text, 48, "Crypto"); // OK with the exclamation icon
    return false;
}

QString CryptoObject::EncryptText(const QString& text, const QString& key)
{
    lastError_.clear();
    try {
        const std::string sealed = sealBytes(fromQString(text), fromQString(key));
        return QString::fromLatin1(QByteArray::fromStdString(sealed).toBase64());
    } catch (const RuntimeError& e) {
        fail(e.what());
        return {};
    }
}

QByteArray CryptoObject::DecryptText(const QString& sealed, const QString& key)
{
    lastError_.clear();
    // Without the abort option Qt skips stray characters, and openBytes would get other bytes than
    // were sealed.
    const auto decoded = QByteArray::fromBase64Encoding(sealed.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        fail("The sealed text is not base64.");
        return {};
    }
    try {
        return QByteArray::fromStdString(openBytes((*decoded).toStdString(), fromQString(key)));
    } catch (const RuntimeError& e) {
        fail(e.what());
        return {};
    }
}

template <typename F>
bool CryptoObject::onFiles(const QString& source, const QString& target, const QString& key, F f)
{
    lastError_.clear();
    const std::string from = fromQString(source);
    const std::string to = fromQString(target);
    try {
        const std::optional<std::string> in = resolveExisting(from);
        if (!in || !QFileInfo(QString::fromStdString(*in)).isFile())
            return fail("The file " + from + " does not exist.");
        const std::string out = resolveForCreate(to);
        // Canonical paths resolve links and "..", so two spellings of one file are caught. A
        // target that does not exist yet has an empty canonical path and cannot match the source.
        if (QFileInfo(QString::fromStdString(out)).canonicalFilePath() ==
            QFileInfo(QString::fromStdString(*in)).canonicalFilePath())
            return fail("The file " + from + " cannot be written over itself.");
        // Coming back without a RuntimeError is what counts as success.
        f(*in, out, fromQString(key));
        return true;
    } catch (const RuntimeError& e) {
        return fail(e.what());
    }
}

bool CryptoObject::EncryptFile(const QString& sourceFile, const QString& targetFile, const QString& key)
{
    return onFiles(sourceFile, targetFile, key, sealFile);
}

bool CryptoObject::DecryptFile(const QString& sourceFile, const QString& targetFile, const QString& key)
{
    return onFiles(sourceFile, targetFile, key, openFile);
}

} // namespace kw::rt

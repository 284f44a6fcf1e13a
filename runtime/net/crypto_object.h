#pragma once
// The crypto object the session form offers the transfer programs, over
// crypto_box.h. Its methods never raise an error: they answer false (the
// text ones an empty text) and leave the reason in LastError, which is
// empty after a success. Error boxes are off unless ShowErrors is set; the
// key never appears in any text.
#include <QByteArray>
#include <QObject>
#include <QString>

#include <string>

namespace kw::rt {

class CryptoObject : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString LastError READ lastError)
    Q_PROPERTY(bool ShowErrors READ showErrors WRITE setShowErrors)

public:
    explicit CryptoObject(QObject* parent = nullptr);

    QString lastError() const { return lastError_; }
    bool showErrors() const { return showErrors_; }
    void setShowErrors(bool on) { showErrors_ = on; }

    // Sealed text travels as base64 so it fits any text field or file.
    Q_INVOKABLE QString EncryptText(const QString& text, const QString& key);
    Q_INVOKABLE QByteArray DecryptText(const QString& sealed, const QString& key);
    Q_INVOKABLE bool EncryptFile(const QString& sourceFile, const QString& targetFile, const QString& key);
    Q_INVOKABLE bool DecryptFile(const QString& sourceFile, const QString& targetFile, const QString& key);

private:
    bool fail(const std::string& text);
    template <typename F>
    bool onFiles(const QString& source, const QString& target, const QString& key, F f);

    QString lastError_;
    bool showErrors_ = false;
};

} // namespace kw::rt

#include "runtime/os/single_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

#include <cctype>

namespace kw::rt {

namespace {

constexpr char kActivate[] = "activate\n";

// A file-name-safe id that stays unique for any description.
std::string idOf(const std::string& name)
{
    std::string safe;
    for (char c : name) {
        const auto u = static_cast<unsigned char>(c);
        safe += (std::isalnum(u) || c == '-' || c == '_') && u < 0x80 ? c : '_';
        if (safe.size() >= 40)
            break;
    }
    const QByteArray hash =
        QCryptographicHash::hash(QByteArray::fromStdString(name), QCryptographicHash::Sha1).toHex().left(12);
    return safe + "-" + hash.toStdString();
}

} // namespace

SingleInstance::SingleInstance(std::string name, std::string folder, QObject* parent)
    : QObject(parent), folder_(std::move(folder)), id_(idOf(name))
{
    if (folder_.empty()) {
        QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        if (runtime.isEmpty())
            runtime = QDir::tempPath();
        folder_ = runtime.toStdString();
    }
}

SingleInstance::~SingleInstance()
{
    if (server_)
        server_->close();
    if (lock_)
        lock_->unlock();
}

std::string SingleInstance::lockPath() const { return folder_ + "/" + id_ + ".lock"; }
std::string SingleInstance::socketPath() const { return folder_ + "/" + id_ + ".sock"; }

bool SingleInstance::tryAcquire()
{
    if (holds_)
        return true;
    QDir().mkpath(QString::fromStdString(folder_));
    lock_ = std::make_unique<QLockFile>(QString::fromStdString(lockPath()));
    // Held for the life of the process: only a dead holder makes it stale.
    lock_->setStaleLockTime(0);
    const QString socket = QString::fromStdString(socketPath());
    if (lock_->tryLock(0)) {
        holds_ = true;
        QLocalServer::removeServer(socket); // left by a copy that died
        server_ = new QLocalServer(this);
        server_->setSocketOptions(QLocalServer::UserAccessOption);
        connect(server_, &QLocalServer::newConnection, this, &SingleInstance::acceptConnections);
        server_->listen(socket); // without it the check still holds, only the raise is lost
        return true;
    }
    const bool heldElsewhere = lock_->error() == QLockFile::LockFailedError;
    lock_.reset();
    if (!heldElsewhere)
        return true; // the lock cannot be made at all: do not keep the program from running
    QLocalSocket client;
    client.connectToServer(socket);
    if (client.waitForConnected(2000)) {
        client.write(kActivate);
        client.waitForBytesWritten(2000);
        client.disconnectFromServer();
        if (client.state() != QLocalSocket::UnconnectedState)
            client.waitForDisconnected(1000);
    }
    return false;
}

void SingleInstance::acceptConnections()
{
    while (QLocalSocket* conn = server_->nextPendingConnection()) {
        connect(conn, &QLocalSocket::disconnected, conn, &QObject::deleteLater);
        connect(conn, &QLocalSocket::readyRead, this, [this, conn] {
            // Only the one request is understood; anything else is dropped.
            if (!conn->canReadLine() && conn->bytesAvailable() < 64)
                return;
            const QByteArray line = conn->readLine(64);
            conn->readAll();
            if (line == kActivate) {
                emit activationRequested();
                if (onActivationRequested)
                    onActivationRequested();
            }
            conn->disconnectFromServer();
        });
    }
}

} // namespace kw::rt

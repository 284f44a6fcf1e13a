#pragma once
// Only one copy of the program runs per user. The first copy holds a lock
// file for the life of the process and listens on a local socket; a second
// copy finds the lock, asks the first through the socket to bring its main
// window forward, and is told to quit. Raising the window is the caller's
// (connect activationRequested).
#include <QObject>

#include <functional>
#include <memory>
#include <string>

class QLocalServer;
class QLockFile;

namespace kw::rt {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // `name` is the program's file description; lock and socket live in
    // `folder` (native), by default the user's runtime folder.
    explicit SingleInstance(std::string name, std::string folder = {}, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True for the first copy, which keeps the lock while this object lives.
    // False when another copy holds it; that copy has been asked to come
    // forward, and this one should quit.
    bool tryAcquire();
    bool holdsLock() const { return holds_; }

    std::string lockPath() const;
    std::string socketPath() const;

    // Called besides the signal, for code that is not a QObject.
    std::function<void()> onActivationRequested;

signals:
    void activationRequested();

private:
    void acceptConnections();

    std::string folder_;
    std::string id_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer* server_ = nullptr;
    bool holds_ = false;
};

} // namespace kw::rt

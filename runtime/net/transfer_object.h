#pragma once
// What the FTP and HTTP client objects share for the transfer programs: the
// last error text, the progress of the running transfer as properties and as
// an event, a method bound to that event by name, Cancel and the time-out.
//
// Methods answer true or false and leave the reason in LastError, so that a
// transfer program can log a failed step and go on. A client is used by one
// thread at a time; Cancel may come from any thread. The Progress signal is
// raised, and a bound method called, on the thread that runs the transfer:
// a transfer run off the interface thread reaches screens through the
// signal (queued), not through a bound method.
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>

#include <curl/curl.h>

#include <atomic>
#include <chrono>
#include <exception>
#include <string>
#include <vector>

namespace kw::rt {

class CurlEasy;

class TransferObject : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString LastError READ lastError)
    Q_PROPERTY(double BytesTransferred READ bytesTransferred)
    Q_PROPERTY(double FileSize READ fileSize)
    Q_PROPERTY(QDateTime StartTime READ startTime)
    Q_PROPERTY(bool Cancelled READ cancelled)
    Q_PROPERTY(int TimeoutSeconds READ timeoutSeconds WRITE setTimeoutSeconds)

public:
    explicit TransferObject(QObject* parent = nullptr);
    ~TransferObject() override;

    QString lastError() const { return lastError_; }
    double bytesTransferred() const { return bytes_; }
    double fileSize() const { return size_; } // 0 while the size is not known
    QDateTime startTime() const { return start_; }
    bool cancelled() const { return cancel_.load(); }
    // No connection, no answer or no byte moving for this long ends a
    // request with a time-out.
    int timeoutSeconds() const { return timeout_; }
    void setTimeoutSeconds(int seconds) { timeout_ = seconds > 0 ? seconds : 1; }

    // Ends the running transfer, or the next one when none runs; that
    // request then fails with "cancelled" and leaves no partial file.
    Q_INVOKABLE void Cancel();
    // Every progress event also calls target.method(bytes, file size,
    // start time, this client) by name. False for an unknown method.
    Q_INVOKABLE bool BindProgress(QObject* target, const QString& method);
    Q_INVOKABLE void UnbindProgress();

signals:
    void Progress(double bytes, double fileSize, const QDateTime& startTime);

protected:
    // Around one request: clears the error, resets the progress and hooks
    // the handle's progress callback (which also checks for Cancel). A
    // request that moves no file (a rename) raises no progress events.
    void beginTransfer(CurlEasy& easy, double knownSize, bool events);
    // After the request: the last progress event; whether it was cancelled
    // (the cancel is then used up).
    bool endTransfer();

    bool succeed();
    bool fail(const std::string& text); // answers false
    // The texts that must never be shown (user name, password); replaced
    // wherever they would appear in LastError.
    void setSecrets(std::vector<std::string> secrets) { secrets_ = std::move(secrets); }
    std::string scrubbed(std::string text) const;

    // A failure raised inside a progress handler, to report after the
    // request; empty when none.
    std::string handlerFailure() const { return handlerFailure_; }

private:
    static int onProgress(void* self, curl_off_t dltotal, curl_off_t dlnow, curl_off_t ultotal, curl_off_t ulnow);
    void report();

    QString lastError_;
    double bytes_ = 0;
    double size_ = 0;
    double reported_ = -1;
    QDateTime start_;
    std::chrono::steady_clock::time_point lastReport_;
    std::atomic<bool> cancel_{false};
    int timeout_ = 30;
    QPointer<QObject> bound_;
    std::string boundMethod_;
    std::string handlerFailure_;
    std::vector<std::string> secrets_;
    bool events_ = true;
};

} // namespace kw::rt

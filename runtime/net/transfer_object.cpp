/*
 * Keeps the progress, cancel and error state around a single libcurl request. beginTransfer resets
 * the state and hooks the callback, libcurl then calls onProgress while data moves, and
 * endTransfer sends a last event if needed and uses up the cancel. Events go out as a signal and,
 * when a method is bound, as a call by name. A failure in that method is stored and stops the
 * transfer through the callback's return value.
 */
#include "runtime/net/transfer_object.h"

#include "runtime/os/curl_easy.h"
#include "runtime/ui/bridge_variant.h"
#include "runtime/ui/object_bridge.h"
#include "runtime/ui/object_ref.h"
#include "runtime/value/codepage.h"
#include "runtime/value/error.h"

#include <vector>

namespace kw::rt {

namespace {
// Often enough for a progress box, seldom enough not to slow a transfer.
constexpr auto kReportEvery = std::chrono::milliseconds(100);
} // namespace

TransferObject::TransferObject(QObject* parent) : QObject(parent) {}

TransferObject::~TransferObject() = default;

void TransferObject::Cancel() { cancel_.store(true); }

bool TransferObject::BindProgress(QObject* target, const QString& method)
{
    const std::string name = fromQString(method);
    // A failed bind leaves the earlier binding in force.
    if (!target || !objectHasMethod(target, name))
        return fail("The progress method " + name + " was not found.");
    bound_ = target;
    boundMethod_ = name;
    return succeed();
}

void TransferObject::UnbindProgress()
{
    bound_.clear();
    boundMethod_.clear();
}

// The cancel flag is deliberately not reset here: clearing it would lose a Cancel given before the
// request began.
void TransferObject::beginTransfer(CurlEasy& easy, double knownSize, bool events)
{
    events_ = events;
    lastError_.clear();
    handlerFailure_.clear();
    bytes_ = 0;
    size_ = knownSize;
    // No byte count equals -1, so the first comparison with a real count finds a difference.
    reported_ = -1;
    start_ = QDateTime::currentDateTime();
    lastReport_ = {};
    CURL* h = easy.get();
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &TransferObject::onProgress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    if (events_)
        report();
}

bool TransferObject::endTransfer()
{
    // Sends the final count if the time limit held it back. A handler that has already failed is
    // not called again.
    if (events_ && bytes_ != reported_ && handlerFailure_.empty())
        report();
    // Reads and clears in one atomic step, so a Cancel from another thread cannot slip in between
    // and be lost.
    return cancel_.exchange(false);
}

bool TransferObject::succeed()
{
    lastError_.clear();
    return true;
}

bool TransferObject::fail(const std::string& text)
{
    lastError_ = toQString(scrubbed(text));
    return false;
}

std::string TransferObject::scrubbed(std::string text) const
{
    for (const std::string& secret : secrets_) {
        // Very short secrets would blank ordinary words; they are not worth it.
        if (secret.size() < 3)
            continue;
        // The search goes on behind the three stars just put in, so the replacement is not scanned
        // again and the loop ends.
        for (size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + 3))
            text.replace(at, secret.size(), "***");
    }
    return text;
}

int TransferObject::onProgress(void* self, curl_off_t dltotal, curl_off_t dlnow, curl_off_t ultotal, curl_off_t ulnow)
{
    auto* t = static_cast<TransferObject*>(self);
    // A result other than 0 makes libcurl abort the request.
    if (t->cancel_.load() || !t->handlerFailure_.empty())
        return 1;
    const bool uploading = ultotal > 0 || ulnow > 0;
    const double now = static_cast<double>(uploading ? ulnow : dlnow);
    const double total = static_cast<double>(uploading ? ultotal : dltotal);
    // libcurl gives 0 for an unknown total; the size passed to beginTransfer then stays.
    if (total > 0)
        t->size_ = total;
    t->bytes_ = now;
    const auto clock = std::chrono::steady_clock::now();
    if (t->events_ && now != t->reported_ && clock - t->lastReport_ >= kReportEvery)
        t->report();
    // Tested again because the handler just called may itself have cancelled or failed.
    return t->cancel_.load() || !t->handlerFailure_.empty() ? 1 : 0;
}

void TransferObject::report()
{
    // Noted before the event goes out, so the 100 ms pause counts from the start of the report,
    // not from the handler's end.
    reported_ = bytes_;
    lastReport_ = std::chrono::steady_clock::now();
    emit Progress(bytes_, size_, start_);
    // The guarded pointer turns null when the target is deleted, so a closed target merely ends
    // the calls.
    if (!bound_ || boundMethod_.empty())
        return;
    // The handler is code kept in data: whatever it throws must not unwind
    // through libcurl, so it ends the transfer and is reported afterwards.
    try {
        std::vector<Value> args{Value::numeric(bytes_), Value::numeric(size_), fromVariant(QVariant(start_)),
                                objectValue(this)};
        callObjectMethod(bound_.data(), boundMethod_, args);
    } catch (const std::exception& e) {
        handlerFailure_ = std::string("The progress method ") + boundMethod_ + " failed: " + e.what();
    }
}

} // namespace kw::rt

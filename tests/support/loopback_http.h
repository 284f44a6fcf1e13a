/*
 * Binds a listening socket, then handles connections one after another on a background thread
 * until the object is destroyed. The constructor finishes the socket setup before the thread
 * starts, so url() is usable at once. The test thread and the serving thread share the recorded
 * requests under a mutex, and destruction ends the accept loop before the remaining sockets are
 * closed.
 */
#pragma once
// An HTTP endpoint on the loopback address that serves from its own thread,
// so that code under test may post to it synchronously from the GUI thread.
// Each request is recorded whole (head and body) and answered with a fixed
// status and body; a silent server reads the request and never answers.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kw::test {

class LoopbackHttp {
public:
    explicit LoopbackHttp(std::string body = "complete!", int status = 200, bool silent = false)
        : body_(std::move(body)), status_(status), silent_(silent)
    {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port; getsockname below reads back which one, for
        // url().
        a.sin_port = 0;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(listener_, 4);
        socklen_t len = sizeof a;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        // Started last, in the constructor body, because serve() uses the listener and members
        // declared after thread_, which are all constructed by now.
        thread_ = std::thread([this] { serve(); });
    }
    ~LoopbackHttp()
    {
        // Set before the shutdown, so the loop ends whether serve() is waiting in accept, which
        // then fails, or is between connections.
        stopping_ = true;
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
        thread_.join();
        // Only after the join may this thread touch open_, which serve() fills without the lock.
        for (const int s : open_)
            ::close(s);
    }
    LoopbackHttp(const LoopbackHttp&) = delete;
    LoopbackHttp& operator=(const LoopbackHttp&) = delete;

    std::string url(const std::string& path = "/") const
    {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // Returns a copy made under the lock, so the caller can inspect it while serve() goes on
    // recording.
    std::vector<std::string> requests() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return requests_;
    }

private:
    void serve()
    {
        while (!stopping_) {
            const int s = ::accept(listener_, nullptr, nullptr);
            if (s < 0)
                return;
            std::string got;
            char buf[4096];
            // npos means the end of the head has not been seen yet, so the total length is still
            // unknown.
            size_t want = std::string::npos;
            while (want == std::string::npos || got.size() < want) {
                const ssize_t n = ::read(s, buf, sizeof buf);
                // End of stream or a read error ends the loop early; whatever arrived is still
                // recorded.
                if (n <= 0)
                    break;
                got.append(buf, static_cast<size_t>(n));
                const size_t head = got.find("\r\n\r\n");
                if (want == std::string::npos && head != std::string::npos) {
                    size_t length = 0;
                    std::string lower = got.substr(0, head);
                    for (char& c : lower)
                        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                    // The head was lowercased to match the header in any case; without the header
                    // the body counts as empty.
                    if (const size_t at = lower.find("content-length:"); at != std::string::npos)
                        length = std::stoul(lower.substr(at + 15));
                    // Head, blank line and body: with the "\r\n\r\n" at offset 34 and a length of
                    // 5, reading stops at 43 bytes.
                    want = head + 4 + length;
                }
            }
            {
                std::lock_guard<std::mutex> lock(mutex_);
                // Recorded before the answer goes out, so a client that has its reply finds its
                // request in requests().
                requests_.push_back(got);
            }
            if (silent_) {
                // Kept open so the client goes on waiting instead of seeing the connection close;
                // the destructor closes it.
                open_.push_back(s);
                continue;
            }
            const std::string answer = "HTTP/1.1 " + std::to_string(status_) + " X\r\nContent-Length: " +
                                       std::to_string(body_.size()) + "\r\nConnection: close\r\n\r\n" + body_;
            (void)!::write(s, answer.data(), answer.size());
            ::close(s);
        }
    }

    std::string body_;
    int status_;
    bool silent_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
    mutable std::mutex mutex_;
    std::vector<std::string> requests_;
    std::vector<int> open_;
};

} // namespace kw::test

// The connection loop of the embedded HTTP server: one reception thread waits for the request
// heads of all open connections, and a worker serves a connection only for one request whose
// head has arrived. See LibraryServer in http_server_internal.h.

#include <netdb.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "util/co/http_server_internal.h"
#include "util/log.h"
#include "util/thread_info.h"

namespace co::http_server {

namespace {

using ReceptionClock = std::chrono::steady_clock;

// A head that has not ended within this many bytes is no request the library would take either
// (its request line and header lines are limited); the connection is closed.
constexpr std::size_t kMaxRequestHeadBytes = 64 * 1024;

void closeConnectionSocket(socket_t sock) {
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
}

// True when `received` holds a whole request head: the library ends a head at the first line that
// is exactly CRLF. `from` is where new bytes begin, so earlier bytes are not searched again.
bool holdsWholeHead(const std::string& received, std::size_t from) {
    const std::size_t start = from >= 2 ? from - 2 : 0;
    return received.find("\n\r\n", start) != std::string::npos;
}

// Waits until the socket is ready for `events`, at most `limit`; false on time-out or error.
bool waitForSocket(socket_t sock, short events, std::chrono::microseconds limit) {
    pollfd entry{sock, events, 0};
    const auto deadline = ReceptionClock::now() + limit;
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - ReceptionClock::now());
        const int ready = ::poll(&entry, 1, static_cast<int>(std::max<i64>(left.count(), 0)));
        if (ready > 0) return true;
        if (ready == 0 || errno != EINTR) return false;
    }
}

void addressOf(socket_t sock, bool peer, std::string& ip, int& port) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    auto* raw = reinterpret_cast<sockaddr*>(&address);
    if ((peer ? ::getpeername(sock, raw, &length) : ::getsockname(sock, raw, &length)) != 0) return;
    char host[NI_MAXHOST] = {};
    if (::getnameinfo(raw, length, host, sizeof host, nullptr, 0, NI_NUMERICHOST) == 0) ip = host;
    if (address.ss_family == AF_INET) port = ntohs(reinterpret_cast<sockaddr_in*>(&address)->sin_port);
    if (address.ss_family == AF_INET6) port = ntohs(reinterpret_cast<sockaddr_in6*>(&address)->sin6_port);
}

// The library's view of a connection during one request: first the bytes the reception has
// received already, then the socket, every wait bounded.
class ConnectionStream final : public httplib::Stream {
public:
    ConnectionStream(socket_t sock, std::string received, std::chrono::microseconds readLimit,
                     std::chrono::microseconds writeLimit)
        : sock_(sock), received_(std::move(received)), readLimit_(readLimit), writeLimit_(writeLimit) {}

    bool is_readable() const override {
        return consumed_ < received_.size() || waitForSocket(sock_, POLLIN, readLimit_);
    }
    bool is_writable() const override { return waitForSocket(sock_, POLLOUT, writeLimit_); }

    ssize_t read(char* ptr, size_t size) override {
        if (consumed_ < received_.size()) {
            const std::size_t count = std::min(size, received_.size() - consumed_);
            std::copy_n(received_.data() + consumed_, count, ptr);
            consumed_ += count;
            return static_cast<ssize_t>(count);
        }
        if (!waitForSocket(sock_, POLLIN, readLimit_)) return -1;
        for (;;) {
            const ssize_t count = ::recv(sock_, ptr, size, 0);
            if (count >= 0 || errno != EINTR) return count;
        }
    }
    ssize_t write(const char* ptr, size_t size) override {
        if (!is_writable()) return -1;
        for (;;) {
            const ssize_t count = ::send(sock_, ptr, size, MSG_NOSIGNAL);
            if (count >= 0 || errno != EINTR) return count;
        }
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override { addressOf(sock_, true, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { addressOf(sock_, false, ip, port); }
    socket_t socket() const override { return sock_; }

    // Bytes received but not read by the library: the start of a pipelined next request.
    std::string takeUnread() { return received_.substr(consumed_); }

private:
    socket_t sock_;
    std::string received_;
    std::size_t consumed_ = 0;
    std::chrono::microseconds readLimit_;
    std::chrono::microseconds writeLimit_;
};

// Runs each job at once on the caller's thread: the library's accept loop enqueues every accepted
// socket, and handing it to the reception never blocks.
class OnAcceptThread final : public httplib::TaskQueue {
public:
    void enqueue(std::function<void()> fn) override { fn(); }
    void shutdown() override {}
};

}  // namespace

// Holds the connections that wait for a request and watches them all with one poll.
class RequestReception {
public:
    using Dispatch = std::function<void(socket_t, std::string, std::size_t)>;

    RequestReception(ConnectionLimits limits, Dispatch dispatch)
        : limits_(limits), dispatch_(std::move(dispatch)), wakeFd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
        thread_ = std::thread([this] {
            setThreadName("HttpReception");
            run();
        });
    }
    ~RequestReception() { stop(); }
    RequestReception(const RequestReception&) = delete;
    RequestReception& operator=(const RequestReception&) = delete;

    // A connection that is to deliver its next request: new from the accept loop, or back from a
    // worker with the bytes of a pipelined request it may have received already.
    void admit(socket_t sock, std::string received, std::size_t requestsLeft, bool fresh) {
        Waiting waiting{sock, std::move(received), requestsLeft, {}, false};
        const auto now = ReceptionClock::now();
        if (fresh || !waiting.received.empty()) {
            waiting.headStarted = true;
            waiting.deadline = now + limits_.requestHead;
        } else {
            waiting.deadline = now + limits_.keepAliveIdle;
        }
        {
            std::lock_guard lock(mutex_);
            if (!stopped_) {
                incoming_.push_back(std::move(waiting));
                wake();
                return;
            }
        }
        closeConnectionSocket(sock);
    }

    // Closes every waiting connection; connections given to admit() later are closed at once.
    void stop() {
        {
            std::lock_guard lock(mutex_);
            if (stopped_) return;
            stopped_ = true;
            wake();
        }
        if (thread_.joinable()) thread_.join();
        for (const Waiting& waiting : incoming_) closeConnectionSocket(waiting.sock);
        incoming_.clear();
        if (wakeFd_ >= 0) ::close(wakeFd_);
        wakeFd_ = -1;
    }

private:
    struct Waiting {
        socket_t sock;
        std::string received;
        std::size_t requestsLeft;
        ReceptionClock::time_point deadline;
        bool headStarted;
    };

    void wake() {
        const u64 one = 1;
        [[maybe_unused]] const ssize_t written = ::write(wakeFd_, &one, sizeof one);
    }

    // Reception thread. Moves the admitted connections in; those whose head is whole already go on.
    bool takeIncoming() {
        std::vector<Waiting> arrived;
        {
            std::lock_guard lock(mutex_);
            if (stopped_) return false;
            arrived.swap(incoming_);
        }
        for (Waiting& waiting : arrived) {
            if (holdsWholeHead(waiting.received, 0)) {
                dispatch_(waiting.sock, std::move(waiting.received), waiting.requestsLeft);
            } else {
                waiting_.push_back(std::move(waiting));
            }
        }
        return true;
    }

    // Reception thread. Reads what the peer has sent; false when the connection leaves the
    // reception (handed to a worker, or closed).
    bool receive(Waiting& waiting, ReceptionClock::time_point now) {
        char buffer[4096];
        const ssize_t count = ::recv(waiting.sock, buffer, sizeof buffer, MSG_DONTWAIT);
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return true;
        if (count <= 0) {
            closeConnectionSocket(waiting.sock);
            return false;
        }
        if (!waiting.headStarted) {
            waiting.headStarted = true;
            waiting.deadline = now + limits_.requestHead;
        }
        const std::size_t from = waiting.received.size();
        waiting.received.append(buffer, static_cast<std::size_t>(count));
        if (holdsWholeHead(waiting.received, from)) {
            dispatch_(waiting.sock, std::move(waiting.received), waiting.requestsLeft);
            return false;
        }
        if (waiting.received.size() > kMaxRequestHeadBytes) {
            log::write(log::Debug, "HttpServer: closing a connection whose request head exceeds {} bytes",
                       kMaxRequestHeadBytes);
            closeConnectionSocket(waiting.sock);
            return false;
        }
        return true;
    }

    void run() {
        std::vector<pollfd> polled;
        while (takeIncoming()) {
            polled.assign(1, pollfd{wakeFd_, POLLIN, 0});
            auto earliest = ReceptionClock::time_point::max();
            for (const Waiting& waiting : waiting_) {
                polled.push_back(pollfd{waiting.sock, POLLIN, 0});
                earliest = std::min(earliest, waiting.deadline);
            }
            int timeout = -1;
            if (!waiting_.empty()) {
                const auto left =
                    std::chrono::ceil<std::chrono::milliseconds>(earliest - ReceptionClock::now()).count();
                timeout = static_cast<int>(std::clamp<i64>(left, 0, 60'000));
            }
            if (::poll(polled.data(), polled.size(), timeout) < 0 && errno != EINTR) {
                log::write(log::Error, "HttpServer: poll failed: {}", errno);
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                continue;
            }
            if (polled[0].revents != 0) {
                u64 count = 0;
                [[maybe_unused]] const ssize_t drained = ::read(wakeFd_, &count, sizeof count);
            }

            const auto now = ReceptionClock::now();
            std::size_t kept = 0;
            for (std::size_t i = 0; i < waiting_.size(); ++i) {
                Waiting& waiting = waiting_[i];
                bool stays = true;
                if (polled[i + 1].revents != 0) stays = receive(waiting, now);
                if (stays && now >= waiting.deadline) {
                    if (waiting.headStarted) {
                        log::write(log::Debug, "HttpServer: closing a connection whose request did not arrive "
                                               "within {} ms", limits_.requestHead.count());
                    }
                    closeConnectionSocket(waiting.sock);
                    stays = false;
                }
                if (stays) {
                    if (kept != i) waiting_[kept] = std::move(waiting);
                    ++kept;
                }
            }
            waiting_.resize(kept);
        }
        for (const Waiting& waiting : waiting_) closeConnectionSocket(waiting.sock);
        waiting_.clear();
    }

    const ConnectionLimits limits_;
    const Dispatch dispatch_;
    int wakeFd_;
    std::thread thread_;

    std::mutex mutex_;
    bool stopped_ = false;
    std::vector<Waiting> incoming_;

    // Reception thread only.
    std::vector<Waiting> waiting_;
};

LibraryServer::LibraryServer() = default;

LibraryServer::~LibraryServer() { stopConnections(); }

void LibraryServer::closeListener() {
    const socket_t listener = svr_sock_.exchange(INVALID_SOCKET);
    if (listener == INVALID_SOCKET) return;
    ::shutdown(listener, SHUT_RDWR);
    ::close(listener);
}

void LibraryServer::startConnections(const ConnectionLimits& limits, std::size_t workers) {
    limits_ = limits;
    // The library announces this in its "Keep-Alive" header; whole seconds, rounded down, so that a
    // client that heeds it never reuses a connection the server has just closed.
    keep_alive_timeout_sec_ = std::chrono::duration_cast<std::chrono::seconds>(limits.keepAliveIdle).count();
    workers_ = std::make_unique<httplib::ThreadPool>(workers);
    reception_ = std::make_unique<RequestReception>(
        limits, [this](socket_t sock, std::string received, std::size_t requestsLeft) {
            // The pool's jobs are copyable functions; the text moves in through a shared holder.
            auto bytes = std::make_shared<std::string>(std::move(received));
            workers_->enqueue([this, sock, bytes, requestsLeft] { serveRequest(sock, std::move(*bytes), requestsLeft); });
        });
    new_task_queue = [] { return new OnAcceptThread; };
}

void LibraryServer::stopConnections() {
    stopping_.store(true);
    // The reception first: nothing is dispatched to the workers once they are shutting down.
    if (reception_) reception_->stop();
    if (workers_) {
        workers_->shutdown();
        workers_.reset();
    }
    reception_.reset();
}

bool LibraryServer::process_and_close_socket(socket_t sock) {
    if (!reception_) {
        closeConnectionSocket(sock);
        return false;
    }
    reception_->admit(sock, {}, keep_alive_max_count_, true);
    return true;
}

void LibraryServer::serveRequest(socket_t sock, std::string received, std::size_t requestsLeft) {
    // The pool's threads have no name of their own; log lines should not show a stale one.
    static thread_local const bool named = (setThreadName("HttpWorker"), true);
    (void)named;
    using std::chrono::microseconds;
    using std::chrono::seconds;
    ConnectionStream stream(sock, std::move(received), limits_.read,
                            seconds(write_timeout_sec_) + microseconds(write_timeout_usec_));
    // As the library does: the last request a connection may make is answered with
    // "Connection: close".
    const bool last = requestsLeft <= 1 || stopping_.load();
    bool closedByPeer = false;
    const bool served = process_request(stream, last, closedByPeer, nullptr);
    if (!served || closedByPeer || last || stopping_.load()) {
        closeConnectionSocket(sock);
        return;
    }
    reception_->admit(sock, stream.takeUnread(), requestsLeft - 1, false);
}

}  // namespace co::http_server

#pragma once
// Helpers of the network tests: a task runner on a thread of its own, plain loopback sockets and
// HTTP servers of the test side.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <future>
#include <optional>
#include <thread>

#include "util/co/coro.h"
#include "util/co/task_runner.h"
#include "util/co/waiter.h"
#include "util/log.h"

namespace net_test {

using namespace std::chrono_literals;

// Generous limits: they only bound a test that has gone wrong.
inline constexpr auto kPatience = 20s;

// A runner polled by a thread of its own, as the main thread polls the program's runners; HTTP
// server route callbacks run there while the test thread acts as the client.
class RunnerThread {
public:
    RunnerThread() {
        std::promise<Shared<co::TaskRunner>> made;
        auto future = made.get_future();
        thread_ = std::thread([this, &made] {
            auto runner = std::make_shared<co::TaskRunner>("test", std::make_shared<Waiter>());
            made.set_value(runner);
            while (!stop_.load()) {
                try {
                    runner->poll();
                } catch (const std::exception& e) {
                    log::write(log::Warn, "test runner: {}", e.what());
                }
                std::unique_lock lock = runner->impl().wakeWaiter->lock();
                runner->impl().wakeWaiter->waitFor(lock, 1000);
            }
        });
        runner_ = future.get();
    }
    ~RunnerThread() {
        stop_.store(true);
        runner_->impl().wakeWaiter->notify();
        runner_.reset();
        thread_.join();
    }
    RunnerThread(const RunnerThread&) = delete;
    RunnerThread& operator=(const RunnerThread&) = delete;

    const Shared<co::TaskRunner>& runner() const { return runner_; }

    // Runs `fn` on the runner's thread and waits for it.
    void run(Func<void()> fn) {
        std::promise<void> done;
        auto future = done.get_future();
        runner_->impl().eventQueue.post([&] {
            fn();
            done.set_value();
        });
        ASSERT_EQ(future.wait_for(kPatience), std::future_status::ready);
    }

    // Runs the task made by `make` on the runner and returns its value.
    template <class T>
    T await(Func<co::Task<T>()> make) {
        std::promise<T> result;
        auto future = result.get_future();
        run([&] {
            runner_->startTask([](Func<co::Task<T>()> make, std::promise<T>& result) -> co::Task<void> {
                result.set_value(co_await make());
            }(std::move(make), result));
        });
        if (future.wait_for(kPatience) != std::future_status::ready) {
            ADD_FAILURE() << "the task did not complete";
            std::abort();
        }
        return future.get();
    }

private:
    std::atomic<bool> stop_{false};
    std::thread thread_;
    Shared<co::TaskRunner> runner_;
};

// A loopback TCP socket bound to a free port, listening (or only bound).
class LoopbackListener {
public:
    explicit LoopbackListener(int backlog = 8, bool listening = true) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        if (listening) {
            EXPECT_EQ(::listen(fd_, backlog), 0);
        }
        socklen_t length = sizeof address;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~LoopbackListener() { close(); }
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    u16 port() const { return port_; }
    int fd() const { return fd_; }
    void close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_ = -1;
    u16 port_ = 0;
};

// A port on which nothing listens (bound a moment ago, then released).
inline u16 closedPort() {
    LoopbackListener probe(8, false);
    return probe.port();
}

// A library server of the test side on 127.0.0.1 and a free port, run on a thread of its own.
template <class Server = httplib::Server>
class LocalServer {
public:
    template <class... Args>
    explicit LocalServer(Args&&... args) : server(std::forward<Args>(args)...) {}
    ~LocalServer() { stop(); }

    void start() {
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        thread_ = std::thread([this] { server.listen_after_bind(); });
    }
    void stop() {
        if (!thread_.joinable()) return;
        // stop() needs the accept loop to run; it starts right after the thread does.
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (!server.is_running() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
        server.stop();
        thread_.join();
    }
    std::string url(std::string_view path, std::string_view scheme = "http") const {
        return std::string(scheme) + "://127.0.0.1:" + std::to_string(port) + std::string(path);
    }

    Server server;
    int port = 0;

private:
    std::thread thread_;
};

}  // namespace net_test

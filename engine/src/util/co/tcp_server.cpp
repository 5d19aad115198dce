#include "util/co/tcp_server.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <optional>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/address_v4.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/system/system_error.hpp>
#include <fmt/format.h>

#include "util/co/coro.h"
#include "util/co/task_runner.h"
#include "util/co/tcp_transfer.h"
#include "util/log.h"

namespace co::tcp_server {

namespace asio = boost::asio;
using asio::ip::tcp;

namespace {

constexpr int kBacklog = 4096;
// Pauses after failed accepts (for example when the process has no descriptors left), so that a
// lasting failure cannot turn the loop into a busy loop.
constexpr u32 kFirstAcceptPauseMs = 10;
constexpr u32 kLongestAcceptPauseMs = 1000;

}  // namespace

struct Connection::Impl {
    tcp::socket socket;
    // The owning server's count of live connections (it may outlive the server).
    Shared<std::atomic<u32>> liveCount;

    Impl(tcp::socket s, Shared<std::atomic<u32>> count) : socket(std::move(s)), liveCount(std::move(count)) {
        if (liveCount) liveCount->fetch_add(1);
    }
    ~Impl() {
        if (liveCount) liveCount->fetch_sub(1);
    }
};

Connection::Connection(uniqptr<Impl> impl) : impl_(std::move(impl)) {}

Connection::~Connection() {
    boost::system::error_code ignored;
    impl_->socket.shutdown(tcp::socket::shutdown_both, ignored);
}

bool Connection::isOpen() const { return impl_->socket.is_open(); }

struct TcpServer::P {
    TaskRunner& runner;
    Func<void(Shared<Connection>&&)> onConnection;
    std::optional<tcp::acceptor> acceptor;
    bool closed = false;
    u32 connectionLimit = kDefaultConnectionLimit;
    Shared<std::atomic<u32>> liveConnections = std::make_shared<std::atomic<u32>>(0);

    explicit P(TaskRunner& r) : runner(r) {}

    // The accept loop holds the state it checks, so a server destroyed while the loop waits in an
    // accept leaves nothing dangling: the loop wakes with the aborted accept, finds the server
    // closed and ends.
    static Task<AsyncResult<>> listen(Shared<P> self, u16 port, Func<void()> onListening, std::string host);

    // The closed socket object stays until the loop has woken: an accept that was aborted but not
    // yet delivered still refers to it, and a cancellation reaching that accept would too.
    void closeListener() {
        closed = true;
        if (!acceptor || !acceptor->is_open()) return;
        boost::system::error_code ec;
        acceptor->close(ec);
        if (ec) log::write(log::Error, "TcpServer: close: {}", ec.message());
    }
};

namespace {

AsyncResult<tcp::acceptor> get_acceptor(asio::io_context& io, const std::string& host, u16 port) {
    try {
        const tcp::endpoint endpoint(asio::ip::make_address_v4(host), port);
        tcp::acceptor acceptor(io);
        acceptor.open(endpoint.protocol());
        acceptor.set_option(asio::socket_base::reuse_address(true));
        acceptor.bind(endpoint);
        acceptor.listen(kBacklog);
        return acceptor;
    } catch (const std::exception& e) {
        return AsyncResult<tcp::acceptor>::error(fmt::format("get_acceptor: {}", e.what()));
    }
}

}  // namespace

Task<AsyncResult<>> TcpServer::P::listen(Shared<P> self, u16 port, Func<void()> onListening, std::string host) {
    if (!self->onConnection) std::abort();
    AsyncResult<tcp::acceptor> made = get_acceptor(self->runner.ioContext(), host, port);
    if (!made) co_return AsyncResult<>::error(made.errorText());
    self->acceptor.emplace(std::move(made).get());
    if (onListening) onListening();

    u32 pauseMs = 0;
    for (;;) {
        if (self->closed || !self->acceptor->is_open()) {
            self->acceptor.reset();
            co_return AsyncResult<>{};
        }
        // A failed accept comes back as a code; only a cancellation of this task raises (at the
        // await), which ends the loop as a cancellation.
        boost::system::error_code ec;
        tcp::socket socket = co_await self->acceptor->async_accept(asio::redirect_error(asio::use_awaitable, ec));
        if (ec == asio::error::operation_aborted) {
            log::write(log::Debug, "TcpServer: listen cancelled");
            continue;
        }
        if (ec) {
            log::write(log::Debug, "TcpServer: failed to accept: {}", ec.message());
            pauseMs = std::clamp(pauseMs * 2, kFirstAcceptPauseMs, kLongestAcceptPauseMs);
            co_await co::delay(pauseMs);
            continue;
        }
        pauseMs = 0;
        if (self->closed) continue;
        if (self->liveConnections->load() >= self->connectionLimit) {
            log::write(log::Warn, "TcpServer: {} connections are open, closing a new one", self->connectionLimit);
            boost::system::error_code ignored;
            socket.shutdown(tcp::socket::shutdown_both, ignored);
            socket.close(ignored);
            continue;
        }
        auto connection =
            std::make_shared<Connection>(std::make_unique<Connection::Impl>(std::move(socket), self->liveConnections));
        try {
            self->onConnection(std::move(connection));
        } catch (const boost::system::system_error& e) {
            log::write(log::Debug, "TcpServer: failed to accept: {}", e.what());
        }
    }
}

TcpServer::TcpServer(TaskRunner& runner) : p_(std::make_shared<P>(runner)) {}

TcpServer::~TcpServer() {
    if (!p_) return;
    p_->closeListener();
    p_->onConnection = nullptr;
}

TcpServer::TcpServer(TcpServer&& other) noexcept : p_(std::move(other.p_)) {}

TcpServer& TcpServer::operator=(TcpServer&& other) noexcept {
    if (this != &other) {
        if (p_) {
            p_->closeListener();
            p_->onConnection = nullptr;
        }
        p_ = std::move(other.p_);
    }
    return *this;
}

void TcpServer::setOnConnection(Func<void(Shared<Connection>&&)> handler) {
    if (p_) p_->onConnection = std::move(handler);
}

void TcpServer::setConnectionLimit(u32 limit) {
    if (p_) p_->connectionLimit = limit;
}

Task<AsyncResult<>> TcpServer::listen(u16 port, Func<void()> onListening, std::string host) {
    return P::listen(p_, port, std::move(onListening), std::move(host));
}

void TcpServer::close() {
    if (p_) p_->closeListener();
}

u16 TcpServer::port() const {
    if (!p_ || !p_->acceptor || !p_->acceptor->is_open()) return 0;
    boost::system::error_code ec;
    const tcp::endpoint endpoint = p_->acceptor->local_endpoint(ec);
    return ec ? 0 : endpoint.port();
}

u32 TcpServer::connectionCount() const { return p_ ? p_->liveConnections->load() : 0; }

Task<AsyncResult<uniqdata<unsigned char>>> connection_read(Connection& connection, u32 size) {
    return tcp_detail::readExactly(connection.impl().socket, size, "TcpServer: Connection: read");
}

Task<AsyncResult<>> connection_write_raw(Connection& connection, std::span<unsigned char> data) {
    return tcp_detail::writeAll(connection.impl().socket, data, {"", "TcpServer: Connection: write"});
}

Task<AsyncResult<>> connection_write(Connection& connection, uniqdata<unsigned char> data) {
    co_return co_await connection_write_raw(connection, data.span());
}

Task<AsyncResult<>> connection_close(Connection& connection) {
    boost::system::error_code ec;
    connection.impl().socket.shutdown(tcp::socket::shutdown_both, ec);
    if (ec) co_return AsyncResult<>::error(fmt::format("TcpServer: Connection: close: {}", ec.message()));
    co_return AsyncResult<>{};
}

}  // namespace co::tcp_server

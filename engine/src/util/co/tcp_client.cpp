#include "util/co/tcp_client.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>
#include <boost/system/system_error.hpp>
#include <fmt/format.h>

#include "util/co/coro.h"
#include "util/co/task_runner.h"
#include "util/network_stats.h"

namespace co::tcp_client {

namespace asio = boost::asio;
using asio::ip::tcp;

struct Connection::Impl {
    tcp::socket socket;
    bool closed = false;

    explicit Impl(tcp::socket s) : socket(std::move(s)) {}
};

Connection::Connection(uniqptr<Impl> impl) : impl_(std::move(impl)) {}

Connection::~Connection() { close(); }

void Connection::close() {
    if (impl_->closed) return;
    impl_->closed = true;
    boost::system::error_code ignored;
    impl_->socket.shutdown(tcp::socket::shutdown_both, ignored);
}

bool Connection::closed() const { return impl_->closed; }

bool Connection::isOpen() const { return impl_->socket.is_open(); }

namespace {

// The resolver and the socket of one connection attempt, shared with the timer that ends the
// attempt when it takes too long.
struct Attempt {
    tcp::resolver resolver;
    tcp::socket socket;
    asio::steady_timer timer;
    bool timedOut = false;

    explicit Attempt(asio::io_context& io) : resolver(io), socket(io), timer(io) {}

    void armTimer(std::chrono::milliseconds limit, const Shared<Attempt>& self) {
        timer.expires_after(limit);
        timer.async_wait([weak = Weak<Attempt>(self)](const boost::system::error_code& ec) {
            if (ec) return;
            Shared<Attempt> attempt = weak.lock();
            if (!attempt) return;
            attempt->timedOut = true;
            attempt->resolver.cancel();
            // Closing (not merely cancelling) also stops the walk through further endpoints.
            boost::system::error_code ignored;
            attempt->socket.close(ignored);
        });
    }
};

}  // namespace

Task<AsyncResult<Shared<Connection>>> connect(TaskRunner& runner, std::string host, u16 port,
                                              std::chrono::milliseconds timeLimit) {
    using Result = AsyncResult<Shared<Connection>>;
    auto attempt = std::make_shared<Attempt>(runner.ioContext());
    attempt->armTimer(timeLimit, attempt);
    struct StopTimer {
        Attempt& attempt;
        ~StopTimer() { attempt.timer.cancel(); }
    } stopTimer{*attempt};

    const auto failed = [&](const boost::system::error_code& ec) {
        return Result::error(attempt->timedOut ? asio::error::make_error_code(asio::error::timed_out).message()
                                               : ec.message());
    };
    try {
        boost::system::error_code ec;
        const std::string service = fmt::format("{}", port);
        tcp::resolver::results_type endpoints = co_await attempt->resolver.async_resolve(
            host, service, asio::redirect_error(asio::use_awaitable, ec));
        if (ec || attempt->timedOut) co_return failed(ec);
        co_await asio::async_connect(attempt->socket, endpoints, asio::redirect_error(asio::use_awaitable, ec));
        if (ec || attempt->timedOut) co_return failed(ec);
        co_return std::make_shared<Connection>(std::make_unique<Connection::Impl>(std::move(attempt->socket)));
    } catch (const boost::system::system_error& e) {
        co_return failed(e.code());
    } catch (const std::exception& e) {
        co_return Result::error(fmt::format("TcpClient: connect: {}", e.what()));
    }
}

Task<AsyncResult<uniqdata<unsigned char>>> connection_read(Connection& connection, u32 size) {
    using Result = AsyncResult<uniqdata<unsigned char>>;
    try {
        auto buffer = uniqdata<unsigned char>::allocate(size);
        if (size == 0) co_return std::move(buffer);
        boost::system::error_code ec;
        const std::size_t count =
            co_await asio::async_read(connection.impl().socket, asio::buffer(buffer.data(), buffer.size()),
                                      asio::redirect_error(asio::use_awaitable, ec));
        if (ec) co_return Result::error(fmt::format("TcpClient: connection_read: {}", ec.message()));
        if (count != size) {
            co_return Result::error(fmt::format("TcpClient: connection_read: res({}) != size({})", count, size));
        }
        networking::totalBytesReceived.fetch_add(size);
        co_return std::move(buffer);
    } catch (const boost::system::system_error& e) {
        co_return Result::error(fmt::format("TcpClient: connection_read: {}", e.code().message()));
    } catch (const std::exception& e) {
        co_return Result::error(fmt::format("TcpClient: connection_read: {}", e.what()));
    }
}

Task<AsyncResult<>> connection_write(Connection& connection, uniqdata<unsigned char> data) {
    try {
        boost::system::error_code ec;
        const std::size_t count =
            co_await asio::async_write(connection.impl().socket, asio::buffer(data.data(), data.size()),
                                       asio::redirect_error(asio::use_awaitable, ec));
        if (ec) co_return AsyncResult<>::error(fmt::format("TcpClient: connection_write: {}", ec.message()));
        if (count != data.size()) {
            co_return AsyncResult<>::error(
                fmt::format("tcp_client: connection_write: res({}) != size({})", count, data.size()));
        }
        networking::totalBytesSent.fetch_add(data.size());
        co_return AsyncResult<>{};
    } catch (const boost::system::system_error& e) {
        co_return AsyncResult<>::error(fmt::format("TcpClient: connection_write: {}", e.code().message()));
    } catch (const std::exception& e) {
        co_return AsyncResult<>::error(fmt::format("TcpClient: connection_write: {}", e.what()));
    }
}

}  // namespace co::tcp_client

#include "util/co/tcp_client.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/system/system_error.hpp>
#include <fmt/format.h>

#include "util/co/coro.h"
#include "util/co/task_runner.h"
#include "util/co/tcp_transfer.h"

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
    return tcp_detail::readExactly(connection.impl().socket, size, "TcpClient: connection_read");
}

Task<AsyncResult<>> connection_write(Connection& connection, uniqdata<unsigned char> data) {
    // The buffer is owned by this frame while the write runs. The texts are a named local:
    // g++ 12 destroys class temporaries inside a co_await expression twice.
    tcp_detail::WriteTexts texts{"TcpClient: connection_write", "tcp_client: connection_write"};
    co_return co_await tcp_detail::writeAll(connection.impl().socket, data.span(), std::move(texts));
}

}  // namespace co::tcp_client

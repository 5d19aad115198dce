#pragma once
// co::tcp_server: accepts TCP connections on a port and exchanges blocks of bytes with each peer.
//
//   co::tcp_server::TcpServer server(runner);
//   server.setOnConnection([&](Shared<co::tcp_server::Connection>&& peer) {
//       runner.startTask(servePeer(std::move(peer)));   // the handler must not block
//   });
//   AsyncResult<> ended = co_await server.listen(42042, [] { /* listening now */ });
//
// The listening socket, the accept loop and every connection live on the event loop of the runner
// given at construction; everything here is used from that runner's thread and takes no lock.
// Framing belongs to the users. Successful reads and writes add to networking::totalBytesReceived
// and networking::totalBytesSent.

#include <span>
#include <string>

#include "util/co/task.h"
#include "util/expected.h"
#include "util/types.h"
#include "util/uniqdata.h"

namespace co {
class TaskRunner;
}

namespace co::tcp_server {

// How many accepted connections may be alive at once unless the owner sets another limit; a peer
// that connects beyond it is accepted and closed at once.
inline constexpr u32 kDefaultConnectionLimit = 128;

// One accepted peer, always held through Shared<Connection>. When the last owner lets go, the
// socket is shut down in both directions and closed.
class Connection {
public:
    struct Impl;

    explicit Connection(uniqptr<Impl> impl);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // True while the socket's descriptor is open.
    bool isOpen() const;
    Impl& impl() { return *impl_; }

private:
    uniqptr<Impl> impl_;
};

class TcpServer {
public:
    struct P;

    explicit TcpServer(TaskRunner& runner);
    // Closes the listening socket (a running accept loop then ends on its own) and destroys the
    // handler; connections already handed out are not touched.
    ~TcpServer();
    TcpServer(TcpServer&& other) noexcept;
    TcpServer& operator=(TcpServer&& other) noexcept;
    TcpServer(const TcpServer&) = delete;
    TcpServer& operator=(const TcpServer&) = delete;

    // Replaces the connection handler. It runs inline in the accept loop, so it must not block.
    void setOnConnection(Func<void(Shared<Connection>&&)> handler);
    // Connections alive at once; see kDefaultConnectionLimit.
    void setConnectionLimit(u32 limit);

    // Binds host:port (every IPv4 interface by default; port 0 picks a free port, see port()) with
    // SO_REUSEADDR and a backlog of 4096, calls `onListening` (may be empty) once, then accepts
    // until close(). A failure to bind completes at once with "get_acceptor: {}". Installing no
    // handler before is a programming error that aborts the process. Cancelling the awaiting task
    // ends the loop with the cancellation.
    Task<AsyncResult<>> listen(u16 port, Func<void()> onListening, std::string host = "0.0.0.0");
    // Marks the server closed (for good) and closes the listening socket.
    void close();

    // The port the listening socket is bound to; 0 while there is none.
    u16 port() const;
    // Accepted connections that are still alive.
    u32 connectionCount() const;

private:
    Shared<P> p_;
};

// Reads exactly `size` bytes ("TcpServer: Connection: read: {}" on failure).
Task<AsyncResult<uniqdata<unsigned char>>> connection_read(Connection& connection, u32 size);
// Writes the whole buffer; the same results as connection_write_raw. The buffer is freed when the
// task ends.
Task<AsyncResult<>> connection_write(Connection& connection, uniqdata<unsigned char> data);
// Writes the caller's bytes without copying them; they must stay alive and unchanged until the
// task completes. A socket error completes with the system's message alone.
Task<AsyncResult<>> connection_write_raw(Connection& connection, std::span<unsigned char> data);
// Shuts both directions down; the socket stays open until the Connection is destroyed.
Task<AsyncResult<>> connection_close(Connection& connection);

}  // namespace co::tcp_server

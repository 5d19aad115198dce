#pragma once
// co::tcp_client: outgoing TCP connections for the engine's coroutines.
//
//   auto connected = co_await co::tcp_client::connect(runner, "192.168.1.20", 42042);
//   if (!connected) return AsyncResult<>::error(connected.errorText());
//   Shared<co::tcp_client::Connection> peer = std::move(connected).get();
//   auto header = co_await co::tcp_client::connection_read(*peer, 14);   // exactly 14 bytes
//   co_await co::tcp_client::connection_write(*peer, std::move(packet));  // the whole buffer
//
// Everything runs on the event loop of the runner that connected; a Connection must be used only
// from coroutines on that runner. Failures (system errors, standard exceptions) come back as error
// texts; a failure does not close the connection. At most one read and one write may be in flight
// on a connection at a time. Successful reads and writes add to networking::totalBytesReceived and
// networking::totalBytesSent.

#include <chrono>
#include <string>

#include "util/co/task.h"
#include "util/expected.h"
#include "util/types.h"
#include "util/uniqdata.h"

namespace co {
class TaskRunner;
}

namespace co::tcp_client {

// How long a connection attempt may take, name resolution included, unless the caller gives a
// limit of its own. The system's own limit is about two minutes.
inline constexpr std::chrono::milliseconds kConnectTimeLimit{20'000};

class Connection {
public:
    struct Impl;

    explicit Connection(uniqptr<Impl> impl);
    // Closes (as close() does) and then releases the socket.
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Shuts both directions down once, ignoring failures; a pending read then ends with the
    // end-of-file error. The descriptor stays open until the Connection is destroyed. Runner
    // thread only.
    void close();
    bool closed() const;
    // True while the socket's descriptor is open.
    bool isOpen() const;
    Impl& impl() { return *impl_; }

private:
    uniqptr<Impl> impl_;
};

// Resolves the host (a name or a literal address) and connects to the first resolved endpoint that
// accepts. A system error completes with its message alone; an attempt that takes longer than
// `timeLimit` completes with the message of "timed out".
Task<AsyncResult<Shared<Connection>>> connect(TaskRunner& runner, std::string host, u16 port,
                                              std::chrono::milliseconds timeLimit = kConnectTimeLimit);

// Reads exactly `size` bytes ("TcpClient: connection_read: {}" on failure; bytes that arrived
// before a failure are dropped).
Task<AsyncResult<uniqdata<unsigned char>>> connection_read(Connection& connection, u32 size);

// Writes the whole buffer ("TcpClient: connection_write: {}" on failure). The buffer is freed when
// the task ends.
Task<AsyncResult<>> connection_write(Connection& connection, uniqdata<unsigned char> data);

}  // namespace co::tcp_client

#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "net_test_support.h"
#include "util/co/co_test_support.h"
#include "util/co/coro.h"
#include "util/co/tcp_client.h"
#include "util/co/tcp_server.h"
#include "util/co/watcher.h"
#include "util/network_stats.h"

namespace {

using ClientConnection = co::tcp_client::Connection;
using ServerConnection = co::tcp_server::Connection;
using Bytes = uniqdata<unsigned char>;

Bytes payloadOf(std::string_view text) {
    return Bytes::copyOf(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

std::string textOf(const Bytes& bytes) { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// The coroutines below own the connection they work on, so a test that ends early leaves no task
// with a dangling reference.
co::Task<AsyncResult<Bytes>> clientRead(Shared<ClientConnection> c, u32 size) {
    co_return co_await co::tcp_client::connection_read(*c, size);
}
co::Task<AsyncResult<>> clientWrite(Shared<ClientConnection> c, std::string text) {
    co_return co_await co::tcp_client::connection_write(*c, payloadOf(text));
}
co::Task<AsyncResult<Bytes>> serverRead(Shared<ServerConnection> c, u32 size) {
    co_return co_await co::tcp_server::connection_read(*c, size);
}
co::Task<AsyncResult<>> serverWrite(Shared<ServerConnection> c, std::string text) {
    co_return co_await co::tcp_server::connection_write(*c, payloadOf(text));
}

// Echoes blocks of five bytes until the peer goes; the last read's error is kept.
co::Task<void> echoFives(Shared<ServerConnection> c, Shared<std::string> lastError) {
    for (;;) {
        AsyncResult<Bytes> block = co_await co::tcp_server::connection_read(*c, 5);
        if (!block) {
            *lastError = block.errorText();
            co_return;
        }
        AsyncResult<> echoed = co_await co::tcp_server::connection_write(*c, std::move(block).get());
        if (!echoed) co_return;
    }
}

class TcpTest : public ::testing::Test {
protected:
    Shared<co::TaskRunner> runner = std::make_shared<co::TaskRunner>("main", std::make_shared<Waiter>());
    WatcherMaster scope;
    std::vector<Shared<ServerConnection>> accepted;

    void TearDown() override {
        scope.cancelAll();
        runner->poll();
        accepted.clear();
    }

    bool pollFor(const std::function<bool()>& done) { return co_test::pollUntil(*runner, done, net_test::kPatience); }

    // Starts the task under the test's scope; the value appears in the returned slot.
    template <class T>
    Shared<std::optional<T>> start(co::Task<T> task) {
        auto out = std::make_shared<std::optional<T>>();
        co::TaskRunner::spawn(runner, scope, [](co::Task<T> task, Shared<std::optional<T>> out) -> co::Task<void> {
            out->emplace(co_await std::move(task));
        }(std::move(task), out));
        return out;
    }

    template <class T>
    T run(co::Task<T> task) {
        Shared<std::optional<T>> out = start(std::move(task));
        EXPECT_TRUE(pollFor([&] { return out->has_value(); }));
        return std::move(**out);
    }

    Shared<ClientConnection> connect(u16 port, std::string host = "127.0.0.1") {
        AsyncResult<Shared<ClientConnection>> connected = run(co::tcp_client::connect(*runner, std::move(host), port));
        EXPECT_TRUE(connected) << connected.errorText();
        return connected ? std::move(connected).get() : nullptr;
    }

    // Listens on a free loopback port; accepted connections go to `accepted` unless a handler is
    // given. Returns the slot of listen's result.
    Shared<std::optional<AsyncResult<>>> listen(co::tcp_server::TcpServer& server,
                                                Func<void(Shared<ServerConnection>&&)> handler = nullptr) {
        if (!handler) handler = [this](Shared<ServerConnection>&& c) { accepted.push_back(std::move(c)); };
        server.setOnConnection(std::move(handler));
        auto result = start(server.listen(0, nullptr, "127.0.0.1"));
        EXPECT_TRUE(pollFor([&] { return server.port() != 0 || result->has_value(); }));
        return result;
    }
};

class TcpClient : public TcpTest {};
class TcpServer : public TcpTest {};

TEST_F(TcpClient, EchoesWithExactReadsAndCountsTheBytes) {
    co::tcp_server::TcpServer server(*runner);
    auto serverEnd = std::make_shared<std::string>();
    listen(server, [&](Shared<ServerConnection>&& c) {
        co::TaskRunner::spawn(runner, scope, echoFives(std::move(c), serverEnd));
    });
    Shared<ClientConnection> client = connect(server.port());
    ASSERT_TRUE(client);

    const u64 receivedBefore = networking::totalBytesReceived.load();
    const u64 sentBefore = networking::totalBytesSent.load();
    ASSERT_TRUE(run(clientWrite(client, "helloworld!")));
    AsyncResult<Bytes> first = run(clientRead(client, 3));
    AsyncResult<Bytes> rest = run(clientRead(client, 7));
    ASSERT_TRUE(first && rest);
    EXPECT_EQ(textOf(first.get()) + textOf(rest.get()), "helloworld");
    // Client: 11 sent, 10 received; server: 10 received, 10 sent.
    EXPECT_EQ(networking::totalBytesSent.load() - sentBefore, 21u);
    EXPECT_EQ(networking::totalBytesReceived.load() - receivedBefore, 20u);

    // The leftover byte never makes a block of five: closing ends the server's read with EOF.
    client->close();
    EXPECT_TRUE(client->closed());
    ASSERT_TRUE(pollFor([&] { return !serverEnd->empty(); }));
    EXPECT_EQ(*serverEnd, "TcpServer: Connection: read: End of file");
}

TEST_F(TcpClient, ReadOfZeroBytesSucceedsAtOnceAndCountsNothing) {
    co::tcp_server::TcpServer server(*runner);
    listen(server);
    Shared<ClientConnection> client = connect(server.port());
    ASSERT_TRUE(client);
    const u64 before = networking::totalBytesReceived.load();
    AsyncResult<Bytes> none = run(clientRead(client, 0));
    ASSERT_TRUE(none);
    EXPECT_EQ(none.get().data(), nullptr);
    EXPECT_EQ(networking::totalBytesReceived.load(), before);
}

// The peer sends 10 bytes and closes while 14 are read: the 10 are lost with the error.
TEST_F(TcpClient, PeerClosingEarlyEndsTheReadWithEndOfFile) {
    co::tcp_server::TcpServer server(*runner);
    listen(server);
    Shared<ClientConnection> client = connect(server.port());
    ASSERT_TRUE(client);
    ASSERT_TRUE(pollFor([&] { return !accepted.empty(); }));
    Shared<ServerConnection> peer = std::move(accepted.front());
    accepted.clear();
    ASSERT_TRUE(run(serverWrite(peer, "0123456789")));
    peer.reset();  // the last owner: shut down and closed

    AsyncResult<Bytes> read = run(clientRead(client, 14));
    EXPECT_EQ(read.errorText(), "TcpClient: connection_read: End of file");
}

TEST_F(TcpClient, ARefusedConnectionReportsTheSystemMessageAlone) {
    AsyncResult<Shared<ClientConnection>> refused =
        run(co::tcp_client::connect(*runner, "127.0.0.1", net_test::closedPort()));
    EXPECT_EQ(refused.errorText(), "Connection refused");
}

// "localhost" may resolve to ::1 first; the server listens on IPv4 only, so the attempt must go
// on to the next address.
TEST_F(TcpClient, TriesTheResolvedAddressesInTurn) {
    co::tcp_server::TcpServer server(*runner);
    listen(server);
    Shared<ClientConnection> client = connect(server.port(), "localhost");
    ASSERT_TRUE(client);
    EXPECT_TRUE(pollFor([&] { return !accepted.empty(); }));
}

// A listener whose accept queue is full drops new handshakes; the attempt then ends at the limit
// instead of the system's two minutes.
TEST_F(TcpClient, ConnectAttemptsEndAtTheirTimeLimit) {
    net_test::LoopbackListener full(0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(full.port());
    std::vector<int> fillers;
    for (int i = 0; i < 4; ++i) {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        fillers.push_back(fd);
    }
    const auto start = co_test::Clock::now();
    AsyncResult<Shared<ClientConnection>> attempt =
        run(co::tcp_client::connect(*runner, "127.0.0.1", full.port(), std::chrono::milliseconds(300)));
    for (int fd : fillers) ::close(fd);
    EXPECT_EQ(attempt.errorText(), "Connection timed out");
    EXPECT_GE(co_test::msSince(start), 300);
}

TEST_F(TcpClient, CancellingTheAwaitingTaskEndsAPendingReadWithAnErrorResult) {
    co::tcp_server::TcpServer server(*runner);
    listen(server);
    Shared<ClientConnection> client = connect(server.port());
    ASSERT_TRUE(client);
    auto read = start(clientRead(client, 4));
    runner->poll();
    ASSERT_FALSE(read->has_value());
    scope.cancelAll();
    ASSERT_TRUE(pollFor([&] { return read->has_value(); }));
    EXPECT_EQ((*read)->errorText(), "TcpClient: connection_read: Operation canceled");
}

TEST_F(TcpClient, CloseEndsAPendingReadAndCanBeRepeated) {
    co::tcp_server::TcpServer server(*runner);
    listen(server);
    Shared<ClientConnection> client = connect(server.port());
    ASSERT_TRUE(client);
    auto read = start(clientRead(client, 4));
    runner->poll();
    client->close();
    client->close();
    ASSERT_TRUE(pollFor([&] { return read->has_value(); }));
    EXPECT_EQ((*read)->errorText(), "TcpClient: connection_read: End of file");
    EXPECT_TRUE(client->isOpen()) << "the descriptor stays open until the connection goes";
    EXPECT_FALSE(run(clientWrite(client, "late")));
}

TEST_F(TcpServer, APortInUseFailsAtOnceWithoutCallingAnything) {
    net_test::LoopbackListener taken;
    co::tcp_server::TcpServer server(*runner);
    bool handled = false, listening = false;
    server.setOnConnection([&](Shared<ServerConnection>&&) { handled = true; });
    AsyncResult<> result = run(server.listen(taken.port(), [&] { listening = true; }, "127.0.0.1"));
    EXPECT_TRUE(startsWith(result.errorText(), "get_acceptor: ")) << result.errorText();
    EXPECT_NE(result.errorText().find("Address already in use"), std::string::npos);
    EXPECT_FALSE(listening);
    EXPECT_FALSE(handled);
    EXPECT_EQ(server.port(), 0);
}

TEST_F(TcpServer, CloseWhileAcceptingEndsListenWithSuccess) {
    co_test::LogCapture logs;
    co::tcp_server::TcpServer server(*runner);
    bool listening = false;
    server.setOnConnection([](Shared<ServerConnection>&&) {});
    auto result = start(server.listen(0, [&] { listening = true; }, "127.0.0.1"));
    runner->poll();
    EXPECT_TRUE(listening);
    server.close();
    ASSERT_TRUE(pollFor([&] { return result->has_value(); }));
    EXPECT_TRUE(**result);
    EXPECT_NE(logs.take().find("TcpServer: listen cancelled"), std::string::npos);
}

// A closed server stays closed: a later listen binds and reports listening, then ends at once
// without accepting and without leaving a socket that nobody accepts on.
TEST_F(TcpServer, AServerClosedBeforeListenAcceptsNothing) {
    co::tcp_server::TcpServer server(*runner);
    server.close();
    bool listening = false;
    server.setOnConnection([](Shared<ServerConnection>&&) { ADD_FAILURE() << "nothing is accepted"; });
    AsyncResult<> result = run(server.listen(0, [&] { listening = true; }, "127.0.0.1"));
    EXPECT_TRUE(result);
    EXPECT_TRUE(listening);
    EXPECT_EQ(server.port(), 0);
}

// A server that closed its connections first leaves them in TIME_WAIT; a new server can still
// bind the port.
TEST_F(TcpServer, ANewServerCanListenOnThePortOfOneJustClosed) {
    u16 port = 0;
    {
        co::tcp_server::TcpServer first(*runner);
        listen(first);
        port = first.port();
        Shared<ClientConnection> client = connect(port);
        ASSERT_TRUE(pollFor([&] { return !accepted.empty(); }));
        accepted.clear();  // the server side closes first
        EXPECT_FALSE(run(clientRead(client, 1)));
        first.close();
    }
    co::tcp_server::TcpServer second(*runner);
    second.setOnConnection([](Shared<ServerConnection>&&) {});
    auto result = start(second.listen(port, nullptr, "127.0.0.1"));
    ASSERT_TRUE(pollFor([&] { return second.port() == port || result->has_value(); }));
    EXPECT_EQ(second.port(), port);
    second.close();
    ASSERT_TRUE(pollFor([&] { return result->has_value(); }));
    EXPECT_TRUE(**result);
}

TEST_F(TcpServer, AConnectionNobodyKeepsIsClosedAtOnce) {
    co::tcp_server::TcpServer server(*runner);
    listen(server, [](Shared<ServerConnection>&&) {});
    Shared<ClientConnection> client = connect(server.port());
    ASSERT_TRUE(client);
    EXPECT_EQ(run(clientRead(client, 1)).errorText(), "TcpClient: connection_read: End of file");
    EXPECT_EQ(server.connectionCount(), 0u);
}

TEST_F(TcpServer, ReadsTakeExactlyWhatIsAskedAndLeaveTheRest) {
    co::tcp_server::TcpServer server(*runner);
    listen(server);
    Shared<ClientConnection> client = connect(server.port());
    ASSERT_TRUE(pollFor([&] { return !accepted.empty(); }));
    Shared<ServerConnection> peer = accepted.front();
    ASSERT_TRUE(run(clientWrite(client, "ABCDEFGHIJKLMNOPQRST")));
    EXPECT_EQ(textOf(run(serverRead(peer, 14)).get()), "ABCDEFGHIJKLMN");
    EXPECT_EQ(textOf(run(serverRead(peer, 6)).get()), "OPQRST");
    const u64 before = networking::totalBytesReceived.load();
    EXPECT_EQ(run(serverRead(peer, 0)).get().size(), 0u);
    EXPECT_TRUE(run(serverWrite(peer, "")));
    EXPECT_EQ(networking::totalBytesReceived.load(), before);

    auto pending = start(serverRead(peer, 4));
    runner->poll();
    scope.cancelAll();
    ASSERT_TRUE(pollFor([&] { return pending->has_value(); }));
    EXPECT_EQ((*pending)->errorText(), "TcpServer: Connection: read: Operation canceled");
}

TEST_F(TcpServer, AWriteAfterThePeerHasResetReportsTheSystemMessageAlone) {
    co::tcp_server::TcpServer server(*runner);
    listen(server);
    const int raw = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(server.port());
    ASSERT_EQ(::connect(raw, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_TRUE(pollFor([&] { return !accepted.empty(); }));
    const linger abort{1, 0};
    ::setsockopt(raw, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
    ::close(raw);  // sends a reset

    AsyncResult<> written = AsyncResult<>{};
    for (int i = 0; i < 100 && written; ++i) written = run(serverWrite(accepted.front(), std::string(1024, 'x')));
    ASSERT_FALSE(written);
    EXPECT_TRUE(written.errorText() == "Connection reset by peer" || written.errorText() == "Broken pipe")
        << written.errorText();
}

// Peers beyond the limit are accepted and closed at once; the ones already open stay.
TEST_F(TcpServer, PeersBeyondTheConnectionLimitAreTurnedAway) {
    co::tcp_server::TcpServer server(*runner);
    server.setConnectionLimit(1);
    listen(server);
    Shared<ClientConnection> first = connect(server.port());
    ASSERT_TRUE(pollFor([&] { return accepted.size() == 1; }));
    Shared<ClientConnection> second = connect(server.port());
    EXPECT_EQ(run(clientRead(second, 1)).errorText(), "TcpClient: connection_read: End of file");
    EXPECT_EQ(accepted.size(), 1u);
    EXPECT_EQ(server.connectionCount(), 1u);
    ASSERT_TRUE(run(serverWrite(accepted.front(), "still here")));
    EXPECT_EQ(textOf(run(clientRead(first, 10)).get()), "still here");
}

// The loop holds its own state: destroying the server while an accept waits ends the loop
// cleanly, and cancelling the task that awaits listen ends it without spinning.
TEST_F(TcpServer, DestroyingOrCancellingEndsTheAcceptLoop) {
    Shared<std::optional<AsyncResult<>>> afterDestruction;
    {
        co::tcp_server::TcpServer server(*runner);
        afterDestruction = listen(server);
    }
    ASSERT_TRUE(pollFor([&] { return afterDestruction->has_value(); }));
    EXPECT_TRUE(**afterDestruction);

    co::tcp_server::TcpServer server(*runner);
    auto cancelled = listen(server);
    runner->poll();
    scope.cancelAll();
    EXPECT_TRUE(pollFor([&] { return !runner->poll(); }));
    EXPECT_FALSE(cancelled->has_value()) << "a cancelled task ends with the cancellation";
}

}  // namespace

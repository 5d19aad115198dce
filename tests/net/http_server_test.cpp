#include <poll.h>

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio/error.hpp>
#include <boost/system/system_error.hpp>

#include "net_test_support.h"
#include "util/co/co_test_support.h"
#include "util/co/coro.h"
#include "util/co/http_server.h"
#include "util/programdata/program_data_file.h"
#include "util/programdata/test_archive.h"
#include "support/test_paths.h"

namespace {

using namespace std::chrono_literals;
using co::http_server::ChunkRequest;
using co::http_server::HttpServer;
using co::http_server::RouteContext;

constexpr const char* kServerName = "Test server";
constexpr const char* kTemplate = "<p>{TITLE}|{CONTENT}|{SUBTEXT}</p>";

std::string errorPageFor(int status, const char* reason) {
    return "<p>" + std::to_string(status) + "|" + reason + "|" + kServerName + "</p>";
}

uniqdata<unsigned char> bytesOf(std::string_view text) {
    return uniqdata<unsigned char>::copyOf(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

// A plain loopback connection, for what the library's client will not do: trickle a request,
// stall it, idle between requests or pipeline them.
class RawConnection {
public:
    explicit RawConnection(u16 port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(port);
        EXPECT_EQ(::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    }
    ~RawConnection() { ::close(fd_); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    // False once the server has closed the connection.
    bool send(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (sent <= 0) return false;
            bytes.remove_prefix(static_cast<std::size_t>(sent));
        }
        return true;
    }
    // Reads until `marker` has arrived; false when the connection ends first.
    bool readUntil(std::string_view marker) {
        while (received.find(marker) == std::string::npos) {
            if (!readSome()) return false;
        }
        return true;
    }
    // Reads until the server closes the connection; false when it stays open too long.
    bool readUntilClosed() {
        while (readSome()) {
        }
        return closed_;
    }
    // True when the server has sent something or closed the connection, without waiting.
    bool hasNews() const {
        pollfd entry{fd_, POLLIN, 0};
        return ::poll(&entry, 1, 0) != 0;
    }

    std::string received;

private:
    bool readSome() {
        pollfd entry{fd_, POLLIN, 0};
        const int patienceMs = std::chrono::duration_cast<std::chrono::milliseconds>(net_test::kPatience).count();
        if (::poll(&entry, 1, patienceMs) <= 0) return false;
        char buffer[4096];
        const ssize_t count = ::recv(fd_, buffer, sizeof buffer, 0);
        if (count <= 0) {
            closed_ = true;
            return false;
        }
        received.append(buffer, static_cast<std::size_t>(count));
        return true;
    }

    int fd_ = -1;
    bool closed_ = false;
};

std::size_t occurrences(std::string_view text, std::string_view part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// A server on the runner of a thread of its own, serving a test archive; the test thread is the
// client.
class HttpServerTest : public ArchiveFixture {
protected:
    void SetUp() override {
        add("http_server/error_handler.html", test_archive::bytesOf(kTemplate));
        add("http_server/player/index.html", test_archive::bytesOf("<html>player</html>"));
        add("http_server/player/js/index.html", test_archive::bytesOf("js index"));
        add("http_server/player/a/b.js", test_archive::bytesOf("var b;"));
        add("http_server/player/style.CSS", test_archive::bytesOf("body{}"));
        add("http_server/player/data.bin2", test_archive::bytesOf("\x01\x02"));
        add("http_server/player/empty.txt", {});
        open();
    }
    void TearDown() override {
        destroyServer();
        ArchiveFixture::TearDown();
    }

    HttpServer& makeServer() {
        server.emplace(runner.runner(), kServerName);
        return *server;
    }
    // Listens on a free loopback port.
    void listen() {
        AsyncResult<> listening = runner.await<AsyncResult<>>([this] { return server->listen(0, "127.0.0.1"); });
        ASSERT_TRUE(listening) << listening.errorText();
        client.emplace("127.0.0.1", server->port());
        client->set_read_timeout(net_test::kPatience);
    }
    // Destroys the server on the runner's thread, as its owners do.
    void destroyServer() {
        if (server) runner.run([this] { server.reset(); });
    }

    net_test::RunnerThread runner;
    std::optional<HttpServer> server;
    std::optional<httplib::Client> client;
};

TEST_F(HttpServerTest, ServesArchiveFilesWithTheirMediaTypes) {
    makeServer().set_programdata_dir("http_server/player");
    listen();
    struct Case {
        const char* path;
        int status;
        std::string body;
        const char* type;
    };
    const Case cases[] = {
        {"/", 200, "<html>player</html>", "text/html"},
        {"/js/", 200, "js index", "text/html"},
        {"/a/b.js", 200, "var b;", "text/javascript"},
        {"//a//b.js", 200, "var b;", "text/javascript"},
        {"/style.CSS", 200, "body{}", "text/css"},
        {"/data.bin2", 200, "\x01\x02", "application/octet-stream"},
        {"/empty.txt", 200, "", "text/plain"},
        {"/missing.html", 404, errorPageFor(404, "Not Found"), "text/html"},
        // Paths that climb out of the directory are refused, whatever the archive holds.
        {"/a/../b.js", 404, errorPageFor(404, "Not Found"), "text/html"},
        {"/js/..", 404, errorPageFor(404, "Not Found"), "text/html"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        httplib::Result result = client->Get(c.path);
        ASSERT_TRUE(result) << httplib::to_string(result.error());
        EXPECT_EQ(result->status, c.status);
        EXPECT_EQ(result->body, c.body);
        EXPECT_EQ(result->get_header_value("Content-Type"), c.type);
    }
    httplib::Result posted = client->Post("/a/b.js", "ignored", "text/plain");
    ASSERT_TRUE(posted);
    EXPECT_EQ(posted->status, 200);
    EXPECT_EQ(posted->body, "var b;");
}

TEST_F(HttpServerTest, RoutedPathsSkipTheStaticFiles) {
    HttpServer& s = makeServer();
    std::atomic<ThreadId> callbackThread{0};
    s.route_get("/stream", [&](RouteContext context) -> co::Task<AsyncResult<>> {
        callbackThread = currentThreadId();
        co_await co::delay(1);
        context.set_content("routed", "text/plain");
        co_return AsyncResult<>{};
    });
    s.route_get(R"(/item/(\d+))", [](RouteContext context) -> co::Task<AsyncResult<>> {
        context.set_content("item " + context.request->matches[1].str(), "text/plain");
        co_return AsyncResult<>{};
    });
    s.set_programdata_dir("http_server/player");
    listen();

    httplib::Result routed = client->Get("/stream");
    ASSERT_TRUE(routed);
    EXPECT_EQ(routed->status, 200);
    EXPECT_EQ(routed->body, "routed");
    EXPECT_EQ(callbackThread.load(), runner.runner()->ownerThread());

    httplib::Result item = client->Get("/item/42");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->body, "item 42");

    for (const char* path : {"/stream/x", "/streaming"}) {
        SCOPED_TRACE(path);
        httplib::Result other = client->Get(path);
        ASSERT_TRUE(other);
        EXPECT_EQ(other->status, 404);
        EXPECT_EQ(other->body, errorPageFor(404, "Not Found"));
    }
}

TEST_F(HttpServerTest, WithoutADirectoryOtherPathsGetTheErrorPage) {
    makeServer();
    listen();
    httplib::Result result = client->Get("/index.html");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 404);
    EXPECT_EQ(result->body, errorPageFor(404, "Not Found"));
}

// The callback alone decides the answer; a task that fails or is cancelled gives 500.
TEST_F(HttpServerTest, RouteCallbacksThatFail) {
    HttpServer& s = makeServer();
    s.route_get("/throws", [](RouteContext) -> co::Task<AsyncResult<>> {
        co_await co::delay(1);
        throw std::runtime_error("broken route");
    });
    s.route_get("/cancelled", [](RouteContext) -> co::Task<AsyncResult<>> {
        co_await co::yield();
        throw boost::system::system_error(boost::asio::error::operation_aborted);
    });
    s.route_get("/error", [](RouteContext) -> co::Task<AsyncResult<>> {
        co_return AsyncResult<>::error("nothing to say");
    });
    listen();

    for (const char* path : {"/throws", "/cancelled"}) {
        SCOPED_TRACE(path);
        httplib::Result failed = client->Get(path);
        ASSERT_TRUE(failed);
        EXPECT_EQ(failed->status, 500);
        EXPECT_EQ(failed->body, errorPageFor(500, "Internal Server Error"));
    }
    httplib::Result silent = client->Get("/error");
    ASSERT_TRUE(silent);
    EXPECT_EQ(silent->status, 200);
    EXPECT_EQ(silent->body, "");
}

// A callback that never ends holds a worker only up to the time limit; its task is cancelled.
TEST_F(HttpServerTest, ARouteThatTakesTooLongIsAnsweredAndCancelled) {
    HttpServer& s = makeServer();
    auto cancelled = std::make_shared<std::atomic<bool>>(false);
    s.set_route_time_limit(300ms);
    s.route_get("/slow", [cancelled](RouteContext) -> co::Task<AsyncResult<>> {
        try {
            co_await co::delay(60'000);
        } catch (const boost::system::system_error&) {
            cancelled->store(true);
            throw;
        }
        co_return AsyncResult<>{};
    });
    listen();
    const auto start = co_test::Clock::now();
    httplib::Result result = client->Get("/slow");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 500);
    EXPECT_LT(co_test::msSince(start), 10'000);
    const auto deadline = co_test::Clock::now() + net_test::kPatience;
    while (!cancelled->load() && co_test::Clock::now() < deadline) std::this_thread::sleep_for(1ms);
    EXPECT_TRUE(cancelled->load());
}

// Every call of the provider sees the request's first range; the library adds no range handling.
TEST_F(HttpServerTest, StreamsChunksFromTheProvider) {
    struct Seen {
        std::mutex mutex;
        std::vector<std::pair<i64, i64>> ranges;
        int calls = 0;
    };
    auto seen = std::make_shared<Seen>();
    HttpServer& s = makeServer();
    s.route_get("/stream", [seen](RouteContext context) -> co::Task<AsyncResult<>> {
        context.set_status(206);
        context.stream_chunked("video/mp4", [seen, step = 0](ChunkRequest& chunk) mutable {
            {
                std::lock_guard lock(seen->mutex);
                seen->ranges.emplace_back(chunk.range_begin, chunk.range_end);
                ++seen->calls;
            }
            switch (step++) {
                case 0: chunk.out = bytesOf("a"); return 0;
                case 1: chunk.out = bytesOf("b"); return 0;
                case 2: return 0;  // nothing this time: asked again after a pause
                default: chunk.out = bytesOf("c"); return 1;
            }
        });
        co_return AsyncResult<>{};
    });
    listen();

    httplib::Result ranged = client->Get("/stream", {{"Range", "bytes=100-"}});
    ASSERT_TRUE(ranged);
    EXPECT_EQ(ranged->status, 206);
    EXPECT_EQ(ranged->body, "abc");
    EXPECT_EQ(ranged->get_header_value("Content-Type"), "video/mp4");
    EXPECT_EQ(ranged->get_header_value("Transfer-Encoding"), "chunked");
    EXPECT_FALSE(ranged->has_header("Content-Range"));
    {
        std::lock_guard lock(seen->mutex);
        EXPECT_EQ(seen->calls, 4);
        EXPECT_EQ(seen->ranges, (std::vector<std::pair<i64, i64>>(4, {100, -1})));
        seen->ranges.clear();
    }

    httplib::Result whole = client->Get("/stream");
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->body, "abc");
    std::lock_guard lock(seen->mutex);
    ASSERT_FALSE(seen->ranges.empty());
    EXPECT_EQ(seen->ranges.front(), (std::pair<i64, i64>{0, -1}));
}

TEST_F(HttpServerTest, APortThatCannotBeBoundIsReported) {
    net_test::LoopbackListener taken;
    makeServer();
    AsyncResult<> result = runner.await<AsyncResult<>>([&] { return server->listen(taken.port(), "127.0.0.1"); });
    ASSERT_FALSE(result);
    EXPECT_EQ(result.errorText(),
              "HttpServer: cannot listen on 127.0.0.1:" + std::to_string(taken.port()) + ": Address already in use");
    EXPECT_EQ(server->port(), 0);

    // Nor can a second server take the port of a running one.
    destroyServer();
    makeServer();
    listen();
    HttpServer second(runner.runner(), "second");
    AsyncResult<> again = runner.await<AsyncResult<>>([&] { return second.listen(server->port(), "127.0.0.1"); });
    EXPECT_FALSE(again);
}

// Destroying the server on the runner's own thread must not wait for a route task that this very
// thread keeps from running: the worker is released with 503 and the task is cancelled.
TEST_F(HttpServerTest, DestructionReleasesWaitingRequestsAndCancelsTheirTasks) {
    HttpServer& s = makeServer();
    auto started = std::make_shared<std::atomic<bool>>(false);
    auto cancelled = std::make_shared<std::atomic<bool>>(false);
    s.route_get("/wait", [started, cancelled](RouteContext context) -> co::Task<AsyncResult<>> {
        started->store(true);
        try {
            co_await co::delay(60'000);
        } catch (const boost::system::system_error&) {
            cancelled->store(true);
            throw;
        }
        context.set_status(204);
        co_return AsyncResult<>{};
    });
    listen();
    auto answer = std::async(std::launch::async, [port = server->port()] {
        httplib::Client waiting("127.0.0.1", port);
        waiting.set_read_timeout(net_test::kPatience);
        httplib::Result result = waiting.Get("/wait");
        return result ? result->status : -1;
    });
    const auto deadline = co_test::Clock::now() + net_test::kPatience;
    while (!started->load() && co_test::Clock::now() < deadline) std::this_thread::sleep_for(1ms);
    ASSERT_TRUE(started->load());

    const auto start = co_test::Clock::now();
    destroyServer();
    EXPECT_LT(co_test::msSince(start), 10'000);
    ASSERT_EQ(answer.wait_for(net_test::kPatience), std::future_status::ready);
    EXPECT_EQ(answer.get(), 503);
    while (!cancelled->load() && co_test::Clock::now() < deadline) std::this_thread::sleep_for(1ms);
    EXPECT_TRUE(cancelled->load());
}

TEST_F(HttpServerTest, DestructionEndsARunningStream) {
    HttpServer& s = makeServer();
    s.route_get("/live", [](RouteContext context) -> co::Task<AsyncResult<>> {
        context.stream_chunked("video/mp4", [](ChunkRequest& chunk) {
            std::this_thread::sleep_for(5ms);
            chunk.out = bytesOf("frame");
            return 0;
        });
        co_return AsyncResult<>{};
    });
    listen();
    auto received = std::make_shared<std::atomic<std::size_t>>(0);
    auto viewer = std::async(std::launch::async, [port = server->port(), received] {
        httplib::Client watching("127.0.0.1", port);
        watching.set_read_timeout(net_test::kPatience);
        watching.Get("/live", [&](const char*, std::size_t length) {
            received->fetch_add(length);
            return true;
        });
    });
    const auto deadline = co_test::Clock::now() + net_test::kPatience;
    while (received->load() < 50 && co_test::Clock::now() < deadline) std::this_thread::sleep_for(1ms);
    ASSERT_GE(received->load(), 50u);
    destroyServer();
    EXPECT_EQ(viewer.wait_for(net_test::kPatience), std::future_status::ready);
}

// Slow clients hold a socket only up to the limits: the whole head within its limit, however
// steadily its bytes trickle in, and every later read of the request within the read limit.
TEST_F(HttpServerTest, RequestsThatDoNotArriveInTimeAreCutOff) {
    HttpServer& s = makeServer();
    s.set_connection_limits({.requestHead = 300ms, .read = 100ms, .keepAliveIdle = 100ms});
    s.route_get("/stream", [](RouteContext context) -> co::Task<AsyncResult<>> {
        context.set_content("routed", "text/plain");
        co_return AsyncResult<>{};
    });
    s.set_programdata_dir("http_server/player");
    listen();
    struct Case {
        const char* name;
        std::string sent;
        bool trickle;       // then one more header byte every 20 ms, until the server closes
        const char* reply;  // how the answer begins; "" for none
    };
    const Case cases[] = {
        {"nothing sent", "", false, ""},
        {"a head that stops", "GET / HTTP/1.1\r\nHost: x\r\n", false, ""},
        {"a head that trickles", "GET / HTTP/1.1\r\nX-Slow: ", true, ""},
        {"a head without end", "GET / HTTP/1.1\r\nX-Long: " + std::string(70'000, 'a'), false, ""},
        {"a body that stops", "POST /stream HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\n0123456789", false,
         "HTTP/1.1 400 Bad Request\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RawConnection connection(server->port());
        ASSERT_TRUE(connection.send(c.sent));
        std::thread trickler;
        if (c.trickle) {
            trickler = std::thread([&connection] {
                while (connection.send("a")) std::this_thread::sleep_for(20ms);
            });
        }
        EXPECT_TRUE(connection.readUntilClosed());
        if (trickler.joinable()) trickler.join();
        EXPECT_EQ(connection.received.substr(0, std::string_view(c.reply).size()), c.reply);
    }

    // The server still serves.
    httplib::Result result = client->Get("/");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
}

// Connections waiting for a request head, or idle between requests, hold no worker: with more of
// them open than there are workers, other clients are still served at once, and the waiting
// connections stay open until their limits.
TEST_F(HttpServerTest, SlowAndIdleClientsHoldNoWorker) {
    HttpServer& s = makeServer();
    s.set_connection_limits({.requestHead = 60s, .read = 60s, .keepAliveIdle = 60s});
    s.route_get("/stream", [](RouteContext context) -> co::Task<AsyncResult<>> {
        context.set_content("routed", "text/plain");
        co_return AsyncResult<>{};
    });
    s.set_programdata_dir("http_server/player");
    listen();

    constexpr int kHeld = 16;  // twice the workers
    std::vector<std::unique_ptr<RawConnection>> slow;
    std::vector<std::unique_ptr<RawConnection>> idle;
    for (int i = 0; i < kHeld; ++i) {
        slow.push_back(std::make_unique<RawConnection>(server->port()));
        ASSERT_TRUE(slow.back()->send("GET / HTTP/1.1\r\nHost: x\r\n"));
        idle.push_back(std::make_unique<RawConnection>(server->port()));
        ASSERT_TRUE(idle.back()->send("GET / HTTP/1.1\r\nHost: x\r\n\r\n"));
        ASSERT_TRUE(idle.back()->readUntil("<html>player</html>"));
        EXPECT_EQ(idle.back()->received.find("Connection: close"), std::string::npos);
    }

    for (const char* path : {"/", "/stream"}) {
        SCOPED_TRACE(path);
        httplib::Result result = client->Get(path);
        ASSERT_TRUE(result) << httplib::to_string(result.error());
        EXPECT_EQ(result->status, 200);
    }
    for (int i = 0; i < kHeld; ++i) {
        EXPECT_FALSE(slow[i]->hasNews()) << i;
        EXPECT_FALSE(idle[i]->hasNews()) << i;
    }

    // A kept-alive connection serves its next request, and destruction closes the waiting
    // connections without waiting for their limits.
    idle.front()->received.clear();
    ASSERT_TRUE(idle.front()->send("GET /js/ HTTP/1.1\r\nHost: x\r\n\r\n"));
    EXPECT_TRUE(idle.front()->readUntil("js index"));
    destroyServer();
    for (int i = 0; i < kHeld; ++i) {
        EXPECT_TRUE(slow[i]->readUntilClosed()) << i;
        EXPECT_TRUE(idle[i]->readUntilClosed()) << i;
    }
}

TEST_F(HttpServerTest, AnIdleKeptAliveConnectionIsClosedAfterItsLimit) {
    HttpServer& s = makeServer();
    s.set_connection_limits({.requestHead = 60s, .read = 60s, .keepAliveIdle = 100ms});
    s.set_programdata_dir("http_server/player");
    listen();
    RawConnection connection(server->port());
    ASSERT_TRUE(connection.send("GET / HTTP/1.1\r\nHost: x\r\n\r\n"));
    ASSERT_TRUE(connection.readUntil("<html>player</html>"));
    EXPECT_EQ(connection.received.find("Connection: close"), std::string::npos);
    connection.received.clear();
    EXPECT_TRUE(connection.readUntilClosed());
    EXPECT_EQ(connection.received, "");
}

// As the library does by default: a connection serves five requests, the fifth answered with
// "Connection: close". Pipelined requests are answered in order.
TEST_F(HttpServerTest, AKeptAliveConnectionServesFiveRequests) {
    makeServer().set_programdata_dir("http_server/player");
    listen();
    RawConnection connection(server->port());
    std::string requests;
    for (int i = 0; i < 6; ++i) requests += "GET /a/b.js HTTP/1.1\r\nHost: x\r\n\r\n";
    ASSERT_TRUE(connection.send(requests));
    EXPECT_TRUE(connection.readUntilClosed());
    EXPECT_EQ(occurrences(connection.received, "HTTP/1.1 200 OK\r\n"), 5u);
    EXPECT_EQ(occurrences(connection.received, "var b;"), 5u);
    const auto idleSeconds =
        std::chrono::duration_cast<std::chrono::seconds>(co::http_server::kKeepAliveIdleLimit).count();
    EXPECT_EQ(occurrences(connection.received, "Keep-Alive: timeout=" + std::to_string(idleSeconds) + ", max=5\r\n"),
              4u);
    const std::size_t last = connection.received.rfind("HTTP/1.1 200 OK\r\n");
    EXPECT_EQ(occurrences(connection.received, "Connection: close\r\n"), 1u);
    EXPECT_NE(connection.received.find("Connection: close\r\n", last), std::string::npos);
}

TEST_F(HttpServerTest, RequestPathsAreEscapedInTheLog) {
    makeServer().set_programdata_dir("http_server/player");
    listen();
    co_test::LogCapture logs;
    httplib::Result result = client->Get("/evil%0Aline%1B[31m");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 404);
    const std::string text = logs.take();
    EXPECT_NE(text.find("not found: http_server/player/evil\\x0Aline\\x1B[31m"), std::string::npos) << text;
    EXPECT_EQ(text.find("evil\nline"), std::string::npos);
}

TEST(HttpServerLog, EscapesControlBytesAndBackslashes) {
    EXPECT_EQ(co::http_server::escapeForLog("/plain/path.html"), "/plain/path.html");
    EXPECT_EQ(co::http_server::escapeForLog("a\r\nb\tc\x7f"), "a\\x0D\\x0Ab\\x09c\\x7F");
    EXPECT_EQ(co::http_server::escapeForLog("back\\slash"), "back\\\\slash");
    EXPECT_EQ(co::http_server::escapeForLog("caf\xC3\xA9"), "caf\xC3\xA9");
}

// The shipped template carries the three placeholders, and the server fills them.
TEST(HttpServerShippedArchive, ErrorPagesComeFromTheShippedTemplate) {
    ProgramData::shutdown();
    ASSERT_TRUE(ProgramData::initFromFile(test_paths::builtProgramdata()));
    ProgramDataFile file;
    uniqdata<unsigned char> page = programDataReadFile(file, "http_server/error_handler.html");
    const std::string text(reinterpret_cast<const char*>(page.data()), page.size());
    for (const char* placeholder : {"{TITLE}", "{SUBTEXT}", "{CONTENT}"}) {
        EXPECT_NE(text.find(placeholder), std::string::npos) << placeholder;
    }

    net_test::RunnerThread runner;
    std::optional<HttpServer> server(std::in_place, runner.runner(), "Orvanta Stream broadcaster");
    ASSERT_TRUE(runner.await<AsyncResult<>>([&] { return server->listen(0, "127.0.0.1"); }));
    httplib::Client client("127.0.0.1", server->port());
    httplib::Result result = client.Get("/nothing-here");
    runner.run([&] { server.reset(); });
    ProgramData::shutdown();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 404);
    EXPECT_EQ(result->get_header_value("Content-Type"), "text/html");
    EXPECT_NE(result->body.find("404"), std::string::npos);
    EXPECT_NE(result->body.find("Not Found"), std::string::npos);
    EXPECT_NE(result->body.find("Orvanta Stream broadcaster"), std::string::npos);
    EXPECT_EQ(result->body.find("{TITLE}"), std::string::npos);
}

}  // namespace

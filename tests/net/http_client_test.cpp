#include <curl/curl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "net_test_support.h"
#include "test_ca.h"
#include "util/co/co_test_support.h"
#include "util/co/event_queue.h"
#include "util/co/watcher.h"
#include "util/curl/curl_requests.h"
#include "util/curl/curl_utils.h"
#include "util/fs/file.h"
#include "util/fs/scratch_dir.h"
#include "util/json/parse_object.h"
#include "util/json/json.h"
#include "util/network_stats.h"
#include "util/programdata/test_archive.h"
#include "util/worker_pool.h"

namespace {

using namespace std::chrono_literals;

constexpr int kCouldntConnect = 7;            // CURLE_COULDNT_CONNECT
constexpr int kUnsupportedProtocol = 1;       // CURLE_UNSUPPORTED_PROTOCOL
constexpr int kOperationTimedOut = 28;        // CURLE_OPERATION_TIMEDOUT
constexpr int kAbortedByCallback = 42;        // CURLE_ABORTED_BY_CALLBACK
constexpr int kPeerFailedVerification = 60;   // CURLE_PEER_FAILED_VERIFICATION
constexpr int kCaCertBadFile = 77;            // CURLE_SSL_CACERT_BADFILE

// libcurl's global state and a private user data directory (for the cookie file) for the whole
// test program.
class CurlEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        dataHome_ = std::filesystem::temp_directory_path() / ("orvanta-net-tests-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dataHome_);
        setenv("XDG_DATA_HOME", dataHome_.c_str(), 1);
        curl_utils::globalInit();
    }
    void TearDown() override {
        curl_utils::globalCleanup();
        std::error_code ec;
        std::filesystem::remove_all(dataHome_, ec);
    }

private:
    std::filesystem::path dataHome_;
};

[[maybe_unused]] ::testing::Environment* const curlEnvironment =
    ::testing::AddGlobalTestEnvironment(new CurlEnvironment);

std::string textOf(const curl_utils::PlainResult& result) {
    return result.data ? std::string(reinterpret_cast<const char*>(result.data), result.size) : std::string();
}

// What the test servers received.
struct Received {
    std::string method;
    std::string target;
    std::string body;
    httplib::Headers headers;
};

// Canned replies by path, and a record of every request.
class Replies {
public:
    struct Reply {
        int status = 200;
        std::string body;
        std::string location;
        std::string setCookie;
    };

    void set(const std::string& path, Reply reply) {
        std::lock_guard lock(mutex_);
        replies_[path] = std::move(reply);
    }
    std::vector<Received> received() {
        std::lock_guard lock(mutex_);
        return received_;
    }
    // Every request waits for this before it is answered, once set.
    void holdReplies(std::shared_future<void> release) {
        std::lock_guard lock(mutex_);
        hold_ = std::move(release);
    }

    void install(httplib::Server& server) {
        // One request per connection: a stopping server then waits for no idle connection.
        server.set_keep_alive_max_count(1);
        auto handler = [this](const httplib::Request& request, httplib::Response& response) {
            std::shared_future<void> hold;
            Reply reply;
            {
                std::lock_guard lock(mutex_);
                received_.push_back({request.method, request.target, request.body, request.headers});
                hold = hold_;
                auto found = replies_.find(request.path);
                reply = found != replies_.end() ? found->second : Reply{404, "no reply", {}, {}};
            }
            if (hold.valid()) hold.wait_for(net_test::kPatience);
            response.status = reply.status;
            if (!reply.location.empty()) response.set_header("Location", reply.location);
            if (!reply.setCookie.empty()) response.set_header("Set-Cookie", reply.setCookie);
            response.set_content(reply.body, "application/json");
        };
        server.Get(".*", handler);
        server.Post(".*", handler);
    }

private:
    std::mutex mutex_;
    std::map<std::string, Reply> replies_;
    std::vector<Received> received_;
    std::shared_future<void> hold_;
};

// The test archive holds the throw-away authority as "certs.pem"; a plain HTTP server answers
// from canned replies.
class HttpClient : public ArchiveFixture {
protected:
    void SetUp() override {
        add("certs.pem", test_archive::bytesOf(net_test::pemOf(authority.cert.get())));
        open();
        curl_utils::resetForTesting();
        curl_utils::stallSeconds = curl_utils::kDefaultStallSeconds;
        replies.install(plain.server);
        plain.start();
    }
    void TearDown() override {
        curl_utils::resetForTesting();
        curl_utils::stallSeconds = curl_utils::kDefaultStallSeconds;
        ArchiveFixture::TearDown();
    }

    net_test::Credentials authority = net_test::makeAuthority("Orvanta Test Authority");
    Replies replies;
    net_test::LocalServer<> plain;
    WatcherMaster scope;
    Shared<Watcher> watcher = scope.makeWatcher();
};

TEST(CurlUtils, UserAgentAndJsonHeaders) {
    EXPECT_EQ(curl_utils::userAgent(), "Orvanta 1.11.26");
    curl_slist* headers = curl_utils::jsonHeaders();
    std::vector<std::string> lines;
    for (curl_slist* item = headers; item; item = item->next) lines.emplace_back(item->data);
    curl_slist_free_all(headers);
    EXPECT_EQ(lines, (std::vector<std::string>{"Accept: application/json", "Content-Type: application/json",
                                                "charset: utf-8"}));
}

TEST(CurlUtils, ParseStatusReportsOnlyAnExactErrorStatus) {
    struct Case {
        const char* reply;
        bool error;
        const char* message;
    };
    const Case cases[] = {
        {"", false, "before"},
        {R"({"status":"error","message":"m"})", true, "m"},
        // An error status without a message is still an error.
        {R"({"status":"error"})", true, "before"},
        {R"({"status":"error","message":7})", true, "before"},
        {R"({"status":"Error","message":"m"})", false, "before"},
        {R"({"status":"ok","message":"m"})", false, "before"},
        {R"({"status":1,"message":"m"})", false, "before"},
        {R"([{"status":"error","message":"m"}])", false, "before"},
        {"not json", false, "before"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        curl_utils::ResultBase result;
        result.message = "before";
        EXPECT_EQ(curl_utils::parseStatus(result, c.reply, std::strlen(c.reply)), c.error);
        EXPECT_EQ(result.message, c.message);
    }
    curl_utils::ResultBase result;
    EXPECT_FALSE(curl_utils::parseStatus(result, nullptr, 0));
}

TEST(CurlUtils, ParseObjectKeepsObjectRootsOnly) {
    std::unique_ptr<ojson::Object> object = ojson::parseObject(R"({"a":1})");
    ASSERT_TRUE(object);
    EXPECT_EQ(object->getNumber("a").toInt64(), 1);
    EXPECT_EQ(ojson::parseObject("[1]"), nullptr);
    EXPECT_EQ(ojson::parseObject("{broken"), nullptr);
    EXPECT_EQ(ojson::parseObject(""), nullptr);
}

TEST(CurlUtils, WriteToFileWritesAndCountsEveryChunk) {
    ScratchDir dir;
    File file;
    ASSERT_TRUE(file.open(dir / "download.bin", "wb"));
    const u64 before = networkBytesReceived.load();
    char chunk[] = "0123456789";
    EXPECT_EQ(curl_utils::writeToFile(chunk, 5, 2, &file), 10u);
    file.close();
    // A closed file takes nothing, which ends a transfer with a write error; the chunk still came in.
    EXPECT_EQ(curl_utils::writeToFile(chunk, 1, 4, &file), 0u);
    EXPECT_EQ(networkBytesReceived.load() - before, 14u);
    std::ifstream in(dir / "download.bin", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "0123456789");
}

TEST(CurlUtils, WriteToMemoryAppendsAndCountsEveryChunk) {
    curl_utils::ResponseBuffer buffer;
    const u64 before = networkBytesReceived.load();
    char chunk[] = "abcdef";
    EXPECT_EQ(curl_utils::writeToMemory(chunk, 1, 0, &buffer), 0u);
    EXPECT_EQ(buffer.data, nullptr);
    std::string expected;
    for (int i = 0; i < 10000; ++i) {
        ASSERT_EQ(curl_utils::writeToMemory(chunk, 2, 3, &buffer), 6u);
        expected += "abcdef";
    }
    EXPECT_EQ(networkBytesReceived.load() - before, 60000u);
    EXPECT_GE(buffer.capacity, buffer.size);
    EXPECT_LT(buffer.capacity, 2 * buffer.size + 16 * 1024) << "grows geometrically, not per chunk";
    const std::size_t size = buffer.size;
    unsigned char* bytes = buffer.release();
    EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), size), expected);
    std::free(bytes);
    EXPECT_EQ(buffer.data, nullptr);
}

TEST(CurlUtils, HandlesAreReusedLastInFirstOutPerKind) {
    curl_utils::resetForTesting();
    void* a = curl_utils::acquireHandle(0);
    void* b = curl_utils::acquireHandle(0);
    ASSERT_NE(a, b);
    curl_utils::releaseHandle(0, a);
    curl_utils::releaseHandle(0, b);
    void* post = curl_utils::acquireHandle(1);
    EXPECT_NE(post, a);
    EXPECT_NE(post, b);
    EXPECT_EQ(curl_utils::acquireHandle(0), b);
    EXPECT_EQ(curl_utils::acquireHandle(0), a);
    curl_utils::releaseHandle(0, a);
    curl_utils::releaseHandle(0, b);
    curl_utils::releaseHandle(1, post);
    curl_utils::resetForTesting();
}

TEST(CurlUtils, OnProgressStopsTransfersOnceTheScopeHasCancelled) {
    co_test::LogCapture logs;
    WatcherMaster scope;
    Shared<Watcher> watcher = scope.makeWatcher();
    EXPECT_EQ(curl_utils::onProgress(watcher.get(), 0, 0, 0, 0), 0);
    scope.cancelAll();
    EXPECT_EQ(curl_utils::onProgress(watcher.get(), 0, 0, 0, 0), -1);
    const std::string text = logs.take();
    EXPECT_NE(text.find("HTTP Request cancelled"), std::string::npos);
}

TEST(Query, IsBuiltFromStringAndNumberMembersInKeyOrder) {
    struct Case {
        const char* name;
        std::function<void(ojson::Object&)> fill;
        const char* query;
    };
    const Case cases[] = {
        {"skips others, keys in order",
         [](ojson::Object& o) {
             o.setString("b", "x");
             o.setInt64("a", 2);
             o.setBoolean("c", true);
         },
         "?a=2&b=x"},
        {"nothing to write",
         [](ojson::Object& o) {
             o.setBoolean("t", true);
             o.putNull("n");
             o.putObject("o");
             o.putArray("l");
         },
         ""},
        {"floating", [](ojson::Object& o) { o.setDouble("f", 2.5); }, "?f=2.5"},
        {"integer", [](ojson::Object& o) { o.setInt64("i", 5); }, "?i=5"},
        {"ten to the sixteenth", [](ojson::Object& o) { o.setInt64("id", 10'000'000'000'000'000); },
         "?id=10000000000000000"},
        {"beyond doubles", [](ojson::Object& o) { o.setInt64("id", 9'007'199'254'740'993); },
         "?id=9007199254740993"},
        {"negative", [](ojson::Object& o) { o.setInt64("n", -42); }, "?n=-42"},
        {"large double", [](ojson::Object& o) { o.setDouble("d", 1e16); }, "?d=1e%2B16"},
        {"reserved bytes", [](ojson::Object& o) { o.setString("s", "a b&c=d/?"); }, "?s=a%20b%26c%3Dd%2F%3F"},
        {"unreserved and UTF-8", [](ojson::Object& o) { o.setString("u", "\xC3\xA9~-._Az9"); },
         "?u=%C3%A9~-._Az9"},
        {"key encoded", [](ojson::Object& o) { o.setInt64("k y", 1); }, "?k%20y=1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ojson::Object params;
        c.fill(params);
        std::string url = "http://host/p";
        curl_utils::buildQuery(url, params);
        EXPECT_EQ(url, std::string("http://host/p") + c.query);
    }
}

// How each flavour reads a reply: an HTTP error status or an error status in the body is a
// failure, the JSON flavours also need a root of their kind.
TEST_F(HttpClient, StatusTable) {
    struct Case {
        const char* name;
        int status;
        const char* body;
        bool plainOk;
        bool objectOk;
        bool objectParsed;
        bool arrayOk;
        const char* message;
    };
    const Case cases[] = {
        {"error with message", 200, R"({"status":"error","message":"m"})", false, false, true, false, "m"},
        {"error without message", 200, R"({"status":"error"})", false, false, true, false, ""},
        {"capitalised Error", 200, R"({"status":"Error","message":"m"})", true, true, true, false, ""},
        {"ok with message", 200, R"({"status":"ok","message":"m"})", true, true, true, false, ""},
        {"array", 200, "[1,2]", true, false, false, true, ""},
        {"empty", 200, "", true, false, false, false, ""},
        {"not JSON", 200, "hello", true, false, false, false, ""},
        {"not found page", 404, "<html>gone</html>", false, false, false, false, ""},
        {"server error with JSON", 500, R"({"a":1})", false, false, true, false, ""},
        {"client error array", 400, "[]", false, false, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        replies.set("/reply", {c.status, c.body, {}, {}});
        const std::string url = plain.url("/reply");

        curl_utils::PlainResult bytes = curl_utils::getPlain(*watcher, url, nullptr);
        EXPECT_EQ(bytes.ok, c.plainOk);
        EXPECT_EQ(bytes.curlCode, 0);
        EXPECT_EQ(bytes.httpCode, c.status);
        EXPECT_EQ(bytes.message, c.message);
        EXPECT_EQ(textOf(bytes), c.body) << "the body is kept, also for an error status";
        if (std::string_view(c.body).empty()) {
            EXPECT_EQ(bytes.data, nullptr);
        }

        curl_utils::JsonResult object = curl_utils::getJson(*watcher, url, nullptr);
        EXPECT_EQ(object.ok, c.objectOk);
        EXPECT_EQ(object.json != nullptr, c.objectParsed);
        EXPECT_EQ(object.httpCode, c.status);
        EXPECT_EQ(object.message, c.message);

        curl_utils::JsonArrayResult array = curl_utils::postJsonArray(*watcher, url, nullptr);
        EXPECT_EQ(array.ok, c.arrayOk);
        EXPECT_EQ(array.httpCode, c.status);
    }
}

TEST_F(HttpClient, RedirectsAreFollowed) {
    replies.set("/moved", {302, "", plain.url("/landing"), {}});
    replies.set("/landing", {200, R"({"here":true})", {}, {}});
    curl_utils::JsonResult result = curl_utils::getJson(*watcher, plain.url("/moved"), nullptr);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.httpCode, 200);
    ASSERT_TRUE(result.json);
    EXPECT_TRUE(result.json->tryGetBoolean("here"));
}

TEST_F(HttpClient, GetCarriesItsParametersInTheQueryOnly) {
    replies.set("/q", {200, "{}", {}, {}});
    auto params = std::make_shared<ojson::Object>();
    params->setString("b", "x");
    params->setInt64("a", 2);
    params->setBoolean("c", true);
    EXPECT_TRUE(curl_utils::getJson(*watcher, plain.url("/q"), params).ok);
    EXPECT_TRUE(curl_utils::downloadSync(*watcher, 0, plain.url("/q"), nullptr).ok);
    const std::vector<Received> seen = replies.received();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].method, "GET");
    EXPECT_EQ(seen[0].target, "/q?a=2&b=x");
    EXPECT_EQ(seen[0].body, "");
    EXPECT_EQ(seen[0].headers.count("Content-Type"), 0u);
    EXPECT_EQ(seen[0].headers.find("User-Agent")->second, "Orvanta 1.11.26");
    EXPECT_EQ(seen[1].target, "/q");
}

TEST_F(HttpClient, PostSendsJsonAndKeepsCookiesInAPrivateFile) {
    replies.set("/login", {200, R"({"status":"ok"})", {}, "session=abc123; Path=/"});
    replies.set("/data", {200, "[]", {}, {}});
    EXPECT_TRUE(curl_utils::postJson(*watcher, plain.url("/login"), nullptr).ok);
    auto params = std::make_shared<ojson::Object>();
    params->setString("name", "line\nbreak");
    params->setInt64("n", 3);
    EXPECT_TRUE(curl_utils::requestArraySync(*watcher, 1, plain.url("/data"), params).ok);

    const std::vector<Received> seen = replies.received();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].body, "{}");
    EXPECT_EQ(seen[0].headers.find("Accept")->second, "application/json");
    EXPECT_EQ(seen[0].headers.find("Content-Type")->second, "application/json");
    EXPECT_EQ(seen[0].headers.find("charset")->second, "utf-8");
    EXPECT_EQ(seen[1].body, params->write(false, 0));
    ASSERT_EQ(seen[1].headers.count("Cookie"), 1u);
    EXPECT_EQ(seen[1].headers.find("Cookie")->second, "session=abc123");

    // The jar is written when the handles are cleaned up.
    curl_utils::resetForTesting();
    const std::string jar = curl_utils::cookieFile();
    struct stat info {};
    ASSERT_EQ(::stat(jar.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    std::ifstream in(jar);
    const std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_NE(content.find("abc123"), std::string::npos);
}

TEST_F(HttpClient, ARefusedConnectionFailsWithTheLibrarysCode) {
    const std::string url = "http://127.0.0.1:" + std::to_string(net_test::closedPort()) + "/";
    curl_utils::JsonResult result = curl_utils::getJson(*watcher, url, nullptr);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.curlCode, kCouldntConnect);
    EXPECT_EQ(result.httpCode, 0);
    EXPECT_EQ(result.json, nullptr);
}

// A server that accepts and never answers must not hold the thread forever.
TEST_F(HttpClient, AStalledServerHitsTheStallLimit) {
    net_test::LoopbackListener silent;
    curl_utils::stallSeconds = 1;
    const auto start = co_test::Clock::now();
    curl_utils::PlainResult result =
        curl_utils::getPlain(*watcher, "http://127.0.0.1:" + std::to_string(silent.port()) + "/", nullptr);
    EXPECT_EQ(result.curlCode, kOperationTimedOut);
    EXPECT_FALSE(result.ok);
    EXPECT_LT(co_test::msSince(start), 15'000);
}

TEST_F(HttpClient, ATransferWhoseWatcherIsInvalidIsStoppedAtOnce) {
    replies.set("/reply", {200, "{}", {}, {}});
    scope.cancelAll();
    curl_utils::JsonResult result = curl_utils::postJson(*watcher, plain.url("/reply"), nullptr);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.curlCode, kAbortedByCallback);
}

class HttpClientTls : public HttpClient {
protected:
    void startSecure(const net_test::Credentials& signer) {
        serverCredentials = net_test::makeServerCertificate(signer);
        secure.emplace(serverCredentials.cert.get(), serverCredentials.key.get(), nullptr);
        secureReplies.install(secure->server);
        secure->start();
    }

    net_test::Credentials serverCredentials;
    Replies secureReplies;
    std::optional<net_test::LocalServer<httplib::SSLServer>> secure;
};

TEST_F(HttpClientTls, TheArchivesAuthorityIsTrusted) {
    startSecure(authority);
    secureReplies.set("/hello", {200, R"({"secure":true})", {}, {}});
    curl_utils::JsonResult result = curl_utils::getJson(*watcher, secure->url("/hello", "https"), nullptr);
    EXPECT_EQ(result.curlCode, 0);
    EXPECT_TRUE(result.ok);
}

TEST_F(HttpClientTls, AnUnknownAuthorityIsRefused) {
    net_test::Credentials stranger = net_test::makeAuthority("Unknown Authority");
    startSecure(stranger);
    secureReplies.set("/hello", {200, "{}", {}, {}});
    curl_utils::JsonResult result = curl_utils::getJson(*watcher, secure->url("/hello", "https"), nullptr);
    EXPECT_EQ(result.curlCode, kPeerFailedVerification);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.httpCode, 0);
    EXPECT_TRUE(secureReplies.received().empty());
}

TEST_F(HttpClientTls, AnArchiveWithoutCertificatesFailsSecureTransfersWithoutAborting) {
    startSecure(authority);
    secureReplies.set("/hello", {200, "{}", {}, {}});
    replies.set("/plain", {200, "{}", {}, {}});
    writer = {};
    add("other", test_archive::bytesOf("x"));
    open();
    curl_utils::resetForTesting();

    co_test::LogCapture logs;
    curl_utils::JsonResult result = curl_utils::getJson(*watcher, secure->url("/hello", "https"), nullptr);
    EXPECT_EQ(result.curlCode, kCaCertBadFile);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(logs.take().find("cert invalid"), std::string::npos);
    EXPECT_TRUE(curl_utils::getJson(*watcher, plain.url("/plain"), nullptr).ok) << "plain HTTP needs no bundle";
}

// Cookies and headers of a secure request must not follow a redirect to plain HTTP.
TEST_F(HttpClientTls, RedirectsFromHttpsToHttpAreRefused) {
    startSecure(authority);
    replies.set("/landing", {200, "{}", {}, {}});
    secureReplies.set("/down", {302, "", plain.url("/landing"), {}});
    secureReplies.set("/across", {302, "", secure->url("/landing", "https"), {}});
    secureReplies.set("/landing", {200, R"({"secure":true})", {}, {}});

    curl_utils::JsonResult down = curl_utils::postJson(*watcher, secure->url("/down", "https"), nullptr);
    EXPECT_EQ(down.curlCode, kUnsupportedProtocol);
    EXPECT_FALSE(down.ok);
    EXPECT_TRUE(replies.received().empty());

    curl_utils::JsonResult across = curl_utils::getJson(*watcher, secure->url("/across", "https"), nullptr);
    EXPECT_TRUE(across.ok);
}

// The asynchronous forms on a pool of one worker, so that the test decides when jobs run.
class HttpClientAsync : public HttpClient {
protected:
    void TearDown() override {
        releaseServer();
        releaseWorker();
        pool.waitIdle();
        HttpClient::TearDown();
    }

    // Occupies the pool's only worker until releaseWorker().
    void blockWorker() {
        std::promise<void> started;
        auto running = started.get_future();
        pool.post([&started, gate = workerGate.get_future().share()] {
            started.set_value();
            gate.wait_for(net_test::kPatience);
        });
        ASSERT_EQ(running.wait_for(net_test::kPatience), std::future_status::ready);
    }
    void releaseWorker() {
        if (!workerReleased) workerGate.set_value();
        workerReleased = true;
    }
    void holdServer() { replies.holdReplies(serverGate.get_future().share()); }
    void releaseServer() {
        if (!serverReleased) serverGate.set_value();
        serverReleased = true;
    }

    // Drains the queue until `done` holds or the time runs out.
    bool drainUntil(const std::function<bool()>& done) {
        const auto deadline = co_test::Clock::now() + net_test::kPatience;
        while (!done()) {
            if (co_test::Clock::now() > deadline) return false;
            queue->process(100);
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }

    void request(ResultFunction<curl_utils::JsonResult> callback) {
        curl_utils::request(pool, queue, scope, 0, plain.url("/reply"), nullptr, std::move(callback));
    }

    SharedEventQueue queue = std::make_shared<EventQueueImpl<>>();
    std::promise<void> workerGate;
    std::promise<void> serverGate;
    bool workerReleased = false;
    bool serverReleased = false;
    WorkerPool pool{1, "HttpTest"};
};

TEST_F(HttpClientAsync, TheResultArrivesOnTheQueueOfTheCaller) {
    replies.set("/reply", {200, R"({"v":1})", {}, {}});
    std::optional<curl_utils::JsonResult> delivered;
    ThreadId deliveredOn = 0;
    request([&](curl_utils::JsonResult result) {
        deliveredOn = currentThreadId();
        delivered = std::move(result);
    });
    ASSERT_TRUE(drainUntil([&] { return delivered.has_value(); }));
    EXPECT_TRUE(delivered->ok);
    EXPECT_EQ(deliveredOn, currentThreadId());

    // The same through the global pool.
    std::optional<curl_utils::PlainResult> downloaded;
    curl_utils::download(queue, scope, 0, plain.url("/reply"), nullptr,
                         [&](curl_utils::PlainResult result) { downloaded = std::move(result); });
    ASSERT_TRUE(drainUntil([&] { return downloaded.has_value(); }));
    EXPECT_EQ(textOf(*downloaded), R"({"v":1})");
}

TEST_F(HttpClientAsync, CancelledWhileQueuedNothingIsSent) {
    replies.set("/reply", {200, "{}", {}, {}});
    blockWorker();
    bool called = false;
    request([&](curl_utils::JsonResult) { called = true; });
    scope.cancelAll();
    releaseWorker();
    pool.waitIdle();
    queue->process(100);
    EXPECT_FALSE(called);
    EXPECT_TRUE(replies.received().empty());
}

TEST_F(HttpClientAsync, CancelledDuringTheTransferItIsStopped) {
    replies.set("/reply", {200, "{}", {}, {}});
    holdServer();
    co_test::LogCapture logs;
    bool called = false;
    request([&](curl_utils::JsonResult) { called = true; });
    const auto deadline = co_test::Clock::now() + net_test::kPatience;
    while (replies.received().empty() && co_test::Clock::now() < deadline) std::this_thread::sleep_for(1ms);
    ASSERT_EQ(replies.received().size(), 1u);
    scope.cancelAll();
    pool.waitIdle();
    queue->process(100);
    releaseServer();
    EXPECT_FALSE(called);
    const std::string text = logs.take();
    const std::size_t first = text.find("HTTP Request cancelled");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(text.find("HTTP Request cancelled", first + 1), std::string::npos) << "logged once";
}

TEST_F(HttpClientAsync, CancelledBeforeTheQueueIsDrainedTheResultIsDropped) {
    replies.set("/reply", {200, "{}", {}, {}});
    bool called = false;
    request([&](curl_utils::JsonResult) { called = true; });
    pool.waitIdle();
    EXPECT_EQ(queue->size(), 1u);
    scope.cancelAll();
    queue->process(100);
    EXPECT_FALSE(called);
    EXPECT_EQ(replies.received().size(), 1u);
}

}  // namespace

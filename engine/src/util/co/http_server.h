#pragma once
// co::http_server: a small embedded HTTP/1.1 server. GET routes whose handlers are coroutines on
// one of the program's task runners, static files from one directory of the resource archive, and
// an error page filled from the archive's template "http_server/error_handler.html".
//
//   co::http_server::HttpServer server(runner, "Orvanta Stream broadcaster");
//   server.route_get("/stream", [](co::http_server::RouteContext context) -> co::Task<AsyncResult<>> {
//       context.set_status(206);
//       context.stream_chunked("video/mp4", [](co::http_server::ChunkRequest& chunk) { ...; return 0; });
//       co_return AsyncResult<>{};
//   });
//   server.set_programdata_dir("http_server/web_video_player");
//   AsyncResult<> listening = co_await server.listen(port);   // a bind failure is reported here
//
// The library accepts connections on a thread of its own ("HttpServer"). A connection waits for
// each request head on one reception thread ("HttpReception") and is served on one of 8 worker
// threads only once its head has arrived, so slow or idle clients hold no worker. A routed request
// is carried to the runner, where its callback runs; the worker waits for it (at most the route
// time limit). Chunk providers run on the worker threads.
// Configure everything before listen(); the worker threads read the configuration without a lock.

#include <chrono>
#include <string>
#include <string_view>

#include "util/co/task.h"
#include "util/expected.h"
#include "util/types.h"
#include "util/uniqdata.h"

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace co {
class TaskRunner;
}

namespace co::http_server {

struct HttpServerPimpl;

// One call of a chunk provider: `out` is empty and receives this call's bytes (possibly none). The
// range is the request's first byte range (0 and -1 when it had none; -1 for an open end).
struct ChunkRequest {
    uniqdata<unsigned char>& out;
    i64 range_begin;
    i64 range_end;
};

// Returns 1 when the stream is finished, 0 when more will follow. Runs on a worker thread.
using ChunkProvider = Func<int(ChunkRequest&)>;

// What a route callback works on. The request and the response belong to the call: they stay
// valid for the whole task, also when the server gives up waiting for it.
struct RouteContext {
    httplib::Request* request;
    httplib::Response* response;
    HttpServerPimpl* server;

    void set_status(int status);
    // The response gets a copy of the body.
    void set_content(std::string_view body, std::string content_type);
    // Turns the response into a chunked stream fed by the provider after the callback has ended:
    // the request's first byte range goes to the provider and the library applies no range
    // handling of its own. A call that brings no bytes is followed by a 50 ms pause; the stream
    // ends when the provider returns 1 or the server is destroyed.
    void stream_chunked(std::string_view content_type, ChunkProvider provider);
};

// The handler of one GET route; its result is not examined (the callback decides status, headers
// and body). A callback whose task raises, is cancelled or outlasts the route time limit gives 500.
using RouteCallback = Func<co::Task<AsyncResult<>>(RouteContext)>;

// How long a worker waits for a route callback's task before it answers 500 and cancels it.
inline constexpr std::chrono::milliseconds kRouteTimeLimit{60'000};

// A browser sends a whole request head in one packet; a few seconds cover a slow link's
// retransmissions, while a client that trickles its head is cut off instead of keeping a socket.
inline constexpr std::chrono::milliseconds kRequestHeadTimeLimit{4'000};
// The longest wait for any one read of a request (its body, once the head is in).
inline constexpr std::chrono::milliseconds kReadTimeLimit{4'000};
// Browsers reuse a kept-alive connection at once for a page's other files and the player's next
// request; after that an idle connection only holds a socket open.
inline constexpr std::chrono::milliseconds kKeepAliveIdleLimit{2'000};

// How long a connection may take to deliver a request. A new connection has `requestHead` from
// its acceptance for its first head; a kept-alive one may idle for `keepAliveIdle` and then has
// `requestHead` from its next request's first byte. Connections that miss a limit are closed.
struct ConnectionLimits {
    std::chrono::milliseconds requestHead = kRequestHeadTimeLimit;
    std::chrono::milliseconds read = kReadTimeLimit;
    std::chrono::milliseconds keepAliveIdle = kKeepAliveIdleLimit;
};

class HttpServer {
public:
    // No socket, no thread, no handler yet. Constructing the library's server makes the process
    // ignore SIGPIPE.
    HttpServer(Shared<TaskRunner> runner, std::string name);
    // Ends chunked streams after their current call, answers requests still waiting for a route
    // task with 503 and cancels those tasks, closes the listening socket and the connections that
    // wait for a request, and joins the listening thread and the workers. May run on the runner's
    // thread.
    ~HttpServer();
    HttpServer(HttpServer&& other) noexcept;
    HttpServer& operator=(HttpServer&& other) noexcept;
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Registers a GET route; the path is the library's route pattern (a regular expression that
    // must match the whole request path). Requests whose path begins with it, or that it matches,
    // skip the static files.
    void route_get(std::string_view path, RouteCallback&& callback);
    // The archive directory whose entries are served as static files; empty serves none.
    void set_programdata_dir(std::string_view directory);
    void set_route_time_limit(std::chrono::milliseconds limit);
    // Before listen(); tests make the limits small.
    void set_connection_limits(ConnectionLimits limits);

    // Binds host:port (every IPv4 interface by default; port 0 picks a free port, see port()) and
    // starts accepting on the listening thread. A port that cannot be bound completes with
    // "HttpServer: cannot listen on {host}:{port}: {reason}". Call once.
    Task<AsyncResult<>> listen(u16 port, std::string host = "0.0.0.0");
    // The bound port; 0 before a successful listen.
    u16 port() const;

private:
    Shared<HttpServerPimpl> pimpl_;
};

// Request data in log lines: control bytes and backslashes are written as escapes, so a peer
// cannot forge log lines or send terminal sequences.
std::string escapeForLog(std::string_view text);

}  // namespace co::http_server

#pragma once
// The state of co::http_server::HttpServer, shared by its sources. Includes the HTTP library:
// only the server's own sources include this header.

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "util/co/http_server.h"
#include "util/types.h"

namespace co::http_server {

class RequestReception;

// The library's server with a connection loop of our own. The library would keep each connection
// on one pool thread for its whole life, waiting there for request heads and between kept-alive
// requests, so a few slow or idle clients could hold every worker. Here the accept thread hands
// each connection to the reception, which waits for request heads of all connections on one
// thread; a worker takes a connection only to serve one request whose head is in, and gives it
// back to the reception afterwards.
class LibraryServer : public httplib::Server {
public:
    LibraryServer();
    ~LibraryServer() override;

    // Closes the listening socket at any moment: the library's own stop() does nothing until its
    // accept loop has started, so a server destroyed right after listen() would otherwise wait in
    // accept forever.
    void closeListener();
    // Starts the reception and the workers; call before the accept loop.
    void startConnections(const ConnectionLimits& limits, std::size_t workers);
    // Closes the connections that wait for a request and joins the workers; call once the accept
    // loop has ended.
    void stopConnections();

private:
    // Called for every accepted socket on the accept thread (see startConnections).
    bool process_and_close_socket(socket_t sock) override;
    // One request of a connection whose head has arrived; on a worker thread.
    void serveRequest(socket_t sock, std::string received, std::size_t requestsLeft);

    ConnectionLimits limits_;
    std::atomic<bool> stopping_{false};
    uniqptr<RequestReception> reception_;
    uniqptr<httplib::ThreadPool> workers_;
};

// One routed request carried to the runner. The worker that owns the library's request waits
// until the call is settled; the route task works on the call's own copies of the request and
// the response, so a worker that stops waiting leaves the task nothing dangling.
struct RouteCall;

struct HttpServerPimpl : std::enable_shared_from_this<HttpServerPimpl> {
    Shared<TaskRunner> runner;
    uniqptr<LibraryServer> server;
    std::thread listen_thread;
    std::string name;
    std::string programdata_dir;
    std::vector<std::string> routes;
    // The route patterns as the library matches them, in the order of `routes`.
    std::vector<std::regex> routePatterns;
    // Shared with the chunk providers, which run on worker threads.
    Shared<std::atomic<bool>> stopping = std::make_shared<std::atomic<bool>>(false);
    std::chrono::milliseconds routeTimeLimit = kRouteTimeLimit;
    ConnectionLimits connectionLimits;
    u16 boundPort = 0;

    std::mutex callsMutex;
    std::vector<Shared<RouteCall>> calls;

    HttpServerPimpl(Shared<TaskRunner> r, std::string serverName);
    ~HttpServerPimpl();

    void route_get(std::string_view path, RouteCallback&& callback);
    // Ends the server; the state itself lives on while route tasks still hold it.
    void shutdown();
};

// The library's handlers for static files and error pages.
httplib::Server::HandlerResponse serveProgramData(const HttpServerPimpl& server, const httplib::Request& request,
                                                  httplib::Response& response);
void errorPage(const HttpServerPimpl& server, httplib::Response& response);

// The media type of a file name by its extension; "application/octet-stream" for unknown ones.
std::string mediaTypeOf(std::string_view path);
// The reason phrase of an HTTP status ("Not Found" for 404).
std::string_view reasonPhrase(int status);

}  // namespace co::http_server

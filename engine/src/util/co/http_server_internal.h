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

// The library's server with a way to close its listening socket at any moment: the library's own
// stop() does nothing until its accept loop has started, so a server destroyed right after
// listen() would otherwise wait in accept forever.
class LibraryServer : public httplib::Server {
public:
    void closeListener();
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

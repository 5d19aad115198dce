#include "util/co/http_server.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <ctime>
#include <regex>
#include <system_error>

#include <boost/asio/bind_cancellation_slot.hpp>
#include <boost/asio/bind_executor.hpp>
#include <boost/asio/cancellation_signal.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/system/system_error.hpp>
#include <fmt/format.h>

#include "util/co/coro.h"
#include "util/co/http_server_internal.h"
#include "util/co/task_runner.h"
#include "util/log.h"
#include "util/thread_info.h"

namespace co::http_server {

namespace asio = boost::asio;

namespace {

// The workers: every request occupies one while it is served, a chunked stream until it ends.
constexpr std::size_t kWorkerThreads = 8;
// A chunk provider that had nothing to send is asked again after this pause.
constexpr long kEmptyChunkPauseNs = 50'000'000;

void sleepAfterEmptyChunk() {
    timespec wanted{0, kEmptyChunkPauseNs};
    timespec left{};
    while (nanosleep(&wanted, &left) == -1 && errno == EINTR) wanted = left;
}

}  // namespace

struct RouteCall {
    enum class State { Pending, Completed, Failed, Abandoned };

    httplib::Request request;
    httplib::Response response;

    std::mutex mutex;
    std::condition_variable settledCondition;
    State state = State::Pending;

    // Runner thread only.
    asio::cancellation_signal cancel;
    bool taskEnded = false;
    bool emitting = false;
    // The spawn passes an emission made outside the loop on through a posted handler that points
    // into the handler held by `cancel`; that handler stays until the posted one has run.
    bool emissionInFlight = false;

    // The first outcome counts; true when this one did.
    bool settle(State outcome) {
        {
            std::lock_guard lock(mutex);
            if (state != State::Pending) return false;
            state = outcome;
        }
        settledCondition.notify_all();
        return true;
    }
    bool isPending() {
        std::lock_guard lock(mutex);
        return state == State::Pending;
    }
    // Waits until settled or the limit has passed; an expired wait settles the call as abandoned.
    State waitSettled(std::chrono::milliseconds limit) {
        std::unique_lock lock(mutex);
        if (!settledCondition.wait_for(lock, limit, [&] { return state != State::Pending; })) {
            state = State::Abandoned;
        }
        return state;
    }

    // Runner thread only.
    // True when an emission was made.
    bool cancelTask() {
        if (taskEnded || !cancel.slot().has_handler()) return false;
        emitting = true;
        emissionInFlight = true;
        cancel.emit(asio::cancellation_type::all);
        emitting = false;
        return true;
    }
    void emissionDelivered() {
        emissionInFlight = false;
        if (taskEnded) cancel.slot().clear();
    }
    void markTaskEnded() {
        taskEnded = true;
        // Asio leaves the spawn's handler in the slot; it must not be reached after the task.
        if (!emitting && !emissionInFlight) cancel.slot().clear();
    }
};

namespace {

// Settles its call as failed when the route task's frame goes without having settled it: the task
// raised, was cancelled, or was destroyed before its first step.
class RouteGuard {
public:
    explicit RouteGuard(Shared<RouteCall> call) : call_(std::move(call)) {}
    RouteGuard(RouteGuard&& other) noexcept : call_(std::move(other.call_)) {}
    RouteGuard& operator=(RouteGuard&&) = delete;
    ~RouteGuard() {
        if (call_) call_->settle(RouteCall::State::Failed);
    }
    RouteCall& call() { return *call_; }

private:
    Shared<RouteCall> call_;
};

Task<void> runRoute(RouteGuard guard, Shared<RouteCallback> callback, Shared<HttpServerPimpl> server) {
    RouteCall& call = guard.call();
    co_await (*callback)(RouteContext{&call.request, &call.response, server.get()});
    call.settle(RouteCall::State::Completed);
}

// On the runner's thread: starts the route task unless the worker has stopped waiting already.
void startRouteTask(const Shared<RouteCall>& call, Shared<RouteCallback> callback, Shared<HttpServerPimpl> server) {
    if (!call->isPending()) return;
    asio::io_context& io = server->runner->ioContext();
    const std::string path = call->request.path;
    auto ended = [call, path](std::exception_ptr failure) {
        call->markTaskEnded();
        if (!failure) return;
        try {
            std::rethrow_exception(failure);
        } catch (const boost::system::system_error& e) {
            if (e.code() != asio::error::operation_aborted) {
                log::write(log::Warn, "HttpServer: route {} failed: {}", escapeForLog(path), e.what());
            }
        } catch (const std::exception& e) {
            log::write(log::Warn, "HttpServer: route {} failed: {}", escapeForLog(path), e.what());
        } catch (...) {
            log::write(log::Warn, "HttpServer: route {} failed", escapeForLog(path));
        }
    };
    asio::co_spawn(io, co::detail::asSpawnedRoot(runRoute(RouteGuard(call), std::move(callback), std::move(server))),
                   asio::bind_cancellation_slot(call->cancel.slot(),
                                                asio::bind_executor(io.get_executor(), std::move(ended))));
}

void postCancel(TaskRunner& runner, std::vector<Shared<RouteCall>> calls) {
    runner.impl().eventQueue.post([&io = runner.ioContext(), calls = std::move(calls)] {
        for (const Shared<RouteCall>& call : calls) {
            // Jobs run outside the loop, so the emission travels as a posted handler; a marker
            // posted behind it keeps the call until it has arrived.
            if (call->cancelTask()) asio::post(io, [call] { call->emissionDelivered(); });
        }
    });
}

// The GET handler of a route, on a worker thread.
void handleRoute(HttpServerPimpl& server, const Shared<RouteCallback>& callback, const std::regex& pattern,
                 const httplib::Request& request, httplib::Response& response) {
    auto call = std::make_shared<RouteCall>();
    call->request = request;
    // The library's matches point into its own request; the copy gets matches of its own.
    std::regex_match(call->request.path, call->request.matches, pattern);
    call->response = response;
    {
        std::lock_guard lock(server.callsMutex);
        if (server.stopping->load() || !server.runner) {
            response.status = 503;
            return;
        }
        server.calls.push_back(call);
    }

    Shared<HttpServerPimpl> keep = server.shared_from_this();
    server.runner->impl().eventQueue.post(
        [call, callback, keep]() mutable { startRouteTask(call, std::move(callback), std::move(keep)); });
    const RouteCall::State outcome = call->waitSettled(server.routeTimeLimit);
    {
        std::lock_guard lock(server.callsMutex);
        std::erase(server.calls, call);
    }

    switch (outcome) {
        case RouteCall::State::Completed:
            response = std::move(call->response);
            // stream_chunked empties the ranges so that the library applies none of its own.
            const_cast<httplib::Request&>(request).ranges = call->request.ranges;
            break;
        case RouteCall::State::Failed:
            response.status = 500;
            break;
        case RouteCall::State::Abandoned:
            if (server.stopping->load()) {
                response.status = 503;
            } else {
                log::write(log::Warn, "HttpServer: route {} took longer than {} ms, cancelling it",
                           escapeForLog(request.path), server.routeTimeLimit.count());
                postCancel(*server.runner, {call});
                response.status = 500;
            }
            break;
        case RouteCall::State::Pending:
            break;
    }
}

}  // namespace

void RouteContext::set_status(int status) { response->status = status; }

void RouteContext::set_content(std::string_view body, std::string content_type) {
    response->set_content(body.data(), body.size(), content_type);
}

void RouteContext::stream_chunked(std::string_view content_type, ChunkProvider provider) {
    i64 rangeBegin = 0;
    i64 rangeEnd = -1;
    if (!request->ranges.empty()) {
        rangeBegin = request->ranges.front().first;
        rangeEnd = request->ranges.front().second;
    }
    request->ranges.clear();
    auto shared = std::make_shared<ChunkProvider>(std::move(provider));
    response->set_chunked_content_provider(
        std::string(content_type),
        [shared, rangeBegin, rangeEnd, stopping = server->stopping](size_t, httplib::DataSink& sink) {
            uniqdata<unsigned char> out;
            ChunkRequest chunk{out, rangeBegin, rangeEnd};
            const int finished = (*shared)(chunk);
            if (!out.empty()) {
                sink.write(reinterpret_cast<const char*>(out.data()), out.size());
            } else if (finished != 1) {
                sleepAfterEmptyChunk();
            }
            if (finished == 1) sink.done();
            return !stopping->load();
        });
    response->headers.erase("Keep-Alive");
}

HttpServerPimpl::HttpServerPimpl(Shared<TaskRunner> r, std::string serverName)
    : runner(std::move(r)), server(std::make_unique<LibraryServer>()), name(std::move(serverName)) {}

HttpServerPimpl::~HttpServerPimpl() {
    if (listen_thread.joinable()) listen_thread.join();
}

void HttpServerPimpl::route_get(std::string_view path, RouteCallback&& callback) {
    routes.emplace_back(path);
    routePatterns.emplace_back(routes.back());
    auto holder = std::make_shared<RouteCallback>(std::move(callback));
    const std::size_t index = routePatterns.size() - 1;
    server->Get(std::string(path), [this, holder, index](const httplib::Request& request, httplib::Response& response) {
        handleRoute(*this, holder, routePatterns[index], request, response);
    });
}

void HttpServerPimpl::shutdown() {
    std::vector<Shared<RouteCall>> waiting;
    {
        std::lock_guard lock(callsMutex);
        stopping->store(true);
        waiting = calls;
    }
    // The workers must not wait for tasks that this thread (often the runner's own) keeps from
    // running: release them now, and cancel the tasks when the runner next runs.
    for (const Shared<RouteCall>& call : waiting) call->settle(RouteCall::State::Abandoned);
    if (!waiting.empty() && runner) postCancel(*runner, std::move(waiting));

    // Not the library's stop(): it does nothing before the accept loop has started.
    server->closeListener();
    if (listen_thread.joinable()) listen_thread.join();
    server->stopConnections();
    // Route tasks may still hold this state; they must not keep the runner alive with it.
    runner.reset();
}

HttpServer::HttpServer(Shared<TaskRunner> runner, std::string name)
    : pimpl_(std::make_shared<HttpServerPimpl>(std::move(runner), std::move(name))) {}

HttpServer::~HttpServer() {
    if (pimpl_) pimpl_->shutdown();
}

HttpServer::HttpServer(HttpServer&& other) noexcept : pimpl_(std::move(other.pimpl_)) {}

HttpServer& HttpServer::operator=(HttpServer&& other) noexcept {
    if (this != &other) {
        if (pimpl_) pimpl_->shutdown();
        pimpl_ = std::move(other.pimpl_);
    }
    return *this;
}

void HttpServer::route_get(std::string_view path, RouteCallback&& callback) {
    pimpl_->route_get(path, std::move(callback));
}

void HttpServer::set_programdata_dir(std::string_view directory) { pimpl_->programdata_dir.assign(directory); }

void HttpServer::set_route_time_limit(std::chrono::milliseconds limit) { pimpl_->routeTimeLimit = limit; }

void HttpServer::set_connection_limits(ConnectionLimits limits) { pimpl_->connectionLimits = limits; }

u16 HttpServer::port() const { return pimpl_ ? pimpl_->boundPort : 0; }

Task<AsyncResult<>> HttpServer::listen(u16 port, std::string host) {
    HttpServerPimpl& p = *pimpl_;
    if (p.listen_thread.joinable()) co_return AsyncResult<>::error("HttpServer: listen called twice");

    p.server->set_pre_routing_handler([&p](const httplib::Request& request, httplib::Response& response) {
        try {
            return serveProgramData(p, request, response);
        } catch (const std::exception& e) {
            log::write(log::Error, "HttpServer: {}", e.what());
            response.status = 500;
            return httplib::Server::HandlerResponse::Handled;
        }
    });
    p.server->set_error_handler(httplib::Server::HandlerWithResponse(
        [&p](const httplib::Request&, httplib::Response& response) {
        // Runs outside the library's exception handling: nothing may leave it.
        try {
            errorPage(p, response);
        } catch (const std::exception& e) {
            log::write(log::Error, "HttpServer: error page: {}", e.what());
        }
        return httplib::Server::HandlerResponse::Handled;
    }));
    // SO_REUSEADDR only: the library's default also sets SO_REUSEPORT, which would let a second
    // server bind a port that is in use and silently share its connections.
    p.server->set_socket_options([](socket_t socket) {
        int yes = 1;
        ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });

    errno = 0;
    const int bound = port == 0 ? p.server->bind_to_any_port(host) : (p.server->bind_to_port(host, port) ? port : -1);
    if (bound <= 0) {
        const int error = errno;
        co_return AsyncResult<>::error(fmt::format("HttpServer: cannot listen on {}:{}: {}", host, port,
                                                   error ? std::system_category().message(error)
                                                         : std::string("the address cannot be bound")));
    }
    p.boundPort = static_cast<u16>(bound);
    p.server->startConnections(p.connectionLimits, kWorkerThreads);
    p.listen_thread = std::thread([server = p.server.get()] {
        setThreadName("HttpServer");
        server->listen_after_bind();
    });
    co_return AsyncResult<>{};
}

}  // namespace co::http_server

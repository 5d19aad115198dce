#pragma once
// A loopback stand-in for the update service: the paths the program uses, with replies the test
// scripts, and a record of every request it received.

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "net_test_support.h"

namespace update_test {

struct Reply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    httplib::Headers headers;
    // Send the body in pieces of this many bytes with a pause between them (0: all at once).
    std::size_t chunkBytes = 0;
    std::chrono::milliseconds chunkPause{0};
};

struct Request {
    std::string method;
    std::string path;
    std::string body;
    httplib::Params params;
    std::string userAgent;
};

class FakeUpdateService {
public:
    FakeUpdateService() {
        auto handler = [this](const httplib::Request& request, httplib::Response& response) {
            serve(request, response);
        };
        for (const char* path : {"/updater_server/", "/updater_server/changelog", "/license_server/crash_send"}) {
            server_.server.Post(path, handler);
        }
        for (const char* path : {"/updater_server/get_newest", "/updater_server/download"}) {
            server_.server.Get(path, handler);
        }
        // One request per connection: the client's pooled connections must not hold the server's
        // threads when it stops.
        server_.server.set_keep_alive_max_count(1);
        server_.start();
    }
    ~FakeUpdateService() {
        stopping_ = true;
        server_.stop();
    }

    // The address as the program's setting holds it.
    std::string address() const { return "http://127.0.0.1:" + std::to_string(server_.port); }

    void setReply(const std::string& path, Reply reply) {
        std::lock_guard lock(mutex_);
        replies_[path] = std::move(reply);
    }

    std::vector<Request> requests(const std::string& path = {}) const {
        std::lock_guard lock(mutex_);
        std::vector<Request> matching;
        for (const Request& request : requests_) {
            if (path.empty() || request.path == path) matching.push_back(request);
        }
        return matching;
    }

    // Bytes of chunked replies sent so far.
    std::size_t bytesStreamed() const { return streamed_.load(); }

private:
    void serve(const httplib::Request& request, httplib::Response& response) {
        Reply reply;
        {
            std::lock_guard lock(mutex_);
            requests_.push_back({request.method, request.path, request.body, request.params,
                                 request.get_header_value("User-Agent")});
            auto found = replies_.find(request.path);
            if (found == replies_.end()) {
                response.status = 404;
                return;
            }
            reply = found->second;
        }
        response.status = reply.status;
        for (const auto& [name, value] : reply.headers) response.set_header(name, value);
        if (reply.chunkBytes == 0) {
            response.set_content(reply.body, reply.contentType.c_str());
            return;
        }
        auto body = std::make_shared<std::string>(std::move(reply.body));
        response.set_content_provider(
            body->size(), reply.contentType.c_str(),
            [this, body, reply](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                if (stopping_) return false;
                const std::size_t piece = std::min({length, reply.chunkBytes, body->size() - offset});
                std::this_thread::sleep_for(reply.chunkPause);
                streamed_ += piece;
                return sink.write(body->data() + offset, piece);
            });
    }

    net_test::LocalServer<> server_;
    mutable std::mutex mutex_;
    std::map<std::string, Reply> replies_;
    std::vector<Request> requests_;
    std::atomic<bool> stopping_{false};
    std::atomic<std::size_t> streamed_{0};
};

inline Reply jsonReply(std::string body, int status = 200) {
    Reply reply;
    reply.status = status;
    reply.body = std::move(body);
    return reply;
}

}  // namespace update_test

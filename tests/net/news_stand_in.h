#pragma once
// A loopback stand-in of the news service: answers "/news/..." paths with scripted replies (404
// for the rest), optionally after a pause, and records what it was asked for.

#include <httplib.h>

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "net_test_support.h"

namespace news_test {

class NewsStandIn {
public:
    struct Reply {
        int status = 200;
        std::string body;
        // Held back this long before the reply is sent.
        std::chrono::milliseconds delay{0};
    };
    struct Asked {
        std::string path;
        httplib::Params params;
    };

    NewsStandIn() {
        server_.server.Get(R"(/news/.*)", [this](const httplib::Request& request, httplib::Response& response) {
            Reply reply;
            bool found = false;
            {
                std::lock_guard lock(mutex_);
                asked_.push_back({request.path, request.params});
                if (auto it = replies_.find(request.path); it != replies_.end()) {
                    reply = it->second;
                    found = true;
                }
            }
            if (!found) {
                response.status = 404;
                return;
            }
            if (reply.delay.count() > 0) std::this_thread::sleep_for(reply.delay);
            response.status = reply.status;
            response.set_content(reply.body, "application/octet-stream");
        });
        server_.server.set_keep_alive_max_count(1);
        server_.start();
    }

    std::string address() const { return "http://127.0.0.1:" + std::to_string(server_.port); }
    std::string base() const { return address() + "/news"; }

    void setReply(const std::string& path, Reply reply) {
        std::lock_guard lock(mutex_);
        replies_[path] = std::move(reply);
    }
    std::vector<Asked> asked() const {
        std::lock_guard lock(mutex_);
        return asked_;
    }
    // The paths asked for, in order.
    std::vector<std::string> askedPaths() const {
        std::vector<std::string> paths;
        for (const Asked& asked : this->asked()) paths.push_back(asked.path);
        return paths;
    }

private:
    net_test::LocalServer<> server_;
    mutable std::mutex mutex_;
    std::map<std::string, Reply> replies_;
    std::vector<Asked> asked_;
};

}  // namespace news_test

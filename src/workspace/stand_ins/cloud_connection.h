#pragma once
// Stand-in for the cloud client's server connection until the cloud subsystem lands: the login
// token read from the program's preferences, the logged-in test and the request interface.

#include <mutex>
#include <string>

#include "util/optional.h"
#include "util/types.h"
#include "workspace/stand_ins/cloud_server_api.h"

class Workspace;

namespace cloud {

class ServerConnection {
public:
    // Reads the stored login token through the workspace's host.
    explicit ServerConnection(Workspace& workspace);

    // True while a login token is held.
    bool isLoggedIn() const;
    // Stores or drops the token (login and logout).
    void setToken(Optional<std::string> token);

    // The requests to the service; null while none is connected. Workspace's thread only.
    ServerApi* api() const { return api_.get(); }
    void setApi(Shared<ServerApi> api) { api_ = std::move(api); }

private:
    mutable std::mutex mutex_;
    Optional<std::string> token_;
    Shared<ServerApi> api_;
};

}  // namespace cloud

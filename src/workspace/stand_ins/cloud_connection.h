#pragma once
// Stand-in for the cloud client's server connection until the cloud subsystem lands: the login
// token read from the program's preferences, and the logged-in test.

#include <mutex>
#include <string>

#include "util/optional.h"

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

private:
    mutable std::mutex mutex_;
    Optional<std::string> token_;
};

}  // namespace cloud

#include "workspace/stand_ins/cloud_connection.h"

#include "workspace/host.h"
#include "workspace/workspace.h"

namespace cloud {

ServerConnection::ServerConnection(Workspace& workspace) : token_(workspace.host().cloudToken()) {}

bool ServerConnection::isLoggedIn() const {
    std::lock_guard lock(mutex_);
    return token_.has_value() && !token_->empty();
}

void ServerConnection::setToken(Optional<std::string> token) {
    std::lock_guard lock(mutex_);
    token_ = std::move(token);
}

}  // namespace cloud

#pragma once
// Stand-ins for the LAN-sharing objects that a workspace holds until the LAN-sharing
// subsystem lands: the hosted server, the open client connections and the dashboard window.

namespace zemlink {

namespace server {
class Server {
public:
    virtual ~Server() = default;
    // Stops the server's TCP listener.
    virtual void stop() = 0;
};
}  // namespace server

namespace client {
class Client {
public:
    virtual ~Client() = default;
    // Shuts the connection's socket down in both directions; a closed connection is left alone.
    virtual void shutdown() = 0;
};
}  // namespace client

// The dashboard card in a window of its own; destroying it closes the window.
class DashboardWindow {
public:
    virtual ~DashboardWindow() = default;
};

}  // namespace zemlink

#pragma once
// Stand-in for the cloud account dashboard until the cloud client lands: an account line and a
// log-out button that drops the connection's token (cloud::ServerConnection::setToken). It asks
// no server for the user's name and never shows any part of the token. The real card keeps this
// interface and replaces the insides.

#include "util/types.h"

class Workspace;
namespace gui {
class Widget;
}

class CardCloudDashboard {
public:
    struct P;

    // Builds the card into `parent` from layouts/card/cloud/dashboard.xml; raises "Cannot fetch
    // element {}" for a missing element.
    CardCloudDashboard(gui::Widget& parent, Workspace& workspace);
    ~CardCloudDashboard();
    CardCloudDashboard(const CardCloudDashboard&) = delete;
    CardCloudDashboard& operator=(const CardCloudDashboard&) = delete;

    // The log-out button's action: drops the token, then onLogout runs as the card's last action.
    void logout();

private:
    uniqptr<P> p_;

public:
    // Set by the owner; run after a logout. Nothing of the card is touched after it.
    Func<void()> onLogout;
};

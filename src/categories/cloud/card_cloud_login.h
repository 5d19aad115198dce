#pragma once
// Stand-in for the cloud login card until the cloud client lands: a token field and a log-in
// button that hand the token to the workspace's connection (cloud::ServerConnection::setToken);
// no server is asked. The real card keeps this interface and replaces the insides.

#include "util/types.h"

class Workspace;
namespace gui {
class Widget;
}

class CardCloudLogin {
public:
    struct P;

    // Builds the card into `parent` from layouts/card/cloud/login.xml; raises "Cannot fetch
    // element {}" for a missing element.
    CardCloudLogin(gui::Widget& parent, Workspace& workspace);
    ~CardCloudLogin();
    CardCloudLogin(const CardCloudLogin&) = delete;
    CardCloudLogin& operator=(const CardCloudLogin&) = delete;

    // The login action of the button and of Enter in the token field: an empty token is refused
    // in the status line; any other is stored, then onSuccess runs as the card's last action.
    void login();

private:
    uniqptr<P> p_;

public:
    // Set by the owner; run after a successful login. Nothing of the card is touched after it.
    Func<void()> onSuccess;
};

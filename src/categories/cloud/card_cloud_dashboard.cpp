#include "categories/cloud/card_cloud_dashboard.h"

#include "categories/cloud/cloud_layout_contracts.h"
#include "gui/layout/xml_layout.h"
#include "gui/widgets/button.h"
#include "gui/widgets/text.h"
#include "util/co/watcher.h"
#include "util/log.h"
#include "workspace/stand_ins/cloud_connection.h"
#include "workspace/workspace.h"

struct CardCloudDashboard::P {
    P(gui::Widget& parent, Workspace& workspace, Func<void()>& onLogout)
        : parent(parent), workspace(workspace), connection(workspace.cloudConnection()), onLogout(onLogout) {}

    gui::Widget& parent;
    Workspace& workspace;
    cloud::ServerConnection& connection;
    WatcherMaster watchers;
    // The public object's member, so that a callback set after construction is the one called.
    Func<void()>& onLogout;
    Shared<gui::Text> welcome;
    Shared<gui::Button> logoutButton;
};

CardCloudDashboard::CardCloudDashboard(gui::Widget& parent, Workspace& workspace)
    : p_(std::make_unique<P>(parent, workspace, onLogout)) {
    P& p = *p_;
    gui::XmlLayout layout = gui::loadLayout(parent, categories::cloud::CloudDashboardLayout);
    p.welcome = layout.get<gui::Text>("text_welcome");
    p.logoutButton = layout.get<gui::Button>("but_logout");
    // No user name without a server: the account line says only that a login is held.
    p.welcome->setTranslation("CLOUD.LOGGED_IN");
    p.logoutButton->setOnClick(p.watchers, [this] { logout(); });
}

CardCloudDashboard::~CardCloudDashboard() = default;

void CardCloudDashboard::logout() {
    P& p = *p_;
    p.connection.setToken(std::nullopt);
    log::write(log::Info, "Cloud: logged out");
    // The owner may drop this card from here on: the call is the last thing the action does.
    if (p.onLogout) p.onLogout();
}

#include "categories/cloud/card_cloud_login.h"

#include "categories/cloud/cloud_layout_contracts.h"
#include "gui/layout/xml_layout.h"
#include "gui/widgets/button.h"
#include "gui/widgets/edit_box.h"
#include "gui/widgets/text.h"
#include "util/co/watcher.h"
#include "util/log.h"
#include "util/str/string_util.h"
#include "workspace/stand_ins/cloud_connection.h"
#include "workspace/workspace.h"

struct CardCloudLogin::P {
    P(gui::Widget& parent, Workspace& workspace, Func<void()>& onSuccess)
        : parent(parent), workspace(workspace), onSuccess(onSuccess) {}

    gui::Widget& parent;
    Workspace& workspace;
    Shared<gui::EditBox> tokenBox;
    Shared<gui::Button> loginButton;
    Shared<gui::Text> status;
    WatcherMaster watchers;
    // The public object's member, so that a callback set after construction is the one called.
    Func<void()>& onSuccess;
};

CardCloudLogin::CardCloudLogin(gui::Widget& parent, Workspace& workspace)
    : p_(std::make_unique<P>(parent, workspace, onSuccess)) {
    P& p = *p_;
    gui::XmlLayout layout = gui::loadLayout(parent, categories::cloud::CloudLoginLayout);
    p.tokenBox = layout.get<gui::EditBox>("eb_token");
    p.loginButton = layout.get<gui::Button>("but_login");
    p.status = layout.get<gui::Text>("text_status");
    p.loginButton->setOnClick(p.watchers, [this] { login(); });
    p.tokenBox->setOnSubmit(p.watchers, [this] { login(); });
}

CardCloudLogin::~CardCloudLogin() = default;

void CardCloudLogin::login() {
    P& p = *p_;
    // A pasted token often brings a line break along; white space is never part of one.
    std::string token = str::trim(p.tokenBox->getText());
    if (token.empty()) {
        p.status->setColor("red");
        p.status->setTranslation("CLOUD.TOKEN_REQUIRED");
        return;
    }
    p.workspace.cloudConnection().setToken(std::move(token));
    // The secret does not stay behind in the widget.
    p.tokenBox->setText("");
    p.status->setTranslation("");
    log::write(log::Info, "Cloud: logged in with a token");
    // The owner may drop this card from here on: the call is the last thing the action does.
    if (p.onSuccess) p.onSuccess();
}

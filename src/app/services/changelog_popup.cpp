#include "app/services/changelog_popup.h"

#include <string>

#include "app/program.h"
#include "app/services/changelog_text.h"
#include "app/services/help_popup_params.h"
#include "gui/layout/layout_contract.h"
#include "gui/layout/xml_layout.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/group_box.h"
#include "gui/widgets/text.h"
#include "program/settings.h"
#include "program/updater/update_requests.h"

namespace app {

namespace {

void addBodyText(gui::Widget& container, std::string_view text) {
    Shared<gui::Text> body = gui::makeChild<gui::Text>(container);
    body->setFont("monospace");
    body->setColor(Vec4f{0.9f, 0.9f, 0.9f, 1.0f});
    body->setPtSize(14);
    body->setText(text);
}

void showFailure(gui::Flow& flow) {
    flow.clearChildrenDeferred();
    gui::makeChild<gui::Text>(flow)->setText(kChangelogFailure);
}

}  // namespace

void showChangelog(gui::Flow& flow, std::string_view decodedText) {
    flow.clearChildrenDeferred();
    const Changelog changelog = parseChangelog(decodedText);
    if (changelog.sections.empty()) {
        if (!changelog.preface.empty()) addBodyText(flow, changelog.preface);
        return;
    }
    // The text before the first version is shown even when empty, so the groups always follow one
    // text element.
    addBodyText(flow, changelog.preface);
    bool first = true;
    for (const ChangelogSection& section : changelog.sections) {
        Shared<gui::GroupBox> group = gui::makeChild<gui::GroupBox>(flow, 32.0f);
        group->setText(section.title);
        if (!first) group->setFolded(true, false);
        first = false;
        if (!section.body.empty()) addBodyText(*group, section.body);
    }
}

PopupChangelog::PopupChangelog(gui::Widget& parent, Program& program) : program_(&program) {
    gui::WindowParams params = helpPopupWindowParams("CHANGELOG.TITLE");
    gui::Widget& content = open(parent, params, gui::PopupOptions{});

    Shared<gui::Flow> flow;
    {
        gui::XmlLayout layout = gui::loadLayout(content, "layouts/category/changelog.xml");
        flow = layout.get<gui::Flow>("flow_changelog");
    }
    gui::makeChild<gui::Text>(*flow)->setTranslation("LOADING");
    // The reply may come after the popup's window was taken away.
    Weak<gui::Flow> shown = flow;

    const bool sent = updater::requestChangelog(
        program_->eventQueue(), watchers_, program_->settings().update_server_host, [shown](std::string text) {
            Shared<gui::Flow> target = shown.lock();
            if (!target) return;
            if (text == kChangelogFailure) {
                showFailure(*target);
            } else {
                showChangelog(*target, text);
            }
        });
    // Without an update service no reply would ever come: say so instead of loading forever.
    if (!sent) showFailure(*flow);
}

PopupChangelog::~PopupChangelog() { watchers_.cancelAll(); }

gui::LayoutContract changelogPopupLayoutContract() {
    return {"layouts/category/changelog.xml",
            {
                {"flow_changelog", gui::WidgetType::Flow},
            }};
}

}  // namespace app

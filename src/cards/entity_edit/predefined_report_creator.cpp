#include "cards/entity_edit/predefined_report_creator.h"

#include "gui/dialogs/popup_edit_box.h"
#include "gui/popups/notification.h"
#include "gui/widgets/button.h"
#include "util/co/task_runner.h"
#include "workspace/workspace.h"

namespace entity_edit {

namespace {

constexpr u32 ReportNameLimit = 300;

}  // namespace

PredefinedReportCreator::PredefinedReportCreator(gui::Widget& root, Workspace& workspace)
    : root_(root), workspace_(workspace) {}

PredefinedReportCreator::~PredefinedReportCreator() {
    watcher_.cancelAll();
    namePopup_.reset();
}

void PredefinedReportCreator::attach(gui::Button& button, i64 entityId, PredefinedReportKind kind,
                                     std::string defaultName) {
    entityId_ = entityId;
    kind_ = kind;
    defaultName_ = std::move(defaultName);
    button.setOnClick(watcher_, [this] { askName(); });
}

void PredefinedReportCreator::askName() {
    namePopup_.reset();
    dialogs::PopupEditBox::Params params;
    params.maxLength = ReportNameLimit;
    params.title = "STATISTICS.REPORT_NAME";
    params.text = defaultName_;
    namePopup_ = std::make_unique<dialogs::PopupEditBox>(root_, std::move(params));
    namePopup_->onDone = [this, alive = watcher_.makeWatcher()] {
        if (!alive->isValid()) return;
        // Freed on a later turn: the popup is still running the code that called onDone.
        workspace_.taskRunner()->impl().eventQueue.post(watcher_, [this] { namePopup_.reset(); });
    };
    namePopup_->setOnSubmit(watcher_, [this](std::string_view name) { create(name); });
}

std::string PredefinedReportCreator::templatePath(PredefinedReportKind kind) {
    switch (kind) {
        case PredefinedReportKind::match: return "predefined_reports/match_report.json";
        case PredefinedReportKind::player: return "predefined_reports/player_report.json";
        case PredefinedReportKind::tagging: return "predefined_reports/tagging_report.json";
        case PredefinedReportKind::team: return "predefined_reports/team_report.json";
    }
    return {};
}

void PredefinedReportCreator::create(std::string_view) {
    gui::notify(root_, gui::NotificationTitle::INFO, "not available yet");
}

}  // namespace entity_edit

namespace entity_edit {

void openReportInStatistics(gui::Widget& anchor, Workspace&, i64) {
    gui::notify(anchor, gui::NotificationTitle::INFO, "not available yet");
}

}  // namespace entity_edit

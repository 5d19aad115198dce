#pragma once
// PredefinedReportCreator: the button of a kind card that makes a statistics report for the
// edited match, player or team from the predefined template of its kind. It asks for the report's
// name (the entity's name when the card was built is proposed).
//
// Stand-in until the statistics editor exists: the name is asked for, then a notification says
// that reports are not available yet. The statistics editor replaces the body of `create` in place.

#include <string>

#include "util/co/watcher.h"
#include "util/types.h"

class Workspace;

namespace dialogs {
class PopupEditBox;
}

namespace gui {
class Button;
class Widget;
}  // namespace gui

namespace entity_edit {

enum class PredefinedReportKind : u32 { match = 0, player = 1, tagging = 2, team = 3 };

class PredefinedReportCreator {
public:
    PredefinedReportCreator(gui::Widget& root, Workspace& workspace);
    ~PredefinedReportCreator();
    PredefinedReportCreator(const PredefinedReportCreator&) = delete;
    PredefinedReportCreator& operator=(const PredefinedReportCreator&) = delete;

    // Binds the button's click to the name prompt for this entity.
    void attach(gui::Button& button, i64 entityId, PredefinedReportKind kind, std::string defaultName);

    // Opens the name prompt as the click does.
    void askName();
    // Makes the report under the entered name.
    void create(std::string_view name);

    const std::string& defaultName() const { return defaultName_; }
    dialogs::PopupEditBox* namePopup() const { return namePopup_.get(); }

    // The archive path of the kind's template.
    static std::string templatePath(PredefinedReportKind kind);

private:
    gui::Widget& root_;
    Workspace& workspace_;
    i64 entityId_ = 0;
    PredefinedReportKind kind_ = PredefinedReportKind::match;
    std::string defaultName_;
    uniqptr<dialogs::PopupEditBox> namePopup_;
    WatcherMaster watcher_;
};

}  // namespace entity_edit

namespace entity_edit {

// Opens the report in the statistics category. Stand-in: notifies that reports are not
// available yet.
void openReportInStatistics(gui::Widget& anchor, Workspace& workspace, i64 reportId);

}  // namespace entity_edit

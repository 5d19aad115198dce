#include "categories/welcome/welcome.h"

#include "app/categories/centred_column.h"
#include "app/program.h"
#include "gui/widgets/button.h"
#include "gui/widgets/empty.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/text.h"
#include "program/preferences_db.h"
#include "util/co/coro.h"
#include "util/co/task_runner.h"

namespace app {

namespace {

constexpr u32 kShownRecentWorkspaces = 8;
// The animated logo's place above the title.
constexpr Vec2f kLogoSize{380, 170};

Shared<gui::Button> addAction(gui::Widget& parent, const char* key) {
    Shared<gui::Button> button = gui::makeChild<gui::Button>(parent);
    button->setTranslation(key).setPtSize(12).setBorderRadius(6);
    button->setDimensions({260, 40});
    return button;
}

}  // namespace

WelcomeCategory::WelcomeCategory(Program& program, gui::Widget& categoryPanel) : Category(CategoryType::welcome) {
    Shared<gui::Flow> column = makeCentredColumn(categoryPanel, 12);

    Shared<gui::Empty> logoPlace = gui::makeChild<gui::Empty>(*column);
    logoPlace->setDimensions(kLogoSize);
    logo_ = std::make_unique<SplashLogo>(program, logoPlace);

    Shared<gui::Text> title = gui::makeChild<gui::Text>(*column);
    title->setTranslation("WELCOME_SCREEN.TITLE");
    title->setFont("thick");
    title->setPtSize(22);

    addAction(*column, "WELCOME_SCREEN.OPEN_WORKSPACE")->setOnClick(watcherMaster_, [&program] {
        program.chooseWorkspaceDirectory();
    });
    addAction(*column, "WELCOME_SCREEN.NEW_WORKSPACE")->setOnClick(watcherMaster_, [&program] {
        co::TaskRunner::spawn(program.taskRunner(), program.watcherMaster(), program.loadLiteWorkspace());
    });

    if (!program.preferences().isOpen()) return;
    const std::vector<LastOpenedWorkspace> recent = program.preferences().lastOpenedWorkspaces();
    Shared<gui::Text> heading = gui::makeChild<gui::Text>(*column);
    heading->setTranslation(recent.empty() ? "WELCOME_SCREEN.NO_RECENT_WORKSPACES" : "WELCOME_SCREEN.RECENT_WORKSPACES");
    heading->setPtSize(11);
    heading->setColor(std::string_view("text_semitransparent"));
    for (u32 i = 0; i < recent.size() && i < kShownRecentWorkspaces; ++i) {
        Shared<gui::Button> entry = gui::makeChild<gui::Button>(*column);
        entry->setText(recent[i].path).setPtSize(10).setAutoWidth(true).setBackgroundColor({1, 1, 1, 0.04f});
        entry->setDimensions({0, 28});
        entry->setOnClick(watcherMaster_, [&program, path = recent[i].path] {
            co::TaskRunner::spawn(program.taskRunner(), program.watcherMaster(), [](Program& p, std::string at) -> co::Task<void> {
                workspace::InitSettings settings{true, false, true};
                workspace::InitDatabaseResult result = co_await p.openWorkspace(at, settings);
                if (result.isOk()) p.openMediaListOrWizard();
                else p.notify(NotificationTitle::error, result.message());
            }(program, path));
        });
    }
}

}  // namespace app

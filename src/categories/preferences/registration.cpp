#include "categories/preferences/registration.h"

#include "app/preferences_window.h"
#include "app/program.h"
#include "cards/preferences/card_preferences.h"
#include "gui/key_state.h"
#include "gui/root.h"
#include "program/key_names.h"
#include "program/preferences_db.h"
#include "util/render/renderer.h"

namespace categories::preferences {

namespace {

class ProgramPreferencesWindow final : public app::PreferencesWindow {
public:
    ~ProgramPreferencesWindow() override {
        if (handle) handle->close();
    }
    uniqptr<PreferencesPopupHandle> handle;
};

}  // namespace

PreferencesHost preferencesHostOf(app::Program& program) {
    PreferencesHost host;
    host.settings = &program.settings();
    host.preferences = &program.preferences();
    host.workspace = program.workspace();
    host.userDataDir = program.userDataDir();
    host.releaseChannels = program.releaseChannels();
    app::Program* p = &program;
    host.requestRestart = [p](bool forceUpdate) { p->requestRestart(forceUpdate); };
    host.applySettings = [p](const Settings& settings) { p->applySettings(settings); };
    host.setSwapInterval = [p](bool on) {
        if (Renderer* renderer = p->renderer()) renderer->setSwapInterval(on);
    };
    host.setTextRendering = [p](bool antialias, bool autohint) { p->setTextRendering(antialias, autohint); };
    host.isKeyDown = [](char key) { return gui::isKeyDown(getKeyCode(std::string_view(&key, 1))); };
    host.recentWorkspaces = [p] {
        std::vector<std::string> paths;
        if (p->preferences().isOpen())
            for (LastOpenedWorkspace& entry : p->preferences().lastOpenedWorkspaces())
                paths.push_back(std::move(entry.path));
        return paths;
    };
    return host;
}

void registerCategories() {
    app::registerPreferencesWindow([](app::Program& program, i32 tab, uniqptr<app::PreferencesWindow>& slot) {
        auto* window = dynamic_cast<ProgramPreferencesWindow*>(slot.get());
        if (!window) {
            slot = std::make_unique<ProgramPreferencesWindow>();
            window = static_cast<ProgramPreferencesWindow*>(slot.get());
        }
        openPreferencesPopup(*program.guiRoot(), preferencesHostOf(program), tab, window->handle);
    });
}

}  // namespace categories::preferences

#include "categories/pitch_creator/registration.h"

#include "app/pitch_tool_windows.h"
#include "app/program.h"
#include "cards/pitch_creator/card_pitch_creator.h"
#include "cards/pitch_creator/pitch_from_template_card.h"
#include "cards/pitch_creator/pitch_template.h"
#include "gui/file_selector/file_selector.h"
#include "gui/root.h"
#include "program/settings.h"

namespace categories::pitch_creator {

namespace {

class ProgramPitchCreatorWindow final : public app::WorkspaceToolWindow {
public:
    uniqptr<PitchCreatorWindowHandle> handle;
};

class ProgramPitchFromTemplateWindow final : public app::WorkspaceToolWindow {
public:
    uniqptr<PitchFromTemplateWindow> handle;
};

PitchToolServices servicesOf(app::Program& program) {
    PitchToolServices services;
    app::Program* p = &program;
    services.openSelector = [p](gui::Widget& parent, gui::FileSelectorParams params, gui::FileSelectorResult onResult) {
        gui::FileSelectorServices selector;
        selector.nativeFileDialogs = p->settings().native_file_dialogs;
        return gui::openFileSelector(std::move(selector), parent, std::move(params), std::move(onResult));
    };
    return services;
}

// The slot's window of the kind, made on first use.
template <class Kind>
Kind& windowIn(uniqptr<app::WorkspaceToolWindow>& slot) {
    if (auto* held = dynamic_cast<Kind*>(slot.get())) return *held;
    slot = std::make_unique<Kind>();
    return static_cast<Kind&>(*slot);
}

}  // namespace

void registerCategories() {
    registerPitchTemplates();
    app::registerPitchCreatorWindow(
        [](app::Program& program, Workspace* workspace, uniqptr<app::WorkspaceToolWindow>& slot) {
            gui::Root* root = program.guiRoot();
            if (!root || !workspace) return;
            openPitchCreatorWindow(*root, *workspace, servicesOf(program),
                                   windowIn<ProgramPitchCreatorWindow>(slot).handle);
        });
    app::registerPitchFromTemplateWindow(
        [](app::Program& program, Workspace* workspace, uniqptr<app::WorkspaceToolWindow>& slot) {
            gui::Root* root = program.guiRoot();
            if (!root || !workspace) return;
            openPitchFromTemplateWindow(*root, *workspace, windowIn<ProgramPitchFromTemplateWindow>(slot).handle);
        });
}

}  // namespace categories::pitch_creator

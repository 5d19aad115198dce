#include "categories/video_merger/registration.h"

#include "app/program.h"
#include "app/video_merger_window.h"
#include "cards/video_merger/card_video_merger.h"
#include "gui/file_selector/file_selector.h"
#include "gui/root.h"
#include "program/settings.h"

namespace categories::video_merger {

namespace {

class ProgramVideoMergerWindow final : public app::VideoMergerWindow {
public:
    uniqptr<VideoMergerWindowHandle> handle;
};

VideoMergerHost mergerHostOf(app::Program& program) {
    VideoMergerHost host;
    host.runner = program.taskRunner();
    app::Program* p = &program;
    host.translate = [p](std::string_view key) { return p->translate(key); };
    host.pickerHost.mainWidget = p->guiRoot();
    host.pickerHost.openSelector = [p](gui::Widget& parent, gui::FileSelectorParams params,
                                       gui::FileSelectorResult onResult) {
        gui::FileSelectorServices services;
        services.nativeFileDialogs = p->settings().native_file_dialogs;
        return gui::openFileSelector(std::move(services), parent, std::move(params), std::move(onResult));
    };
    return host;
}

}  // namespace

void registerCategories() {
    app::registerVideoMergerWindow([](app::Program& program, uniqptr<app::VideoMergerWindow>& slot) {
        gui::Root* root = program.guiRoot();
        if (!root) return;
        auto* window = dynamic_cast<ProgramVideoMergerWindow*>(slot.get());
        if (!window) {
            slot = std::make_unique<ProgramVideoMergerWindow>();
            window = static_cast<ProgramVideoMergerWindow*>(slot.get());
        }
        openVideoMergerWindow(*root, mergerHostOf(program), window->handle);
    });
}

}  // namespace categories::video_merger

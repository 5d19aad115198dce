// Where the tagging editor's bottom bar lives: the program's bottom panel, or its own window when
// detached. Switching builds a new bar in the new place, so no widget moves between containers.

#include "app/program.h"
#include "cards/video_player/video_player.h"
#include "categories/tagging/tagging_editor.h"
#include "categories/tagging/tagging_editor_bottom.h"
#include "gui/root.h"
#include "gui/widgets/window.h"
#include "gui/widgets/window_params.h"

namespace categories::tagging {

namespace {

constexpr float DetachedBarWidth = 800.0f;
constexpr float DetachedBarHeight = 200.0f;

}  // namespace

void TaggingEditorPimpl::buildBottomBar(gui::Widget& container, bool detached) {
    bottomBar_ = std::make_unique<TaggingEditorBottom>(
        *this, container, program_.playerHost(), *timeline_, workspace_, *tagging_, clip_, detached,
        clock_ ? TaggingEditorBottom::Clock(clock_) : TaggingEditorBottom::Clock());
    bottomBar_->onSeek = [this] {
        if (Shared<VideoPlayer> player = lockVideoPlayer()) player->requestRedraw();
    };
    // The button belongs to the bar it replaces: the switch runs after its click has returned.
    bottomBar_->onDetach = [this](bool wanted) { post([this, wanted] { placeBottomBar(wanted); }); };
}

void TaggingEditorPimpl::placeBottomBar(bool detached) {
    if (mode_ == TaggingMode::manual && detached) return;
    bottomBar_.reset();
    // The window's close callback must not place the bar again while it is being replaced.
    Shared<gui::Widget> oldWindow = bottomBarWindow_.lock();
    bottomBarWindow_ = gui::WidgetHandle();
    if (oldWindow) oldWindow->removeFromParent();
    if (detached) {
        if (!root_) return;
        gui::Widget* top = root_->getTopWidget();
        if (!top) return;
        gui::WindowParams params;
        params.title = "PREFERENCES.TIMELINE";
        params.size = Vec2f{DetachedBarWidth, DetachedBarHeight};
        Shared<gui::Window> window = gui::makeChild<gui::Window>(*top, params);
        gui::Window* raw = window.get();
        window->setOnClose([this, raw](bool) {
            if (bottomBarWindow_.lock().get() != raw) return;
            post([this] { placeBottomBar(false); });
        });
        bottomBarWindow_ = gui::WidgetHandle(window);
        program_.setBottomPanelVisible(false);
        if (gui::Widget* content = window->getContent()) buildBottomBar(*content, true);
    } else {
        program_.setBottomPanelVisible(true);
        if (gui::Widget* bottom = program_.bottomPanel()) buildBottomBar(*bottom, false);
    }
    rebuildTimeline();
    if (bottomBar_) bottomBar_->syncTime(2);
}

}  // namespace categories::tagging

// The program's video player: built into the video pane for the open workspace through the
// factory the executable handed over, shown and hidden with its pane, and moved into a window of
// its own and back.

#include <stdexcept>

#include "app/program.h"
#include "app/program_player_host.h"
#include "app/program_state.h"
#include "app/video_player_factory.h"
#include "clip/clip.h"
#include "gui/root.h"
#include "gui/widgets/split.h"
#include "gui/widgets/window.h"

namespace app {

gui::Root& ProgramPlayerHost::guiRoot() { return *program_.guiRoot(); }
Settings& ProgramPlayerHost::settings() { return program_.settings(); }
KeybindingContainer& ProgramPlayerHost::keybindings() { return program_.keybindings(); }
Font& ProgramPlayerHost::fontRegular() { return program_.fontRegular(); }
Font& ProgramPlayerHost::fontThick() { return program_.fontThick(); }
bool ProgramPlayerHost::isVideoPlayerPlaying() {
    PlayerHost::Player* player = program_.videoPlayerOrNull();
    return player && player->isPlaying();
}
void ProgramPlayerHost::setVideoPlayerPaused(bool paused) {
    if (PlayerHost::Player* player = program_.videoPlayerOrNull()) player->setPaused(paused);
}
Renderer* ProgramPlayerHost::renderer() { return program_.renderer(); }
visual::AssetManager* ProgramPlayerHost::assets() { return program_.assets(); }
dynamic_drawing::Shaders* ProgramPlayerHost::visualRenderer() { return program_.visualRenderer(); }
EntityShader* ProgramPlayerHost::entityShader() {
    if (!entityShaderTried_ && program_.renderer()) {
        entityShaderTried_ = true;
        if (EntityShaderFactory* factory = entityShaderFactory()) entityShader_ = (*factory)(program_.renderer());
    }
    return entityShader_.get();
}
Audio* ProgramPlayerHost::audioOutput() { return program_.audioOutput(); }
void ProgramPlayerHost::revealVideoPanel() { program_.setSidePanelVisible(true); }
void ProgramPlayerHost::toggleVideoPlayerWindow() { program_.toggleVideoPlayerWindow(); }
gui::Widget* ProgramPlayerHost::rootContainer() { return program_.rootContainer(); }
bool ProgramPlayerHost::isTaggingShown() { return program_.currentCategoryType() == CategoryType::tagging; }

PlayerHost::Player& Program::videoPlayer() {
    if (!p_->videoPlayer) throw std::runtime_error("Video player is not initialized");
    return *p_->videoPlayer;
}

PlayerHost::Player* Program::videoPlayerOrNull() const { return p_->videoPlayer.get(); }

PlayerHost& Program::playerHost() { return *p_->playerHost; }

void Program::P::rebuildVideoPlayer() {
    videoPlayer.reset();
    if (Shared<gui::Widget> window = videoWindow.lock()) window->removeFromParent();
    videoWindow = {};
    PlayerHost::PlayerFactory* factory = videoPlayerFactory();
    if (!factory || !workspaceHolder || !videoPanel) return;
    videoPanel->clearChildren();
    videoPlayer = (*factory)(*videoPanel, *playerHost, *workspaceHolder);
}

void Program::setSidePanelVisible(bool visible) {
    P& p = *p_;
    if (!p.splitLeftRight) return;
    // While the player sits in a window of its own its pane stays as it is.
    if (visible && p.videoWindow.lock()) return;
    if (p.settings.video_player_left) {
        p.splitLeftRight->setFirstVisible(visible);
    } else {
        p.splitLeftRight->setSecondVisible(visible);
    }
    if (p.videoPlayer) p.videoPlayer->closeQuickDraw();
}

void Program::toggleVideoPlayerWindow() {
    P& p = *p_;
    PlayerHost::PlayerFactory* factory = videoPlayerFactory();
    if (!factory || !p.workspaceHolder || !p.guiRoot) return;
    Shared<clip::Clip> clip;
    bool playing = false;
    if (p.videoPlayer) {
        if (clip::Clip* current = p.videoPlayer->clip()) clip = current->shared_from_this();
        playing = p.videoPlayer->isPlaying();
    }
    p.videoPlayer.reset();
    if (Shared<gui::Widget> own = p.videoWindow.lock()) {
        // Back into the main layout.
        own->removeFromParent();
        p.videoWindow = {};
        p.videoPlayer = (*factory)(*p.videoPanel, *p.playerHost, *p.workspaceHolder);
        setSidePanelVisible(true);
    } else {
        auto window = gui::makeChild<gui::Window>(*p.guiRoot);
        window->setTitle("PREFERENCES.VIDEO_PLAYER.TITLE", true);
        window->setRect({80, 80}, {800, 500});
        p.videoWindow = window;
        window->setOnClose([this](bool) {
            // Closing the window brings the player home, once the window's own handling is over.
            addTimer(
                watcherMaster(),
                [this] {
                    if (p_->videoWindow.lock()) toggleVideoPlayerWindow();
                },
                0);
        });
        p.videoPanel->clearChildren();
        setSidePanelVisible(false);
        p.videoPlayer = (*factory)(*window->getContent(), *p.playerHost, *p.workspaceHolder);
    }
    if (clip) p.videoPlayer->setClip(clip, playing, false);
}

}  // namespace app

// The player's small view reactions: the tool row's zoom steps, the cover picture's fade, the
// removal of the shown media's burned-in text, the move into a window of its own, and the
// collectors of the walks over listeners that answer with a bool.

#include "cards/video_player/video_player_state.h"
#include "gui/root.h"
#include "gui/widgets/image.h"
#include "util/co/event_queue.h"
#include "workspace/media/media.h"

void VideoPlayer::P::onZoomIn() {
    zoom.zoomIn();
    requestRender();
}

void VideoPlayer::P::onZoomOut() {
    zoom.zoomOut();
    requestRender();
}

void VideoPlayer::P::setPreviewFade(float value) {
    coverOpacity = value;
    requestRender();
}

void VideoPlayer::P::removeBurnoutText(media::Media& media) {
    if (media.burnout().has_value()) media.setBurnout({});
    // Saved either way: a cut that only inherited its file's text keeps none of its own now.
    media.markDirty();
    needsRender = true;
}

void VideoPlayer::P::toggleDetachedWindow() {
    setFullscreen(false);
    // Moving the player rebuilds it, so it must not happen inside the click that asked for it:
    // the button, its bar and this player would go while their own handler still runs.
    if (!root) {
        toggleSeparateWindow();
        return;
    }
    root->frameQueue()->post(lifetimeWatchers, [this] { toggleSeparateWindow(); });
}

void VideoPlayer::P::toggleSeparateWindow() {
    // The host may destroy this player: nothing of it is touched afterwards.
    PlayerHost& programHost = host;
    programHost.toggleVideoPlayerWindow();
}

bool VideoPlayer::anyHookAnswered(bool& answered, bool answer) {
    if (answer) answered = true;
    return !answer;
}

bool VideoPlayer::negate(bool answer) { return !answer; }

void VideoPlayer::holdPanelHeight(gui::Widget& panel, gui::Widget& reference, float height) {
    gui::Widget* held = &panel;
    gui::Widget* widthFrom = &reference;
    panel.setOnLayout([held, widthFrom, height] { held->setDimensions({widthFrom->dimensions.x, height}); });
}

// Input over the player's viewport: pointer routing, the wheel, and the "video_player" key
// actions.

#include <algorithm>

#include "cards/static_drawing/canvas_editor.h"
#include "cards/video_player/video_player_state.h"
#include "clip/clip.h"
#include "gui/key_state.h"
#include "gui/root.h"
#include "gui/widgets/image.h"
#include "program/keybindings/keybinding_container.h"
#include "program/keybindings/keybinding_match.h"

namespace {

bool pointInside(Vec2f point, Vec2f origin, Vec2f size) {
    return point.x >= origin.x && point.y >= origin.y && point.x <= origin.x + size.x && point.y <= origin.y + size.y;
}

}  // namespace

bool VideoPlayer::P::isPointerOverViewport() const {
    if (!root) return false;
    return pointInside(root->getMousePos(), viewport->getAbsolutePosition(), viewport->dimensions);
}

bool VideoPlayer::P::isPointerOverViewportParent() const {
    Shared<gui::Widget> parent = viewport->parent.lock();
    if (!root || !parent) return false;
    return pointInside(root->getMousePos(), parent->getAbsolutePosition(), parent->dimensions);
}

Vec2f VideoPlayer::P::pointerInFrame() const { return zoom.pointerInFrame(pointerOverPicture(true)); }

bool VideoPlayer::P::handlePointerMove() {
    if (isPointerOverViewportParent()) idleTicks = 0;
    if (!isPointerOverViewport()) return false;
    pointerPosition = pointerInFrame();
    // While quick drawing, the pointer over the picture draws.
    if (canvasEditor && canvasEditor->onPointerMoved(pointerPosition)) return true;
    pointerMoved.emit(pointerPosition);
    return false;
}

bool VideoPlayer::P::handlePointerPress(const gui::Event& event) {
    if (isPointerOverViewportParent()) resetIdle();
    if (!isPointerOverViewport()) return false;
    pressInside = true;
    pointerPosition = pointerInFrame();
    if (canvasEditor && canvasEditor->onPointerPressed(static_cast<u32>(event.mouse.button), pointerPosition))
        return true;
    bool taken = false;
    pointerPressed.emitWithCollector(static_cast<u32>(event.mouse.button), pointerPosition,
                                     [&taken](bool answer) { return VideoPlayer::anyHookAnswered(taken, answer); });
    return taken;
}

bool VideoPlayer::P::handlePointerRelease(const gui::Event& event) {
    if (isPointerOverViewportParent()) resetIdle();
    if (!isPointerOverViewport() && !pressInside) return false;
    pressInside = false;
    pointerPosition = pointerInFrame();
    if (canvasEditor && canvasEditor->onPointerReleased(static_cast<u32>(event.mouse.button), pointerPosition))
        return true;
    bool taken = false;
    pointerReleased.emitWithCollector(static_cast<u32>(event.mouse.button), pointerPosition,
                                      [&taken](bool answer) { return VideoPlayer::anyHookAnswered(taken, answer); });
    return taken;
}

bool VideoPlayer::P::handleViewportEvent(const gui::Event& event) {
    if (handleOverviewPointer(event)) return true;
    if (handleRegionPointer(event)) return true;
    switch (event.kind) {
        case gui::EventKind::MouseDown:
            if (handlePointerPress(event)) return true;
            break;
        case gui::EventKind::MouseMove:
            if (handlePointerMove()) return true;
            break;
        case gui::EventKind::MouseUp:
            if (handlePointerRelease(event)) return true;
            break;
        case gui::EventKind::MouseWheel:
            if (isPointerOverViewportParent() && gui::isLeftShiftDown()) {
                zoom.zoomByWheel(event.wheel.dy);
                requestRender();
                return true;
            }
            if (isPointerOverViewportParent()) {
                // Towards the user steps forward; a horizontal wheel steps 10 frames a unit.
                wheelAccumulator += event.wheel.dy - 10.0f * event.wheel.dx;
                while (wheelAccumulator < 0.0f) {
                    nextFrame();
                    wheelAccumulator += 1.0f;
                }
                while (wheelAccumulator > 0.0f) {
                    prevFrame();
                    wheelAccumulator -= 1.0f;
                }
            }
            break;
        case gui::EventKind::KeyDown:
        case gui::EventKind::ControlKey: {
            if (root && root->getFocused() != viewport) break;
            bool taken = false;
            keyEvent.emitWithCollector(event,
                                       [&taken](bool answer) { return VideoPlayer::anyHookAnswered(taken, answer); });
            if (taken || handleKeyAction(event)) return true;
            break;
        }
        default: break;
    }
    if (fullscreen) fullscreenInput.emitWithCollector(event, &VideoPlayer::negate);
    return false;
}

bool VideoPlayer::P::handleKeyAction(const gui::Event& event) {
    if (!isShortcutEvent(event, root && root->isEditBoxFocused())) return false;
    KeybindingContainer& container = host.keybindings().findContainer("video_player");
    auto matches = [&](std::string_view name) { return matchesAction(event, container.findAction(name)); };
    auto changeVolume = [this](float value) {
        setVolume(value);
        showVolumeOrMutedPopup();
    };
    auto changeSpeed = [this](float value) {
        if (value != speed) setSpeed(value);
        showSpeedPopup();
    };

    if (matches("seek_begin")) {
        if (clip && playbackEnabled) {
            seekFrame(static_cast<int>(clip->fps() * rangeStart.value_or(0.0f)));
            positionChanged.emit();
            notifyFrameChanged();
        }
        showControls(true);
        return true;
    }
    if (matches("seek_end")) {
        seekToRangeEnd();
        showControls(true);
        return true;
    }
    if (matches("prev_frame")) {
        showControls(true);
        paused ? prevFrame() : rewind();
        return true;
    }
    if (matches("next_frame")) {
        showControls(true);
        paused ? nextFrame() : fastForward();
        return true;
    }
    if (matches("seek_left")) {
        showControls(true);
        rewind();
        return true;
    }
    if (matches("seek_right")) {
        showControls(true);
        fastForward();
        return true;
    }
    if (playbackEnabled && matches("toggle_pause")) {
        showControls(true);
        setPaused(!paused);
        return true;
    }
    if (matches("increase_volume")) {
        showControls(true);
        changeVolume(std::min(volume + 0.05f, 1.0f));
        return true;
    }
    if (matches("decrease_volume")) {
        showControls(true);
        const float v = volume - 0.05f;
        changeVolume(v > 0.0f ? v : 0.0f);
        return true;
    }
    if (matches("increase_speed")) {
        showControls(true);
        changeSpeed(std::min(speed + 0.25f, 8.0f));
        return true;
    }
    if (matches("decrease_speed")) {
        showControls(true);
        changeSpeed(std::max(speed - 0.25f, -4.0f));
        return true;
    }
    if (matches("toggle_fullscreen")) {
        showControls(true);
        setFullscreen(!fullscreen);
        return true;
    }
    if (fullscreen && matches("exit_fullscreen")) {
        showControls(true);
        setFullscreen(false);
        return true;
    }
    if (matches("toggle_mute")) {
        showControls(true);
        setMuted(!muted);
        return true;
    }
    return false;
}

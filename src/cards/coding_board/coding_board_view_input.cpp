// The live board's input (left presses and releases on buttons, the buttons' key strokes) and
// the view's drawing hooks (background image, flash outlines).

#include "cards/coding_board/coding_board_view_p.h"
#include "gui/event.h"
#include "gui/painter.h"
#include "gui/render/renderer_backend.h"
#include "gui/root.h"
#include "gui/widgets/button.h"
#include "gui/widgets/custom.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/rectangle.h"
#include "program/keybindings/keybinding_match.h"
#include "util/render/renderer.h"
#include "util/render/texture.h"
#include "workspace/coding_boards.h"

namespace {

CodingBoardBindings bindingsOf(const db::CodingBoardObject& object) {
    return {object.tagUuid, object.playerUuid, object.labelUuid, object.teamUuid};
}

constexpr float FlashMsFloat = 500.0f;

}  // namespace

void CodingBoardView::P::attachLiveHandlers(CodingBoardButton& visual, u32 key) {
    gui::Button* button = visual.button();
    button->setOnPress(watchers, [this, key](int mouseButton) {
        if (mouseButton == MouseButton::Left) press(key);
    });
    button->setOnRelease(watchers, [this, key](int mouseButton) {
        if (mouseButton == MouseButton::Left) release(key, true);
    });
}

// A key the board no longer has (or never had) is ignored.
void CodingBoardView::P::press(u32 key) {
    if (const db::CodingBoardObject* object = board->findObject(key)) view.buttonPressed.emit(bindingsOf(*object));
}

void CodingBoardView::P::release(u32 key, bool onlyWithTag) {
    const db::CodingBoardObject* object = board->findObject(key);
    if (!object || (onlyWithTag && object->tagUuid.isNull())) return;
    view.buttonReleased.emit(bindingsOf(*object));
}

bool CodingBoardView::P::handleShortcutEvent(const gui::Event& event) {
    // Typing into a text field never triggers a button.
    if (root && root->isEditBoxFocused()) return false;
    const bool keyDown = event.kind == gui::EventKind::KeyDown;
    const bool keyUp = event.kind == gui::EventKind::KeyUp;
    const bool control = event.kind == gui::EventKind::ControlKey;
    if (!keyDown && !keyUp && !control) return false;
    if ((keyDown || keyUp) && event.key.repeat) return false;

    if (keyUp) {
        // Any key-up releases the held strokes with modifiers: their key-up may never match.
        const std::set<u32> held = std::exchange(modifierKeys, {});
        for (u32 key : held) {
            if (pressedKeys.erase(key)) release(key, false);
        }
    }
    bool matched = false;
    // A copy: a listener may change the board's strokes while we walk them.
    const auto strokes = shortcutKeys;
    for (const auto& [stroke, key] : strokes) {
        if (!matchesStroke(event, stroke, true)) continue;
        matched = true;
        if (keyUp) {
            modifierKeys.erase(key);
            if (pressedKeys.erase(key)) release(key, false);
        } else {
            if (stroke.ctrl() || stroke.shift() || stroke.alt()) modifierKeys.insert(key);
            if (pressedKeys.insert(key).second) press(key);
        }
    }
    return matched;
}

void CodingBoardView::P::drawFlashes() {
    if (flashes.empty()) return;
    gui::RendererBackend* backend = gui::rendererBackendOf(*flashCanvas);
    const u64 now = clock();
    for (auto it = flashes.begin(); it != flashes.end();) {
        auto visual = visuals.find(it->key);
        if (it->deadlineMs < now || visual == visuals.end()) {
            it = flashes.erase(it);
            continue;
        }
        gui::Button* button = visual->second->button();
        if (button && backend) {
            const float t = static_cast<float>(it->deadlineMs - now) / FlashMsFloat;
            backend->renderer().drawRectOutline({1, 1, 1, t}, button->cachedPosition - Vec2f{15 * t, 15 * t},
                                                button->dimensions + Vec2f{30 * t, 30 * t}, 3);
        }
        ++it;
    }
    invalidate();
}

void CodingBoardView::P::drawBackgroundImage(gui::Painter& painter) {
    if (!backgroundTexture || !backgroundTexture->isValid()) return;
    gui::RendererBackend* backend = gui::rendererBackendOf(*background);
    if (!backend) return;
    const Vec2f at = painter.currentTransform() + boardArea->getAbsolutePosition() - background->getAbsolutePosition();
    const auto pixels = backgroundTexture->size();
    const float factor = board->backgroundSize * zoom;
    backend->renderer().drawTexture(*backgroundTexture, at,
                                    {static_cast<float>(pixels.x) * factor, static_cast<float>(pixels.y) * factor});
}

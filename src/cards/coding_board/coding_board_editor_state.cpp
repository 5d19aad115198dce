#include "cards/coding_board/coding_board_editor_state.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "cards/coding_board/coding_board_button.h"
#include "cards/coding_board/coding_board_editing.h"
#include "cards/coding_board/coding_board_view.h"
#include "gui/key_state.h"
#include "gui/render/renderer_backend.h"
#include "gui/root.h"
#include "gui/widgets/button.h"
#include "gui/widgets/text.h"
#include "program/keybindings/keybinding_container.h"
#include "program/keybindings/keybinding_match.h"
#include "util/render/renderer.h"
#include "workspace/coding_boards.h"

namespace {

using coding_board_edit::BoardRect;

// The program's key code of the left Super key (the left Ctrl key has a query of its own).
constexpr Key LeftSuperKey = 74;
constexpr float GridStep = 16;
// Grid dots are drawn within this distance of the pointer, fading towards it.
constexpr float DotReach = 80;
constexpr i32 DotSpan = 5;
// Buttons nearer than 1 / OutlineFalloff to the pointer get a fading white frame.
constexpr float OutlineFalloff = 0.005f;

void placeMarker(CodingBoardEditorState::Marker& marker, const db::CodingBoardObject& object) {
    marker.values.left.setValue(object.position.x);
    marker.values.right.setValue(object.position.x + object.dimensions.x);
    marker.values.top.setValue(object.position.y);
    marker.values.bottom.setValue(object.position.y + object.dimensions.y);
}

bool collectingHeld() { return gui::isLeftCtrlDown() || gui::isKeyDown(LeftSuperKey); }

// The board's keys in ascending order, so that every pass over the buttons has one fixed order.
std::vector<u32> boardKeys(const db::CodingBoardData& board) {
    std::vector<u32> keys;
    keys.reserve(board.objects.size());
    for (const auto& [key, object] : board.objects) keys.push_back(key);
    std::ranges::sort(keys);
    return keys;
}

}  // namespace

CodingBoardEditorState::Marker::Marker(u32 key)
    : key(key), values(animation, nullptr), handles(&values, true, HandleRadius) {
    // Sixteenths of a unit: the handles' own rounding; the 16-unit grid is the canvas's.
    handles.divisions = 16;
    // Far away, so that the handles' anchor snapping to the frame's middle and edge never applies.
    values.aspect = 1e9f;
}

CodingBoardEditorState::CodingBoardEditorState(Canvas canvas) : canvas_(canvas), root_(canvas.parent.root.get()) {
    if (root_) sizeLabel_.setFont(root_->findFontOrNull("thick"));
}

CodingBoardEditorState::~CodingBoardEditorState() = default;

CodingBoardEditorState::Marker& CodingBoardEditorState::select(u32 key) {
    selection_.select(key);
    uniqptr<Marker>& marker = markers_[key];
    if (!marker) {
        marker = std::make_unique<Marker>(key);
        // The handles stand on the button from the start, before the first event moves them.
        if (const db::CodingBoardObject* object = canvas_.board.findObject(key)) placeMarker(*marker, *object);
    }
    return *marker;
}

void CodingBoardEditorState::deselect(u32 key) {
    selection_.deselect(key);
    markers_.erase(key);
}

void CodingBoardEditorState::clearSelection() {
    selection_.pressBackground();
    markers_.clear();
}

void CodingBoardEditorState::dropMarkers() {
    selection_.clearKeys();
    markers_.clear();
}

CodingBoardEditorState::Marker* CodingBoardEditorState::marker(u32 key) {
    auto it = markers_.find(key);
    return it == markers_.end() ? nullptr : it->second.get();
}

CodingBoardEditorState::Marker& CodingBoardEditorState::pressObject(u32 key) {
    selection_.pressButton(key, collectingHeld());
    std::erase_if(markers_, [this](const auto& entry) { return !selection_.contains(entry.first); });
    return select(key);
}

std::vector<std::pair<u32, BoardRect>> CodingBoardEditorState::buttonRects() const {
    std::vector<std::pair<u32, BoardRect>> rects;
    for (u32 key : boardKeys(canvas_.board)) {
        auto it = canvas_.visuals.find(key);
        if (it == canvas_.visuals.end()) continue;
        const gui::Button* button = it->second->button();
        if (!button) continue;
        rects.push_back({key, {button->getAbsolutePosition(), button->dimensions}});
    }
    return rects;
}

void CodingBoardEditorState::updateBandSelection(Vec4f band) {
    const BoardRect rect{{band.x, band.y}, {band.z, band.w}};
    selection_.updateBand(rect, buttonRects(), collectingHeld());
    std::erase_if(markers_, [this](const auto& entry) { return !selection_.contains(entry.first); });
    for (u32 key : selection_.keys()) select(key);
    canvas_.parent.invalidate();
}

std::vector<u32> CodingBoardEditorState::keysNear(Vec2f point) const {
    return coding_board_edit::keysNear(buttonRects(), point);
}

Vec2f CodingBoardEditorState::boardMouse() const {
    const Vec2f mouse = root_ ? root_->getMousePos() : Vec2f{};
    return mouse - canvas_.boardArea.getAbsolutePosition();
}

bool CodingBoardEditorState::dragMarker(gui::EventKind kind, i32 mouseButton, u32 key, bool& changed) {
    db::CodingBoardObject* object = canvas_.board.findObject(key);
    if (!object) return false;
    const Vec2f point = boardMouse();
    Marker& marker = select(key);
    placeMarker(marker, *object);

    bool result = false;
    switch (kind) {
        case gui::EventKind::MouseMove:
            marker.handles.mouseMove(changed, point);
            result = true;
            break;
        case gui::EventKind::MouseUp:
            dragInProgress_ = false;
            result = marker.handles.mouseRelease(mouseButton, changed, point);
            break;
        case gui::EventKind::MouseDown: {
            dragInProgress_ = true;
            const bool multi = selection_.keys().size() > 1;
            const bool taken = marker.handles.mousePress(mouseButton, changed, multi, point);
            result = !multi && taken;
            break;
        }
        default: return false;
    }
    canvas_.parent.markDirty();

    const float left = marker.values.left.value();
    const float top = marker.values.top.value();
    const float right = marker.values.right.value();
    const float bottom = marker.values.bottom.value();
    const coding_board_edit::SnappedGeometry snapped = coding_board_edit::snapGeometry(left, top, right, bottom);
    if (kind == gui::EventKind::MouseUp) {
        object->position = snapped.position;
        object->dimensions = snapped.size;
        marker.snappedPosition.reset();
        marker.snappedSize.reset();
        // The handles stand on the button where it landed, not where the pointer let go.
        placeMarker(marker, *object);
        // After the geometry is stored, so that the release shows the button where it now lies.
        canvas_.view.relayout();
    } else {
        // The record follows the handles unsnapped (only kept on the board); the visual shows
        // where the button will land.
        object->position = {std::fmax(0.0f, left), std::fmax(0.0f, top)};
        object->dimensions = {right - left, bottom - top};
        marker.snappedPosition = snapped.position;
        marker.snappedSize = snapped.size;
    }
    return result;
}

void CodingBoardEditorState::refreshVisual(u32 key, const Marker& marker) {
    auto it = canvas_.visuals.find(key);
    const db::CodingBoardObject* object = canvas_.board.findObject(key);
    if (it == canvas_.visuals.end() || !object) return;
    Optional<Vec2f> position;
    Optional<Vec2f> size;
    if (marker.snappedPosition) position = *marker.snappedPosition;
    if (marker.snappedSize) size = *marker.snappedSize;
    it->second->update(canvas_.cache, *object, true, position, size, 1.0f);
}

void CodingBoardEditorState::attachButtonHandler(WatcherMaster& watcher, u32 key) {
    auto it = canvas_.visuals.find(key);
    if (it == canvas_.visuals.end() || !it->second->button()) return;
    it->second->button()->setOnPress(watcher, [this, key](int mouseButton) {
        if (!canvas_.board.findObject(key)) return;
        if (mouseButton == MouseButton::Left) pressObject(key);
        bool changed = false;
        dragMarker(gui::EventKind::MouseDown, mouseButton, key, changed);
        if (changed) canvas_.parent.invalidate();
    });
}

bool CodingBoardEditorState::handleKeyAction(const gui::Event& event) {
    if (!canvas_.keybindings) return false;
    if (!isShortcutEvent(event, root_ && root_->isEditBoxFocused())) return false;
    KeybindingContainer& container = canvas_.keybindings->findContainer("coding_board_editor");
    if (matchesAction(event, container.findAction("copy"))) {
        copySelection();
        return true;
    }
    if (matchesAction(event, container.findAction("paste"))) {
        pasteClipboard();
        canvas_.view.reloadBoard();
        return true;
    }
    return false;
}

void CodingBoardEditorState::raiseRightClick(Vec2f mouse) {
    std::vector<u32> keys = keysNear(mouse);
    if (keys.empty()) {
        const Vec2f position = (mouse - canvas_.boardArea.getAbsolutePosition()) * canvas_.view.zoom();
        canvas_.view.backgroundRightClicked.emit(position);
    } else {
        canvas_.view.objectsRightClicked.emit(std::move(keys));
    }
}

bool CodingBoardEditorState::handleViewEvent(const gui::Event& event) {
    bool needsRedraw = event.kind == gui::EventKind::MouseMove;
    if (handleKeyAction(event)) return true;

    const bool press = event.kind == gui::EventKind::MouseDown;
    const Vec2f mouse = root_ ? root_->getMousePos() : Vec2f{};
    bool toMarkers = !selection_.empty();
    if (press) {
        if (keysNear(mouse).empty()) {
            clearSelection();
            toMarkers = false;
        }
    } else if (!toMarkers) {
        if (needsRedraw) canvas_.parent.invalidate();
        return false;
    }

    if (toMarkers) {
        bool consumed = false;
        const i32 mouseButton = event.isPointerEvent() ? event.mouse.button : 0;
        // A copy: a marker's drag may reach the view, which may drop markers.
        const std::vector<u32> keys = selection_.keys();
        for (u32 key : keys) {
            Marker* selected = marker(key);
            if (!selected || !canvas_.visuals.contains(key)) continue;
            if (!dragMarker(event.kind, mouseButton, key, needsRedraw)) continue;
            consumed = true;
            if (Marker* still = marker(key)) refreshVisual(key, *still);
        }
        if (consumed) {
            if (needsRedraw) canvas_.parent.invalidate();
            return true;
        }
    }

    if (press && event.mouse.button == MouseButton::Right) raiseRightClick(mouse);
    if (needsRedraw) canvas_.parent.invalidate();
    return false;
}

void CodingBoardEditorState::copySelection() {
    coding_board_edit::copyButtons(canvas_.board, selection_.keys(), clipboard_);
}

std::vector<u32> CodingBoardEditorState::pasteClipboard() {
    return coding_board_edit::pasteButtons(canvas_.board, clipboard_);
}

void CodingBoardEditorState::drawOverlay(Vec2f extent) {
    gui::RendererBackend* backend = gui::rendererBackendOf(canvas_.parent);
    if (!backend || !root_) return;
    Renderer& renderer = backend->renderer();
    const Vec2f origin = canvas_.boardArea.cachedPosition;
    const Vec2f mouse = root_->getMousePos() - origin;

    const Vec3f c = canvas_.board.backgroundColor;
    const Vec2f frameSize = extent + Vec2f{32, 32};
    renderer.drawRectOutline({0.8f * c.x, 0.8f * c.y, 0.8f * c.z, 1}, origin - Vec2f{14, 14}, frameSize, 3);
    renderer.drawRectOutline({1.25f * c.x, 1.25f * c.y, 1.25f * c.z, 1}, origin - Vec2f{16, 16}, frameSize, 3);

    for (u32 key : boardKeys(canvas_.board)) {
        const db::CodingBoardObject& object = canvas_.board.objects.at(key);
        const Vec2f centre = object.position + object.dimensions / 2.0f;
        const float strength = 1 - OutlineFalloff * std::hypot(mouse.x - centre.x, mouse.y - centre.y);
        if (strength > 0) renderer.drawRectOutline({1, 1, 1, strength}, origin + object.position, object.dimensions, 2);
    }

    const Vec2f base{mouse.x - std::fmod(mouse.x, GridStep), mouse.y - std::fmod(mouse.y, GridStep)};
    for (i32 column = -DotSpan; column <= DotSpan; ++column) {
        for (i32 row = -DotSpan; row <= DotSpan; ++row) {
            const Vec2f point = base + Vec2f{GridStep * static_cast<float>(column), GridStep * static_cast<float>(row)};
            const float strength = 1 - std::hypot(point.x - mouse.x, point.y - mouse.y) / DotReach;
            if (strength > 0) renderer.drawCircle(origin + point, 6, {1, 1, 1, strength}, 1.0f / 6);
        }
    }

    const float scale = root_->getScale();
    for (u32 key : selection_.keys()) {
        Marker* selected = marker(key);
        if (!selected || !canvas_.board.findObject(key)) continue;
        selected->handles.draw(renderer, 1.0f / scale, origin);
        if (!selected->snappedPosition || !selected->snappedSize) continue;
        const Vec2f at = origin + *selected->snappedPosition;
        const Vec2f size = *selected->snappedSize;
        backend->drawRoundedRectAt({1, 1, 1, 0.3f}, at, size, false, 4, 2);
        if (!selected->handles.draggingCorner) continue;
        backend->fillRect({0, 0, 0, 0.5f}, at, size);
        if (!sizeLabel_.isValid()) continue;
        sizeLabel_.setPtSize(static_cast<u32>(16 * scale));
        sizeLabel_.setText(fmt::format("{}x{}", std::lround(size.x / GridStep), std::lround(size.y / GridStep)));
        const Vec2f textSize{static_cast<float>(sizeLabel_.width()) / scale,
                             static_cast<float>(sizeLabel_.height()) / scale};
        gui::TextRender::draw(sizeLabel_, {0, 0, 0, 1}, {1, 1, 1, 1}, at + size / 2.0f - textSize / 2.0f, scale, {0, 0},
                              0.0f, 1.0f);
    }
}

// How the edit box turns pointer, key, shortcut and text events into edits.

#include <algorithm>

#include "gui/event.h"
#include "gui/native_window.h"
#include "gui/physical_window.h"
#include "gui/root.h"
#include "gui/widgets/edit_box.h"
#include "gui/widgets/text.h"
#include "util/str/upper_case.h"
#include "util/str/utf.h"

namespace gui {

namespace {

// The program's key codes (util/sdl/keys.h).
namespace Key {
inline constexpr u8 Backspace = 26;
inline constexpr u8 Y = 32;
inline constexpr u8 A = 37;
inline constexpr u8 Z = 46;
inline constexpr u8 X = 47;
inline constexpr u8 C = 48;
inline constexpr u8 V = 49;
inline constexpr u8 Return = 58;
inline constexpr u8 Up = 59;
inline constexpr u8 Down = 60;
inline constexpr u8 Left = 61;
inline constexpr u8 Right = 62;
inline constexpr u8 Delete = 64;
inline constexpr u8 Home = 65;
inline constexpr u8 End = 66;
inline constexpr u8 Tab = 69;
}  // namespace Key

// Whether the widget and every ancestor are visible.
bool shownInTree(const Widget& widget) {
    for (const Widget* w = &widget; w; w = w->parent.lock().get()) {
        if (!w->isVisible()) return false;
    }
    return true;
}

}  // namespace

bool EditBox::onEvent(Event& event) {
    if (Widget::onEvent(event)) return true;
    if (event.isPointerEvent()) return onPointer(event);
    if (!event.isKeyEvent() || !isFocused()) return false;
    switch (event.kind) {
        case EventKind::KeyDown:
            return onKey(event);
        case EventKind::ControlKey:
            return onShortcut(event);
        case EventKind::TextInput:
            onTextInput(event);
            return true;
        case EventKind::TextEditing:
            updateComposition(event);
            invalidate();
            return false;
        default:
            return false;
    }
}

namespace {

NativeWindow* nativeWindowOf(Widget& widget) {
    PhysicalWindow* window = widget.getPhysicalWindow();
    return window ? window->nativeWindow() : nullptr;
}

}  // namespace

void EditBox::focus() {
    Root* r = root.get();
    if (r) r->setFocused(this);
    blinkFrames_ = 0;
    invalidate();
    if (NativeWindow* native = nativeWindowOf(*this)) {
        std::optional<GenericVec::Vec4<i32>> area;
        if (cachedPosition.x != NeverDrawn && r) {
            const float scale = r->getScale();
            area = GenericVec::Vec4<i32>{static_cast<i32>(cachedPosition.x * scale), static_cast<i32>(cachedPosition.y * scale),
                                         static_cast<i32>(dimensions.x * scale), static_cast<i32>(dimensions.y * scale)};
        }
        native->startTextInput(area);
    }
}

void EditBox::stopTextInput() {
    if (NativeWindow* native = nativeWindowOf(*this)) native->stopTextInput();
}

bool EditBox::onPointer(Event& event) {
    Root* r = root.get();
    if (!r) return false;
    const Vec2f mouse = r->getMousePos();
    switch (event.kind) {
        case EventKind::MouseDown: {
            const Vec2f end = cachedPosition + dimensions;
            const bool inside = mouse.x >= cachedPosition.x && mouse.y >= cachedPosition.y && mouse.x <= end.x &&
                                mouse.y <= end.y;
            if (!inside) {
                if (isFocused()) {
                    model_.clearSelection();
                    dragging_ = false;
                    stopTextInput();
                    r->setFocused(nullptr);
                    invalidate();
                }
                return false;
            }
            focus();
            if (event.mouse.button == MouseButton::Left) {
                const u64 now = r->nowUs() / 1000;
                if (lastClickMs_ != 0 && now - lastClickMs_ < DoubleClickMs) {
                    selectAll();
                } else {
                    model_.startSelection(positionAt(mouse));
                    dragging_ = true;
                }
                lastClickMs_ = std::max<u64>(now, 1);
            } else if (event.mouse.button == MouseButton::Right) {
                openContextMenu();
            }
            invalidate();
            return true;
        }
        case EventKind::MouseMove:
            if (!dragging_) return false;
            model_.extendSelection(positionAt(mouse));
            invalidate();
            return true;
        case EventKind::MouseUp:
            if (!dragging_ || event.mouse.button != MouseButton::Left) return false;
            model_.extendSelection(positionAt(mouse));
            dragging_ = false;
            invalidate();
            return true;
        default:
            return false;
    }
}

bool EditBox::onKey(const Event& event) {
    invalidate();
    blinkFrames_ = 0;
    const bool shift = (event.key.modifiers & KeyModifier::Shift) != 0;
    // The navigation keys' selection rule: Shift starts or extends a selection, its absence ends it.
    auto navigate = [&](auto move) {
        if (model_.selecting() && !shift) model_.clearSelection();
        if (!model_.selecting() && shift) model_.startSelection(model_.caret());
        move();
        model_.extendSelection(model_.caret());
        return true;
    };
    switch (event.key.key) {
        case Key::Backspace:
        case Key::Delete:
            if (!editable_) return true;
            if (model_.selecting() && model_.orderedSelection()) {
                model_.deleteSelection();
            } else if (event.key.key == Key::Backspace) {
                model_.clearSelection();
                model_.deleteBackward();
            } else {
                model_.clearSelection();
                model_.deleteForward();
            }
            textChanged();
            notifyChange();
            return true;
        case Key::Return:
            if (!editable_) return true;
            model_.splitLine();
            textChanged();
            notifyChange();
            postSubmit();
            return true;
        case Key::Left:
            return navigate([this] { model_.moveLeft(); });
        case Key::Right:
            return navigate([this] { model_.moveRight(); });
        case Key::Up:
            return navigate([this] { model_.moveUp(); });
        case Key::Down:
            return navigate([this] { model_.moveDown(); });
        case Key::Home:
            return navigate([this] { model_.moveHome(); });
        case Key::End:
            return navigate([this] { model_.moveToLineEnd(); });
        case Key::Tab:
            focusNext();
            return true;
        default:
            return false;
    }
}

bool EditBox::onShortcut(const Event& event) {
    const bool alt = (event.control.flags & ControlKeyFlag::Alt) != 0;
    const bool shift = (event.control.flags & ControlKeyFlag::Shift) != 0;
    if (alt) return false;
    switch (event.control.key) {
        case Key::A:
            if (shift) return false;
            selectAll();
            return true;
        case Key::C:
            if (shift || password_) return false;
            copySelection();
            return true;
        case Key::V:
            if (shift || !editable_) return false;
            paste();
            return true;
        case Key::X:
            if (shift || !editable_ || password_) return false;
            copySelection();
            if (model_.orderedSelection()) {
                model_.deleteSelection();
                textChanged();
            }
            notifyChange();
            return true;
        default:
            // Undo and redo (Ctrl+Z, Ctrl+Y) are not kept: left to whoever handles them next.
            return false;
    }
}

void EditBox::onTextInput(const Event& event) {
    if (!editable_) return;
    const std::string_view text(event.text.text);
    auto decoded = decodeUtf8(text);
    if (!decoded || decoded->empty()) return;
    if (model_.orderedSelection()) model_.deleteSelection();
    model_.clearSelection();
    clearComposition();
    for (char32_t code : *decoded) model_.insertChar(model_.uppercase ? str::upperCaseCodePoint(code) : code);
    textChanged();
    notifyChange();
}

void EditBox::updateComposition(const Event& event) {
    const std::string_view text(event.text.text);
    if (text.empty()) return;
    auto decoded = decodeUtf8(text);
    if (!decoded || decoded->empty()) return;
    if (event.text.length <= 0 || event.text.start < 0) {
        composition_ = *decoded;
    } else {
        const auto start = static_cast<std::size_t>(event.text.start);
        const auto length = static_cast<std::size_t>(event.text.length);
        composition_.resize(start + length, U'\0');
        const std::size_t count = std::min(length, decoded->size());
        std::copy_n(decoded->begin(), count, composition_.begin() + static_cast<std::ptrdiff_t>(start));
    }
    if (!compositionText_) {
        compositionText_ = makeChild<Text>(*this);
        compositionText_->setColor(Vec4f{textColor_.x, textColor_.y, textColor_.z, 1.0f});
        if (!font_.empty()) compositionText_->setFont(std::string_view(font_));
    }
    compositionText_->setPtSize(ptSize_);
    compositionText_->setText(str::utf32ToUtf8(composition_));
}

void EditBox::clearComposition() {
    composition_.clear();
    if (compositionText_) {
        compositionText_->removeFromParent();
        compositionText_.reset();
    }
}

void EditBox::focusNext() {
    Root* r = root.get();
    if (!r) return;
    std::vector<EditBox*> boxes;
    collectEditBoxes(*r, boxes);
    // Hidden and read-only boxes take no focus: typing would go where nobody sees it.
    std::erase_if(boxes, [this](EditBox* box) { return box != this && (!box->editable_ || !shownInTree(*box)); });
    const auto self = std::find(boxes.begin(), boxes.end(), this);
    if (self == boxes.end()) return;
    EditBox* next = std::next(self) == boxes.end() ? boxes.front() : *std::next(self);
    r->setFocused(nullptr);
    next->focus();
}

}  // namespace gui

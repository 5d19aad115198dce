#include "gui/widgets/edit_box.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "gui/clipboard.h"
#include "gui/root.h"
#include "gui/widgets/text.h"
#include "util/str/upper_case.h"
#include "util/str/utf.h"
#include "util/text/text_impl.h"

namespace gui {

EditBox::EditBox(const Shared<Widget>& parent) : Widget(parent) { setDimensions({128.0f, 24.0f}); }

EditBox::~EditBox() {
    if (Root* r = root.get(); r && r->getFocused() == this) {
        stopTextInput();
        r->setFocused(nullptr);
    }
}

void EditBox::init() {
    Widget::init();
    if (Root* r = root.get()) {
        const Vec4f text = r->getColor("text");
        textColor_ = {text.x, text.y, text.z};
        bgColor_ = r->getColor("clickable");
    }
    model_.ensureLine();
    linesDirty_ = true;
    markDirty();
}

// ---- text and modes ----

void EditBox::setText(std::string_view text, bool notify) {
    if (!model_.setText(text)) return;
    textChanged();
    if (notify) notifyChange();
}

void EditBox::setPlaceholder(std::string_view text) {
    placeholder_ = text;
    // An existing placeholder shows the new text too.
    if (placeholderText_) placeholderText_->setText(placeholder_);
    invalidate();
}

void EditBox::setPtSize(u32 points) {
    ptSize_ = points;
    for (auto& line : lineTexts_) line->setPtSize(points);
    linesDirty_ = true;
    markDirty();
}

void EditBox::setPassword(bool value) {
    if (password_ == value) return;
    password_ = value;
    textChanged();
}

void EditBox::setFont(std::string_view name) {
    font_ = name;
    for (auto& line : lineTexts_) line->setFont(name);
    linesDirty_ = true;
}

void EditBox::setTextColor(Vec3f color) {
    if (textColor_ == color) return;
    textColor_ = color;
    for (auto& line : lineTexts_) line->setColor(Vec4f{color.x, color.y, color.z, 1.0f});
    invalidate();
}

void EditBox::setBgColor(Vec4f color) {
    if (bgColor_ == color) return;
    bgColor_ = color;
    invalidate();
}

void EditBox::selectAll() {
    model_.selectAll();
    invalidate();
}

bool EditBox::isFocused() const {
    Root* r = root.get();
    return r && r->getFocused() == this;
}

void EditBox::notifyChange() {
    // Posted like every notification, so it runs after the event that caused it.
    onChange_.post(*this);
}

void EditBox::postSubmit() { onSubmit_.post(*this); }

void EditBox::textChanged() {
    linesDirty_ = true;
    syncLines();
    invalidate();
}

// ---- lines ----

// Keeps one text widget per line showing its text (bullets in password mode) and the caret
// offsets of its characters.
void EditBox::syncLines() {
    if (!linesDirty_) return;
    linesDirty_ = false;
    const auto& lines = model_.lines();
    while (lineTexts_.size() > lines.size()) {
        lineTexts_.back()->removeFromParent();
        lineTexts_.pop_back();
    }
    while (lineTexts_.size() < lines.size()) {
        auto text = makeChild<Text>(*this);
        text->setColor(Vec4f{textColor_.x, textColor_.y, textColor_.z, 1.0f});
        if (!font_.empty()) text->setFont(std::string_view(font_));
        text->setPtSize(ptSize_);
        lineTexts_.push_back(std::move(text));
    }
    glyphX_.assign(lines.size(), {});
    const float scale = getScale();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::u32string shown = password_ ? std::u32string(lines[i].size(), U'\u2022') : lines[i];
        std::vector<CharPosition> positions;
        lineTexts_[i]->setTextAndGetGlyphs(str::utf32ToUtf8(shown), positions);
        std::vector<float>& xs = glyphX_[i];
        xs.resize(shown.size() + 1);
        if (positions.size() == shown.size() && !shown.empty()) {
            for (std::size_t c = 0; c < positions.size(); ++c) xs[c] = static_cast<float>(positions[c].x) / scale;
            xs.back() = static_cast<float>(positions.back().x + positions.back().advance) / scale;
        } else {
            // Without a font to measure (headless), characters are half the point size wide.
            for (std::size_t c = 0; c <= shown.size(); ++c) xs[c] = static_cast<float>(c) * 0.5f * ptSize_;
        }
    }
    layoutLines();
}

float EditBox::columnX(i32 line, i32 column) const {
    if (line < 0 || line >= static_cast<i32>(glyphX_.size())) return 0.0f;
    const auto& xs = glyphX_[static_cast<std::size_t>(line)];
    if (xs.empty()) return 0.0f;
    return xs[static_cast<std::size_t>(std::clamp(column, 0, static_cast<i32>(xs.size()) - 1))];
}

void EditBox::layoutLines() {
    for (std::size_t i = 0; i < lineTexts_.size(); ++i) {
        const Vec2f place = model_.multiline
                                ? Vec2f{scroll_.x + TextInset, scroll_.y + 2.0f + static_cast<float>(i * ptSize_)}
                                : Vec2f{TextInset + scroll_.x, 0.5f * dimensions.y - 0.7f * static_cast<float>(ptSize_)};
        lineTexts_[i]->setPosition(place);
    }
}

void EditBox::scrollToCaret() {
    const TextPos caret = model_.caret();
    const float cx = columnX(caret.line, caret.column);
    const float cy = model_.multiline ? static_cast<float>(caret.line) * ptSize_ : 0.0f;
    const Vec2f target{cx + static_cast<float>(ptSize_ / 4) + TextInset,
                       cy + static_cast<float>(ptSize_ + ptSize_ / 2)};
    Vec2f next{std::min(scroll_.x, dimensions.x - target.x), std::min(scroll_.y, dimensions.y - target.y)};
    // A box that has grown (a text set while it was still narrow) shows its text again: the scroll
    // never hides more of the caret's line than the box is too narrow for.
    const float lineEnd =
        columnX(caret.line, std::numeric_limits<i32>::max()) + static_cast<float>(ptSize_ / 4) + TextInset;
    next.x = std::max(next.x, std::min(0.0f, dimensions.x - lineEnd));
    if (!model_.multiline) next.y = 0.0f;
    if (next.x + cx < 0.0f) next.x = -cx;
    if (next.y + cy < 0.0f) next.y = -cy;
    next.x = std::min(next.x, 0.0f);
    next.y = std::min(next.y, 0.0f);
    if (next != scroll_) {
        scroll_ = next;
        layoutLines();
    }
}

void EditBox::updateLayout() {
    Widget::updateLayout();
    syncLines();
    layoutLines();
}

TextPos EditBox::positionAt(Vec2f point) const {
    const auto& lines = model_.lines();
    if (lines.empty()) return {};
    const float dy = point.y - cachedPosition.y;
    i32 line = -1;
    for (i32 i = static_cast<i32>(lineTexts_.size()) - 1; i >= 0; --i) {
        if (lineTexts_[static_cast<std::size_t>(i)]->position.y < dy) {
            line = i;
            break;
        }
    }
    if (line < 0) line = dy <= 0.0f ? 0 : static_cast<i32>(lines.size()) - 1;
    line = std::min(line, static_cast<i32>(glyphX_.size()) - 1);
    if (line < 0) return {};
    const float dx = point.x - cachedPosition.x - TextInset - scroll_.x;
    const auto& xs = glyphX_[static_cast<std::size_t>(line)];
    // The column after the last character whose middle lies left of the point.
    for (i32 c = static_cast<i32>(xs.size()) - 2; c >= 0; --c) {
        const float middle = (xs[static_cast<std::size_t>(c)] + xs[static_cast<std::size_t>(c) + 1]) / 2;
        if (middle < dx) return {line, c + 1};
    }
    return {line, 0};
}

// ---- clipboard ----

void EditBox::copySelection() {
    Root* r = root.get();
    if (!r || password_) return;
    // Nothing is copied without an active selection (its stale ends would copy old text).
    const std::string text = model_.selectedText();
    if (!text.empty()) r->clipboard().setText(text);
}

void EditBox::paste() {
    Root* r = root.get();
    if (!r) return;
    std::string text = r->clipboard().getText();
    model_.deleteSelection();
    clearComposition();
    if (auto decoded = decodeUtf8(text)) {
        if (model_.uppercase) {
            for (char32_t& c : *decoded) c = str::upperCaseCodePoint(c);
        }
        model_.insertText(*decoded);
    }
    textChanged();
    notifyChange();
}

void collectEditBoxes(Widget& top, std::vector<EditBox*>& out) {
    if (top.getType() == WidgetType::EditBox) out.push_back(static_cast<EditBox*>(&top));
    for (const auto& child : top.children) collectEditBoxes(*child, out);
}

}  // namespace gui

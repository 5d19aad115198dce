#include "gui/widgets/check_box.h"

#include <algorithm>
#include <cmath>

#include "gui/callback_slot.h"
#include "gui/event.h"
#include "gui/painter.h"
#include "gui/root.h"
#include "gui/widgets/button.h"
#include "gui/widgets/image.h"
#include "gui/widgets/text.h"
#include "util/image/load.h"
#include "util/render/texture.h"
#include "util/render/texture_cache.h"
#include "util/signal.h"

namespace gui {

std::string_view checkBoxSheetPath(CheckBoxVariant variant) {
    switch (variant) {
        case CheckBoxVariant::Slider:
            return "gui/checkbox_anim_slider.webp";
        case CheckBoxVariant::Rectangle:
            return "gui/checkbox_anim.webp";
        case CheckBoxVariant::Radio:
            return "gui/radio_button_anim.webp";
    }
    return {};
}

CheckBox::CheckBox(const Shared<Widget>& parent, CheckBoxVariant variant) : Widget(parent) {
    setDimensions({32.0f, 24.0f});
    setVariant(variant);
}

CheckBox::~CheckBox() { stopAnimation(); }

void CheckBox::init() {
    Widget::init();
    auto button = makeChild<Button>(*this);
    button->setBackgroundColor({1.0f, 1.0f, 1.0f, 0.0f});
    button->setAlign(0);
    button->setIconColor({1.0f, 1.0f, 1.0f, 1.0f});
    button_ = button.get();

    auto label = makeChild<Text>(*this);
    label->setFont(std::string_view("thick"));
    label_ = label.get();

    animateToState();
    button_->setOnPress(ownScope_, [this](int mouseButton) {
        if (mouseButton == MouseButton::Left) toggle();
    });
}

void CheckBox::setState(bool state, bool notify, bool force) {
    if (state == state_ && !force) return;
    state_ = state;
    animateToState();
    invalidate();
    if (!notify || !changeCallback_ || !*changeCallback_ || !changeWatcher_ || !changeWatcher_->isValid()) return;
    // Dropped when the check box is under no window: no queue would ever run the call.
    postToWindow(*this, [state, watcher = changeWatcher_, callback = changeCallback_] {
        if (watcher->isValid() && *callback) (*callback)(state);
    });
}

void CheckBox::setOnChange(WatcherMaster& owner, Func<void(bool)> fn) {
    auto callback = std::make_shared<Func<void(bool)>>(std::move(fn));
    changeWatcher_ = owner.makeWatcher();
    changeCallback_ = std::move(callback);
}

// ---- animation ----

bool CheckBox::animating() const { return frameStep_ && frameStep_->isConnected(); }

void CheckBox::animateToState() {
    animationTarget_ = state_;
    Root* r = root.get();
    if (r && !r->animationsDisabled()) {
        if (animating()) return;
        if (!skipNextAnimation_) {
            if (!frameStep_) frameStep_ = std::make_unique<SignalConnection<>>();
            r->onFrame->connect(*frameStep_, [this] { stepAnimation(); });
            return;
        }
        skipNextAnimation_ = false;
    }
    frame_ = state_ ? LastFrame : 0;
    updateIcon();
}

void CheckBox::stepAnimation() {
    if (animationTarget_ ? frame_ < LastFrame : frame_ > 0) {
        frame_ += animationTarget_ ? 1 : -1;
        updateIcon();
        return;
    }
    updateIcon();
    stopAnimation();
}

void CheckBox::stopAnimation() {
    if (frameStep_) frameStep_->disconnect();
}

void CheckBox::updateIcon() {
    if (!button_) return;
    if (sheet_ && sheet_->height() > 0) {
        button_->setIconTexture(sheet_, 0.7f);
        button_->setIconSpriteCell({0, frame_}, {1, FrameCount});
    }
    invalidate();
}

// ---- properties ----

void CheckBox::setVariant(CheckBoxVariant variant) {
    if (static_cast<u32>(variant) > 2) return;
    variant_ = variant;
    Root* r = root.get();
    TextureCache* cache = r ? r->textureCache() : nullptr;
    sheet_ = cache ? cache->get(ImageSource{std::string(checkBoxSheetPath(variant)), false}, 2, false, 0) : nullptr;
    markDirty();
    invalidate();
}

void CheckBox::setText(std::string_view text) {
    if (label_) label_->setText(text);
    markDirty();
}

void CheckBox::setTranslation(std::string_view key) {
    if (label_) label_->setTranslation(key);
    markDirty();
}

void CheckBox::setTooltip(std::string_view, bool) {
    // Tooltips attach to the inner button once tooltips are wired to widgets.
}

void CheckBox::setEnabled(bool value) {
    if (button_) button_->setEnabled(value);
}

bool CheckBox::isEnabled() const { return button_ && button_->isEnabled(); }

void CheckBox::setColor(Vec4f color) {
    if (!extraImage_) extraImage_ = makeChild<Image>(*this).get();
    extraImage_->setColor(color);
    markDirty();
}

void CheckBox::setIcon(Shared<Texture> texture) {
    if (!extraImage_) extraImage_ = makeChild<Image>(*this).get();
    extraImage_->setTexture(std::move(texture));
    extraImage_->setColorByName("text");
    extraImage_->setScale(0.8f);
    markDirty();
}

// ---- events, layout, drawing ----

bool CheckBox::onEvent(Event& event) {
    const bool handled = Widget::onEvent(event);
    if (handled) return true;
    if (event.kind != EventKind::MouseDown || event.mouse.button != MouseButton::Left) return false;
    if (!button_ || !button_->isEnabled() || !root) return false;
    const Vec2f mouse = root->getMousePos();
    const Vec2f end = cachedPosition + dimensions;
    if (mouse.x < cachedPosition.x || mouse.y < cachedPosition.y || mouse.x > end.x || mouse.y > end.y) return false;
    toggle();
    return true;
}

float CheckBox::boxWidth() const {
    const float h = dimensions.y;
    // Without its sheet the box keeps the plain 32 × 24 proportions.
    if (!sheet_ || sheet_->height() < static_cast<u32>(FrameCount) || sheet_->width() == 0) return h * 32.0f / 24.0f;
    const float frameHeight = static_cast<float>(sheet_->height()) / FrameCount;
    return static_cast<float>(sheet_->width()) / frameHeight * h;
}

void CheckBox::updateLayout() {
    const float h = dimensions.y;
    const float w = boxWidth();
    float gap = 0.8f * w + (label_ && label_->hasText() ? 8.0f : 0.0f);
    if (extraImage_) {
        gap += h;
        extraImage_->setRect({w, 0.0f}, {h, h});
    }
    float width = fixedWidth_.value_or(gap + 4.0f);
    if (label_) {
        const float available = availableSize(true).size.x;
        const float limit = std::isfinite(available) ? std::max(0.0f, std::trunc(available - gap)) : 0.0f;
        label_->setBreakWidth(std::isfinite(available) ? static_cast<u32>(limit) : Text::NoBreak);
        label_->setLineSpacing(0.8f);
        label_->setPtSize(static_cast<u32>(0.5f * h));
        label_->updateSize();
        label_->setPosition({gap, 0.5f * h - 0.5f * label_->dimensions.y});
        if (!fixedWidth_) width = label_->dimensions.x + gap + 4.0f;
    }
    setDimensions({width, h});
    if (button_) button_->copyDimensionsFrom(*this);
    Widget::updateLayout();
}

void CheckBox::draw(Painter& painter) {
    if (!drawnOnce_) {
        drawnOnce_ = true;
        frame_ = state_ ? LastFrame : 0;
        updateIcon();
    }
    if (!sheet_ || sheet_->height() == 0) drawPlainBox(painter.currentTransform());
    Widget::draw(painter);
}

// ---- binding ----

void bindCheckBox(CheckBox& box, WatcherMaster& owner, Observable<bool>& value, Func<void(bool)> onChange) {
    box.setState(value.value, false);
    auto userCallback = std::make_shared<Func<void(bool)>>(std::move(onChange));
    value.changed.subscribe(box.ownScope_, [&box, userCallback](const bool& v) {
        box.setState(v, false);
        if (*userCallback) (*userCallback)(v);
    });
    box.setOnChange(owner, [&value](bool state) { value.set(state); });
}

}  // namespace gui

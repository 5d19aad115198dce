#include "gui/widgets/button.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "gui/event.h"
#include "gui/native_window.h"
#include "gui/open_url.h"
#include "gui/painter.h"
#include "gui/physical_window.h"
#include "gui/root.h"
#include "gui/widgets/image.h"
#include "gui/widgets/text.h"
#include "gui/widgets/tooltip.h"
#include "util/image/load.h"
#include "util/render/texture.h"
#include "util/render/texture_cache.h"
#include "util/signal.h"

namespace gui {

namespace {

// The window layer's pointing hand.
constexpr u8 PointerCursor = 1;

}  // namespace

Button::Button(const Shared<Widget>& parent) : Widget(parent) { setDimensions({128.0f, 24.0f}); }

Button::~Button() {
    stopHoverAnimation();
    releaseCursor();
}

void Button::init() {
    Widget::init();
    if (Root* r = root.get()) {
        r->findColor("clickable", defaultBorderColor_);
        r->findColor("accent", accentColor_);
        r->findColor("text", textColor_);
        r->findColor("text", iconColor_);
    }
    alignment_ = 1;
    background_ = defaultBorderColor_;
}

// ---- events ----

bool Button::ancestorScrolling() {
    // Scroll boxes report a scroll in progress through cancelInteraction on their subtree, which
    // resets the press; nothing further to ask here.
    return false;
}

bool Button::onEvent(Event& event) {
    if (Widget::onEvent(event)) return true;
    if (!event.isPointerEvent()) return false;
    if (!enabled_) return false;
    updateHover(true);

    const i32 mouseButton = event.mouse.button;
    switch (event.kind) {
        case EventKind::MouseDown: {
            if (!hovered_) return false;
            pressed_ = true;
            layoutDirty_ = true;
            invalidate();
            onPress_.post(*this, mouseButton);
            Root* r = root.get();
            if (r && r->animationsDisabled()) return true;
            startRipple();
            return true;
        }
        case EventKind::MouseMove:
            return false;
        case EventKind::MouseUp: {
            if (!pressed_) return false;
            pressed_ = false;
            layoutDirty_ = true;
            invalidate();
            if (hovered_) {
                hovered_ = false;
                releaseCursor();
                onClickArg_.post(*this, mouseButton);
                if (mouseButton == MouseButton::Left) {
                    const u64 now = root ? root->nowUs() / 1000 : 0;
                    const bool quick = lastClickMs_ != 0 && now - lastClickMs_ < DoubleClickMs;
                    // A double click starts the count again, so a third quick click is a single one.
                    lastClickMs_ = now;
                    if (quick && onDoubleClick_.isLive()) {
                        lastClickMs_ = 0;
                        onDoubleClick_.post(*this);
                        return true;
                    }
                    postClick(false);
                }
            }
            onRelease_.post(*this, mouseButton);
            return true;
        }
        default:
            return false;
    }
}

void Button::click() {
    onClickArg_.post(*this, MouseButton::Left);
    postClick(true);
}

void Button::postClick(bool standIn) {
    const bool listeners = clickListeners_.anyLive();
    const bool clickLive = onClick_.isLive();
    if (listeners || clickLive) {
        postToWindow(*this, [list = clickListeners_.makeCall(), slot = onClick_.makeCall()]() mutable {
            list();
            slot();
        });
    }
    // A click made in code stands in for the press and release a pointer would have posted;
    // after a real press and release those were posted already.
    if (clickLive || !standIn) return;
    onPress_.post(*this, MouseButton::Left);
    onRelease_.post(*this, MouseButton::Left);
}

bool Button::updateHover(bool notify) {
    const Vec2f mouse = root ? root->getMousePos() : Vec2f{};
    const Vec4f rect = hitRect();
    if (auto custom = hitTest_.callNow(*this, mouse, rect)) {
        hovered_ = *custom;
    } else {
        hovered_ = mouse.x >= rect.x && mouse.y >= rect.y && mouse.x <= rect.x + rect.z && mouse.y <= rect.y + rect.w;
    }
    if (!notify || hovered_ == previousHovered_) return hovered_;
    previousHovered_ = hovered_;
    invalidate();
    const bool animationsOff = root && root->animationsDisabled();
    if (hovered_) {
        holdHandCursor();
        onHoverEnter_.post(*this);
        if (animationsOff) {
            glow_ = 1.0f;
        } else {
            startHoverAnimation();
        }
    } else {
        releaseCursor();
        if (animationsOff) glow_ = 0.0f;
        onHoverLeave_.post(*this);
    }
    return hovered_;
}

Vec4f Button::hitRect() const {
    return {cachedPosition.x - hitMargin_.x, cachedPosition.y - hitMargin_.y, dimensions.x + 2.0f * hitMargin_.x,
            dimensions.y + 2.0f * hitMargin_.y};
}

void Button::cancelInteraction() {
    Widget::cancelInteraction();
    pressed_ = false;
    hovered_ = false;
    previousHovered_ = false;
    releaseCursor();
    invalidate();
}

void Button::holdHandCursor() {
    if (cursorHeld_) return;
    cursorHeld_ = true;
    PhysicalWindow* window = getPhysicalWindow();
    if (NativeWindow* native = window ? window->nativeWindow() : nullptr) cursorToken_ = native->holdCursor(PointerCursor);
}

void Button::onHidden() {
    Widget::onHidden();
    releaseCursor();
}

// ---- animations ----

bool Button::hoverAnimating() const { return hoverTick_ && hoverTick_->isConnected(); }

void Button::startHoverAnimation() {
    Root* r = root.get();
    if (!r || hoverAnimating()) return;
    if (!hoverTick_) hoverTick_ = std::make_unique<SignalConnection<>>();
    nudgeVelocity_ = 0.0f;
    r->onFrame->connect(*hoverTick_, [this] { stepHover(); });
}

void Button::stopHoverAnimation() {
    if (hoverTick_) hoverTick_->disconnect();
}

void Button::stepHover() {
    const float oldGlow = glow_;
    const float oldNudge = nudge_;
    if (hovered_) {
        nudgeVelocity_ = (nudgeVelocity_ - (nudge_ - 1.0f) * 0.18f) * 0.7f;
        nudge_ += nudgeVelocity_;
        glow_ = 1.0f;
    } else {
        glow_ *= 0.85f;
        nudge_ *= 0.8f;
    }
    if (std::max(std::fabs(glow_ - oldGlow), std::fabs(nudge_ - oldNudge)) > 0.005f) {
        layoutDirty_ = true;
        invalidate();
    }
    if (!hovered_ && nudge_ < 0.05f && glow_ < 0.05f) {
        glow_ = 0.0f;
        nudge_ = 0.0f;
        invalidate();
        stopHoverAnimation();
    }
}

void Button::startRipple() {
    const Vec2f mouse = root ? root->getMousePos() : Vec2f{};
    ripplePosition_ = mouse - cachedPosition;
    rippleProgress_ = 0.0f;
    PhysicalWindow* window = getPhysicalWindow();
    if (!window) {
        ripplePosition_.reset();
        return;
    }
    window->removeTimer(this, RippleTimerKey);
    window->addTimer(this, Easing::OutCubic, RippleTicks, [this](float progress) {
        rippleProgress_ = progress;
        if (progress >= 1.0f) ripplePosition_.reset();
        invalidate();
    }, RippleTimerKey, false);
}

std::optional<float> Button::rippleProgress() const {
    if (!ripplePosition_) return std::nullopt;
    return rippleProgress_;
}

// ---- callbacks ----

Button& Button::setHref(std::string_view url) {
    onClick_.set(ownScope_, [link = std::string(url)] { openUrl(link); });
    return *this;
}

Button& Button::setOnClick(WatcherMaster& owner, Func<void()> fn) {
    onClick_.set(owner, std::move(fn));
    return *this;
}
Button& Button::setOnClickArg(WatcherMaster& owner, Func<void(int)> fn) {
    onClickArg_.set(owner, std::move(fn));
    return *this;
}
Button& Button::setOnPress(WatcherMaster& owner, Func<void(int)> fn) {
    onPress_.set(owner, std::move(fn));
    return *this;
}
Button& Button::setOnRelease(WatcherMaster& owner, Func<void(int)> fn) {
    onRelease_.set(owner, std::move(fn));
    return *this;
}
Button& Button::setOnDoubleClick(WatcherMaster& owner, Func<void()> fn) {
    onDoubleClick_.set(owner, std::move(fn));
    return *this;
}
Button& Button::setOnHoverEnter(WatcherMaster& owner, Func<void()> fn) {
    onHoverEnter_.set(owner, std::move(fn));
    return *this;
}
Button& Button::setOnHoverLeave(WatcherMaster& owner, Func<void()> fn) {
    onHoverLeave_.set(owner, std::move(fn));
    return *this;
}
Button& Button::setHitTest(WatcherMaster& owner, HitTest fn) {
    hitTest_.set(owner, std::move(fn));
    return *this;
}
Button& Button::addOnClick(WatcherMaster& owner, Func<void()> fn) {
    clickListeners_.add(owner, std::move(fn));
    return *this;
}

// ---- state and look ----

Button& Button::setEnabled(bool value) {
    if (enabled_ == value) return *this;
    enabled_ = value;
    if (tooltip_) tooltip_->setEnabled(value);
    if (!value) {
        releaseCursor();
        pressed_ = false;
    }
    invalidate();
    return *this;
}

Button& Button::setHitMargin(Vec2f margin) {
    hitMargin_ = margin;
    return *this;
}

Button& Button::setTooltip(TooltipDesc desc) {
    desc.enabled = enabled_;
    Tooltip::install(*this, ownScope_, tooltip_, std::move(desc));
    return *this;
}

Button& Button::setTooltipText(std::string_view text, bool isKey) {
    TooltipDesc desc;
    desc.text = text;
    desc.textIsKey = isKey;
    return setTooltip(std::move(desc));
}

Button& Button::setAccent(bool value) {
    if (accent_ != value) {
        accent_ = value;
        invalidate();
    }
    return *this;
}
Button& Button::setAccentKeepsIconColor(bool value) {
    accentKeepsIconColor_ = value;
    return *this;
}
Button& Button::setBackgroundColor(Vec4f color) {
    if (background_ != color) {
        background_ = color;
        invalidate();
    }
    return *this;
}
Button& Button::setBackgroundColorRgb(Vec3f color) {
    background_ = {color.x, color.y, color.z, 1.0f};
    invalidate();
    return *this;
}
Button& Button::setBackgroundColorName(std::string_view name) {
    if (root) background_ = root->getColorVec4(name);
    invalidate();
    return *this;
}
Button& Button::setIconColor(Vec4f color) {
    if (iconColor_ != color) {
        iconColor_ = color;
        invalidate();
    }
    return *this;
}
Button& Button::setIconColorName(std::string_view name) {
    if (root) iconColor_ = root->getColorVec4(name);
    invalidate();
    return *this;
}
Button& Button::setBorderEnabled(bool value) {
    if (borderEnabled_ != value) {
        borderEnabled_ = value;
        invalidate();
    }
    return *this;
}
Button& Button::setBorderColor(Vec4f color) {
    borderColor_ = color;
    return *this;
}
Button& Button::setBorderRadius(u8 radius) {
    if (borderRadius_ != radius) {
        borderRadius_ = radius;
        invalidate();
    }
    return *this;
}
Button& Button::setBorderWidth(u8 width) {
    if (borderWidth_ != width) {
        borderWidth_ = width;
        invalidate();
    }
    return *this;
}

// ---- label ----

Text& Button::label() {
    if (auto existing = label_.lock()) return *existing;
    auto made = std::make_shared<Text>(shared_from_this());
    made->init();
    made->setFont(std::string_view("thick"));
    made->setPtSize(12);
    addChild(made);
    label_ = made;
    layoutDirty_ = true;
    return *made;
}

Image& Button::icon() {
    if (auto existing = icon_.lock()) return *existing;
    auto made = std::make_shared<Image>(shared_from_this());
    made->init();
    addChild(made);
    icon_ = made;
    layoutDirty_ = true;
    return *made;
}

Button& Button::setText(std::string_view text) {
    label().setText(text);
    layoutDirty_ = true;
    markDirty();
    return *this;
}
Button& Button::setTranslation(std::string_view key) {
    label().setTranslation(key);
    layoutDirty_ = true;
    markDirty();
    return *this;
}
Button& Button::setFont(std::string_view name) {
    label().setFont(name);
    layoutDirty_ = true;
    return *this;
}
Button& Button::setPtSize(u32 points) {
    label().setPtSize(points);
    layoutDirty_ = true;
    return *this;
}
Button& Button::setTextColor(Vec4f color) {
    textColor_ = color;
    label().setColor(color);
    return *this;
}
Button& Button::setUppercase(bool value) {
    label().setUppercase(value);
    return *this;
}
Button& Button::setEllipsis(bool value) {
    label().setEllipsis(value);
    return *this;
}
Button& Button::setWrapText(bool value) {
    if (wrapText_ == value) return *this;
    wrapText_ = value;
    layoutDirty_ = true;
    if (auto text = label_.lock()) text->setBreakWidth(Text::NoBreak);
    return *this;
}
Button& Button::setAlign(i32 alignment) {
    alignment_ = alignment;
    return *this;
}
Button& Button::setAutoWidth(bool value) {
    autoWidth_ = value;
    return *this;
}

// ---- icon ----

Button& Button::setIcon(std::string_view path, float scale) {
    if (!path.empty()) {
        TextureCache* cache = root ? root->textureCache() : nullptr;
        Shared<Texture> texture = cache ? cache->get(ImageSource{std::string(path), false}, 1, false, 0) : nullptr;
        return setIconTexture(std::move(texture), scale);
    }
    Image& image = icon();
    image.setScale(scale);
    if (image.getTexture()) {
        image.setTexture(nullptr);
        layoutDirty_ = true;
        invalidate();
    }
    return *this;
}

Button& Button::setIconTexture(Shared<Texture> texture, float scale) {
    Image& image = icon();
    if (image.getTexture() != texture) {
        layoutDirty_ = true;
        invalidate();
    }
    image.setTexture(std::move(texture));
    image.setScale(scale);
    return *this;
}
Button& Button::setIconScale(float scale) {
    icon().setScale(scale);
    return *this;
}
Button& Button::setIconAspect(std::optional<float> aspect) {
    iconAspect_ = aspect;
    layoutDirty_ = true;
    return *this;
}
Button& Button::setIconSpriteCell(GenericVec::Vec2<i32> cell, GenericVec::Vec2<i32> sheet) {
    icon().setSpriteCell(static_cast<u32>(std::max(0, cell.x)), static_cast<u32>(std::max(0, cell.y)),
                         static_cast<u32>(std::max(0, sheet.x)), static_cast<u32>(std::max(0, sheet.y)));
    invalidate();
    return *this;
}
Shared<Texture> Button::iconTexture() const {
    auto image = icon_.lock();
    return image ? image->getTexture() : nullptr;
}
float Button::iconScale() const {
    auto image = icon_.lock();
    return image ? image->getImageScale() : 0.0f;
}
Button& Button::setIconBesideText(bool value) {
    iconBesideText_ = value;
    return *this;
}

}  // namespace gui

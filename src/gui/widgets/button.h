#pragma once
// gui::Button: the clickable plate of the toolkit, with an optional label (a gui::Text child) and
// icon (a gui::Image child), a hover glow with a spring nudge of the label, a press darkening and
// a ripple from the press point. Its notifications are callback slots posted to the window's
// event queue, so they run after the event that caused them and only while their owner lives.
//
// A plain click (setOnClick, addOnClick) is the left button's; the press and release slots
// receive every button with its number.

#include <optional>
#include <string>
#include <string_view>

#include "gui/callback_slot.h"
#include "gui/widget.h"
#include "util/co/watcher.h"
#include "util/math/generic_vec.h"

class Texture;
template <class... Args>
class SignalConnection;

namespace gui {

class Image;
class Text;
class Tooltip;
struct TooltipDesc;

class Button : public Widget {
public:
    static constexpr WidgetType Kind = WidgetType::Button;
    // Two left clicks closer than this make a double click.
    static constexpr u64 DoubleClickMs = 350;
    static constexpr u32 RippleTimerKey = 1234;
    static constexpr u32 RippleTicks = 48;

    using HitTest = Func<bool(const Button&, Vec2f mouse, Vec4f rect)>;

    explicit Button(const Shared<Widget>& parent);
    ~Button() override;

    WidgetType getType() const override { return Kind; }
    bool onEvent(Event& event) override;
    void draw(Painter& painter) override;
    void updateLayout() override;
    void onHidden() override;
    void cancelInteraction() override;
    // Theme colours: "clickable" (border, plate), "accent", "text".
    void init() override;

    // ---- label ----
    Button& setText(std::string_view text);
    Button& setTranslation(std::string_view key);
    Button& setFont(std::string_view name);
    Button& setPtSize(u32 points);
    Button& setTextColor(Vec4f color);
    Button& setTextColorRgb(Vec3f color) { return setTextColor({color.x, color.y, color.z, 1.0f}); }
    Button& setUppercase(bool value);
    Button& setEllipsis(bool value);
    Button& setWrapText(bool value);
    // 0 left, 1 centre, 2 right.
    Button& setAlign(i32 alignment);
    Button& setAutoWidth(bool value);

    // ---- look ----
    Button& setAccent(bool value);
    Button& setAccentKeepsIconColor(bool value);
    Button& setBackgroundColor(Vec4f color);
    Button& setBackgroundColorRgb(Vec3f color);
    Button& setBackgroundColorName(std::string_view name);
    Vec4f backgroundColor() const { return background_; }
    Button& setIconColor(Vec4f color);
    Button& setIconColorRgb(Vec3f color) { return setIconColor({color.x, color.y, color.z, 1.0f}); }
    Button& setIconColorName(std::string_view name);
    Vec4f iconColor() const { return iconColor_; }
    Button& setBorderEnabled(bool value);
    Button& setBorderColor(Vec4f color);
    Button& setBorderRadius(u8 radius);
    Button& setBorderWidth(u8 width);

    // ---- icon ----
    // The root's cached texture of the path; an empty path removes the picture.
    Button& setIcon(std::string_view path, float scale = 0.6f);
    Button& setIconTexture(Shared<Texture> texture, float scale = 0.6f);
    Button& setIconScale(float scale);
    Button& setIconAspect(std::optional<float> aspect);
    Button& setIconSpriteCell(GenericVec::Vec2<i32> cell, GenericVec::Vec2<i32> sheet);
    Shared<Texture> iconTexture() const;
    float iconScale() const;
    Button& setIconBesideText(bool value);

    // ---- state ----
    Button& setEnabled(bool value);
    bool isEnabled() const { return enabled_; }
    bool isPressed() const { return pressed_; }
    bool isAccent() const { return accent_; }
    bool isHovered() const { return hovered_; }
    bool hasText() const { return !label_.expired(); }
    bool hasIcon() const { return !icon_.expired(); }
    float hoverGlow() const { return glow_; }
    float nudge() const { return nudge_; }
    // Progress 0..1 of the running ripple; none when no ripple runs.
    std::optional<float> rippleProgress() const;
    bool hoverAnimating() const;
    Button& setHitMargin(Vec2f margin);
    // (x, y, width, height): the last drawn position less the margin, the size plus twice it.
    Vec4f hitRect() const;

    // ---- tooltip ----
    // Replaces the tooltip (a shown one stays shown); it follows the button's enabled state.
    Button& setTooltip(TooltipDesc desc);
    // A literal hover title, or the translation of a key.
    Button& setTooltipText(std::string_view text, bool isKey = true);
    // Null when the button has none.
    Tooltip* tooltip() const { return tooltip_.get(); }

    // ---- callbacks ----
    Button& setOnClick(WatcherMaster& owner, Func<void()> fn);
    // A click with any mouse button, with its number (a click made in code reports the left one).
    Button& setOnClickArg(WatcherMaster& owner, Func<void(int)> fn);
    Button& setOnPress(WatcherMaster& owner, Func<void(int)> fn);
    Button& setOnRelease(WatcherMaster& owner, Func<void(int)> fn);
    Button& setOnDoubleClick(WatcherMaster& owner, Func<void()> fn);
    Button& setOnHoverEnter(WatcherMaster& owner, Func<void()> fn);
    Button& setOnHoverLeave(WatcherMaster& owner, Func<void()> fn);
    Button& setHitTest(WatcherMaster& owner, HitTest fn);
    // A further click callable, run before the click slot; never replaced or removed.
    Button& addOnClick(WatcherMaster& owner, Func<void()> fn);
    // The click opens the web address (gui::openUrl), replacing the click callable.
    Button& setHref(std::string_view url);
    // Posts a click as if the button had been clicked with the left button.
    void click();

    // The children, made on first use.
    Text& label();
    Image& icon();
    // (width, height) of the content under the auto-width rule.
    Vec2f contentSize();

    // The owner of callbacks bound to the button itself (its link, its tooltip).
    WatcherMaster& watcherMaster() { return ownScope_; }

protected:
    // The hover and glow animation step, once per GUI tick while registered.
    void stepHover();

private:
    bool updateHover(bool notify);
    void postClick(bool standIn);
    void startHoverAnimation();
    void stopHoverAnimation();
    void startRipple();
    void holdHandCursor();
    void releaseCursor() {
        cursorHeld_ = false;
        cursorToken_.reset();
    }
    bool ancestorScrolling();
    void layoutContent();
    void drawPlate(Vec2f position);

    u64 lastClickMs_ = 0;
    Vec4f iconColor_{};
    Vec4f textColor_{};
    std::optional<float> iconAspect_;
    bool enabled_ = true;
    bool hovered_ = false;
    bool previousHovered_ = false;
    bool pressed_ = false;
    bool autoWidth_ = false;
    bool wrapText_ = true;
    bool layoutDirty_ = true;
    bool cursorHeld_ = false;
    // Keeps the pointing hand on the window while the button is hovered.
    Shared<void> cursorToken_;
    bool borderEnabled_ = false;
    bool accent_ = false;
    bool accentKeepsIconColor_ = false;
    bool iconBesideText_ = true;
    u8 borderRadius_ = 8;
    u8 borderWidth_ = 2;
    std::optional<Vec4f> borderColor_;
    Vec2f hitMargin_{};
    float glow_ = 0.0f;
    float nudge_ = 0.0f;
    float nudgeVelocity_ = 0.0f;
    i32 alignment_ = 1;
    Vec4f defaultBorderColor_{};
    Vec4f accentColor_{};
    Vec4f background_{};
    Vec2f cachedDrawPosition_{NeverDrawn, NeverDrawn};
    Weak<Text> label_;
    Weak<Image> icon_;
    std::optional<Vec2f> ripplePosition_;
    float rippleProgress_ = 0.0f;
    uniqptr<SignalConnection<>> hoverTick_;
    CallbackSlot<void()> onClick_;
    CallbackSlot<void(int)> onClickArg_;
    CallbackSlot<void(int)> onPress_;
    CallbackSlot<void(int)> onRelease_;
    CallbackSlot<void()> onDoubleClick_;
    CallbackSlot<void()> onHoverLeave_;
    CallbackSlot<void()> onHoverEnter_;
    CallbackSlot<bool(const Button&, Vec2f, Vec4f)> hitTest_;
    CallbackList<void()> clickListeners_;
    uniqptr<Tooltip> tooltip_;
    // Declared last, destroyed first: the callables bound to the button itself stop with it.
    WatcherMaster ownScope_;
};

}  // namespace gui

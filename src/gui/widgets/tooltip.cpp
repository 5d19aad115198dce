// The tooltip's life: made from its description, shown by the hover listener after a delay,
// faded in, painted by its popup, hidden and replaced.

#include "gui/widgets/tooltip.h"

#include "gui/event.h"
#include "gui/painter.h"
#include "gui/render/renderer_backend.h"
#include "gui/root.h"
#include "gui/widgets/offscreen.h"
#include "util/localisation.h"
#include "util/render/framebuffer.h"
#include "util/signal.h"

namespace gui {

namespace {

TooltipShortcutLookup& shortcutLookup() {
    static TooltipShortcutLookup lookup;
    return lookup;
}

std::string translated(const Widget& owner, std::string_view key) {
    const Root* root = owner.root.get();
    if (const Localisation* localisation = root ? root->localisation() : nullptr) return localisation->translate(key);
    return std::string(key);
}

// The widget the tooltip's box is drawn by: it lives under the owner's top widget, takes no
// room and no input, and paints the box in window coordinates.
class TooltipPopup final : public Widget {
public:
    explicit TooltipPopup(const Shared<Widget>& parent) : Widget(parent) {}
    WidgetType getType() const override { return WidgetType::Tooltip; }
    bool onEvent(Event&) override { return false; }
    void draw(Painter& painter) override {
        if (onDraw) onDraw(painter);
    }
    Func<void(Painter&)> onDraw;
};

}  // namespace

// The rich content's framebuffer, shared with the paint callback.
struct Tooltip::Content {
    uniqptr<Framebuffer> framebuffer;
};

void setTooltipShortcutLookup(TooltipShortcutLookup lookup) { shortcutLookup() = std::move(lookup); }

Tooltip::Tooltip(Widget& owner, WatcherMaster& ownerScope, TooltipDesc desc) : owner_(owner) {
    if (desc.textIsKey) {
        title_ = translated(owner, desc.text);
        titleKey_ = desc.text;
    } else {
        title_ = desc.text;
    }
    contentBuilder_ = std::move(desc.contentBuilder);
    if (!desc.keybinding.empty()) {
        TooltipShortcutLookup& lookup = shortcutLookup();
        if (std::optional<std::string> text = lookup ? lookup(desc.keybinding) : std::nullopt)
            shortcut_ = text->empty() ? translated(owner, "EMPTY") : std::move(*text);
    } else {
        shortcut_ = desc.shortcut;
    }
    enabled_ = desc.enabled;

    if (desc.hover) {
        hoverListener_ = std::make_unique<EventConnection>();
        Shared<Watcher> keep = ownerScope.makeWatcher();
        Widget* ownerWidget = &owner;
        owner.addListener(*hoverListener_, [this, ownerWidget, keep](const Event& event) {
            if (event.kind != EventKind::MouseMove) return false;
            const Root* root = ownerWidget->root.get();
            if (!root) return false;
            const Vec2f mouse = root->getMousePos();
            const Vec2f at = ownerWidget->cachedPosition;
            const Vec2f size = ownerWidget->dimensions;
            const bool inside = mouse.x >= at.x && mouse.x <= at.x + size.x && mouse.y >= at.y && mouse.y <= at.y + size.y;
            if (inside && !shown_) {
                if (WatcherMaster* master = keep->master()) show(*ownerWidget, *master);
            } else if (!inside && shown_) {
                hide();
            }
            return false;
        });
    }
}

Tooltip::~Tooltip() {
    if (shown_) hide();
    if (hoverListener_) hoverListener_->disconnect();
}

void Tooltip::install(Widget& owner, WatcherMaster& ownerScope, uniqptr<Tooltip>& slot, TooltipDesc desc) {
    bool wasShown = false;
    if (slot) {
        wasShown = slot->shown_;
        slot.reset();
    }
    slot = std::make_unique<Tooltip>(owner, ownerScope, std::move(desc));
    if (wasShown) slot->show(owner, ownerScope);
}

void Tooltip::show(Widget& owner, WatcherMaster& ownerScope) {
    if (shown_) return;
    shown_ = true;
    if (title_.empty() && shortcut_.empty() && !contentBuilder_) return;

    Widget* top = owner.getTopWidget();
    if (!top) return;
    popup_ = makeChild<TooltipPopup>(*top);
    alpha_ = 0.0f;

    // The timers of an earlier show keep running; they must not fade in or build this one.
    const u32 serial = ++showSerial_;
    Shared<Watcher> own = scope_.makeWatcher();
    Shared<Watcher> ownerWatcher = ownerScope.makeWatcher();
    Widget* ownerWidget = &owner;
    owner.scheduleTimer(Easing::Linear, DelaySeconds, [this, ownerWidget, own, ownerWatcher, serial](float progress) {
        if (!own->isValid() || !ownerWatcher->isValid() || progress != 1.0f || serial != showSerial_) return;
        startFade(*ownerWidget, own, ownerWatcher);
    });
}

void Tooltip::startFade(Widget& owner, Shared<Watcher> own, Shared<Watcher> ownerWatcher) {
    Widget* ownerWidget = &owner;
    const u32 serial = showSerial_;
    owner.scheduleTimer(Easing::OutQuint, FadeSeconds, [this, ownerWidget, own, ownerWatcher, serial](float progress) {
        if (!own->isValid() || !ownerWatcher->isValid() || serial != showSerial_ || !shown_) return;
        alpha_ = progress;
        ownerWidget->invalidate();
        if (!built_) buildContent(*ownerWidget, ownerWatcher);
    });
}

void Tooltip::buildContent(Widget& owner, const Shared<Watcher>& ownerWatcher) {
    Shared<Widget> popup = popup_.lock();
    if (!popup) return;
    auto buffer = std::make_shared<Content>();
    RendererBackend* backend = rendererBackendOf(owner);
    // Rich content needs a framebuffer to render into, so headless runs show the texts only.
    if (contentBuilder_ && backend) {
        buffer->framebuffer = std::make_unique<Framebuffer>(backend->renderer(), false, false);
        Shared<Offscreen> offscreen = makeChild<Offscreen>(*popup, buffer->framebuffer.get());
        content_ = offscreen;
        offscreen->setScale(owner.getScale());
        contentBuilder_(*offscreen);
        offscreen->render();
        Painter painter;
        offscreen->drawTo(painter);
    }
    contentBuffer_ = buffer;
    built_ = true;

    Widget* ownerWidget = &owner;
    Shared<Watcher> own = scope_.makeWatcher();
    static_cast<TooltipPopup&>(*popup).onDraw = [this, ownerWidget, own, ownerWatcher, buffer](Painter&) {
        if (!own->isValid() || !ownerWatcher->isValid() || popup_.expired() || !ownerWidget->isVisible()) return;
        TooltipPaintArgs args = paintArgs(*ownerWidget);
        args.content = buffer->framebuffer.get();
        painter_.paint(args);
    };
}

TooltipPaintArgs Tooltip::paintArgs(Widget& owner) const {
    TooltipPaintArgs args;
    args.root = owner.root.get();
    args.backend = rendererBackendOf(owner);
    args.enabled = enabled_;
    args.anchorPosition = anchorSet_ ? anchorPosition_ : owner.cachedPosition;
    args.anchorSize = anchorSet_ ? anchorSize_ : owner.dimensions;
    if (Widget* top = owner.getTopWidget()) args.windowSize = top->dimensions;
    args.scale = owner.getScale();
    args.alpha = alpha_;
    args.title = title_;
    args.shortcut = shortcut_;
    return args;
}

void Tooltip::hide() {
    if (!shown_) return;
    shown_ = false;
    // Ends the pending delay and fade of this show.
    ++showSerial_;
    built_ = false;
    alpha_ = 0.0f;
    if (Shared<Offscreen> content = content_.lock()) content->scheduleRemoval();
    content_.reset();
    if (Shared<Widget> popup = popup_.lock()) popup->scheduleRemoval();
    popup_.reset();
}

void Tooltip::setAnchor(Vec2f position, Vec2f size) {
    anchorPosition_ = position;
    anchorSize_ = size;
    anchorSet_ = true;
}

void Tooltip::retranslate() {
    if (!titleKey_.empty()) title_ = translated(owner_, titleKey_);
}

}  // namespace gui

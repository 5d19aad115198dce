#include "gui/widgets/group_box.h"

#include <algorithm>

#include "gui/event.h"
#include "gui/painter.h"
#include "gui/physical_window.h"
#include "gui/render/draw_scopes.h"
#include "gui/render/renderer_backend.h"
#include "gui/root.h"
#include "gui/widgets/button.h"
#include "gui/widgets/custom.h"
#include "gui/widgets/empty.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/image.h"
#include "gui/widgets/text.h"
#include "util/render/texture.h"

namespace gui {

namespace {

constexpr float NoHeaderBand = 8.0f;
constexpr float BodyBottom = 8.0f;
constexpr u32 FoldTimerKey = 0;
constexpr u32 LongTitleCodePoints = 26;

// The box whose header the current press started on; boxes swept over copy its state. Kept
// apart from the keyboard focus, so a sweep never takes focus from an edit box. GUI thread only.
Weak<Widget>& foldSweepSource() {
    static Weak<Widget> source;
    return source;
}

std::size_t codePointCount(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

GroupBox::GroupBox(const Shared<Widget>& parent, float headerHeight) : Widget(parent), headerHeight_(headerHeight) {}

GroupBox::~GroupBox() {
    if (foldSweepSource().lock().get() == this) foldSweepSource().reset();
}

void GroupBox::init() {
    Root* r = root.get();
    auto headerRow = makeChild<Flow>(*this);
    headerRow->setDirection(FlowDirection::Right);
    headerRow_ = headerRow.get();
    headerRow->addListener(headerListener_, [this](const Event& event) { return onHeaderEvent(event); });

    auto spacer = makeChild<Empty>(*headerRow);
    spacer->setDimensions({0.0f, headerHeight_ - 8.0f});

    auto arrow = makeChild<Image>(*headerRow);
    arrow->setScale(0.6f);
    arrow->setDimensions({headerHeight_ - 8.0f, headerHeight_ - 8.0f});
    arrow->setVisible(foldable_);
    arrow_ = arrow.get();

    auto check = makeChild<CheckBox>(*headerRow);
    check->setVisible(false);
    checkBox_ = check.get();

    auto icon = makeChild<Image>(*headerRow);
    icon->setVisible(false);
    icon_ = icon.get();

    auto title = makeChild<Text>(*headerRow);
    title->setFont("thick");
    title->setMarginLeft(4.0f);
    title->setShadow(true, std::nullopt, 1.0f);
    title_ = title.get();

    fillColor_ = r ? r->getColor("background_light") : Vec4f{0.3f, 0.3f, 0.3f, 1.0f};
    headerRow->setMarginLeft(8.0f);
    headerRow->setMarginTop(header_ ? 0.32f * headerHeight_ - 4.0f : -1.44f);
    headerRow->setInnerAlignVert(AlignVert::Center);

    auto body = std::make_shared<Custom>(shared_from_this());
    body->init();
    addChildDirect(body);
    body->trackChildSize();
    body_ = body.get();
    auto content = makeChild<Flow>(*body);
    content->setSpacing(8.0f);
    content_ = content.get();

    auto handle = std::make_shared<Image>(shared_from_this());
    handle->init();
    addChildDirect(handle);
    handle->setVisible(false);
    dragHandle_ = handle.get();

    setFolded(false, false);
}

Widget* GroupBox::getContent() { return content_ ? static_cast<Widget*>(content_) : this; }
Widget* GroupBox::getInnerWidget() { return content_; }
Shared<Widget> GroupBox::getInnerWidgetShared() { return Shared<Widget>(content_->weak_from_this()); }

float GroupBox::headerBand() const { return header_ ? headerHeight_ : NoHeaderBand; }

// ---- title ----

void GroupBox::applyTitleSize() {
    if (title_) title_->setPtSize(codePointCount(title_->getText()) < LongTitleCodePoints ? 12 : 10);
}

void GroupBox::setText(std::string_view text) {
    title_->setText(text);
    applyTitleSize();
}

void GroupBox::setTranslation(std::string_view key) {
    translationKey_ = key;
    title_->setTranslation(key);
    if (Root* r = root.get(); r && !key.empty() && r->isGroupFolded(key)) {
        body_->setVisible(false);
        setFolded(true, false);
    }
    applyTitleSize();
}

// ---- folding ----

void GroupBox::updateArrowTint() {
    Root* r = root.get();
    if (foldWithCheckBox_ && !foldable_) arrow_->setColor(Vec4f{0.5f, 0.5f, 0.5f, 1.0f});
    else arrow_->setColor(r ? r->getColor("text") : Vec4f{1.0f, 1.0f, 1.0f, 1.0f});
}

void GroupBox::setFolded(bool folded, bool animate) {
    updateArrowTint();
    if (folded == folded_) return;
    folded_ = folded;
    if (onFold_ && foldWatcher_ && foldWatcher_->isValid()) onFold_(folded);

    if (!folded) {
        body_->setVisible(true);
        arrow_->setSource("gui/arrow_down.webp");
    } else {
        arrow_->setSource("gui/arrow_right.webp");
        if (!animate) body_->setVisible(false);
    }
    markDirty();
    invalidate();
    if (!animate) return;

    animating_ = true;
    foldProgress_ = 0.0f;
    if (PhysicalWindow* window = getPhysicalWindow()) {
        window->addTimer(this, Easing::OutCubic, FoldTicks, [this](float p) { onFoldStep(p); }, FoldTimerKey, false);
    } else {
        onFoldStep(1.0f);
    }
    if (Root* r = root.get(); r && !translationKey_.empty()) {
        if (folded) r->addFoldedGroup(translationKey_);
        else r->removeFoldedGroup(translationKey_);
    }
}

void GroupBox::onFoldStep(float progress) {
    foldProgress_ = progress;
    if (progress == 1.0f) body_->setVisible(!folded_);
    markDirty();
    invalidate();
}

void GroupBox::setFoldable(bool value) {
    foldable_ = value;
    arrow_->setVisible(foldable_ || foldWithCheckBox_);
    updateArrowTint();
}

void GroupBox::setHeader(bool value) {
    if (!value) {
        foldable_ = false;
        arrow_->setVisible(foldWithCheckBox_);
    }
    header_ = value;
    headerRow_->setMarginTop(header_ ? 0.32f * headerHeight_ - 4.0f : -1.44f);
    markDirty();
}

void GroupBox::setDraggable(bool value) {
    draggable_ = value;
    const float side = headerHeight_ - 4.0f;
    if (value && !dragHandle_->isVisible()) dragHandle_->setSource("gui/group_box_drag.webp");
    dragHandle_->setDimensions({side, side});
    dragHandle_->setVisible(value);
    markDirty();
}

void GroupBox::setBorderColor(Vec3f color) {
    borderColor_ = color;
    invalidate();
}

// ---- header check box ----

void GroupBox::onCheckChanged(bool checked) {
    if (!foldWithCheckBox_) return;
    foldable_ = checked;
    arrow_->setVisible(true);
    setFolded(!checked, true);
}

void GroupBox::bindCheckBox(WatcherMaster& owner, Observable<bool>& value, Func<void(bool)> onChange,
                            CheckBoxVariant variant) {
    checkBox_->setVisible(true);
    checkBox_->setVariant(variant);
    auto user = std::make_shared<Func<void(bool)>>(std::move(onChange));
    gui::bindCheckBox(*checkBox_, owner, value, [this, user](bool checked) {
        onCheckChanged(checked);
        if (*user) (*user)(checked);
    });
}

void GroupBox::setOnCheck(WatcherMaster& owner, Func<void(bool)> onChange) {
    checkBox_->setOnChange(owner, [this, user = std::move(onChange)](bool checked) mutable {
        onCheckChanged(checked);
        if (user) user(checked);
    });
}

void GroupBox::setCheckBoxVariant(CheckBoxVariant variant) { checkBox_->setVariant(variant); }

void GroupBox::setChecked(bool value) {
    checkBox_->setVisible(true);
    checkBox_->setState(value, false);
    onCheckChanged(value);
}

void GroupBox::setFoldWithCheckBox(bool value) {
    foldWithCheckBox_ = value;
    if (!value) return;
    foldable_ = checkBox_->getState();
    arrow_->setVisible(true);
    setFolded(!checkBox_->getState(), true);
}

void GroupBox::setOnFold(WatcherMaster& owner, Func<void(bool)> callable) {
    foldWatcher_ = owner.makeWatcher();
    onFold_ = std::move(callable);
}

void GroupBox::setOnHeaderClick(WatcherMaster& owner, Func<bool(int)> callable) {
    headerClickWatcher_ = owner.makeWatcher();
    onHeaderClick_ = std::move(callable);
}

// ---- icon, badge and header buttons ----

void GroupBox::setIcon(Shared<Texture> texture, std::optional<Vec3f> tint) {
    Root* r = root.get();
    iconTint_ = tint ? Vec4f{tint->x, tint->y, tint->z, 1.0f} : (r ? r->getColor("text") : Vec4f{1, 1, 1, 1});
    const float side = headerHeight_ - 4.0f;
    float aspect = 1.0f;
    if (texture && texture->height() > 0) aspect = static_cast<float>(texture->width()) / static_cast<float>(texture->height());
    icon_->setTexture(std::move(texture));
    icon_->setColor(iconTint_);
    icon_->setScale(0.65f);
    icon_->setVisible(true);
    icon_->setDimensions({aspect * side, side});
    if (Shared<Text> badge = badge_.lock()) {
        const bool dark = (iconTint_.x + iconTint_.y + iconTint_.z) / 3.0f > 0.65f;
        badge->setColor(dark ? Vec4f{0, 0, 0, 1} : Vec4f{1, 1, 1, 1});
    }
}

void GroupBox::setIconText(std::string_view text) {
    Shared<Text> badge = badge_.lock();
    if (!badge) {
        badge = makeChild<Text>(*icon_);
        badge->setPtSize(12);
        badge->setFont("thick");
        badge->setShadow(true, std::nullopt, 1.0f);
        badge_ = badge;
    }
    badge->setText(text);
    const bool dark = (iconTint_.x + iconTint_.y + iconTint_.z) / 3.0f > 0.65f;
    badge->setColor(dark ? Vec4f{0, 0, 0, 1} : Vec4f{1, 1, 1, 1});
    updateLayoutRecursive(*badge);
    badge->setPosition(icon_->dimensions * 0.5f - badge->dimensions * 0.5f);
}

Button& GroupBox::addHeaderButton(WatcherMaster& owner, Func<void()> onClick, std::string_view icon,
                                  std::string_view colorName) {
    if (!headerButtons_) {
        auto row = std::make_shared<Flow>(shared_from_this());
        row->init();
        addChildDirect(row);
        row->setAlignHoriz(AlignHoriz::Right);
        row->setDirection(FlowDirection::Right);
        row->setSpacing(4.0f);
        row->setMarginTop(2.0f);
        row->setMarginRight(draggable_ ? 36.0f : 12.0f);
        headerButtons_ = row.get();
    }
    auto button = makeChild<Button>(*headerButtons_);
    button->setDimensions({24.0f, 24.0f});
    button->setBackgroundColorName("text_transparent");
    button->setOnClick(owner, std::move(onClick));
    button->setIcon(icon, 0.6f);
    button->setIconColorName(colorName);
    return *button;
}

// ---- input ----

bool GroupBox::mouseInHeader() const {
    Root* r = root.get();
    if (!r) return false;
    const Vec2f m = r->getMousePos();
    const Vec2f p = cachedPosition;
    if (m.x < p.x || m.x > p.x + dimensions.x || m.y < p.y || m.y > p.y + headerBand()) return false;
    if (draggable_) {
        const float side = headerHeight_ - 4.0f;
        const Vec2f local = m - p;
        if (local.x >= dimensions.x - side && local.y <= side) return false;
    }
    return true;
}

bool GroupBox::onHeaderEvent(const Event& event) {
    Root* r = root.get();
    if (!r) return false;
    Weak<Widget>& sweep = foldSweepSource();
    switch (event.kind) {
        case EventKind::MouseDown: {
            const bool inHeader = mouseInHeader();
            if (inHeader && onHeaderClick_ && headerClickWatcher_ && headerClickWatcher_->isValid() &&
                onHeaderClick_(event.mouse.button))
                return true;
            if (inHeader && event.mouse.button == MouseButton::Left && foldable_) {
                sweep = weak_from_this();
                lastFoldSource_.reset();
                setFolded(!folded_, true);
                return true;
            }
            return false;
        }
        case EventKind::MouseMove: {
            Shared<Widget> source = sweep.lock();
            auto* box = source && source.get() != this ? dynamic_cast<GroupBox*>(source.get()) : nullptr;
            if (box && box->isFoldable() && mouseInHeader() && lastFoldSource_.lock() != source) {
                setFolded(box->isFolded(), true);
                lastFoldSource_ = source;
            }
            return false;
        }
        case EventKind::MouseUp:
            lastFoldSource_.reset();
            if (sweep.lock().get() == this) sweep.reset();
            return false;
        default:
            return false;
    }
}

bool GroupBox::onEvent(Event& event) {
    const bool handled = Widget::onEvent(event);
    if (!handled) {
        // A release anywhere ends a sweep, even one that never reached a header again.
        if (event.kind == EventKind::MouseUp) {
            lastFoldSource_.reset();
            if (foldSweepSource().lock().get() == this) foldSweepSource().reset();
        }
        if (Root* r = root.get()) {
            const Vec2f m = r->getMousePos();
            const bool now = m.x >= cachedPosition.x && m.x < cachedPosition.x + dimensions.x &&
                             m.y >= cachedPosition.y && m.y < cachedPosition.y + dimensions.y;
            if (now != hovered_) {
                hovered_ = now;
                invalidate();
            }
        }
    }
    return handled;
}

bool GroupBox::hitTest(Vec2f point) {
    if (!draggable_) return false;
    const float side = headerHeight_ - 4.0f;
    return point.x >= dimensions.x - side && point.x <= dimensions.x && point.y >= 0.0f && point.y <= side;
}

// ---- layout and drawing ----

void GroupBox::updateLayout() {
    const float top = headerBand();
    Widget::updateLayout();
    float b = body_->isVisible() ? BodyBottom + content_->dimensions.y : 0.0f;
    if (animating_) {
        const float p = foldProgress_;
        if (folded_) b = top + (b - top) * (1.0f - p);
        else b *= p;
        if (p == 1.0f) animating_ = false;
    }
    const float height = std::max(top, b);
    const float width = availableSize(false).size.x;
    body_->setDimensions({width, height});
    content_->setMarginLeft(8.0f);
    content_->setMarginTop(top);
    content_->setMarginRight(8.0f);
    if (draggable_) dragHandle_->setPosition({width - (headerHeight_ - 4.0f) - 2.0f, 2.0f});
    if (dimensions != Vec2f{width, height}) {
        dimensions = {width, height};
        markComputedChildrenDirty();
    }
}

void GroupBox::draw(Painter& painter) {
    const Vec2f origin = painter.currentTransform();
    if (RendererBackend* renderer = rendererBackendOf(*this)) {
        const float borderWidth = borderColor_ ? 2.0f : 1.0f;
        const Vec4f border = borderColor_ ? Vec4f{borderColor_->x, borderColor_->y, borderColor_->z, 0.8f}
                                          : Vec4f{1.0f, 1.0f, 1.0f, hovered_ ? 1.0f : 0.35f};
        renderer->drawRoundedRectBorderedAt(fillColor_, origin, dimensions, false, 8.0f, borderWidth, border, 1.0f);
        // The inner shade: a darker inset that leaves a lighter rim along the border.
        const Vec4f shade{fillColor_.x * 0.55f, fillColor_.y * 0.55f, fillColor_.z * 0.55f, 0.5f};
        renderer->drawRoundedRectAt(shade, origin + Vec2f{3.0f, 3.0f}, dimensions - Vec2f{6.0f, 6.0f}, false, 8.0f, 1.0f);
        ScissorScope clip(renderer, *this, origin);
        if (clip.visible()) Widget::draw(painter);
    } else {
        Widget::draw(painter);
    }
    if (animating_) markDirty();
}

}  // namespace gui

#include "gui/menus/context_menu.h"

#include <algorithm>
#include <cmath>

#include "gui/event.h"
#include "gui/physical_window.h"
#include "gui/root.h"
#include "gui/widget_handle.h"
#include "gui/widgets/button.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/grid.h"
#include "gui/widgets/rectangle.h"
#include "gui/widgets/scroll_box.h"
#include "gui/widgets/text.h"
#include "util/co/coro.h"

namespace gui {

namespace {

// The top widget of the window a new menu opens in: the window with the keyboard focus (the
// main window when none has it), else the anchor's.
Widget& menuParentFor(Widget& anchor) {
    if (Root* root = anchor.root.get()) {
        if (Widget* window = root->getFocusedWindow()) {
            if (Widget* top = window->getTopWidget()) return *top;
        }
    }
    if (Widget* top = anchor.getTopWidget()) return *top;
    return anchor;
}

Vec3f rgb(Vec4f color) { return {color.x, color.y, color.z}; }

}  // namespace

Shared<ContextMenu> ContextMenu::create(WidgetHandle& handle, Widget& anchor, std::optional<Params> params) {
    Widget& top = menuParentFor(anchor);
    Shared<Widget> topRef = top.shared_from_this();
    handle.close();
    auto menu = std::make_shared<ContextMenu>(topRef, std::move(params));
    menu->init();
    top.addChild(menu);
    handle = menu;
    return menu;
}

ContextMenu::ContextMenu(const Shared<Widget>& parent, std::optional<Params> params)
    : Widget(parent), params_(std::move(params)) {}

ContextMenu::~ContextMenu() {
    submit_.reset();
    watchers_.cancelAll();
}

void ContextMenu::init() {
    if (Root* r = root.get()) {
        textColor_ = rgb(r->getColor("text"));
        backgroundColor_ = rgb(r->getColor("background_black"));
    }
    // The rows container: a vertical flow that the menu's layout sizes row by row, scrolled when
    // the menu is taller than its window.
    Shared<ScrollBox> box = makeChild<ScrollBox>(*this);
    scrollBox_ = box.get();
    Shared<Flow> flow = makeChild<Flow>(*box);
    flow->setDirection(FlowDirection::Down);
    box->setContent(flow);
    content_ = flow.get();

    if (params_) {
        setPosition(params_->position);
    } else if (Root* r = root.get()) {
        setPosition(r->getMousePos());
    }

    if (PhysicalWindow* window = getPhysicalWindow()) {
        window->addTimer(
            this, Easing::Linear, OpenTicks,
            [this](float t) {
                const float rest = 1.0f - t;
                openProgress_ = 1.0f - rest * rest * rest * rest * rest;
                invalidate();
            },
            window->nextTimerKey(this), false);
    } else {
        openProgress_ = 1.0f;
    }
}

// ---- answers ----

void ContextMenu::setOnSubmit(WatcherMaster& watchers, Func<void(u32)> callback) {
    submit_.set(watchers, std::move(callback));
}

bool ContextMenu::answer(u32 id) {
    if (!submit_.isLive()) return false;
    // Taken out first: a second click before the menu is gone answers nothing.
    CallbackSlot<void(u32)> taken = std::move(submit_);
    invalidate();
    taken.post(*this, id);
    removeFromParent();
    return true;
}

void ContextMenu::chooseEntry(u32 id) { answer(id); }

co::Task<u32> ContextMenu::onSubmitCoro(co::TaskRunner& runner) {
    // The scope lives in the coroutine's frame: a cancelled wait silences a queued answer.
    WatcherMaster frameScope;
    Func<void(ResultFunction<u32>)> producer = [this, &frameScope](ResultFunction<u32> done) {
        setOnSubmit(frameScope, std::move(done));
    };
    co::Task<u32> waiting = co::await_callback<u32>(runner, std::move(producer));
    const u32 value = co_await std::move(waiting);
    co_return value;
}

// ---- events ----

bool ContextMenu::onEvent(Event& event) {
    if (Widget::onEvent(event)) return true;
    if (event.kind != EventKind::MouseDown || event.mouse.button != MouseButton::Left) return true;
    const Vec2f mouse = root ? root->getMousePos() : Vec2f{};
    const bool inside = mouse.x >= cachedPosition.x && mouse.y >= cachedPosition.y &&
                        mouse.x < cachedPosition.x + dimensions.x && mouse.y < cachedPosition.y + dimensions.y;
    // A press on the menu that no row took (a separator, a title, a disabled row) does nothing.
    if (inside) return true;
    // A menu whose answer can no longer be delivered (its owner is gone) closes all the same,
    // instead of keeping the window blocked.
    if (!answer(0)) {
        invalidate();
        removeFromParent();
    }
    return true;
}

// ---- layout ----

void ContextMenu::updateLayout() {
    Widget::updateLayout();
    for (const Shared<Widget>& child : children) {
        if (child->isVisible()) child->markDirty();
    }
    layoutEntries();
}

void ContextMenu::layoutEntries() {
    float contentWidth = 0.0f;
    for (const Entry& entry : entries_) {
        if (entry.buttonRow) {
            const Grid::Shape shape = entry.buttonRow->getShape();
            contentWidth = std::max(contentWidth, static_cast<float>(shape.columns) * ButtonRowCellWidth);
        }
        if (entry.button && entry.button->hasText()) {
            // Measured on one line: a break width left from an earlier pass would measure the
            // wrapped label and narrow the menu to its longest word.
            Text& label = entry.button->label();
            label.setBreakWidth(Text::NoBreak);
            float width = label.contentWidth() + LabelPadding;
            if (entry.button->hasIcon()) width += entry.height;
            contentWidth = std::max(contentWidth, width);
        }
    }
    // A width of 0 (a menu placed at a point only) leaves the width to the entries.
    // Titles (section headings, a menu's only line) are as wide as their icon and text.
    for (const Widget* title : titles_) contentWidth = std::max(contentWidth, title->dimensions.x);
    if (params_ && params_->width > 0.0f) contentWidth = params_->width;

    const float rowWidth = contentWidth + RowPadding;
    for (const Entry& entry : entries_) {
        if (entry.button) fitRowHeight(entry, rowWidth);
        if (entry.separator) entry.separator->setDimensions({rowWidth, SeparatorHeight});
        if (entry.buttonRow) entry.buttonRow->setDimensions({rowWidth, entry.buttonRow->dimensions.y});
    }

    // A window not laid out yet has no size to keep the menu inside.
    Widget* top = getTopWidget();
    if (top && (top->dimensions.x <= 0.0f || top->dimensions.y <= 0.0f)) top = nullptr;
    const Vec2f window = top ? top->dimensions : Vec2f{};
    const float contentHeight = content_ ? content_->dimensions.y : 0.0f;
    const Vec2f size{rowWidth + 2.0f, top ? std::min(window.y, contentHeight) : contentHeight};

    // The absolute position, kept inside the window: first off the right and bottom edges, then
    // never above the top (a menu as tall as the window starts at its top).
    const Vec2f parentOrigin = getAbsolutePosition() - position;
    Vec2f absolute = getAbsolutePosition();
    bool moved = false;
    if (top) {
        if (absolute.x + size.x > window.x - WindowMargin) {
            absolute.x = window.x - WindowMargin - size.x;
            moved = true;
        }
        if (absolute.y + size.y > window.y - WindowMargin) {
            absolute.y = window.y - WindowMargin - size.y;
            moved = true;
        }
        if (absolute.y < 0.0f) {
            absolute.y = 0.0f;
            moved = true;
        }
    }
    if (moved) setPosition(absolute - parentOrigin);
    setDimensions(size);
}

void ContextMenu::fitRowHeight(const Entry& entry, float rowWidth) {
    Button& button = *entry.button;
    float height = entry.height;
    if (button.hasText()) {
        // The button breaks its label beside an icon box as wide as the row's own height; the
        // box keeps that width on a taller row, so the break width is the same for every height.
        Text& label = button.label();
        label.setBreakWidth(Text::NoBreak);
        const float oneLine = label.contentHeight();
        label.setBreakWidth(static_cast<u32>(std::max(0.0f, std::trunc(rowWidth - entry.height))));
        const float wrapped = label.contentHeight();
        // A label that wraps keeps the margins a one-line label has in its row.
        if (wrapped > oneLine + 0.5f) height = std::max(height, std::ceil(entry.height - oneLine + wrapped));
    }
    button.setIconAspect(height > 0.0f ? entry.height / height : 1.0f);
    button.setDimensions({rowWidth, height});
}

// ---- drawing ----

void ContextMenu::alignSelectedEntry() {
    alignPending_ = false;
    if (!params_ || !params_->selected) return;
    for (const Entry& entry : entries_) {
        if (entry.id != *params_->selected) continue;
        Widget* row = entry.button ? static_cast<Widget*>(entry.button) : static_cast<Widget*>(entry.buttonRow);
        if (!row) continue;
        const float rowY = row->position.y;
        verticalOffset_ = -rowY;
        setPosition({position.x, position.y - rowY});
        layoutEntries();
        return;
    }
}

bool ContextMenu::isPreselected(u32 id) const { return params_ && params_->selected && *params_->selected == id; }

}  // namespace gui

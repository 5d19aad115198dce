#include "gui/widgets/drag_label.h"

#include "gui/native_window.h"
#include "gui/physical_window.h"
#include "gui/root.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/text.h"

namespace gui {

namespace {

constexpr Vec4f kLabelBackground{0.0f, 0.0f, 0.0f, 0.7f};
// 4 on every side: (left out, widen, top out, heighten).
constexpr Vec4f kLabelPadding{4.0f, 8.0f, 4.0f, 8.0f};
constexpr u32 kLabelPoints = 15;

}  // namespace

Shared<Widget> makeDragLabelWidget(Widget& top, std::string_view text) {
    auto flow = makeChild<Flow>(top);
    flow->setBackgroundColor(kLabelBackground);
    flow->setBackgroundPadding(kLabelPadding);
    auto label = makeChild<Text>(*flow);
    label->setText(text);
    Root* r = top.root.get();
    label->setShadow(true, r ? std::optional<Vec4f>(r->getColor("text_shadow")) : std::nullopt, 1.0f);
    label->setPtSize(kLabelPoints);
    return flow;
}

DragLabel::DragLabel(PhysicalWindow& window) : window_(window) {}

DragLabel::~DragLabel() {
    if (Shared<Widget> label = label_.lock()) label->removeFromParent();
}

u64 DragLabel::start(std::string_view text, Func<void()> onRelease) {
    // A second drag replaces the first entirely; its label must not stay behind in the tree.
    end();
    ++drag_;
    running_ = true;
    if (NativeWindow* native = window_.nativeWindow()) cursor_ = native->holdCursor(MoveCursor);
    if (Widget* top = window_.getTopWidget()) label_ = makeDragLabelWidget(*top, text);
    onRelease_ = std::move(onRelease);
    Root* r = window_.root.get();
    if (r && r->onFrame) r->onFrame->connect(follow_, [this] { follow(); });
    follow();
    return drag_;
}

void DragLabel::follow() {
    Shared<Widget> label = label_.lock();
    Root* r = window_.root.get();
    if (!label || !r) return;
    const Vec2f target = r->getMousePos() + MouseOffset;
    if (label->position.x == target.x && label->position.y == target.y) return;
    label->setPosition(target);
    window_.invalidate();
}

void DragLabel::end() {
    running_ = false;
    cursor_.reset();
    onRelease_ = nullptr;
    follow_.disconnect();
    if (Shared<Widget> label = label_.lock()) label->removeFromParent();
    label_.reset();
}

bool DragLabel::release() {
    if (!onRelease_) return false;
    // Taken out first: the callback usually ends the drag, which would destroy it mid-call.
    Func<void()> callback = std::move(onRelease_);
    onRelease_ = nullptr;
    callback();
    return true;
}

}  // namespace gui

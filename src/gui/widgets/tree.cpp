#include "gui/widgets/tree.h"

#include <stdexcept>

#include "gui/event.h"
#include "gui/root.h"
#include "gui/widgets/button.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/text.h"
#include "util/lerp.h"

namespace gui {

namespace {

constexpr float IconScale = 0.8f;
constexpr float IndentPerLevel = TreeNode::RowHeight * 0.5f;
constexpr float RowAppearSeconds = 15.0f / 60.0f;
constexpr float LabelCollapseSeconds = 20.0f / 60.0f;
constexpr const char* ClosedIcon = "icons/directory.webp";
constexpr const char* OpenIcon = "icons/directory_open.webp";

}  // namespace

struct Tree::State {
    Flow* rows = nullptr;
    Button* collapseAllButton = nullptr;
    bool animated = true;
    uniqptr<TreeNode> root;
    // Declared last, destroyed first: the buttons' callbacks stop before any node goes.
    WatcherMaster watchers;
};

// ---- TreeNode ----

TreeNode::TreeNode(Tree& tree, TreeNode* parent, std::string_view name, std::optional<Vec3f> color,
                   std::string icon)
    : tree_(tree), name_(name), color_(color), icon_(std::move(icon)), depth_(parent ? parent->depth_ + 1 : 0) {
    Flow& rows = *tree.getRows();
    auto row = makeChild<Flow>(rows);
    row->setDirection(FlowDirection::Right);
    row->setInnerAlignVert(AlignVert::Center);
    row->setMarginLeft(static_cast<float>(depth_) * IndentPerLevel);
    row->setSpacing(8.0f);
    row_ = row.get();

    auto button = makeChild<Button>(*row);
    button->setDimensions({RowHeight, RowHeight});
    button->setIcon(icon_.empty() ? ClosedIcon : icon_, IconScale);
    button->setOnClick(tree.watchers(), [this] { onIconClick(MouseButton::Left); });
    button->setOnRelease(tree.watchers(), [this](int mouseButton) {
        // A release reports whichever button went up, over the button or not.
        Root* r = tree_.root.get();
        if (mouseButton != MouseButton::Right || !r || !iconButton_) return;
        const Vec2f at = r->getMousePos() - iconButton_->cachedPosition;
        if (at.x >= 0.0f && at.y >= 0.0f && at.x < iconButton_->dimensions.x && at.y < iconButton_->dimensions.y)
            onIconClick(MouseButton::Right);
    });
    iconButton_ = button.get();

    auto label = makeChild<Text>(*row);
    label->setText(name_);
    label->setFont("thick");
    label_ = label.get();

    if (parent) {
        // Below the parent's visible subtree, so siblings keep the order they were added in.
        rows.moveChildAfter(row_, parent->lastRowOfSubtree());
        rows.markDirty();
    }
    if (tree.isAnimated()) {
        row->setMarginTop(-RowHeight);
        row->scheduleTimer(Easing::OutBack, RowAppearSeconds, [rowWidget = row_, weakRows = Weak<Widget>(rows.weak_from_this())](float v) {
            rowWidget->setMarginTop(interpolate(v, -RowHeight, 0.0f));
            markDirtyWeak(weakRows);
        });
    }
    setSelected(false);
    row->addListener(rowListener_, [this](const Event& event) { return onRowEvent(event); });
}

TreeNode::~TreeNode() {
    rowListener_.disconnect();
    if (row_ && !row_->parent.expired()) row_->removeFromParent();
    row_ = nullptr;
    iconButton_ = nullptr;
    label_ = nullptr;
    children_.clear();
}

Flow* TreeNode::lastRowOfSubtree() const {
    for (auto it = children_.rbegin(); it != children_.rend(); ++it)
        if ((*it)->row_) return (*it)->lastRowOfSubtree();
    return row_;
}

TreeNode& TreeNode::addChild(std::string_view name, std::optional<Vec3f> color, std::string icon) {
    auto node = std::make_unique<TreeNode>(tree_, this, name, color, std::move(icon));
    children_.push_back(std::move(node));
    if (Flow* rows = tree_.getRows()) rows->markDirty();
    return *children_.back();
}

void TreeNode::clearChildren() {
    children_.clear();
    if (Flow* rows = tree_.getRows()) rows->markDirty();
}

TreeNode& TreeNode::child(u32 index) {
    if (index >= children_.size()) throw std::out_of_range("tree node child index out of range");
    return *children_[index];
}

void TreeNode::showClosedIcon() {
    if (iconButton_) iconButton_->setIcon(icon_.empty() ? ClosedIcon : icon_, IconScale);
}

void TreeNode::showOpenIcon() {
    if (iconButton_) iconButton_->setIcon(icon_.empty() ? OpenIcon : icon_, IconScale);
}

void TreeNode::expand() {
    if (!collapsed_) return;
    showOpenIcon();
    collapsed_ = false;
    if (onExpand_ && *onExpand_) (*onExpand_)();
}

void TreeNode::collapse() {
    showClosedIcon();
    if (!children_.empty() && tree_.isAnimated()) animateLabelAway();
    collapsed_ = true;
    if (onCollapse_ && *onCollapse_) (*onCollapse_)();
    children_.clear();
    if (Flow* rows = tree_.getRows()) rows->markDirty();
}

void TreeNode::animateLabelAway() {
    // The label starts where the first child's row ended and slides up into its own row, fading
    // its own colour in.
    const Widget& firstRow = *children_.front()->row_;
    const float distance = (firstRow.cachedPosition.y + firstRow.dimensions.y) - (row_->cachedPosition.y + row_->dimensions.y);
    const Vec4f colour = label_->getColor();
    label_->scheduleTimer(Easing::OutQuint, LabelCollapseSeconds,
                          [label = label_, colour, distance, weakTree = Weak<Widget>(tree_.weak_from_this())](float v) {
                              label->setMarginTop(interpolate(v, distance, 0.0f));
                              label->setColor(Vec4f{colour.x, colour.y, colour.z, colour.w * v});
                              markDirtyWeak(weakTree);
                          });
}

void TreeNode::collapseIfExpanded() {
    if (!collapsed_) collapse();
}

void TreeNode::toggle() {
    if (!expandable_) return;
    if (collapsed_) expand();
    else collapse();
}

void TreeNode::setExpandable(bool value) {
    expandable_ = value;
    const float f = value ? 1.0f : 0.7f;
    const Vec3f base = color_.value_or(Vec3f{1.0f, 1.0f, 1.0f});
    if (iconButton_) iconButton_->setIconColor({base.x * f, base.y * f, base.z * f, 1.0f});
}

void TreeNode::setSelected(bool value) {
    selected_ = value;
    if (iconButton_) iconButton_->setBackgroundColor(value ? Vec4f{1.0f, 1.0f, 1.0f, 0.2f} : Vec4f{});
}

void TreeNode::setOnExpand(Func<void()> callable) { onExpand_ = std::make_unique<Func<void()>>(std::move(callable)); }
void TreeNode::setOnCollapse(Func<void()> callable) {
    onCollapse_ = std::make_unique<Func<void()>>(std::move(callable));
}
void TreeNode::setOnClick(Func<void()> callable) { onClick_ = std::make_unique<Func<void()>>(std::move(callable)); }
void TreeNode::setOnRightClick(Func<void()> callable) {
    onRightClick_ = std::make_unique<Func<void()>>(std::move(callable));
}

TreeNode* TreeNode::find(const void* data) {
    if (userData == data) return this;
    for (auto& child : children_)
        if (TreeNode* found = child->find(data)) return found;
    return nullptr;
}

void TreeNode::forEach(Func<void(TreeNode*)> callable) { visit(callable); }

void TreeNode::visit(Func<void(TreeNode*)>& callable) {
    callable(this);
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->visit(callable);
}

bool TreeNode::onRowEvent(const Event& event) {
    Root* r = tree_.root.get();
    if (!r || !iconButton_) return false;
    switch (event.kind) {
        case EventKind::MouseMove: {
            const float y = r->getMousePos().y;
            const float top = iconButton_->cachedPosition.y;
            const bool now = y >= top && y < top + RowHeight;
            if (now != hovered_) {
                hovered_ = now;
                row_->invalidate();
            }
            return false;
        }
        case EventKind::MouseDown:
            if (hovered_) pressed_ = true;
            return false;
        case EventKind::MouseUp: {
            // Any release ends the press, so a release elsewhere never clicks later; the band is
            // tested at the release itself, since no motion may have come before it.
            const float y = r->getMousePos().y;
            const float top = iconButton_->cachedPosition.y;
            hovered_ = y >= top && y < top + RowHeight;
            const bool click = pressed_ && hovered_;
            pressed_ = false;
            if (!click) return false;
            if (event.mouse.button == MouseButton::Left && onClick_ && *onClick_) (*onClick_)();
            else if (event.mouse.button == MouseButton::Right && onRightClick_ && *onRightClick_) (*onRightClick_)();
            return true;
        }
        default:
            return false;
    }
}

void TreeNode::onIconClick(i32 button) {
    if (button == MouseButton::Left) {
        if (!collapsed_ && expandable_) collapse();
        else if (onClick_ && *onClick_) (*onClick_)();
    } else if (button == MouseButton::Right) {
        if (onRightClick_ && *onRightClick_) (*onRightClick_)();
    }
}

// ---- Tree ----

Tree::Tree(const Shared<Widget>& parent) : Widget(parent), state_(std::make_unique<State>()) {}

Tree::~Tree() {
    // Button callbacks stop first, then every node takes its row away.
    state_->watchers.cancelAll();
    state_->root.reset();
}

void Tree::init() {
    State& s = *state_;
    auto rows = makeChild<Flow>(*this);
    rows->setDirection(FlowDirection::Down);
    s.rows = rows.get();

    s.root.reset();
    s.root = std::make_unique<TreeNode>(*this, nullptr, "/", Vec3f{1.0f, 1.0f, 1.0f}, std::string{});

    auto button = makeChild<Button>(*this);
    button->setDimensions({TreeNode::RowHeight, TreeNode::RowHeight});
    button->setIcon("icons/collapse_all.webp", 0.6f);
    button->setTooltipText("COLLAPSE_ALL", true);
    button->setBackgroundColor({1.0f, 1.0f, 1.0f, 0.0f});
    button->setOnClick(s.watchers, [this] { collapseAll(); });
    s.collapseAllButton = button.get();
}

TreeNode& Tree::getRoot() { return *state_->root; }
TreeNode* Tree::find(const void* data) { return state_->root ? state_->root->find(data) : nullptr; }

void Tree::forEach(Func<void(TreeNode*)> callable) {
    if (state_->root) state_->root->forEach(std::move(callable));
}

void Tree::setAnimated(bool value) { state_->animated = value; }
bool Tree::isAnimated() const { return state_->animated; }
Flow* Tree::getRows() { return state_->rows; }
Button* Tree::collapseAllButton() { return state_->collapseAllButton; }
WatcherMaster& Tree::watchers() { return state_->watchers; }

void Tree::collapseAll() {
    TreeNode* top = state_->root.get();
    if (!top) return;
    forEach([top](TreeNode* node) {
        if (node != top) node->collapseIfExpanded();
    });
}

void Tree::updateLayout() {
    Widget::updateLayout();
    State& s = *state_;
    if (s.rows) dimensions = s.rows->dimensions;
    Shared<Widget> owner = parent.lock();
    if (!owner) return;
    const float width = owner->dimensions.x;
    if (s.collapseAllButton) s.collapseAllButton->setPosition({width - TreeNode::RowHeight, 0.0f});
    forEach([width](TreeNode* node) {
        Text* label = node->label();
        Flow* row = node->getRow();
        if (!label || !row) return;
        const float room = width - (TreeNode::RowHeight + row->marginLeft);
        label->setBreakWidth(room > 0.0f ? static_cast<u32>(room) : 0u);
        label->setEllipsis(true);
    });
}

}  // namespace gui

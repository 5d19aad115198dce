#pragma once
// gui::Tree: a hierarchy shown as a vertical list of rows, one per node, each indented by its depth
// and made of a folder icon button and a label. Nodes (gui::TreeNode) are records owned by the
// tree, not widgets; each keeps its row. The tree is filled lazily: a node's children exist only
// while it is expanded, collapsing deletes them, and the owner rebuilds them in the node's expand
// callback. A COLLAPSE_ALL button at the top right collapses everything below the root.
//
// Children are listed in the order they were added, each followed by its own expanded subtree.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gui/event.h"
#include "gui/widget.h"
#include "util/co/watcher.h"
#include "util/signal.h"

namespace gui {

class Button;
class Flow;
class Text;
class Tree;

class TreeNode {
public:
    static constexpr float RowHeight = 28.0f;

    TreeNode(Tree& tree, TreeNode* parent, std::string_view name, std::optional<Vec3f> color, std::string icon);
    ~TreeNode();
    TreeNode(const TreeNode&) = delete;
    TreeNode& operator=(const TreeNode&) = delete;

    TreeNode& addChild(std::string_view name, std::optional<Vec3f> color = std::nullopt, std::string icon = {});
    void clearChildren();
    u32 childCount() const { return static_cast<u32>(children_.size()); }
    // Raises std::out_of_range for an index at or past childCount.
    TreeNode& child(u32 index);
    Flow* getRow() const { return row_; }
    Button* iconButton() const { return iconButton_; }
    Text* label() const { return label_; }
    const std::string& name() const { return name_; }
    u32 depth() const { return depth_; }

    // Opens a collapsed node and runs the expand callback (which adds the children).
    void expand();
    // Closes the node, runs the collapse callback and deletes the children.
    void collapse();
    void collapseIfExpanded();
    // Expands or collapses an expandable node.
    void toggle();
    void setExpandable(bool value);
    bool isExpandable() const { return expandable_; }
    bool isCollapsed() const { return collapsed_; }
    void setSelected(bool value);
    bool isSelected() const { return selected_; }
    bool isHovered() const { return hovered_; }

    void setOnExpand(Func<void()> callable);
    void setOnCollapse(Func<void()> callable);
    void setOnClick(Func<void()> callable);
    void setOnRightClick(Func<void()> callable);

    // This node or the first descendant (depth first, in order) whose userData is the pointer.
    TreeNode* find(const void* data);
    // The callable on this node, then on each child's subtree; the child count is read again at
    // every step, so the callable may empty the list it is called for.
    void forEach(Func<void(TreeNode*)> callable);
    void showClosedIcon();
    void showOpenIcon();

    // The owner's own data; the key of find.
    void* userData = nullptr;

private:
    void visit(Func<void(TreeNode*)>& callable);
    bool onRowEvent(const Event& event);
    void onIconClick(i32 button);
    // The last row of this node's visible subtree: where a new child's row goes below.
    Flow* lastRowOfSubtree() const;
    void animateLabelAway();

    Tree& tree_;
    std::string name_;
    std::optional<Vec3f> color_;
    std::string icon_;
    Flow* row_ = nullptr;
    Button* iconButton_ = nullptr;
    Text* label_ = nullptr;
    bool expandable_ = false;
    bool collapsed_ = true;
    bool hovered_ = false;
    bool selected_ = false;
    bool pressed_ = false;
    u32 depth_ = 0;
    uniqptr<Func<void()>> onCollapse_;
    uniqptr<Func<void()>> onExpand_;
    uniqptr<Func<void()>> onClick_;
    uniqptr<Func<void()>> onRightClick_;
    EventConnection rowListener_;
    std::vector<uniqptr<TreeNode>> children_;
};

class Tree : public Widget {
public:
    static constexpr WidgetType Kind = WidgetType::Tree;

    explicit Tree(const Shared<Widget>& parent);
    ~Tree() override;

    WidgetType getType() const override { return Kind; }
    // The size of the rows, the collapse-all button at the parent's right, labels cut to fit.
    void updateLayout() override;
    bool autoWidth() const override { return true; }
    bool autoHeight() const override { return true; }
    void init() override;

    TreeNode& getRoot();
    TreeNode* find(const void* data);
    void forEach(Func<void(TreeNode*)> callable);
    // Rows slide in and labels of collapsing nodes slide and fade; owners switch it off around a
    // bulk rebuild.
    void setAnimated(bool value);
    bool isAnimated() const;
    // Collapses every node below the root.
    void collapseAll();
    Flow* getRows();
    Button* collapseAllButton();

private:
    friend class TreeNode;
    struct State;
    WatcherMaster& watchers();

    uniqptr<State> state_;
};

}  // namespace gui

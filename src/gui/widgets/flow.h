#pragma once
// gui::Flow: the container most screens are built from. It places its children one after another
// in a column ("down"), in a row ("right") or in rows that wrap at the available width
// ("box_right"); it can stretch its children across the main axis, align each child inside the
// line, size itself to its content and align itself inside its parent. When reorderable, the user
// drags children to new places and the flow reports the move.
//
// Margins play two roles: a child's margins are kept around it, and the flow's own margins are
// its inner padding. The leading padding (left, top) is dropped when the parent is itself a flow,
// which has already offset this one by those margins. Every position the flow computes, its
// content size included, is snapped to the pixel grid of its UI scale.

#include <string>
#include <vector>

#include "gui/callback_slot.h"
#include "gui/layout_enums.h"
#include "gui/widget.h"

namespace gui {

class Flow : public Widget {
public:
    static constexpr WidgetType Kind = WidgetType::Flow;

    explicit Flow(const Shared<Widget>& parent);
    ~Flow() override;

    // The base line, then the direction and the two inner alignments.
    std::string debugString() const override;
    WidgetType getType() const override { return Kind; }
    // The base dispatch first; then, while reorderable, the drag to reorder.
    bool onEvent(Event& event) override;
    // The base drawing; while reorderable also the candidate's outline and the dragged child on
    // top of its siblings.
    void draw(Painter& painter) override;
    void updateLayout() override;
    // A flow always sizes itself from its content.
    bool autoWidth() const override { return true; }
    bool autoHeight() const override { return true; }

    // ---- settings ----

    Flow& setDirection(FlowDirection value);
    // Where the flow places itself in its parent (only when not left or top).
    Flow& setAlignHoriz(AlignHoriz value);
    Flow& setAlignVert(AlignVert value);
    // Aligns inside the parent's inner area instead of the available area. There is no way back.
    Flow& setAlignDirect();
    // Where each child sits across a column (down only) or a row (right only); takes effect at
    // the next layout.
    Flow& setInnerAlignHoriz(AlignHoriz value);
    Flow& setInnerAlignVert(AlignVert value);
    Flow& setReorderable(bool value);
    // The gap between consecutive children and between wrapped rows; next layout.
    Flow& setSpacing(float value);
    float getSpacing() const { return spacing_; }
    // Off: children keep their own positions and the flow only measures them.
    Flow& setRepositionChildren(bool value);
    void setStretchMode(StretchMode value);
    // Keep the current width (height) instead of taking the content's.
    void setFixedSize(bool width, bool height);
    // Called (posted after the releasing event) with the dragged child's first and last index
    // when a drag moved it.
    void setOnReorder(WatcherMaster& owner, Func<void(u32 from, u32 to)> callback);

    // Replaces the flow's children by one centred spinner of size × size while its real content
    // is fetched.
    static void showLoading(Flow& flow, float size);

    FlowDirection direction() const { return direction_; }
    AlignHoriz alignHoriz() const { return alignHoriz_; }
    AlignVert alignVert() const { return alignVert_; }
    bool alignDirect() const { return alignDirect_; }
    AlignHoriz innerAlignHoriz() const { return innerAlignHoriz_; }
    AlignVert innerAlignVert() const { return innerAlignVert_; }
    StretchMode stretchMode() const { return stretchMode_; }
    bool repositionChildren() const { return repositionChildren_; }
    bool isReorderable() const { return reorderable_; }
    // The content size of the last layout, snapped.
    Vec2f contentSize() const { return contentSize_; }
    // The child a press would start dragging, and the child being dragged (null when none).
    Widget* reorderCandidate() const { return candidate_.lock().get(); }
    Widget* draggedChild() const { return dragged_.lock().get(); }

private:
    struct Padding {
        float left = 0.0f;
        float top = 0.0f;
    };

    Padding leadingPadding() const;
    Vec2f measureChildren(Padding pad) const;
    Vec2f layoutColumn(Padding pad);
    Vec2f layoutRow(Padding pad);
    Vec2f layoutWrapping(Padding pad);
    void alignInParent();
    Vec2f snap(Vec2f value) const;

    // Drag to reorder (flow_reorder.cpp).
    bool onDragMove();
    void startDrag(const Shared<Widget>& child);
    bool continueDrag();
    bool onDragRelease();
    bool swapRound(const Shared<Widget>& child);
    std::size_t rowOf(float y) const;

    FlowDirection direction_ = FlowDirection::Down;
    AlignHoriz alignHoriz_ = AlignHoriz::Left;
    AlignVert alignVert_ = AlignVert::Top;
    bool alignDirect_ = false;
    AlignHoriz innerAlignHoriz_ = AlignHoriz::Left;
    AlignVert innerAlignVert_ = AlignVert::Top;
    bool repositionChildren_ = true;
    StretchMode stretchMode_ = StretchMode::None;
    bool fixedWidth_ = false;
    bool fixedHeight_ = false;
    Vec2f contentSize_{};
    bool reorderable_ = false;
    Weak<Widget> candidate_;
    Weak<Widget> dragged_;
    Vec2f dragStartPosition_{};
    Vec2f dragStartMouse_{};
    CallbackSlot<void(u32, u32)> onReorder_;
    u32 fromIndex_ = 0;
    u32 toIndex_ = 0;
    bool moved_ = false;
    float spacing_ = 0.0f;
    // The wrapping layout's row bounds, in layout order, for mapping a y to a row when
    // reordering a box_right flow.
    std::vector<float> rows_;
};

}  // namespace gui

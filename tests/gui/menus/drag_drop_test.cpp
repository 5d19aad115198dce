// Drag and drop headless: the registry's slots and ids, the widened hit area, delivery on
// release, the spring and fade of the floating copy, and the end of a drag whose owner is gone.

#include <cmath>
#include <string>
#include <vector>

#include "gui/drag_drop.h"
#include "gui/drag_state.h"
#include "gui/root.h"
#include "gui/widgets/custom.h"
#include "menu_test_support.h"

namespace {

class DragDropTest : public gui_test::MenuFixture {
protected:
    Shared<gui_test::TestWidget> target(Vec2f at, Vec2f size, const Uuid& type, std::string name,
                                        gui::DropMargins margins = {}) {
        auto widget = add(*root, at, size);
        gui::addDropTarget({.target = widget.get(),
                            .type = type,
                            .margins = margins,
                            .onDrop = [this, name](const ojson::Object& payload) {
                                drops.push_back(name + ":" + std::to_string(payload.size()));
                            }});
        return widget;
    }

    const gui::DropTargetRegistry& registry() { return *root->dropTargets(); }

    // Starts a drag of the source with a one-member payload, the pointer at `from`.
    void startAt(gui::Widget& source, Vec2f from, const Uuid& type) {
        hover(from);
        gui::DragRequest request{.owner = &owner, .source = &source, .type = type};
        request.payload.setInt32("id", 7);
        request.buildPreview = [this](gui::Widget&) { ++previews; };
        gui::startDrag(std::move(request));
        frame();
    }

    gui::Custom* preview() {
        for (const Shared<gui::Widget>& child : root->children)
            if (child->getType() == gui::WidgetType::Custom) return static_cast<gui::Custom*>(child.get());
        return nullptr;
    }

    const Uuid list = Uuid::fromName("list3");
    const Uuid other = Uuid::fromName("rich_kit_entries_1");
    WatcherMaster owner;
    std::vector<std::string> drops;
    int previews = 0;
};

TEST_F(DragDropTest, FreedSlotsAreReusedWithNewIdsAndTrailingOnesTrimmed) {
    auto first = target({0, 0}, {10, 10}, list, "a");
    auto second = target({0, 20}, {10, 10}, list, "b");
    auto third = target({0, 40}, {10, 10}, list, "c");
    EXPECT_EQ(registry().activeCount(), 3u);
    second->removeFromParent();
    second.reset();
    EXPECT_EQ(registry().activeCount(), 2u);
    ASSERT_EQ(registry().records().size(), 3u);
    EXPECT_FALSE(registry().records()[1].active);

    auto fourth = target({0, 60}, {10, 10}, list, "d");
    EXPECT_EQ(registry().records()[1].id, 4u) << "the fourth registration takes the second slot";
    EXPECT_TRUE(registry().records()[1].active);
    // A late unregistration of id 2 finds its slot reused and does nothing.
    root->dropTargets()->remove({1, 2});
    EXPECT_TRUE(registry().records()[1].active);

    third->removeFromParent();
    third.reset();
    EXPECT_EQ(registry().records().size(), 2u) << "a freed last slot is trimmed";
    first->clearChildren();
    EXPECT_FALSE(registry().records()[0].active) << "clearing the target's children ends it too";
}

TEST_F(DragDropTest, MarginsWidenTheHitAreaEdgesIncluded) {
    auto strip = target({100, 100}, {0, 28}, list, "strip", {8, 8, 0, 0});
    settle();
    const gui::DropTargetRecord& record = registry().records()[0];
    EXPECT_EQ(gui::dropTargetRect(record), (Vec4f{92, 100, 16, 28}));
    struct Case {
        Vec2f point;
        bool hits;
    };
    const Case cases[] = {
        {{92, 110}, true}, {{91.5f, 110}, false}, {{108, 110}, true}, {{100, 99}, false}, {{100, 128}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(gui::dropTargetHit(record, c.point), c.hits) << c.point.x << "," << c.point.y;
}

TEST_F(DragDropTest, AReleaseDeliversToEveryTargetOfTheTypeUnderThePointerInSlotOrder) {
    auto source = add(*root, {10, 10}, {100, 30});
    target({300, 300}, {100, 100}, list, "a");
    target({350, 350}, {100, 100}, list, "b");
    target({300, 300}, {200, 200}, other, "other type");
    target({600, 100}, {50, 50}, list, "elsewhere");
    settle();
    startAt(*source, {20, 20}, list);
    EXPECT_EQ(previews, 1);
    ASSERT_NE(preview(), nullptr);
    hover({370, 370});
    release({370, 370});
    EXPECT_EQ(drops, (std::vector<std::string>{"a:1", "b:1"}));
    tick();
    EXPECT_EQ(preview(), nullptr) << "the floating copy leaves at the next tick";
}

TEST_F(DragDropTest, AReleaseOverNothingDeliversNothingAndEndsTheDrag) {
    auto source = add(*root, {10, 10}, {100, 30});
    target({300, 300}, {100, 100}, list, "a");
    settle();
    startAt(*source, {20, 20}, list);
    release({700, 500});
    tick();
    EXPECT_TRUE(drops.empty());
    EXPECT_EQ(preview(), nullptr);
    // The source's outline goes with the drag.
    frame();
    tick();
    EXPECT_TRUE(source->children.empty());
}

TEST_F(DragDropTest, TheCopyFollowsOnASpringAndFadesIn) {
    gui::DragState state;
    state.target = {100, 0};
    for (int i = 0; i < 5; ++i) state.step();
    EXPECT_NEAR(state.fade, 1 - std::pow(0.865f, 5), 1e-5);
    EXPECT_NEAR(state.fade, 0.52f, 0.01f);
    for (int i = 0; i < 5; ++i) state.step();
    EXPECT_NEAR(state.fade, 0.77f, 0.01f);
    // Held still, the copy settles on the target and its speed dies away.
    for (int i = 0; i < 200; ++i) state.step();
    EXPECT_NEAR(state.current.x, 100, 0.01f);
    EXPECT_NEAR(state.velocity.x, 0, 0.01f);
    const Mat4 model = state.previewModel();
    EXPECT_NEAR(Mat4::transformPoint(model, {0, 0}).x, 100, 0.01f);
}

TEST_F(DragDropTest, ADragWhoseOwnerIsGoneEnds) {
    auto source = add(*root, {10, 10}, {100, 30});
    settle();
    {
        WatcherMaster shortLived;
        hover({20, 20});
        gui::startDrag({.owner = &shortLived, .source = source.get(), .type = list});
    }
    ASSERT_NE(preview(), nullptr);
    tick(2);
    EXPECT_EQ(preview(), nullptr);
}

}  // namespace

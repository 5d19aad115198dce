// The tag list panel's widgets over a document: one box per tag with its count, the chronological
// box in time order, cells of removed instances dropped on an incremental refresh, the select-all
// toggle, no work while suspended, and no crash while it has nowhere to show itself.

#include <gtest/gtest.h>

#include <algorithm>

#include "cards/export3/tagging_event_hint.h"
#include "categories/tagging/tag_list_panel.h"
#include "gui/menus/menu_test_support.h"
#include "gui/widgets/button.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/text.h"

namespace {

using categories::tagging::TagListPanel;
using categories::tagging::TagListSortMode;
using tagging_data::EntityHandle;

Uuid tagUuid(u8 n) {
    Uuid uuid;
    uuid.bytes[0] = n;
    uuid.bytes[15] = 1;
    return uuid;
}

class FakeSource final : public categories::tagging::TagListSource {
public:
    db::TaggingData& tagging() const override { return doc; }
    gui::Widget* tagListParent() const override { return nullptr; }
    Optional<std::string> tagName(const Uuid& tag) override {
        if (tag == tagUuid(1)) return std::string("Shot");
        if (tag == tagUuid(2)) return std::string("Pass");
        return {};
    }
    TaggingEventSummary summarize(const tagging_data::TagEntity&) override { return {}; }
    u32 rowOfTag(const Uuid& tag) override { return tag.bytes[0]; }
    std::vector<EntityHandle> selectedEventHandles() const override { return selected; }
    void setInstanceSelected(EntityHandle handle, bool on) override {
        std::erase(selected, handle);
        if (on) selected.push_back(handle);
    }
    bool deselectAll() override {
        const bool any = !selected.empty();
        selected.clear();
        return any;
    }
    void seekTo(float) override {}
    Optional<Uuid> entityUuid(const EntityId& id) override {
        if (const TagID* tag = std::get_if<TagID>(&id)) return tagUuid(static_cast<u8>(tag->value));
        return {};
    }

    EntityHandle add(u8 tag, float start) {
        tagging_data::TagEntity entity;
        entity.tag = tagUuid(tag);
        entity.timeStart = start;
        entity.timeEnd = start + 2.0f;
        return doc.addEntity(std::move(entity));
    }

    mutable db::TaggingData doc;
    std::vector<EntityHandle> selected;
};

class TagListPanelTest : public gui_test::MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        flow = gui::makeChild<gui::Flow>(*root);
        flow->setDimensions({312, 800});
    }
    void TearDown() override {
        panel.reset();
        flow.reset();
        MenuFixture::TearDown();
    }
    // The cells' texts (a time range each) in the order the boxes hold them.
    std::vector<std::string> cellTexts() {
        std::vector<std::string> texts;
        std::function<void(gui::Widget&)> walk = [&](gui::Widget& widget) {
            if (auto* button = dynamic_cast<gui::Button*>(&widget)) {
                const std::string text(button->label().getText());
                if (text.find(" - ") != std::string::npos) texts.push_back(text);
            }
            for (const Shared<gui::Widget>& child : widget.children) walk(*child);
        };
        walk(*flow);
        return texts;
    }

    FakeSource source;
    Shared<gui::Flow> flow;
    uniqptr<TagListPanel> panel;
};

TEST_F(TagListPanelTest, BoxesPerTagAndTheChronologicalOrder) {
    source.add(1, 30.0f);
    source.add(2, 10.0f);
    const EntityHandle early = source.add(1, 5.0f);
    // Nowhere to show itself yet: a refresh does nothing and keeps the rebuild for later.
    panel = std::make_unique<TagListPanel>(source);
    panel->refresh({});
    EXPECT_EQ(panel->cellCount(), 0u);

    panel->showIn(flow);
    panel->markDirty();
    panel->refresh({});
    EXPECT_EQ(panel->boxCount(), 2u);
    EXPECT_EQ(panel->cellCount(), 3u);
    EXPECT_EQ(panel->boxTitle(tagUuid(1)), "Shot (2)");
    EXPECT_EQ(panel->boxTitle(tagUuid(2)), "Pass (1)");

    panel->setSortMode(TagListSortMode::chronologically);
    EXPECT_EQ(panel->boxCount(), 1u);
    const std::vector<std::string> texts = cellTexts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].rfind("Shot", 0), 0u) << texts[0];
    EXPECT_EQ(texts[1].rfind("Pass", 0), 0u) << texts[1];

    // A removed instance's cell goes on the next incremental refresh.
    const EntityHandle removed[] = {early};
    source.doc.removeEntities(removed);
    panel->refresh({});
    EXPECT_EQ(panel->cellCount(), 2u);
}

TEST_F(TagListPanelTest, TheFilterHidesInstancesAndTheirEmptyBoxes) {
    source.add(1, 1.0f);
    source.add(2, 2.0f);
    source.add(1, 3.0f);
    panel = std::make_unique<TagListPanel>(source);
    panel->showIn(flow);
    panel->markDirty();
    panel->refresh({});
    panel->addFilterEntity(TagID{1});
    panel->addFilterEntity(TagID{1});
    EXPECT_EQ(panel->filter().tags.size(), 1u) << "an entity is added once";
    EXPECT_EQ(panel->cellCount(), 2u);
    EXPECT_EQ(panel->boxCount(), 1u);
    // A player nobody knows: the kind is present and nothing passes.
    panel->addFilterEntity(PlayerID{9});
    EXPECT_EQ(panel->cellCount(), 0u);
    panel->removeFilterEntity(PlayerID{9});
    panel->removeFilterEntity(TagID{1});
    EXPECT_EQ(panel->cellCount(), 3u);
}

TEST_F(TagListPanelTest, SelectAllTogglesAndASuspendedListIdles) {
    const EntityHandle a = source.add(1, 1.0f);
    source.add(2, 2.0f);
    panel = std::make_unique<TagListPanel>(source);
    panel->showIn(flow);
    panel->markDirty();
    panel->refresh({});

    source.selected = {a};
    panel->toggleSelectAll();
    EXPECT_EQ(source.selected.size(), 2u) << "the unselected one joins";
    panel->toggleSelectAll();
    EXPECT_TRUE(source.selected.empty()) << "all were selected: the selection clears";

    panel->suspend();
    source.add(1, 3.0f);
    panel->markDirty();
    panel->refresh({});
    EXPECT_EQ(panel->cellCount(), 2u) << "nothing while suspended";
    panel->resume();
    EXPECT_EQ(panel->cellCount(), 3u) << "a resume rebuilds";
}

}  // namespace

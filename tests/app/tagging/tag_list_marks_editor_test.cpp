// The tag list's label markers in the running editor: a marker click is one undo step of the
// editor's history, the editor's tick brings the marker up to date, a label the event menu adds
// shows on its marker, and a label removed from the workspace keeps its marker.

#include <gtest/gtest.h>

#include "categories/tagging/tag_list_panel.h"
#include "categories/tagging/undo_history.h"
#include "tagging_transfer_support.h"
#include "workspace/labels.h"

namespace taggingtest {
namespace taglistmarkstest {

using categories::tagging::TagListPanel;
using tagging_data::EntityHandle;

class TagListMarksInEditor : public TaggingTransferProgram {
protected:
    void SetUp() override {
        TaggingTransferProgram::SetUp();
        if (HasFatalFailure()) return;
        volley = saveLabel("Volley", {0.3f, 0.9f, 0.4f});
        header = saveLabel("Header", {1.0f, 0.8f, 0.2f});
        // The order the panel reads when the editor opens.
        workspace::labelOrderSave(ws(), {{volley.uuid, LabelIcon::star}, {header.uuid, LabelIcon::heart}});
        openEditor();
        if (HasFatalFailure()) return;
        shot.name = "Shot";
        shot.color = {0.2f, 0.45f, 0.95f};
        ASSERT_TRUE(workspace::tagSave(ws(), shot));
    }
    db::LabelData saveLabel(const std::string& name, workspace::ColorRgb color) {
        db::LabelData label;
        label.name = name;
        label.color = color;
        EXPECT_TRUE(workspace::labelSave(ws(), label));
        return label;
    }
    // The only event, whatever handle undo gave it.
    EntityHandle onlyEvent() {
        const std::vector<tagging_data::EntityRef> events = editor()->tagging().entitiesByTime();
        EXPECT_EQ(events.size(), 1u);
        return events.empty() ? EntityHandle{} : events.front().handle;
    }
    std::vector<float> alphas() {
        std::vector<float> seen;
        for (const TagListPanel::MarkerLook& marker : editor()->tagListPanel().cellMarkers(onlyEvent()))
            seen.push_back(marker.color.w);
        return seen;
    }

    db::LabelData volley;
    db::LabelData header;
    db::TagData shot;
};

TEST_F(TagListMarksInEditor, AMarkerClickIsOneUndoStepAndTheEventMenusLabelsShow) {
    tagging_data::TagEntity event;
    event.tag = shot.uuid;
    event.timeStart = 2.0f;
    event.timeEnd = 4.0f;
    const EntityHandle handle = editor()->tagging().addEntity(event);
    editor()->tagging().markChanged();
    editor()->rebuildTimeline();
    editor()->tagListPanel().markDirty();
    editor()->markEventChanged(handle);
    ASSERT_TRUE(framesUntil([&] { return editor()->tagListPanel().cellMarkers(handle).size() == 2; }));
    const std::vector<TagListPanel::MarkerLook> markers = editor()->tagListPanel().cellMarkers(handle);
    EXPECT_EQ(markers[0].label, volley.uuid);
    EXPECT_EQ((Vec3f{markers[0].color.x, markers[0].color.y, markers[0].color.z}), (Vec3f{0.3f, 0.9f, 0.4f}));
    EXPECT_EQ(alphas(), (std::vector<float>{0.25f, 0.25f}));

    const std::size_t before = editor()->core().history().size();
    editor()->tagListPanel().toggleInstanceLabel(handle, volley.uuid);
    EXPECT_EQ(editor()->core().history().size(), before + 1) << "an undo point first";
    EXPECT_TRUE(framesUntil([&] { return alphas() == std::vector<float>{1.0f, 0.25f}; })) << "the next tick shows it";

    // One undo takes the label off again.
    ASSERT_TRUE(editor()->undo());
    EXPECT_TRUE(editor()->tagging().entities.find(onlyEvent())->labels.empty());
    EXPECT_TRUE(framesUntil([&] { return alphas() == std::vector<float>{0.25f, 0.25f}; }));

    // The event menu's label picker puts Header on: its marker lights up at the next tick.
    editor()->onLabelsToAddChosen({onlyEvent()}, {EntityId{*header.id}});
    EXPECT_TRUE(framesUntil([&] { return alphas() == std::vector<float>{0.25f, 1.0f}; }));

    // Header removed from the workspace keeps its marker while the editor is open; toggling it
    // changes the event's labels only.
    ASSERT_TRUE(workspace::labelRemove(ws(), *header.id).ok());
    frames(2);
    EXPECT_FALSE(workspace::labelExistsByUuid(ws(), header.uuid));
    const bool carried = editor()->tagging().entities.find(onlyEvent())->findLabel(header.uuid) != nullptr;
    editor()->tagListPanel().toggleInstanceLabel(onlyEvent(), header.uuid);
    EXPECT_EQ(editor()->tagging().entities.find(onlyEvent())->findLabel(header.uuid) != nullptr, !carried);
    const std::vector<float> expected{0.25f, carried ? 0.25f : 1.0f};
    EXPECT_TRUE(framesUntil([&] { return alphas() == expected; }));
    EXPECT_EQ(editor()->tagListPanel().cellMarkers(onlyEvent()).size(), 2u);
}

}  // namespace taglistmarkstest
}  // namespace taggingtest

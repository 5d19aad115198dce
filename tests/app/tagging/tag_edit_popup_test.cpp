// The tag list's actions and the tag edit popup in a program with the tagging editor open on a
// 12 s video: selecting all instances of a tag (and a tag removed meanwhile), the popup opened on
// an instance (paused, range slider, header, comment, bars, remove), each edit one undo step,
// a stale instance refused with nothing left on screen, and clip mode.

#include "tagging_category_support.h"

#include <chrono>
#include <thread>

#include "cards/entity_ref_list/entity_ref_list.h"
#include "cards/tag_edit_popup/tag_edit_popup.h"
#include "cards/timeline/timeline.h"
#include "cards/video_player/video_player.h"
#include "categories/tagging/tag_list_panel.h"
#include "clip/workspace_clip.h"
#include "gui/widgets/edit_box.h"
#include "gui/widgets/range_slider.h"
#include "gui/widgets/text.h"
#include "gui/widgets/window.h"
#include "workspace/matches.h"
#include "workspace/players.h"
#include "workspace/tagging_document/tagging_data.h"
#include "workspace/taggings.h"

namespace {

using categories::tagging::TaggingEditorPimpl;
using categories::tagging::TimeRange;
using tagging_data::EntityHandle;

class TagEditPopupTest : public taggingtest::TaggingProgram {
protected:
    void SetUp() override {
        TaggingProgram::SetUp();
        if (HasFatalFailure()) return;
        video = importVideo(taggingtest::twelveSecondVideo());
        db::MatchData match;
        match.name = "Final";
        workspace::matchSave(ws(), match);
        Shared<db::TaggingData> tagging = workspace::taggingLoadOrCreateForMedia(ws(), video);
        tagging->matchId = *match.id;
        workspace::taggingSave(ws(), *tagging);
        shot = addTag("Shot", "s", 2.0f, 3.0f);
        pass = addTag("Pass", "p", 1.0f, 1.0f);
        const Optional<MediaID> given = video;
        program->openTagging(&given);
        ASSERT_TRUE(framesUntil([&] { return editor() != nullptr; }));
    }

    EntityHandle add(TagID tag, float start, float end) {
        return editor()->createInstance(tag, {}, TimeRange{start, end}).handle;
    }
    const tagging_data::TagEntity& instance(EntityHandle handle) { return *editor()->tagging().entities.find(handle); }
    TimelineEntity* bar(EntityHandle handle) { return editor()->eventIndex().entityOf(handle); }
    // Opens the popup as a double click in the list does, and waits for the video to load.
    TagEditPopup* openPopup(EntityHandle handle) {
        editor()->openTagEdit(handle, {}, instance(handle).timeStart);
        framesUntil([&] { return editor()->tagEditPopup() != nullptr; });
        return editor()->tagEditPopup();
    }
    std::size_t windows() {
        std::size_t count = 0;
        for (const Shared<gui::Widget>& child : program->guiRoot()->children)
            if (child->getType() == gui::WidgetType::Window) ++count;
        return count;
    }

    MediaID video{0};
    TagID shot, pass;
};

TEST_F(TagEditPopupTest, SelectAllOfATagTogglesAndAForgottenTagDoesNothing) {
    TaggingEditorPimpl& ed = *editor();
    const EntityHandle a = add(shot, 1, 2);
    const EntityHandle b = add(shot, 4, 5);
    const EntityHandle p = add(pass, 6, 7);
    frames(2);
    struct Step {
        bool select;
        bool force;
        u32 changed;
        bool aOn, bOn;
    };
    ed.setInstanceSelected(a, true);
    // From {a}: the unselected one joins; all selected: off; forced on twice: the second changes nothing.
    for (const Step& step : std::vector<Step>{{true, false, 1, true, true},
                                              {true, false, 2, false, false},
                                              {true, true, 2, true, true},
                                              {true, true, 0, true, true},
                                              {false, false, 2, false, false}}) {
        EXPECT_EQ(ed.selectAllOfTag(shot, step.select, step.force), step.changed);
        EXPECT_EQ(bar(a)->isSelected(), step.aOn);
        EXPECT_EQ(bar(b)->isSelected(), step.bOn);
        EXPECT_FALSE(bar(p)->isSelected()) << "another tag's instance";
    }
    // The list follows: the cell check boxes and the count.
    ed.selectAllOfTag(shot, true, true);
    frames(2);
    EXPECT_EQ(ed.tagListPanel().cellChecked(a), Optional<bool>(true));
    EXPECT_EQ(ed.tagListPanel().cellChecked(p), Optional<bool>(false));
    EXPECT_NE(ed.tagListPanel().selectionText().find("2 "), std::string::npos) << ed.tagListPanel().selectionText();
    EXPECT_NE(ed.tagListPanel().selectionText().find("[0:02]"), std::string::npos);
    // A check box on the timeline's side: the bar follows the cell, and back.
    ed.tagListPanel().onCellCheckChanged(p, true);
    EXPECT_TRUE(bar(p)->isSelected());
    // A click on the timeline changes the selection and announces it, as the timeline's input does.
    ed.timeline().setEntitySelected(bar(p), false);
    ed.timeline().onEntityDeselected.emit(bar(p));
    frames(2);
    EXPECT_EQ(ed.tagListPanel().cellChecked(p), Optional<bool>(false));
    ed.timeline().setEntitySelected(bar(p), true);
    ed.timeline().onEntitySelected.emit(bar(p));
    frames(2);
    EXPECT_EQ(ed.tagListPanel().cellChecked(p), Optional<bool>(true));

    // The tag goes from the workspace while its box shows it: nothing, and no error.
    ASSERT_TRUE(workspace::tagRemove(ws(), pass));
    frames(2);
    EXPECT_EQ(ed.selectAllOfTag(pass, false, false), 0u);
    EXPECT_TRUE(bar(p)->isSelected());
}

TEST_F(TagEditPopupTest, DraggedTagBoxesOrderTheTimelineRows) {
    // Each tag in a row of its own, in the tag order.
    program->settings().tagging_editor_fixed_row_index = true;
    TaggingEditorPimpl& ed = *editor();
    const EntityHandle s = add(shot, 1, 2);
    const EntityHandle p = add(pass, 3, 4);
    ASSERT_TRUE(framesUntil([&] { return ed.tagListPanel().cellCount() == 2u; }));
    const Uuid shotUuid = ed.tagging().entities.find(s)->tag;
    const Uuid passUuid = ed.tagging().entities.find(p)->tag;
    ASSERT_EQ(ed.tagListPanel().boxOrder(), (std::vector<Uuid>{shotUuid, passUuid}));
    EXPECT_EQ(ed.timeline().trackIndex(bar(s)->track), 0u);

    // Pass's box dropped on top of Shot's.
    gui::Widget* boxes = nullptr;
    std::function<void(gui::Widget&)> find = [&](gui::Widget& widget) {
        if (widget.getType() == gui::WidgetType::GroupBox && !boxes) boxes = widget.parent.lock().get();
        for (const Shared<gui::Widget>& child : widget.children) find(*child);
    };
    find(*program->settingsFlow());
    ASSERT_NE(boxes, nullptr);
    std::swap(boxes->children[0], boxes->children[1]);
    // Apart from the instances' own undo step (500 ms).
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    ed.tagListPanel().applyReorder();
    ed.tagListPanel().refresh({});
    EXPECT_EQ(ed.tagging().tagOrder, (std::vector<Uuid>{passUuid, shotUuid}));
    EXPECT_EQ(ed.timeline().trackIndex(bar(p)->track), 0u);
    EXPECT_EQ(ed.timeline().trackIndex(bar(s)->track), 1u);
    EXPECT_EQ(ed.tagListPanel().boxOrder(), (std::vector<Uuid>{passUuid, shotUuid}));
    // One undo step brings the old order back.
    EXPECT_TRUE(ed.undo());
    EXPECT_EQ(ed.tagging().tagOrder, (std::vector<Uuid>{shotUuid, passUuid}));
}

TEST_F(TagEditPopupTest, ThePopupEditsTheInstanceAndEachEditIsOneUndoStep) {
    TaggingEditorPimpl& ed = *editor();
    const EntityHandle a = add(shot, 2, 4);
    const EntityHandle other = add(shot, 7, 8);
    db::PlayerData keeper;
    keeper.name = "Keeper";
    ASSERT_TRUE(workspace::playerSave(ws(), keeper));
    frames(2);
    const std::size_t windowsBefore = windows();

    TagEditPopup* popup = openPopup(a);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(windows(), windowsBefore + 1);
    ASSERT_NE(popup->window(), nullptr);
    EXPECT_TRUE(popup->hasEditingPanel());
    ASSERT_NE(popup->player(), nullptr);
    EXPECT_FALSE(popup->player()->isPlaying()) << "tag mode starts paused";
    ASSERT_NE(popup->headerText(), nullptr);
    EXPECT_EQ(popup->headerText()->getText(), "Shot [0:02 - 0:04]");
    // 2 .. 4 s: the span reaches from 0 to 9 s.
    ASSERT_NE(popup->rangeSlider(), nullptr);
    EXPECT_NEAR(popup->rangeSlider()->getValueFirst(), 2.0f / 9.0f, 1e-5f);
    EXPECT_NEAR(popup->rangeSlider()->getValueSecond(), 4.0f / 9.0f, 1e-5f);
    EXPECT_NE(popup->removeButton(), nullptr);
    EXPECT_FALSE(popup->previousButton()->isEnabled()) << "opened without a step handler";

    // The end handle one second later: the instance and its bar; undo brings the old end back.
    frames(40);
    popup->onSecondValueChanged(5.0f / 9.0f);
    EXPECT_NEAR(instance(a).timeEnd, 5.0f, 1e-4f);
    EXPECT_TRUE(framesUntil([&] { return std::abs(bar(a)->end - 5.0f) < 1e-4f; })) << bar(a)->end;
    EXPECT_EQ(popup->headerText()->getText(), "Shot [0:02 - 0:04]") << "the header keeps the opening range";
    // The start handle past the end pushes the end along: start never passes the end.
    frames(40);
    popup->onFirstValueChanged(6.0f / 9.0f);
    EXPECT_LE(instance(a).timeStart, instance(a).timeEnd);
    EXPECT_TRUE(ed.undo());
    EXPECT_NEAR(ed.tagging().entities.find(a)->timeStart, 2.0f, 1e-4f);
    EXPECT_NEAR(ed.tagging().entities.find(a)->timeEnd, 5.0f, 1e-4f);
    EXPECT_TRUE(ed.undo());
    EXPECT_NEAR(ed.tagging().entities.find(a)->timeEnd, 4.0f, 1e-4f);
    frames(2);

    // The comment: equal texts share one id; clearing drops it and prunes the text.
    popup->commentBox()->setText("Great shot", false);
    popup->onCommentChanged();
    const Optional<i32> id = ed.tagging().entities.find(a)->commentId;
    ASSERT_TRUE(id.has_value());
    ed.tagging().entities.find(other)->commentId = ed.tagging().addComment("Great shot");
    EXPECT_EQ(ed.tagging().entities.find(other)->commentId, id);

    // The player bar: a player added twice is there once; one removed from the workspace while
    // shown is skipped, not raised.
    const gui::EntityRefEntry entry{keeper.id->value, gui::EntityRefKind::player, {}};
    popup->onPlayersChanged({entry, entry});
    ASSERT_EQ(ed.tagging().entities.find(a)->players.size(), 1u);
    EXPECT_EQ(ed.tagging().entities.find(a)->players.front(), keeper.uuid);
    ASSERT_TRUE(workspace::playerRemove(ws(), *keeper.id));
    frames(2);
    EXPECT_NO_THROW(popup->onPlayersChanged({entry}));
    const gui::EntityRefEntry team{987654, gui::EntityRefKind::team, {}};
    EXPECT_NO_THROW(popup->onTeamsChanged({team}));
    EXPECT_FALSE(ed.tagging().entities.find(a)->team.has_value());

    // Remove: the instance goes and the popup closes.
    popup->onRemoveClicked();
    EXPECT_FALSE(ed.tagging().entities.isValid(a));
    ASSERT_TRUE(framesUntil([&] { return ed.tagEditPopup() == nullptr; }));
    frames(2);
    EXPECT_EQ(windows(), windowsBefore);
}

TEST_F(TagEditPopupTest, FromTheListThePopupStepsInPlaceThroughOneTag) {
    TaggingEditorPimpl& ed = *editor();
    const EntityHandle first = add(shot, 1, 2);
    const EntityHandle second = add(shot, 5, 6);
    add(pass, 3, 4);
    ASSERT_TRUE(framesUntil([&] { return ed.tagListPanel().cellCount() == 3u; }));
    u64 now = 10000;
    ed.tagListPanel().setClock([&now] { return now; });
    // A double click on the first Shot cell.
    ed.tagListPanel().onCellClicked(first, 1);
    now += 200;
    ed.tagListPanel().onCellClicked(first, 1);
    ASSERT_TRUE(framesUntil([&] { return ed.tagEditPopup() != nullptr; }));
    TagEditPopup* popup = ed.tagEditPopup();
    Shared<gui::Window> window = popup->window();
    ASSERT_TRUE(popup->previousButton()->isEnabled());
    EXPECT_EQ(popup->editState()->instance, first);

    // The next key (not while the comment box has the focus) reopens it in place on the next
    // Shot, skipping the Pass between them; at the end it stays.
    const gui::Event next = key("apostrophe");
    program->guiRoot()->setFocused(popup->commentBox());
    EXPECT_FALSE(popup->onKey(next));
    program->guiRoot()->setFocused(nullptr);
    EXPECT_TRUE(popup->onKey(next));
    ASSERT_TRUE(framesUntil([&] { return ed.tagEditPopup() && ed.tagEditPopup()->editState()->instance == second; }));
    EXPECT_EQ(ed.tagEditPopup(), popup) << "the same popup";
    EXPECT_EQ(popup->window(), window) << "in the same window";
    frames(5);
    EXPECT_TRUE(popup->onKey(next));
    frames(20);
    EXPECT_EQ(popup->editState()->instance, second);
    // The previous button goes back.
    popup->previousButton()->click();
    ASSERT_TRUE(framesUntil([&] { return popup->editState()->instance == first; }));

    // Closing marks the instance changed and frees the slot.
    popup->requestClose();
    ASSERT_TRUE(framesUntil([&] { return ed.tagEditPopup() == nullptr; }));
}

TEST_F(TagEditPopupTest, AStaleInstanceIsRefusedAndClipModeJustPlays) {
    const EntityHandle a = add(shot, 2, 4);
    frames(2);
    const std::size_t windowsBefore = windows();
    Shared<clip::Clip> clip;
    {
        WatcherMaster scope;
        Optional<MediaID> media = editor()->tagging().resolveMediaId(ws());
        ASSERT_TRUE(media);
        bool done = false;
        workspace::mediaLoadThen(ws(), scope, *media, [&](AsyncResult<workspace::MediaAndClip>&& loaded) {
            if (loaded) clip = loaded.get().clip;
            done = true;
        });
        ASSERT_TRUE(framesUntil([&] { return done; }));
        ASSERT_NE(clip, nullptr);
    }

    WatcherMaster owner;
    TagEditPopup::Slot slot;
    TagEditPopupOptions stale;
    auto other = std::make_shared<db::TaggingData>();
    stale.tagging = other;
    stale.tagMode = true;
    stale.instance = a;
    try {
        TagEditPopup::open(owner, slot, program->playerHost(), ws(), clip, stale, false);
        ADD_FAILURE() << "no error raised";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Reached unreachable function");
    }
    EXPECT_EQ(slot, nullptr);
    frames(2);
    EXPECT_EQ(windows(), windowsBefore) << "nothing half-built stays";

    // Clip mode: no tagging, no panel, plays at once; closing twice calls the caller once.
    int closed = 0;
    TagEditPopupOptions plain;
    plain.autoplay = true;
    plain.onClose = [&closed] { ++closed; };
    TagEditPopup::open(owner, slot, program->playerHost(), ws(), clip, plain, false);
    ASSERT_NE(slot, nullptr);
    EXPECT_FALSE(slot->hasEditingPanel());
    EXPECT_EQ(slot->editState(), nullptr);
    EXPECT_TRUE(slot->player()->isPlaying());
    slot->requestClose();
    slot->requestClose();
    frames(3);
    EXPECT_EQ(slot, nullptr);
    EXPECT_EQ(closed, 1);
    // A close still queued when the caller opens another popup (no reuse) leaves the new one
    // alone; the replaced popup's callback never runs.
    TagEditPopupOptions first;
    first.autoplay = true;
    first.onClose = [&closed] { closed += 10; };
    TagEditPopup::open(owner, slot, program->playerHost(), ws(), clip, first, false);
    slot->requestClose();
    TagEditPopupOptions second;
    second.autoplay = true;
    TagEditPopup::open(owner, slot, program->playerHost(), ws(), clip, second, false);
    frames(3);
    EXPECT_NE(slot, nullptr);
    EXPECT_EQ(closed, 1);
    slot.reset();
}

}  // namespace

// The tagging editor's event menu for three events, opened at the pointer over the bottom bar,
// into build/test-output/tagging_event_menu.png (the count row, the ADD grid, the red grid of
// removals, EDIT, VARIOUS with the timeline's own entries, and REMOVE), and the stream selector of
// a tagging with two angles into build/test-output/tagging_stream_selector.png.

#include <gtest/gtest.h>

#include "cards/timeline/timeline.h"
#include "categories/tagging/entity_event_index.h"
#include "categories/tagging/selected_tags_ops.h"
#include "categories/tagging/stream_selector.h"
#include "categories/tagging/tagging_editor_options.h"
#include "gui/event.h"
#include "gui/menus/context_menu.h"
#include "gui/root.h"
#include "program/settings.h"
#include "tagging_picture_fixture.h"
#include "workspace/labels.h"
#include "workspace/players.h"
#include "workspace/tagging_document/tagging_data.h"
#include "workspace/teams.h"

namespace {

class TaggingEventMenuPicture : public gltest::TaggingEditorPicture {
protected:
    void openEditor() {
        ASSERT_NO_FATAL_FAILURE(openNewWorkspace());
        program->settings().tagging_editor_fixed_row_index = true;
        program->settings().tagging_editor_row_height = 25.0f;
        shot = saveTag("Shot", 2, 3, false, {0.9f, 0.25f, 0.2f});
        pass = saveTag("Pass", 1, 1, false, {0.2f, 0.3f, 0.8f});
        document = std::make_shared<db::TaggingData>();
        document->tagOrder = {shot.uuid, pass.uuid};
        categories::tagging::TaggingEditorOptions options;
        options.tagging = document;
        editor = std::make_unique<categories::tagging::TaggingEditorPimpl>(*program, *program->workspace(),
                                                                           std::move(options));
        ASSERT_NE(editor->bottomBar(), nullptr);
        TimelineView& view = *editor->bottomBar()->view();
        view.setFallbackFps(Fps);
        view.setFallbackFrameCount(static_cast<i32>(20 * Fps));
    }
    tagging_data::EntityHandle addEvent(const db::TagData& tag, float start, float end, tagging_data::TagEntity event) {
        event.tag = tag.uuid;
        event.timeStart = start;
        event.timeEnd = end;
        return document->addEntity(std::move(event));
    }
    void pointerAt(Vec2f at) {
        gui::Event event = gui::Event::pointer(gui::EventKind::MouseMove, static_cast<i32>(at.x),
                                               static_cast<i32>(at.y), 0);
        program->guiRoot()->onEvent(event);
        frames(1);
    }
    void save(const char* name) {
        gui::ProgramWindows* windows = program->guiRoot()->getProgramWindows();
        ASSERT_TRUE(windows && windows->size() > 0);
        guitest::Pixels picture = guitest::readFramebuffer(windows->at(0)->framebuffer, false);
        EXPECT_FALSE(picture.savePng(name).empty());
    }

    db::TagData shot;
    db::TagData pass;
    Shared<db::TaggingData> document;
};

TEST_F(TaggingEventMenuPicture, TheMenuForThreeEventsOverTheBottomBar) {
    ASSERT_NO_FATAL_FAILURE(openEditor());
    Workspace& ws = *program->workspace();
    db::PlayerData player;
    player.name = "Ann";
    ASSERT_TRUE(workspace::playerSave(ws, player));
    db::TeamData team;
    team.name = "Home";
    ASSERT_TRUE(workspace::teamSave(ws, team));
    tagging_data::TagEntity carrying;
    carrying.players = {player.uuid};
    carrying.team = team.uuid;
    const tagging_data::EntityHandle a = addEvent(shot, 2.0f, 5.0f, carrying);
    const tagging_data::EntityHandle b = addEvent(pass, 6.0f, 8.0f, {});
    const tagging_data::EntityHandle c = addEvent(shot, 10.0f, 13.0f, {});
    document->markChanged();
    editor->rebuildTimeline();
    editor->bottomBar()->rebuildTracksView();
    editor->setInstanceSelected(a, true);
    editor->setInstanceSelected(b, true);
    atFrame(150);
    frames(30);

    pointerAt({900.0f, 760.0f});
    TimelineEntity* bar = editor->eventIndex().entityOf(c);
    ASSERT_NE(bar, nullptr);
    editor->bottomBar()->onEntityContext(bar);
    // Past the opening animation.
    frames(40);
    auto menu = std::static_pointer_cast<gui::ContextMenu>(editor->eventMenu().lock());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->entries().front().id, 1000u);
    EXPECT_EQ(menu->entries().back().id, 16u);
    save("tagging_event_menu.png");
}

TEST_F(TaggingEventMenuPicture, TheStreamSelectorOfTwoAngles) {
    ASSERT_NO_FATAL_FAILURE(openEditor());
    document->attachedStreams.emplace_back(Uuid::random(), "Tribune", 1.5f);
    document->attachedStreams.emplace_back(Uuid::random(), "Behind the goal", -2.0f);
    editor->chooseStreams([](categories::tagging::StreamSelectorResult) {});
    categories::tagging::StreamSelector* selector = editor->selectedTagsOps().streamSelector();
    ASSERT_NE(selector, nullptr);
    ASSERT_EQ(selector->boxes().size(), 3u);
    frames(40);
    save("tagging_stream_selector.png");
}

}  // namespace

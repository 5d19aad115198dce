// The tagging editor's bottom bar drawn in a program window on SDL's offscreen driver, into
// build/test-output/tagging_bottom_bar.png: three fixed tag rows with their headers (a yellow tag
// with its name in black), the cut strip with two coloured segments, a marked range over the rows
// and the row height control. In free rows the headers follow the tags however few tracks hold
// their events.

#include <gtest/gtest.h>

#include "app/app_test_support.h"
#include "app/categories/category_registry.h"
#include "app/video_player_factory.h"
#include "cards/timeline/timeline.h"
#include "cards/timeline/timeline_area.h"
#include "cards/timeline/timeline_view.h"
#include "cards/video_player/program_video_player.h"
#include "categories/tagging/registration.h"
#include "categories/tagging/tagging_editor.h"
#include "categories/tagging/tagging_editor_bottom.h"
#include "categories/tagging/tagging_editor_options.h"
#include "gl_test_support.h"
#include "gui/program_window.h"
#include "gui/widgets/image.h"
#include "gui/widgets/text.h"
#include "program/settings.h"
#include "gui_render_fixture.h"
#include "program/settings.h"
#include "tagging_picture_fixture.h"
#include "program/key_names.h"
#include "util/image/load.h"
#include "util/render/texture.h"
#include "util/render/texture_cache.h"
#include "util/text/font_library.h"
#include "workspace/labels.h"
#include "workspace/players.h"
#include "workspace/tagging_document/tagging_data.h"
#include "workspace/tags.h"

namespace {

class TaggingBottomBarPicture : public gltest::TaggingEditorPicture {};

TEST_F(TaggingBottomBarPicture, RowsHeadersAndCuts) {
    ASSERT_NO_FATAL_FAILURE(openNewWorkspace());
    Workspace& ws = *program->workspace();
    program->settings().tagging_editor_fixed_row_index = true;
    program->settings().tagging_editor_row_height = 25.0f;

    const db::TagData shot = saveTag("Shot", 2, 3, false, {0.9f, 0.25f, 0.2f});
    const db::TagData corner = saveTag("Corner", 1, 2, false, {1.0f, 1.0f, 0.0f});
    const db::TagData pass = saveTag("Pass", 1, 1, false, {0.2f, 0.3f, 0.8f});

    auto document = std::make_shared<db::TaggingData>();
    document->tagOrder = {shot.uuid, corner.uuid, pass.uuid};
    document->autocut.cells = {{6.0f, {0.9f, 0.4f, 0.1f}}, {13.0f, {0.2f, 0.7f, 0.9f}}};
    categories::tagging::TaggingEditorOptions options;
    options.tagging = document;
    editor = std::make_unique<categories::tagging::TaggingEditorPimpl>(*program, ws, std::move(options));
    ASSERT_NE(editor->bottomBar(), nullptr);
    TimelineView& view = *editor->bottomBar()->view();
    view.setFallbackFps(Fps);
    view.setFallbackFrameCount(static_cast<i32>(20 * Fps));
    for (const auto& [tag, frame] : std::vector<std::pair<i64, int>>{
             {shot.id->value, 100}, {corner.id->value, 175}, {pass.id->value, 250}, {shot.id->value, 350}}) {
        atFrame(frame);
        editor->tagActivateChain({tag, {}, {}, {}, {}, {}, 0});
        editor->endHoldRecordsOfTag(TagID{tag});
    }
    atFrame(300);
    editor->markedRange() = {true, 9.0f, 11.0f};
    editor->bottomBar()->rebuildTracksView();
    frames(60);
    EXPECT_NE(editor->bottomBar()->rowHeaderOf(corner.id->value), nullptr);

    gui::ProgramWindows* windows = program->guiRoot()->getProgramWindows();
    ASSERT_TRUE(windows && windows->size() > 0);
    guitest::Pixels picture = guitest::readFramebuffer(windows->at(0)->framebuffer, false);
    EXPECT_FALSE(picture.savePng("tagging_bottom_bar.png").empty());

    // The marked range lightens the empty rows under the tracks, and only between its ends.
    gui::Widget& area = editor->bottomBar()->area()->widget();
    const Vec2f origin = area.getAbsolutePosition();
    const int y = static_cast<int>(origin.y + 4.5f * 25.0f);
    auto grey = [&](float seconds) {
        const Rgba p = picture.at(static_cast<int>(origin.x + view.timeToPixel(seconds)), y);
        return brightness(p);
    };
    EXPECT_GT(grey(10.0f), grey(13.5f) + 60);
    EXPECT_GT(grey(10.0f), grey(8.0f) + 60);
}

TEST_F(TaggingBottomBarPicture, FreeRowsShowAHeaderForEveryTag) {
    ASSERT_NO_FATAL_FAILURE(openNewWorkspace());
    program->settings().tagging_editor_fixed_row_index = false;
    program->settings().tagging_editor_row_height = 25.0f;
    std::vector<db::TagData> tags = {saveTag("Shot", 1, 1, false, {0.9f, 0.25f, 0.2f}),
                                     saveTag("Corner", 1, 1, false, {1.0f, 1.0f, 0.0f}),
                                     saveTag("Pass", 1, 1, false, {0.2f, 0.3f, 0.8f})};
    categories::tagging::TaggingEditorOptions options;
    options.tagging = std::make_shared<db::TaggingData>();
    editor = std::make_unique<categories::tagging::TaggingEditorPimpl>(*program, *program->workspace(),
                                                                       std::move(options));
    ASSERT_NE(editor->bottomBar(), nullptr);
    TimelineView& view = *editor->bottomBar()->view();
    view.setFallbackFps(Fps);
    view.setFallbackFrameCount(static_cast<i32>(20 * Fps));
    frames(10);
    // Each tag enters the order with its first event; the events share the first track.
    for (std::size_t i = 0; i < tags.size(); ++i) {
        atFrame(static_cast<int>((2 + 5 * i) * Fps));
        editor->tagActivateChain({tags[i].id->value, {}, {}, {}, {}, {}, 0});
        editor->endHoldRecordsOfTag(*tags[i].id);
        frames(5);
    }
    EXPECT_LT(editor->timeline().trackCount(), tags.size());
    for (const db::TagData& tag : tags) EXPECT_NE(editor->bottomBar()->rowHeaderOf(tag.id->value), nullptr) << tag.name;
}

}  // namespace

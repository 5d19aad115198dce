// Live tagging drawn in a program window on SDL's offscreen driver, into
// build/test-output/tagging_live_timeline.png: the tagging editor's timeline after scripted
// presses on a 20 s time line at 25 fps, with fixed tag rows in the tagging's tag order: a held
// "Shot" with its player and label, the four events of "Attack"'s looping chain pushed one behind
// the other, and a continuous "Possession" stretched to the cursor at 16 s. Also the flash of an added
// label: the plus, then the label's icon, then its name in its colour.

#include <gtest/gtest.h>

#include "app/app_test_support.h"
#include "app/categories/category_registry.h"
#include "app/video_player_factory.h"
#include "cards/timeline/timeline.h"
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

class TaggingLivePicture : public gltest::TaggingEditorPicture {};

TEST_F(TaggingLivePicture, PressesOnTheTimeline) {
    ASSERT_NO_FATAL_FAILURE(openNewWorkspace());
    Workspace& ws = *program->workspace();
    program->settings().tagging_editor_fixed_row_index = true;

    const db::TagData shot = saveTag("Shot", 2, 3, false, {0.9f, 0.25f, 0.2f});
    db::TagData attack = saveTag("Attack", 1, 2, false, {0.25f, 0.55f, 0.95f});
    attack.activation_tags = {attack.uuid};
    ASSERT_TRUE(workspace::tagSave(ws, attack));
    const db::TagData possession = saveTag("Possession", 0, 0, true, {0.3f, 0.8f, 0.35f});
    db::PlayerData ann;
    ann.name = "Ann";
    ASSERT_TRUE(workspace::playerSave(ws, ann));
    db::LabelData header;
    header.name = "header";
    header.color = {1.0f, 0.0f, 0.0f};
    ASSERT_TRUE(workspace::labelSave(ws, header));

    auto document = std::make_shared<db::TaggingData>();
    document->tagOrder = {shot.uuid, attack.uuid, possession.uuid};
    categories::tagging::TaggingEditorOptions options;
    options.tagging = document;
    editor = std::make_unique<categories::tagging::TaggingEditorPimpl>(*program, ws, std::move(options));
    ASSERT_NE(editor->bottomBar(), nullptr);
    TimelineView& view = *editor->bottomBar()->view();
    view.setFallbackFps(Fps);
    view.setFallbackFrameCount(static_cast<i32>(20 * Fps));

    // Possession from 2 s, Shot at 5 s with Ann and the header, Attack's loop at 10 s.
    atFrame(50);
    editor->tagActivateChain({possession.id->value, {}, {}, {}, {}, {}, 0});
    atFrame(125);
    editor->tagActivateChain({shot.id->value, u8{22}, {}, {ann.id->value}, {header.id->value}, {}, 0});
    editor->endHoldRecordsOfKey(22);
    atFrame(250);
    editor->tagActivateChain({attack.id->value, {}, {}, {}, {}, {}, 0});
    // Its button is let go at once: it keeps the range it was made with.
    editor->endHoldRecordsOfTag(*attack.id);
    atFrame(400);
    // The creation highlights end (the continuous one stays).
    frames(60);

    ASSERT_EQ(document->entities.liveCount(), 6u);
    Timeline& timeline = editor->timeline();
    std::vector<std::pair<std::string, u32>> bars;
    for (TimelineEntity* bar : timeline.allEntities()) {
        bars.emplace_back(std::string(timeline.entityLabel(bar)), timeline.trackIndex(bar->track));
    }
    const std::vector<std::pair<std::string, u32>> expected{
        {"Shot[Ann] - header", 0}, {"Attack", 1}, {"Attack", 1}, {"Attack", 1}, {"Attack", 1}, {"Possession", 2}};
    EXPECT_EQ(bars, expected);
    std::vector<float> attackStarts;
    for (const tagging_data::EntityRef& ref : document->entitiesByTime(attack.uuid))
        attackStarts.push_back(ref.entity->timeStart);
    EXPECT_EQ(attackStarts, (std::vector<float>{9, 12, 13, 14})) << "each pushed behind the one before in its row";
    const tagging_data::TagEntity& running = *document->entitiesByTime(possession.uuid).front().entity;
    EXPECT_FLOAT_EQ(running.timeEnd, 16.0f) << "stretched to the cursor";

    // The flash of a label added in red: plus, label icon, then the name in red.
    Shared<gui::Widget> flash = editor->flashAddedLabel(header.uuid);
    ASSERT_NE(flash, nullptr);
    ASSERT_EQ(flash->children.size(), 3u);
    TextureCache& textures = *program->guiRoot()->textureCache();
    auto textureOf = [](const Shared<gui::Widget>& w) { return static_cast<gui::Image&>(*w).getTexture(); };
    EXPECT_EQ(textureOf(flash->children[0]),
              textures.get(ImageSource{"icons/plus_white.webp", false}, TextureFilter::Linear, false, 0));
    EXPECT_EQ(textureOf(flash->children[1]),
              textures.get(ImageSource{"icons/label.webp", false}, TextureFilter::Linear, false, 0));
    auto& name = static_cast<gui::Text&>(*flash->children[2]);
    EXPECT_EQ(name.getText(), "header");
    EXPECT_EQ(name.getColor(), (Vec4f{1.0f, 0.0f, 0.0f, 1.0f}));
    frames(2);

    gui::ProgramWindows* windows = program->guiRoot()->getProgramWindows();
    ASSERT_TRUE(windows && windows->size() > 0);
    guitest::Pixels picture = guitest::readFramebuffer(windows->at(0)->framebuffer, false);
    EXPECT_FALSE(picture.savePng("tagging_live_timeline.png").empty());
}

}  // namespace

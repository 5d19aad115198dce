#pragma once
// A program with the tagging category, the program's player and an open workspace: a generated
// video imported as a media, tags with shortcut keys, and helpers that run frames and answer the
// category's message boxes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/categories/category_registry.h"
#include "app/program.h"
#include "app/video_player_factory.h"
#include "../app_test_support.h"
#include "cards/video_player/program_video_player.h"
#include "categories/tagging/registration.h"
#include "categories/tagging/tagging_category.h"
#include "categories/tagging/tagging_editor.h"
#include "cards/entity_list/entity_cache.h"
#include "cards/entity_list/select_entity_popup.h"
#include "gui/event.h"
#include "gui/popups/dialog_box.h"
#include "program/key_names.h"
#include "gui/root.h"
#include "gui/widgets/button.h"
#include "program/settings.h"
#include "support/test_media.h"
#include "workspace/media/directory.h"
#include "workspace/media/file.h"
#include "workspace/media_util.h"
#include "workspace/shortcuts.h"
#include "workspace/tags.h"

namespace taggingtest {

// A 12 s video at 5 fps, small enough to decode quickly.
inline std::string twelveSecondVideo() {
    return test_media::generate({"-f", "lavfi", "-i", "testsrc=size=320x180:rate=5:duration=12", "-pix_fmt", "yuv420p",
                                 "-c:v", "mpeg4", "-f", "mp4"},
                                "mp4");
}

class TaggingProgram : public apptest::ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        app::setVideoPlayerFactory(programVideoPlayerFactory());
        categories::tagging::registerCategories();
        startProgram();
        run(program->openWorkspace(makeWorkspaceDir("ws"), workspace::InitSettings{true, false, true}));
        ASSERT_NE(program->workspace(), nullptr);
        program->settings().tagging_default_mode = TaggingDefaultMode::Standard;
    }
    void TearDown() override {
        ProgramFixture::TearDown();
        app::unregisterCategory(app::CategoryType::tagging);
        app::setVideoPlayerFactory({});
    }

    Workspace& ws() { return *program->workspace(); }
    categories::tagging::TaggingCategory* category() {
        return dynamic_cast<categories::tagging::TaggingCategory*>(program->currentCategory());
    }
    categories::tagging::TaggingEditorPimpl* editor() { return category() ? category()->editor() : nullptr; }

    // Imported into the root directory, with its file type known.
    MediaID importVideo(const std::string& path) {
        WatcherMaster scope;
        CreateNewMediaFileFromPathParams params{ws(), scope, path, ws().rootDirectory(), {}, nullptr};
        AsyncResult<Shared<media::File>> made = run(media_util::createNewMediaFileFromPath2(std::move(params)));
        EXPECT_TRUE(made) << made.errorText();
        if (!made) return MediaID{0};
        Shared<media::File> file = made.get();
        for (int i = 0; i < 2000 && !file->fileType(); ++i) frames(1);
        EXPECT_TRUE(file->fileType().has_value()) << "the file type probe did not end";
        return file->id();
    }

    TagID addTag(const std::string& name, const std::string& key, float before, float after, bool continuous = false) {
        db::ShortcutData shortcut;
        shortcut.type = "tag";
        shortcut.shortcut = key;
        EXPECT_TRUE(workspace::shortcutSave(ws(), shortcut));
        db::TagData tag;
        tag.name = name;
        tag.time_before = before;
        tag.time_after = after;
        tag.cm = continuous;
        tag.color = {0.9f, 0.3f, 0.2f};
        tag.shortcut_uuid = shortcut.uuid;
        EXPECT_TRUE(workspace::tagSave(ws(), tag));
        return *tag.id;
    }


    std::vector<gui::DialogBox*> dialogBoxes() {
        std::vector<gui::DialogBox*> found;
        for (const Shared<gui::Widget>& child : program->guiRoot()->children) {
            if (child->getType() == gui::WidgetType::DialogBox) found.push_back(static_cast<gui::DialogBox*>(child.get()));
        }
        return found;
    }
    // Clicks YES (0) or NO (1) of the only message box.
    void answer(std::size_t button) {
        std::vector<gui::DialogBox*> boxes = dialogBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        frames(1);
        boxes.front()->buttons().at(button).widget->click();
        frames(2);
    }

    gui::Event key(std::string_view name, WindowEventKind kind = WindowEventKind::KeyDown, u8 repeat = 0) {
        WindowEvent event = WindowEvent::make(kind);
        event.key = {repeat, getKeyCode(name), 0};
        return gui::Event(event);
    }
};

}  // namespace taggingtest

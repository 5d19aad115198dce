#pragma once
// The program in a 1600 × 900 window on SDL's offscreen driver with the tagging category
// registered, for pictures of the tagging editor: the program's video player and entity shader,
// English texts, a fake clock advanced by frames(), and tags saved with their timing and colour.
// The test builds `editor`; the fixture tears it down before the program.

#include <gtest/gtest.h>

#include <string>

#include "app/app_test_support.h"
#include "app/categories/category_registry.h"
#include "app/video_player_factory.h"
#include "cards/timeline/timeline_view.h"
#include "cards/video_player/program_video_player.h"
#include "categories/tagging/registration.h"
#include "categories/tagging/tagging_editor.h"
#include "categories/tagging/tagging_editor_bottom.h"
#include "program_picture_fixture.h"
#include "workspace/tags.h"

namespace gltest {

class TaggingEditorPicture : public ProgramPicture {
protected:
    static constexpr int Width = 1600;
    static constexpr int Height = 900;
    // The frame rate of the time lines the pictures script.
    static constexpr float Fps = 25.0f;

    void SetUp() override {
        RendererTest::SetUp();
        if (!renderer) GTEST_SKIP() << "no renderer";
        categories::tagging::registerCategories();
        app::setVideoPlayerFactory(programVideoPlayerFactory());
        app::setEntityShaderFactory(makeProgramEntityShader);
        startProgram(Width, Height);
    }
    void TearDown() override {
        editor.reset();
        stopProgram();
        app::unregisterCategory(app::CategoryType::tagging);
        app::setVideoPlayerFactory({});
        app::setEntityShaderFactory({});
        RendererTest::TearDown();
    }

    db::TagData saveTag(const std::string& name, float before, float after, bool continuous, Vec3f color) {
        db::TagData tag;
        tag.name = name;
        tag.time_before = before;
        tag.time_after = after;
        tag.cm = continuous;
        tag.color = {color.x, color.y, color.z};
        EXPECT_TRUE(workspace::tagSave(*program->workspace(), tag));
        return tag;
    }
    // The editor's time and cursor at a frame of the time line.
    void atFrame(int frame) {
        const float seconds = static_cast<float>(frame) / Fps;
        editor->core().setCurrentTime(seconds);
        editor->bottomBar()->view()->seekFrame(static_cast<u32>(frame), false);
        editor->bottomBar()->setCursor(seconds);
    }

    uniqptr<categories::tagging::TaggingEditorPimpl> editor;
};

}  // namespace gltest

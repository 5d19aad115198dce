// The program window's visuals: the asset manager made at start-up, the drawing shader registry
// at the first frame, both reachable through the player host; a changed overlay text style is
// handed to the workspace clean-up once.

#include <gtest/gtest.h>

#include "categories/welcome/registration.h"
#include "program_picture_fixture.h"
#include "util/json/object.h"
#include "visual/asset_manager.h"
#include "visual/drawing_shaders.h"
#include "workspace/object_states.h"
#include "workspace/workspace.h"
#include "workspace/workspace_cleanup.h"

namespace {

class ProgramVisuals : public gltest::ProgramPicture {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        if (!renderer) GTEST_SKIP() << "no renderer";
        categories::welcome::registerCategories();
        startProgram(640, 480);
    }
    void TearDown() override {
        stopProgram();
        RendererTest::TearDown();
    }
};

TEST_F(ProgramVisuals, RegistryComesWithTheFirstFrameAndTheHostReachesBoth) {
    ASSERT_NE(program->assets(), nullptr);
    frames(1);
    dynamic_drawing::Shaders* shaders = program->playerHost().visualRenderer();
    ASSERT_NE(shaders, nullptr);
    EXPECT_EQ(shaders, program->visualRenderer());
    EXPECT_EQ(program->playerHost().assets(), program->assets());
    // The registry's blocks were linked against the manager's camera block.
    EXPECT_EQ(shaders->blockList.at(2), &program->assets()->uniformBlock3d());
}

TEST_F(ProgramVisuals, ADirtyOverlayTextStyleReachesTheObjectStatesOnce) {
    frames(1);
    ASSERT_NO_FATAL_FAILURE(openNewWorkspace());
    dynamic_drawing::Shaders& shaders = *program->visualRenderer();
    EXPECT_FALSE(program->takeChangedOverlayLabelStyle().has_value());

    shaders.overlayStates.text.settings.setFloat("font_size", 24);
    shaders.overlayStates.text.dirty = true;
    WatcherMaster scope;
    run(workspace::cleanup(ws(), scope));
    ojson::Object stored;
    ASSERT_TRUE(ws().objectStateLoad(workspace::ObjectStateType::overlayState, "text", "", stored));
    const ojson::Number* size = stored.tryGetNumber("font_size");
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(size->toDouble(), 24.0);
    EXPECT_FALSE(shaders.overlayStates.text.dirty);

    // Nothing changed since: the next clean-up stores nothing.
    ws().objectStateRemove(workspace::ObjectStateType::overlayState, "text", "");
    run(workspace::cleanup(ws(), scope));
    EXPECT_FALSE(ws().objectStateLoad(workspace::ObjectStateType::overlayState, "text", "", stored));
}

}  // namespace

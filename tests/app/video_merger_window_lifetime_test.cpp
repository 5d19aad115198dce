// The video merger window belongs to the program, not to the workspace: it joins files on disk and
// uses nothing of the open workspace, so it stays open (with any merge it runs) while workspaces
// close and open, and goes only with the program.

#include <gtest/gtest.h>

#include <memory>

#include "app/video_merger_window.h"
#include "categories/video_merger/registration.h"
#include "welcome_support.h"

namespace {

class MergerWindowProbe final : public app::VideoMergerWindow {
public:
    explicit MergerWindowProbe(Shared<bool> closed) : closed_(std::move(closed)) {}
    ~MergerWindowProbe() override { *closed_ = true; }

private:
    Shared<bool> closed_;
};

class VideoMergerWindowLifetimeTest : public apptest::DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        app::registerVideoMergerWindow([this](app::Program&, uniqptr<app::VideoMergerWindow>& slot) {
            ++opens;
            closed = std::make_shared<bool>(false);
            slot = std::make_unique<MergerWindowProbe>(closed);
        });
        startProgram();
        ASSERT_TRUE(program);
    }
    void TearDown() override {
        DesktopFixture::TearDown();
        categories::video_merger::registerCategories();
    }

    int opens = 0;
    Shared<bool> closed;
};

TEST_F(VideoMergerWindowLifetimeTest, TheWindowOutlivesClosingAndReplacingTheWorkspaceAndGoesWithTheProgram) {
    ASSERT_TRUE(run(program->openWorkspace(makeWorkspaceDir("First"), {true, false, true})).isOk());
    program->openVideoMerger();
    ASSERT_EQ(opens, 1);
    ASSERT_TRUE(closed);

    ASSERT_TRUE(run(program->openWorkspace(makeWorkspaceDir("Second"), {true, false, true})).isOk());
    pump();
    EXPECT_FALSE(*closed) << "another workspace opened";
    (void)run(program->newWorkspace("", {}));
    pump();
    EXPECT_EQ(program->workspace(), nullptr);
    EXPECT_FALSE(*closed) << "the workspace closed";

    destroyProgram();
    EXPECT_TRUE(*closed);
    EXPECT_EQ(opens, 1);
}

}  // namespace

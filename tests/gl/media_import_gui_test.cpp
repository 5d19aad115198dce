// The import of a file as a media from the GUI: a refused duplicate becomes one error toast on
// the widget's window after the callback has been given the existing media.

#include <gtest/gtest.h>

#include <fstream>

#include "cards/media_import/media_import_gui.h"
#include "gui/physical_window.h"
#include "gui/popups/notification.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/text.h"
#include "main_window_picture.h"
#include "workspace/media/file.h"
#include "workspace/workspace_test_support.h"

namespace {

class MediaImportGui : public guitest::MainWindowPicture {
protected:
    MediaImportGui() : MainWindowPicture(640, 360) {}
    void SetUp() override {
        MainWindowPicture::SetUp();
        if (IsSkipped()) return;
        host.streamProbe = [](std::string_view) { return media::FileType::video; };
        ws = workspace::makeWorkspace(&host, dir.str());
        ASSERT_TRUE(ws_test::run(*ws, workspace::init(*ws, {})).isOk());
    }
    void TearDown() override {
        ws.reset();
        MainWindowPicture::TearDown();
    }
    bool import(const std::string& path, std::vector<std::string>& order) {
        CreateNewMediaFileFromPathParams params{
            *ws, scope, path, ws->rootDirectory(), {}, [&order](Shared<media::File>) { order.push_back("duplicate"); }};
        return ws_test::run(*ws, media_util::createNewMediaFileFromPathGui(*root, std::move(params)));
    }
    std::vector<std::string> toasts() {
        std::vector<std::string> texts;
        auto* column = static_cast<gui::Flow*>(root->getPhysicalWindow()->notificationList.lock().get());
        if (!column) return texts;
        for (const Shared<gui::Widget>& child : column->children) {
            texts.push_back(static_cast<gui::Notification&>(*child).messageText()->getText());
        }
        return texts;
    }

    ws_test::TempDir dir;
    ws_test::FakeHost host;
    Shared<Workspace> ws;
    WatcherMaster scope;
};

TEST_F(MediaImportGui, ASecondImportShowsOneErrorAndReportsFalse) {
    const std::string video = dir.file("match.mp4");
    std::ofstream(video) << "frames";
    std::vector<std::string> order;
    EXPECT_TRUE(import(video, order));
    EXPECT_TRUE(toasts().empty()) << "a successful import shows nothing";
    EXPECT_TRUE(order.empty());

    EXPECT_FALSE(import(video, order));
    EXPECT_EQ(order, (std::vector<std::string>{"duplicate"}));
    const std::vector<std::string> shown = toasts();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].ends_with(": File already exists in this project")) << shown[0];
}

}  // namespace

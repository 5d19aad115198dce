// The news window over the main window, drawn into shell_windows_news.png: the title bar, a small
// page under its date and title, and the previous and next buttons along the bottom edge. The
// index and the page are fed to the window directly, as the requests would deliver them.

#include <gtest/gtest.h>

#include "app/services/news_requests.h"
#include "app/services/news_window.h"
#include "gui/widgets/rectangle.h"
#include "gui/widgets/scroll_box.h"
#include "gui/widgets/window.h"
#include "main_window_picture.h"
#include "util/co/event_queue.h"

namespace {

using gltest::Rgba;
using guitest::Pixels;

constexpr int NewsWidth = 1100;
constexpr int NewsHeight = 720;

constexpr std::string_view kPage = R"(<layout>
  <text text="Clips now export in the background, so tagging goes on while a montage renders." break_width="760"/>
  <flow direction="right" spacing="12" inner_align_vert="center">
    <image src="icons/newspaper.webp" dimensions="48 48"/>
    <text text="The tactical board keeps its players when the pitch changes." break_width="700"/>
  </flow>
  <button text="Read the guidebook" dimensions="220 32" href="https://orvanta.example/guidebook"/>
</layout>)";

class NewsWindowPicture : public guitest::MainWindowPicture {
protected:
    NewsWindowPicture() : MainWindowPicture(NewsWidth, NewsHeight) {}

    void TearDown() override {
        holder.reset();
        scene.reset();
        MainWindowPicture::TearDown();
    }

    Shared<gui::Rectangle> scene;
    uniqptr<news::NewsWindow> holder;
};

TEST_F(NewsWindowPicture, APageUnderItsDateAndTitleWithTheButtons) {
    // A stand-in for the main window's content behind the news.
    scene = gui::makeChild<gui::Rectangle>(*root);
    scene->setRect({0, 0}, {NewsWidth, NewsHeight});
    scene->setRounded(false);
    scene->setColor({0.12f, 0.13f, 0.16f, 1});
    auto bar = gui::makeChild<gui::Rectangle>(*scene);
    bar->setRounded(false);
    bar->setRect({0, 0}, {NewsWidth, 28});
    bar->setColor({0.2f, 0.21f, 0.25f, 1});

    news::openWindowOn(*root, {std::make_shared<EventQueueImpl<>>(), {}}, holder);
    ASSERT_NE(holder, nullptr);
    news::NewsManager& manager = *holder->manager();
    manager.showIndex({{{"12 March 2026", "Background export", "export"}, {"2 March 2026", "Older", "older"}}, {}});
    manager.showContent({{"12 March 2026", "Background export", "export"}, std::string(kPage), {}});
    ASSERT_EQ(manager.contentParent().children.size(), 1u);
    ASSERT_EQ(manager.contentParent().children.front()->getType(), gui::WidgetType::ScrollBox);

    const Pixels pixels = render(30);
    pixels.savePng("shell_windows_news.png");

    // The window keeps its width and stays centred over the scene.
    Shared<gui::Window> window = holder->window();
    ASSERT_NE(window, nullptr);
    EXPECT_FLOAT_EQ(window->dimensions.x, 816.0f);
    EXPECT_FLOAT_EQ(window->dimensions.y, 600.0f);
    // Outside the window the scene shows unchanged; inside it the frame is lighter.
    const Rgba outside = pixels.at(20, NewsHeight - 20);
    EXPECT_NEAR(outside.r, 31, 3);
    const Vec2f at = window->getAbsolutePosition();
    const Rgba inside = pixels.at(static_cast<int>(at.x) + 400, static_cast<int>(at.y) + 300);
    EXPECT_NE(inside.r, outside.r);
}

}  // namespace

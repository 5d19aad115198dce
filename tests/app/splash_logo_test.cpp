// The splash logo on a headless root (no renderer, so nothing is drawn): its image in the
// container and out again, the tick registered only with animations on, ticks held back without
// the window's focus, and the snow decided once on the first tick from the given date.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "app/shell/splash_logo.h"
#include "gui/gui_test_support.h"
#include "gui/widgets/image.h"

namespace {

u64 fakeNowUs = 0;
u64 fakeClock() { return fakeNowUs; }

class SplashLogoHeadless : public gui_test::RootFixture {
protected:
    void SetUp() override {
        RootFixture::SetUp();
        window.focused = true;
        container = add(*root, {10, 10}, {300, 150});
    }

    uniqptr<app::SplashLogo> make(Date today = {2026, 6, 1}) {
        app::SplashLogoEnvironment environment;
        environment.today = [this] { return date; };
        environment.clock = fakeClock;
        date = today;
        auto logo = std::make_unique<app::SplashLogo>(container, std::move(environment));
        if (laidOut) frame();
        return logo;
    }

    // One frame a little over a tick later.
    void nextFrame() {
        fakeNowUs += 17000;
        tick();
    }

    Shared<gui_test::TestWidget> container;
    Date date;
    bool laidOut = true;
};

TEST_F(SplashLogoHeadless, ImageFillsTheContainerAndLeavesWithTheLogo) {
    auto logo = make();
    ASSERT_EQ(container->children.size(), 1u);
    EXPECT_EQ(container->children[0].get(), &logo->image());
    frame();
    EXPECT_EQ(logo->image().dimensions.x, 300.0f);
    EXPECT_EQ(logo->image().dimensions.y, 150.0f);
    // The layout hook follows the container's size.
    container->setDimensions({200, 100});
    frame();
    EXPECT_EQ(logo->image().dimensions.x, 200.0f);
    EXPECT_EQ(logo->image().dimensions.y, 100.0f);

    logo.reset();
    EXPECT_TRUE(container->children.empty());
}

TEST_F(SplashLogoHeadless, AContainerThatIsGoneFailsTheConstruction) {
    Weak<gui::Widget> gone;
    {
        auto temporary = std::make_shared<gui_test::TestWidget>(nullptr);
        gone = temporary;
    }
    EXPECT_THROW(app::SplashLogo(gone, app::SplashLogoEnvironment{}), std::bad_weak_ptr);
}

TEST_F(SplashLogoHeadless, LogoOutlivingItsContainerLeavesQuietly) {
    auto logo = make();
    container->removeFromParent();
    container.reset();
    logo.reset();
}

TEST_F(SplashLogoHeadless, WithAnimationsDisabledNoTickIsRegisteredAndTheZoomIsOver) {
    root->setAnimationsDisabled(true);
    auto logo = make({2026, 12, 24});
    EXPECT_FALSE(logo->isTicking());
    EXPECT_EQ(app::splashRunState().zoom.zoom, 0.0f);
    for (int i = 0; i < 5; ++i) nextFrame();
    // No tick ever ran: not even late December brings snow.
    EXPECT_FALSE(logo->isSnowing());
    EXPECT_TRUE(logo->flakes().empty());
}

TEST_F(SplashLogoHeadless, TicksWaitForTheFocusAndForTheirTime) {
    auto logo = make({2026, 12, 24});
    ASSERT_TRUE(logo->isTicking());
    // A frame before the first tick is due does nothing.
    tick();
    EXPECT_FALSE(logo->isSnowing());

    window.focused = false;
    for (int i = 0; i < 5; ++i) nextFrame();
    EXPECT_FALSE(logo->isSnowing());

    // The time that passed meanwhile makes the first focused frame tick.
    window.focused = true;
    tick();
    EXPECT_TRUE(logo->isSnowing());
}

TEST_F(SplashLogoHeadless, SnowWaitsForThePicturesFirstSize) {
    laidOut = false;
    auto logo = make({2026, 12, 24});
    for (int i = 0; i < 3; ++i) nextFrame();
    EXPECT_FALSE(logo->isSnowing());
    frame();
    nextFrame();
    EXPECT_TRUE(logo->isSnowing());
    for (const app::SplashFlake& f : logo->flakes()) ASSERT_LE(f.x, 2.0f + 3.0f * f.size);
}

TEST_F(SplashLogoHeadless, LateDecemberStartsWithFlakesSpreadAndKeepsSnowingIntoTheNewYear) {
    auto logo = make({2026, 12, 20});
    nextFrame();
    ASSERT_TRUE(logo->isSnowing());
    // The warm-up ran before the first picture: flakes already lie over the lower half too.
    ASSERT_FALSE(logo->flakes().empty());
    EXPECT_TRUE(std::ranges::any_of(logo->flakes(), [](const app::SplashFlake& f) { return f.y > 0.5f; }));

    date = {2027, 1, 1};
    for (int i = 0; i < 10; ++i) nextFrame();
    EXPECT_TRUE(logo->isSnowing());
}

TEST_F(SplashLogoHeadless, NoSnowOnTheNineteenthEvenWhenTheDateChangesLater) {
    auto logo = make({2026, 12, 19});
    nextFrame();
    EXPECT_FALSE(logo->isSnowing());
    date = {2026, 12, 20};
    for (int i = 0; i < 10; ++i) nextFrame();
    EXPECT_FALSE(logo->isSnowing());
    EXPECT_TRUE(logo->flakes().empty());
}

TEST_F(SplashLogoHeadless, EveryTickShrinksTheSharedZoom) {
    auto logo = make();
    app::splashRunState().zoom.zoom = 0.5f;
    nextFrame();
    const float afterOne = app::splashRunState().zoom.zoom;
    EXPECT_LT(afterOne, 0.5f);
    EXPECT_GT(afterOne, 0.49f);
    const float timeBefore = app::splashRunState().clock.time;
    nextFrame();
    EXPECT_LT(app::splashRunState().zoom.zoom, afterOne);
    EXPECT_NEAR(app::splashRunState().clock.time - timeBefore, app::SplashClock::Step, 1e-4f);
}

}  // namespace

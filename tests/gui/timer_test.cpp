#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "gui/easing.h"
#include "gui/gui_tick.h"
#include "util/signal.h"
#include "util/tick_timer.h"
#include "gui_test_support.h"

namespace {

using gui::Easing;
using gui::PhysicalWindow;
using gui_test::RootFixture;
using gui_test::TestWidget;

class TimerTest : public RootFixture {
protected:
    // Renders with a given tick progress (the draw-time interpolation).
    void renderAt(float progress) {
        gui::Painter painter;
        painter.tickProgress = progress;
        mainWindow().render(painter, nullptr);
    }
};

TEST_F(TimerTest, ThirtyTicksGiveThirtyOneValuesEndingWithOne) {
    auto w = add(*root);
    std::vector<float> values;
    const u32 key = w->scheduleTimer(Easing::Linear, 0.5f, [&](float t) { values.push_back(t); });
    EXPECT_EQ(key, PhysicalWindow::FirstFreeTimerKey);

    // Ticks only record the progress; draws deliver it.
    for (int i = 0; i < 30; ++i) {
        tick();
        renderAt(1.0f);  // the value of the last tick
    }
    ASSERT_EQ(values.size(), 31u);  // the first render's call with 0, then 30 draws
    EXPECT_FLOAT_EQ(values[0], 0.0f);
    for (int i = 1; i <= 30; ++i) EXPECT_NEAR(values[i], (i - 1) / 30.0f, 1e-6f) << i;

    values.clear();
    tick();  // the 31st tick: the final call
    ASSERT_EQ(values.size(), 1u);
    EXPECT_FLOAT_EQ(values[0], 1.0f);
    EXPECT_FALSE(mainWindow().hasTimer(w.get(), key));
    renderAt(0.5f);
    tick();
    EXPECT_EQ(values.size(), 1u);  // never called after the final call
}

TEST_F(TimerTest, DrawsInterpolateBetweenTheLastTwoTicks) {
    auto w = add(*root);
    std::vector<float> values;
    mainWindow().addTimer(w.get(), Easing::Linear, 10, [&](float t) { values.push_back(t); }, 1, false);
    renderAt(0.0f);  // start state
    tick();
    tick();  // current 0.1, previous 0
    values.clear();
    renderAt(0.25f);
    ASSERT_EQ(values.size(), 1u);
    EXPECT_FLOAT_EQ(values[0], 0.025f);
}

TEST_F(TimerTest, EasedProgress) {
    auto w = add(*root);
    std::vector<float> values;
    mainWindow().addTimer(w.get(), Easing::OutQuad, 4, [&](float t) { values.push_back(t); }, 1, false);
    renderAt(0.0f);
    for (int i = 0; i < 3; ++i) tick();
    values.clear();
    renderAt(1.0f);
    ASSERT_EQ(values.size(), 1u);
    EXPECT_FLOAT_EQ(values[0], gui::ease(Easing::OutQuad, 0.5f));
}

TEST_F(TimerTest, AnimationsDisabledCallOnceWithOneUnlessForced) {
    auto w = add(*root);
    root->setAnimationsDisabled(true);
    std::vector<float> values;
    const u32 key = w->scheduleTimer(Easing::Linear, 1.0f, [&](float t) { values.push_back(t); });
    EXPECT_EQ(values, (std::vector<float>{1.0f}));
    EXPECT_EQ(key, PhysicalWindow::FirstFreeTimerKey);
    EXPECT_FALSE(mainWindow().hasTimer(w.get(), key));

    const u32 forced = w->scheduleTimer(Easing::Linear, 1.0f, [](float) {}, true);
    EXPECT_TRUE(mainWindow().hasTimer(w.get(), forced));
}

TEST_F(TimerTest, KeysArePerWidgetAndReused) {
    auto a = add(*root);
    auto b = add(*root);
    const u32 first = a->scheduleTimer(Easing::Linear, 0.0f, [](float) {});
    const u32 second = a->scheduleTimer(Easing::Linear, 1.0f, [](float) {});
    EXPECT_EQ(first, 2137u);
    EXPECT_EQ(second, 2138u);
    EXPECT_EQ(b->scheduleTimer(Easing::Linear, 1.0f, [](float) {}), 2137u);  // only a's keys count
    tick();  // the zero-tick timer ends
    EXPECT_FALSE(mainWindow().hasTimer(a.get(), first));
    EXPECT_EQ(a->scheduleTimer(Easing::Linear, 1.0f, [](float) {}), 2137u);
}

TEST_F(TimerTest, RestartingReplacesWithoutTheFinalCall) {
    auto w = add(*root);
    std::vector<float> old, fresh;
    PhysicalWindow& window = mainWindow();
    window.addTimer(w.get(), Easing::Linear, 5, [&](float t) { old.push_back(t); }, 7, false);
    tick();
    window.addTimer(w.get(), Easing::Linear, 1, [&](float t) { fresh.push_back(t); }, 7, false);
    tick(3);
    EXPECT_TRUE(old.empty());
    EXPECT_EQ(fresh, (std::vector<float>{1.0f}));
}

TEST_F(TimerTest, ZeroTickTimerEndsOnItsFirstTickAndOwesNoStartCall) {
    auto w = add(*root);
    std::vector<float> values;
    mainWindow().addTimer(w.get(), Easing::Linear, 0, [&](float t) { values.push_back(t); }, 1, false);
    tick();
    renderAt(0.0f);
    EXPECT_EQ(values, (std::vector<float>{1.0f}));
}

TEST_F(TimerTest, DestroyedWidgetLosesItsTimersOnEveryWindow) {
    gui_test::FakeNativeWindow secondNative;
    auto second = std::make_shared<PhysicalWindow>(root, &secondNative);
    second->init();
    root->addChild(second);
    auto w = add(*root);
    int calls = 0;
    w->scheduleTimer(Easing::Linear, 1.0f, [&](float) { ++calls; });
    second->addTimer(w.get(), Easing::Linear, 10, [&](float) { ++calls; }, 3, false);
    ASSERT_TRUE(second->hasTimers());
    w->removeFromParent();
    w.reset();
    EXPECT_FALSE(mainWindow().hasTimers());
    EXPECT_FALSE(second->hasTimers());
    tick(20);
    renderAt(0.5f);
    EXPECT_EQ(calls, 0);
}

TEST_F(TimerTest, WindowRedrawsEveryFrameWhileATimerRuns) {
    auto w = add(*root);
    frame();
    EXPECT_FALSE(mainWindow().needsRedraw());
    mainWindow().addTimer(w.get(), Easing::Linear, 3, [](float) {}, 1, false);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(mainWindow().needsRedraw());
        frame();
        tick();
    }
    EXPECT_FALSE(mainWindow().needsRedraw());
}

TEST_F(TimerTest, CallbacksMayStopRestartOrDestroyTheirOwners) {
    auto parent = add(*root);
    auto a = add(*parent);
    auto b = add(*parent);
    int aCalls = 0, bCalls = 0, repeats = 0;
    // a's final call starts its next round (a repeating effect) under the same key.
    PhysicalWindow& window = mainWindow();
    std::function<void(float)> round = [&](float t) {
        ++aCalls;
        if (t == 1.0f && ++repeats < 3) window.addTimer(a.get(), Easing::Linear, 1, round, 9, false);
    };
    window.addTimer(a.get(), Easing::Linear, 1, round, 9, false);
    // b destroys itself (and with it its own running timer) from its callback.
    Weak<gui::Widget> bWeak = b;
    window.addTimer(b.get(), Easing::Linear, 0, [&](float) {
        ++bCalls;
        if (auto self = bWeak.lock()) self->removeFromParent();
    }, 1, false);
    b.reset();
    tick(10);
    EXPECT_TRUE(bWeak.expired());
    EXPECT_EQ(bCalls, 1);
    EXPECT_EQ(repeats, 3);
    EXPECT_EQ(aCalls, 3);
}

TEST_F(TimerTest, AnimateRectMovesOnlyWhatItIsAsked) {
    auto w = add(*root, {0, 0}, {10, 20});
    w->animateRect(Easing::Linear, Vec2f{150, 75}, std::nullopt, 0.25f);  // 15 ticks
    tick(6);
    renderAt(1.0f);  // progress 5/15
    EXPECT_NEAR(w->position.x, 50.0f, 1e-4f);
    EXPECT_NEAR(w->position.y, 25.0f, 1e-4f);
    EXPECT_EQ(w->dimensions, (Vec2f{10, 20}));
    tick(10);
    EXPECT_EQ(w->position, (Vec2f{150, 75}));

    w->animateRect(Easing::Linear, std::nullopt, Vec2f{30, 40}, 0.25f);
    tick(16);
    EXPECT_EQ(w->dimensions, (Vec2f{30, 40}));
    EXPECT_EQ(w->position, (Vec2f{150, 75}));
}

TEST_F(TimerTest, WidgetWithoutWindowGetsTheEndState) {
    auto detached = std::make_shared<TestWidget>(nullptr);
    float last = -1.0f;
    EXPECT_EQ(detached->scheduleTimer(Easing::Linear, 1.0f, [&](float t) { last = t; }), 0u);
    EXPECT_EQ(last, 1.0f);
}

}  // namespace

namespace {

u64 fakeNowUs = 0;
u64 fakeClock() { return fakeNowUs; }

TEST_F(TimerTest, GuiTicksAreSixtyPerSecondWithAtMostThreePerFrame) {
    fakeNowUs = 1000000;
    TickTimer timer(&fakeClock);
    gui::configureGuiTicks(timer);
    int ticks = 0;
    SignalConnection<> counter;
    root->onFrame->connect(counter, [&] { ++ticks; });

    fakeNowUs += 20000;  // one period (16.7 ms) and a bit
    const float progress = gui::runDueTicks(*root, timer);
    EXPECT_EQ(ticks, 1);
    EXPECT_GT(progress, 0.0f);
    EXPECT_LT(progress, 1.0f);

    fakeNowUs += 500000;  // a long stall: three ticks, the rest dropped
    gui::runDueTicks(*root, timer);
    EXPECT_EQ(ticks, 4);
    fakeNowUs += 1000;
    gui::runDueTicks(*root, timer);
    EXPECT_EQ(ticks, 4);
    EXPECT_EQ(root->frameCounter(), 4u);
}

}  // namespace

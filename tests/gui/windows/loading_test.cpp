// The loading indicator and overlay, and the handler that long tasks hold.

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "gui/popups/popup_test_support.h"
#include "gui/root.h"
#include "gui/widgets/button.h"
#include "gui/widgets/image.h"
#include "gui/widgets/loading.h"
#include "gui/widgets/loading_handler.h"
#include "gui/widgets/text.h"

namespace {

class LoadingTest : public gui_test::PopupFixture {
protected:
    // The overlay of the panel, null when there is none.
    gui::Loading* overlayOf(gui::Widget& widget) {
        for (const auto& child : widget.children)
            if (auto* loading = dynamic_cast<gui::Loading*>(child.get())) return loading;
        return nullptr;
    }
    gui::Button* cancelButtonOf(gui::Loading& overlay) {
        for (const auto& child : overlay.children)
            if (!child->children.empty())
                if (auto* button = dynamic_cast<gui::Button*>(child->children.front().get())) return button;
        return nullptr;
    }
};

TEST_F(LoadingTest, TheBarLoopsInFiftyTicksAndTheBackdropFadesIn) {
    auto loading = gui::makeChild<gui::Loading>(*root, false);
    EXPECT_TRUE(loading->isBarMode());
    int wrapsAt = 0;
    for (int i = 1; i <= 60 && wrapsAt == 0; ++i) {
        tick();
        if (loading->phase() == 0.0f) wrapsAt = i;
    }
    EXPECT_GE(wrapsAt, 49);
    EXPECT_LE(wrapsAt, 51);
    EXPECT_NEAR(loading->fade(), std::pow(0.925f, static_cast<float>(wrapsAt)), 1e-4f);
    EXPECT_EQ(gui::Loading::barSpan(0.0f), (Vec2f{0.0f, 0.0f}));
    EXPECT_EQ(gui::Loading::barSpan(1.0f).y, 1.0f);
    EXPECT_NEAR(gui::Loading::barSpan(0.25f).x, 0.125f, 1e-6f);
    EXPECT_NEAR(gui::Loading::barSpan(0.75f).y, 1.0f - std::exp2(-5.0f) / 2.0f, 1e-6f);
}

TEST_F(LoadingTest, ProgressLabelTextsAndThePlaceUnderTheSpinner) {
    auto panel = add(*root, {0, 0}, {800, 600});
    auto overlay = std::make_shared<gui::Loading>(panel, true);
    overlay->init();
    panel->addChild(overlay);
    EXPECT_FALSE(overlay->isBarMode()) << "an overlay starts with the spinner";
    struct Case {
        const char* text;
        float value;
        const char* label;
    };
    for (const Case& c : {Case{"", 0.425f, "42%"}, Case{"Importing", 1.0f, "Importing 100%"}, Case{"", 0.999f, "99%"}}) {
        overlay->setProgress(c.text, c.value);
        EXPECT_EQ(overlay->label()->getText(), c.label);
    }
    frame();
    EXPECT_EQ(overlay->dimensions, (Vec2f{800, 600}));
    const gui::Text& label = *overlay->label();
    EXPECT_EQ(label.position.y, 300 - label.dimensions.y / 2 + 48);
    EXPECT_EQ(overlay->spinner()->dimensions, (Vec2f{64, 64}));
    EXPECT_EQ(overlay->spinner()->position, (Vec2f{400 - 32, 300 - 32}));
}

TEST_F(LoadingTest, AnOverlaySwallowsEveryEventButItsCancelButtonWorks) {
    WatcherMaster task;
    int cancels = 0;
    // A panel over the backdrop: presses the overlay lets through would reach the backdrop.
    auto panel = add(*root, {0, 0}, {400, 300});
    gui::LoadingOptions options;
    options.widget = panel.get();
    options.cancelWatcher = task.makeWatcher();
    options.onCancel = [&] { ++cancels; };
    Shared<gui::LoadingHandler> handler = gui::LoadingHandler::create(*root, options);
    frame();
    gui::Loading* overlay = overlayOf(*panel);
    ASSERT_NE(overlay, nullptr);
    clickAt({30, 30});
    EXPECT_EQ(backdropPresses, 0);

    gui::Button* cancel = cancelButtonOf(*overlay);
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->label().getText(), "CANCEL");
    click(*cancel);
    drain();
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(overlayOf(*panel), nullptr);
    EXPECT_EQ(handler->overlay(), nullptr);
}

TEST_F(LoadingTest, NoCancelButtonWithoutACallableOrWithAnExpiredWatcher) {
    for (int variant = 0; variant < 2; ++variant) {
        gui::LoadingOptions options;
        options.showProgress = true;
        if (variant == 1) {
            auto gone = std::make_unique<WatcherMaster>();
            options.cancelWatcher = gone->makeWatcher();
            options.onCancel = [] {};
        }
        auto handler = gui::LoadingHandler::create(*backdrop, options);
        EXPECT_EQ(options.widget, backdrop.get()) << "the fallback is written back";
        ASSERT_NE(handler->overlay(), nullptr);
        EXPECT_EQ(handler->overlay()->label()->getText(), "0%");
        EXPECT_EQ(cancelButtonOf(*handler->overlay()), nullptr) << variant;
        handler.reset();
        EXPECT_NE(overlayOf(*backdrop), nullptr) << "removed at the next tick, not at once";
        tick();
        EXPECT_EQ(overlayOf(*backdrop), nullptr);
    }
}

TEST_F(LoadingTest, AHandlerReleasedOnAWorkerThreadIsClosedOnTheGuiThread) {
    gui::LoadingOptions options;
    auto handler = gui::LoadingHandler::create(*backdrop, options);
    std::thread worker([held = std::move(handler)]() mutable { held.reset(); });
    worker.join();
    EXPECT_NE(overlayOf(*backdrop), nullptr) << "the worker touched no widget";
    tick();
    EXPECT_EQ(overlayOf(*backdrop), nullptr);
    EXPECT_EQ(backdrop->children.size(), 0u) << "no fade-out off the GUI thread";
}

TEST_F(LoadingTest, AHiddenIndicatorAsksForNoRedraws) {
    auto loading = gui::makeChild<gui::Loading>(*root, false);
    frame();
    loading->setVisible(false);
    frame();
    EXPECT_FALSE(mainWindow().needsRedraw());
    tick();
    EXPECT_FALSE(mainWindow().needsRedraw());
    loading->setVisible(true);
    frame();
    tick();
    EXPECT_TRUE(mainWindow().needsRedraw());
}

}  // namespace

namespace {

TEST_F(LoadingTest, TaskErrorTextsNameTheTitleOrTheTask) {
    EXPECT_EQ(gui::taskErrorText(*root, "", ""), "Failed to execute task (ERROR)");
    EXPECT_EQ(gui::taskErrorText(*root, "disk full", "EXPORT"), "EXPORT: disk full");
}

}  // namespace

// A framed window over a busy main window, drawn into windows.png: the title bar with its close
// button, two group boxes (one open with a tree inside, one folded), and beside it the colour
// popup opened from a colour selector. The eyedropper then reads known pixels of the picture.

#include <gtest/gtest.h>

#include "gui/color/color_selector.h"
#include "gui/color/framebuffer_pixel_source.h"
#include "gui/physical_window.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/group_box.h"
#include "gui/widgets/rectangle.h"
#include "gui/widgets/tree.h"
#include "gui/widgets/window.h"
#include "main_window_picture.h"

namespace {

using gltest::Rgba;
using guitest::Pixels;

constexpr int WindowsWidth = 900;
constexpr int WindowsHeight = 640;

class WindowsPicture : public guitest::MainWindowPicture {
protected:
    WindowsPicture() : MainWindowPicture(WindowsWidth, WindowsHeight) {}

    void SetUp() override {
        MainWindowPicture::SetUp();
        if (IsSkipped()) return;
    }
    void TearDown() override {
        gui::setPixelSource(root ? root->getPhysicalWindow() : nullptr, nullptr);
        selector.reset();
        framed.reset();
        scene.reset();
        MainWindowPicture::TearDown();
    }

    void pointerTo(Vec2f at) {
        gui::Event event = gui::Event::pointer(gui::EventKind::MouseMove, static_cast<i32>(at.x), static_cast<i32>(at.y));
        root->updateMousePosition(event, 1.0f, 1.0f);
        root->onEvent(event);
    }

    Shared<gui::Rectangle> scene;
    Shared<gui::Window> framed;
    Shared<gui::ColorSelector> selector;
};

TEST_F(WindowsPicture, AWindowWithGroupBoxesATreeAndTheColourPopup) {
    scene = gui::makeChild<gui::Rectangle>(*root);
    scene->setRect({0, 0}, {WindowsWidth, WindowsHeight});
    scene->setRounded(false);
    scene->setColor({0.12f, 0.13f, 0.16f, 1});
    auto marker = gui::makeChild<gui::Rectangle>(*scene);
    marker->setRounded(false);
    marker->setRect({860, 600}, {30, 30});
    marker->setColor({1.0f, 0.0f, 0.0f, 1});

    gui::WindowParams params;
    params.size = Vec2f{360, 420};
    framed = std::make_shared<gui::Window>(root, params);
    framed->init();
    root->addChild(framed);
    framed->setTitle("Settings", false);

    auto column = gui::makeChild<gui::Flow>(*framed);
    column->setDirection(gui::FlowDirection::Down);
    column->setSpacing(8);
    column->setRect({8, 8}, {344, 404});
    column->setFixedSize(true, true);
    auto open = gui::makeChild<gui::GroupBox>(*column);
    open->setText("Directories");
    auto tree = gui::makeChild<gui::Tree>(*open);
    tree->setAnimated(false);
    gui::TreeNode& media = tree->getRoot().addChild("media");
    media.expand();
    media.addChild("matches");
    media.addChild("training").setSelected(true);
    tree->getRoot().addChild("exports");
    auto folded = gui::makeChild<gui::GroupBox>(*column);
    folded->setText("Advanced");
    gui::makeChild<gui::Flow>(*folded)->setDimensions({100, 80});
    folded->setFolded(true, false);

    render(1);
    // Left of the middle, so that the popup opened at the mouse on the right stays clear of it.
    framed->setPosition({40, 110});
    selector = gui::makeChild<gui::ColorSelector>(*scene);
    selector->setRect({560, 110}, {128, 24});
    selector->setColor({0.3f, 0.6f, 0.9f}, false);
    pointerTo({720, 150});
    selector->openPopup();

    const Pixels pixels = render(20);
    pixels.savePng("windows.png");
    ASSERT_TRUE(selector->isPopupOpen());

    // The frame's active border colour is yellow along the popup (the active window).
    gui::Window* popup = selector->popupWindow();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->dimensions, gui::ColorSelector::PopupSize);
    // The folded box is no taller than its header; the open one holds the tree.
    EXPECT_EQ(folded->dimensions.y, 32.0f);
    EXPECT_GT(open->dimensions.y, tree->dimensions.y + 32.0f);

    // The eyedropper reads the window's own picture.
    gui::FramebufferPixelSource source(main->framebuffer);
    gui::setPixelSource(root->getPhysicalWindow(), &source);
    const Rgba scenePixel = pixels.at(870, 610);
    EXPECT_GT(scenePixel.r, 240);
    EXPECT_LT(scenePixel.g, 15);
    selector->startEyedropper();
    pointerTo({870, 610});
    const Vec3f sampled = selector->getColor();
    EXPECT_NEAR(sampled.x, 1.0f, 0.02f);
    EXPECT_NEAR(sampled.y, 0.0f, 0.02f);
    EXPECT_NEAR(sampled.z, 0.0f, 0.02f);
    pointerTo({20, 20});
    EXPECT_NEAR(selector->getColor().x, 0.12f, 0.02f);
}

}  // namespace

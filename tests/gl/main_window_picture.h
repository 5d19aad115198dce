#pragma once
// A picture of the program's main window at a fixed size: the root speaks English, every motion
// jumps to its end, and the main program window draws into its framebuffer, which render() reads
// back after a number of ticks. Skips when the video driver cannot give the window that size.

#include "gui/painter.h"
#include "gui/program_window.h"
#include "gui_render_fixture.h"
#include "util/localisation.h"

namespace guitest {

class MainWindowPicture : public GuiRenderTest {
protected:
    MainWindowPicture(int width, int height) : width_(width), height_(height) {}

    void configureRoot(gui::RootConfig& config) override {
        ASSERT_TRUE(language.loadLanguage("en", false));
        config.localisation = &language;
    }

    void SetUp() override {
        GuiRenderTest::SetUp();
        root->setAnimationsDisabled(true);
        window->setSize(width_, height_);
        window->onResized();
        if (window->width() != width_) GTEST_SKIP() << "the video driver did not resize the window";
        windows = std::make_unique<gui::ProgramWindows>(*renderer);
        gui::ProgramWindowParams params;
        params.isMain = true;
        windows->create(*root, main, params);
        main->physicalWindow = root->getPhysicalWindow();
        windows->resizeAll();
        root->updateLayout();
        context.painter = &painter;
    }

    void TearDown() override {
        windows.reset();
        GuiRenderTest::TearDown();
    }

    Pixels render(int ticks) {
        for (int i = 0; i < ticks; ++i) {
            root->tick();
            root->getPhysicalWindow()->invalidate();
            windows->renderAll(context);
        }
        return readFramebuffer(main->framebuffer, false);
    }

    Localisation language;
    uniqptr<gui::ProgramWindows> windows;
    gui::ProgramWindow* main = nullptr;
    gui::Painter painter;
    gui::RenderContext context;

private:
    int width_;
    int height_;
};

}  // namespace guitest

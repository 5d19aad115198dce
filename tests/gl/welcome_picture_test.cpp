// The welcome screen in the program's main window on SDL's offscreen driver, drawn into
// build/test-output/welcome.png: the greeting and the title of the recent list stand centred in
// their column, over the buttons.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "categories/welcome/registration.h"
#include "gui/program_window.h"
#include "gui/widgets/text.h"
#include "gui_render_fixture.h"
#include "program_picture_fixture.h"

namespace {

constexpr int WelcomePictureWidth = 1280;
constexpr int WelcomePictureHeight = 800;

class WelcomePicture : public gltest::ProgramPicture {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        if (!renderer) GTEST_SKIP() << "no renderer";
        categories::welcome::registerCategories();
        startProgram(WelcomePictureWidth, WelcomePictureHeight);
    }
    void TearDown() override {
        stopProgram();
        RendererTest::TearDown();
    }

    template <class T>
    static T* find(gui::Widget& widget, const auto& match) {
        if (auto* typed = dynamic_cast<T*>(&widget); typed && match(*typed)) return typed;
        for (const Shared<gui::Widget>& child : widget.children)
            if (T* found = find<T>(*child, match)) return found;
        return nullptr;
    }
    static float centreX(const gui::Widget& widget) {
        return widget.getAbsolutePosition().x + widget.dimensions.x / 2.0f;
    }
};

// The horizontal middle of the bright (text) pixels within a band of rows; NaN for none.
float inkMiddle(const guitest::Pixels& picture, int top, int bottom) {
    int left = picture.width();
    int right = -1;
    for (int y = std::max(top, 0); y < std::min(bottom, picture.height()); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const gltest::Rgba p = picture.at(x, y);
            if (p.r + p.g + p.b < 3 * 150) continue;
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    return right < 0 ? std::nanf("") : (static_cast<float>(left) + static_cast<float>(right) + 1.0f) / 2.0f;
}

TEST_F(WelcomePicture, TheGreetingAndTheListTitleAreCentredInTheirColumn) {
    frames(60);
    gui::Widget* panel = program->categoryPanel();
    ASSERT_NE(panel, nullptr);
    gui::Text* greeting = find<gui::Text>(*panel, [](gui::Text& text) { return text.getText() == "Welcome!"; });
    ASSERT_NE(greeting, nullptr);
    gui::Text* listTitle = find<gui::Text>(
        *panel, [](gui::Text& text) { return text.translationKey() == "WELCOME_SCREEN.RECENT_WORKSPACES"; });
    ASSERT_NE(listTitle, nullptr);
    gui::Widget* column = greeting->parent.lock().get();
    ASSERT_NE(column, nullptr);

    gui::ProgramWindows* windows = program->guiRoot()->getProgramWindows();
    ASSERT_TRUE(windows && windows->size() > 0);
    const guitest::Pixels picture = guitest::readFramebuffer(windows->at(0)->framebuffer, false);
    EXPECT_FALSE(picture.savePng("welcome.png").empty());

    // What is drawn, not only the boxes: a text drawn from the middle onwards is off by half its
    // width however its box is placed.
    for (gui::Text* text : {greeting, listTitle}) {
        SCOPED_TRACE(text->getText());
        const int top = static_cast<int>(text->getAbsolutePosition().y);
        const int bottom = top + static_cast<int>(std::ceil(text->dimensions.y));
        const float middle = inkMiddle(picture, top, bottom);
        ASSERT_FALSE(std::isnan(middle)) << "the text is drawn";
        EXPECT_NEAR(middle, centreX(*column), 3.0f);
        EXPECT_NEAR(centreX(*text), centreX(*column), 1.0f);
    }
}

}  // namespace

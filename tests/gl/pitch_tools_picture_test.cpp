// The pitch creator and the pitch-from-template window over the main window, drawn into
// pitch_creator.png (two lines drawn in line mode, a held point snapped to a neighbour's guide,
// the distances to the other points labelled) and pitch_from_template.png.

#include <gtest/gtest.h>

#include "cards/pitch_creator/card_pitch_creator.h"
#include "cards/pitch_creator/pitch_from_template_card.h"
#include "cards/visual/pitch_points_view.h"
#include "gui/menus/dropdown_list.h"
#include "gui/widgets/window.h"
#include "main_window_picture.h"
#include "visual/pitch/pitch.h"
#include "workspace/workspace_test_support.h"

namespace {

using guitest::Pixels;

constexpr int PitchToolsWidth = 1000;
constexpr int PitchToolsHeight = 700;

class PitchToolsPicture : public guitest::MainWindowPicture {
protected:
    PitchToolsPicture() : MainWindowPicture(PitchToolsWidth, PitchToolsHeight) {}

    void SetUp() override {
        MainWindowPicture::SetUp();
        if (IsSkipped()) return;
        ws = workspace::makeWorkspace(&host, dir.str());
        ASSERT_TRUE(ws_test::run(*ws, workspace::init(*ws, {})).isOk());
        backdrop = gui::makeChild<guitest::DrawnWidget>(*root);
        backdrop->setRect({0, 0}, {PitchToolsWidth, PitchToolsHeight});
        backdrop->setBackgroundColor({0.11f, 0.12f, 0.14f, 1});
    }

    void TearDown() override {
        creator.reset();
        fromTemplate.reset();
        backdrop.reset();
        ws.reset();
        MainWindowPicture::TearDown();
    }

    void moveMouse(Vec2f at) {
        gui::Event motion = gui::Event::pointer(gui::EventKind::MouseMove, static_cast<i32>(at.x),
                                                static_cast<i32>(at.y));
        root->onEvent(motion);
    }

    ws_test::TempDir dir;
    ws_test::FakeHost host;
    Shared<Workspace> ws;
    Shared<guitest::DrawnWidget> backdrop;
    uniqptr<PitchCreatorWindowHandle> creator;
    uniqptr<PitchFromTemplateWindow> fromTemplate;
};

TEST_F(PitchToolsPicture, AHeldPointSnappedToAGuideWithLinesAndDistances) {
    openPitchCreatorWindow(*root, *ws, {}, creator);
    CardPitchCreator& card = *creator->card;
    render(5);
    const Shared<visual::Pitch> pitch = card.pitch();
    const auto corners = pitch->points();
    card.toggleLineMode();
    card.onPointClicked(corners[0]);
    card.onPointClicked(corners[1]);
    card.onPointClicked(corners[0]);
    card.onPointClicked(corners[3]);
    card.toggleLineMode();
    render(3);

    // A point held just right of the top-left corner's x: it snaps to x = 0, with the guide.
    const pitch_creator::PitchScreenRect rect = card.pitchScreenRect();
    ASSERT_GT(rect.size.x, 100.0f);
    moveMouse(rect.toScreen({0.01f, 0.55f}));
    card.addPoint();
    moveMouse(rect.toScreen({0.012f, 0.6f}));
    render(3);
    ASSERT_TRUE(card.editing().isHolding());
    EXPECT_EQ(card.editing().snapX(), 0.0f);
    EXPECT_EQ(card.editing().heldPoint()->position.x, 0.0f);
    const Pixels pixels = render(10);
    pixels.savePng("pitch_creator.png");

    // The snap guide is yellow down the pitch's left edge (two units wide, centred on it).
    bool yellow = false;
    std::string seen;
    const int y = static_cast<int>(rect.topLeft.y + rect.size.y * 0.3f);
    for (int x = static_cast<int>(rect.topLeft.x) - 2; x <= static_cast<int>(rect.topLeft.x) + 2; ++x) {
        const guitest::Rgba pixel = pixels.at(x, y);
        seen += " " + std::to_string(pixel.r) + "," + std::to_string(pixel.g) + "," + std::to_string(pixel.b);
        yellow = yellow || (pixel.r > 180 && pixel.g > 180 && pixel.b < 120);
    }
    EXPECT_TRUE(yellow) << seen;
}

TEST_F(PitchToolsPicture, TheFootballTemplate) {
    registerPitchTemplates();
    openPitchFromTemplateWindow(*root, *ws, fromTemplate);
    ASSERT_NE(fromTemplate, nullptr);
    const Pixels pixels = render(10);
    pixels.savePng("pitch_from_template.png");
    EXPECT_EQ(fromTemplate->card->dropdown().getSelectedKey(), "FOOTBALL");
}

}  // namespace

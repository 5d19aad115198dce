// The tagging editor's top bar with a long match name on its match button: picked while the
// window is too narrow for labels, the caption waits in the icon button's tooltip
// (build/test-output/tagging_match_caption_narrow.png); in a wide window it stands on one line on
// its button, clear of the button beside it (tagging_match_caption.png).

#include <gtest/gtest.h>

#include <filesystem>

#include "categories/tagging/tagging_editor_options.h"
#include "categories/tagging/top_menu.h"
#include "categories/tagging/top_menu_slots.h"
#include "gui/widgets/button.h"
#include "gui/widgets/text.h"
#include "tagging_picture_fixture.h"
#include "workspace/matches.h"
#include "workspace/tagging_document/tagging_data.h"

namespace {

class TaggingMatchCaptionPicture : public gltest::TaggingEditorPicture {
protected:
    void SetUp() override {
        TaggingEditorPicture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(openNewWorkspace());
    }

    guitest::Pixels shoot(const std::string& name) {
        gui::ProgramWindows* windows = program->guiRoot()->getProgramWindows();
        EXPECT_TRUE(windows && windows->size() > 0);
        guitest::Pixels picture = guitest::readFramebuffer(windows->at(0)->framebuffer, false);
        EXPECT_FALSE(picture.savePng(name).empty());
        return picture;
    }
    static constexpr const char* MatchName = "Northern Harbour Rovers versus Southern Valley Athletic, second leg";

    void openEditor() {
        document = std::make_shared<db::TaggingData>();
        categories::tagging::TaggingEditorOptions options;
        options.tagging = document;
        editor = std::make_unique<categories::tagging::TaggingEditorPimpl>(*program, *program->workspace(),
                                                                           std::move(options));
        frames(10);
    }
    // The match as the select popup sets it.
    void pickMatch() {
        db::MatchData match;
        match.name = MatchName;
        workspace::matchSave(*program->workspace(), match);
        ASSERT_TRUE(match.id);
        document->matchId = *match.id;
        editor->refreshSelectMatchButton();
        frames(10);
    }

    Shared<db::TaggingData> document;
};

TEST_F(TaggingMatchCaptionPicture, AMatchPickedInANarrowWindowWaitsInTheTooltip) {
    // Too narrow for the labels: the top bar shows icon buttons.
    window->setSize(1000, 700);
    window->onResized();
    program->guiRoot()->getProgramWindows()->resizeAllAndRelayout();
    openEditor();
    Shared<gui::Button> button = editor->topMenu().selectMatchButton.lock();
    ASSERT_TRUE(button);
    ASSERT_FLOAT_EQ(button->dimensions.x, button->dimensions.y) << "an icon button";

    // The match is picked meanwhile.
    pickMatch();
    shoot("tagging_match_caption_narrow.png");
    EXPECT_FLOAT_EQ(button->dimensions.x, button->dimensions.y) << "still an icon button";
    EXPECT_EQ(button->label().getText(), "");
    EXPECT_NE(button->tooltip(), nullptr);
}

TEST_F(TaggingMatchCaptionPicture, AMatchPickedInAWideWindowStandsOnOneLineOnItsButton) {
    // Wide enough for the labelled buttons beside the menus with this long a match (at 1600 px the
    // bar switches to icons rather than push its last button past the window's edge).
    window->setSize(2000, 900);
    window->onResized();
    program->guiRoot()->getProgramWindows()->resizeAllAndRelayout();
    openEditor();
    Shared<gui::Button> button = editor->topMenu().selectMatchButton.lock();
    ASSERT_TRUE(button);
    pickMatch();
    shoot("tagging_match_caption.png");
    EXPECT_EQ(button->label().getText(), categories::tagging::matchButtonCaption(MatchName));
    EXPECT_LT(button->label().dimensions.y, 24.0f) << "one line";
    gui::Widget* row = button->parent.lock().get();
    ASSERT_NE(row, nullptr);
    for (std::size_t i = 0; i + 1 < row->children.size(); ++i) {
        if (row->children[i] != button) continue;
        const float next = row->children[i + 1]->getAbsolutePosition().x;
        EXPECT_LE(button->getAbsolutePosition().x + button->dimensions.x, next);
        EXPECT_LE(button->label().getAbsolutePosition().x + button->label().dimensions.x, next);
    }
}

}  // namespace

// The tag-and-describe window drawn over the tagging editor into
// build/test-output/tag_and_describe.png: its four lists, the recently used rows, a team chip, two
// selected tags in the header ("<Multi>") and the location editor on the tagging's pitch.

#include <gtest/gtest.h>

#include "categories/tagging/describe/tag_and_describe_window.h"
#include "categories/tagging/tagging_editor.h"
#include "categories/tagging/tagging_editor_options.h"
#include "categories/tagging/tagging_pitch_step.h"
#include "gui/widgets/text.h"
#include "gui/widgets/window.h"
#include "gui_render_fixture.h"
#include "tagging_picture_fixture.h"
#include "workspace/comments.h"
#include "workspace/labels.h"
#include "workspace/players.h"
#include "visual/pitch/pitch_ref.h"
#include "workspace/tagging_document/tagging_data.h"
#include "workspace/teams.h"

namespace {

class TagAndDescribePicture : public gltest::TaggingEditorPicture {
protected:
    void SetUp() override {
        TaggingEditorPicture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(openNewWorkspace());
    }
    guitest::Pixels shoot(const std::string& name) {
        // Past the window's fade-in.
        frames(40);
        gui::ProgramWindows* windows = program->guiRoot()->getProgramWindows();
        EXPECT_TRUE(windows && windows->size() > 0);
        guitest::Pixels picture = guitest::readFramebuffer(windows->at(0)->framebuffer, false);
        EXPECT_FALSE(picture.savePng(name).empty());
        return picture;
    }
};

TEST_F(TagAndDescribePicture, TheWindowWithItsListsChipAndPitch) {
    const db::TagData shot = saveTag("Shot", 1, 1, false, {0.9f, 0.3f, 0.2f});
    const db::TagData pass = saveTag("Pass", 1, 1, false, {0.25f, 0.55f, 0.95f});
    saveTag("Cross", 1, 1, false, {0.3f, 0.8f, 0.35f});
    saveTag("Foul", 1, 1, false, {0.95f, 0.8f, 0.2f});
    db::TeamData reds;
    reds.name = "Reds";
    ASSERT_TRUE(workspace::teamSave(ws(), reds));
    std::vector<db::PlayerData> players;
    for (const char* name : {"Anna Berg", "Ben Cole", "Carl Dunn", "Dora Eck"}) {
        db::PlayerData player;
        player.name = name;
        player.team_uuid = reds.uuid;
        ASSERT_TRUE(workspace::playerSave(ws(), player));
        players.push_back(player);
    }
    std::vector<db::LabelData> labels;
    for (const char* name : {"header", "left foot", "counter"}) {
        db::LabelData label;
        label.name = name;
        ASSERT_TRUE(workspace::labelSave(ws(), label));
        labels.push_back(label);
    }
    db::CommentData comment;
    comment.text = "Late run into the box";
    ASSERT_TRUE(workspace::commentSave(ws(), comment));

    auto document = std::make_shared<db::TaggingData>();
    visual::PitchRef football;
    football.filename = "football_105_68.json";
    document->pitch = std::make_shared<const visual::PitchRef>(football);
    categories::tagging::TaggingEditorOptions options;
    options.tagging = document;
    editor = std::make_unique<categories::tagging::TaggingEditorPimpl>(*program, ws(), std::move(options));

    const auto handle = editor->createInstance(*shot.id, shot, categories::tagging::TimeRange{2.0f, 5.0f}).handle;
    tagging_data::TagEntity& event = *document->entities.find(handle);
    event.players = {players[0].uuid};
    event.team = reds.uuid;
    tagging_data::Location location;
    location.pitchView = tagging_data::PitchLocation{
        {0.7f, 0.35f}, GenericVec::Vec2<float>{0.88f, 0.5f}, tagging_data::LocationIcon::arrow};
    event.location = location;
    // Entries remembered by earlier windows.
    TagAndDescribeWindowParams& params = ws().taggingState().tagAndDescribe;
    rememberRecent(params.ru_players, players[2].id->value, players[2].name, RecentListCap);
    rememberRecent(params.ru_labels, labels[1].id->value, labels[1].name, RecentListCap);
    rememberRecent(params.ru_comments, comment.id->value, comment.text, RecentListCap);
    // A player marked in an earlier window shows the highlighted icon.
    params.marked_players = {players[2].id->value};

    editor->openTagAndDescribe({handle, {}, false, true});
    categories::tagging::TagAndDescribeWindow* window = editor->tagAndDescribeWindow();
    ASSERT_NE(window, nullptr);
    window->setSelectedTags({*shot.id, *pass.id});
    window->addPlayer(*players[1].id);
    window->addLabel(*labels[0].id);
    window->setComment(*comment.id);
    ASSERT_NE(window->locationEditor(), nullptr) << "the tagging has a pitch";
    EXPECT_EQ(std::static_pointer_cast<gui::Text>(window->element("text_tag_name"))->getText(), "<Multi>");
    EXPECT_TRUE(window->element("flow_team_list")->visible);
    program->setBottomPanelVisible(false);
    // The root takes the window's size at its own layout; the window centres itself within it.
    program->guiRoot()->markDirty();
    frames(2);
    static_cast<gui::Window*>(window->window())->center();
    shoot("tag_and_describe.png");
}

}  // namespace

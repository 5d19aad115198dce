// The location panel in a running tagging editor (headless): the panel asks for the tagging's
// pitch, a tag key press makes an event, one press on the pitch places it, and the location and
// the pitch are still there when the tagging is read back after the editor closed.

#include "tagging_category_support.h"

#include "cards/location/location_editor.h"
#include "cards/visual/select_pitch_popup.h"
#include "categories/tagging/location_list_container.h"
#include "categories/tagging/tagging_location_panel_host.h"
#include "categories/tagging/tagging_pitch_step.h"
#include "gui/widgets/controller_xy.h"
#include "gui/widgets/empty.h"
#include "workspace/matches.h"
#include "workspace/tagging_document/location_frames.h"
#include "workspace/tagging_document/tagging_data.h"
#include "workspace/taggings.h"

namespace {

class TaggingLocationPanel : public taggingtest::TaggingProgram {};

Shared<gui::ControllerXY> findController(const gui::Widget& widget) {
    for (const Shared<gui::Widget>& child : widget.children) {
        if (auto pad = std::dynamic_pointer_cast<gui::ControllerXY>(child)) return pad;
        if (auto inner = findController(*child)) return inner;
    }
    return nullptr;
}

TEST_F(TaggingLocationPanel, AKeyPressAndOnePressOnThePitchPlaceTheNewEventForGood) {
    const MediaID video = importVideo(taggingtest::twelveSecondVideo());
    {
        db::MatchData match;
        match.name = "Final";
        workspace::matchSave(ws(), match);
        Shared<db::TaggingData> tagging = workspace::taggingLoadOrCreateForMedia(ws(), video);
        tagging->matchId = *match.id;
        workspace::taggingSave(ws(), *tagging);
    }
    addTag("Shot", "s", 2.0f, 3.0f);
    program->settings().location_editor_horizontal = true;
    const Optional<MediaID> given = video;
    program->openTagging(&given);
    ASSERT_TRUE(framesUntil([&] { return editor() != nullptr; }));
    categories::tagging::TaggingEditorPimpl& ed = *editor();

    const Shared<gui::Empty> panel = gui::makeChild<gui::Empty>(*program->guiRoot());
    panel->setRect({0.0f, 0.0f}, {400.0f, 320.0f});
    auto host = std::make_unique<categories::tagging::TaggingLocationPanelHost>(ed);
    auto container = std::make_unique<categories::tagging::LocationListContainer>(*host);
    container->build(*panel);
    ASSERT_NE(ed.pitchStep().chooser(), nullptr) << "a tagging without a pitch asks for one";
    ed.pitchStep().chooser()->choose(visual::PitchRef::fromText("football_105_68.json"));
    ASSERT_NE(container->editor(), nullptr);
    frames(2);

    ed.seekTo(4.0f);
    ASSERT_TRUE(ed.handleKeyEvent(key("s"), true));
    ASSERT_EQ(ed.tagging().entities.liveCount(), 1u);
    frames(2);
    const Shared<gui::ControllerXY> pad = findController(*panel);
    ASSERT_NE(pad, nullptr);
    const auto view = tagging_data::PitchViewFrame{105.0f / 68.0f, true, false}.viewFromFrame({1.2f, 0.25f});
    pad->pressAt({view.x, view.y});
    frames(2);

    container.reset();
    host.reset();
    panel->removeFromParent();
    program->openWelcome();

    Shared<db::TaggingData> saved = workspace::taggingGetByMedia(ws(), video);
    ASSERT_NE(saved, nullptr);
    ASSERT_TRUE(saved->pitch);
    EXPECT_EQ(saved->pitch->filename, Optional<std::string>("football_105_68.json"));
    const std::vector<tagging_data::EntityRef> events = saved->entitiesByTime();
    ASSERT_EQ(events.size(), 1u);
    ASSERT_TRUE(events[0].entity->location && events[0].entity->location->pitchView);
    EXPECT_NEAR(events[0].entity->location->pitchView->pos.x, 1.2f, 1e-3f);
    EXPECT_NEAR(events[0].entity->location->pitchView->pos.y, 0.25f, 1e-3f);
}

}  // namespace

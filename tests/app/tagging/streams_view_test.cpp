// The streams view of the tagging editor (headless): angles kept in step with the editor's time
// by their shift (read back from the decoded barcode frames), out-of-range badges, the sidebar's
// switch of the main player, the three modes with exit and the separate window, the angle menu's
// remove, time shift and undo, and the time-shift popup.

#include "streams_view_support.h"

#include <cmath>

#include "cards/video_player/video_player.h"
#include "categories/tagging/streams/time_shift_popup.h"
#include "categories/tagging/streams/time_shift_text.h"
#include "categories/tagging/tag_list_panel.h"
#include "gui/menus/context_menu.h"
#include "gui/menus/dropdown_list.h"
#include "gui/popups/dialog_box.h"
#include "gui/widgets/button.h"
#include "gui/widgets/text.h"
#include "gui/widgets/window.h"
#include "gui/dialogs/popup_edit_box.h"
#include "gui/widgets/edit_box.h"
#include "workspace/media_metadata.h"

namespace taggingtest {
namespace {

using categories::tagging::AngleMenuEntry;
using categories::tagging::TaggingKeyAction;
using categories::tagging::TimeShiftPopup;
using categories::tagging::TimeShiftPopupParams;

std::string labelText(const Weak<gui::Text>& text) {
    Shared<gui::Text> shown = text.lock();
    return shown ? shown->getText() : std::string("<none>");
}

TEST(StreamTimeShiftTexts, LabelsAndPopupTexts) {
    struct Case {
        float shift;
        const char* label;
        const char* popup;
    };
    for (const Case& c : std::vector<Case>{{0.0f, "", "0:00"},
                                           {-75.5f, "S: -1:15", "-1:15"},
                                           {3725.0f, "S: 62:05", "62:05"},
                                           {65.9f, "S: 1:05", "1:05"},
                                           {-65.9f, "S: -1:05", "-1:05"},
                                           {-0.5f, "S: -0:00", "-0:00"},
                                           {-5.0f, "S: -0:05", "-0:05"}}) {
        EXPECT_EQ(categories::tagging::timeShiftLabelText(c.shift), c.label) << c.shift;
        EXPECT_EQ(categories::tagging::timeShiftText(c.shift), c.popup) << c.shift;
    }
}

class StreamsViewTest : public StreamsProgram {};

TEST_F(StreamsViewTest, AnAngleFollowsTheEditorTimeWithItsShift) {
    const MediaID angleMedia = importVideo(barcodeVideo(15));
    openEditor({{uuidOf(angleMedia), "", 2.0f}}, Mode::sidebar);
    ASSERT_NE(view(), nullptr);
    EXPECT_TRUE(view()->isSidebar());
    // The sidebar took the tag list's place.
    EXPECT_TRUE(ed().tagListPanel().suspended());
    ASSERT_EQ(view()->angles().size(), 2u);
    // The master is in the main player: it shows the badge instead of a preview.
    EXPECT_TRUE(angle(0).showsNowPlaying());
    EXPECT_EQ(angle(0).preview, nullptr);
    // An empty name shows the media's name; the shift is in the label.
    EXPECT_EQ(labelText(angle(1).nameLabel), nameOf(angleMedia));
    EXPECT_EQ(labelText(angle(1).shiftLabel), "S: 0:02");
    EXPECT_EQ(labelText(angle(0).nameLabel), nameOf(master));

    ed().seekAll(5.0f);
    EXPECT_NEAR(ed().currentTime(), 5.0f, 0.05f);
    ASSERT_TRUE(waitForPicture(1, 70)) << "shown: " << (angle(1).preview ? shownBarcode(*angle(1).preview) : -2);
    ed().seekAll(11.0f);
    ASSERT_TRUE(waitForPicture(1, 130));
}

TEST_F(StreamsViewTest, AnglesWithoutAPictureForTheTimeShowTheOutOfRangeBadge) {
    // A long master so that the editor's time can reach 90 s.
    const MediaID longMaster = importVideo(barcodeVideo(120));
    const MediaID hundred = importVideo(barcodeVideo(100));
    const MediaID fifteen = importVideo(barcodeVideo(15));
    master = longMaster;
    openEditor({{uuidOf(hundred), "Hundred", 10.0f}, {uuidOf(fifteen), "Fifteen", -20.0f}}, Mode::sidebar);
    ASSERT_NE(view(), nullptr);
    ASSERT_TRUE(waitForPreviews());
    struct Case {
        float time;
        bool hundredOut;
        bool fifteenOut;
        int hundredFrame;
    };
    for (const Case& c : std::vector<Case>{{10.0f, false, true, 200},
                                           {89.9f, false, true, 999},
                                           {90.0f, true, true, -1},
                                           {25.0f, false, false, 350}}) {
        ed().seekAll(c.time);
        frames(2);
        EXPECT_EQ(angle(1).showsOutOfRange(), c.hundredOut) << c.time;
        EXPECT_EQ(angle(2).showsOutOfRange(), c.fifteenOut) << c.time;
        // The sidebar's button of an angle without a picture cannot be pressed.
        EXPECT_EQ(angle(2).selectButton.lock()->isEnabled(), !c.fifteenOut) << c.time;
        if (c.hundredFrame >= 0) {
            EXPECT_TRUE(waitForPicture(1, c.hundredFrame)) << c.time;
        }
    }
    // Playing an angle without a picture changes nothing.
    ed().seekAll(10.0f);
    frames(2);
    view()->playAngle(angle(2));
    frames(5);
    EXPECT_FALSE(angle(2).showsNowPlaying());
    EXPECT_TRUE(categories::tagging::clipShowsMedia(ed().clip(), uuidOf(longMaster)));
}

TEST_F(StreamsViewTest, PlayingAnAngleInTheSidebarSwapsItWithTheMainPlayer) {
    const MediaID b = importVideo(barcodeVideo(15));
    const Uuid gone = Uuid::random();
    // The second record of b's media is only ever reached through the first.
    openEditor({{uuidOf(b), "B", 2.0f}, {gone, "Gone", 0.0f}, {uuidOf(b), "B again", 5.0f}}, Mode::sidebar);
    ASSERT_NE(view(), nullptr);
    ASSERT_EQ(view()->angles().size(), 4u);
    // A media the workspace does not have: a player without label row.
    EXPECT_TRUE(angle(2).shiftLabel.expired());
    EXPECT_EQ(labelText(angle(3).shiftLabel), "S: 0:02");
    // Its preview result goes to the first angle of the media.
    ASSERT_TRUE(waitForPicture(1));
    EXPECT_EQ(angle(3).preview, nullptr);
    ed().seekAll(5.0f);
    frames(2);

    // Gone: nothing changes.
    view()->playAngle(angle(2));
    frames(5);
    EXPECT_TRUE(angle(0).showsNowPlaying());
    EXPECT_TRUE(categories::tagging::clipShowsMedia(ed().clip(), uuidOf(master)));

    view()->playAngle(angle(1));
    ASSERT_TRUE(waitForMainClip(uuidOf(b)));
    EXPECT_NEAR(ed().currentTime(), 5.0f, 0.15f);
    EXPECT_NEAR(ed().clip()->currentTime(), 7.0f, 0.15f);
    EXPECT_TRUE(angle(1).showsNowPlaying());
    EXPECT_EQ(angle(1).preview, nullptr);
    // The master has its preview back, at the editor's time.
    ASSERT_TRUE(waitForPicture(0, 50));
    EXPECT_FALSE(angle(0).showsNowPlaying());
    EXPECT_EQ(ed().activePlayer(), ed().mainPlayer());

    // The duplicate addresses the first angle of its media.
    view()->playAngle(angle(0));
    ASSERT_TRUE(waitForMainClip(uuidOf(master)));
    view()->playAngle(angle(3));
    ASSERT_TRUE(waitForMainClip(uuidOf(b)));
    EXPECT_TRUE(angle(1).showsNowPlaying());
    EXPECT_NEAR(ed().currentTime(), 5.0f, 0.15f);

    // "stream_1" puts the master back; an index past the angles does nothing.
    ed().runKeyAction(TaggingKeyAction::selectStream, 0);
    ASSERT_TRUE(waitForMainClip(uuidOf(master)));
    ed().runKeyAction(TaggingKeyAction::selectStream, 8);
    frames(5);
    EXPECT_TRUE(categories::tagging::clipShowsMedia(ed().clip(), uuidOf(master)));
}

TEST_F(StreamsViewTest, ModesExitAndTheSeparateWindow) {
    const MediaID b = importVideo(barcodeVideo(15));
    // A tagging with angles opens with the view in its stored mode.
    openEditor({{uuidOf(b), "", 0.0f}}, Mode::grid);
    ASSERT_NE(view(), nullptr);
    EXPECT_EQ(view()->mode(), Mode::grid);
    EXPECT_FALSE(ed().tagListPanel().suspended());
    ASSERT_NE(view()->controlBar(), nullptr);
    // The master's player drives the editor once its clip is there.
    ASSERT_TRUE(framesUntil([&] { return angle(0).preview && ed().clip() == angle(0).preview; }));
    EXPECT_EQ(ed().activePlayer(), angle(0).player);
    ASSERT_EQ(view()->modeDropdown()->items().size(), 3u);
    EXPECT_EQ(view()->modeDropdown()->getSelectedKey(), "grid");

    // Past the master's end its own player still shows no badge; no stream key plays in the grid.
    ed().seekAll(25.0f);
    view()->seek(25.0f);
    frames(2);
    EXPECT_FALSE(angle(0).showsOutOfRange());
    ed().runKeyAction(TaggingKeyAction::selectStream, 1);
    frames(5);
    EXPECT_FALSE(angle(1).showsNowPlaying());
    EXPECT_EQ(ed().clip(), angle(0).preview);

    // Exit in the grid: the sidebar, stored.
    ed().showStreamsView(false);
    ASSERT_NE(view(), nullptr);
    EXPECT_TRUE(view()->isSidebar());
    EXPECT_EQ(document->viewMode, Mode::sidebar);
    EXPECT_EQ(ed().activePlayer(), ed().mainPlayer());
    EXPECT_TRUE(ed().tagListPanel().suspended());

    // Exit in the sidebar: the tag list comes back.
    ed().showStreamsView(false);
    EXPECT_EQ(view(), nullptr);
    EXPECT_FALSE(ed().tagListPanel().suspended());
    frames(2);

    // The separate window, chosen in the dropdown.
    ed().showStreamsView(false);
    ASSERT_NE(view(), nullptr);
    view()->modeDropdown()->select("separate_window", true, false);
    frames(3);
    ASSERT_NE(view(), nullptr);
    EXPECT_EQ(view()->mode(), Mode::separate_window);
    EXPECT_EQ(document->viewMode, Mode::separate_window);
    auto* window = dynamic_cast<gui::Window*>(ed().streamsWindow());
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->closeButton(), nullptr);
    window->closeButton()->click();
    frames(3);
    // Closing the window takes only the view and the window: the main player stays empty.
    EXPECT_EQ(view(), nullptr);
    EXPECT_EQ(ed().streamsWindow(), nullptr);
    EXPECT_EQ(ed().mainPlayer()->clip(), nullptr);
    ed().showStreamsView(false);
    EXPECT_NE(ed().streamsWindow(), nullptr);
    ASSERT_NE(view(), nullptr);
    EXPECT_EQ(view()->mode(), Mode::separate_window);
}

TEST_F(StreamsViewTest, ManualModeOffersOnlyTheSidebar) {
    const MediaID b = importVideo(barcodeVideo(15));
    openEditor({{uuidOf(b), "", 0.0f}}, Mode::grid, categories::tagging::TaggingMode::manual);
    ASSERT_NE(view(), nullptr);
    EXPECT_TRUE(view()->isSidebar());
    EXPECT_EQ(document->viewMode, Mode::sidebar);
    ASSERT_EQ(view()->modeDropdown()->items().size(), 1u);
    EXPECT_EQ(view()->modeDropdown()->items().front().key, "sidebar");
}

TEST_F(StreamsViewTest, TheAngleMenuRemovesShiftsAndUndoes) {
    const MediaID b = importVideo(barcodeVideo(15));
    const MediaID c = importVideo(barcodeVideo(16));
    openEditor({{uuidOf(b), "B", 0.0f}, {uuidOf(c), "C", 1.0f}}, Mode::sidebar);
    ASSERT_NE(view(), nullptr);
    ASSERT_TRUE(waitForPreviews());

    // The master: only PLAY acts.
    view()->openAngleMenu(uuidOf(master));
    gui::ContextMenu* menu = view()->openMenu();
    ASSERT_NE(menu, nullptr);
    std::vector<std::pair<u32, bool>> rows;
    for (const gui::ContextMenu::Entry& entry : menu->entries()) rows.emplace_back(entry.id, entry.button->isEnabled());
    EXPECT_EQ(rows, (std::vector<std::pair<u32, bool>>{{2, true}, {3, false}, {4, false}, {1, false}}));
    view()->openAngleMenu(uuidOf(b));
    rows.clear();
    for (const gui::ContextMenu::Entry& entry : view()->openMenu()->entries())
        rows.emplace_back(entry.id, entry.button->isEnabled());
    EXPECT_EQ(rows, (std::vector<std::pair<u32, bool>>{{2, true}, {3, true}, {4, true}, {1, true}}));

    // Remove: NO keeps the angle, YES takes it out and keeps the others' order.
    view()->onAngleMenu(uuidOf(b), static_cast<u32>(AngleMenuEntry::remove));
    frames(2);
    answer(1);
    EXPECT_EQ(document->attachedStreams.size(), 2u);
    EXPECT_EQ(view()->angles().size(), 3u);
    clockMs += 1000;
    view()->onAngleMenu(uuidOf(b), static_cast<u32>(AngleMenuEntry::remove));
    frames(2);
    answer(0);
    ASSERT_EQ(document->attachedStreams.size(), 1u);
    EXPECT_EQ(document->attachedStreams.front().name, "C");
    ASSERT_EQ(view()->angles().size(), 2u);
    EXPECT_EQ(angle(1).mediaUuid, uuidOf(c));
    // One undo brings the removed angle back in its place.
    ASSERT_TRUE(ed().undo());
    ASSERT_EQ(view()->angles().size(), 3u);
    EXPECT_EQ(angle(1).mediaUuid, uuidOf(b));
    ASSERT_TRUE(waitForPreviews());

    // Time shift -5 on the angle in the main player: the editor's time stays.
    clockMs += 1000;
    ed().seekAll(8.0f);
    frames(2);
    view()->onAngleMenu(uuidOf(b), static_cast<u32>(AngleMenuEntry::timeShift));
    ASSERT_TRUE(framesUntil([&] { return view()->timeShiftPopup() != nullptr; }));
    EXPECT_TRUE(categories::tagging::clipShowsMedia(ed().clip(), uuidOf(b)));
    TimeShiftPopup& popup = *view()->timeShiftPopup();
    popup.stepButton("minus_5s")->click();
    frames(2);
    EXPECT_FLOAT_EQ(document->attachedStreams.front().timeShift, -5.0f);
    EXPECT_EQ(labelText(angle(1).shiftLabel), "S: -0:05");
    EXPECT_NEAR(ed().currentTime(), 8.0f, 0.15f);
    EXPECT_NEAR(ed().clip()->currentTime(), 3.0f, 0.15f);
    // Undo brings the old shift back.
    ASSERT_TRUE(ed().undo());
    EXPECT_FLOAT_EQ(document->attachedStreams.front().timeShift, 0.0f);
    EXPECT_EQ(labelText(view()->angles().at(1)->shiftLabel), "");
}

TEST_F(StreamsViewTest, RenamingAndAttachingRebuildTheAngles) {
    const MediaID b = importVideo(barcodeVideo(15));
    const MediaID c = importVideo(barcodeVideo(16));
    openEditor({{uuidOf(b), "B", 0.0f}}, Mode::sidebar);
    ASSERT_NE(view(), nullptr);

    view()->onAngleMenu(uuidOf(b), static_cast<u32>(AngleMenuEntry::rename));
    ASSERT_NE(view()->renamePopup(), nullptr);
    EXPECT_EQ(view()->renamePopup()->editBox()->getText(), "B");
    view()->renamePopup()->finish(" Tribune ");
    frames(2);
    EXPECT_EQ(view()->renamePopup(), nullptr);
    EXPECT_EQ(document->attachedStreams.front().name, " Tribune ");
    EXPECT_EQ(labelText(angle(1).nameLabel), " Tribune ");
    // An empty name shows the media's name; undo brings the last one back.
    clockMs += 1000;
    view()->onAngleMenu(uuidOf(b), static_cast<u32>(AngleMenuEntry::rename));
    view()->renamePopup()->finish("");
    frames(2);
    EXPECT_EQ(document->attachedStreams.front().name, "");
    EXPECT_EQ(labelText(angle(1).nameLabel), nameOf(b));
    ASSERT_TRUE(ed().undo());
    EXPECT_EQ(labelText(angle(1).nameLabel), " Tribune ");

    // An angle attached meanwhile: the view rebuilds, and the media learn their angles.
    document->attachedStreams.push_back({uuidOf(c), "C", 1.0f});
    ed().streamsChanged.emit();
    ASSERT_EQ(view()->angles().size(), 3u);
    EXPECT_EQ(labelText(angle(2).nameLabel), "C");
    const Optional<AltStreams> alternatives = workspace::mediaAltStreamsGet(ws(), master);
    ASSERT_TRUE(alternatives.has_value());
    EXPECT_EQ(alternatives->streams.size(), 3u);
}

TEST_F(StreamsViewTest, TheGridMenuHasNoPlay) {
    const MediaID b = importVideo(barcodeVideo(15));
    openEditor({{uuidOf(b), "", 0.0f}}, Mode::grid);
    ASSERT_NE(view(), nullptr);
    view()->openAngleMenu(uuidOf(master));
    ASSERT_NE(view()->openMenu(), nullptr);
    std::vector<u32> ids;
    for (const gui::ContextMenu::Entry& entry : view()->openMenu()->entries()) ids.push_back(entry.id);
    EXPECT_EQ(ids, (std::vector<u32>{3, 4, 1}));
}

class TimeShiftPopupTest : public StreamsProgram {
protected:
    uniqptr<TimeShiftPopup> open(float shift) {
        reported.clear();
        TimeShiftPopupParams params;
        params.shift = shift;
        params.onChange = [this](float value) { reported.push_back(value); };
        return std::make_unique<TimeShiftPopup>(*program->guiRoot(), std::move(params));
    }
    std::vector<float> reported;
};

TEST_F(TimeShiftPopupTest, TheTextShowsMinutesAndWholeSeconds) {
    for (const auto& [shift, text] : std::vector<std::pair<float, std::string>>{
             {0.0f, "0:00"}, {65.9f, "1:05"}, {-65.9f, "-1:05"}, {-0.5f, "-0:00"}, {3725.0f, "62:05"}}) {
        uniqptr<TimeShiftPopup> popup = open(shift);
        EXPECT_EQ(popup->timeText()->getText(), text) << shift;
    }
    EXPECT_TRUE(reported.empty());
}

TEST_F(TimeShiftPopupTest, StepsReportTheFieldsValueAndOpeningReportsNothing) {
    uniqptr<TimeShiftPopup> popup = open(0.0f);
    frames(1);
    EXPECT_TRUE(reported.empty());
    popup->stepButton("minus_5s")->click();
    frames(2);
    EXPECT_EQ(reported, std::vector<float>{-5.0f});
    EXPECT_FLOAT_EQ(popup->value(), -5.0f);

    popup = open(30.0f);
    frames(1);
    EXPECT_TRUE(reported.empty());
    popup->stepButton("plus_10min")->click();
    frames(2);
    popup->stepButton("plus_10min")->click();
    frames(2);
    EXPECT_EQ(reported, (std::vector<float>{630.0f, 1230.0f}));
    // The field's limits hold: the value reported is the one kept, not the unlimited sum.
    popup = open(86000.0f);
    popup->shiftBy(600.0f);
    EXPECT_EQ(reported, std::vector<float>{86400.0f});
    EXPECT_EQ(popup->stepButton("nothing"), nullptr);
}

}  // namespace
}  // namespace taggingtest

// The first tags of a new user (first_hour_support.h), on a workspace the test prepares with one
// 30 s video and nothing else to pick (not even the three labels the editor otherwise makes for
// its label buttons): in the tagging editor "+ Add" says in one line that there is nothing to add
// yet (first_hour_nothing_to_add.png); two tags are made with the Tags panel's "+", each gets its
// key in the tag's edit window. With those tags (prepared for a case of its own), pressing the
// keys while the video plays tags two events, which the saved tagging holds after quitting.

#include "first_hour_support.h"

#include "workspace/labels.h"
#include "workspace/players.h"
#include "workspace/shortcuts.h"
#include "workspace/tag_groups.h"
#include "workspace/tagging_document/tagging_data.h"
#include "workspace/taggings.h"
#include "workspace/teams.h"

namespace firsthour {
namespace {

// Points on the 1600 x 900 screen.
constexpr int TagsSlotX = 79, TagsSlotY = 111;
constexpr int NewTagX = 25, NewTagY = 104;
constexpr int PlayX = 270, PlayY = 685;
// The Tags panel's rows; its "+" in yellow.
constexpr int TagRowY[] = {144, 183};
constexpr int NewTagBox[] = {16, 97, 34, 111};
// Offsets from a row of the Tags panel: its menu's "Edit", and in the edit window that opens at
// the pointer, the shortcut's square and the window's close button.
constexpr int MenuEditDx = 46, MenuEditDy = 14;
constexpr int ShortcutX = 398, ShortcutDy = 34;
constexpr int EditCloseX = 442;
// The band of the video where its colour gradient moves while it plays.
constexpr int MovingX0 = 250, MovingY0 = 500, MovingX1 = 1280, MovingY1 = 570;

struct KeyPress {
    TagID tag{0};
    float time = -1.0f;
};

// "2 at 4.36" of the log line "Tagging: key s started tag 2 at 4.36".
KeyPress parseKeyPress(const std::optional<std::string>& rest) {
    KeyPress press;
    if (!rest) return press;
    long tag = 0;
    float time = -1.0f;
    if (std::sscanf(rest->c_str(), "%ld at %f", &tag, &time) == 2) press = {TagID{tag}, time};
    return press;
}

}  // namespace

// "+ Add" with nothing to pick says so; two tags made in the Tags panel get their keys in their
// edit windows, and the workspace holds both with their keys after quitting.
TEST_F(FirstHourOnXvfb, AddSaysThereIsNothingYetAndTheTagsPanelMakesTwoTagsWithKeys) {
    const std::string video = testVideo(30);
    ASSERT_FALSE(video.empty());
    importVideo(video);
    // Nothing that "+ Add" could offer: no tag, tag group, player, team or label. The editor makes
    // the three labels of its label buttons itself unless the workspace keeps an order of labels:
    // an empty one leaves the user who removed them without any.
    for (const LabelID label : workspace::labelListIds(ws())) ASSERT_TRUE(workspace::labelRemove(ws(), label).ok());
    workspace::labelOrderSave(ws(), {});
    ASSERT_TRUE(workspace::tagListIds(ws()).empty());
    ASSERT_TRUE(workspace::tagGroupListIds(ws(), TagGroupVariant::normal).empty());
    ASSERT_TRUE(workspace::playerListIds(ws()).empty());
    ASSERT_TRUE(workspace::teamListIds(ws()).empty());
    ASSERT_NO_FATAL_FAILURE(startProgramOnX("first_hour_tags_home", {}, true));
    ASSERT_NO_FATAL_FAILURE(openDefaultWorkspace());
    ASSERT_NO_FATAL_FAILURE(openTaggingEditorOfTheFirstVideo());
    const Image editor = waitForStill(0, 60, 1600, 600);

    // "+ Add" with nothing to pick: one line that says so, and the button that makes a tag.
    const std::size_t mark = logSize();
    click(AddFilterX, AddFilterY);
    EXPECT_TRUE(waitForLogAfter(mark, "Add menu: nothing to add yet"));
    waitForScreen([&](const Image& s) { return changedShare(editor, s, 1000, 60, 1600, 400) > 0.005; }, "the menu");
    const Image menu = waitForPicture(1000, 60, 1600, 400);
    shoot("first_hour_nothing_to_add");
    const auto columns = changedColumns(editor, menu, 1000, 60, 1600, 400);
    const auto rows = changedRows(editor, menu, 1000, 60, 1600, 400);
    ASSERT_GE(columns.first, 0);
    EXPECT_GT(columns.second - columns.first, 200) << "the whole line, not a sliver";
    EXPECT_LT(rows.second - rows.first, 120) << "a line and a button, not a list";
    EXPECT_GT(apptest::pixelShare(menu, columns.first, rows.first, columns.second, rows.first + 30, lit), 0.008)
        << "the line's text";
    key("Escape");
    click(1300, 600);  // a press on the tag list's empty part closes whatever is still open
    waitForScreen([&](const Image& s) { return changedShare(editor, s, 1000, 60, 1600, 400) < 0.002; },
                  "the menu closed");

    // The Tags panel in the left column's empty slot; its "+" makes "Shot", then "Pass".
    click(TagsSlotX, TagsSlotY);
    waitForScreen(
        [](const Image& s) {
            return apptest::pixelShare(s, NewTagBox[0], NewTagBox[1], NewTagBox[2], NewTagBox[3], yellow) > 0.3;
        },
        "the Tags panel");
    const char* names[] = {"Shot", "Pass"};
    for (int i = 0; i < 2; ++i) {
        const Image before = waitForStill(0, 60, 460, 600);
        click(NewTagX, NewTagY);
        waitForScreen([&](const Image& s) { return changedShare(before, s, 230, 75, 460, 140) > 0.2; },
                      "the name prompt");
        key("ctrl+a");
        type(names[i]);
        key("Return");
        const int y = TagRowY[i];
        waitForScreen(
            [&](const Image& s) {
                return changedShare(before, s, 230, 75, 460, 140) < 0.02 &&
                       apptest::pixelShare(s, 60, y - 6, 200, y + 8, lit) > 0.03;
            },
            std::string("the row of ") + names[i]);
    }

    // Each tag's key, given in its edit window (the row's menu, "Edit", the shortcut's square).
    const char* keys[] = {"s", "p"};
    for (int i = 0; i < 2; ++i) {
        const int y = TagRowY[i];
        const Image before = waitForStill(0, 60, 1200, 640);
        click(105, y, 3);
        waitForScreen([&](const Image& s) { return apptest::pixelShare(s, 140, y + 8, 165, y + 20, lit) > 0.05; },
                      "the tag's menu and its \"Edit\"");
        click(105 + MenuEditDx, y + MenuEditDy);
        waitForScreen([&](const Image& s) { return changedShare(before, s, 240, y + 40, 450, y + 400) > 0.3; },
                      "the edit window");
        waitForStill(140, y - 20, 460, y + 440);
        click(ShortcutX, y + ShortcutDy);
        key(keys[i]);
        waitForStill(140, y - 20, 460, y + 440);
        click(EditCloseX, y);
        waitForScreen([&](const Image& s) { return changedShare(before, s, 240, y + 40, 450, y + 400) < 0.02; },
                      "the edit window closed");
    }
    shoot("first_hour_tags_panel");

    quit();
    ASSERT_NO_FATAL_FAILURE(reopenWorkspace(orvanta->userDir() + "/default_workspace"));
    std::vector<std::string> made;
    for (const TagID id : workspace::tagListIds(ws())) {
        db::TagData tag;
        ASSERT_TRUE(workspace::tagGet(ws(), id, tag));
        made.push_back(tag.name + " " + workspace::shortcutTextByUuid(ws(), tag.shortcut_uuid));
    }
    std::sort(made.begin(), made.end());
    EXPECT_EQ(made, (std::vector<std::string>{"Pass p", "Shot s"}));
}

// The two tags as the Tags panel made them (keys s and p, 5 s before and 10 s after): pressing
// the keys while the video plays tags two events, which the saved tagging holds after quitting.
TEST_F(FirstHourOnXvfb, KeysPressedWhileTheVideoPlaysTagEvents) {
    const std::string video = testVideo(30);
    ASSERT_FALSE(video.empty());
    const MediaID media = importVideo(video);
    addTag("Shot", "s", 5.0f, 10.0f);
    addTag("Pass", "p", 5.0f, 10.0f);
    const char* names[] = {"Shot", "Pass"};
    const char* keys[] = {"s", "p"};
    ASSERT_NO_FATAL_FAILURE(startProgramOnX("first_hour_keys_home", {}, true));
    ASSERT_NO_FATAL_FAILURE(openDefaultWorkspace());
    ASSERT_NO_FATAL_FAILURE(openTaggingEditorOfTheFirstVideo());
    std::size_t mark = 0;

    // Play; "s", and once the video has moved on, "p".
    Image still = grab();
    click(PlayX, PlayY);
    KeyPress presses[2];
    for (int i = 0; i < 2; ++i) {
        waitForScreen(
            [&](const Image& s) { return changedShare(still, s, MovingX0, MovingY0, MovingX1, MovingY1) > 0.05; },
            "the video playing");
        mark = logSize();
        key(keys[i]);
        presses[i] = parseKeyPress(waitForLogAfter(mark, std::string("Tagging: key ") + keys[i] + " started tag "));
        still = grab();
    }
    click(PlayX, PlayY);
    EXPECT_GT(presses[0].time, 0.0f) << "pressed while playing";
    EXPECT_GT(presses[1].time, presses[0].time) << "the video played on between the presses";
    EXPECT_NE(presses[0].tag, presses[1].tag);
    waitForStill(0, 60, 1600, 860);
    shoot("first_hour_tagged");

    ASSERT_NO_FATAL_FAILURE(leaveEditorWithYes());
    quit();
    ASSERT_NO_FATAL_FAILURE(reopenWorkspace(orvanta->userDir() + "/default_workspace"));
    // One event of each tag around the time of its press.
    for (int i = 0; i < 2; ++i) {
        db::TagData tag;
        ASSERT_TRUE(workspace::tagGet(ws(), presses[i].tag, tag)) << names[i];
        EXPECT_EQ(tag.name, names[i]);
    }
    Shared<db::TaggingData> saved = workspace::taggingGetByMedia(ws(), media);
    ASSERT_NE(saved, nullptr);
    const std::vector<tagging_data::EntityRef> events = saved->entitiesByTime();
    ASSERT_EQ(events.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        db::TagData tag;
        ASSERT_TRUE(workspace::tagGet(ws(), presses[i].tag, tag));
        const auto event = std::find_if(events.begin(), events.end(),
                                        [&](const tagging_data::EntityRef& e) { return e.entity->tag == tag.uuid; });
        ASSERT_NE(event, events.end()) << names[i];
        EXPECT_LE(event->entity->timeStart, presses[i].time + 0.05f) << names[i];
        EXPECT_GE(event->entity->timeEnd, presses[i].time - 0.05f) << names[i];
    }
}

}  // namespace firsthour

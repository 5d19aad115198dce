// The tagging editor's operations around its bottom bar on a tagging without footage (whose time
// the test sets): the event orders, jumps between events and cuts, removal with its question and
// the tag row going with the last event, synchronisation, the event clipboard and the manual
// mode's new-tag gesture.

#include "tagging_category_support.h"

#include <functional>
#include <map>

#include "app/preferences_window.h"
#include "cards/timeline/timeline.h"
#include "cards/timeline/timeline_view.h"
#include "cards/video_player/video_player.h"
#include "cards/timeline/timeline_area.h"
#include "categories/tagging/event_order.h"
#include "categories/tagging/manual_tag_gesture.h"
#include "categories/tagging/tagging_editor_bottom.h"
#include "categories/tagging/tagging_editor_options.h"
#include "gui/popups/notification.h"
#include "gui/widgets/edit_box.h"
#include "gui/widgets/empty.h"
#include "gui/widgets/text.h"
#include "workspace/stand_ins/streaming_video.h"
#include "workspace/tagging_document/tagging_data.h"

namespace {

using categories::tagging::TaggingEditorPimpl;
using tagging_data::EntityHandle;

tagging_data::TagEntity eventOf(const Uuid& tag, float start, float end) {
    tagging_data::TagEntity event;
    event.tag = tag;
    event.timeStart = start;
    event.timeEnd = end;
    return event;
}

TEST(EventOrder, TagOrderThenStartWithStableTies) {
    db::TaggingData doc;
    const Uuid a = Uuid::random(), b = Uuid::random(), c = Uuid::random();
    doc.tagOrder = {a, b};
    const EntityHandle b1 = doc.addEntity(eventOf(b, 1, 2));
    const EntityHandle a7 = doc.addEntity(eventOf(a, 7, 8));
    const EntityHandle c0 = doc.addEntity(eventOf(c, 0, 1));
    const EntityHandle a5 = doc.addEntity(eventOf(a, 5, 6));
    std::vector<EntityHandle> byTag = {b1, a7, c0, a5};
    categories::tagging::sortEvents(byTag, doc, true);
    EXPECT_EQ(byTag, (std::vector<EntityHandle>{a5, a7, b1, c0}));
    std::vector<EntityHandle> byStart = {b1, a7, c0, a5};
    categories::tagging::sortEvents(byStart, doc, false);
    EXPECT_EQ(byStart, (std::vector<EntityHandle>{c0, b1, a5, a7}));

    // Equal starts (and equal tag positions) keep their input order in both sorts.
    const EntityHandle t1 = doc.addEntity(eventOf(a, 3, 4));
    const EntityHandle t2 = doc.addEntity(eventOf(a, 3, 4));
    for (bool byTagOrder : {true, false}) {
        std::vector<EntityHandle> ties = {t2, t1};
        categories::tagging::sortEvents(ties, doc, byTagOrder);
        EXPECT_EQ(ties, (std::vector<EntityHandle>{t2, t1}));
    }
}

TEST(EventOrder, JumpTargetsKeepTheirMargins) {
    db::TaggingData doc;
    const Uuid tag = Uuid::random();
    doc.addEntity(eventOf(tag, 10, 11));
    doc.addEntity(eventOf(tag, 20, 21));
    struct Case {
        float now;
        bool next;
        Optional<float> target;
    };
    for (const Case& c : {Case{10.1f, true, 20.0f}, Case{10.1f, false, {}}, Case{10.3f, false, 10.0f},
                          Case{20.0f, true, {}}, Case{9.0f, true, 10.0f}}) {
        EXPECT_EQ(categories::tagging::neighbourEventStart(doc, c.now, c.next), c.target)
            << c.now << (c.next ? " next" : " previous");
    }

    const std::map<float, int> cuts = {{5.0f, 0}, {9.0f, 1}};
    EXPECT_EQ(categories::tagging::neighbourCut(cuts, 4.95f, true), Optional<float>(9.0f));
    EXPECT_EQ(categories::tagging::neighbourCut(cuts, 4.95f, false), Optional<float>());
    EXPECT_EQ(categories::tagging::neighbourCut(cuts, 9.2f, false), Optional<float>(9.0f));
    EXPECT_EQ(categories::tagging::neighbourCut(std::map<float, int>{}, 1.0f, true), Optional<float>());
}

class BottomBarEditing : public taggingtest::TaggingProgram {
protected:
    void SetUp() override {
        TaggingProgram::SetUp();
        if (HasFatalFailure()) return;
        program->guiRoot()->onNotification->subscribe(
            scope, [this](gui::NotificationTitle title, bool) { notifications.push_back(title); });
        document = std::make_shared<db::TaggingData>();
        openEditor();
    }
    // A fresh editor on the same tagging; its undo pauses read `clockMs`.
    void openEditor() {
        editor.reset();
        categories::tagging::TaggingEditorOptions options;
        options.tagging = document;
        options.clock = [this] { return clockMs; };
        editor = std::make_unique<TaggingEditorPimpl>(*program, ws(), std::move(options));
        notifications.clear();
    }
    void TearDown() override {
        editor.reset();
        TaggingProgram::TearDown();
    }
    TaggingEditorPimpl& ed() { return *editor; }

    Uuid tag(const std::string& name, Vec3f color = {0.9f, 0.3f, 0.2f}) {
        if (auto it = tags.find(name); it != tags.end()) return it->second;
        db::TagData record;
        record.name = name;
        record.uuid = Uuid::random();
        record.color = {color.x, color.y, color.z};
        EXPECT_TRUE(workspace::tagSave(ws(), record));
        tags[name] = record.uuid;
        document->tagOrder.push_back(record.uuid);
        return record.uuid;
    }
    EntityHandle add(const std::string& name, float start, float end) {
        const EntityHandle handle = document->addEntity(eventOf(tag(name), start, end));
        document->markChanged();
        EXPECT_NE(ed().placeEvent(handle, true), nullptr);
        return handle;
    }
    void select(std::initializer_list<EntityHandle> handles) {
        ed().deselectAll();
        for (const EntityHandle& handle : handles) ed().setInstanceSelected(handle, true);
    }
    void at(float seconds) { ed().core().setCurrentTime(seconds); }
    float now() { return ed().currentTime(); }
    std::size_t count(gui::NotificationTitle title) {
        return static_cast<std::size_t>(std::count(notifications.begin(), notifications.end(), title));
    }

    i64 tagIdOf(const std::string& name) { return ed().tagIdOf(tags.at(name))->value; }
    categories::tagging::TaggingEditorBottom& bar() { return *ed().bottomBar(); }

    u64 clockMs = 100000;
    WatcherMaster scope;
    std::map<std::string, Uuid> tags;
    std::vector<gui::NotificationTitle> notifications;
    Shared<db::TaggingData> document;
    uniqptr<TaggingEditorPimpl> editor;
};

TEST_F(BottomBarEditing, JumpsBetweenEventsAndCuts) {
    ASSERT_NE(ed().bottomBar(), nullptr);
    const EntityHandle first = add("A", 10, 11);
    const EntityHandle second = add("A", 20, 21);
    add("B", 15, 16);
    at(10.1f);
    ed().bottomBar()->gotoTag(true, false);
    EXPECT_FLOAT_EQ(now(), 15.0f);
    at(10.1f);
    ed().bottomBar()->gotoTag(false, false);
    EXPECT_FLOAT_EQ(now(), 10.1f);

    // Only the selected event's tag, and only with exactly one selected.
    select({first});
    at(10.1f);
    ed().bottomBar()->gotoTag(true, true);
    EXPECT_FLOAT_EQ(now(), 20.0f);
    select({first, second});
    at(10.1f);
    ed().bottomBar()->gotoTag(true, true);
    EXPECT_FLOAT_EQ(now(), 10.1f);
    EXPECT_EQ(count(gui::NotificationTitle::ERROR), 1u);

    document->autocut.cells = {{5.0f, {1, 0, 0}}, {9.0f, {0, 1, 0}}};
    at(4.95f);
    ed().bottomBar()->gotoCut(true);
    EXPECT_FLOAT_EQ(now(), 9.0f);
    at(4.95f);
    ed().bottomBar()->gotoCut(false);
    EXPECT_FLOAT_EQ(now(), 4.95f);
}

TEST_F(BottomBarEditing, OrderedSelection) {
    tag("A");
    tag("B");
    EXPECT_TRUE(ed().orderedSelection(true).empty());
    const EntityHandle b5 = add("B", 5, 6);
    const EntityHandle a9 = add("A", 9, 10);
    const EntityHandle a1 = add("A", 1, 2);
    select({b5, a9, a1});
    EXPECT_EQ(ed().orderedSelection(true), (std::vector<EntityHandle>{a1, a9, b5}));
    EXPECT_EQ(ed().orderedSelection(false), (std::vector<EntityHandle>{a1, b5, a9}));
}

TEST_F(BottomBarEditing, RemovalAsksAboveFive) {
    for (std::size_t batch : {5u, 6u}) {
        std::vector<EntityHandle> handles;
        for (std::size_t i = 0; i < batch; ++i) handles.push_back(add("A", float(i) * 2, float(i) * 2 + 1));
        add("B", 100, 101);
        ed().removeEvents(handles, true);
        if (batch == 6) {
            // Nothing goes before the answer.
            EXPECT_EQ(document->entities.liveCount(), 7u);
            answer(0);
        }
        EXPECT_EQ(document->entities.liveCount(), 1u) << batch;
        ed().removeEvents({document->entitiesByTime().front().handle}, true);
        EXPECT_EQ(document->entities.liveCount(), 0u);
        EXPECT_TRUE(ed().timeline().allEntities().empty());
    }
}

TEST_F(BottomBarEditing, RemovingTheLastEventOfATagDropsItsRowAndRunningRecord) {
    const EntityHandle a1 = add("A", 1, 2);
    const EntityHandle a2 = add("A", 3, 4);
    const EntityHandle b = add("B", 5, 6);
    ed().removeEvent(a1);
    EXPECT_EQ(document->tagOrder, (std::vector<Uuid>{tags["A"], tags["B"]}));
    ed().removeEvent(a2);
    EXPECT_EQ(document->tagOrder, (std::vector<Uuid>{tags["B"]}));
    EXPECT_FALSE(document->entities.isValid(a2));

    // The freed last slot comes back with a higher generation; the old handle stays stale.
    ed().removeEvent(b);
    const EntityHandle again = add("B", 7, 8);
    EXPECT_EQ(again.index, 0u);
    EXPECT_GT(again.generation, b.generation);
    EXPECT_FALSE(document->entities.isValid(b));
}

TEST_F(BottomBarEditing, RemovingARunningEventDropsItsRecord) {
    db::TagData record;
    record.name = "Cont";
    record.uuid = Uuid::random();
    record.cm = true;
    ASSERT_TRUE(workspace::tagSave(ws(), record));
    at(3.0f);
    ed().tagActivateChain({record.id->value, {}, {}, {}, {}, {}, 0});
    ASSERT_EQ(ed().runningTags().size(), 1u);
    ed().removeEvent(ed().runningTags().front().handle);
    EXPECT_TRUE(ed().runningTags().empty());
    EXPECT_EQ(document->entities.liveCount(), 0u);
}

TEST_F(BottomBarEditing, SynchroniseMovesEveryEvent) {
    const EntityHandle chosen = add("A", 12, 13);
    const EntityHandle other = add("B", 20, 25);
    select({chosen});
    at(10.0f);
    ed().synchronizeToEvent(chosen);
    EXPECT_FLOAT_EQ(document->entities.find(chosen)->timeStart, 10.0f);
    EXPECT_FLOAT_EQ(document->entities.find(other)->timeStart, 18.0f);
    EXPECT_FLOAT_EQ(document->entities.find(other)->timeEnd, 23.0f);
}

TEST_F(BottomBarEditing, ClipboardPastesAtTheCursorWithoutComments) {
    const EntityHandle a = add("A", 10, 11);
    const EntityHandle b = add("B", 12, 14);
    document->entities.find(a)->commentId = document->addComment("well played");
    select({a});
    ed().copyEvents();
    select({a, b});
    ed().copyEvents();
    EXPECT_EQ(ed().clipboardSize(), 2u);
    at(50.0f);
    ed().pasteAtCurrentTime();
    std::vector<tagging_data::EntityRef> pasted;
    for (const tagging_data::EntityRef& ref : document->entitiesByTime())
        if (ref.entity->timeStart >= 50.0f) pasted.push_back(ref);
    ASSERT_EQ(pasted.size(), 2u);
    EXPECT_FLOAT_EQ(pasted[0].entity->timeStart, 50.0f);
    EXPECT_FLOAT_EQ(pasted[1].entity->timeStart, 52.0f);
    EXPECT_FLOAT_EQ(pasted[1].entity->timeEnd, 54.0f);
    EXPECT_EQ(pasted[0].entity->tag, tags["A"]);
    EXPECT_FALSE(pasted[0].entity->commentId.has_value());
    EXPECT_TRUE(document->entities.find(a)->commentId.has_value());

    // Copying with nothing selected empties the clipboard.
    ed().deselectAll();
    ed().copyEvents();
    EXPECT_EQ(ed().clipboardSize(), 0u);
}

TEST_F(BottomBarEditing, ManualGestureGrowsAndHandsTheLastRange) {
    using categories::tagging::ManualTagOwnerKey;
    categories::tagging::ManualTagGesture& gesture = ed().manualGesture();
    at(10.0f);
    gesture.start(ed());
    TimelineEntity* placeholder = ed().timeline().entityByOwner(ManualTagOwnerKey);
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(ed().timeline().entityLabel(placeholder), program->translate("NEW_TAG"));
    EXPECT_FLOAT_EQ(placeholder->start, 10.0f);
    EXPECT_FLOAT_EQ(placeholder->end, 10.1f);
    // A second start changes nothing.
    at(11.0f);
    gesture.start(ed());
    EXPECT_FLOAT_EQ(gesture.startTime(), 10.0f);

    at(14.0f);
    ed().extendRunningEvents();
    EXPECT_FLOAT_EQ(placeholder->start, 10.0f);
    EXPECT_FLOAT_EQ(placeholder->end, 14.0f);
    // The position jumps after the last frame: the range still ends where the frame left it.
    at(30.0f);
    gesture.finish(ed());
    ASSERT_TRUE(ed().lastDescribeRequest().has_value());
    const auto range = *ed().lastDescribeRequest()->timeRange;
    EXPECT_FLOAT_EQ(range.first, 10.0f);
    EXPECT_FLOAT_EQ(range.second, 14.0f);
    EXPECT_TRUE(ed().lastDescribeRequest()->force);
    EXPECT_EQ(ed().timeline().entityByOwner(ManualTagOwnerKey), nullptr);
    EXPECT_TRUE(document->entities.liveCount() == 0u);
}

TEST(RowHeaderLook, NameColourAndPointSize) {
    using categories::tagging::rowHeaderTextColor;
    EXPECT_EQ(rowHeaderTextColor({1, 1, 0}), (Vec4f{0, 0, 0, 1}));
    EXPECT_EQ(rowHeaderTextColor({0, 0, 0.5f}), (Vec4f{1, 1, 1, 1}));
    EXPECT_EQ(rowHeaderTextColor({0.5f, 0.5f, 0.5f}), (Vec4f{1, 1, 1, 1}));
    EXPECT_EQ(categories::tagging::rowHeaderPointSize(30), 14u);
    EXPECT_EQ(categories::tagging::rowHeaderPointSize(12), 8u);
}

TEST(CutOverlay, OneKeyGivesOneSegmentAndOneBoundary) {
    const std::map<float, Vec3f> cuts = {{10.0f, Vec3f{1, 0, 0}}};
    const auto rects = categories::tagging::cutOverlayRects(cuts, [](float seconds) { return seconds * 10.0f; });
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_FLOAT_EQ(rects[0].x0, 0.0f);
    EXPECT_FLOAT_EQ(rects[0].x1, 100.0f);
    EXPECT_EQ(rects[0].color, (Vec4f{1, 0, 0, 0.5f}));
    EXPECT_FLOAT_EQ(rects[1].x1 - rects[1].x0, 2.0f);
    EXPECT_EQ(rects[1].color, (Vec4f{1, 1, 1, 0.25f}));
    EXPECT_TRUE(categories::tagging::cutOverlayRects(std::map<float, Vec3f>{}, [](float s) { return s; }).empty());
}

TEST_F(BottomBarEditing, RowHeadersCountToggleAndRemoveAll) {
    tag("Yellow", {1, 1, 0});
    tag("Empty", {0, 0, 0.5f});
    for (int i = 0; i < 6; ++i) add("Yellow", float(i) * 2, float(i) * 2 + 1);
    bar().rebuildTracksView();
    frames(3);
    Shared<gui::Widget> yellow = bar().rowHeaderOf(tagIdOf("Yellow"));
    ASSERT_NE(yellow, nullptr);
    const u32 built = bar().rowHeadersBuilt();
    // Asking again for a built row builds nothing; the tag without events has a row of its own.
    Shared<gui::Widget> cell = gui::makeChild<gui::Empty>(*program->guiRoot());
    bar().makeRowHeader(0, *cell);
    EXPECT_EQ(bar().rowHeadersBuilt(), built);
    bar().makeRowHeader(1, *cell);
    EXPECT_EQ(bar().rowHeadersBuilt(), built + 1);
    ASSERT_NE(bar().rowHeaderOf(tagIdOf("Empty")), nullptr);
    auto texts = [](const Shared<gui::Widget>& band) {
        std::vector<std::string> out;
        std::function<void(gui::Widget&)> walk = [&](gui::Widget& w) {
            if (auto* text = dynamic_cast<gui::Text*>(&w)) out.push_back(std::string(text->getText()));
            for (const Shared<gui::Widget>& child : w.children) walk(*child);
        };
        walk(*band);
        return out;
    };
    EXPECT_EQ(texts(yellow), (std::vector<std::string>{"6", "Yellow"}));
    EXPECT_EQ(texts(bar().rowHeaderOf(tagIdOf("Empty"))), (std::vector<std::string>{"0", "Empty"}));
    cell->removeFromParent();

    // The left button toggles the tag's events.
    bar().onRowHeaderMouse(0, 1);
    EXPECT_EQ(ed().selectedEventHandles().size(), 6u);
    bar().onRowHeaderMouse(0, 1);
    EXPECT_TRUE(ed().selectedEventHandles().empty());

    // Removing all of the type asks (six events), and undo brings the row back.
    clockMs += 5000;
    bar().onRowMenuChoice(tagIdOf("Yellow"), 2);
    EXPECT_EQ(document->entities.liveCount(), 6u);
    answer(0);
    EXPECT_EQ(document->entities.liveCount(), 0u);
    clockMs += 5000;
    ASSERT_TRUE(ed().undo());
    EXPECT_EQ(document->entities.liveCount(), 6u);
}

TEST_F(BottomBarEditing, MovesWithinASecondShareOneUndoStep) {
    const EntityHandle handle = add("A", 10, 11);
    TimelineEntity* entity = ed().eventIndex().entityOf(handle);
    ASSERT_NE(entity, nullptr);
    const std::size_t before = ed().core().history().size();
    struct Move {
        u64 atMs;
        float start;
        std::size_t snapshots;
    };
    for (const Move& move : {Move{0, 12, 1}, Move{600, 13, 1}, Move{1200, 14, 1}, Move{2300, 15, 2}}) {
        clockMs = 200000 + move.atMs;
        ed().timeline().setEntityRange({entity, move.start, move.start + 1, false, true, nullptr, false});
        EXPECT_FLOAT_EQ(document->entities.find(handle)->timeStart, move.start);
        EXPECT_EQ(ed().core().history().size() - before, move.snapshots) << move.atMs;
    }
    // The end of the drag hands the event to the next update.
    ed().tick();
    ASSERT_TRUE(ed().changedEvents().empty());
    ed().timeline().onEntityDragged.emit(entity);
    EXPECT_TRUE(ed().changedEvents().contains(handle));
}

TEST_F(BottomBarEditing, ReopeningWithoutAClipStartsAtZero) {
    at(7.0f);
    bar().setCursor(7.0f);
    openEditor();
    ASSERT_TRUE(ws().taggingState().lastTime.has_value());
    EXPECT_NEAR(*ws().taggingState().lastTime, 7.0f, 0.05f);
    EXPECT_FLOAT_EQ(ed().currentTime(), 0.0f);
}

}  // namespace

namespace {

TEST_F(BottomBarEditing, DetachTwiceReturnsToTheBottomPanel) {
    add("A", 1, 2);
    ed().placeBottomBar(true);
    frames(2);
    ASSERT_NE(ed().bottomBarWindow(), nullptr);
    ASSERT_NE(ed().bottomBar(), nullptr);
    EXPECT_TRUE(bar().isDetached());
    ed().placeBottomBar(false);
    frames(2);
    EXPECT_EQ(ed().bottomBarWindow(), nullptr);
    ASSERT_NE(ed().bottomBar(), nullptr);
    EXPECT_FALSE(bar().isDetached());
    // Every event still has its one bar.
    EXPECT_EQ(ed().timeline().allEntities().size(), 1u);
}

TEST_F(BottomBarEditing, ManualModeDoesNotDetach) {
    editor.reset();
    categories::tagging::TaggingEditorOptions options;
    options.tagging = document;
    options.mode = categories::tagging::TaggingMode::manual;
    editor = std::make_unique<TaggingEditorPimpl>(*program, ws(), std::move(options));
    categories::tagging::TaggingEditorBottom* before = ed().bottomBar();
    ed().placeBottomBar(true);
    EXPECT_EQ(ed().bottomBarWindow(), nullptr);
    EXPECT_EQ(ed().bottomBar(), before);
}

}  // namespace

namespace {

TEST_F(BottomBarEditing, SyncWithAnUnchangedTimeStillStretchesRunningEvents) {
    db::TagData record;
    record.name = "Cont";
    record.uuid = Uuid::random();
    record.cm = true;
    ASSERT_TRUE(workspace::tagSave(ws(), record));
    at(3.0f);
    ed().tagActivateChain({record.id->value, {}, {}, {}, {}, {}, 0});
    ASSERT_EQ(ed().runningTags().size(), 1u);
    const EntityHandle running = ed().runningTags().front().handle;
    at(5.0f);
    bar().syncTime(0);
    EXPECT_FLOAT_EQ(ed().currentTime(), 5.0f);
    EXPECT_FLOAT_EQ(document->entities.find(running)->timeEnd, 5.0f);
}

}  // namespace

namespace {

// The bar's buttons in the layout's order: settings, detach, select all, cut detection, previous
// and next cut (the row height control's buttons follow).
std::vector<gui::Button*> barButtons(gui::Widget& root) {
    std::vector<gui::Button*> found;
    std::function<void(gui::Widget&)> walk = [&](gui::Widget& widget) {
        if (auto* button = dynamic_cast<gui::Button*>(&widget)) found.push_back(button);
        for (const Shared<gui::Widget>& child : widget.children) walk(*child);
    };
    walk(root);
    return found;
}

TEST_F(BottomBarEditing, SettingsButtonOpensTheTaggingPreferences) {
    std::vector<i32> opened;
    app::registerPreferencesWindow([&](app::Program&, i32 tab, uniqptr<app::PreferencesWindow>&) { opened.push_back(tab); });
    const std::vector<gui::Button*> buttons = barButtons(*program->bottomPanel());
    ASSERT_GE(buttons.size(), 6u);
    buttons[0]->click();
    frames(2);
    app::registerPreferencesWindow({});
    EXPECT_EQ(opened, (std::vector<i32>{categories::tagging::TaggingPreferencesTab}));

    // The cut detection on a tagging without footage says so and changes nothing.
    buttons[3]->click();
    frames(3);
    EXPECT_EQ(count(gui::NotificationTitle::ERROR), 1u);
    EXPECT_TRUE(document->autocut.cells.empty());
}

TEST_F(BottomBarEditing, DoubleClickDescribesOrLeavesStaleEventsAlone) {
    const EntityHandle handle = add("A", 4, 6);
    TimelineEntity* entity = ed().eventIndex().entityOf(handle);
    ASSERT_NE(entity, nullptr);
    struct Case {
        bool describe;
        bool requested;
    };
    for (const Case& c : {Case{false, false}, Case{true, true}}) {
        program->settings().tagging_open_td_double_click_TIMELINE = c.describe;
        ed().timeline().onEntityDoubleClicked.emit(entity);
        ASSERT_EQ(ed().lastDescribeRequest().has_value(), c.requested) << c.describe;
    }
    EXPECT_EQ(*ed().lastDescribeRequest()->event, handle);

    // The event menu opens on the bar (its targets light up).
    ed().timeline().onEntityRightClicked.emit(entity);
    EXPECT_NE(ed().timeline().highlightOf(entity), nullptr);

    // A bar whose event went: nothing.
    const u64 owner = entity->owner();
    TimelineEntity* orphan = ed().timeline().getOrCreateEntity(owner + 1000);
    ed().timeline().onEntityDoubleClicked.emit(orphan);
    ed().timeline().onEntityRightClicked.emit(orphan);
    EXPECT_EQ(*ed().lastDescribeRequest()->event, handle);
    EXPECT_EQ(ed().timeline().highlightOf(orphan), nullptr);
}

TEST_F(BottomBarEditing, ViewPlaybackTakesThePlayersControls) {
    TimelineView& view = *bar().view();
    ASSERT_FALSE(bar().scrubbing());
    view.playingSignal.emit(true);
    EXPECT_TRUE(bar().scrubbing());
    EXPECT_FALSE(ed().lockVideoPlayer()->isPlaying());
    EXPECT_EQ(ed().timeline().options().cursorFollowsResize, 0);
    view.playingSignal.emit(false);
    EXPECT_FALSE(bar().scrubbing());
    EXPECT_EQ(ed().timeline().options().cursorFollowsResize, 1);
}

// A stream recording into the tagging's media (none on both sides here).
class FixedStream : public StreamingVideo {
public:
    FixedStream(Workspace& workspace, float seconds) : StreamingVideo(workspace) { setFixedDuration(seconds); }
};

TEST_F(BottomBarEditing, LiveRecordingSetsTheTimelineLength) {
    TimelineView& view = *bar().view();
    view.setFallbackFps(25.0f);
    view.setFallbackFrameCount(100);
    bar().setCursor(2.0f);
    const u32 cursor = view.currentFrame();

    // Another media's stream changes nothing.
    auto other = std::make_shared<FixedStream>(ws(), 40.0f);
    other->mediaId = MediaID{4242};
    ws().streamingVideos().push_back(other);
    bar().updateLiveLength();
    EXPECT_EQ(view.frameCount(), 100u);

    ws().streamingVideos().push_back(std::make_shared<FixedStream>(ws(), 12.5f));
    bar().updateLiveLength();
    EXPECT_EQ(view.frameCount(), 312u);
    EXPECT_EQ(view.currentFrame(), cursor);

    // The editor looks every sixtieth frame.
    static_cast<FixedStream&>(*ws().streamingVideos().back()).setFixedDuration(20.0f);
    while (ed().tickCount() % 60 != 0) ed().tick();
    ed().tick();
    EXPECT_EQ(view.frameCount(), 500u);
    ws().streamingVideos().clear();
}

TEST_F(BottomBarEditing, KeysOnTheTagRowsJumpBetweenEvents) {
    add("A", 10, 11);
    add("B", 20, 21);
    at(10.1f);
    bar().area()->widget().focus();
    gui::Event next = key("apostrophe");
    EXPECT_TRUE(bar().area()->widget().onEvent(next));
    EXPECT_FLOAT_EQ(now(), 20.0f);
    gui::Event previous = key("semicolon");
    EXPECT_TRUE(bar().area()->widget().onEvent(previous));
    EXPECT_FLOAT_EQ(now(), 10.0f);

    // Typing in an edit box is not for the timeline.
    Shared<gui::EditBox> box = gui::makeChild<gui::EditBox>(*program->guiRoot());
    box->focus();
    EXPECT_FALSE(bar().area()->widget().onEvent(next));
    EXPECT_FLOAT_EQ(now(), 10.0f);
    box->removeFromParent();
}

TEST_F(BottomBarEditing, MarkedRangeCoversItsStretch) {
    using categories::tagging::MarkedRange;
    auto toX = [](float seconds) { return 100.0f + seconds * 10.0f; };
    EXPECT_FALSE(categories::tagging::markedRangeRect(MarkedRange{}, toX).has_value());
    const auto rect = categories::tagging::markedRangeRect(MarkedRange{true, 2.0f, 5.0f}, toX);
    ASSERT_TRUE(rect.has_value());
    EXPECT_FLOAT_EQ(rect->x0, 120.0f);
    EXPECT_FLOAT_EQ(rect->x1, 150.0f);
    EXPECT_EQ(rect->color, (Vec4f{1, 1, 1, 0.25f}));
}

}  // namespace

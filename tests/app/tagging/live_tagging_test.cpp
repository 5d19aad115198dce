// Live tagging in the tagging editor of a program: presses of tags and tag groups at a set play
// time (a tagging without footage, whose time the test sets), their events, running records,
// activation chains and deactivations; the selection and change marks; placement on the
// timeline; and the entities put onto the events just made.

#include "tagging_category_support.h"

#include <map>

#include "cards/timeline/timeline.h"
#include "categories/tagging/tagging_editor_options.h"
#include "gui/popups/notification.h"
#include "workspace/comments.h"
#include "workspace/labels.h"
#include "workspace/players.h"
#include "workspace/tag_groups.h"
#include "workspace/tagging_document/tagging_data.h"
#include "workspace/teams.h"

namespace {

using categories::tagging::AssignKind;
using categories::tagging::InvalidEntityHandle;
using categories::tagging::RunningTag;
using categories::tagging::TagActivation;
using categories::tagging::TaggingEditorPimpl;
using tagging_data::EntityHandle;

struct TagSpec {
    TagSpec(float before, float after, bool continuous = false, std::vector<std::string> activates = {},
            std::vector<std::string> deactivates = {})
        : before(before),
          after(after),
          continuous(continuous),
          activates(std::move(activates)),
          deactivates(std::move(deactivates)) {}

    float before;
    float after;
    bool continuous;
    std::vector<std::string> activates;
    std::vector<std::string> deactivates;
    Vec3f color{0.9f, 0.3f, 0.2f};
};

class LiveTagging : public taggingtest::TaggingProgram {
protected:
    void SetUp() override {
        TaggingProgram::SetUp();
        if (HasFatalFailure()) return;
        program->guiRoot()->onNotification->subscribe(
            scope, [this](gui::NotificationTitle title, bool) { notifications.push_back(title); });
        openEditor();
    }
    void TearDown() override {
        editor.reset();
        TaggingProgram::TearDown();
    }

    // A fresh tagging without footage in a fresh editor.
    void openEditor() {
        editor.reset();
        document = std::make_shared<db::TaggingData>();
        categories::tagging::TaggingEditorOptions options;
        options.tagging = document;
        editor = std::make_unique<TaggingEditorPimpl>(*program, ws(), std::move(options));
        notifications.clear();
    }
    TaggingEditorPimpl& ed() { return *editor; }

    // Tags by name; activation and deactivation lists name tags made before (or the tag itself).
    void makeTags(const std::vector<std::pair<std::string, TagSpec>>& specs) {
        for (const auto& [name, spec] : specs) {
            db::TagData tag;
            tag.name = name;
            tag.uuid = Uuid::random();
            tags[name] = tag;
        }
        for (const auto& [name, spec] : specs) {
            db::TagData& tag = tags[name];
            tag.time_before = spec.before;
            tag.time_after = spec.after;
            tag.cm = spec.continuous;
            tag.color = {spec.color.x, spec.color.y, spec.color.z};
            for (const std::string& other : spec.activates) tag.activation_tags.push_back(tags.at(other).uuid);
            for (const std::string& other : spec.deactivates) tag.deactivation_tags.push_back(tags.at(other).uuid);
            ASSERT_TRUE(workspace::tagSave(ws(), tag));
        }
    }
    i64 tagId(const std::string& name) { return tags.at(name).id->value; }
    const Uuid& tagUuid(const std::string& name) { return tags.at(name).uuid; }
    std::string nameOf(const Uuid& tag) {
        for (const auto& [name, record] : tags)
            if (record.uuid == tag) return name;
        return "?";
    }

    void press(const std::string& name, Optional<u8> key = {}) {
        ed().clearRecentlyCreated();
        ed().tagActivateChain({tagId(name), key, {}, {}, {}, {}, 0});
    }
    void at(float seconds) { ed().core().setCurrentTime(seconds); }

    // The document's events in the order they were made.
    std::vector<std::pair<EntityHandle, tagging_data::TagEntity*>> events() {
        std::vector<std::pair<EntityHandle, tagging_data::TagEntity*>> out;
        document->entities.forEach(
            [&](EntityHandle handle, tagging_data::TagEntity& event) { out.emplace_back(handle, &event); });
        std::sort(out.begin(), out.end(),
                  [](const auto& a, const auto& b) { return a.first.generation < b.first.generation; });
        return out;
    }
    std::vector<std::string> eventNames() {
        std::vector<std::string> names;
        for (const auto& [handle, event] : events()) names.push_back(nameOf(event->tag));
        return names;
    }
    std::pair<float, float> rangeOf(EntityHandle handle) {
        const tagging_data::TagEntity* event = document->entities.find(handle);
        return event ? std::pair{event->timeStart, event->timeEnd} : std::pair{-1.0f, -1.0f};
    }
    std::size_t count(gui::NotificationTitle title) {
        return static_cast<std::size_t>(std::count(notifications.begin(), notifications.end(), title));
    }

    WatcherMaster scope;
    std::map<std::string, db::TagData> tags;
    std::vector<gui::NotificationTitle> notifications;
    Shared<db::TaggingData> document;
    uniqptr<TaggingEditorPimpl> editor;
};

TEST_F(LiveTagging, ActivationTable) {
    makeTags({{"Hold", {5, 10}},
              {"Cont", {0, 0, true}},
              {"A", {1, 1}},
              {"B", {1, 1, false, {"A"}}},
              {"Self", {1, 1}},
              {"Y", {0, 0, true}},
              {"HeldY", {2, 2}},
              {"X", {1, 1, false, {"Hold"}, {"Y", "HeldY"}}},
              {"Starter", {1, 1, false, {"Cont"}}}});
    // Loops need the uuids of tags saved after them.
    tags["A"].activation_tags = {tagUuid("B")};
    tags["Self"].activation_tags = {tagUuid("Self")};
    ASSERT_TRUE(workspace::tagSave(ws(), tags["A"]));
    ASSERT_TRUE(workspace::tagSave(ws(), tags["Self"]));

    struct Case {
        const char* what;
        std::function<void()> run;
    };
    const std::vector<Case> cases{
        {"a hold tag at 100 spans 95..110 with one hold record, ended by its key's release",
         [&] {
             at(100);
             press("Hold", u8{7});
             ASSERT_EQ(events().size(), 1u);
             EXPECT_EQ(rangeOf(events()[0].first), (std::pair{95.0f, 110.0f}));
             ASSERT_EQ(ed().runningTags().size(), 1u);
             EXPECT_FALSE(ed().runningTags()[0].continuous);
             EXPECT_EQ(ed().runningTags()[0].name, "Hold");
             ed().endHoldRecordsOfKey(7);
             EXPECT_TRUE(ed().runningTags().empty());
             EXPECT_EQ(rangeOf(events()[0].first), (std::pair{95.0f, 110.0f}));
         }},
        {"a continuous tag at 100 spans 100..100 until a second press at 130 ends it",
         [&] {
             at(100);
             press("Cont", u8{9});
             ASSERT_EQ(ed().runningTags().size(), 1u);
             EXPECT_TRUE(ed().runningTags()[0].continuous);
             EXPECT_EQ(ed().runningTags()[0].continuousTag, Optional<Uuid>(tagUuid("Cont")));
             EXPECT_EQ(rangeOf(events()[0].first), (std::pair{100.0f, 100.0f}));
             ed().endHoldRecordsOfKey(9);
             EXPECT_EQ(ed().runningTags().size(), 1u) << "a release leaves a continuous tag running";
             at(130);
             press("Cont");
             EXPECT_EQ(events().size(), 1u) << "the second press creates nothing";
             EXPECT_TRUE(ed().runningTags().empty());
             EXPECT_EQ(rangeOf(events()[0].first), (std::pair{100.0f, 130.0f}));
         }},
        {"a loop A -> B -> A makes A, B, A, B and refuses the fifth level once",
         [&] {
             press("A");
             EXPECT_EQ(eventNames(), (std::vector<std::string>{"A", "B", "A", "B"}));
             EXPECT_EQ(count(gui::NotificationTitle::ERROR), 1u);
             EXPECT_TRUE(ed().runningTags().size() == 1u && ed().runningTags()[0].handle == events()[0].first)
                 << "chained hold tags end at once; the pressed one's record stays";
         }},
        {"a tag activating itself makes four events of itself",
         [&] {
             press("Self");
             EXPECT_EQ(eventNames(), (std::vector<std::string>(4, "Self")));
             EXPECT_EQ(count(gui::NotificationTitle::ERROR), 1u);
         }},
        {"a chain does not touch a running continuous tag",
         [&] {
             at(10);
             press("Cont");
             at(20);
             press("Starter");
             EXPECT_EQ(eventNames(), (std::vector<std::string>{"Cont", "Starter"}));
             EXPECT_TRUE(ed().hasContinuousRecordOfTag(tagUuid("Cont")));
             EXPECT_EQ(rangeOf(events()[0].first), (std::pair{10.0f, 10.0f}));
         }},
        {"X ends a running continuous Y after its chain ran, and leaves a held Y",
         [&] {
             at(10);
             press("Y");
             press("HeldY", u8{4});
             at(20);
             press("X");
             EXPECT_EQ(eventNames(), (std::vector<std::string>{"Y", "HeldY", "X", "Hold"}));
             EXPECT_FALSE(ed().hasContinuousRecordOfTag(tagUuid("Y")));
             EXPECT_EQ(rangeOf(events()[0].first), (std::pair{10.0f, 20.0f}));
             std::vector<std::string> running;
             for (const RunningTag& record : ed().runningTags()) running.push_back(record.name);
             EXPECT_EQ(running, (std::vector<std::string>{"HeldY", "X"}));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openEditor();
        c.run();
    }
}

TEST_F(LiveTagging, GroupsAndAssignedEntities) {
    makeTags({{"Shot", {1, 1}}, {"Pass", {1, 1}}, {"Cross", {1, 1}}, {"Chain", {2, 2, false, {"Pass", "Cross"}}}});
    db::PlayerData player;
    player.name = "Ann";
    ASSERT_TRUE(workspace::playerSave(ws(), player));
    std::vector<db::LabelData> labels(2);
    labels[0].name = "far post";
    labels[1].name = "header";
    for (db::LabelData& label : labels) ASSERT_TRUE(workspace::labelSave(ws(), label));
    std::vector<db::TeamData> teams(2);
    teams[0].name = "Home";
    teams[1].name = "Away";
    for (db::TeamData& team : teams) ASSERT_TRUE(workspace::teamSave(ws(), team));
    db::TagGroupData group;
    group.name = "Attack";
    group.entries = {{TagGroupEntryType::player, player.uuid},   {TagGroupEntryType::label, labels[0].uuid},
                     {TagGroupEntryType::tag, tagUuid("Shot")},  {TagGroupEntryType::team, teams[0].uuid},
                     {TagGroupEntryType::label, labels[1].uuid}, {TagGroupEntryType::tag, tagUuid("Pass")},
                     {TagGroupEntryType::team, teams[1].uuid},   {TagGroupEntryType::tag, tagUuid("Cross")}};
    ASSERT_TRUE(workspace::tagGroupSave(ws(), group));

    // A group: each tag with the group's player, both labels and the last team.
    at(30);
    EXPECT_EQ(ed().tagActivateGroup(group.id->value, u8{3}).size(), group.entries.size());
    ASSERT_EQ(eventNames(), (std::vector<std::string>{"Shot", "Pass", "Cross"}));
    for (const auto& [handle, event] : events()) {
        EXPECT_EQ(event->players, std::vector<Uuid>{player.uuid});
        EXPECT_EQ(event->labels, (std::vector<tagging_data::LabelRef>{{labels[0].uuid, ""}, {labels[1].uuid, ""}}));
        EXPECT_EQ(event->team, Optional<Uuid>(teams[1].uuid));
    }
    EXPECT_EQ(ed().runningTags().size(), 3u);
    ed().endHoldRecordsOfSource(group.id->value);
    EXPECT_TRUE(ed().runningTags().empty()) << "the group's release ends its hold records";

    // A player pressed after a chain reaches every event of the chain, and only those.
    openEditor();
    at(40);
    press("Shot");
    press("Chain");
    ed().tagAssignEntity(player.id->value, static_cast<u8>(AssignKind::player));
    std::vector<std::size_t> withPlayer;
    for (const auto& [handle, event] : events()) withPlayer.push_back(event->players.size());
    EXPECT_EQ(withPlayer, (std::vector<std::size_t>{0, 1, 1, 1}));
    // Pressing a label twice keeps one entry of it.
    ed().tagAssignEntity(labels[0].id->value, static_cast<u8>(AssignKind::label));
    ed().tagAssignEntity(labels[0].id->value, static_cast<u8>(AssignKind::label));
    EXPECT_EQ(events()[1].second->labels.size(), 1u);
    // A comment goes into the tagging's comment table once.
    db::CommentData comment;
    comment.text = "late run";
    ASSERT_TRUE(workspace::commentSave(ws(), comment));
    ed().tagAssignEntity(comment.id->value, static_cast<u8>(AssignKind::comment));
    EXPECT_EQ(document->comments.size(), 1u);
    EXPECT_EQ(events()[3].second->commentId, events()[1].second->commentId);

    // Nothing made and nothing selected: a hint, no change.
    ed().clearRecentlyCreated();
    notifications.clear();
    ed().tagAssignEntity(teams[0].id->value, static_cast<u8>(AssignKind::team));
    EXPECT_EQ(count(gui::NotificationTitle::INFO), 1u) << "TAGGING.CREATE_TAG_FIRST";
    for (const auto& [handle, event] : events()) EXPECT_FALSE(event->team.has_value());

    // An unknown player of a press creates nothing, and says so.
    notifications.clear();
    ed().tagActivateChain({tagId("Shot"), {}, {}, {player.id->value + 1000}, {}, {}, 0});
    EXPECT_EQ(events().size(), 4u);
    EXPECT_EQ(count(gui::NotificationTitle::ERROR), 1u);
    EXPECT_EQ(ed().runningTags().size(), 2u) << "the Shot and Chain records only";
}

TEST_F(LiveTagging, SelectionAndChangeMarks) {
    makeTags({{"Shot", {1, 1}}, {"Pass", {1, 1}}});
    program->settings().tagging_editor_fixed_row_index = true;
    document->tagOrder = {tagUuid("Shot"), tagUuid("Pass")};
    at(10);
    press("Shot");
    at(20);
    press("Pass");
    at(30);
    press("Pass");
    const auto made = events();
    ed().tick();
    ASSERT_TRUE(ed().changedEvents().empty());

    // Marking twice keeps one entry and redraws once; a removed event marks nothing.
    const u32 redraws = ed().redrawRequests();
    ed().markEventChanged(made[0].first);
    ed().markEventChanged(made[0].first);
    EXPECT_EQ(ed().changedEvents().size(), 1u);
    EXPECT_EQ(ed().redrawRequests(), redraws + 1);
    ed().removeEvent(made[1].first);
    ed().markEventChanged(made[1].first);
    EXPECT_EQ(ed().changedEvents().size(), 1u);
    ed().tick();

    // The selection in the timeline's order: Shot's row first, whatever the order of selecting.
    at(40);
    press("Pass");
    const auto now = events();
    ed().setInstanceSelected(now.back().first, true);
    ed().setInstanceSelected(made[2].first, true);
    ed().setInstanceSelected(made[0].first, true);
    EXPECT_EQ(ed().selectedEventHandles(), (std::vector<EntityHandle>{made[0].first, made[2].first, now.back().first}));
    ed().tick();

    // Deselecting three bars puts one reset marker; with nothing selected it reports false.
    EXPECT_TRUE(ed().deselectAll());
    EXPECT_EQ(ed().changedEvents().size(), 1u);
    EXPECT_EQ(*ed().changedEvents().begin(), InvalidEntityHandle);
    ed().tick();
    EXPECT_FALSE(ed().deselectAll());
    EXPECT_TRUE(ed().changedEvents().empty());
    EXPECT_EQ(ed().selectAll(), 3u);
    EXPECT_EQ(ed().selectAll(), 0u);
}

TEST_F(LiveTagging, PlacementOnTheTimeline) {
    makeTags({{"Shot", {1, 1}}, {"Pass", {1, 1}}, {"Cont", {0, 0, true}}});
    tags["Shot"].color = {1.0f, 0.0f, 0.0f};
    ASSERT_TRUE(workspace::tagSave(ws(), tags["Shot"]));
    program->settings().tagging_editor_fixed_row_index = true;
    document->tagOrder = {tagUuid("Pass"), tagUuid("Shot")};

    at(10);
    press("Shot");
    const EntityHandle shot = events()[0].first;
    TimelineEntity* bar = ed().eventIndex().entityOf(shot);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(ed().timeline().entityLabel(bar), "Shot") << "no comment: no suffix";
    EXPECT_EQ(bar->color, (Vec3f{1.0f, 0.0f, 0.0f}));
    EXPECT_EQ(ed().timeline().trackIndex(bar->track), 1u) << "Pass has the first row";

    // A comment in the tagging's table gives the suffix; an id missing from it gives none.
    document->entities.find(shot)->commentId = document->addComment("late");
    ed().placeEvent(shot, true);
    EXPECT_EQ(ed().timeline().entityLabel(bar), "Shot - late");
    document->entities.find(shot)->commentId = 77;
    ed().placeEvent(shot, true);
    EXPECT_EQ(ed().timeline().entityLabel(bar), "Shot");
    // Without captions the text and colour stay.
    ed().placeEvent(shot, false);
    EXPECT_EQ(ed().timeline().entityLabel(bar), "Shot");

    // A tag saved after the rows were read has no row yet: its bar goes to row 0.
    tagging_data::TagEntity late;
    late.tag = Uuid::random();
    late.timeStart = 50;
    late.timeEnd = 51;
    const EntityHandle lateEvent = document->addEntity(late);
    EXPECT_EQ(ed().tagRows().size(), 2u);
    db::TagData lateTag;
    lateTag.name = "Late";
    lateTag.uuid = late.tag;
    ASSERT_TRUE(workspace::tagSave(ws(), lateTag));
    ASSERT_NE(ed().placeEvent(lateEvent, true), nullptr);
    EXPECT_EQ(ed().timeline().trackIndex(ed().eventIndex().entityOf(lateEvent)->track), 0u);

    // Running events grow with the play position and never shrink.
    at(100);
    press("Cont");
    const EntityHandle running = events().back().first;
    at(120);
    ed().extendRunningEvents();
    EXPECT_EQ(rangeOf(running), (std::pair{100.0f, 120.0f}));
    at(110);
    ed().extendRunningEvents();
    EXPECT_EQ(rangeOf(running), (std::pair{100.0f, 120.0f}));

    // A key release ends the hold records of every tag it started, also those of other keys.
    openEditor();
    press("Shot", u8{7});
    press("Shot", u8{8});
    press("Pass", u8{8});
    ed().endHoldRecordsOfKey(7);
    ASSERT_EQ(ed().runningTags().size(), 1u);
    EXPECT_EQ(ed().runningTags()[0].name, "Pass");
    EXPECT_EQ(ed().lastDescribeRequest()->event, Optional<EntityHandle>(events()[1].first))
        << "each ended hold event is offered to the describe window";
}

TEST_F(LiveTagging, FreeRowsFillFromTheTop) {
    makeTags({{"Shot", {2, 3}}, {"Pass", {1, 1}}});
    program->settings().tagging_editor_fixed_row_index = false;
    std::vector<u32> rows;
    for (const auto& [time, name] : std::vector<std::pair<float, std::string>>{{2, "Shot"}, {5, "Shot"}, {8, "Pass"}}) {
        at(time);
        press(name);
        rows.push_back(ed().timeline().trackIndex(ed().eventIndex().entityOf(events().back().first)->track));
    }
    // 0..5, 3..8 (overlaps the first), 7..9 (room again in the first row).
    EXPECT_EQ(rows, (std::vector<u32>{0, 1, 0}));
}

TEST_F(LiveTagging, TagRowRemovalAndTagReload) {
    makeTags({{"Shot", {1, 1}}, {"Pass", {1, 1}}});
    document->tagOrder = {tagUuid("Shot"), tagUuid("Pass"), tagUuid("Shot")};
    ed().removeTagRow(tagUuid("Shot"));
    EXPECT_EQ(document->tagOrder, std::vector<Uuid>{tagUuid("Pass")}) << "every entry of the tag goes";

    // A row header's reload reads the row again; a tag gone from the table gives nothing.
    tags["Shot"].name = "Shot on goal";
    ASSERT_TRUE(workspace::tagSave(ws(), tags["Shot"]));
    const db::TagData* reloaded = ed().entityCache().reloadTag(*tags["Shot"].id);
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(reloaded->name, "Shot on goal");
    EXPECT_EQ(ed().entityCache().name(*tags["Shot"].id), Optional<std::string>("Shot on goal"));
    EXPECT_EQ(ed().entityCache().reloadTag(TagID{9999}), nullptr);
}

TEST_F(LiveTagging, UnknownEntitiesFlashNothing) {
    makeTags({{"Shot", {1, 1}}});
    EXPECT_EQ(ed().flashAddedPlayer(Uuid::random()), nullptr);
    EXPECT_EQ(ed().flashAddedLabel(tagUuid("Shot")), nullptr) << "a tag's uuid is no label";
    EXPECT_EQ(ed().flashAddedComment(CommentID{4242}), nullptr);
    EXPECT_NE(ed().flashAddedTag(tagUuid("Shot")), nullptr);
}

}  // namespace

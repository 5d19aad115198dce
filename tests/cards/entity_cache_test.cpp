// The entity cache: one read per entity until the workspace reports a change, uuid resolution,
// independent caches, and the per-kind answers of its queries.

#include <gtest/gtest.h>

#include "cards/entity_list/entity_cache.h"
#include "cards/entity_list/entity_cache_store.h"
#include "program/key_names.h"
#include "statement_counter.h"
#include "workspace/comments.h"
#include "workspace/entity_cleanup.h"
#include "workspace/entity_test_support.h"
#include "workspace/tagging_document/tagging_data.h"
#include "workspace/taggings.h"

namespace {

using exporter3::EntityKind;
using ws_test::blobLiteral;
using ws_test::filledUuid;

class EntityCacheTest : public ws_test::EntityFixture {
protected:
    TagID addTag(const std::string& name, bool continuous = false) {
        db::TagData tag;
        tag.name = name;
        tag.cm = continuous;
        tag.color = {0.25f, 0.5f, 0.75f};
        tag.description = name + " description";
        workspace::tagSave(*ws, tag);
        return *tag.id;
    }
    TagGroupID addGroup(const std::string& name, TagGroupVariant variant) {
        db::TagGroupData group;
        group.name = name;
        group.variant = variant;
        group.description = name + " notes";
        group.color = {0.1f, 0.2f, 0.3f};
        workspace::tagGroupSave(*ws, group);
        return *group.id;
    }
    static EntityId tagId(TagID id) { return EntityId(std::in_place_index<entity_id_index::Tag>, id); }
    static EntityId kitId(TagGroupID id) { return EntityId(std::in_place_index<entity_id_index::Kit>, id); }
    static EntityId groupId(TagGroupID id) { return EntityId(std::in_place_index<entity_id_index::TagGroup>, id); }
};

// Records, texts and uuids are read once and answered from memory until a changed or removed
// notification; a new row drops nothing.
TEST_F(EntityCacheTest, ReadsEachEntityOnceUntilItChanges) {
    const TagID shot = addTag("Shot");
    EntityCache cache = EntityCache::create(*ws);
    StatementCounter reads(ws->database());

    const db::TagData* first = cache.tags().get(shot);
    ASSERT_NE(first, nullptr);
    EXPECT_GT(reads.take(), 0);
    EXPECT_EQ(cache.tags().get(shot), first) << "the same record object";
    EXPECT_EQ(cache.name(tagId(shot)), "Shot");
    EXPECT_EQ(cache.plainUuidOf(tagId(shot)), first->uuid);
    EXPECT_EQ(cache.color(tagId(shot)), (Vec3f{0.25f, 0.5f, 0.75f}));
    EXPECT_EQ(cache.description(tagId(shot)), "Shot description");
    EXPECT_EQ(reads.take(), 0);

    addTag("Pass");  // created: nothing is dropped
    reads.take();
    EXPECT_EQ(cache.name(tagId(shot)), "Shot");
    EXPECT_EQ(reads.take(), 0);

    db::TagData renamed = *first;  // copied: the save below erases the cached record
    renamed.name = "Shot on goal";
    workspace::tagSave(*ws, renamed);
    reads.take();
    EXPECT_FALSE(cache.tags().holds(shot));
    EXPECT_EQ(cache.name(tagId(shot)), "Shot on goal");
    EXPECT_GT(reads.take(), 0);
    EXPECT_EQ(cache.name(tagId(shot)), "Shot on goal");
    EXPECT_EQ(reads.take(), 0);

    // load reads every time and writes into the object earlier references point at.
    const db::TagData* held = cache.tags().get(shot);
    exec("UPDATE tags SET name='Header' WHERE id=" + std::to_string(shot.value));
    EXPECT_EQ(cache.tags().load(shot), held);
    EXPECT_GT(reads.take(), 0);
    EXPECT_EQ(held->name, "Header");
    EXPECT_EQ(cache.name(tagId(shot)), "Header");

    workspace::tagRemove(*ws, shot);
    reads.take();
    EXPECT_EQ(cache.name(tagId(shot)), std::nullopt);
    EXPECT_GT(reads.take(), 0);
    EXPECT_EQ(cache.tags().get(shot), nullptr) << "a missing row never leaves a default record";
    EXPECT_GT(reads.take(), 0) << "a miss is asked again";
}

TEST_F(EntityCacheTest, FindResolvesTypedUuids) {
    const TagGroupID kit = addGroup("Kit", TagGroupVariant::kit);
    const Uuid kitUuid = *workspace::tagGroupUuidFromId(*ws, kit);
    EntityCache cache = EntityCache::create(*ws);
    StatementCounter reads(ws->database());

    Optional<EntityId> found = cache.find({EntityKind::Kit, kitUuid});
    ASSERT_TRUE(found);
    EXPECT_EQ(found->index(), entity_id_index::TagGroup) << "a kit uuid gives its tag-group id";
    EXPECT_EQ(std::get<entity_id_index::TagGroup>(*found), kit);
    reads.take();
    EXPECT_TRUE(cache.contains({EntityKind::Kit, kitUuid}));
    EXPECT_EQ(reads.take(), 0);

    const Uuid later = filledUuid(0x61);
    const exporter3::EntityUuid laterTag(EntityKind::Tag, later);
    EXPECT_FALSE(cache.find(laterTag));
    EXPECT_FALSE(cache.find(laterTag));
    EXPECT_EQ(reads.take(), 2) << "misses are not remembered";
    exec("INSERT INTO tags (uuid,name) VALUES (" + blobLiteral(later) + ",'Late')");
    found = cache.find(laterTag);
    ASSERT_TRUE(found);
    const TagID lateId = std::get<entity_id_index::Tag>(*found);

    workspace::tagRemove(*ws, lateId);
    EXPECT_EQ(cache.find(laterTag), found) << "a resolution outlives its row";
    EXPECT_EQ(cache.name(*found), std::nullopt);
    EXPECT_FALSE(cache.find({EntityKind::Player, later}));
}

// Each cache keeps its own subscriptions: a change reaches both, a destroyed or moved-from cache
// is never called again (the sanitizer build catches a call into freed memory).
TEST_F(EntityCacheTest, CachesOnOneWorkspaceAreIndependent) {
    const TagID shot = addTag("Shot");
    EntityCache a = EntityCache::create(*ws);
    Optional<EntityCache> b = EntityCache::create(*ws);
    a.tags().get(shot);
    b->tags().get(shot);
    db::TagData tag;
    ASSERT_TRUE(workspace::tagGet(*ws, shot, tag));
    tag.name = "Renamed";
    workspace::tagSave(*ws, tag);
    EXPECT_FALSE(a.tags().holds(shot));
    EXPECT_FALSE(b->tags().holds(shot));

    EXPECT_EQ(b->name(tagId(shot)), "Renamed");
    b.reset();
    tag.name = "Again";
    workspace::tagSave(*ws, tag);
    EXPECT_EQ(a.name(tagId(shot)), "Again") << "the survivor still hears the signal";

    EntityCache moved = std::move(a);
    EXPECT_EQ(a.name(tagId(shot)), std::nullopt) << "a moved-from cache answers nothing";
    { EntityCache gone = std::move(a); }
    tag.name = "Third";
    workspace::tagSave(*ws, tag);
    EXPECT_EQ(moved.name(tagId(shot)), "Third");
}

TEST_F(EntityCacheTest, KindsAnswerFromTheirOwnRows) {
    const TagGroupID kit = addGroup("Kit", TagGroupVariant::kit);
    const TagID continuous = addTag("Hold", true);
    db::PlayerData player;
    player.name = "Nine";
    workspace::playerSave(*ws, player);
    db::CommentData comment;
    comment.text = "Well played";
    workspace::commentSave(*ws, comment);
    db::ReportData report;
    report.name = "Weekly";
    workspace::reportSave(*ws, report);
    db::MatchData match;
    match.name = "Final";
    workspace::matchSave(*ws, match);
    EntityCache cache = EntityCache::create(*ws);
    StatementCounter reads(ws->database());

    // A kit and a tag group of one row: one record, uuids typed by the id.
    const Uuid kitUuid = *cache.plainUuidOf(groupId(kit));
    EXPECT_EQ(cache.uuidOf(kitId(kit)), exporter3::EntityUuid(EntityKind::Kit, kitUuid));
    EXPECT_EQ(cache.uuidOf(groupId(kit)), exporter3::EntityUuid(EntityKind::TagGroup, kitUuid));
    EXPECT_EQ(cache.lookup(kitId(kit)), cache.lookup(groupId(kit)));
    EXPECT_EQ(cache.description(kitId(kit)), "Kit notes");
    EXPECT_EQ(cache.color(kitId(kit)), (Vec3f{0.1f, 0.2f, 0.3f}));
    reads.take();
    EXPECT_EQ(cache.icon(kitId(kit)), "icons/container.webp");
    EXPECT_EQ(cache.icon(EntityId(std::in_place_index<entity_id_index::Kit>, TagGroupID{999})), "icons/container.webp");
    EXPECT_EQ(reads.take(), 0) << "only tags read for their icon";

    EXPECT_EQ(cache.icon(tagId(continuous)), "icons/tag_continuous_square.webp");
    db::TagData held = *cache.lookupAs<db::TagData>(tagId(continuous));
    held.cm = false;
    workspace::tagSave(*ws, held);
    EXPECT_EQ(cache.icon(tagId(continuous)), "icons/tag_square.webp");
    EXPECT_EQ(cache.icon(tagId(TagID{999})), "icons/tag_square.webp");

    const EntityId playerId(std::in_place_index<entity_id_index::Player>, *player.id);
    EXPECT_EQ(cache.name(playerId), "Nine");
    EXPECT_EQ(cache.color(playerId), std::nullopt);
    EXPECT_EQ(cache.description(playerId), std::nullopt);
    EXPECT_EQ(cache.avatar({EntityKind::Player, player.uuid}), std::nullopt) << "no picture";
    EXPECT_EQ(cache.avatar({EntityKind::Tag, held.uuid}), std::nullopt);

    const EntityId commentId(std::in_place_index<entity_id_index::Comment>, *comment.id);
    EXPECT_EQ(cache.name(commentId), "Well played") << "a comment is shown by its text";
    ASSERT_NE(cache.lookupAs<db::CommentData>(commentId), nullptr);
    const EntityId reportId(std::in_place_index<entity_id_index::Report>, *report.id);
    ASSERT_NE(cache.lookupAs<db::ReportData>(reportId), nullptr);
    EXPECT_EQ(cache.uuidOf(reportId), exporter3::EntityUuid(EntityKind::Report, report.uuid));

    const EntityId matchId(std::in_place_index<entity_id_index::Match>, *match.id);
    EXPECT_EQ(cache.name(matchId), "Final");
    EXPECT_EQ(cache.uuidOf(matchId), std::nullopt) << "matches have no typed uuid";
}

TEST_F(EntityCacheTest, ShortcutTextsAreRememberedPerShortcut) {
    // The program names its keys at start, and a row without a key reads as key 0's name then;
    // named here so that the answer does not depend on which test ran first.
    initKeyNames();
    db::ShortcutData key;
    key.type = "tag";
    key.shortcut = "k";
    key.mod_ctrl = true;
    ASSERT_TRUE(workspace::shortcutSave(*ws, key));
    const Uuid blank = filledUuid(0x71);
    exec("INSERT INTO shortcuts (uuid,type,shortcut) VALUES (" + blobLiteral(blank) + ",'tag','')");
    db::TagData bound;
    bound.name = "Bound";
    bound.shortcut_uuid = key.uuid;
    workspace::tagSave(*ws, bound);
    db::TagData emptyKey;
    emptyKey.name = "Blank";
    emptyKey.shortcut_uuid = blank;
    workspace::tagSave(*ws, emptyKey);
    const TagID none = addTag("None");
    EntityCache cache = EntityCache::create(*ws);

    const std::string text = workspace::shortcutTextByUuid(*ws, key.uuid);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(cache.shortcutText(tagId(*bound.id)), text);
    EXPECT_EQ(cache.shortcutUuid(tagId(*bound.id)), key.uuid);
    const std::string keyless(getKeyName(0));
    ASSERT_FALSE(keyless.empty());
    for (int i = 0; i < 2; ++i) EXPECT_EQ(cache.shortcutText(tagId(*emptyKey.id)), keyless);
    EXPECT_EQ(cache.shortcutText(tagId(none)), std::nullopt);
    EXPECT_TRUE(cache.shortcutUuid(tagId(none)).isNull());

    // The remembered text is dropped when its row goes, announced while the row still exists.
    exec("UPDATE shortcuts SET shortcut='j' WHERE id=" + std::to_string(key.id->value));
    EXPECT_EQ(cache.shortcutText(tagId(*bound.id)), text) << "remembered";
    workspace::shortcutRemove(*ws, key.uuid);
    exec("INSERT INTO shortcuts (uuid,type,shortcut,mod_shift) VALUES (" + blobLiteral(key.uuid) + ",'tag','k',1)");
    const std::string shifted = workspace::shortcutTextByUuid(*ws, key.uuid);
    ASSERT_NE(shifted, text);
    EXPECT_EQ(cache.shortcutText(tagId(*bound.id)), shifted);
}

TEST_F(EntityCacheTest, TaggingIsShownByItsMediaName) {
    const Uuid media = filledUuid(0x51);
    exec("INSERT INTO media (id,uuid,name,type) VALUES (7," + blobLiteral(media) + ",'Derby.mp4','file')");
    db::TaggingData tagging;
    tagging.name = "own name";
    tagging.mediaUuid = media;
    workspace::taggingSave(*ws, tagging);
    db::TaggingData loose;
    loose.name = "loose";
    workspace::taggingSave(*ws, loose);
    EntityCache cache = EntityCache::create(*ws);
    const EntityId id(std::in_place_index<entity_id_index::Tagging>, *tagging.id);

    EXPECT_EQ(cache.name(id), "Derby.mp4");
    EXPECT_EQ(cache.name(EntityId(std::in_place_index<entity_id_index::Tagging>, *loose.id)), "loose");
    exec("DELETE FROM media WHERE id=7");
    EXPECT_EQ(cache.name(id), "Derby.mp4") << "kept until the tagging is dropped";
    ws->taggingsChanged.emit(*tagging.id, EntityChange::changed);
    EXPECT_EQ(cache.name(id), "own name");
}

// Records that name other entities by uuid ask the cache.
TEST_F(EntityCacheTest, BoardButtonsAndEventLabelsAreNamedThroughTheCache) {
    host.translations["UNNAMED"] = "Unnamed";
    const TagID shot = addTag("Shot");
    db::LabelData label;
    label.name = "Pass";
    workspace::labelSave(*ws, label);
    db::TeamData team;
    team.name = "Reds";
    workspace::teamSave(*ws, team);
    EntityCache cache = EntityCache::create(*ws);

    db::CodingBoardObject button;
    button.teamUuid = team.uuid;
    EXPECT_EQ(button.displayName(cache), "Reds");
    button.tagUuid = *cache.plainUuidOf(tagId(shot));
    EXPECT_EQ(button.displayName(cache), "Shot");
    button.tagUuid = filledUuid(0x21);
    EXPECT_EQ(button.displayName(cache), "Unnamed") << "only the first binding names the button";
    EXPECT_EQ(db::CodingBoardObject{}.displayName(cache), "Unnamed");
    button.name = "Own";
    EXPECT_EQ(button.displayName(cache), "Own");

    const struct {
        tagging_data::LabelRef ref;
        bool highlight;
        Optional<std::string> text;
    } cases[] = {
        {{label.uuid, ""}, true, std::string("Pass")},
        {{label.uuid, "long"}, false, std::string("Pass: long")},
        {{label.uuid, "long"}, true, std::string("Pass: \u00a7#FFE000;long\u00a7#FFFFFF;")},
        {{button.tagUuid, "a tag, not a label"}, false, {}},
        {{Uuid{}, ""}, false, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(formatTagLabel(c.ref, cache, c.highlight), c.text) << c.ref.metadata;
}

}  // namespace

// The actions search on two taggings (one with an attached camera angle): chips of one kind are
// alternatives and kinds are all required, every label of the grid is required, the comment text
// is found caseless, each event yields one result per camera angle in tagging and event order,
// media chips choose the taggings, an event of a deleted tag yields nothing, and the documents
// are kept between searches until the workspace reports a change.

#include <gtest/gtest.h>

#include "cards/entity_list/entity_cache.h"
#include "categories/actions/actions_search.h"
#include "categories/actions/tagging_documents.h"
#include "clip/io/probe_streams.h"
#include "support/actions_fixture.h"
#include "workspace/entity_test_support.h"
#include "workspace/tagging_document/tagging_data.h"

namespace {

class ActionsSearch : public ws_test::EntityFixture {
protected:
    void SetUp() override {
        host.streamProbe = [](std::string_view path) { return clip::io::probeStreams(path); };
        EntityFixture::SetUp();
        f = ws_test::runTicking(*ws, actions_test::buildFixture(*ws), std::chrono::seconds(60));
        documents = std::make_unique<TaggingDocuments>(*ws);
        cache = std::make_unique<EntityCache>(EntityCache::create(*ws));
    }
    void TearDown() override {
        cache.reset();
        documents.reset();
    }

    Shared<ActionFilter> chip(ActionFilterKind kind, exporter3::EntityKind entity, const Uuid& uuid) {
        auto filter = std::make_shared<ActionFilter>();
        filter->kind = kind;
        filter->entity = exporter3::EntityUuid(entity, uuid);
        return filter;
    }
    Shared<ActionFilter> tagChip(const Uuid& uuid) {
        return chip(ActionFilterKind::tag, exporter3::EntityKind::Tag, uuid);
    }
    Shared<ActionFilter> mediaChip(const Shared<media::Media>& media) {
        auto filter = std::make_shared<ActionFilter>();
        filter->kind = ActionFilterKind::media;
        filter->media = media;
        return filter;
    }

    ActionResultList search(ActionFilterList chips, std::unordered_set<Uuid> grid = {}, std::string text = {}) {
        ActionsSearchInput input;
        input.filters = &chips;
        input.labelFilter = &grid;
        input.searchText = std::move(text);
        return searchActions(input, *documents, *cache).results;
    }

    // "v1@10" per result: the video (v1, v2, s for the attached stream) and the event's begin.
    std::string describe(const ActionResultList& results) {
        std::string text;
        for (const Shared<ActionResult>& r : results) {
            const Uuid& m = r->mediaUuid;
            const char* video = m == f.video1->uuid().uuid   ? "v1"
                                : m == f.video2->uuid().uuid ? "v2"
                                : m == f.stream->uuid().uuid ? "s"
                                                             : "?";
            text += fmt::format("{}{}@{:g}", text.empty() ? "" : " ", video, r->begin);
        }
        return text;
    }

    actions_test::Fixture f;
    std::unique_ptr<TaggingDocuments> documents;
    std::unique_ptr<EntityCache> cache;
};

TEST_F(ActionsSearch, FiltersCombineAsTheScreenPromises) {
    using K = ActionFilterKind;
    using E = exporter3::EntityKind;
    struct Case {
        const char* label;
        ActionFilterList chips;
        std::unordered_set<Uuid> grid;
        std::string text;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"one tag chip", {tagChip(f.shot.uuid)}, {}, "", "v1@10 s@10 v2@5"},
        {"two tag chips: either tag",
         {tagChip(f.shot.uuid), tagChip(f.pass.uuid)},
         {},
         "",
         "v1@10 s@10 v1@0 s@0 v1@20 s@20 v2@5"},
        {"tag and team: both", {tagChip(f.pass.uuid), chip(K::team, E::Team, f.away.uuid)}, {}, "", "v1@20 s@20"},
        {"team chip: an event without team fails", {chip(K::team, E::Team, f.home.uuid)}, {}, "", "v1@10 s@10"},
        {"player chip: any of the event's players",
         {chip(K::player, E::Player, f.alice.uuid)},
         {},
         "",
         "v1@10 s@10 v2@5"},
        {"label chips: any label",
         {chip(K::label, E::Label, f.labelA.uuid), chip(K::label, E::Label, f.labelC.uuid)},
         {},
         "",
         "v1@10 s@10 v1@0 s@0 v1@20 s@20"},
        {"label grid: every label", {}, {f.labelA.uuid, f.labelB.uuid}, "", "v1@10 s@10"},
        {"label grid of one label", {}, {f.labelB.uuid}, "", "v1@10 s@10 v2@5"},
        {"comment text, any case", {}, {}, "foul", "v1@10 s@10 v2@5"},
        {"comment text with an accented capital", {}, {}, "éCLAIR", "v2@5"},
        {"comment text and a tag chip", {tagChip(f.pass.uuid)}, {}, "FOUL", ""},
        {"no chip, no grid, no text: nothing", {}, {}, "", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(describe(search(c.chips, c.grid, c.text)), c.expected) << c.label;
}

TEST_F(ActionsSearch, ResultsCarryTheEventOnEveryCameraAngle) {
    ActionResultList results = search({tagChip(f.shot.uuid), tagChip(f.pass.uuid)});
    ASSERT_EQ(results.size(), 7u) << "the event of the deleted tag yields no result";
    const ActionResult& main = *results[0];
    const ActionResult& angle = *results[1];
    for (const ActionResult* r : {&main, &angle}) {
        EXPECT_EQ(r->caption, "Shot");
        EXPECT_FLOAT_EQ(r->textColor.x, 1.0f);
        EXPECT_FLOAT_EQ(r->textColor.y, 0.2f);
        EXPECT_EQ(r->playerNames, std::vector<std::string>{"Alice Archer"});
        EXPECT_EQ(r->labelTexts, (std::vector<std::string>{"Left", "Header: near post"}));
        EXPECT_EQ(r->labelTextsMarked.size(), 2u);
        EXPECT_EQ(r->teamName, "Home");
        EXPECT_EQ(r->comment, "Great FOUL by the keeper");
        EXPECT_EQ(r->tagging, f.tagging1);
        EXPECT_EQ(r->begin, 10.0f);
        EXPECT_EQ(r->end, 14.0f);
    }
    EXPECT_EQ(main.shift, 0.0f);
    EXPECT_EQ(angle.shift, actions_test::Fixture::StreamShift);
    EXPECT_EQ(main.eventIndex, angle.eventIndex);
    EXPECT_EQ(main.eventId, angle.eventId);
    EXPECT_FALSE(main.key() == angle.key()) << "one event on two videos is two results";

    const ActionResult& early = *results[2];
    EXPECT_EQ(early.begin, 0.0f) << "a negative begin is raised to 0";
    EXPECT_EQ(early.teamName, "");
    EXPECT_FALSE(early.teamUuid);
    EXPECT_EQ(early.comment, "");
}

TEST_F(ActionsSearch, MediaChipsChooseTheTaggings) {
    EXPECT_EQ(describe(search({mediaChip(f.video2)})), "v2@5");
    EXPECT_EQ(describe(search({mediaChip(f.stream), mediaChip(f.video2)})), "v2@5")
        << "a media without a tagging adds nothing";
    EXPECT_EQ(describe(search({mediaChip(f.video2), mediaChip(f.video2)})), "v2@5 v2@5")
        << "a media chosen twice is searched twice";
    EXPECT_EQ(describe(search({mediaChip(f.video1), tagChip(f.pass.uuid)})), "v1@0 s@0 v1@20 s@20");
}

TEST_F(ActionsSearch, DocumentsAreReadOnceUntilTheirTaggingChanges) {
    ASSERT_EQ(search({}).size(), 0u);
    EXPECT_EQ(documents->documentReads(), 0u) << "nothing to search, nothing read";

    EXPECT_EQ(search({}, {}, "f").size(), 3u);
    const u64 firstReads = documents->documentReads();
    EXPECT_EQ(firstReads, 2u) << "the two taggings that belong to a media";
    for (const char* typed : {"fo", "fou", "foul"}) search({}, {}, typed);
    EXPECT_EQ(documents->documentReads(), firstReads) << "typing searches in memory";

    // The tagging editor adds an event to the open document and saves it: that document is
    // asked for again, the other is kept.
    tagging_data::TagEntity added = actions_test::event(f.shot.uuid, 40, 41);
    added.commentId = f.tagging2->addComment("late foul");
    f.tagging2->addEntity(std::move(added));
    f.tagging2->markChanged();
    workspace::taggingSave(*ws, *f.tagging2);
    EXPECT_EQ(describe(search({}, {}, "foul")), "v1@10 s@10 v2@5 v2@40");
    EXPECT_EQ(documents->documentReads(), firstReads + 1);

    // A removed tagging is no longer searched.
    workspace::taggingRemove(*ws, *f.tagging1->id);
    EXPECT_EQ(describe(search({}, {}, "foul")), "v2@5 v2@40");
}

TEST_F(ActionsSearch, PagesHoldFiftyResults) {
    struct Case {
        std::size_t results;
        i32 pages;
        const char* firstPageText;
    };
    for (const Case& c :
         {Case{0, 0, "1/0"}, Case{1, 1, "1/1"}, Case{50, 1, "1/1"}, Case{100, 2, "1/2"}, Case{120, 3, "1/3"}}) {
        EXPECT_EQ(resultPageCount(c.results), c.pages) << c.results;
        EXPECT_EQ(pagerText(0, c.results), c.firstPageText) << c.results;
    }
    EXPECT_EQ(clampResultPage(3, 120), 2) << "a page past the last shows the last";
    EXPECT_EQ(clampResultPage(2, 120), 2);
    EXPECT_EQ(clampResultPage(4, 0), 0);
    EXPECT_EQ(clampResultPage(-1, 120), 0);
}

}  // namespace

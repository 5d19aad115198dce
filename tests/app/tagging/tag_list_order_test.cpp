// Which instances the tag list shows and in which order: the filter bar's kinds (alternatives
// within a kind, all kinds required), the required labels, tags the workspace forgot, the
// grouped order by tag order then start with its ties, the tag order a drag writes, and the
// selection count text.

#include <gtest/gtest.h>

#include <stdexcept>

#include "categories/tagging/tag_list_order.h"
#include "workspace/tagging_document/tagging_data.h"

namespace {

using namespace categories::tagging;
using tagging_data::EntityHandle;

Uuid id(u8 kind, u8 n) {
    Uuid uuid;
    uuid.bytes[0] = kind;
    uuid.bytes[1] = n;
    uuid.bytes[15] = 1;
    return uuid;
}
Uuid tag(u8 n) { return id(1, n); }
Uuid player(u8 n) { return id(2, n); }
Uuid team(u8 n) { return id(3, n); }
Uuid label(u8 n) { return id(4, n); }

struct Doc {
    db::TaggingData data;
    EntityHandle add(u8 t, float start, std::vector<Uuid> players = {}, std::vector<Uuid> labels = {},
                     Optional<Uuid> teamUuid = {}) {
        tagging_data::TagEntity entity;
        entity.tag = tag(t);
        entity.timeStart = start;
        entity.timeEnd = start + 1.0f;
        entity.players = std::move(players);
        for (const Uuid& l : labels) entity.setLabel({l, ""});
        entity.team = teamUuid;
        return data.addEntity(std::move(entity));
    }
};

// Tags 1 to 3 are known; tag 9 was removed from the workspace.
Optional<TagID> knownTag(const Uuid& uuid) {
    if (uuid.bytes[0] == 1 && uuid.bytes[1] <= 3) return TagID{uuid.bytes[1]};
    return {};
}

TEST(TagListVisibility, FilterKindsLabelsAndForgottenTags) {
    Doc doc;
    const EntityHandle shotA = doc.add(1, 1, {player(1)}, {label(1)}, team(1));
    const EntityHandle shotB = doc.add(1, 2, {player(2)}, {label(1), label(2)});
    const EntityHandle pass = doc.add(2, 3, {player(3)}, {label(2)}, team(2));
    const EntityHandle gone = doc.add(9, 4, {player(1)}, {label(1)});
    const Optional<Uuid> unknown;

    struct Case {
        const char* name;
        TagListFilter filter;
        std::vector<Uuid> required;
        std::vector<EntityHandle> visible;
    };
    using Entries = std::vector<Optional<Uuid>>;
    auto filter = [](Entries tags, Entries players, Entries teams, Entries labels) {
        TagListFilter made;
        made.tags = std::move(tags);
        made.players = std::move(players);
        made.teams = std::move(teams);
        made.labels = std::move(labels);
        return made;
    };
    const std::vector<Case> cases = {
        {"no filter: every known tag", {}, {}, {shotA, shotB, pass}},
        {"a tag", filter({tag(1)}, {}, {}, {}), {}, {shotA, shotB}},
        {"two players are alternatives", filter({}, {player(1), player(3)}, {}, {}), {}, {shotA, pass}},
        {"two players and one label", filter({}, {player(1), player(2)}, {}, {label(2)}), {}, {shotB}},
        {"a team", filter({}, {}, {team(2)}, {}), {}, {pass}},
        {"an unknown entity matches nothing", filter({}, {unknown}, {}, {}), {}, {}},
        {"required labels: all of them", {}, {label(1), label(2)}, {shotB}},
        {"a required label and a tag entry", filter({tag(2)}, {}, {}, {}), {label(2)}, {pass}},
    };
    for (const Case& c : cases) {
        std::vector<EntityHandle> shown;
        for (const TagListItem& item : collectVisibleInstances(doc.data, c.filter, c.required, knownTag)) {
            EXPECT_TRUE(item.tag.has_value()) << c.name;
            shown.push_back(item.ref);
        }
        EXPECT_EQ(shown, c.visible) << c.name;
    }
    (void)gone;
}

TEST(TagListOrder, TagOrderThenStartWithStableTies) {
    Doc doc;
    // Tag 3 is outside the tag order; tag 2 comes before tag 1.
    const EntityHandle late1 = doc.add(1, 9);
    const EntityHandle outside = doc.add(3, 0);
    const EntityHandle early1 = doc.add(1, 2);
    const EntityHandle tieFirst = doc.add(2, 5);
    const EntityHandle tieSecond = doc.add(2, 5);
    const TagOrderIndex order = [](TagID t) -> Optional<u32> {
        if (t.value == 2) return 0u;
        if (t.value == 1) return 1u;
        return {};
    };
    std::vector<TagListItem> items = collectVisibleInstances(doc.data, {}, {}, knownTag);
    sortTagListItems(items, doc.data, order);
    std::vector<EntityHandle> sorted;
    for (const TagListItem& item : items) sorted.push_back(item.ref);
    EXPECT_EQ(sorted, (std::vector<EntityHandle>{tieFirst, tieSecond, early1, late1, outside}));

    // Without any tag order, start alone decides.
    sortTagListItems(items, doc.data, {});
    EXPECT_EQ(items.front().ref, outside);

    // An instance removed under the sort is a fault, not a silent misorder.
    const EntityHandle removed[] = {early1};
    const TagListItem stale{TagID{1}, early1};
    doc.data.removeEntities(removed);
    EXPECT_THROW(compareTagListItems(stale, TagListItem{TagID{1}, late1}, doc.data, order), std::runtime_error);
}

TEST(TagListOrder, DraggedBoxesAndTheCountText) {
    EXPECT_EQ(tagOrderFromBoxes(std::vector<Uuid>{tag(2), tag(1), tag(2), tag(3)}),
              (std::vector<Uuid>{tag(2), tag(1), tag(3)}));
    EXPECT_TRUE(tagOrderFromBoxes({}).empty());

    struct Case {
        std::string_view form;
        u32 count;
        float total;
        std::string text;
    };
    for (const Case& c : std::vector<Case>{{"* item selected", 1, 75.5f, "1 item selected [1:15]"},
                                           {"* items selected", 12, 4.0f, "12 items selected [0:04]"},
                                           {"*/*", 2, -3.0f, "2/2 [0:00]"},
                                           {"many", 3, 3600.0f, "many [60:00]"}}) {
        EXPECT_EQ(selectionCountText(c.form, c.count, c.total), c.text);
    }
}

}  // namespace

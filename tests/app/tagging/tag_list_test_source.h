#pragma once
// A tagging editor as the tag list sees it, for the list's tests and its picture: a document the
// test fills, two known tags (1 "Shot", 2 "Pass") with colours, labels with colours, a
// selection, and a record of what the list asked for (seeks, menus, popups, undo steps, the
// textures and label colours it looked up).

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "cards/export3/tagging_event_hint.h"
#include "categories/tagging/tag_list_panel.h"
#include "util/render/texture.h"
#include "workspace/tagging_document/tagging_data.h"

namespace taglisttest {

using tagging_data::EntityHandle;

inline Uuid tagUuid(u8 n) {
    Uuid uuid;
    uuid.bytes[0] = n;
    uuid.bytes[15] = 1;
    return uuid;
}

inline Uuid labelUuid(u8 n) {
    Uuid uuid;
    uuid.bytes[0] = n;
    uuid.bytes[15] = 2;
    return uuid;
}

class FakeSource final : public categories::tagging::TagListSource {
public:
    db::TaggingData& tagging() const override { return doc; }
    Optional<std::string> tagName(const Uuid& tag) override {
        if (tag == tagUuid(1)) return std::string("Shot");
        if (tag == tagUuid(2)) return std::string("Pass");
        return {};
    }
    TaggingEventHint describe(const tagging_data::TagEntity& instance) override {
        described.push_back(instance.timeStart);
        TaggingEventHint hint;
        hint.content = std::make_shared<TaggingEventHintContent>();
        hint.content->tagName = *tagName(instance.tag);
        hint.content->labels = instance.labels;
        hint.team = team;
        hint.playerCount = static_cast<i32>(instance.players.size());
        return hint;
    }
    Optional<Vec3f> tagColor(const Uuid& tag) override {
        if (auto it = tagColors.find(tag); it != tagColors.end()) return it->second;
        return {};
    }
    Optional<Vec3f> labelColor(const Uuid& label) override {
        ++labelColorAsks[label];
        if (auto it = labelColors.find(label); it != labelColors.end()) return it->second;
        return {};
    }
    std::vector<LabelOrderEntry> labelOrder() override { return order; }
    Shared<Texture> texture(std::string_view path) override {
        ++textureAsks[std::string(path)];
        if (textures) return textures(path);
        return std::make_shared<Texture>();
    }
    void markEventChanged(EntityHandle handle) override { changed.push_back(handle); }
    u32 rowOfTag(const Uuid& tag) override { return tag.bytes[0]; }
    std::vector<EntityHandle> selectedEventHandles() const override { return selected; }
    void setInstanceSelected(EntityHandle handle, bool on) override {
        std::erase(selected, handle);
        if (on) selected.push_back(handle);
        // As the editor does: the list hears of every selection change.
        if (panel) panel->onInstanceSelectionChanged(handle, on);
    }
    bool deselectAll() override {
        const bool any = !selected.empty();
        selected.clear();
        return any;
    }
    void seekTo(float seconds) override { seeks.push_back(seconds); }
    gui::Widget* tagListParent() const override { return parent; }
    // As the editor's history: a snapshot of the events before each change.
    void beginChange() override {
        ++changes;
        snapshots.push_back(events());
    }
    void tagOrderChanged() override { ++orderChanges; }
    u32 selectAllOfTag(TagID tag, bool select, bool force) override {
        tagSelections.push_back({tag.value, select, force});
        return 0;
    }
    void showEventContextMenu(EntityHandle handle) override { menus.push_back(handle); }
    void openTagEdit(EntityHandle handle, TagStepHandler step, float start) override {
        opened.push_back({handle, start});
        lastStep = std::move(step);
    }
    bool describeOnDoubleClick() const override { return describe_; }
    std::vector<TagGroupSection> tagGroupSections() override { return groups; }
    void openDescribeWindow(EntityHandle handle) override { describedWindows.push_back(handle); }
    std::string pluralText(std::string_view, u32 count) override {
        return count == 1 ? "* item selected" : "* items selected";
    }
    Optional<TagID> tagIdOf(const Uuid& tag) override {
        if (tag == tagUuid(1) || tag == tagUuid(2)) return TagID{tag.bytes[0]};
        return {};
    }
    Optional<u32> tagOrderIndex(TagID tag) override { return static_cast<u32>(tag.value); }
    Optional<Uuid> entityUuid(const EntityId& id) override {
        if (const TagID* tag = std::get_if<TagID>(&id)) return tagUuid(static_cast<u8>(tag->value));
        return {};
    }

    EntityHandle add(u8 tag, float start) {
        tagging_data::TagEntity entity;
        entity.tag = tagUuid(tag);
        entity.timeStart = start;
        entity.timeEnd = start + 2.0f;
        return doc.addEntity(std::move(entity));
    }
    // The live events' records in time order.
    std::vector<tagging_data::TagEntity> events() const {
        std::vector<tagging_data::TagEntity> all;
        for (const tagging_data::EntityRef& ref : doc.entitiesByTime()) all.push_back(*ref.entity);
        return all;
    }

    mutable db::TaggingData doc;
    std::vector<EntityHandle> selected;
    categories::tagging::TagListPanel* panel = nullptr;
    gui::Widget* parent = nullptr;
    std::vector<float> seeks;
    int changes = 0;
    std::vector<std::vector<tagging_data::TagEntity>> snapshots;
    int orderChanges = 0;
    struct TagSelection {
        i64 tag;
        bool select;
        bool force;
        friend bool operator==(const TagSelection&, const TagSelection&) = default;
    };
    std::vector<TagSelection> tagSelections;
    std::vector<EntityHandle> menus;
    std::vector<std::pair<EntityHandle, float>> opened;
    TagStepHandler lastStep;
    bool describe_ = false;
    std::vector<EntityHandle> describedWindows;
    std::vector<TagGroupSection> groups;
    // The start of every instance the list asked to be described.
    std::vector<float> described;
    std::string team;
    std::map<Uuid, Vec3f> tagColors{{tagUuid(1), {0.9f, 0.2f, 0.2f}}, {tagUuid(2), {0.2f, 0.4f, 0.9f}}};
    std::map<Uuid, Vec3f> labelColors;
    std::vector<LabelOrderEntry> order;
    std::map<Uuid, int> labelColorAsks;
    std::map<std::string, int> textureAsks;
    Func<Shared<Texture>(std::string_view)> textures;
    std::vector<EntityHandle> changed;
};

}  // namespace taglisttest

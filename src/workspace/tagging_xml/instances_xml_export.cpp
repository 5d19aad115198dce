#include "workspace/tagging_xml/instances_xml_export.h"

#include <algorithm>
#include <map>

#include <tinyxml2.h>

#include "workspace/labels.h"
#include "workspace/players.h"
#include "workspace/tagging_document/location_io.h"
#include "workspace/tagging_document/tagging_data.h"
#include "workspace/tags.h"
#include "workspace/teams.h"

namespace tagging_xml {

namespace {

// Each uuid is read from the workspace once per export.
class ExportNames {
public:
    explicit ExportNames(Workspace& workspace) : workspace_(workspace) {}

    const db::TagData* tag(const Uuid& uuid) {
        auto [it, fresh] = tags_.try_emplace(uuid);
        if (fresh && !workspace::tagGetByUuid(workspace_, uuid, it->second.emplace())) it->second.reset();
        return it->second ? &*it->second : nullptr;
    }
    const std::string* team(const Uuid& uuid) {
        auto [it, fresh] = teams_.try_emplace(uuid);
        if (fresh) {
            if (auto team = workspace::teamGetByUuid(workspace_, uuid)) it->second = team->name;
        }
        return it->second ? &*it->second : nullptr;
    }
    const std::string* player(const Uuid& uuid) {
        auto [it, fresh] = players_.try_emplace(uuid);
        if (fresh) {
            if (auto player = workspace::playerGetByUuid(workspace_, uuid)) it->second = player->name;
        }
        return it->second ? &*it->second : nullptr;
    }
    const std::string* label(const Uuid& uuid) {
        auto [it, fresh] = labels_.try_emplace(uuid);
        if (fresh) {
            db::LabelData label;
            if (workspace::labelGetByUuid(workspace_, uuid, label)) it->second = label.name;
        }
        return it->second ? &*it->second : nullptr;
    }

private:
    Workspace& workspace_;
    std::map<Uuid, std::optional<db::TagData>> tags_;
    std::map<Uuid, std::optional<std::string>> teams_;
    std::map<Uuid, std::optional<std::string>> players_;
    std::map<Uuid, std::optional<std::string>> labels_;
};

void addText(tinyxml2::XMLElement& parent, const char* name, const std::string& text) {
    parent.InsertNewChildElement(name)->SetText(text.c_str());
}

void addLabel(tinyxml2::XMLElement& instance, const std::string& group, const std::string& text) {
    tinyxml2::XMLElement* label = instance.InsertNewChildElement("label");
    addText(*label, "group", group);
    addText(*label, "text", text);
}

int colorComponent(float value) {
    const float scaled = value * 65535.0f;
    if (!(scaled > 0.0f)) return 0;  // negative or not a number
    if (scaled >= 65535.0f) return 65535;
    return static_cast<int>(scaled);
}

void writeInstance(tinyxml2::XMLElement& instance, u32 position, const db::TagData& tag,
                   const tagging_data::TagEntity& event, const db::TaggingData& tagging, ExportNames& names) {
    instance.InsertNewChildElement("ID")->SetText(position);
    addText(instance, "code", tag.name);
    instance.InsertNewChildElement("start")->SetText(event.timeStart);
    instance.InsertNewChildElement("end")->SetText(event.timeEnd);
    addLabel(instance, "Event", tag.name);
    if (event.team && event.team->isValid()) {
        if (const std::string* team = names.team(*event.team)) addLabel(instance, "Team", *team);
    }
    for (const Uuid& uuid : event.players)
        if (const std::string* player = names.player(uuid)) addLabel(instance, "Player", *player);
    for (const tagging_data::LabelRef& ref : event.labels) {
        const std::string* label = names.label(ref.uuid);
        if (!label) continue;
        if (ref.metadata.empty())
            addLabel(instance, "Label", *label);
        else
            addLabel(instance, *label, ref.metadata);
    }
    std::string comment;
    if (event.commentId && tagging.findComment(*event.commentId, comment)) addLabel(instance, "Comment", comment);
    if (event.location) tagging_data::writeLocationXml(*event.location, *instance.InsertNewChildElement("location"));
}

// The tagging's tag order first, then the other tags by name, so that an export is reproducible.
std::vector<std::pair<Uuid, const db::TagData*>> rowTags(const db::TaggingData& tagging, ExportNames& names) {
    std::vector<Uuid> used;
    for (const tagging_data::EntitySlot& slot : tagging.entities.slots())
        if (slot.entity && std::find(used.begin(), used.end(), slot.entity->tag) == used.end())
            used.push_back(slot.entity->tag);
    std::vector<std::pair<Uuid, const db::TagData*>> ordered;
    for (const Uuid& uuid : tagging.tagOrder) {
        if (std::find(used.begin(), used.end(), uuid) == used.end()) continue;
        if (std::any_of(ordered.begin(), ordered.end(), [&](const auto& entry) { return entry.first == uuid; }))
            continue;
        if (const db::TagData* tag = names.tag(uuid)) ordered.emplace_back(uuid, tag);
    }
    std::vector<std::pair<Uuid, const db::TagData*>> rest;
    for (const Uuid& uuid : used) {
        if (std::any_of(ordered.begin(), ordered.end(), [&](const auto& entry) { return entry.first == uuid; }))
            continue;
        if (const db::TagData* tag = names.tag(uuid)) rest.emplace_back(uuid, tag);
    }
    std::sort(rest.begin(), rest.end(), [](const auto& a, const auto& b) {
        if (a.second->name != b.second->name) return a.second->name < b.second->name;
        return a.first < b.first;
    });
    ordered.insert(ordered.end(), rest.begin(), rest.end());
    return ordered;
}

bool handleLess(const tagging_data::EntityHandle& a, const tagging_data::EntityHandle& b) {
    return a.index != b.index ? a.index < b.index : a.generation < b.generation;
}

// The live events ascending by start, equal starts in slot order (the document's own order,
// without copying the document to reach its non-const listing).
std::vector<std::pair<tagging_data::EntityHandle, const tagging_data::TagEntity*>> eventsByStart(
    const db::TaggingData& tagging) {
    std::vector<std::pair<tagging_data::EntityHandle, const tagging_data::TagEntity*>> events;
    const auto& slots = tagging.entities.slots();
    for (u32 index = 0; index < slots.size(); ++index)
        if (slots[index].entity) events.push_back({{index, slots[index].generation}, &*slots[index].entity});
    std::stable_sort(events.begin(), events.end(),
                     [](const auto& a, const auto& b) { return a.second->timeStart < b.second->timeStart; });
    return events;
}

}  // namespace

std::string exportInstancesXml(Workspace& workspace, const db::TaggingData& tagging,
                               std::span<const tagging_data::EntityHandle> selection) {
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    // Not attached to the document, so that no declaration is printed.
    tinyxml2::XMLElement* file = document.NewElement("file");
    file->InsertEndChild(document.NewComment("Generated by Orvanta"));
    file->InsertNewChildElement("SORT_INFO")->InsertNewChildElement("sort_type")->SetText("sort order");
    tinyxml2::XMLElement* instances = file->InsertNewChildElement("ALL_INSTANCES");

    ExportNames names(workspace);
    // Sorted once, so that exporting a large selection stays linear in the events.
    std::vector<tagging_data::EntityHandle> selected(selection.begin(), selection.end());
    std::sort(selected.begin(), selected.end(), handleLess);
    u32 position = 0;
    for (const auto& [handle, entity] : eventsByStart(tagging)) {
        const u32 current = position++;
        if (!selection.empty() && !std::binary_search(selected.begin(), selected.end(), handle, handleLess)) continue;
        const tagging_data::TagEntity& event = *entity;
        if (event.tag.isNull()) continue;
        const db::TagData* tag = names.tag(event.tag);
        if (!tag) continue;
        writeInstance(*instances->InsertNewChildElement("instance"), current, *tag, event, tagging, names);
    }

    tinyxml2::XMLElement* rows = file->InsertNewChildElement("ROWS");
    u32 sortOrder = 1;
    for (const auto& [uuid, tag] : rowTags(tagging, names)) {
        tinyxml2::XMLElement* row = rows->InsertNewChildElement("row");
        row->InsertNewChildElement("sort_order")->SetText(sortOrder++);
        addText(*row, "code", tag->name);
        row->InsertNewChildElement("R")->SetText(colorComponent(tag->color[0]));
        row->InsertNewChildElement("G")->SetText(colorComponent(tag->color[1]));
        row->InsertNewChildElement("B")->SetText(colorComponent(tag->color[2]));
    }

    tinyxml2::XMLPrinter printer(nullptr, false);
    file->Accept(&printer);
    return printer.CStr();
}

}  // namespace tagging_xml

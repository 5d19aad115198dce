#include "visual/catalogues.h"

#include <array>
#include <fmt/core.h>

#include "util/json/array.h"
#include "util/json/object.h"
#include "util/json/text.h"
#include "util/render/shader_source.h"

namespace visual {

namespace {

constexpr std::string_view SkymapDirectory = "models/skymaps";
constexpr std::string_view VariousModelList = "models/various/list.json";

// Calls back with every object element of the catalogue's root array.
template <class Entry, class Read>
std::vector<Entry> readCatalogue(std::string_view path, Read read) {
    std::vector<Entry> entries;
    std::string text;
    if (!readProgramDataText(path, text)) return entries;
    ojson::ValuePtr root = ojson::parse(text);
    ojson::Array* array = root ? root->asArray() : nullptr;
    if (!array) return entries;
    array->forEach([&](ojson::Value& element) {
        if (const ojson::Object* object = element.asObject()) {
            if (auto entry = read(*object)) entries.push_back(std::move(*entry));
        }
    });
    return entries;
}

const std::string* stringKey(const ojson::Object& object, std::string_view key) {
    const ojson::String* value = object.tryGetString(key);
    return value ? &value->payload() : nullptr;
}

bool flagKey(const ojson::Object& object, std::string_view key) {
    const ojson::Boolean* value = object.tryGetBoolean(key);
    return value && value->value();
}

struct Marker {
    std::string_view name;
    std::string_view displayKey;
};

constexpr std::array<Marker, 12> Markers{{
    {"circle", "CODING_BOARD.SHAPE.CIRCLE"},
    {"football", "PITCH_NAME.FOOTBALL"},
    {"volleyball", "PITCH_NAME.VOLLEYBALL"},
    {"basketball", "PITCH_NAME.BASKETBALL"},
    {"handball", ""},
    {"hockey_puck", ""},
    {"rugby", ""},
    {"player", "PLAYER"},
    {"person", "MARKER_NAME.PERSON"},
    {"exclamation_mark", "MARKER_NAME.EXCLAMATION_MARK"},
    {"star", "CODING_BOARD.SHAPE.STAR"},
    {"warning", "NOTIFICATION_TITLE.WARNING"},
}};

constexpr std::array<std::string_view, 12> MarkerNames = [] {
    std::array<std::string_view, 12> names{};
    for (std::size_t i = 0; i < Markers.size(); ++i) names[i] = Markers[i].name;
    return names;
}();

}  // namespace

std::vector<SkymapEntry> loadSkymapCatalogue() {
    return readCatalogue<SkymapEntry>(
        fmt::format("{}/list.json", SkymapDirectory), [](const ojson::Object& object) -> std::optional<SkymapEntry> {
            const std::string* name = stringKey(object, "name");
            const std::string* filename = stringKey(object, "filename");
            const std::string* brief = stringKey(object, "filename_brief");
            if (!name || !filename || !brief) return std::nullopt;
            return SkymapEntry{*name, fmt::format("{}/{}", SkymapDirectory, *filename),
                               fmt::format("{}/{}", SkymapDirectory, *brief), flagKey(object, "night_mode")};
        });
}

std::vector<VariousModelEntry> loadVariousModelCatalogue() {
    return readCatalogue<VariousModelEntry>(
        VariousModelList, [](const ojson::Object& object) -> std::optional<VariousModelEntry> {
            const std::string* name = stringKey(object, "name");
            if (!name) return std::nullopt;
            return VariousModelEntry{*name, flagKey(object, "prefer_original_size"), flagKey(object, "rolling"),
                                     flagKey(object, "centered")};
        });
}

std::vector<VariousModelEntry> variousModels() { return loadVariousModelCatalogue(); }

VariousModelFlags findVariousModel(std::string_view name) {
    for (const VariousModelEntry& entry : loadVariousModelCatalogue())
        if (entry.name == name) return {entry.preferOriginalSize, entry.rolling, entry.centered, true};
    return {};
}

VariousModelEntry defaultVariousModel() {
    std::vector<VariousModelEntry> entries = loadVariousModelCatalogue();
    for (VariousModelEntry& entry : entries)
        if (entry.name == "football") return std::move(entry);
    return std::move(entries.at(0));
}

ResourceReference variousModelPath(std::string_view name) {
    return {fmt::format("models/various/{}/model.glb", name), false};
}

std::span<const std::string_view> markerNames() { return MarkerNames; }

std::string_view markerDisplayKey(std::string_view name) {
    for (const Marker& marker : Markers)
        if (marker.name == name) return marker.displayKey.empty() ? name : marker.displayKey;
    return name;
}

std::string markerIconPath(std::string_view name) { return fmt::format("icons/markers/{}.webp", name); }

}  // namespace visual

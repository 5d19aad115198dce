#include "cards/visual/pitch_dropdown.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "gui/layout/element_records.h"
#include "gui/menus/dropdown_list.h"
#include "gui/root.h"
#include "util/image/load.h"
#include "util/json/json.h"
#include "util/localisation.h"
#include "util/log.h"
#include "util/programdata/program_data_file.h"
#include "util/render/texture.h"
#include "util/render/texture_cache.h"
#include "visual/pitch/pitch.h"
#include "visual/pitch/pitch_store.h"

namespace visual {

namespace {

struct BuiltInPitch {
    Shared<Pitch> pitch;
    std::string fileName;
};

std::atomic<bool> brokenListLogged{false};

// The file names of pitches/list.json; false when it is there but is not a JSON array.
bool readPitchList(std::vector<std::string>& names) {
    ProgramDataFile file;
    const uniqdata<unsigned char> data = programDataReadFile(file, "pitches/list.json");
    if (data.size() == 0) return true;
    ojson::ValuePtr root;
    try {
        root = ojson::parse(reinterpret_cast<const char*>(data.data()), data.size());
    } catch (const std::exception&) {
        root.reset();
    }
    const ojson::Array* list = root ? root->asArray() : nullptr;
    if (!list) return false;
    for (const ojson::ValuePtr& element : list->payload())
        if (const ojson::String* name = element ? element->asString() : nullptr) names.push_back(name->payload());
    return true;
}

// Loads by reference; a pitch whose document the reader refuses (an exchange file or workspace
// row with a bad snap index) is left out with a warning instead of taking the whole catalogue,
// and every chooser with it, down.
bool loadListed(Pitch& pitch, PitchStore* workspace, const PitchRef& ref) {
    try {
        return Pitch::loadFrom(pitch, workspace, ref);
    } catch (const std::exception& error) {
        log::write(log::Warn, "The pitch {} cannot be read: {}", ref.toText(), error.what());
        return false;
    }
}

std::vector<BuiltInPitch> loadBuiltInPitches() {
    std::vector<std::string> names;
    if (!readPitchList(names) && !brokenListLogged.exchange(true))
        log::write(log::Warn, "pitches/list.json is not a JSON array of file names: no built-in pitches are listed");
    std::vector<BuiltInPitch> pitches;
    for (const std::string& name : names) {
        auto pitch = std::make_shared<Pitch>();
        PitchRef ref;
        ref.filename = name;
        if (loadListed(*pitch, nullptr, ref)) pitches.push_back({std::move(pitch), name});
    }
    std::stable_sort(pitches.begin(), pitches.end(), [](const BuiltInPitch& a, const BuiltInPitch& b) {
        return a.pitch->formation < b.pitch->formation;
    });
    return pitches;
}

std::string_view sportIcon(std::string_view group) {
    if (group == "football" || group == "futsal") return "icons/markers/football.webp";
    if (group == "handball") return "icons/markers/handball.webp";
    if (group == "hockey") return "icons/markers/hockey_puck.webp";
    if (group == "volleyball") return "icons/markers/volleyball.webp";
    if (group == "basketball") return "icons/markers/basketball.webp";
    if (group == "rugby") return "icons/markers/rugby.webp";
    return {};
}

Shared<Texture> cachedTexture(const gui::DropdownList& dropdown, std::string_view path) {
    gui::Root* root = dropdown.root.get();
    TextureCache* cache = root ? root->textureCache() : nullptr;
    if (!cache || path.empty()) return nullptr;
    return cache->get(ImageSource{std::string(path), false}, TextureFilter::Linear, true, 0);
}

}  // namespace

std::string pitchLabel(std::string_view name, float width, float height) {
    return fmt::format("{} ({}m x {}m)", name, width, height);
}

void enumeratePitches(PitchStore* workspace,
                      Func<void(const Pitch& pitch, std::string_view key, std::string_view label)> onPitch,
                      bool includeBuiltIn, bool includeWorkspace, const Localisation* localisation) {
    if (includeBuiltIn) {
        for (const BuiltInPitch& entry : loadBuiltInPitches()) {
            const Pitch& pitch = *entry.pitch;
            const Optional<std::string> translated = localisation ? localisation->find(pitch.name)
                                                                  : Optional<std::string>{};
            onPitch(pitch, entry.fileName,
                    pitchLabel(translated ? std::string_view(*translated) : pitch.name, pitch.width(), pitch.height()));
        }
    }
    if (!includeWorkspace || !workspace) return;
    for (const PitchStoreRow& row : workspace->pitchRows()) {
        Pitch pitch;
        PitchRef ref;
        ref.id = row.id;
        if (!loadListed(pitch, workspace, ref)) continue;
        onPitch(pitch, ref.toText(), pitchLabel(pitch.name, pitch.width(), pitch.height()));
    }
}

void buildPitchDropdown(PitchStore* workspace, WatcherMaster& owner, gui::DropdownList& dropdown,
                        std::string_view selectedKey, PitchDropdownOptions& options) {
    const Shared<Texture> magicWand = cachedTexture(dropdown, "icons/magic_wand.webp");
    const gui::Root* root = dropdown.root.get();
    std::optional<std::string> group;
    enumeratePitches(
        workspace,
        [&](const Pitch& pitch, std::string_view key, std::string_view label) {
            const std::string current = pitch.formation.empty() ? std::string("other") : pitch.formation;
            if (group != current) {
                gui::ItemIcon heading;
                heading.header = true;
                dropdown.addItem("", current, false, heading);
                group = current;
            }
            gui::ItemIcon icon;
            if (options.markAutoMapping && pitch.supportsAutoMapping)
                icon.texture = magicWand;
            else
                icon.texture = cachedTexture(dropdown, sportIcon(current));
            dropdown.addItem(key, label, false, icon);
        },
        options.includeBuiltIn, options.includeWorkspace, root ? root->localisation() : nullptr);
    if (options.includeEmpty) dropdown.addItem(EmptyPitchKey, "EMPTY", true, {});
    // Headings have the empty key: nothing selected must not show the first heading.
    if (selectedKey.empty())
        dropdown.clearSelection();
    else
        dropdown.select(selectedKey, false, true);
    dropdown.setOnSelect(owner, [onSelect = std::move(options.onSelect),
                                 onEmpty = std::move(options.onEmpty)](std::string_view key) mutable {
        if (key == EmptyPitchKey && onEmpty) {
            onEmpty();
            return;
        }
        const PitchRef ref = PitchRef::fromText(key);
        if (ref.empty() || !onSelect) return;
        onSelect(ref);
    });
}

}  // namespace visual

#include "cards/pickers/pitch_choices.h"

#include <exception>
#include <string_view>

#include <fmt/format.h>

#include "cards/visual/pitch_dropdown.h"
#include "gui/charts/visual_pitch_stand_in.h"
#include "util/json/json.h"
#include "util/log.h"
#include "util/uniqdata.h"
#include "workspace/pitches.h"

namespace visual {

namespace {

// A stored pitch document's size; the default pitch's where it gives none that is usable.
void readStoredPitchSize(std::string_view text, float& width, float& height) {
    ojson::ValuePtr value = ojson::parse(text);
    const ojson::Object* object = value ? value->asObject() : nullptr;
    if (!object) return;
    const ojson::Number* w = object->tryGetNumber("width");
    const ojson::Number* h = object->tryGetNumber("height");
    if (!w || !h) return;
    const double wd = w->toDouble();
    const double hd = h->toDouble();
    // A pitch of no area (or not a number) would give no aspect ratio to place points by.
    if (!(wd > 0.0 && hd > 0.0 && wd < 1e6 && hd < 1e6)) return;
    width = static_cast<float>(wd);
    height = static_cast<float>(hd);
}

}  // namespace

std::string pitchChoiceKey(const PitchRef& ref) {
    if (ref.filename) return "file:" + *ref.filename;
    if (ref.id) return fmt::format("id:{}", *ref.id);
    return {};
}

std::vector<PitchChoice> pitchChoices(Workspace* workspace) {
    std::vector<PitchChoice> choices;
    for (const PitchFileName& file : builtInPitches()) {
        PitchRef ref;
        ref.filename = std::string(file.fileName);
        choices.push_back({pitchChoiceKey(ref), std::string(file.displayName), ref});
    }
    if (!workspace) return choices;
    try {
        for (const PitchListEntry& entry : workspace::pitchList(*workspace)) {
            PitchRef ref;
            ref.id = entry.id;
            choices.push_back({pitchChoiceKey(ref), entry.name.empty() ? "<unnamed>" : entry.name, ref});
        }
    } catch (const std::exception& error) {
        log::write(log::Warn, "The workspace's pitches cannot be listed: {}", error.what());
    }
    return choices;
}

Shared<Pitch> loadPitch(Workspace* workspace, const PitchRef& ref) {
    if (ref.filename) {
        for (const PitchFileName& file : builtInPitches()) {
            if (file.fileName != *ref.filename) continue;
            auto pitch = std::make_shared<Pitch>(file.width, file.height, GroundType::Grass);
            pitch->name = std::string(file.displayName);
            pitch->fileName = *ref.filename;
            return pitch;
        }
        return nullptr;
    }
    if (!ref.id || !workspace) return nullptr;
    try {
        uniqdata<unsigned char> data;
        std::string name;
        if (!workspace::pitchLoad(*workspace, *ref.id, data, name)) return nullptr;
        float width = 105.0f;
        float height = 68.0f;
        readStoredPitchSize(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()), width, height);
        auto pitch = std::make_shared<Pitch>(width, height, GroundType::Grass);
        pitch->name = name;
        pitch->storeId = *ref.id;
        return pitch;
    } catch (const std::exception& error) {
        log::write(log::Warn, "The pitch {} cannot be loaded: {}", *ref.id, error.what());
        return nullptr;
    }
}

PitchRef pitchRefOf(const Pitch& pitch) {
    PitchRef ref;
    if (!pitch.fileName.empty()) ref.filename = pitch.fileName;
    if (pitch.storeId) ref.id = *pitch.storeId;
    return ref;
}

}  // namespace visual

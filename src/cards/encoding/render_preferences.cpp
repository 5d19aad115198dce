#include "cards/encoding/render_preferences.h"

#include <charconv>

#include <fmt/format.h>

#include "program/preferences_db.h"
#include "util/str/string_util.h"
#include "workspace/host.h"
#include "workspace/workspace.h"

namespace render_prefs {

namespace {

PreferencesDb* openStore(Workspace& workspace) {
    PreferencesDb* store = workspace.host().preferencesDb();
    return store && store->isOpen() ? store : nullptr;
}

Optional<bool> flagOf(Optional<int> value) {
    if (!value) return {};
    return *value != 0;
}

Optional<int> within(Optional<int> value, int minimum, int maximum) {
    if (!value || *value < minimum || *value > maximum) return {};
    return value;
}

bool readUnsigned(std::string_view& text, u32& out) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (error != std::errc{}) return false;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return true;
}

}  // namespace

Optional<std::string> preferenceGet(Workspace& workspace, std::string_view key) {
    PreferencesDb* store = openStore(workspace);
    std::string value;
    if (!store || !store->get(key, &value)) return {};
    return value;
}

void preferenceSet(Workspace& workspace, std::string_view key, std::string_view value) {
    if (PreferencesDb* store = openStore(workspace)) store->set(key, std::string(value));
}

Optional<int> preferenceGetInt(Workspace& workspace, std::string_view key) {
    Optional<std::string> text = preferenceGet(workspace, key);
    if (!text) return {};
    return str::parseInt(*text);
}

void preferenceSetInt(Workspace& workspace, std::string_view key, int value) {
    preferenceSet(workspace, key, fmt::format("{}", value));
}

Optional<std::pair<u32, u32>> parseResolutionKey(std::string_view key) {
    u32 width = 0;
    u32 height = 0;
    if (!readUnsigned(key, width) || !readUnsigned(key, height) || width == 0 || height == 0) return {};
    return std::pair<u32, u32>{width, height};
}

RememberedChoices loadRememberedChoices(Workspace& workspace) {
    RememberedChoices out;
    // A container the window does not offer would leave it without codecs: the default instead.
    out.container = preferenceGet(workspace, KeyContainer);
    if (out.container && *out.container != "webm" && *out.container != "mkv" && *out.container != "mp4" &&
        *out.container != "mov")
        out.container.reset();
    out.audioCodec = preferenceGet(workspace, KeyAudioCodec);
    out.videoCodec = preferenceGet(workspace, KeyVideoCodec);
    out.burnoutEnabled = flagOf(preferenceGetInt(workspace, KeyBurnoutEnabled));
    out.videoCrf = within(preferenceGetInt(workspace, KeyVideoCrf), 0, 63);
    out.videoBitrate = within(preferenceGetInt(workspace, KeyVideoBitrate), 1, 1'000'000);
    out.audioEnabled = flagOf(preferenceGetInt(workspace, KeyAudioEnabled));
    out.audioBitrate = within(preferenceGetInt(workspace, KeyAudioBitrate), 0, 10'000);
    if (Optional<std::string> text = preferenceGet(workspace, KeyMaxResolution))
        out.maxResolution = parseResolutionKey(*text);
    out.outputDir = preferenceGet(workspace, KeyOutputDir);
    return out;
}

}  // namespace render_prefs

#include "workspace/media/burnout_text_data.h"

#include <cstdio>

#include <fmt/format.h>

#include "util/base64.h"
#include "util/json/json.h"
#include "util/log.h"
#include "workspace/workspace.h"

namespace {

constexpr std::string_view HorizNames[] = {"left", "center", "right"};
constexpr std::string_view VertNames[] = {"top", "center", "bottom"};

std::string formatColor(const float* components, size_t count) {
    std::string out;
    for (size_t i = 0; i < count; ++i) {
        char number[32];
        std::snprintf(number, sizeof number, "%g", double(components[i]));
        if (i) out += ' ';
        out += number;
    }
    return out;
}

// Scans numbers into the components in order; those after the first unreadable one stay.
void scanColor(const std::string& text, float* components, size_t count) {
    const char* cursor = text.c_str();
    for (size_t i = 0; i < count; ++i) {
        float value = 0;
        int used = 0;
        if (std::sscanf(cursor, " %g%n", &value, &used) != 1) return;
        components[i] = value;
        cursor += used;
    }
}

}  // namespace

void BurnoutTextData::reset() {
    text.clear();
    text_color = {1.0f, 1.0f, 1.0f};
    bottom_text_color = {1.0f, 1.0f, 1.0f};
    background_color = {0.0f, 0.0f, 0.0f, 0.5f};
    align_horiz = AlignHoriz::left;
    align_vert = AlignVert::bottom;
    text_size = DefaultTextSize;
}

void BurnoutTextData::toJson(ojson::Object& out, bool includeText) const {
    if (includeText) out.setString("text", base64::encodeString(text));
    out.setString("text_color", formatColor(text_color.data(), 3));
    out.setString("bottom_text_color", formatColor(bottom_text_color.data(), 3));
    out.setString("background_color", formatColor(background_color.data(), 4));
    out.setString("align_horiz", HorizNames[std::clamp(static_cast<int>(align_horiz), 0, 2)]);
    out.setString("align_vert", VertNames[std::clamp(static_cast<int>(align_vert), 0, 2)]);
    out.setFloat("text_size", text_size);
    if (!font_name.empty()) out.setString("font_name", font_name);
    icon.writeJson("icon_path_abs", "icon_path_rel", out);
}

bool BurnoutTextData::fromJson(const ojson::Object& in) {
    reset();
    std::string value;
    if (in.readString("text", value)) text = base64::decode(value, true);
    if (in.readString("text_color", value)) scanColor(value, text_color.data(), 3);
    if (in.readString("bottom_text_color", value)) scanColor(value, bottom_text_color.data(), 3);
    if (in.readString("font_name", value)) font_name = value;
    if (in.readString("background_color", value)) scanColor(value, background_color.data(), 4);
    if (in.readString("align_horiz", value)) {
        for (int i = 0; i < 3; ++i)
            if (value == HorizNames[i]) align_horiz = static_cast<AlignHoriz>(i);
    }
    if (in.readString("align_vert", value)) {
        for (int i = 0; i < 3; ++i)
            if (value == VertNames[i]) align_vert = static_cast<AlignVert>(i);
    }
    if (const ojson::Number* size = in.tryGetNumber("text_size")) {
        float number = text_size;
        if (in.readNumber("text_size", number)) text_size = number;
        (void)size;
    }
    icon.readJson("icon_path_abs", "icon_path_rel", in);
    loaded = true;
    return true;
}

void BurnoutTextData::saveState(Workspace& workspace, std::string_view presetName, bool includeText) const {
    ojson::Object state;
    toJson(state, includeText);
    workspace.objectStateSave(workspace::ObjectStateType::burnoutText, "", presetName, state);
}

bool BurnoutTextData::loadState(Workspace& workspace, std::string_view presetName) {
    ojson::Object state;
    if (!workspace.objectStateLoad(workspace::ObjectStateType::burnoutText, "", presetName, state)) return false;
    return fromJson(state);
}

BurnoutTextData burnoutFromText(Workspace& workspace, std::string_view text) {
    BurnoutTextData data;
    try {
        data.loadState(workspace, "default");
    } catch (const std::exception& error) {
        // The store raises on database errors; a text still gets a band, with the defaults.
        log::write(log::Error, "Cannot read the default burn-out text preset: {}", error.what());
        data = BurnoutTextData();
    }
    data.text = std::string(text);
    return data;
}

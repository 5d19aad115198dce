#include "program/settings.h"

#include <exception>

#include "util/error.h"
#include "util/json/json.h"
#include "util/log.h"

namespace {

// Calls `visit(key, member)` for every member stored as a plain JSON value (bool, number,
// text). The record passes itself as const for writing and mutable for reading.
template <class Record, class Visitor>
void forEachPlainMember(Record& s, Visitor&& visit) {
    visit("antialias_text", s.antialias_text);
    visit("auto_cutter_cutoff_duration", s.auto_cutter_cutoff_duration);
    visit("autohint_text", s.autohint_text);
    visit("beta_enable_analysis_options", s.beta_enable_analysis_options);
    visit("burnout_selector_preserve_text", s.burnout_selector_preserve_text);
    visit("catalog_button_height", s.catalog_button_height);
    visit("catalog_spacing", s.catalog_spacing);
    visit("change_category_exit_question", s.change_category_exit_question);
    visit("default_pitch_name", s.default_pitch_name);
    visit("disable_animations", s.disable_animations);
    visit("dynamic_drawing_3d_bump", s.dynamic_drawing_3d_bump);
    visit("dynamic_drawing_auto_automap", s.dynamic_drawing_auto_automap);
    visit("dynamic_drawing_default_effect_duration", s.dynamic_drawing_default_effect_duration);
    visit("dynamic_drawing_lines_shine", s.dynamic_drawing_lines_shine);
    visit("dynamic_drawing_max_duration_mins", s.dynamic_drawing_max_duration_mins);
    visit("dynamic_drawing_split_arrangers_pos", s.dynamic_drawing_split_arrangers_pos);
    visit("encode_job_count_auto", s.encode_job_count_auto);
    visit("encode_max_job_count", s.encode_max_job_count);
    visit("enter_wizard_by_default", s.enter_wizard_by_default);
    visit("fps", s.fps);
    visit("location_editor_horizontal", s.location_editor_horizontal);
    visit("media_list_global_zoom", s.media_list_global_zoom);
    visit("mute_on_startup", s.mute_on_startup);
    visit("name_builder_burnout_enabled", s.name_builder_burnout_enabled);
    visit("native_file_dialogs", s.native_file_dialogs);
    visit("powersave_mode", s.powersave_mode);
    visit("preview_video_on_hover", s.preview_video_on_hover);
    visit("seek_to_selected_strip", s.seek_to_selected_strip);
    visit("select_currently_seeking_strip", s.select_currently_seeking_strip);
    visit("show_network_monitor", s.show_network_monitor);
    visit("tag_and_describe_automatically_assign_team", s.tag_and_describe_automatically_assign_team);
    visit("tag_and_describe_mode", s.tag_and_describe_mode);
    visit("tag_and_describe_remember_team_name", s.tag_and_describe_remember_team_name);
    visit("tagging_editor_export_group_tracks", s.tagging_editor_export_group_tracks);
    visit("tagging_editor_fixed_row_index", s.tagging_editor_fixed_row_index);
    visit("tagging_editor_row_height", s.tagging_editor_row_height);
    visit("tagging_open_td_double_click", s.tagging_open_td_double_click);
    visit("tagging_open_td_double_click_TIMELINE", s.tagging_open_td_double_click_TIMELINE);
    visit("timeline_before_zero", s.timeline_before_zero);
    visit("timeline_zoom_relative_cursor", s.timeline_zoom_relative_cursor);
    visit("timeline_zoom_wheel", s.timeline_zoom_wheel);
    visit("video_editor_always_show_settings", s.video_editor_always_show_settings);
    visit("video_editor_readjust_timeline", s.video_editor_readjust_timeline);
    visit("video_player_gradual_seeking", s.video_player_gradual_seeking);
    visit("video_player_left", s.video_player_left);
    visit("video_player_seeking_step_secs", s.video_player_seeking_step_secs);
    visit("video_player_volume_meter", s.video_player_volume_meter);
    visit("video_player_zoom_osd", s.video_player_zoom_osd);
    visit("vsync", s.vsync);
}

// Calls `visit(key, member, nameOf, fromName)` for every enumeration stored by name.
template <class Record, class Visitor>
void forEachNamedMember(Record& s, Visitor&& visit) {
    visit("catalog_view_mode", s.catalog_view_mode, catalogViewModeName, catalogViewModeFromName);
    visit("measurement_mode", s.measurement_mode, measurementModeName, measurementModeFromName);
    visit("media_list_dir_sort_mode", s.media_list_dir_sort_mode, sortModeName, sortModeFromName);
    visit("media_list_sort_mode", s.media_list_sort_mode, sortModeName, sortModeFromName);
    visit("tagging_default_mode", s.tagging_default_mode, taggingDefaultModeName, taggingDefaultModeFromName);
    visit("tracker_type", s.tracker_type, trackerTypeName, trackerTypeFromName);
}

void writePlain(ojson::Object& o, std::string_view key, bool value) { o.setBoolean(key, value); }
void writePlain(ojson::Object& o, std::string_view key, u32 value) { o.setUInt32(key, value); }
void writePlain(ojson::Object& o, std::string_view key, float value) { o.setFloat(key, value); }
void writePlain(ojson::Object& o, std::string_view key, const std::string& value) { o.setString(key, value); }

// The typed readers leave the member alone when the key is missing or holds another kind, and
// truncate a fraction read into an integer.
void readPlain(const ojson::Object& o, std::string_view key, bool& member) { o.readBoolean(key, member); }
void readPlain(const ojson::Object& o, std::string_view key, u32& member) { o.readNumber(key, member); }
void readPlain(const ojson::Object& o, std::string_view key, float& member) { o.readNumber(key, member); }
void readPlain(const ojson::Object& o, std::string_view key, std::string& member) { o.readString(key, member); }

void writeListSortModes(ojson::Object& out, const ListSortModes& sortModes) {
    for (const auto& [kind, mode] : sortModes.modes) out.setString(exporter3::kindIdField(kind), sortModeName(mode));
    if (sortModes.defaultMode) out.setString("default", sortModeName(*sortModes.defaultMode));
}

void readListSortModes(const ojson::Object& in, ListSortModes& sortModes) {
    sortModes.modes.clear();
    for (const ojson::Member& member : in) {
        Optional<exporter3::EntityKind> kind = exporter3::kindFromIdField(member.key);
        const ojson::String* name = member.value->asString();
        if (!kind || !name) continue;
        if (Optional<SortMode> mode = sortModeFromName(name->payload())) sortModes.modes[*kind] = *mode;
    }
    if (const ojson::String* name = in.tryGetString("default")) sortModes.defaultMode = sortModeFromName(name->payload());
}

template <class Visitor>
void forEachTip(PopupTips& tips, Visitor&& visit) {
    visit("assembling_sf", tips.assembling_sf);
    visit("assembling_mf", tips.assembling_mf);
    visit("assembling_editor", tips.assembling_editor);
    visit("dd_click_to_start_tracking", tips.dd_click_to_start_tracking);
    visit("dd_choose_effect_start_tracking", tips.dd_choose_effect_start_tracking);
    visit("dd_bubble_drag_correct_pos", tips.dd_bubble_drag_correct_pos);
}

// Replaces the set only when the value is an array of strings; anything else is refused with
// the reader's error, which the caller catches.
void readFoldedGroupBoxes(const ojson::Value& value, std::unordered_set<std::string>& set) {
    const ojson::Array* array = value.asArray();
    if (!array) throwErrorText("Invalid element type: '{}' for type '{}'", ojson::typeName(value.type()), "array");
    std::unordered_set<std::string> names;
    for (const ojson::ValuePtr& element : array->payload()) {
        const ojson::String* name = element ? element->asString() : nullptr;
        if (!name) {
            throwErrorText("Invalid element type: '{}' for type '{}'",
                           element ? ojson::typeName(element->type()) : std::string_view("null"), "string");
        }
        names.insert(name->payload());
    }
    set = std::move(names);
}

}  // namespace

void Settings::toJSON(ojson::Object& object) const {
    forEachPlainMember(*this, [&](std::string_view key, const auto& member) { writePlain(object, key, member); });
    forEachNamedMember(*this, [&](std::string_view key, auto value, auto nameOf, auto) {
        object.setString(key, nameOf(value));
    });

    writeListSortModes(object.putObject("lists_sort_mode2"), lists_sort_mode2);

    ojson::Array& folded = object.putArray("media_list_folded_group_boxes");
    for (const std::string& name : media_list_folded_group_boxes) folded.addString().set(name);

    ojson::Object& tipsObject = object.putObject("tips");
    PopupTips tipsCopy = tips;
    forEachTip(tipsCopy, [&](std::string_view key, bool flag) { tipsObject.setBoolean(key, flag); });

    ojson::Object& zemlinkObject = object.putObject("zemlink");
    if (!zemlink.last_used_ip.empty()) zemlinkObject.setString("last_used_ip", zemlink.last_used_ip);

    if (!update_server_host.empty()) object.setString("update_server_host", update_server_host);
}

void Settings::fromJSON(const ojson::Object& object) {
    forEachPlainMember(*this, [&](std::string_view key, auto& member) { readPlain(object, key, member); });
    forEachNamedMember(*this, [&](std::string_view key, auto& member, auto, auto fromName) {
        if (const ojson::String* name = object.tryGetString(key)) {
            if (auto value = fromName(name->payload())) member = *value;
        }
    });

    if (const ojson::Value* folded = object.find("media_list_folded_group_boxes")) {
        try {
            readFoldedGroupBoxes(*folded, media_list_folded_group_boxes);
        } catch (const std::exception& e) {
            log::write(log::Debug, "Setting media_list_folded_group_boxes ignored: {}", e.what());
        }
    }
    if (const ojson::Object* sortModes = object.tryGetObject("lists_sort_mode2")) {
        readListSortModes(*sortModes, lists_sort_mode2);
    }
    if (const ojson::Object* tipsObject = object.tryGetObject("tips")) {
        forEachTip(tips, [&](std::string_view key, bool& flag) { tipsObject->readBoolean(key, flag); });
    }
    if (const ojson::Object* zemlinkObject = object.tryGetObject("zemlink")) {
        zemlinkObject->readString("last_used_ip", zemlink.last_used_ip);
    }
    object.readString("update_server_host", update_server_host);
}

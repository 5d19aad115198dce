#pragma once
// The user's application settings. The program window holds one record, built with the
// defaults below, overlaid from the preferences database at start-up and saved when it changed.

#include <map>
#include <string>
#include <unordered_set>

#include "program/catalog_view_mode.h"
#include "program/entity_kind.h"
#include "program/settings_names.h"
#include "program/tracker_type.h"
#include "util/optional.h"
#include "util/types.h"

namespace ojson {
class Object;
}

// Sort order of the entity lists per entity kind, with an optional default for the others.
struct ListSortModes {
    std::map<exporter3::EntityKind, SortMode> modes;
    Optional<SortMode> defaultMode;

    friend bool operator==(const ListSortModes& a, const ListSortModes& b) {
        // Compared as std::optional: Optional's own comparisons are ambiguous.
        using Plain = std::optional<SortMode>;
        return a.modes == b.modes && static_cast<const Plain&>(a.defaultMode) == static_cast<const Plain&>(b.defaultMode);
    }
};

// Tips still to be shown once (true until the user has seen them).
struct PopupTips {
    bool assembling_sf = true;
    bool assembling_mf = true;
    bool assembling_editor = true;
    bool dd_click_to_start_tracking = true;
    bool dd_choose_effect_start_tracking = true;
    bool dd_bubble_drag_correct_pos = true;

    friend bool operator==(const PopupTips&, const PopupTips&) = default;
};

// Settings of the LAN sharing client.
struct ZemlinkSettings {
    std::string last_used_ip;

    friend bool operator==(const ZemlinkSettings&, const ZemlinkSettings&) = default;
};

// Members are named after their stored keys.
struct Settings {
    bool antialias_text = true;
    float auto_cutter_cutoff_duration = 0.25f;
    bool autohint_text = false;
    bool beta_enable_analysis_options = false;
    bool burnout_selector_preserve_text = false;
    u32 catalog_button_height = 32;
    u32 catalog_spacing = 8;
    CatalogViewMode catalog_view_mode = CatalogViewMode::Rich;
    bool change_category_exit_question = true;
    std::string default_pitch_name;
    bool disable_animations = false;
    bool dynamic_drawing_3d_bump = true;
    bool dynamic_drawing_auto_automap = true;
    float dynamic_drawing_default_effect_duration = 3.0f;
    bool dynamic_drawing_lines_shine = true;
    u32 dynamic_drawing_max_duration_mins = 2;
    float dynamic_drawing_split_arrangers_pos = -80.0f;
    bool encode_job_count_auto = true;
    u32 encode_max_job_count = 1;  // 0 counts as 1
    bool enter_wizard_by_default = true;
    u32 fps = 240;  // frame pacing reads the low 16 bits
    ListSortModes lists_sort_mode2;
    bool location_editor_horizontal = false;
    MeasurementMode measurement_mode = MeasurementMode::Metric;
    SortMode media_list_dir_sort_mode = SortMode::DateOldestToNewest;
    std::unordered_set<std::string> media_list_folded_group_boxes;
    float media_list_global_zoom = 1.0f;
    SortMode media_list_sort_mode = SortMode::DateOldestToNewest;
    bool mute_on_startup = false;
    bool name_builder_burnout_enabled = false;
    bool native_file_dialogs = true;
    bool powersave_mode = false;
    bool preview_video_on_hover = true;
    bool seek_to_selected_strip = true;
    bool select_currently_seeking_strip = true;
    bool show_network_monitor = true;
    bool tag_and_describe_automatically_assign_team = true;
    bool tag_and_describe_mode = false;
    bool tag_and_describe_remember_team_name = false;
    TaggingDefaultMode tagging_default_mode = TaggingDefaultMode::AskEveryTime;
    bool tagging_editor_export_group_tracks = false;
    bool tagging_editor_fixed_row_index = false;
    float tagging_editor_row_height = 25.0f;
    bool tagging_open_td_double_click = false;
    bool tagging_open_td_double_click_TIMELINE = true;
    bool timeline_before_zero = false;
    bool timeline_zoom_relative_cursor = false;
    bool timeline_zoom_wheel = true;
    PopupTips tips;
    TrackerType tracker_type = TrackerType::Nano;
    // Address of the update service; empty: no update checks, downloads or crash reports. Stored
    // only when set.
    std::string update_server_host;
    bool video_editor_always_show_settings = false;
    bool video_editor_readjust_timeline = true;
    bool video_player_gradual_seeking = true;
    bool video_player_left = false;
    u32 video_player_seeking_step_secs = 1;
    bool video_player_volume_meter = false;
    bool video_player_zoom_osd = true;
    bool vsync = true;
    ZemlinkSettings zemlink;

    // Not stored. Set by code that changes a member; cleared by PreferencesDb::saveSettings.
    bool modified = false;
    // Not stored. The tagging panels draw one of their buttons in the accent colour while set.
    bool taggingPanelAccentButton = false;
    // Not stored. The location editors look at the pitch from the other side while set; every
    // editor of the running program shares it, and a restart starts from the usual side again.
    bool locationFlipSide = false;

    // Writes every stored member under its key.
    void toJSON(ojson::Object& object) const;
    // Overlays the members found in the object; missing or unusable members keep their value.
    void fromJSON(const ojson::Object& object);

    friend bool operator==(const Settings&, const Settings&) = default;
};

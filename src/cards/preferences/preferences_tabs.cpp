// The tabs of the preferences card: each loads its layout and binds its controls to fields of the
// settings record.

#include <fmt/format.h>

#include "cards/preferences/card_preferences_private.h"
#include "cards/visual/pitch_dropdown.h"
#include "gui/layout/xml_layout.h"
#include "gui/menus/dropdown_list.h"
#include "gui/widgets/button.h"
#include "gui/widgets/check_box.h"
#include "gui/widgets/drag.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/group_box.h"
#include "gui/widgets/radio_buttons.h"
#include "gui/widgets/text.h"
#include "program/settings.h"
#include "program/updater/release_channel.h"
#include "util/log.h"
#include "workspace/workspace_thumbnail.h"

namespace {

constexpr const char* DefaultPitchFileName = "football_105_68.json";
constexpr u32 PowersaveFps = 30;
constexpr u32 FullFps = 240;

// Selects the item of the field's text with notification, then stores what the user picks
// when it parses.
template <class Enum, class Name, class Parse>
void bindDropdown(WatcherMaster& owner, gui::DropdownList& dropdown, Enum& field, bool& modified, Name name,
                  Parse parse) {
    dropdown.select(name(field), true, true);
    dropdown.setOnSelect(owner, [&field, &modified, parse](std::string_view key) {
        if (auto parsed = parse(key)) {
            field = *parsed;
            modified = true;
        }
    });
}

}  // namespace

void CardPreferences::P::initTabGeneral() {
    const gui::XmlLayout& layout = loadTab("general");
    bindCheckBox(layout, "enter_wizard_by_default", settings->enter_wizard_by_default);
    bindDropdown(watcherMaster, *layout.get<gui::DropdownList>("dropdown_unit"), settings->measurement_mode,
                 settings->modified, measurementModeName, measurementModeFromName);

    Shared<gui::DropdownList> pitch = layout.get<gui::DropdownList>("dropdown_default_pitch");
    // The default pitch is a setting of the program, not of a workspace: built-in pitches only.
    Func<void(visual::PitchRef)> onPitch = [this](visual::PitchRef ref) {
        if (!ref.filename) return;
        log::write(log::Debug, "Pitch filename {}", *ref.filename);
        settings->default_pitch_name = *ref.filename;
        settings->modified = true;
    };
    visual::PitchDropdownOptions options{onPitch};
    options.includeWorkspace = false;
    visual::buildPitchDropdown(nullptr, watcherMaster, *pitch,
                               settings->default_pitch_name.empty() ? DefaultPitchFileName
                                                                    : settings->default_pitch_name,
                               options);

    gui::CheckBox& disableAnimations = getCheckBoxElement(layout, "disable_animations");
    bindCheckBox({&disableAnimations, &settings->disable_animations});
    bindCheckBox({&getCheckBoxElement(layout, "powersave_mode"), &settings->powersave_mode, false,
                  [this, &disableAnimations](bool on) {
                      disableAnimations.setState(on, true, false);
                      settings->vsync = !on;
                      settings->fps = on ? PowersaveFps : FullFps;
                  }});
    bindCheckBox(layout, "change_category_exit_question", settings->change_category_exit_question);

    Shared<gui::Drag> jobs = layout.get<gui::Drag>("drag_encode_job_count");
    bindDrag(layout, "drag_encode_job_count", settings->encode_max_job_count);
    jobs->setEnabled(!settings->encode_job_count_auto);
    gui::Drag* jobsRaw = jobs.get();
    bindCheckBox({&getCheckBoxElement(layout, "cb_encode_job_count_auto"), &settings->encode_job_count_auto, false,
                  [jobsRaw](bool automatic) { jobsRaw->setEnabled(!automatic); }});
    bindCheckBox(layout, "cb_preview_hover", settings->preview_video_on_hover);
}

void CardPreferences::P::initTabVideoPlayer() {
    const gui::XmlLayout& layout = loadTab("video_player");
    bindCheckBox(layout, "mute_on_startup", settings->mute_on_startup);
    Shared<gui::Drag> step = layout.get<gui::Drag>("drag_step_secs");
    gui::Drag* stepRaw = step.get();
    bindCheckBox({&getCheckBoxElement(layout, "gradual_seeking"), &settings->video_player_gradual_seeking, false,
                  [stepRaw](bool gradual) { stepRaw->setEnabled(!gradual); }});
    bindCheckBox(layout, "volume_meter", settings->video_player_volume_meter);
    bindDrag(layout, "drag_step_secs", settings->video_player_seeking_step_secs);
    step->setEnabled(!settings->video_player_gradual_seeking);
    bindCheckBox({&getCheckBoxElement(layout, "video_player_left"), &settings->video_player_left, true});
    bindCheckBox({&getCheckBoxElement(layout, "zoom_osd"),
                  &settings->video_player_zoom_osd,
                  false,
                  {},
                  layout.get<gui::Flow>("preview_zoom_osd").get(),
                  "various/preferences/zoom_osd"});
}

void CardPreferences::P::initTabCatalog() {
    const gui::XmlLayout& layout = loadTab("catalog");
    bindDrag(layout, "drag_button_height", settings->catalog_button_height);
    bindDrag(layout, "drag_spacing", settings->catalog_spacing);
}

void CardPreferences::P::initTabTagging() {
    const gui::XmlLayout& layout = loadTab("tagging");
    Shared<gui::RadioButtons> radio = layout.get<gui::RadioButtons>("radio");
    radio->select(taggingDefaultModeName(settings->tagging_default_mode), true);
    Shared<Watcher> alive = watcherMaster.makeWatcher();
    radio->setOnChange([this, alive](std::string_view key) {
        if (!alive->isValid()) return;
        if (Optional<TaggingDefaultMode> mode = taggingDefaultModeFromName(key)) {
            settings->tagging_default_mode = *mode;
            settings->modified = true;
        }
    });
    bindCheckBox(layout, "tag_and_describe", settings->tag_and_describe_mode);
    bindCheckBox(layout, "tag_and_describe_remember_team_name", settings->tag_and_describe_remember_team_name);
    bindCheckBox(layout, "tag_and_describe_automatically_assign_team",
                 settings->tag_and_describe_automatically_assign_team);
    bindCheckBox(layout, "tagging_open_td_double_click", settings->tagging_open_td_double_click);
    bindCheckBox(layout, "tagging_open_td_double_click_timeline", settings->tagging_open_td_double_click_TIMELINE);

    Shared<gui::GroupBox> order = layout.get<gui::GroupBox>("gb_order_of_labels");
    Shared<gui::Flow> list = gui::makeChild<gui::Flow>(*order);
    buildLabelOrderList(list);

    bindCheckBox({&getCheckBoxElement(layout, "export_group_tracks"),
                  &settings->tagging_editor_export_group_tracks,
                  false,
                  {},
                  layout.get<gui::Flow>("preview_export_group_tracks").get(),
                  "various/preferences/export_group_tracks"});
    bindCheckBox({&getCheckBoxElement(layout, "fixed_row_index"),
                  &settings->tagging_editor_fixed_row_index,
                  false,
                  {},
                  layout.get<gui::Flow>("preview_fixed_row_index").get(),
                  "various/preferences/fixed_row_index"});
}

void CardPreferences::P::initTabDynamicDrawing() {
    const gui::XmlLayout& layout = loadTab("dynamic_drawing");
    bindDropdown(watcherMaster, *layout.get<gui::DropdownList>("dropdown_tracker_type"), settings->tracker_type,
                 settings->modified, trackerTypeName, trackerTypeFromName);
    bindCheckBox(layout, "dynamic_drawing_auto_automap", settings->dynamic_drawing_auto_automap);
    bindDrag(layout, "drag_max_duration", settings->dynamic_drawing_max_duration_mins);
    bindDrag(layout, "drag_default_effect_duration", settings->dynamic_drawing_default_effect_duration);
    bindCheckBox({&getCheckBoxElement(layout, "dynamic_drawing_3d_bump"),
                  &settings->dynamic_drawing_3d_bump,
                  false,
                  {},
                  layout.get<gui::Flow>("preview_dynamic_drawing_3d_bump").get(),
                  "various/preferences/dd_3d_bump"});
    bindCheckBox({&getCheckBoxElement(layout, "dynamic_drawing_lines_shine"),
                  &settings->dynamic_drawing_lines_shine,
                  false,
                  {},
                  layout.get<gui::Flow>("preview_dynamic_drawing_lines_shine").get(),
                  "various/preferences/dd_shine"});
}

void CardPreferences::P::initTabAssembling() {
    const gui::XmlLayout& layout = loadTab("assembling");
    bindCheckBox(layout, "always_show_settings", settings->video_editor_always_show_settings);
    bindCheckBox(layout, "seek_to_selected_strip", settings->seek_to_selected_strip);
    bindCheckBox(layout, "readjust_timeline", settings->video_editor_readjust_timeline);
    bindCheckBox(layout, "select_currently_seeking_strip", settings->select_currently_seeking_strip);
    bindDrag(layout, "drag_cutoff_duration", settings->auto_cutter_cutoff_duration);
}

void CardPreferences::P::initTabAdvanced() {
    const gui::XmlLayout& layout = loadTab("advanced");
    // These act at once, so each has its own callback rather than the plain binding.
    gui::CheckBox& vsync = getCheckBoxElement(layout, "vsync");
    vsync.setState(settings->vsync, true, false);
    vsync.setOnChange(watcherMaster, [this](bool on) {
        settings->vsync = on;
        settings->modified = true;
        if (host.setSwapInterval) host.setSwapInterval(on);
    });
    gui::CheckBox& antialias = getCheckBoxElement(layout, "antialias_text");
    antialias.setState(settings->antialias_text, true, false);
    antialias.setOnChange(watcherMaster, [this](bool on) {
        settings->antialias_text = on;
        settings->modified = true;
        if (host.setTextRendering) host.setTextRendering(settings->antialias_text, settings->autohint_text);
    });
    gui::CheckBox& autohint = getCheckBoxElement(layout, "autohint_text");
    autohint.setState(settings->autohint_text, true, false);
    autohint.setOnChange(watcherMaster, [this](bool on) {
        settings->autohint_text = on;
        settings->modified = true;
        if (host.setTextRendering) host.setTextRendering(settings->antialias_text, settings->autohint_text);
    });

    Shared<gui::Drag> fps = layout.get<gui::Drag>("fps");
    fps->setIntegerMode(true);
    fps->setLimits(10.0f, 240.0f);
    fps->setSoftLimits(30.0f, 144.0f);
    bindDrag(layout, "fps", settings->fps);

    Shared<gui::Flow> perProject = layout.get<gui::Flow>("flow_per_project_settings");
    bindCheckBox(layout, "native_file_dialogs", settings->native_file_dialogs);
    gui::CheckBox& monitor = getCheckBoxElement(layout, "show_network_monitor");
    monitor.setState(settings->show_network_monitor, true, false);
    monitor.setOnChange(watcherMaster, [this](bool on) {
        settings->show_network_monitor = on;
        settings->modified = true;
    });
    if (!workspace) {
        perProject->clearChildren();
        return;
    }
    layout.get<gui::Button>("button_flush_thumbnail_cache")->setOnClick(watcherMaster, [this] {
        if (workspace) workspace::thumbnailClear(*workspace);
    });
}

void CardPreferences::P::initTabTimeline() {
    const gui::XmlLayout& layout = loadTab("timeline");
    bindCheckBox(layout, "timeline_zoom_relative_cursor", settings->timeline_zoom_relative_cursor);
    bindCheckBox(layout, "timeline_zoom_wheel", settings->timeline_zoom_wheel);
    bindCheckBox(layout, "timeline_before_zero", settings->timeline_before_zero);
}

void CardPreferences::P::addHintCheckBox(gui::Widget& parent, std::string_view label, bool translated, bool& field) {
    Shared<gui::CheckBox> box = gui::makeChild<gui::CheckBox>(parent);
    if (translated)
        box->setTranslation(label);
    else
        box->setText(label);
    box->setState(field, true, false);
    box->setOnChange(watcherMaster, [this, &field](bool on) {
        field = on;
        settings->modified = true;
    });
}

void CardPreferences::P::initTabPopupHints() {
    flowContents->clearChildren();
    tabLayout = gui::XmlLayout();
    Shared<gui::GroupBox> group = gui::makeChild<gui::GroupBox>(*flowContents, 32.0f);
    group->setTranslation("PREFERENCES.POPUP_HINTS_HINT");
    Shared<gui::Flow> column = gui::makeChild<gui::Flow>(*group);
    column->setDirection(gui::FlowDirection::Down).setSpacing(4);
    PopupTips& tips = settings->tips;
    addHintCheckBox(*column, "Video editor: \"Generic\" wizard", false, tips.assembling_editor);
    addHintCheckBox(*column, "Video editor: \"Hybrid drawing mode\" wizard", false, tips.assembling_sf);
    addHintCheckBox(*column, "Video editor: \"Dynamic drawing mode\" wizard", false, tips.assembling_mf);
    addHintCheckBox(*column, "Dynamic drawing: \"${DYNAMIC_DRAWING.ENTITY_TRACKING.CLICK_TO_START_TRACKING}\"", true,
                    tips.dd_click_to_start_tracking);
    addHintCheckBox(*column, "Dynamic drawing: \"${DYNAMIC_DRAWING.CHOOSE_ANY_EFFECT_START_TRACKING}\"", true,
                    tips.dd_choose_effect_start_tracking);
    addHintCheckBox(*column, "Dynamic drawing: \"${DYNAMIC_DRAWING.ENTITY_TRACKING.DRAG_TO_CORRECT_POSITION}\"", true,
                    tips.dd_bubble_drag_correct_pos);
}

void CardPreferences::P::initTabBetaTesting(bool showAnalysisOption) {
    const gui::XmlLayout& layout = loadTab("beta_testing");
    Shared<gui::DropdownList> branch = layout.get<gui::DropdownList>("dropdown_program_branch");
    branch->addItem("release", "release", false, {});
    for (const std::string& channel : host.releaseChannels) branch->addItem(channel, channel, false, {});
    branch->select(updater::readBranch(host.userDataDir), true, true);
    branch->setOnSelect(watcherMaster, [this](std::string_view channel) {
        updater::writeBranch(host.userDataDir, channel);
        saveSettings();
        if (host.requestRestart) host.requestRestart(true);
    });
    gui::CheckBox& analysis = getCheckBoxElement(layout, "checkbox_enable_analysis");
    if (showAnalysisOption)
        bindCheckBox({&analysis, &settings->beta_enable_analysis_options});
    else
        analysis.setVisible(false);
}

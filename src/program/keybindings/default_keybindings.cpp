#include "program/keybindings/default_keybindings.h"

#include <array>

#include <fmt/format.h>

#include "program/keybindings/keybinding_container.h"

namespace {

// Key codes used by the table (see program/key_names.h).
constexpr Key kEscape = 1;
constexpr Key kF10 = 11;
constexpr Key kNum0 = 14;
constexpr Key kMinus = 24;
constexpr Key kEquals = 25;
constexpr Key kBackspace = 26;
constexpr Key kY = 32;
constexpr Key kP = 36;
constexpr Key kA = 37;
constexpr Key kS = 38;
constexpr Key kD = 39;
constexpr Key kF = 40;
constexpr Key kJ = 43;
constexpr Key kK = 44;
constexpr Key kL = 45;
constexpr Key kZ = 46;
constexpr Key kC = 48;
constexpr Key kV = 49;
constexpr Key kM = 52;
constexpr Key kComma = 53;
constexpr Key kDot = 54;
constexpr Key kSpace = 57;
constexpr Key kReturn = 58;
constexpr Key kUp = 59;
constexpr Key kDown = 60;
constexpr Key kLeft = 61;
constexpr Key kRight = 62;
constexpr Key kDelete = 64;
constexpr Key kHome = 65;
constexpr Key kEnd = 66;
constexpr Key kSemicolon = 70;
constexpr Key kApostrophe = 71;

KeyStroke key(Key k) { return KeyStroke::of(k); }
KeyStroke ctrl(Key k) { return KeyStroke::of(k, true); }
KeyStroke shift(Key k) { return KeyStroke::of(k, false, true); }

using Strokes = std::vector<KeyStroke>;
const Strokes kNoKey;

// The actions that several containers list; each container receives its own copy.
struct SharedActions {
    KeybindingAction undo{"undo", "UNDO", {ctrl(kZ)}, "icons/undo.webp"};
    KeybindingAction copy{"copy", "COPY", {ctrl(kC)}, "icons/clipboard.webp"};
    KeybindingAction paste{"paste", "PASTE", {ctrl(kV)}, "icons/clipboard.webp"};
    KeybindingAction selectAll{"select_all", "SELECT_ALL", {ctrl(kA)}, "icons/select.webp"};
    KeybindingAction deselectAll{"deselect_all", "MEDIA_LIST.SELECTION.DESELECT_ALL", {key(kEscape)},
                                 "icons/select_none.webp"};
    KeybindingAction removeSelected{"remove_selected", "MEDIA_LIST.SELECTION.REMOVE_SELECTED", {key(kDelete)},
                                    "icons/x.webp"};
};

KeybindingContainer program() {
    KeybindingContainer c("program", "Program");
    c.addAction({"zoom_out", "Zoom out", {ctrl(kMinus)}, "icons/zoom_out.webp"});
    c.addAction({"zoom_in", "Zoom in", {ctrl(kEquals)}, "icons/zoom_in.webp"});
    c.addAction({"zoom_reset", "Reset zoom", {ctrl(kNum0)}, "icons/zoom_fit.webp"});
    c.addAction({"gui_debug_mode", "GUI Debug mode", {key(kF10)}, "icons/video_speed.webp"});
    return c;
}

KeybindingContainer codingBoardEditor(const SharedActions& a) {
    KeybindingContainer c("coding_board_editor", "Coding board editor");
    c.addAction(a.copy);
    c.addAction(a.paste);
    return c;
}

KeybindingContainer welcomeScreen() {
    KeybindingContainer c("welcome_screen", "Welcome screen");
    c.addAction({"open_workspace_dir", "Open workspaces directory", {ctrl(kD)}, "icons/workspace_new.webp"});
    return c;
}

KeybindingContainer clipCutting(const SharedActions& a) {
    KeybindingContainer c("clip_cutting", "Clip cutting");
    c.addAction(a.undo);
    c.addAction({"cut_here", "ASSEMBLING.CUT_HERE", {key(kS)}, "icons/scissors.webp"});
    c.addAction(a.removeSelected);
    c.addAction(a.selectAll);
    c.addAction(a.deselectAll);
    return c;
}

KeybindingContainer videoPlayer() {
    KeybindingContainer c("video_player", "PREFERENCES.VIDEO_PLAYER.TITLE");
    c.addAction({"seek_begin", "Seek to start", {key(kHome)}, "icons/video_player_popup_rev.webp"});
    c.addAction({"seek_end", "Seek to end", {key(kEnd)}, "icons/video_player_popup_ff.webp"});
    // The frame-step icons are crossed with respect to the action names, as the screens show them.
    c.addAction({"prev_frame", "Previous frame (if paused)", {key(kLeft), key(kComma)}, "icons/video_frame_next.webp"});
    c.addAction({"next_frame", "Next frame (if paused)", {key(kRight), key(kDot)}, "icons/video_frame_prev.webp"});
    c.addAction({"seek_left", "Seek left", {key(kJ)}, "icons/video_player_popup_rev.webp"});
    c.addAction({"seek_right", "Seek right", {key(kL)}, "icons/video_player_popup_ff.webp"});
    c.addAction({"toggle_pause", "Toggle pause", {key(kP), key(kK), key(kSpace)}, "icons/video_player_popup_pause.webp"});
    c.addAction({"increase_volume", "Increase volume", {shift(kUp)}, "icons/video_player_popup_volume_high.webp"});
    c.addAction({"increase_speed", "Increase speed", {key(kUp)}, "icons/video_player_popup_speed.webp"});
    c.addAction({"decrease_volume", "Decrease volume", {shift(kDown)}, "icons/video_player_popup_volume_low.webp"});
    c.addAction({"decrease_speed", "Decrease speed", {key(kDown)}, "icons/video_player_popup_speed.webp"});
    c.addAction({"exit_fullscreen", "Exit fullscreen", {key(kEscape)}, "icons/video_fullscreen.webp"});
    c.addAction({"toggle_fullscreen", "Toggle fullscreen", {key(kF)}, "icons/video_fullscreen.webp"});
    c.addAction({"toggle_mute", "Toggle mute", {key(kM)}, "icons/video_player_popup_volume_none.webp"});
    return c;
}

KeybindingContainer timeline() {
    KeybindingContainer c("timeline", "Timeline");
    c.addAction({"zoom_out", "Zoom out", {ctrl(kMinus)}, "icons/zoom_out.webp"});
    c.addAction({"zoom_in", "Zoom in", {ctrl(kEquals)}, "icons/zoom_in.webp"});
    c.addAction({"start_here", "DYNAMIC_DRAWING.START_HERE", kNoKey, "gui/arrow_right.webp"});
    c.addAction({"end_here", "DYNAMIC_DRAWING.END_HERE", kNoKey, "gui/arrow_left.webp"});
    c.addAction({"move_to_cursor", "TIMELINE.MOVE_TO_CURSOR", kNoKey, "icons/workspace_import.webp"});
    return c;
}

KeybindingContainer staticDrawing(const SharedActions& a) {
    KeybindingContainer c("static_drawing", "MEDIA_TYPE.STATIC_DRAWING");
    c.addAction(a.undo);
    return c;
}

KeybindingContainer tagging(const SharedActions& a) {
    KeybindingContainer c("tagging", "BOTTOM_BAR.CATEGORY_CELL.TAGGING");
    c.addAction(a.selectAll);
    c.addAction(a.deselectAll);
    c.addAction(a.undo);
    c.addAction(a.removeSelected);
    c.addAction(a.copy);
    c.addAction(a.paste);
    c.addAction({"cancel_all_running_cont_tags", "Deselect all currently running continuous tags", {key(kEscape)}});
    c.addAction({"manual_mode_create_tag", "Create tag (Manual mode)", {key(kSpace)}});
    c.addAction({"auto_detect_cuts", "TAGGING.AUTO_DETECT_CUTS", kNoKey, "icons/magic_scissors.webp"});
    c.addAction({"prev_cut", "TAGGING.GO_TO_PREVIOUS_CUT", kNoKey, "icons/cut_prev.webp"});
    c.addAction({"next_cut", "TAGGING.GO_TO_NEXT_CUT", kNoKey, "icons/cut_next.webp"});
    c.addAction({"prev_tag", "TAGGING.GO_TO_PREVIOUS_TAG", {key(kSemicolon)}, "gui/arrow_left.webp"});
    c.addAction({"next_tag", "TAGGING.GO_TO_NEXT_TAG", {key(kApostrophe)}, "gui/arrow_right.webp"});
    c.addAction({"prev_tag_same_type", "TAGGING.GO_TO_PREVIOUS_TAG_SAME_TYPE", {shift(kSemicolon)}, "gui/arrow_left.webp"});
    c.addAction({"next_tag_same_type", "TAGGING.GO_TO_NEXT_TAG_SAME_TYPE", {shift(kApostrophe)}, "gui/arrow_right.webp"});
    c.addAction({"open_t_d_recently_created", "Open \"Tag & Describe\" window for recently created tag", kNoKey});
    c.addAction({"open_edit_tag_recently_created", "Open \"Edit Tag\" window for recently created tag", kNoKey});
    addStreamActions(c);
    return c;
}

KeybindingContainer assembling(const SharedActions& a) {
    KeybindingContainer c("assembling", "BOTTOM_BAR.CATEGORY_CELL.ASSEMBLING");
    c.addAction(a.selectAll);
    c.addAction(a.undo);
    c.addAction(a.copy);
    c.addAction(a.paste);
    c.addAction(a.removeSelected);
    c.addAction(a.deselectAll);
    c.addAction({"stopframe_custom", "${ASSEMBLING.STOPFRAME_STRIP} (${CUSTOM_DURATION})", kNoKey,
                 "icons/stopframe_custom.webp"});
    c.addAction({"stopframe_last_used_duration", "${ASSEMBLING.STOPFRAME_STRIP} (${LAST_USED_STOPFRAME_DURATION})",
                 kNoKey, "icons/stopframe_custom.webp"});
    c.addAction({"remove_gaps", "ASSEMBLING.REMOVE_GAPS_BETWEEN_STRIPS", {key(kBackspace)}, "icons/align_left.webp"});
    c.addAction({"cut_here", "ASSEMBLING.CUT_HERE", {key(kS)}, "icons/scissors.webp"});
    c.addAction({"duplicate_strip", "ASSEMBLING.DUPLICATE_STRIP", {ctrl(kD)}, "icons/duplicate.webp"});
    c.addAction({"create_static_drawing", "ASSEMBLING.CREATE_STATIC_DRAWING_HERE", kNoKey, "icons/static_drawing.webp"});
    c.addAction({"create_hybrid_drawing", "MEDIA_LIST.CREATE_DYNAMIC_DRAWING_SF", kNoKey, "icons/hybrid_drawing.webp"});
    c.addAction({"create_dynamic_drawing", "MEDIA_LIST.CREATE_DYNAMIC_DRAWING_MF", kNoKey, "icons/dynamic_drawing.webp"});
    c.addAction({"stitch", "ASSEMBLING.STITCH_BACK_STRIPS", kNoKey, "icons/merge.webp"});
    c.addAction({"auto_cut", "AUTO_CUT_FOOTAGE", kNoKey, "icons/magic_scissors.webp"});
    c.addAction({"burnout_local", "${MEDIA_LIST.BURN_OUT_TEXT_SETTINGS} (${STATISTICS.THIS_CLIP})", kNoKey,
                 "icons/fire.webp"});
    c.addAction({"burnout_global", "${MEDIA_LIST.BURN_OUT_TEXT_SETTINGS} (${BOTTOM_BAR.CATEGORY_CELL.MEDIA})", kNoKey,
                 "icons/burnout_global.webp"});
    addStreamActions(c);
    return c;
}

KeybindingContainer dynamicDrawing(const SharedActions& a) {
    KeybindingContainer objectManager("object_manager", "Object manager");
    objectManager.addAction(a.undo);
    objectManager.addAction(a.copy);
    objectManager.addAction(a.paste);
    objectManager.addAction(a.removeSelected);

    KeybindingContainer playerTracking("player_tracking", "GROUP_BOX.PLAYER_TRACKING");
    playerTracking.addAction(
        {"quit_fast_correct_mode", "DYNAMIC_DRAWING.PLAYER_TRACKING.QUIT_FAST_CORRECT_MODE", {key(kEscape)}});

    KeybindingContainer pitchMapper("pitch_mapper", "DYNAMIC_DRAWING.CAMERA_CONTROL_POINTS");
    pitchMapper.addAction({"run_auto_mapper", "DYNAMIC_DRAWING.AUTO_MAP", {key(kA)}});
    pitchMapper.addAction({"cancel_matching", "DYNAMIC_DRAWING.CANCEL_MATCHING", {key(kEscape)}});

    KeybindingContainer c("dynamic_drawing", "BOTTOM_BAR.CATEGORY_CELL.DYNAMIC_DRAWING");
    c.addChild(std::move(objectManager));
    c.addChild(std::move(playerTracking));
    c.addChild(std::move(pitchMapper));
    return c;
}

KeybindingContainer playerLayout(const SharedActions& a) {
    KeybindingContainer c("player_layout", "BOTTOM_BAR.CATEGORY_CELL.TACTICAL_BOARD");
    c.addAction(a.undo);
    c.addAction(a.copy);
    c.addAction(a.paste);
    c.addAction(a.selectAll);
    c.addAction(a.removeSelected);
    c.addAction({"exit_combo_creation", "Exit combo creation mode", {key(kEscape)}});
    return c;
}

KeybindingContainer tagAndDescribe() {
    KeybindingContainer c("tag_and_describe", "TAGGING.TAG_AND_DESCRIBE");
    c.addAction({"close_only", "Close only", {key(kEscape)}});
    c.addAction({"save_and_close", "Save and close", {key(kReturn)}});
    return c;
}

KeybindingContainer statistics() {
    KeybindingContainer c("statistics", "BOTTOM_BAR.CATEGORY_CELL.STATISTICS");
    // An undo of its own, without an icon.
    c.addAction({"undo", "UNDO", {ctrl(kZ)}});
    return c;
}

}  // namespace

void buildDefaultKeybindings(KeybindingContainer& root) {
    root = KeybindingContainer("root", "");
    fillDefaultKeybindings(root);
}

void fillDefaultKeybindings(KeybindingContainer& root) {
    const SharedActions shared;
    root.addChild(program());
    root.addChild(codingBoardEditor(shared));
    root.addChild(welcomeScreen());
    root.addChild(clipCutting(shared));
    root.addChild(videoPlayer());
    root.addChild(timeline());
    root.addChild(staticDrawing(shared));
    root.addChild(tagging(shared));
    root.addChild(assembling(shared));
    root.addChild(dynamicDrawing(shared));
    root.addChild(playerLayout(shared));
    root.addChild(tagAndDescribe());
    root.addChild(statistics());
}

void addStreamActions(KeybindingContainer& container) {
    // The digit keys 1 to 9 of the main block follow num0.
    for (u8 n = 1; n <= 9; ++n) {
        container.addAction({fmt::format("stream_{}", n), fmt::format("Select stream #{}", n),
                             {key(static_cast<Key>(kNum0 + n))}, "icons/livestream.webp"});
    }
}

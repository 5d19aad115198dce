#pragma once
// The tagging editor's two top-panel tool boxes and its selection menu as tables: which buttons a
// mode and a tagging with or without footage get, in order, what each entry of the selection menu
// asks for, and the caption of the match button.

#include <string>
#include <string_view>
#include <vector>

#include "categories/tagging/entry_decisions.h"
#include "util/types.h"

namespace categories::tagging {

enum class TopMenuAction : u32 {
    undo = 0,
    selectMatch = 1,
    anglesView = 2,
    selectPitch = 3,
    setLayout = 4,
    windows = 5,
    exportAs = 6,
    assignFootage = 7,
    importMenu = 8,
    exportMenu = 9,
};

struct TopMenuButton {
    TopMenuAction action = TopMenuAction::undo;
    // A localisation key.
    std::string_view label;
    std::string_view icon;
};

// Undo, match, angles and pitch; standard mode adds layouts and windows.
std::vector<TopMenuButton> leftToolboxButtons(TaggingMode mode);
// The selection menu with footage, the assignment without; then import and export.
std::vector<TopMenuButton> rightToolboxButtons(bool withFootage);

// A name of at most 32 bytes whole; a longer one as its first 30 bytes and "...". Cut on a byte
// boundary, a multi-byte character may lose its tail: the caption only shows where it ends.
std::string matchButtonCaption(std::string_view name);

// What an operation on the selected tags does with their clips.
struct SelectedTagsOptions {
    bool appendToMontage = false;
    bool createMontage = false;
    bool renderMontage = false;

    friend bool operator==(const SelectedTagsOptions&, const SelectedTagsOptions&) = default;
};

enum class SelectionMenuAction : u32 { none = 0, clips = 1, renderSelected = 2 };
struct SelectionMenuChoice {
    SelectionMenuAction action = SelectionMenuAction::none;
    SelectedTagsOptions options;

    friend bool operator==(const SelectionMenuChoice&, const SelectionMenuChoice&) = default;
};

struct SelectionMenuRow {
    u32 id = 0;
    // Keys; a row with a second key shows "{first} ({second})".
    std::string_view key;
    std::string_view secondKey;
    std::string_view icon;
};

// In the menu's order: montage for the video editor, montage rendered, append, cut, render.
const std::vector<SelectionMenuRow>& selectionMenuRows();
SelectionMenuChoice selectionMenuChoice(u32 id);

}  // namespace categories::tagging

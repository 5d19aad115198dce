#pragma once
// dialogs::PopupSelectFlag: a searchable grid of round flags. A click on a flag, or Enter while
// the search leaves exactly one, delivers its code (as written in the list) and closes; Escape, a
// press outside and the close button close without a choice. The search (at most 4 characters)
// keeps the codes that contain it, compared without regard to letter case.

#include <string>
#include <string_view>
#include <vector>

#include "gui/popups/popup.h"
#include "util/types.h"

class Texture;
class TextureCache;

namespace gui {
class EditBox;
class Flow;
class Widget;
}  // namespace gui

namespace dialogs {

class PopupSelectFlag final : public gui::Popup {
public:
    static constexpr i32 SearchLimit = 4;

    PopupSelectFlag(gui::Widget& parent, Func<void(const std::string&)> onSelect);
    ~PopupSelectFlag() override;

    // Refills the grid for the current search text; the list file is read again.
    void rebuildFlags(gui::Flow& grid);

    const std::vector<std::string>& shownCodes() const { return shownCodes_; }
    gui::EditBox& searchField() const { return *searchField_; }
    gui::Flow& grid() const { return *grid_; }

private:
    Func<void(const std::string&)> onSelect_;
    std::string searchText_;
    std::vector<std::string> shownCodes_;
    gui::EditBox* searchField_ = nullptr;
    gui::Flow* grid_ = nullptr;
};

// The codes of "icons/flags_circle/list.txt" in file order, empty lines left out; a code is kept
// exactly as written (no trimming).
std::vector<std::string> loadFlagList();
std::vector<std::string> parseFlagList(std::string_view text);
// The picture "icons/flags_circle/{code}.webp" from the cache.
Shared<Texture> getFlagTexture(TextureCache& cache, std::string_view code);
// Whether the search text occurs in the code, letters compared without regard to case (Latin,
// Greek and Cyrillic); an empty search matches every code.
bool flagCodeMatches(std::string_view code, std::string_view search);

}  // namespace dialogs

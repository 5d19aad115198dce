#pragma once
// The two small popups of the media list card's toolbar: the sort and filter popup (media and
// directory order, kind filter, recursive listing, tagging only) and the view popup (zoom and
// loop). Neither confirms anything: every change acts at once on the card or the settings, and
// the card rebuilds its list from them.

#include <string_view>

#include "gui/popups/popup.h"
#include "util/types.h"

class Workspace;
struct CardMediaListPimpl;
namespace gui {
class CheckBox;
class DropdownList;
struct LayoutContract;
class Widget;
}  // namespace gui

class MediaListFilterPopup final : public gui::Popup {
public:
    // Raises "Cannot fetch element {}" when the layout lacks one of its elements.
    MediaListFilterPopup(gui::Widget& parent, Workspace& workspace, CardMediaListPimpl& card);
    ~MediaListFilterPopup() override;

    // The four orders, keyed by their stored names.
    static void fillSortDropdown(gui::DropdownList& dropdown);
    // The eleven kind filters with their icons; the card's current filter is selected.
    void fillFilterDropdown();
    void onFilterSelected(std::string_view key);
    void onMediaSortChosen(std::string_view key);
    void onDirectorySortChosen(std::string_view key);
    // The filter button is accented while any filter or the recursive listing is on.
    void updateFilterAccent();

    gui::DropdownList& kindDropdown() const { return *kindDropdown_; }
    gui::DropdownList& mediaSortDropdown() const { return *mediaSortDropdown_; }
    gui::DropdownList& directorySortDropdown() const { return *directorySortDropdown_; }
    gui::CheckBox& recursiveBox() const { return *recursiveBox_; }
    gui::CheckBox& taggingBox() const { return *taggingBox_; }

private:
    Workspace& workspace_;
    CardMediaListPimpl& card_;
    gui::DropdownList* kindDropdown_ = nullptr;
    gui::DropdownList* mediaSortDropdown_ = nullptr;
    gui::DropdownList* directorySortDropdown_ = nullptr;
    gui::CheckBox* recursiveBox_ = nullptr;
    gui::CheckBox* taggingBox_ = nullptr;
};

class MediaListVariousPopup final : public gui::Popup {
public:
    static constexpr float MinZoom = 0.7f;
    static constexpr float MaxZoom = 1.4f;

    MediaListVariousPopup(gui::Widget& parent, Workspace& workspace, CardMediaListPimpl& card);
    ~MediaListVariousPopup() override;

    // One step of 0.1 within [0.7, 1.4], brought to one decimal; the card rebuilds at that zoom.
    void zoomBy(int steps);
    static float steppedZoom(float zoom, int steps);

    gui::CheckBox& loopBox() const { return *loopBox_; }

private:
    Workspace& workspace_;
    CardMediaListPimpl& card_;
    gui::CheckBox* loopBox_ = nullptr;
};

gui::LayoutContract mediaListFilterPopupLayoutContract();
gui::LayoutContract mediaListVariousPopupLayoutContract();

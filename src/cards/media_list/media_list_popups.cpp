#include "cards/media_list/media_list_popups.h"

#include <array>
#include <cmath>

#include "cards/media_list/card_media_list_private.h"
#include "cards/media_list/media_list_filter.h"
#include "gui/layout/element_records.h"
#include "gui/layout/layout_contract.h"
#include "gui/layout/xml_layout.h"
#include "gui/menus/dropdown_list.h"
#include "gui/root.h"
#include "gui/widgets/button.h"
#include "gui/widgets/check_box.h"
#include "gui/widgets/window.h"
#include "gui/widgets/window_params.h"
#include "program/settings.h"
#include "program/settings_names.h"
#include "util/image/load.h"
#include "util/render/texture.h"
#include "util/render/texture_cache.h"
#include "workspace/host.h"
#include "workspace/workspace.h"

namespace {

constexpr const char* FilterPopupLayout = "layouts/card/media_list_popup_filter.xml";
constexpr const char* VariousPopupLayout = "layouts/card/media_list_popup_various.xml";

// The kind filters' icons, in the order of mediaKindFilterChoices().
constexpr std::array<std::string_view, 11> KindFilterIcons{
    "icons/x.webp",
    "icons/media_filter_file.webp",
    "icons/media_filter_video.webp",
    "icons/media_filter_image.webp",
    "icons/media_filter_audio.webp",
    "icons/media_filter_cut.webp",
    "icons/static_drawing.webp",
    "icons/media_filter_dynamic_drawing.webp",
    "icons/media_filter_player_layout.webp",
    "icons/tactical_board.webp",
    "icons/media_filter_assembling.webp",
};

gui::WindowParams mediaListPopupWindow(Vec2f size) {
    gui::WindowParams params;
    params.placeAtMouse = true;
    params.closeOnEscape = true;
    params.titleBar = false;
    params.resizable = false;
    params.size = size;
    return params;
}

// The key of the kind filter the card has now; "no_filter" for anything the list does not offer.
std::string_view currentKindKey(const MediaListFilterState& filter) {
    for (const MediaKindFilterChoice& choice : mediaKindFilterChoices()) {
        if (!choice.type) continue;
        if (filter.kindFilterType == choice.type && filter.kindFilterFileType == choice.fileType) return choice.key;
    }
    return "no_filter";
}

}  // namespace

MediaListFilterPopup::MediaListFilterPopup(gui::Widget& parent, Workspace& workspace, CardMediaListPimpl& card)
    : workspace_(workspace), card_(card) {
    gui::WindowParams window = mediaListPopupWindow({320.0f, 116.0f});
    gui::Widget& content = open(parent, window, gui::PopupOptions{.dismissable = true, .closable = true});
    gui::XmlLayout layout = gui::loadLayout(content, FilterPopupLayout);
    kindDropdown_ = layout.get<gui::DropdownList>("dropdown_filter").get();
    mediaSortDropdown_ = layout.get<gui::DropdownList>("dropdown_sort_media").get();
    directorySortDropdown_ = layout.get<gui::DropdownList>("dropdown_sort_dir").get();

    fillSortDropdown(*mediaSortDropdown_);
    fillSortDropdown(*directorySortDropdown_);
    // The settings' orders, not a host's override: choosing one replaces the override.
    if (const Settings* settings = workspace_.host().programSettings()) {
        mediaSortDropdown_->select(sortModeName(settings->media_list_sort_mode), false, true);
        directorySortDropdown_->select(sortModeName(settings->media_list_dir_sort_mode), false, true);
    }
    mediaSortDropdown_->setOnSelect(watcherMaster, [this](std::string_view key) { onMediaSortChosen(key); });
    directorySortDropdown_->setOnSelect(watcherMaster, [this](std::string_view key) { onDirectorySortChosen(key); });

    recursiveBox_ = layout.get<gui::CheckBox>("cb_recursive").get();
    taggingBox_ = layout.get<gui::CheckBox>("cb_tagging").get();
    auto afterOption = [this](bool) {
        card_.rebuildList(true);
        updateFilterAccent();
    };
    gui::bindCheckBox(*recursiveBox_, watcherMaster, card_.model.recursive, afterOption);
    gui::bindCheckBox(*taggingBox_, watcherMaster, card_.withTaggingOnly, afterOption);
    if (card_.model.params().onlyWithTagging) taggingBox_->setEnabled(false);

    fillFilterDropdown();
    updateFilterAccent();
}

MediaListFilterPopup::~MediaListFilterPopup() = default;

void MediaListFilterPopup::fillSortDropdown(gui::DropdownList& dropdown) {
    constexpr std::array<std::pair<SortMode, bool>, 4> Orders{{
        {SortMode::DateNewestToOldest, true},
        {SortMode::DateOldestToNewest, true},
        {SortMode::NameAZ, false},
        {SortMode::NameZA, false},
    }};
    for (const auto& [mode, translated] : Orders) {
        std::string_view text = mode == SortMode::DateNewestToOldest   ? "SORT_BY.NEWEST_TO_OLDEST"
                                : mode == SortMode::DateOldestToNewest ? "SORT_BY.OLDEST_TO_NEWEST"
                                : mode == SortMode::NameAZ             ? "A...Z"
                                                                       : "Z...A";
        dropdown.addItem(sortModeName(mode), text, translated, gui::ItemIcon{});
    }
}

void MediaListFilterPopup::fillFilterDropdown() {
    TextureCache* textures = kindDropdown_->root ? kindDropdown_->root->textureCache() : nullptr;
    const auto& choices = mediaKindFilterChoices();
    for (std::size_t i = 0; i < choices.size(); ++i) {
        gui::ItemIcon icon;
        if (textures)
            icon.texture = textures->get(ImageSource{std::string(KindFilterIcons[i]), false}, TextureFilter::Linear,
                                         false, 0);
        kindDropdown_->addItem(choices[i].key, choices[i].label, true, icon);
    }
    kindDropdown_->select(currentKindKey(card_.model.filter()), false, true);
    kindDropdown_->setOnSelect(watcherMaster, [this](std::string_view key) { onFilterSelected(key); });
}

void MediaListFilterPopup::onFilterSelected(std::string_view key) {
    MediaListFilterState& filter = card_.model.filter();
    card_.model.jobs().requestRebuild();
    filter.kindFilterType = std::nullopt;
    filter.kindFilterFileType = std::nullopt;
    for (const MediaKindFilterChoice& choice : mediaKindFilterChoices()) {
        if (choice.key != key) continue;
        filter.kindFilterType = choice.type;
        filter.kindFilterFileType = choice.fileType;
    }
    updateFilterAccent();
}

void MediaListFilterPopup::onMediaSortChosen(std::string_view key) {
    Optional<SortMode> mode = sortModeFromName(key);
    if (!mode) return;
    card_.model.chooseSortMode(static_cast<int>(*mode));
    if (Settings* settings = workspace_.host().programSettings()) settings->modified = true;
    card_.rebuildList(true);
}

void MediaListFilterPopup::onDirectorySortChosen(std::string_view key) {
    Optional<SortMode> mode = sortModeFromName(key);
    if (!mode) return;
    card_.model.chooseDirectorySortMode(static_cast<int>(*mode));
    if (Settings* settings = workspace_.host().programSettings()) settings->modified = true;
    card_.rebuildList(true);
}

void MediaListFilterPopup::updateFilterAccent() { card_.updateFilterAccent(); }

MediaListVariousPopup::MediaListVariousPopup(gui::Widget& parent, Workspace& workspace, CardMediaListPimpl& card)
    : workspace_(workspace), card_(card) {
    gui::WindowParams window = mediaListPopupWindow({100.0f, 80.0f});
    gui::Widget& content = open(parent, window, gui::PopupOptions{.dismissable = true, .closable = true});
    gui::XmlLayout layout = gui::loadLayout(content, VariousPopupLayout);
    layout.get<gui::Button>("but_zoom_in")->setOnClick(watcherMaster, [this] { zoomBy(1); });
    layout.get<gui::Button>("but_zoom_out")->setOnClick(watcherMaster, [this] { zoomBy(-1); });
    loopBox_ = layout.get<gui::CheckBox>("cb_loop").get();
    gui::bindCheckBox(*loopBox_, watcherMaster, card_.loop);
}

MediaListVariousPopup::~MediaListVariousPopup() = default;

float MediaListVariousPopup::steppedZoom(float zoom, int steps) {
    float z = zoom + 0.1f * static_cast<float>(steps);
    z = steps > 0 ? std::min(MaxZoom, z) : std::max(MinZoom, z);
    return std::round(z * 10.0f) / 10.0f;
}

void MediaListVariousPopup::zoomBy(int steps) {
    Settings* settings = workspace_.host().programSettings();
    if (!settings) return;
    settings->media_list_global_zoom = steppedZoom(settings->media_list_global_zoom, steps);
    settings->modified = true;
    card_.model.jobs().requestRebuild();
}

gui::LayoutContract mediaListFilterPopupLayoutContract() {
    return {FilterPopupLayout,
            {
                {"dropdown_filter", gui::WidgetType::DropdownList},
                {"dropdown_sort_media", gui::WidgetType::DropdownList},
                {"dropdown_sort_dir", gui::WidgetType::DropdownList},
                {"cb_recursive", gui::WidgetType::CheckBox},
                {"cb_tagging", gui::WidgetType::CheckBox},
            }};
}

gui::LayoutContract mediaListVariousPopupLayoutContract() {
    return {VariousPopupLayout,
            {
                {"but_zoom_in", gui::WidgetType::Button},
                {"but_zoom_out", gui::WidgetType::Button},
                {"cb_loop", gui::WidgetType::CheckBox},
            }};
}

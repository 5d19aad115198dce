#include "gui/dialogs/popup_select_flag.h"

#include <algorithm>

#include <fmt/core.h>

#include "gui/layout_enums.h"
#include "gui/root.h"
#include "gui/widgets/button.h"
#include "gui/widgets/edit_box.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/image.h"
#include "gui/widgets/scroll_box.h"
#include "gui/widgets/window_params.h"
#include "util/image/load.h"
#include "util/programdata/program_data_file.h"
#include "util/render/texture_cache.h"
#include "util/str/upper_case.h"
#include "util/str/utf.h"

namespace dialogs {

namespace {

constexpr std::string_view kListPath = "icons/flags_circle/list.txt";

std::u32string folded(std::string_view text) {
    std::u32string codePoints = str::utf8ToUtf32(text);
    for (char32_t& c : codePoints) c = str::upperCaseCodePoint(c);
    return codePoints;
}

std::string upperCase(std::string text) {
    str::upperCaseInPlace(text.data(), text.size());
    return text;
}

}  // namespace

std::vector<std::string> parseFlagList(std::string_view text) {
    std::vector<std::string> codes;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty()) codes.emplace_back(line);
    }
    return codes;
}

std::vector<std::string> loadFlagList() {
    ProgramDataFile file;
    uniqdata<unsigned char> content = programDataReadFile(file, kListPath);
    if (!content) return {};
    return parseFlagList(std::string_view(reinterpret_cast<const char*>(content.data()), content.size()));
}

Shared<Texture> getFlagTexture(TextureCache& cache, std::string_view code) {
    return cache.get(ImageSource{fmt::format("icons/flags_circle/{}.webp", code), false}, 1, false, 0);
}

bool flagCodeMatches(std::string_view code, std::string_view search) {
    if (search.empty()) return true;
    const std::u32string haystack = folded(code);
    const std::u32string needle = folded(search);
    return haystack.find(needle) != std::u32string::npos;
}

PopupSelectFlag::PopupSelectFlag(gui::Widget& parent, Func<void(const std::string&)> onSelect)
    : onSelect_(std::move(onSelect)) {
    gui::WindowParams window;
    window.closeOnEscape = true;
    window.titleBar = true;
    window.activate = true;
    window.resizable = true;
    window.title = "PLAYER_EDIT.SET_FLAG";
    window.size = Vec2f{1200.0f, 700.0f};
    gui::Widget& content = open(parent, window, gui::PopupOptions{.dismissable = true, .closable = true});

    auto scrollBox = gui::makeChild<gui::ScrollBox>(content);
    auto column = gui::makeChild<gui::Flow>(*scrollBox);
    column->setDirection(gui::FlowDirection::Down)
        .setSpacing(8.0f)
        .setAlignHoriz(gui::AlignHoriz::Center)
        .setInnerAlignHoriz(gui::AlignHoriz::Center);
    scrollBox->setContent(column);
    // The scroll box takes its parent's size; the column spans its width.
    column->setWidthFromParent(0.0f);

    auto searchRow = gui::makeChild<gui::Flow>(*column);
    searchRow->setDirection(gui::FlowDirection::Right).setSpacing(4.0f);
    auto searchIcon = gui::makeChild<gui::Image>(*searchRow);
    searchIcon->setSource("icons/search.webp");
    searchIcon->setDimensions({32.0f, 32.0f});
    auto searchField = gui::makeChild<gui::EditBox>(*searchRow);
    searchField->focus();
    searchField->setLimit(SearchLimit);
    searchField->setPtSize(18);
    searchField->setDimensions({48.0f, 32.0f});
    searchField_ = searchField.get();

    auto grid = gui::makeChild<gui::Flow>(*column);
    grid->setDirection(gui::FlowDirection::BoxRight).setSpacing(4.0f);
    grid->setWidthFromParent(0.0f);
    grid_ = grid.get();

    searchField_->setOnChange(watcherMaster, [this] {
        searchText_ = searchField_->getText();
        rebuildFlags(*grid_);
    });
    searchField_->setOnSubmit(watcherMaster, [this] {
        if (shownCodes_.size() != 1) return;
        const std::string code = shownCodes_.front();
        if (onSelect_) onSelect_(code);
        close();
    });
    rebuildFlags(*grid_);
}

PopupSelectFlag::~PopupSelectFlag() = default;

void PopupSelectFlag::rebuildFlags(gui::Flow& grid) {
    grid.clearChildrenDeferred();
    shownCodes_.clear();
    for (const std::string& code : loadFlagList()) {
        if (!flagCodeMatches(code, searchText_)) continue;
        auto button = gui::makeChild<gui::Button>(grid);
        TextureCache* cache = button->root ? button->root->textureCache() : nullptr;
        if (cache) button->setIconTexture(getFlagTexture(*cache, code), 0.9f);
        button->setDimensions({80.0f, 32.0f});
        button->setText(upperCase(code));
        button->setAlign(0);
        button->setOnClick(watcherMaster, [this, code] {
            if (onSelect_) onSelect_(code);
            close();
        });
        shownCodes_.push_back(code);
    }
}

}  // namespace dialogs

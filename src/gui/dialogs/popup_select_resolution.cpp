#include "gui/dialogs/popup_select_resolution.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include <fmt/core.h>

#include "gui/layout/layout_contract.h"
#include "gui/layout/xml_layout.h"
#include "gui/menus/dropdown_list.h"
#include "gui/widgets/button.h"
#include "gui/widgets/drag.h"
#include "gui/widgets/window.h"
#include "gui/widgets/window_params.h"

namespace dialogs {

namespace {

constexpr std::string_view kResolutionLayout = "layouts/category/dynamic_drawing/popup_select_resolution.xml";

// 640 x 480 is VGA only: PAL is 720 x 576.
constexpr std::array<ResolutionPreset, 14> kPresets = {{
    {"QVGA", 320, 240},
    {"VGA", 640, 480},
    {"WVGA", 768, 480},
    {"SVGA", 800, 600},
    {"PAL", 720, 576},
    {"W-PAL", 848, 480},
    {"qHD", 960, 540},
    {"PAL 16:9", 1024, 576},
    {"XGA", 1024, 768},
    {"HD", 1280, 720},
    {"FHD", 1920, 1080},
    {"WQHD", 2560, 1440},
    {"4K", 3840, 2160},
    {"8K", 7680, 4320},
}};

struct Size {
    u32 width;
    u32 height;
};

std::optional<Size> readKey(std::string_view key) {
    unsigned width = 0;
    unsigned height = 0;
    const std::string text(key);
    if (std::sscanf(text.c_str(), "%u %u", &width, &height) != 2) return std::nullopt;
    return Size{width, height};
}

}  // namespace

std::span<const ResolutionPreset> resolutionPresets() { return kPresets; }

u32 nearestEven(float value) {
    const float even = std::round(value / 2.0f) * 2.0f;
    return even < 2.0f ? 2u : static_cast<u32>(even);
}

PopupSelectResolution::PopupSelectResolution(gui::Widget& parent, Params params)
    : width_(params.width), height_(params.height), onSelect_(std::move(params.onSelect)) {
    gui::WindowParams window;
    window.closeOnEscape = true;
    window.blurBackground = true;
    window.titleBar = true;
    window.activate = true;
    window.resizable = true;
    window.title = "SELECT_RESOLUTION";
    window.size = Vec2f{300.0f, 100.0f};
    gui::Widget& content = open(parent, window, gui::PopupOptions{.dismissable = true, .closable = true});

    gui::XmlLayout layout = gui::loadLayout(content, kResolutionLayout);
    widthField_ = layout.get<gui::Drag>("drag_width").get();
    heightField_ = layout.get<gui::Drag>("drag_height").get();
    presetList_ = layout.get<gui::DropdownList>("dropdown").get();
    confirmButton_ = layout.get<gui::Button>("but_confirm").get();

    widthField_->setValue(static_cast<float>(width_), true);
    heightField_->setValue(static_cast<float>(height_), true);
    // A zero height gives no ratio: the fields are then not locked.
    ratio_ = height_ ? static_cast<float>(width_) / static_cast<float>(height_) : 0.0f;

    widthField_->setOnChange(watcherMaster, [this](float x) { lockFrom(*widthField_, x); });
    heightField_->setOnChange(watcherMaster, [this](float y) { lockFrom(*heightField_, y); });

    for (const ResolutionPreset& preset : kPresets) {
        const float presetRatio = static_cast<float>(preset.width) / static_cast<float>(preset.height);
        if (std::fabs(presetRatio - ratio_) > RatioTolerance) continue;
        presetList_->addItem(fmt::format("{} {}", preset.width, preset.height), preset.name, false, {});
    }
    presetList_->setOnSelect(watcherMaster, [this](std::string_view key) {
        const std::optional<Size> size = readKey(key);
        if (!size) return;
        locking_ = true;
        widthField_->setValue(static_cast<float>(size->width), true);
        heightField_->setValue(static_cast<float>(size->height), true);
        locking_ = false;
        syncPreset();
    });
    syncPreset();

    if (gui::Window* w = this->window()) {
        w->setContentSize(false, true);
        w->placeAtMouse();
    }

    confirmButton_->setOnClick(watcherMaster, [this] {
        const u32 width = nearestEven(widthField_->getValue());
        const u32 height = nearestEven(heightField_->getValue());
        if (onSelect_) onSelect_(width, height);
        close();
    });
}

PopupSelectResolution::~PopupSelectResolution() = default;

void PopupSelectResolution::lockFrom(gui::Drag& changed, float value) {
    if (locking_) return;
    if (ratio_ > 0.0f) {
        locking_ = true;
        if (&changed == widthField_) heightField_->setValue(static_cast<float>(nearestEven(value / ratio_)), true);
        else widthField_->setValue(static_cast<float>(nearestEven(value * ratio_)), true);
        locking_ = false;
    }
    syncPreset();
}

void PopupSelectResolution::syncPreset() {
    const float width = widthField_->getValue();
    const float height = heightField_->getValue();
    for (const gui::DropdownList::Item& item : presetList_->items()) {
        const std::optional<Size> size = readKey(item.key);
        if (!size) continue;
        if (std::fabs(width - static_cast<float>(size->width)) <= 1.0f &&
            std::fabs(height - static_cast<float>(size->height)) <= 1.0f) {
            presetList_->select(item.key, false, false);
            return;
        }
    }
    presetList_->clearSelection();
}

gui::LayoutContract popupSelectResolutionLayoutContract() {
    return {std::string(kResolutionLayout),
            {
                {"drag_width", gui::WidgetType::Drag},
                {"drag_height", gui::WidgetType::Drag},
                {"dropdown", gui::WidgetType::DropdownList},
                {"but_confirm", gui::WidgetType::Button},
            }};
}

}  // namespace dialogs

#include "visual/highlight_panel.h"

#include <memory>

#include "gui/color/color_selector.h"
#include "gui/components/animated_slider.h"
#include "gui/layout/element_records.h"
#include "gui/layout/xml_layout.h"
#include "gui/menus/dropdown_list.h"
#include "visual/asset_manager.h"
#include "visual/highlight.h"

namespace visual {

namespace {

constexpr HighlightBottomType BottomTypes[] = {HighlightBottomType::standard, HighlightBottomType::sharp,
                                               HighlightBottomType::outline, HighlightBottomType::outlineSharp};

Shared<gui::Widget> fetchById(const gui::XmlLayout& layout, std::string_view id) {
    Shared<gui::Widget> widget = layout.getElementById(id);
    if (!widget) gui::XmlLayout::throwCannotFetchElement(id);
    return widget;
}

}  // namespace

void fillHighlightBottomDropdown(WatcherMaster& owner, AssetManager& assets, gui::DropdownList& dropdown,
                                 HighlightBottomType current, Func<void(HighlightBottomType)> onSelect) {
    for (HighlightBottomType type : BottomTypes) {
        // The icon is released on every path once the item holds its copy.
        gui::ItemIcon icon;
        icon.texture = assets.highlightBottomTexture(type);
        const std::string_view name = highlightBottomTypeName(type);
        dropdown.addItem(name, name, false, icon);
    }
    dropdown.select(highlightBottomTypeName(current), false, false);
    dropdown.setOnSelect(owner, [onSelect = std::move(onSelect)](std::string_view key) mutable {
        if (const auto type = highlightBottomTypeFromName(key)) onSelect(*type);
    });
}

void buildHighlightPanel(HighlightParams& params, WatcherMaster& owner, AssetManager& assets, gui::Widget& container,
                         const CurveEditorOpener& openCurveEditor, Func<void()> onChange) {
    gui::XmlLayout layout = gui::loadLayout(container, HighlightPanelLayout);
    Shared<gui::Widget> parameters = fetchById(layout, "s_parameters");
    Shared<gui::Widget> appearance = fetchById(layout, "s_appearance");
    Shared<gui::ColorSelector> color = layout.get<gui::ColorSelector>("color_selector_highlight");
    Shared<gui::DropdownList> blending = layout.get<gui::DropdownList>("dropdown_blending_mode");
    Shared<gui::DropdownList> bottom = layout.get<gui::DropdownList>("dropdown_bottom_type");

    auto changed = std::make_shared<Func<void()>>(std::move(onChange));
    const auto tell = [changed] {
        if (*changed) (*changed)();
    };

    fillHighlightBottomDropdown(owner, assets, *bottom, params.bottomType, [&params, tell](HighlightBottomType type) {
        params.bottomType = type;
        tell();
    });
    gui::bindColorSelector(*color, owner, params.color, [tell](Vec3f) { tell(); });

    gui::AnimatedSliderOptions options;
    options.openCurveEditor = openCurveEditor;
    options.onChange = tell;
    struct Row {
        const char* label;
        gui::Widget* parent;
        gui::AnimatedValue& value;
        float defaultValue;
        float step;
    };
    for (const Row& row :
         {Row{"OPACITY", appearance.get(), params.opacity, 0.5f, 0.1f},
          Row{"OBJECT_SETTINGS.HIGHLIGHT.DIAMETER", parameters.get(), params.circleDiameter, 2.0f, 0.15f},
          Row{"OBJECT_SETTINGS.HIGHLIGHT.CUTOFF", parameters.get(), params.cutoff, 1.0f, 0.01f},
          Row{"OBJECT_SETTINGS.HIGHLIGHT.CONE_HEIGHT", parameters.get(), params.coneHeight, 40.0f, 5.0f}}) {
        options.parent = row.parent;
        options.label = row.label;
        options.defaultValue = row.defaultValue;
        options.step = row.step;
        gui::addAnimatedSlider(owner, row.value, options);
    }

    // No selection callback yet: selecting the current mode calls nothing.
    blending->select(blendingModeName(params.blendingMode), true, false);
    blending->setOnSelect(owner, [&params, tell](std::string_view key) {
        if (const auto mode = blendingModeFromName(key)) {
            params.blendingMode = *mode;
            tell();
        }
    });
}

}  // namespace visual

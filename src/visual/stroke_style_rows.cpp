#include "visual/stroke_style_rows.h"

#include <array>
#include <memory>

#include <fmt/format.h>

#include "gui/widgets/button.h"
#include "gui/widgets/grid.h"
#include "gui/widgets/text.h"

namespace visual {

namespace {

constexpr float RowSpacing = 4.0f;
constexpr float TrailButtonSide = 32.0f;
constexpr float TrailIconScale = 0.8f;
constexpr Vec2f ArrowheadButtonSize{64.0f, 28.0f};
constexpr float ArrowheadRowHeight = 24.0f;
constexpr float ArrowheadIconScale = 0.6f;

struct TrailStyleButton {
    TrailStyle value;
    std::string_view tooltip;
    std::string_view icon;
};

constexpr std::array<TrailStyleButton, 6> TrailStyleButtons{{
    {TrailStyle::solid, "OBJECT_SETTINGS.TRAIL.STYLE.SOLID", "arrow_type_solid"},
    {TrailStyle::dotted, "OBJECT_SETTINGS.TRAIL.STYLE.DOTTED", "arrow_type_dotted"},
    {TrailStyle::dottedCircle, "OBJECT_SETTINGS.TRAIL.STYLE.DOTTED_CIRCLE", "arrow_type_dotted_circle"},
    {TrailStyle::twoTrack, "OBJECT_SETTINGS.TRAIL.STYLE.TWO_TRACK", "arrow_type_two_track"},
    {TrailStyle::twoTrackDotted, "OBJECT_SETTINGS.TRAIL.STYLE.TWO_TRACK_DOTTED", "arrow_type_two_track_dotted"},
    {TrailStyle::curly, "OBJECT_SETTINGS.TRAIL.STYLE.CURLY", "arrow_type_curly"},
}};

struct ArrowheadButton {
    ArrowheadType value;
    std::string_view tooltip;
    std::string_view icon;
};

constexpr std::array<ArrowheadButton, 2> ArrowheadButtons{{
    {ArrowheadType::arrow, "ARROWHEAD_TYPE.ARROW", "arrow"},
    {ArrowheadType::tHead, "ARROWHEAD_TYPE.T_HEAD", "t_head"},
}};

// A grid row as wide as its parent.
Shared<gui::Grid> addRowGrid(gui::Widget& parent, u32 columns, float height) {
    Shared<gui::Grid> grid = gui::makeChild<gui::Grid>(parent);
    grid->setSpacing(RowSpacing);
    grid->setLayout(columns, 1);
    grid->setDimensions({0.0f, height});
    grid->setWidthFromParent(0.0f);
    return grid;
}

// Stores the value (emitting only on a change), then tells the caller in every case.
template <class T>
void installSelect(gui::Button& button, WatcherMaster& owner, Observable<T>& value,
                   const Shared<Func<void(T)>>& onSelect, T choice) {
    button.setOnClick(owner, [&value, onSelect, choice] {
        value.set(choice);
        if (*onSelect) (*onSelect)(choice);
    });
}

}  // namespace

gui::Button& addIconButton(gui::Grid& grid, std::string_view tooltipKey, std::string_view iconName) {
    Shared<gui::Button> button = gui::makeChild<gui::Button>(grid);
    button->setDimensions({TrailButtonSide, TrailButtonSide});
    button->setTooltipText(tooltipKey, true);
    button->setIcon(fmt::format("icons/{}.webp", iconName), TrailIconScale);
    return *button;
}

void buildTrailStylePanel(WatcherMaster& owner, gui::Widget& parent, Observable<TrailStyle>& value,
                          Func<void(TrailStyle)> onSelect) {
    Shared<gui::Grid> grid = addRowGrid(parent, static_cast<u32>(TrailStyleButtons.size()), TrailButtonSide);
    auto shared = std::make_shared<Func<void(TrailStyle)>>(std::move(onSelect));
    for (const TrailStyleButton& entry : TrailStyleButtons) {
        gui::Button& button = addIconButton(*grid, entry.tooltip, entry.icon);
        installSelect(button, owner, value, shared, entry.value);
    }
}

void buildArrowheadTypePanel(WatcherMaster& owner, gui::Widget& parent, const ArrowheadTypeRow& row) {
    if (row.withLabel) {
        Shared<gui::Text> label = gui::makeChild<gui::Text>(parent);
        label->setTranslation("OBJECT_SETTINGS.ARROW.ARROWHEAD");
    }
    Shared<gui::Grid> grid = addRowGrid(parent, static_cast<u32>(ArrowheadButtons.size()), ArrowheadRowHeight);
    auto shared = std::make_shared<Func<void(ArrowheadType)>>();
    if (row.onSelect) *shared = std::move(*row.onSelect);
    for (const ArrowheadButton& entry : ArrowheadButtons) {
        Shared<gui::Button> button = gui::makeChild<gui::Button>(*grid);
        button->setTooltipText(entry.tooltip, true);
        button->setDimensions(ArrowheadButtonSize);
        button->setIcon(fmt::format("icons/arrow_head_type_{}.webp", entry.icon), ArrowheadIconScale);
        if (row.value) installSelect(*button, owner, *row.value, shared, entry.value);
    }
}

}  // namespace visual

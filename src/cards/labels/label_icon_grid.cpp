#include "cards/labels/label_icon_grid.h"

#include "gui/layout/layout_textures.h"
#include "gui/root.h"
#include "gui/widgets/button.h"
#include "gui/widgets/grid.h"

namespace {

constexpr float kSelectedAlpha = 1.0f;
constexpr float kUnselectedAlpha = 0.25f;
constexpr float kButtonSide = 32;
constexpr float kIconScale = 0.6f;

void showSelection(gui::Button& button, bool selected) {
    button.setIconColor({1, 1, 1, selected ? kSelectedAlpha : kUnselectedAlpha});
}

}  // namespace

void buildLabelIconGrid(const std::vector<LabelOrderEntry>& labels, WatcherMaster& owner, gui::Grid& grid,
                        const std::function<void(const LabelSelection&)>& onChange, const LabelSelection& selected) {
    auto selection = std::make_shared<LabelSelection>(selected);
    grid.setLayout(static_cast<u32>(labels.size()), 1);
    grid.setWidthFromParent(0);
    grid.setSpacing(4);
    for (const LabelOrderEntry& entry : labels) {
        Shared<Texture> texture = gui::layoutTexture(grid.root.get(), labelIconPath(entry.icon));
        auto button = std::make_shared<gui::Button>(grid.shared_from_this());
        button->init();
        grid.addChild(button);
        button->setDimensions({kButtonSide, kButtonSide});
        button->setIconTexture(std::move(texture), kIconScale);
        showSelection(*button, selection->contains(entry.label));
        // The handler lives in the button's own click slot: a weak link avoids a cycle.
        Weak<gui::Button> weakButton = button;
        button->setOnClick(owner, [selection, label = entry.label, weakButton, onChange]() {
            if (!selection->erase(label)) selection->insert(label);
            if (onChange) onChange(*selection);
            if (Shared<gui::Button> clicked = weakButton.lock()) showSelection(*clicked, selection->contains(label));
        });
    }
}

#include "app/shell/bottom_bar.h"

#include <fmt/format.h>

#include "app/program.h"
#include "gui/layout/xml_layout.h"
#include "gui/widgets/button.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/image.h"
#include "gui/widgets/rectangle.h"
#include "gui/widgets/split.h"
#include "gui/widgets/text.h"

namespace app {

const CategoryButtonSpec kCategoryButtons[16] = {
    {"category_actions", CategoryType::actions},
    {"category_assembling", CategoryType::assembling},
    {"category_static_drawing", CategoryType::staticDrawing},
    {"category_dynamic_drawing_single_frame", CategoryType::dynamicDrawingSingleFrame},
    {"category_dynamic_drawing_multi_frame", CategoryType::dynamicDrawingMultiFrame},
    {"category_cloud", CategoryType::cloud},
    {"category_statistics", CategoryType::statistics},
    {"category_livestream", CategoryType::livestream},
    {"category_matches", CategoryType::matches},
    {"category_wizard", CategoryType::wizard},
    {"category_media", CategoryType::mediaList},
    {"category_player_layout", CategoryType::playerLayout},
    {"category_tactical_board", CategoryType::tacticalBoard},
    {"category_players", CategoryType::players},
    {"category_tagging", CategoryType::tagging},
    {"category_catalog", CategoryType::catalog},
};

std::string networkSpeedText(u64 bytesPerSecond) {
    // Only the low 32 bits are shown: a counter that ran past them starts again from 0.
    const u32 value = static_cast<u32>(bytesPerSecond);
    if (value < 4096) return fmt::format("{} B/s", value);
    return fmt::format("{} KiB/s", value / 1024);
}

namespace {
// The bar's pane is this high when shown.
constexpr float kBarHeight = 48.0f;
}  // namespace

struct BottomBar::P {
    Program* program = nullptr;
    gui::XmlLayout layout;
    WatcherMaster watcherMaster;
    std::vector<CategoryButton> categories;
    gui::Button* home = nullptr;
    gui::Button* account = nullptr;
};

BottomBar::BottomBar() = default;
BottomBar::~BottomBar() = default;

void BottomBar::init(Program& program, gui::Widget& barWidget) {
    p_.reset();
    auto p = std::make_unique<P>();
    p->program = &program;
    p->layout.load(barWidget.shared_from_this(), "layouts/bottom_bar.xml");
    gui::XmlLayout& layout = p->layout;

    // Every element the bar's later parts drive must be there now.
    auto highlight = layout.get<gui::Rectangle>("rect_highlight");
    highlight->setBorderRadius(6);
    layout.get<gui::Image>("img_logo");
    layout.get<gui::Flow>("flow_categories")->setSpacing(8);
    layout.get<gui::Text>("text_account_name");
    layout.get<gui::Text>("text_account_surname");
    layout.get<gui::Flow>("flow_connection");
    layout.get<gui::Text>("download_speed");
    layout.get<gui::Text>("upload_speed");
    layout.get<gui::Rectangle>("rect_anim");
    layout.get<gui::Rectangle>("rect_livestream_dot");
    layout.get<gui::Image>("img_download");
    layout.get<gui::Image>("img_upload");
    // Until the highlight slides, no category is marked.
    highlight->setVisible(false);

    for (const CategoryButtonSpec& spec : kCategoryButtons) {
        Shared<gui::Button> button = layout.get<gui::Button>(spec.id);
        button->setBorderRadius(10);
        const CategoryType type = spec.type;
        button->setOnClick(p->watcherMaster, [program = &program, type] { program->switchCategory(type); });
        p->categories.push_back({std::string(spec.id), button.get(), type});
    }
    p->account = layout.get<gui::Button>("button_account").get();
    p->home = layout.get<gui::Button>("category_home").get();
    p->home->setOnClick(p->watcherMaster, [program = &program] { program->openWelcome(); });

    p_ = std::move(p);
    setButtonsEnabled(false);
    resetCategoryBackgrounds();
}

bool BottomBar::isBuilt() const { return p_ != nullptr; }

void BottomBar::setButtonsEnabled(bool enabled) {
    if (!p_) return;
    for (CategoryButton& entry : p_->categories) entry.button->setEnabled(enabled);
    p_->account->setEnabled(enabled);
}

void BottomBar::resetCategoryBackgrounds() {
    if (!p_) return;
    for (CategoryButton& entry : p_->categories) entry.button->setBackgroundColor({1, 1, 1, 0});
}

void BottomBar::setVisible(bool shown) {
    if (!p_) return;
    Shared<gui::Split> split = p_->program->mainLayout().get<gui::Split>("split_bottom_bar");
    if (split->isSecondVisible() == shown) return;
    split->setSecondVisible(shown);
    split->setSplitPos(shown ? -kBarHeight : 0.0f);
}

const std::vector<BottomBar::CategoryButton>& BottomBar::categoryButtons() const {
    static const std::vector<CategoryButton> none;
    return p_ ? p_->categories : none;
}

gui::Button* BottomBar::homeButton() const { return p_ ? p_->home : nullptr; }
gui::Button* BottomBar::accountButton() const { return p_ ? p_->account : nullptr; }

}  // namespace app

#include "app/shell/bottom_bar.h"

#include "app/program.h"
#include "app/shell/bottom_bar_state.h"
#include "gui/layout/layout_contract.h"
#include "gui/layout/layout_textures.h"
#include "gui/root.h"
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

namespace {
// The bar's pane is this high when shown.
constexpr float kBarHeight = 48.0f;
constexpr Vec4f kTransparentWhite{1, 1, 1, 0};
}  // namespace

BottomBar::BottomBar() = default;
BottomBar::~BottomBar() = default;

void BottomBar::init(Program& program, gui::Widget& barWidget) {
    // The old state goes first: its callbacks and its open menu with it.
    p_.reset();
    auto owned = std::make_unique<P>();
    P& p = *owned;
    p.program = &program;
    p.barWidget = &barWidget;
    p.layout.load(barWidget.shared_from_this(), "layouts/bottom_bar.xml");
    gui::XmlLayout& layout = p.layout;
    // Keeps the highlight under its button when the window is resized.
    // Runs only while this state lives: the widget may outlive it.
    barWidget.setOnLayout([&p, alive = p.watcherMaster.makeWatcher()] {
        if (alive->isValid()) p.snapHighlight();
    });

    gui::Root* root = barWidget.root.get();
    Shared<gui::Rectangle> highlight = layout.get<gui::Rectangle>("rect_highlight");
    p.rectHighlight = highlight;
    if (root) highlight->setColor(root->getColorVec4("accent"));
    highlight->setBorderRadius(6);
    // Until a category with a button is current, none is marked.
    highlight->setVisible(false);

    p.splitBottomBar = program.mainLayout().get<gui::Split>("split_bottom_bar").get();
    p.buttonAccount = layout.get<gui::Button>("button_account");
    p.textAccountName = layout.get<gui::Text>("text_account_name");
    p.textAccountSurname = layout.get<gui::Text>("text_account_surname");
    p.flowConnection = layout.get<gui::Flow>("flow_connection");
    p.downloadSpeed = layout.get<gui::Text>("download_speed");
    p.uploadSpeed = layout.get<gui::Text>("upload_speed");
    p.rectAnim = layout.get<gui::Rectangle>("rect_anim");
    p.rectLivestreamDot = layout.get<gui::Rectangle>("rect_livestream_dot");
    p.imgDownload = layout.get<gui::Image>("img_download");
    p.imgUpload = layout.get<gui::Image>("img_upload");

    for (const CategoryButtonSpec& spec : kCategoryButtons) {
        Func<void()> secondary;
        if (spec.type == CategoryType::dynamicDrawingSingleFrame) secondary = [&p] { p.showDynamicDrawingModeMenu(); };
        p.addCategoryButton(spec.id, spec.type, nullptr, std::move(secondary));
    }

    Shared<gui::Button> home = layout.get<gui::Button>("category_home");
    p.categoryHome = home;
    home->setOnClick(p.watcherMaster, [&p] {
        p.confirmCategoryChange([program = p.program] { program->openWelcome(); });
    });

    p_ = std::move(owned);
    setButtonsEnabled(false);
    resetCategoryBackgrounds();

    Shared<gui::Image> logo = layout.get<gui::Image>("img_logo");
    if (root) logo->setTexture(gui::layoutTexture(root, root->hasLightText() ? "logo_dark.webp" : "logo.webp"));
    logo->setDimensions({128, 34});
    layout.get<gui::Button>("button_account")->setDimensions({34, 34});
    Shared<gui::Flow> categories = layout.get<gui::Flow>("flow_categories");
    for (const Shared<gui::Widget>& child : categories->children) {
        if (child->getType() != gui::WidgetType::Button) continue;
        auto& button = static_cast<gui::Button&>(*child);
        // Centred content.
        button.setAlign(1);
        button.setDimensions({kButtonSide, kButtonSide});
        if (button.hasIcon()) button.setIconScale(kIconScale);
    }
    categories->setSpacing(8);
}

bool BottomBar::isBuilt() const { return p_ != nullptr; }

void BottomBar::setButtonsEnabled(bool enabled) {
    if (!p_) return;
    for (CategoryButton& entry : p_->categories)
        if (Shared<gui::Button> button = entry.button.lock()) button->setEnabled(enabled);
    if (Shared<gui::Button> account = p_->buttonAccount.lock()) account->setEnabled(enabled);
}

void BottomBar::resetCategoryBackgrounds() {
    if (!p_) return;
    for (CategoryButton& entry : p_->categories)
        if (Shared<gui::Button> button = entry.button.lock()) button->setBackgroundColor(kTransparentWhite);
}

void BottomBar::setVisible(bool shown) {
    if (!p_) return;
    // The bar lies in the split's second pane, under the program's panes.
    gui::Split& split = *p_->splitBottomBar;
    if (split.isSecondVisible() == shown) return;
    split.setSecondVisible(shown);
    split.setSplitPos(shown ? -kBarHeight : 0.0f);
}

void BottomBar::setUserName(std::string_view name, std::string_view surname) {
    if (!p_) return;
    p_->userName = std::string(name);
    p_->userSurname = std::string(surname);
    if (Shared<gui::Text> text = p_->textAccountName.lock()) text->setText(p_->userName);
    if (Shared<gui::Text> text = p_->textAccountSurname.lock()) text->setText(p_->userSurname);
}

void UserName::get(const BottomBar& bar, std::string& name, std::string& surname) {
    if (!bar.p_) return;
    name = bar.p_->userName;
    surname = bar.p_->userSurname;
}

const std::vector<BottomBar::CategoryButton>& BottomBar::categoryButtons() const {
    static const std::vector<CategoryButton> none;
    return p_ ? p_->categories : none;
}

Shared<gui::Button> BottomBar::homeButton() const { return p_ ? p_->categoryHome.lock() : nullptr; }
Shared<gui::Button> BottomBar::accountButton() const { return p_ ? p_->buttonAccount.lock() : nullptr; }
const gui::XmlLayout* BottomBar::layout() const { return p_ ? &p_->layout : nullptr; }

gui::LayoutContract bottomBarLayoutContract() {
    gui::LayoutContract contract{"layouts/bottom_bar.xml", {}};
    contract.elements = {
        {"rect_highlight", gui::WidgetType::Rectangle},
        {"img_logo", gui::WidgetType::Image},
        {"flow_categories", gui::WidgetType::Flow},
        {"button_account", gui::WidgetType::Button},
        {"text_account_name", gui::WidgetType::Text},
        {"text_account_surname", gui::WidgetType::Text},
        {"flow_connection", gui::WidgetType::Flow},
        {"download_speed", gui::WidgetType::Text},
        {"upload_speed", gui::WidgetType::Text},
        {"rect_anim", gui::WidgetType::Rectangle},
        {"rect_livestream_dot", gui::WidgetType::Rectangle},
        {"img_download", gui::WidgetType::Image},
        {"img_upload", gui::WidgetType::Image},
        {"category_home", gui::WidgetType::Button},
    };
    for (const CategoryButtonSpec& spec : kCategoryButtons)
        contract.elements.push_back({std::string(spec.id), gui::WidgetType::Button});
    return contract;
}

}  // namespace app

#include "app/shell/menu_bar.h"

#include <algorithm>

#include "gui/event.h"
#include "gui/root.h"
#include "gui/widgets/button.h"
#include "gui/widgets/buffered.h"
#include "gui/widgets/custom.h"
#include "gui/widgets/flow.h"
#include "gui/open_url.h"

namespace app {

namespace {

constexpr Vec4f kTransparent{0, 0, 0, 0};
constexpr Vec3f kBlack{0, 0, 0};

// Runs the hook when the program offers it.
template <class F, class... Args>
void call(F& hook, Args&&... args) {
    if (hook) hook(std::forward<Args>(args)...);
}

void scaleBy(MenuBarActions& a, float factor) {
    if (a.guiScale && a.setGuiScale) a.setGuiScale(a.guiScale() * factor);
}

}  // namespace

MenuBar::MenuBar() : actions_(std::make_shared<MenuBarActions>()) {}

MenuBar::~MenuBar() {
    closeDropDown();
    pressListener_.reset();
}

void MenuBar::build(gui::Widget& flowMenuBar) { build(flowMenuBar, MenuBarActions{}); }

void MenuBar::build(gui::Widget& flowMenuBar, MenuBarActions actions) {
    closeDropDown();
    *actions_ = std::move(actions);
    flowMenuBar.clearChildren();
    cells_.clear();
    cellItems_.clear();
    if (auto* flow = dynamic_cast<gui::Flow*>(&flowMenuBar)) flow->setDirection(gui::FlowDirection::Right);

    // The entries reach the hooks through the shared record, so a later build replaces them all.
    Shared<MenuBarActions> a = actions_;
    auto run = [a](Func<void()> MenuBarActions::*hook) {
        return Func<void()>([a, hook] { call((*a).*hook); });
    };
    auto url = [a](std::string_view address) {
        return Func<void()>([a, address] {
            if (a->openUrl) a->openUrl(address);
            else gui::openUrl(address);
        });
    };
    auto scale = [a](float value) {
        return Func<void()>([a, value] { call(a->setGuiScale, value); });
    };

    ItemList file;
    file.push_back({"MENU_BAR.OPTION.OPEN_WORKSPACE", {}, "icons/workspace_open.webp", run(&MenuBarActions::openWorkspaceDialog)});
    file.push_back({"MENU_BAR.OPTION.LAST_OPENED_WORKSPACES", {}, "icons/workspace_contents.webp",
                    run(&MenuBarActions::showRecentWorkspaces)});
    file.push_back({"EXIT", {}, "icons/x.webp", run(&MenuBarActions::exit)});
    addCell(flowMenuBar, kCellKeys[0], std::move(file));

    ItemList tools;
    tools.push_back({{}, "ZEMLink Dashboard", "icons/server_network.webp", run(&MenuBarActions::lanSharingDashboard)});
    tools.push_back({"MENU_BAR.OPTION.PITCH_CREATOR", {}, "icons/player_layout.webp", run(&MenuBarActions::pitchCreator)});
    tools.push_back({"MENU_BAR.OPTION.GENERATE_PITCH_FROM_TEMPLATE", {}, "icons/pitch_view.webp",
                     run(&MenuBarActions::pitchFromTemplate)});
    tools.push_back({"VIDEO_MERGER.VIDEO_MERGER", {}, "icons/merge.webp", run(&MenuBarActions::videoMerger)});
    addCell(flowMenuBar, kCellKeys[1], std::move(tools));

    ItemList view;
    view.push_back({"MENU_BAR.OPTION.FULLSCREEN_MODE", {}, "icons/video_fullscreen.webp", run(&MenuBarActions::toggleFullscreen)});
    view.push_back({"MENU_BAR.OPTION.INCREASE_GUI_SCALE", {}, "icons/zoom_in.webp", Func<void()>([a] { scaleBy(*a, 1.15f); })});
    view.push_back({"MENU_BAR.OPTION.DECREASE_GUI_SCALE", {}, "icons/zoom_out.webp", Func<void()>([a] { scaleBy(*a, 0.85f); })});
    static constexpr std::pair<std::string_view, float> kScales[] = {{"50%", 0.5f},   {"60%", 0.6f},   {"75%", 0.75f},
                                                                     {"85%", 0.85f},  {"100%", 1.0f},  {"125%", 1.25f},
                                                                     {"150%", 1.5f},  {"200%", 2.0f},  {"300%", 3.0f}};
    for (const auto& [text, value] : kScales) view.push_back({{}, text, {}, scale(value)});
    addCell(flowMenuBar, kCellKeys[2], std::move(view));

    ItemList help;
    help.push_back({"CHANGELOG.TITLE", {}, "icons/align_left.webp", run(&MenuBarActions::changelog)});
    help.push_back({"NEWS", {}, "icons/newspaper.webp", run(&MenuBarActions::news)});
    help.push_back({{}, MenuBarLinks::makerSiteLabel, "icons/earth.webp", url(MenuBarLinks::makerSiteUrl)});
    help.push_back({{}, MenuBarLinks::productSiteLabel, "icons/earth.webp", url(MenuBarLinks::productSiteUrl)});
    help.push_back({"MENU_BAR.OPTION.GUIDEBOOK", {}, "icons/earth.webp", url(MenuBarLinks::helpPageUrl)});
    help.push_back({"REPORT_BUG_OR_FEATURE", {}, "icons/notabug.webp", url(MenuBarLinks::reportBugUrl)});
    help.push_back({"MENU_BAR.OPTION.ABOUT", {}, "icons/score_smile_outline.webp", run(&MenuBarActions::about)});
    addCell(flowMenuBar, kCellKeys[3], std::move(help));

    ItemList preferences;
    preferences.push_back({"PREFERENCES.GENERAL", {}, "icons/cog.webp", run(&MenuBarActions::preferences)});
    preferences.push_back({"MENU_BAR.OPTION.KEYBIND_MANAGER", {}, "icons/keyboard.webp", run(&MenuBarActions::openKeybindings)});
    addCell(flowMenuBar, kCellKeys[4], std::move(preferences));
}

void MenuBar::addCell(gui::Widget& flow, const char* key, ItemList items) {
    Shared<gui::Button> cell = gui::makeChild<gui::Button>(flow);
    cell->setFont("thick").setTranslation(key).setBackgroundColor(kTransparent).setBorderRadius(0).setTextColorRgb(kBlack);
    cell->setDimensions({0, kRowHeight});
    cell->setAutoWidth(true);
    auto shared = std::make_shared<ItemList>(std::move(items));
    cellItems_.push_back(shared);
    gui::Button* button = cell.get();
    cell->setOnClick(watcher_, [this, button] { toggleCell(*button); });
    // While a drop-down is open, pointing at a cell acts like clicking it.
    cell->setOnHoverEnter(watcher_, [this, button] {
        if (isOpen_) toggleCell(*button);
    });
    cells_.push_back(button);
}

void MenuBar::toggleCell(gui::Button& cell) {
    if (&cell == openCell_.lock().get()) {
        closeDropDown();
        return;
    }
    const auto at = std::find(cells_.begin(), cells_.end(), &cell);
    if (at == cells_.end()) return;
    openDropDown(cell, cellItems_[static_cast<std::size_t>(at - cells_.begin())]);
}

void MenuBar::openDropDown(gui::Button& cell, const Shared<ItemList>& items) {
    gui::Root* root = cell.root.get();
    if (!root) return;
    const Shared<gui::Button> previous = openCell_.lock();
    const bool slide = previous != nullptr;
    const float offset = slide ? previous->getAbsolutePosition().x - cell.getAbsolutePosition().x : 0.0f;
    closeDropDown();
    isOpen_ = true;
    openCell_ = std::static_pointer_cast<gui::Button>(cell.shared_from_this());

    // Runs after the children: only a press that no widget took closes the drop-down.
    if (!pressListener_) pressListener_ = std::make_unique<SignalConnection<bool(gui::Event)>>();
    root->addListener(*pressListener_, [this](const gui::Event& event) { return onRootEvent(event); });

    Shared<gui::Custom> overlay = gui::makeChild<gui::Custom>(*root);
    Shared<gui::Buffered> panel = gui::makeChild<gui::Buffered>(*overlay);
    const Vec2f cellAt = cell.getAbsolutePosition();
    overlay->setPosition({cellAt.x, cellAt.y + cell.dimensions.y});
    if (slide) {
        // The list slides from under the previous cell to its own place.
        overlay->setDrawOffset({offset, 0});
        gui::Custom* moving = overlay.get();
        overlay->scheduleTimer(gui::Easing::OutQuad, kSlideSeconds,
                               [moving, offset](float progress) { moving->setDrawOffset({(1.0f - progress) * offset, 0}); });
    }

    Shared<gui::Flow> list = gui::makeChild<gui::Flow>(*panel);
    list->setDirection(gui::FlowDirection::Down);
    list->setBackgroundRadius(0);
    list->setBackgroundColor(root->getColorVec4("accent"));
    listFlow_ = list;
    overlay_ = overlay;

    std::vector<gui::Button*> buttons;
    float widest = 0.0f;
    for (Item& item : *items) {
        Shared<gui::Button> entry = gui::makeChild<gui::Button>(*list);
        entry->setFont("thick").setTextColorRgb(kBlack).setBackgroundColor(kTransparent).setBorderRadius(0);
        if (!item.key.empty()) entry->setTranslation(item.key);
        if (!item.text.empty()) entry->setText(item.text);
        if (!item.icon.empty()) entry->setIcon(item.icon, 0.5f).setIconColorRgb(kBlack);
        Item* chosen = &item;
        entry->setOnClick(watcher_, [this, chosen] {
            closeDropDown();
            call(chosen->action);
        });
        entry->setAlign(0);
        entry->setAutoWidth(true);
        widest = std::max(widest, entry->contentSize().x);
        entry->setAutoWidth(false);
        buttons.push_back(entry.get());
    }
    for (gui::Button* entry : buttons) entry->setDimensions({widest, kRowHeight});
    gui::Buffered* panelPtr = panel.get();
    gui::Flow* listPtr = list.get();
    panel->setOnLayout([panelPtr, listPtr] { panelPtr->setDimensions(listPtr->dimensions); });
    overlay->setOnLayout([overlayPtr = overlay.get(), panelPtr] { overlayPtr->setDimensions(panelPtr->dimensions); });
}

bool MenuBar::onRootEvent(const gui::Event& event) {
    if (event.kind != gui::EventKind::MouseDown) return false;
    closeDropDown();
    return true;
}

void MenuBar::closeDropDown() {
    gui::Root* root = nullptr;
    if (Shared<gui::Widget> overlay = overlay_.lock()) root = overlay->root.get();
    listFlow_.close();
    overlay_.close();
    // The list overlapped panes that keep their own pictures: have them all drawn again.
    if (root) root->invalidate();
    openCell_.reset();
    isOpen_ = false;
    if (pressListener_) pressListener_->disconnect();
}

std::vector<gui::Button*> MenuBar::entries() const {
    std::vector<gui::Button*> out;
    if (Shared<gui::Widget> list = listFlow_.lock()) {
        for (const Shared<gui::Widget>& child : list->children)
            if (auto* button = dynamic_cast<gui::Button*>(child.get())) out.push_back(button);
    }
    return out;
}

}  // namespace app

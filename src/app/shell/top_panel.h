#pragma once
// The top panel: the strip at the top of the program window in which the current category puts
// its tools. Each side (left, right) holds tool boxes ordered by their order key; a category owns
// the tool boxes it asks for, and releasing one takes its widgets off the panel. When the window
// is too narrow for both sides, every text button turns into a square icon button whose label
// moves into its tooltip, and gets its label back once there is room again. Main thread only.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "util/co/watcher.h"
#include "util/math/generic_vec.h"
#include "util/types.h"

namespace gui {
class Button;
class Flow;
class Widget;
}  // namespace gui

namespace app {

class TopPanel {
public:
    static constexpr float kSpacing = 4.0f;

    struct ButtonParams {
        std::string_view text;
        bool textIsKey = false;
        std::string_view icon;
        std::string tooltip;
        bool tooltipIsKey = false;
        Vec3f color{};
        bool hasColor = false;
    };

    struct ToolboxButton {
        std::string savedText;
        bool savedTextIsKey = false;
        Weak<gui::Button> button;
    };

    class Toolbox {
    public:
        explicit Toolbox(TopPanel& panel) : panel_(&panel) {}
        ~Toolbox();
        Toolbox(const Toolbox&) = delete;
        Toolbox& operator=(const Toolbox&) = delete;

        void setShowTexts(bool show);
        // Makes every tool box measure afresh and drops the entries of buttons that are gone.
        void refresh();

        int order() const { return order_; }
        gui::Flow* flow() const { return flow_.get(); }
        const std::vector<ToolboxButton>& buttons() const { return buttons_; }
        std::optional<bool> showTexts() const { return showTextsKnown_ ? std::optional<bool>(showTexts_) : std::nullopt; }

    private:
        friend class TopPanel;
        TopPanel* panel_;
        // The panel's left or right flow, which the panel holds; only compared, by the panel.
        gui::Flow* side_ = nullptr;
        Shared<gui::Flow> flow_;
        std::vector<ToolboxButton> buttons_;
        int order_ = 0;
        bool showTexts_ = false;
        bool showTextsKnown_ = false;
        // Declared last: the buttons' click callbacks stop first.
        WatcherMaster watcherMaster_;
    };

    TopPanel() = default;
    ~TopPanel();
    TopPanel(const TopPanel&) = delete;
    TopPanel& operator=(const TopPanel&) = delete;

    // Creates the two side flows in `parent` (which must be shared-owned).
    void build(gui::Widget& parent, float height);
    bool isBuilt() const { return leftFlow_ != nullptr; }

    // side 0 left, 1 right.
    Shared<Toolbox> addToolbox(int side, int order);
    Shared<gui::Button> addButton(Toolbox& toolbox, ButtonParams params, Func<void()> onClick);
    Shared<gui::Button> addButton(Toolbox& toolbox, std::string_view key, std::string_view icon, Func<void()> onClick);
    Shared<gui::Button> addButton(Toolbox& toolbox, std::string_view text, bool textIsKey, Func<void()> onClick,
                                  std::string_view icon, std::string tooltip);
    void addText(Toolbox& toolbox, std::string_view text, bool isKey);
    // Gives a button of a tool box a new label (a key with isKey). While the panel shows icons
    // only, the label waits in the button's tooltip and comes back with the others: a square
    // icon button never shows a text, which would wrap into a column over its neighbours.
    void setButtonText(gui::Button& button, std::string_view text, bool isKey);
    Shared<gui::Flow> addFlow(Toolbox& toolbox);
    void removeToolbox(Toolbox* toolbox);
    void sortToolboxes();
    // The decision between labels and icon buttons, run at the start of every layout of the left
    // side; `rootWidth` is the window's top widget's width.
    void updateTextMode();

    float height() const { return height_; }
    gui::Flow* leftFlow() const { return leftFlow_.get(); }
    gui::Flow* rightFlow() const { return rightFlow_.get(); }

private:
    friend class Toolbox;
    void resetMeasures();

    // "top_panel_parent" of the main layout, loaded once: it outlives the panel.
    gui::Widget* parent_ = nullptr;
    float height_ = 36.0f;
    float lastRootWidth_ = 0.0f;
    float lastNeededWidth_ = 0.0f;
    std::vector<Toolbox*> toolboxes_;
    Shared<gui::Flow> leftFlow_;
    Shared<gui::Flow> rightFlow_;
    float maxLeftWidth_ = 0.0f;
    float maxRightWidth_ = 0.0f;
    WatcherMaster watcherMaster_;
};

}  // namespace app

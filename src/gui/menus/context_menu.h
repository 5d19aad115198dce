#pragma once
// gui::ContextMenu: the pop-up list of choices that opens at the mouse or over a widget and
// answers with one number, the id of the entry the user clicked, or 0 when the user dismissed it
// with a left click outside. The answer never comes from inside the event dispatch: it is posted
// to the window's event queue and arrives after the menu has left the tree. A menu answers at
// most once.
//
//   auto menu = gui::ContextMenu::create(menuHandle, clickedWidget, std::nullopt);
//   menu->addIconButton(1, "RENAME", "icons/abc.webp", {});
//   menu->addSeparator();
//   menu->addIconButton(2, "REMOVE", "icons/x.webp", "red");
//   menu->setOnSubmit(watchers, [this](u32 id) { ... });
//
// The menu is a child of the top widget of the window in use, drawn above everything and taking
// every event that reaches it while it is open. Entries are rows of a vertical flow inside a
// scroll box; the layout pass sizes every row to the widest one and keeps the menu inside the
// window.

#include <optional>
#include <string_view>
#include <vector>

#include "gui/callback_slot.h"
#include "gui/widget.h"
#include "util/co/task.h"
#include "util/co/watcher.h"
#include "util/math/generic_vec.h"

class Texture;

namespace co {
class TaskRunner;
}

namespace gui {

class Button;
class Flow;
class Grid;
class Rectangle;
class ScrollBox;
class WidgetHandle;

class ContextMenu final : public Widget {
public:
    static constexpr WidgetType Kind = WidgetType::ContextMenu;
    // How far the menu keeps from the right and bottom edges of its window.
    static constexpr float WindowMargin = 32.0f;
    // Space beside a row's label, and around every row.
    static constexpr float LabelPadding = 24.0f;
    static constexpr float RowPadding = 8.0f;
    static constexpr float SeparatorHeight = 2.0f;
    // Width of one button of a button row.
    static constexpr float ButtonRowCellWidth = 48.0f;
    // Ticks of the opening animation.
    static constexpr u32 OpenTicks = 20;
    static constexpr float RowHeight = 28.0f;

    // Where and how wide the menu opens, and which entry is preselected.
    struct Params {
        // Top-left corner of the menu in the top widget's coordinates.
        Vec2f position{};
        // Inner width, replacing the width measured from the entries; 0 keeps the measured one.
        float width = 0.0f;
        // The entry with this id is accented and opens under `position`.
        std::optional<u32> selected{};
    };

    // The look and behaviour of one row of addButton.
    struct ItemStyle {
        Shared<Texture> icon{};
        // The row keeps its icon's own colours when it is accented (coloured icons, flags).
        bool accentKeepsBackground = false;
        Vec3f iconColor{1.0f, 1.0f, 1.0f};
        // The menu's text colour when absent.
        std::optional<Vec3f> textColor{};
        float height = RowHeight;
        // Run (through the window's queue) while the pointer is over the row.
        Func<void()> onHover{};
        // A disabled row is dimmed, cannot be clicked and runs no hover callable.
        bool enabled = true;
    };

    struct ButtonRowItem {
        u32 id = 0;
        std::string_view text{};
        std::string_view tooltip{};
        // Text and tooltip are translation keys.
        bool isTranslation = false;
        std::string_view iconPath{};
        std::string_view colorName{};
        bool enabled = true;
    };

    struct ButtonRow {
        float height = 0.0f;
        std::vector<ButtonRowItem> items{};
    };

    // A section heading: a small icon and a text, not clickable.
    struct Title {
        std::string_view text{};
        bool isTranslation = false;
        std::string_view textColorName{};
        std::string_view iconPath{};
        std::string_view iconColorName{};
    };

    // One answerable row (a button, one button of a button row) or a separator.
    struct Entry {
        u32 id = 0;
        Button* button = nullptr;
        // Set on the first entry of a button row only.
        Grid* buttonRow = nullptr;
        Rectangle* separator = nullptr;
        // The row height of a button; 0 for separators and button rows.
        float height = 0.0f;
    };

    // Closes the menu the handle still refers to, makes a new one in the window that has the
    // keyboard focus (else the anchor's window) and makes the handle refer to it. Raises
    // std::bad_weak_ptr when that window's top widget is being destroyed.
    static Shared<ContextMenu> create(WidgetHandle& handle, Widget& anchor, std::optional<Params> params);

    ContextMenu(const Shared<Widget>& parent, std::optional<Params> params);
    ~ContextMenu() override;

    WidgetType getType() const override { return Kind; }
    // The children first; then a left press outside the menu dismisses it. Every event counts
    // as taken, so nothing beneath an open menu sees one.
    bool onEvent(Event& event) override;
    void draw(Painter& painter) override;
    void updateLayout() override;
    bool autoWidth() const override { return true; }
    bool autoHeight() const override { return true; }
    // Theme colours, the scroll box and rows container, the position and the opening animation.
    void init() override;

    // ---- entries, in the order they are to appear ----

    void addButton(u32 id, std::string_view text, bool isTranslation, ItemStyle style);
    // The usual row: a translation key (or a text with embedded keys), an optional icon from the
    // texture cache tinted with an optional theme colour.
    void addIconButton(u32 id, std::string_view key, std::string_view iconPath, std::string_view iconColorName);
    void addButtonRow(const ButtonRow& row);
    void addSeparator();
    void addTitle(const Title& title);

    // Replaces the callable that receives the answer; it runs only while `watchers` lives.
    void setOnSubmit(WatcherMaster& watchers, Func<void(u32)> callback);
    // Waits for the answer on the runner (the main thread's). The caller keeps the menu alive
    // while it waits; a menu closed without an answer leaves the task waiting until cancelled.
    co::Task<u32> onSubmitCoro(co::TaskRunner& runner);

    // Sizes the rows and the menu and keeps the menu inside its window.
    void layoutEntries();
    // A button row's width, and the height its label needs at that width (at least its own).
    void fitRowHeight(const Entry& entry, float rowWidth);

    const std::vector<Entry>& entries() const { return entries_; }
    Flow* content() const { return content_; }
    // 0 when the menu has just opened, 1 once the opening animation has ended.
    float openProgress() const { return openProgress_; }
    bool hasSubmitCallback() const { return submit_.isLive(); }
    const std::optional<Params>& params() const { return params_; }

private:
    // The answer: posted to the window's queue, the menu leaves the tree. False (nothing done)
    // when no live callable is set.
    bool answer(u32 id);
    void chooseEntry(u32 id);
    bool isPreselected(u32 id) const;
    void alignSelectedEntry();

    Flow* content_ = nullptr;
    ScrollBox* scrollBox_ = nullptr;
    std::vector<Entry> entries_;
    // The title rows, which count for the menu's width; children of the rows' flow.
    std::vector<Widget*> titles_;
    float openProgress_ = 0.0f;
    float verticalOffset_ = 0.0f;
    bool alignPending_ = true;
    Vec3f backgroundColor_{};
    Vec3f textColor_{1.0f, 1.0f, 1.0f};
    CallbackSlot<void(u32)> submit_;
    std::optional<Params> params_;
    // Declared last, destroyed first: no row callable runs once the menu is being destroyed.
    WatcherMaster watchers_;
};

}  // namespace gui

#pragma once
// gui::DropdownList: the single-choice selector. A button (128 x 24 by default) shows the chosen
// item, with a small arrow at its right end; a click on either opens the items as a context menu
// over the dropdown with the current item preselected. Choosing a row selects its item and tells
// the owner the item's key through the window's event queue.
//
// Items are identified by string keys (the first of equal keys wins every lookup). Header items
// are group headings: they show in the list, dimmed, and can never be chosen.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gui/callback_slot.h"
#include "gui/layout/element_records.h"
#include "gui/widget.h"
#include "gui/widget_handle.h"
#include "util/co/watcher.h"

class Texture;

namespace gui {

class Button;

class DropdownList final : public Widget {
public:
    static constexpr WidgetType Kind = WidgetType::DropdownList;
    // Row values of the list: ordinary items from 100, headers from 2237 (outside the items).
    static constexpr u32 FirstItemValue = 100;
    static constexpr u32 FirstHeaderValue = 2237;
    static constexpr float MinimumListWidth = 64.0f;

    struct Item {
        std::string key;
        // Plain text, or a translation key when translate is set.
        std::string text;
        bool translate = false;
        Shared<Texture> texture;
        // The dropdown's text colour when absent.
        std::optional<Vec3f> iconColor;
        bool coloredIcon = false;
        bool header = false;
        std::function<void()> onHover;
    };

    explicit DropdownList(const Shared<Widget>& parent);
    ~DropdownList() override;

    WidgetType getType() const override { return Kind; }
    void updateLayout() override;
    // Size, text colour and the two buttons.
    void init() override;

    // Appends an item; an empty text shows the key itself, untranslated. Changes neither the
    // selection nor the label.
    void addItem(std::string_view key, std::string_view text, bool translate, const ItemIcon& icon);
    // Stores the key (also one no item has), then shows its item and, with notify, tells the
    // owner: at once when immediate, else after the current event.
    void select(std::string_view key, bool notify, bool immediate);
    // Valid until the selection changes.
    std::string_view getSelectedKey() const { return selectedKey_; }
    void clearSelection();
    // Removes every item and empties the label; the selected key stays.
    void clear();
    // The first item with the key; nothing when there is none.
    void removeItem(std::string_view key);
    std::vector<Item>& items() { return items_; }
    const std::vector<Item>& items() const { return items_; }

    void setOnSelect(WatcherMaster& owner, Func<void(std::string_view)> callback);
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // The label as plain text; the selection stays.
    void setButtonText(std::string_view text);
    void setPtSize(i32 points);

    // Opens the list (what a click on either button does); nothing while disabled.
    void openList();
    // The open list; null when closed.
    Shared<Widget> openMenu() const { return menu_.lock(); }
    Button* mainButton() const { return mainButton_; }
    Button* arrowButton() const { return arrowButton_; }

private:
    const Item* findItem(std::string_view key) const;

    Vec4f textColor_{1.0f, 1.0f, 1.0f, 1.0f};
    Button* mainButton_ = nullptr;
    Button* arrowButton_ = nullptr;
    WidgetHandle menu_;
    bool enabled_ = true;
    std::string selectedKey_;
    std::vector<Item> items_;
    // A deferred notification carries its own copy of the key, not a view of the dropdown's.
    CallbackSlot<void(std::string_view)> onSelect_;
    // Declared last, destroyed first: the buttons' clicks, the list's answer and queued
    // notifications stop with the dropdown.
    WatcherMaster watchers_;
};

}  // namespace gui

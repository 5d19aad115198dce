#pragma once
// gui::MultiselectList: ticking any number of entries of a fixed list. At rest one wide button
// whose caption summarises the ticked entries (joined by ", ", cut to the width with a count of
// the rest) and a small arrow button at its right end; either opens a popup with a search box, a
// select-all button and a check box per entry. The owner hears the whole selection (ascending
// indices) on every change.

#include <string>
#include <string_view>
#include <vector>

#include "gui/widget.h"
#include "util/co/watcher.h"

class Texture;

namespace gui {

class Button;
class Flow;

struct MultiselectItemIcon {
    Shared<Texture> texture;
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
};

struct MultiselectItem {
    bool selected = false;
    std::string text;
    // text is a localisation key.
    bool translate = false;
    MultiselectItemIcon icon;
};

class MultiselectList : public Widget {
public:
    static constexpr WidgetType Kind = WidgetType::MultiselectList;
    static constexpr Vec2f PopupSize{350.0f, 400.0f};

    explicit MultiselectList(const Shared<Widget>& parent);
    ~MultiselectList() override;

    WidgetType getType() const override { return Kind; }
    // Both buttons over the list, then the caption for the new width.
    void updateLayout() override;
    void init() override;

    // Grows the list up to the index when needed; keeps the item's selected flag.
    void setItem(u32 index, std::string_view text, bool translate = false, MultiselectItemIcon icon = {});
    // Ignored outside the list and when the flag is unchanged.
    void setSelected(u32 index, bool selected, bool notify);
    // False outside the list.
    bool isSelected(u32 index) const;
    u32 getCount() const;
    void toggleAll();
    void clear();
    // Ignored outside the list.
    void removeItem(u32 index);
    void setSortAlphabetically(bool value);
    void setEnabled(bool value);
    void setOnChange(WatcherMaster& owner, Func<void(std::vector<u32>)> callable);

    std::string displayText(u32 index) const;
    std::vector<u32> selectedIndices() const;
    Button* captionButton() const;
    Button* arrowButton() const;
    // Opens the popup next to the mouse, or brings an open one to the front.
    void openPopup();
    Widget* popupWindow() const;
    // The popup's order: selected items first, each group by display text when sorting is on.
    std::vector<u32> popupOrder() const;
    // The popup's visible rows, top to bottom, as item indices.
    std::vector<u32> visibleRows() const;
    void setSearchText(std::string_view text);

private:
    struct State;
    void updateCaption();
    void notifyChange();
    void rebuildRows();
    void onRowChanged(u32 index, bool selected);

    uniqptr<State> state_;
};

// Whether the needle occurs in the text, comparing code points without regard to case (Latin,
// Greek and Cyrillic letters included). An empty needle occurs everywhere.
bool containsIgnoringCase(std::string_view text, std::string_view needle);

}  // namespace gui

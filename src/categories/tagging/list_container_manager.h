#pragma once
// The tagging editor's panel area: one, two or four side panels (single, dual, dual_vert, quad),
// each slot with its content pane above a row of buttons (plus and minus in the last slot, close
// in every slot). Panels live in an arena addressed by generation-checked handles; a slot without
// a panel shows the kind chooser. A layout change saves each panel's view state, releases it and
// builds it again in its slot; panels of slots the layout lacks stay alive until they come back.
//
// Further panels live in windows of their own (a desktop window or a pop-up in the program
// window), kept in the window list with their panels in the same arena. The arrangement is a JSON
// layout document: the manager keeps its own in the workspace (written when it goes, applied by
// init), and named presets carry the windows as well (list_container_layout_document.cpp).

#include <unordered_map>
#include <vector>

#include "cards/object_states/object_states_box.h"
#include "categories/tagging/list_container.h"
#include "gui/widget_handle.h"
#include "util/optional.h"
#include "util/types.h"

namespace gui {
class Button;
class Widget;
}  // namespace gui

namespace ojson {
class Value;
}

namespace categories::tagging {

class TaggingEditorPimpl;
class LocationPanelHost;

enum class ListContainerLayout : u32 { single = 0, dual = 1, dualVert = 2, quad = 3 };

// The layout's word in the layout documents ("single", "dual", "dual_vert", "quad"); empty
// outside the four.
std::string_view listContainerLayoutName(ListContainerLayout layout);
// Exactly the four words, case-sensitive.
Optional<ListContainerLayout> listContainerLayoutFromName(std::string_view name);

struct ListContainerHandle {
    u32 index = 0xFFFFFFFFu;
    u64 generation = 0xFFFFFFFFFFFFFFFFull;

    friend bool operator==(const ListContainerHandle&, const ListContainerHandle&) = default;
};

class ListContainerManager {
public:
    struct Slot {
        Weak<gui::Widget> area;
        Weak<gui::Widget> content;
        gui::Button* plus = nullptr;
        gui::Button* minus = nullptr;
        gui::Button* close = nullptr;
    };
    struct SlotBinding {
        ListContainerHandle handle;
        Weak<gui::Widget> content;
    };
    // A detached panel window: unbound handle while it shows the kind chooser.
    struct WindowEntry {
        ListContainerHandle handle;
        gui::WidgetHandle window;
        bool native = false;
    };
    // The close code a panel window reports when the user closes it; other codes are ignored.
    static constexpr u32 WindowClosedByUser = 1;

    explicit ListContainerManager(TaggingEditorPimpl& editor);
    ~ListContainerManager();
    ListContainerManager(const ListContainerManager&) = delete;
    ListContainerManager& operator=(const ListContainerManager&) = delete;

    // Shows one slot with the kind chooser, then applies the workspace's remembered layout.
    void init(const Weak<gui::Widget>& parent);
    void setLayout(ListContainerLayout layout);
    void increaseLayout();
    void decreaseLayout();
    void rebuild();
    // The new panel, or null when the slot's content pane has gone. The slot must be below the
    // current slot count. A panel whose build raises is destroyed again and the error propagates.
    ListContainer* setSlotKind(ListContainerType type, u32 slot, const ojson::Object* state = nullptr);
    void removeSlotContainer(u32 slot);
    void closeSlot(u32 slot);
    ListContainerHandle insertContainer(uniqptr<ListContainer> container);

    // ---- detached windows (list_container_windows.cpp) ----

    // A window over the parent's top widget, with the kind's panel or else the kind chooser.
    void openWindow(bool native, Optional<ListContainerType> type = {});
    void chooseWindowKind(const Weak<gui::Widget>& content, const WindowEntry* entry, ListContainerType type);
    void closeWindow(const WindowEntry* entry, u32 code);
    void closeAllWindows();
    const std::vector<Shared<WindowEntry>>& windows() const { return windows_; }

    // ---- the layout document (list_container_layout_document.cpp) ----

    // "layout" and "slots", each slot's view state included.
    void saveLayout(ojson::Object& document);
    // "windows": the kinds of the windows that show a panel, in opening order.
    void saveWindows(ojson::Object& document) const;
    // False, changing nothing, for an unusable "layout"; false after applying the layout when
    // "slots" is unusable. Bad slot elements are skipped one by one.
    bool loadLayout(const ojson::Object& document);
    void loadSlot(const ojson::Value& element);
    // Closes every window, then opens those listed.
    bool loadWindows(const ojson::Object& document);
    void loadWindow(const ojson::Value& element);
    // The workspace's remembered document: written when the manager goes, applied by init.
    void saveDefaultDocument();
    void loadDefaultDocument();

    bool isValid(const ListContainerHandle& handle) const;
    ListContainer* container(const ListContainerHandle& handle) const;
    // The panel bound to the slot, or null.
    ListContainer* slotContainer(u32 slot) const;
    Optional<ListContainerHandle> slotHandle(u32 slot) const;

    ListContainerLayout layout() const { return layout_; }
    const std::vector<Slot>& slots() const { return slots_; }
    u64 aliveCount() const { return aliveCount_; }
    std::size_t arenaSize() const { return containers_.size(); }
    // How many times the slot frames were built.
    u32 rebuildCount() const { return rebuildCount_; }

    // The name prompt of the panel presets menu.
    gui::ObjectStatesBox::NamePopupSlot presetNamePopup;

    TaggingEditorPimpl& editor() const { return editor_; }
    LocationPanelHost& locationHost() const { return *locationHost_; }

    static u32 slotCount(ListContainerLayout layout);

private:
    struct Entry {
        uniqptr<ListContainer> container;
        u64 generation = 0;
        bool alive = false;
    };

    void freeEntry(u32 index);
    void buildFrames(gui::Widget& parent);
    void buildSlotFrame(const Shared<gui::Widget>& area, bool withPlusMinus);
    void showChooser(u32 slot);
    void setCloseEnabled(u32 slot, bool enabled);
    // Creates and builds a panel under the content; a build that raises leaves nothing behind.
    uniqptr<ListContainer> buildPanel(ListContainerType type, gui::Widget& content);
    // Releases, destroys and frees the panel; nothing for an unbound handle.
    void destroyContainer(const ListContainerHandle& handle);

    TaggingEditorPimpl& editor_;
    uniqptr<LocationPanelHost> locationHost_;
    std::vector<Entry> containers_;
    u64 aliveCount_ = 0;
    u64 generationCounter_ = 0;
    std::vector<Slot> slots_;
    std::unordered_map<u32, SlotBinding> bindings_;
    ListContainerLayout layout_ = ListContainerLayout::single;
    Weak<gui::Widget> parent_;
    u32 rebuildCount_ = 0;
    std::vector<Shared<WindowEntry>> windows_;
    // Declared last, destroyed first: the windows' close handlers and choosers stop here.
    WatcherMaster watchers_;
};

}  // namespace categories::tagging

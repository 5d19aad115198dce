// The side panels' detached windows: a desktop window or a pop-up over the program window, each
// with one panel of the manager's arena or, until the user picks a kind, the kind chooser.

#include <algorithm>

#include "categories/tagging/list_container_manager.h"
#include "categories/tagging/list_container_placeholder.h"
#include "categories/tagging/tagging_editor.h"
#include "gui/widgets/window.h"

namespace categories::tagging {

namespace {

constexpr float PanelWindowSize = 500.0f;
constexpr std::string_view ChooserWindowTitle = "SELECT_MODE";

void setPanelWindowTitle(const gui::WidgetHandle& handle, std::string_view key) {
    if (auto window = std::dynamic_pointer_cast<gui::Window>(handle.lock())) window->setTitle(key, true);
}

}  // namespace

uniqptr<ListContainer> ListContainerManager::buildPanel(ListContainerType type, gui::Widget& content) {
    uniqptr<ListContainer> panel = ListContainer::create(type, this);
    if (!panel) return nullptr;
    content.clearChildren();
    panel->setParent(&content);
    try {
        panel->build(content);
    } catch (...) {
        // Nothing half-built stays behind in the window.
        panel->release();
        panel.reset();
        content.clearChildren();
        throw;
    }
    return panel;
}

void ListContainerManager::destroyContainer(const ListContainerHandle& handle) {
    if (!isValid(handle)) return;
    containers_[handle.index].container->release();
    freeEntry(handle.index);
}

void ListContainerManager::openWindow(bool native, Optional<ListContainerType> type) {
    Shared<gui::Widget> parent = parent_.lock();
    if (!parent) return;
    gui::Widget* top = parent->getTopWidget();
    if (!top) return;

    gui::WindowParams params;
    params.title = std::string(ChooserWindowTitle);
    params.size = Vec2f{PanelWindowSize, PanelWindowSize};
    params.native = native;
    // A panel stays open beside the editor: only its close button (or the desktop window's)
    // closes it, never a press elsewhere or Escape.
    params.closeOnEscape = false;
    Shared<gui::Window> window = gui::makeChild<gui::Window>(*top, std::move(params));
    window->setRaiseOnClick(true);

    auto entry = std::make_shared<WindowEntry>();
    entry->window = window;
    entry->native = native;
    windows_.push_back(entry);
    const WindowEntry* key = entry.get();
    gui::Widget* content = window->getContent();

    if (type) {
        if (uniqptr<ListContainer> panel = buildPanel(*type, *content)) {
            entry->handle = insertContainer(std::move(panel));
            setPanelWindowTitle(entry->window, ListContainer::title(*type));
        }
    } else {
        Weak<gui::Widget> contentRef = content->weak_from_this();
        buildListContainerPlaceholder(*content, editor_.watcherMaster(),
                                      [this, contentRef, key, alive = watchers_.makeWatcher()](ListContainerType kind) {
                                          if (alive->isValid()) chooseWindowKind(contentRef, key, kind);
                                      });
    }
    window->setOnClose([this, key, alive = watchers_.makeWatcher()](bool explicitClose) {
        // Only the user's close counts; a dismissal (focus lost, a press elsewhere) is ignored.
        if (alive->isValid()) closeWindow(key, explicitClose ? WindowClosedByUser : 0);
    });
}

void ListContainerManager::chooseWindowKind(const Weak<gui::Widget>& contentRef, const WindowEntry* key,
                                            ListContainerType type) {
    const auto it = std::find_if(windows_.begin(), windows_.end(),
                                 [key](const Shared<WindowEntry>& entry) { return entry.get() == key; });
    Shared<gui::Widget> content = contentRef.lock();
    if (it == windows_.end() || !content) return;
    WindowEntry& entry = **it;
    // A window never goes back to choosing, and shows one panel at a time.
    destroyContainer(entry.handle);
    uniqptr<ListContainer> panel = buildPanel(type, *content);
    if (!panel) return;
    entry.handle = insertContainer(std::move(panel));
    setPanelWindowTitle(entry.window, ListContainer::title(type));
}

void ListContainerManager::closeWindow(const WindowEntry* key, u32 code) {
    if (code != WindowClosedByUser) return;
    const auto it = std::find_if(windows_.begin(), windows_.end(),
                                 [key](const Shared<WindowEntry>& entry) { return entry.get() == key; });
    if (it == windows_.end()) return;
    Shared<WindowEntry> entry = *it;
    destroyContainer(entry->handle);
    windows_.erase(it);
    entry->window.close();
}

void ListContainerManager::closeAllWindows() {
    std::vector<Shared<WindowEntry>> closing = std::move(windows_);
    windows_.clear();
    for (const Shared<WindowEntry>& entry : closing) {
        destroyContainer(entry->handle);
        entry->window.close();
    }
}

}  // namespace categories::tagging

#pragma once
// The side panels of the tagging editor: each panel shows one kind of list (tags, players, ...,
// coding boards, the location editor, reports) and remembers a small JSON view state through
// which the panel layout saves it and restores it after a layout change or a restart.
//
// A panel is created (loadState may run), built under its parent widget (saveState and
// loadViewState see the widgets), released (widgets gone, callbacks cancelled, the model fields
// kept) and built again, and finally destroyed by its owner.

#include <string_view>

#include "util/co/watcher.h"
#include "util/optional.h"
#include "util/types.h"

namespace ojson {
class Object;
}
namespace gui {
class Widget;
}

namespace categories::tagging {

class ListContainerManager;

enum class ListContainerType : u32 {
    tags = 0,
    players = 1,
    comments = 2,
    tagGroups = 3,
    kits = 4,
    labels = 5,
    codingBoards = 6,
    location = 7,
    teams = 8,
    reports = 9,
};

inline constexpr u32 ListContainerTypeCount = 10;

class ListContainer {
public:
    virtual ~ListContainer() = default;
    ListContainer(const ListContainer&) = delete;
    ListContainer& operator=(const ListContainer&) = delete;

    // Null for an id outside the ten kinds.
    static uniqptr<ListContainer> create(ListContainerType type, ListContainerManager* host);
    // The localisation key of the kind's title.
    static std::string_view title(ListContainerType type);
    // The kind's word in the layout documents; empty outside the ten kinds.
    static std::string_view typeKey(ListContainerType type);
    // Exactly the ten words of typeKey, case-sensitive.
    static Optional<ListContainerType> typeFromKey(std::string_view key);

    virtual void build(gui::Widget& parent) = 0;
    virtual ListContainerType type() const = 0;
    // Drops the widgets and cancels every callback they registered; build may run again.
    virtual void release() { watchers.cancelAll(); }
    virtual void saveState(ojson::Object& state) = 0;
    // The part of a view state needed before build.
    virtual bool loadState(const ojson::Object& state);
    // The part of a view state that needs the built widgets.
    virtual bool loadViewState(const ojson::Object& state);

    ListContainerManager* host() const { return host_; }
    gui::Widget* parent() const { return parent_; }
    void setParent(gui::Widget* parent) { parent_ = parent; }

    // Every callback the panel's widgets hold back into the editor is registered here.
    WatcherMaster watchers;

protected:
    explicit ListContainer(ListContainerManager* host) : host_(host) {}

private:
    ListContainerManager* host_;
    gui::Widget* parent_ = nullptr;
};

// The stored words of the entity list's view modes ("box", "list", "rich").
std::string_view viewModeText(int mode);
Optional<int> viewModeFromText(std::string_view text);

// View-state numbers. A number that is not finite or lies outside the 64-bit integer range is a
// value of the wrong kind: it leaves the state alone rather than reaching an undefined conversion.
enum class StateNumberRead : u8 { absent = 0, wrongKind = 1, read = 2 };
StateNumberRead readStateInteger(const ojson::Object& state, std::string_view key, i64& out);
StateNumberRead readStateFloat(const ojson::Object& state, std::string_view key, float& out);

}  // namespace categories::tagging

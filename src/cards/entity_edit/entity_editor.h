#pragma once
// EntityEditor: the card that edits one workspace entity inside a container its caller owns. A
// common header (name, description, the kind picture tinted with the entity's colour, avatar,
// key stroke, colour and picture menu) above the kind card of tags, tag groups and kits, labels,
// players, teams and matches; other kinds show the header only.
//
//   EntityEditor::Params params{&workspace, container.get(), id, [this] { list.refresh(); }};
//   EntityEditor editor = EntityEditor::create(std::move(params));
//   ...
//   EntityEditor::destroy(editor);   // the kind card saves its record
//
// Edits save at once; closing saves what the kind card still holds.

#include "util/types.h"
#include "workspace/entity_ids.h"

class Workspace;

namespace dialogs {
class PopupEditBox;
}

namespace entity_edit {
class KindCard;
}

namespace gui {
class ColorSelector;
class Widget;
struct LayoutContract;
class LayoutContracts;
}  // namespace gui

class EntityEditor {
public:
    struct Params {
        Workspace* workspace = nullptr;
        gui::Widget* container = nullptr;
        EntityId entityId{};
        Func<void()> onChanged{};
    };

    // What a kind card receives from the card: where to build, what it edits, whom to tell.
    struct Context {
        Workspace* workspace = nullptr;
        gui::Widget* container = nullptr;
        EntityId entityId{};
        Func<void()> onChanged{};
        Func<void()> onNameChanged{};
    };

    struct P;

    // Raises "Cannot fetch element {}" for a layout without one of the header's elements.
    static EntityEditor create(Params params);
    static void destroy(EntityEditor& editor);
    // Kinds with a kind card.
    static bool canEdit(exporter3::EntityKind kind);

    EntityEditor();
    EntityEditor(EntityEditor&&) noexcept;
    EntityEditor& operator=(EntityEditor&&) noexcept;
    ~EntityEditor();

    bool isValid() const { return p_ != nullptr; }
    // The card below the header; null for kinds without one and for rows that were not found.
    entity_edit::KindCard* kindCard() const;
    // The header's open rename or description popup, if any.
    dialogs::PopupEditBox* textPopup() const;
    // The colour selector the menu opened last, while it is open.
    gui::ColorSelector* colorSelector() const;
    P& state() const { return *p_; }

private:
    uniqptr<P> p_;
};

void registerEntityEditLayoutContracts(gui::LayoutContracts& contracts);

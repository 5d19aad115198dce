#include "cards/entity_edit/entity_editor_popup.h"

#include "gui/widgets/flow.h"
#include "gui/widgets/scroll_box.h"
#include "gui/widgets/window.h"

namespace {

constexpr float EditorPopupWidth = 300.0f;
constexpr float EditorPopupHeight = 500.0f;

}  // namespace

EntityEditorPopup::EntityEditorPopup(gui::Widget& parent, Workspace& workspace, const EntityId& id,
                                     Func<void()> onChanged) {
    gui::WindowParams params;
    params.title = "EDIT";
    params.size = Vec2f{EditorPopupWidth, EditorPopupHeight};
    params.placeAtMouse = true;
    gui::Widget& content = open(parent, params, gui::PopupOptions{});
    Shared<gui::ScrollBox> scroll = gui::makeChild<gui::ScrollBox>(content);
    scroll->setDimensions({EditorPopupWidth, EditorPopupHeight});
    Shared<gui::Flow> flow = gui::makeChild<gui::Flow>(*scroll);
    flow->setDirection(gui::FlowDirection::Down);
    flow->setSpacing(4.0f);
    flow->setDimensions({EditorPopupWidth, 0.0f});
    scroll->setContent(flow);
    editor_ = EntityEditor::create({&workspace, flow.get(), id, std::move(onChanged)});
}

// The card first: its kind card saves while the window still stands.
EntityEditorPopup::~EntityEditorPopup() { EntityEditor::destroy(editor_); }

// The edit box's error look, its right-click menu and its binding to an observable text.

#include <memory>

#include "gui/menus/context_menu.h"
#include "gui/root.h"
#include "gui/widgets/edit_box.h"
#include "util/signal.h"

namespace gui {

namespace {

enum MenuChoice : u32 { SelectAll = 1, Copy = 2, Paste = 3 };

}  // namespace

void EditBox::setErrorState(int state) {
    if (state != 0 && state != 1) return;
    Root* r = root.get();
    if (!r) return;
    setBgColor(r->getColor(state == 1 ? "red_semitransparent" : "clickable"));
}

void EditBox::openContextMenu() {
    Shared<ContextMenu> menu = ContextMenu::create(contextMenu_, *this, std::nullopt);
    menu->addButton(SelectAll, "SELECT_ALL", true, {});
    menu->addButton(Copy, "COPY", true, {});
    menu->addButton(Paste, "PASTE", true, {});
    menu->setOnSubmit(ownScope_, [this](u32 choice) {
        switch (choice) {
            case SelectAll:
                selectAll();
                break;
            case Copy:
                copySelection();  // copies nothing in password mode
                break;
            case Paste:
                if (editable_) paste();
                break;
            default:
                break;
        }
        invalidate();
    });
}

void bindEditBox(EditBox& box, WatcherMaster& owner, Observable<std::string>& value,
                 Func<void(std::string_view)> onChanged, bool trim) {
    box.setText(value.value, false);
    auto userCallback = std::make_shared<Func<void(std::string_view)>>(std::move(onChanged));
    value.changed.subscribe(box.watcherMaster(), [userCallback](const std::string& text) {
        if (*userCallback) (*userCallback)(text);
    });
    box.setOnChange(owner, [&box, &value, trim] { value.set(box.getText(trim)); });
}

}  // namespace gui

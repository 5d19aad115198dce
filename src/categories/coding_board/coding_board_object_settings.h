#pragma once
// The settings of one board button, loaded into a parent widget from
// "layouts/category/coding_board_object_settings.xml": text, tooltip, bindings, text size, colours,
// border, shape, icon placement, counter and text colour. Every control writes its field into the
// record at once and announces it through `changed` (the shape through `shapeChanged`, since it
// changes the stacking of the board); the builder window around the panel raises the three
// requests. The panel never saves: the record belongs to the editor.

#include <array>

#include "categories/coding_board/button_bindings.h"
#include "categories/coding_board/used_strokes.h"
#include "gui/components/file_reference.h"
#include "gui/components/key_stroke_capture.h"
#include "gui/layout/xml_layout.h"
#include "util/co/watcher.h"
#include "util/signal.h"
#include "workspace/coding_boards.h"

class CodingBoardButton;
class EntityCache;
class SelectEntityPopup;

namespace gui {
class Button;
class ColorSelector;
class Widget;
}  // namespace gui

namespace categories::coding_board {

class CodingBoardObjectSettings {
public:
    // Builds into the parent (its children are replaced); the record, key and cache must outlive
    // the panel. Raises "Cannot fetch element {}" for a missing or mistyped element. Building
    // raises no notification.
    // Captured strokes are checked against and added to `usedStrokes`, which must outlive the panel.
    CodingBoardObjectSettings(gui::Widget& parent, db::CodingBoardObject& record, u32 key, UsedStrokes& usedStrokes,
                              EntityCache& cache);
    ~CodingBoardObjectSettings();
    CodingBoardObjectSettings(const CodingBoardObjectSettings&) = delete;
    CodingBoardObjectSettings& operator=(const CodingBoardObjectSettings&) = delete;

    u32 key() const { return key_; }
    // A widget of the panel's layout by id; null when there is none.
    Shared<gui::Widget> element(std::string_view id) const;
    // The shortcut capture's answer: stores the stroke (none clears it) and warns under the
    // capture when the stroke was captured before in this editor.
    void strokeCaptured(std::optional<KeyStroke> captured);
    // Opens the entity selection popup of the kind (closing the one it opened before).
    void pick(BindingKind kind);
    // The popup's answer: binds the entity, and what comes with it, and announces each change.
    void chosen(BindingKind kind, const EntityId& id);
    // The open selection popup of the kind; null when none is open.
    SelectEntityPopup* selectionPopup(BindingKind kind) const;
    // The live preview of the edited button.
    CodingBoardButton* preview() const { return preview_.get(); }

    Signal<u32> changed;
    Signal<> shapeChanged;
    Signal<u32> removeRequested;
    Signal<u32> duplicateRequested;
    Signal<u32, bool> orderRequested;

private:
    void build(gui::Widget& parent);
    void buildIconPicker(gui::Flow& row);
    void refreshPreview();
    void showBinding(BindingKind kind);
    void edited() { changed.emit(key_); }
    db::CodingBoardCounter& counterSettings();

    // First: its callbacks end before anything they reach.
    gui::KeyStrokeCapture capture_;
    db::CodingBoardObject& record_;
    u32 key_;
    UsedStrokes& usedStrokes_;
    EntityCache& cache_;
    WatcherMaster watchers_;
    gui::XmlLayout layout_;
    Weak<gui::Button> bindingButtons_[4];
    // Counter placement chosen while the counter is off, used when it is turned on.
    db::CodingBoardCounter pendingCounter_;
    // The icon as the file picker edits it; copied into the record on every change.
    gui::FileReference iconReference_;
    Weak<gui::Widget> previewParent_;
    db::CodingBoardObject previewRecord_;
    uniqptr<CodingBoardButton> preview_;
    // One per binding kind; an open popup goes with the panel.
    std::array<uniqptr<SelectEntityPopup>, 4> popups_;
};

}  // namespace categories::coding_board

#pragma once
// CodingBoardButton: the on-screen form of one button of a coding board, a small widget tree
// (gui::Button > canvas, row > column of texts, optional icon image) rebuilt from its record on
// every update. The canvas draws the shape and the counter; the button's hit test follows the
// shape. The board view keeps one per object key; the settings panel keeps one as its preview.

#include <span>
#include <string>

#include "cards/coding_board/coding_board_shape.h"
#include "gui/components/file_reference.h"
#include "gui/widget_handle.h"
#include "util/co/watcher.h"
#include "util/math/generic_vec.h"
#include "util/optional.h"
#include "util/text/text.h"
#include "util/types.h"

class EntityCache;
class CodingBoardView;

namespace db {
struct CodingBoardObject;
}
namespace gui {
class Button;
class Custom;
class Flow;
class Image;
class Painter;
class Widget;
}  // namespace gui
namespace tagging_data {
struct EntitySlot;
}

class CodingBoardButton;

// The settings panel's preview of the button being edited: a copy of the record at (0, 0) in
// `previewRecord`, shown by `preview` (built in the container on first use) at zoom 1.
void refreshButtonPreview(uniqptr<CodingBoardButton>& preview, db::CodingBoardObject& previewRecord,
                          gui::Widget& container, const db::CodingBoardObject& edited, EntityCache& cache);

class CodingBoardButton {
public:
    CodingBoardButton(gui::Widget& parent, const db::CodingBoardObject& object, u32 key);
    ~CodingBoardButton();
    CodingBoardButton(const CodingBoardButton&) = delete;
    CodingBoardButton& operator=(const CodingBoardButton&) = delete;

    // Rebuilds texts, icon, size and shape from the record. With stored units the record's
    // position and size are used as they are, otherwise times the zoom; the overrides replace
    // them (the editor's live drag).
    void update(EntityCache& cache, const db::CodingBoardObject& object, bool storedUnits,
                Optional<Vec2f> position = {}, Optional<Vec2f> size = {}, float zoom = 1.0f);
    // Counts the tag entries that match the bindings and shows the count; flashes the button on
    // the view when the count rose.
    void updateCounter(CodingBoardView& view, const db::CodingBoardObject& object,
                       std::span<const tagging_data::EntitySlot> entries);
    void setCounterSettings(const db::CodingBoardObject& object);

    u32 key() const { return key_; }
    // Null once the widget is gone.
    gui::Button* button() const;
    std::string counterText() const {
        return counterText_.isValid() ? std::string(counterText_.text()) : std::string();
    }
    u32 lastCount() const { return lastCount_; }
    const CodingBoardShapeParams& shapeParams() const { return shape_; }
    const CodingBoardShapeMesh& shapeMesh() const { return mesh_; }
    gui::Flow* column() const { return column_; }
    gui::Flow* row() const { return row_; }

private:
    Optional<std::string> shortcutLabel(EntityCache& cache, const db::CodingBoardObject& object);
    void addLine(const std::string& name, float factor, const db::CodingBoardObject& object, EntityCache& cache);
    gui::Image* placeIcon(u32 placement, EntityCache& cache, gui::Widget& parent, const db::CodingBoardObject& object,
                          Vec2f size);
    void applyShape(const db::CodingBoardObject& object);
    void drawCanvas(gui::Painter& painter);
    void drawCounter();

    bool flag_ = false;
    u32 key_;
    gui::WidgetHandle buttonHandle_;
    gui::WidgetHandle iconHandle_;
    gui::Button* button_ = nullptr;
    gui::Custom* canvas_ = nullptr;
    gui::Flow* row_ = nullptr;
    gui::Flow* column_ = nullptr;
    ::Text counterText_;
    u32 lastCount_ = 0;
    bool counterOn_ = false;
    i32 counterAlign_ = 1;
    i32 counterPtSize_ = 15;
    float zoom_ = 1.0f;
    // Per update: whether the name row or a line already carries the shortcut.
    bool shortcutShown_ = false;
    Vec3f textColor_{1, 1, 1};
    gui::FileReference icon_;
    CodingBoardShapeParams shape_;
    CodingBoardShapeMesh mesh_;
    // Declared last, destroyed first: the draw callback and the hit test stop before the rest goes.
    WatcherMaster watchers_;
};

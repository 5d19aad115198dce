#pragma once
// CodingBoardEditorState: the editing layer the board view carries in the board editor. It turns
// the view into a canvas: buttons are selected by a press or a rubber band, moved and resized by
// corner handles and snapped to the 16-unit grid when the drag ends, copied and pasted through
// the key actions "coding_board_editor"/"copy" and "paste", and right presses go back to the
// editor through the view's objectsRightClicked and backgroundRightClicked. It draws the board
// frame, grid dots near the pointer, the outlines of nearby buttons, the handles and, while a
// corner is dragged, the snapped size in grid cells.
//
// Geometry is in board units (the canvas always shows zoom 1); pointer positions are taken from
// the root and made relative to the board area. The canvas edits the record in place and never
// writes to the workspace. Main thread only.

#include <optional>
#include <unordered_map>
#include <vector>

#include "cards/coding_board/coding_board_selection.h"
#include "gui/animation/animation_context.h"
#include "gui/components/transform_attributes.h"
#include "gui/components/transform_rect_editor.h"
#include "gui/event.h"
#include "gui/widgets/rectangle_selection.h"
#include "util/json/array.h"
#include "util/text/text.h"

class CodingBoardButton;
class CodingBoardView;
class EntityCache;
struct KeybindingContainer;

namespace db {
struct CodingBoardData;
}
namespace gui {
class Root;
class Widget;
}  // namespace gui

class CodingBoardEditorState {
public:
    // Grab radius of the corner handles; a dragged edge keeps twice it from the opposite one.
    static constexpr float HandleRadius = 8;
    // Reach of a press and of a right press around a button.
    static constexpr float NearDistance = 16;

    // One selected button: its edges as transform values, the handles that drag them, and the
    // snapped geometry shown while the pointer moves.
    struct Marker {
        explicit Marker(u32 key);
        Marker(const Marker&) = delete;
        Marker& operator=(const Marker&) = delete;

        u32 key;
        gui::AnimationContext animation;
        TransformAttributes values;
        TransformRectEditor handles;
        std::optional<Vec2f> snappedPosition;
        std::optional<Vec2f> snappedSize;
    };

    using Visuals = std::unordered_map<u32, uniqptr<CodingBoardButton>>;

    // What the canvas reaches of its view; every reference outlives the state.
    struct Canvas {
        CodingBoardView& view;
        // The view's widget: invalidated after a change.
        gui::Widget& parent;
        // Its absolute position is the board's origin on screen.
        gui::Widget& boardArea;
        db::CodingBoardData& board;
        Visuals& visuals;
        EntityCache& cache;
        // The program's key bindings; without them the copy and paste keys do nothing.
        KeybindingContainer* keybindings = nullptr;
    };

    explicit CodingBoardEditorState(Canvas canvas);
    ~CodingBoardEditorState();
    CodingBoardEditorState(const CodingBoardEditorState&) = delete;
    CodingBoardEditorState& operator=(const CodingBoardEditorState&) = delete;

    // The marker of the key, made (and appended to the selection) when it is not selected.
    Marker& select(u32 key);
    void deselect(u32 key);
    // Every marker goes and keepSelection is cleared.
    void clearSelection();
    // Every marker goes; keepSelection stays (a button was removed from the board).
    void dropMarkers();
    std::vector<u32> selectedKeys() const { return selection_.keys(); }
    bool keepSelection() const { return selection_.keepSelection(); }
    bool dragInProgress() const { return dragInProgress_; }
    Marker* marker(u32 key);
    const ojson::Array& clipboard() const { return clipboard_; }

    // The selection step of a left press on the button of the key: Ctrl or Super held collects.
    Marker& pressObject(u32 key);
    // One rubber band (window coordinates, width and height may be negative) over the buttons.
    void updateBandSelection(Vec4f band);
    // An event that reached the view's overlay; true when it was consumed.
    bool handleViewEvent(const gui::Event& event);
    // Gives the button of the key its press handler (select, then start a drag).
    void attachButtonHandler(WatcherMaster& watcher, u32 key);
    // Drives the handles of one selected button with one event (press, motion or release).
    bool dragMarker(gui::EventKind kind, i32 mouseButton, u32 key, bool& changed);
    // The clipboard becomes the selected buttons' JSON, icons included.
    void copySelection();
    // Every clipboard element below its old place where it overlaps nothing; returns the keys added.
    std::vector<u32> pasteClipboard();
    // The keys, in board order, whose button rectangle grown by 16 holds the window point.
    std::vector<u32> keysNear(Vec2f point) const;
    // The editing overlay, drawn by the view after the buttons; extent is the board's size.
    void drawOverlay(Vec2f extent);

    // Connected by the view to the rubber band of its scroll box.
    gui::RectangleSelection bandSelection;

private:
    // The buttons' absolute widget rectangles, in board order; visuals without a widget are left out.
    std::vector<std::pair<u32, coding_board_edit::BoardRect>> buttonRects() const;
    Vec2f boardMouse() const;
    void refreshVisual(u32 key, const Marker& marker);
    void raiseRightClick(Vec2f mouse);
    bool handleKeyAction(const gui::Event& event);

    Canvas canvas_;
    gui::Root* root_;
    coding_board_edit::BoardSelection selection_;
    std::unordered_map<u32, uniqptr<Marker>> markers_;
    ojson::Array clipboard_;
    bool dragInProgress_ = false;
    ::Text sizeLabel_;
};

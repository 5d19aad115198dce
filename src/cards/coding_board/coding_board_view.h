#pragma once
// CodingBoardView: the board widget that shows one coding board record inside a host's widget.
// A live board fits itself into its panel and turns a left press on a button, or the button's
// key stroke, into buttonPressed (the release into buttonReleased); its counters recount from the
// open tagging's tag entries and flash when they rise. An editor canvas draws the board at zoom 1
// for the board editor, which attaches its own editing state.
//
// The host owns the record: it edits the record first and then calls the operation that
// refreshes what changed. The view never saves the record; it writes only positions clamped to 0.

#include <span>
#include <vector>

#include "util/math/generic_vec.h"
#include "util/signal.h"
#include "util/types.h"
#include "util/uuid.h"

class Workspace;
class CodingBoardButton;
class CodingBoardEditorState;
struct KeybindingContainer;

namespace db {
struct CodingBoardData;
}
namespace gui {
class Widget;
}
namespace tagging_data {
struct EntitySlot;
}

// The four bound uuids of a button (nil: not bound), copied from the record.
struct CodingBoardBindings {
    Uuid tag;
    Uuid player;
    Uuid label;
    Uuid team;

    friend bool operator==(const CodingBoardBindings&, const CodingBoardBindings&) = default;
};

class CodingBoardView {
public:
    struct Params {
        // The widget the view fills; every widget of the view is made below it.
        gui::Widget* parent = nullptr;
        Workspace* workspace = nullptr;
        // Read in place; must outlive the view.
        db::CodingBoardData* board = nullptr;
        // When set, the bar gets a close button that calls it; moved into the view.
        Func<void()> onClose;
        bool editor = false;
        // The editor canvas's copy and paste keys ("coding_board_editor"); none without them.
        KeybindingContainer* keybindings = nullptr;
    };

    static uniqptr<CodingBoardView> create(Params params);
    ~CodingBoardView();
    CodingBoardView(const CodingBoardView&) = delete;
    CodingBoardView& operator=(const CodingBoardView&) = delete;

    // Re-positions every visual from the record (negative positions clamped to 0 in the record).
    void relayout();
    void updateButton(u32 key);
    void removeButton(u32 key);
    // Background, then every visual rebuilt in stacking order, then relayout.
    void reloadBoard();
    void refreshBackground();
    // An equal factor changes nothing.
    void setZoom(float zoom);
    float zoom() const;
    // Every button recounts from the tag entries of the open tagging.
    void updateCounters(std::span<const tagging_data::EntitySlot> entries);
    // A 500 ms outline that shrinks onto the button while it fades.
    void flash(u32 key);
    gui::Widget& widget();

    // What the view shows, for its hosts and tests.
    CodingBoardButton* visual(u32 key) const;
    std::vector<u32> visualOrder() const;
    std::size_t flashCount() const;
    bool autoZoom() const;
    void setAutoZoom(bool on);
    Vec2f boardAreaPosition() const;
    // The millisecond clock of the flashes (getTicksMs unless a test sets its own).
    void setClock(Func<u64()> clock);
    // The editing layer of an editor canvas; null on a live board.
    CodingBoardEditorState* editorState() const;

private:
    CodingBoardView() = default;
    struct P;
    friend struct P;
    // Declared before the notification lists, destroyed after them: the lists drop their
    // listeners first, then the private part tears the widgets' callbacks down.
    uniqptr<P> p_;

public:
    // Editor canvas only: a right press within reach of buttons (their keys in board order), or on
    // the empty board (the board position).
    Signal<std::vector<u32>> objectsRightClicked;
    Signal<CodingBoardBindings> buttonPressed;
    Signal<CodingBoardBindings> buttonReleased;
    Signal<Vec2f> backgroundRightClicked;
    Signal<> previewRequested;
};

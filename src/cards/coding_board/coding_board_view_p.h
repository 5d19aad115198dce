#pragma once
// The private part of CodingBoardView, shared by its construction, input and drawing units.

#include <list>
#include <map>
#include <set>
#include <unordered_map>

#include "cards/coding_board/coding_board_button.h"
#include "cards/coding_board/coding_board_editor_state.h"
#include "cards/coding_board/coding_board_view.h"
#include "cards/entity_list/entity_cache.h"
#include "gui/components/file_reference.h"
#include "gui/event.h"
#include "gui/widget.h"
#include "program/keybindings/key_stroke.h"
#include "util/co/watcher.h"

class Texture;

namespace gui {
class Custom;
class Flow;
class Rectangle;
class Root;
class ScrollBox;
class Text;
}  // namespace gui

struct CodingBoardFlash {
    u32 key = 0;
    u64 deadlineMs = 0;
};

struct KeyStrokeOrder {
    bool operator()(const KeyStroke& a, const KeyStroke& b) const {
        const int x = (a.key << 8) | (a.modifiers & KeyStroke::kModifierMask);
        const int y = (b.key << 8) | (b.modifiers & KeyStroke::kModifierMask);
        return x < y;
    }
};

struct CodingBoardView::P {
    P(CodingBoardView& view, Params& params);
    ~P();

    void buildBackground();
    void buildAllButtons();
    void refreshBackground();
    void relayout();
    void fitZoom();
    void applyFit(Vec2f parentSize);
    void buildAutoZoomBar();
    void buildEditorBar();
    void addCloseButton(gui::Widget& bar);
    void attachLiveHandlers(CodingBoardButton& visual, u32 key);
    void attachEditorState();
    bool handleShortcutEvent(const gui::Event& event);
    void press(u32 key);
    void release(u32 key, bool onlyWithTag);
    void drawFlashes();
    void drawBackgroundImage(gui::Painter& painter);
    void invalidate();
    // Runs the job after the current layout pass, only while the view lives.
    void postAfterLayout(Func<void()> job);

    CodingBoardView& view;
    gui::Widget* parent;
    gui::Root* root;
    Shared<gui::Rectangle> background;
    Shared<gui::ScrollBox> scrollBox;
    Shared<gui::Flow> content;
    Shared<gui::Flow> boardArea;
    Shared<gui::Custom> overlay;
    Shared<gui::Custom> flashCanvas;
    gui::Text* sizeLabel = nullptr;
    Vec2f lastParentSize{0, 0};
    bool autoZoom = true;
    bool editor;
    Workspace* workspace;
    db::CodingBoardData* board;
    EntityCache cache;
    gui::EventConnection rootListener;
    gui::FileReference backgroundImage;
    Shared<Texture> backgroundTexture;
    Vec2f lastScrollSize{-1, -1};
    float zoom = 1.0f;
    std::list<CodingBoardFlash> flashes;
    std::unordered_map<u32, uniqptr<CodingBoardButton>> visuals;
    // Build order of the visuals, so that their widgets stack as built.
    std::vector<u32> order;
    std::set<u32> pressedKeys;
    std::set<u32> modifierKeys;
    std::map<KeyStroke, u32, KeyStrokeOrder> shortcutKeys;
    Func<void()> onClose;
    Func<u64()> clock;
    KeybindingContainer* keybindings;
    // Editor canvas only; reads the visuals and the board in place, so it goes first.
    uniqptr<CodingBoardEditorState> editorState;
    // Declared last, destroyed first: every callback and posted job of the view stops here.
    WatcherMaster watchers;
};

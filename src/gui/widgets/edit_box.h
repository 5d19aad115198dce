#pragma once
// gui::EditBox: the toolkit's text entry, one line or several, with a caret, a selection, the
// clipboard, input-method composition, password, numeric and upper-case modes, a per-line limit,
// a placeholder, and change and submit callbacks (posted, so they run after the event).
// The text model lives in EditBoxText; this widget turns input into its operations and shows
// the lines as text children.

#include <string>
#include <string_view>
#include <vector>

#include "gui/callback_slot.h"
#include "gui/widget.h"
#include "gui/widget_handle.h"
#include "gui/widgets/edit_box_text.h"
#include "util/co/watcher.h"
#include "util/math/generic_vec.h"

template <class T>
struct Observable;

namespace gui {

class Text;

class EditBox : public Widget {
public:
    static constexpr WidgetType Kind = WidgetType::EditBox;
    // Two left presses closer than this select everything.
    static constexpr u64 DoubleClickMs = 350;
    // Left and top inset of the text.
    static constexpr float TextInset = 6.0f;

    explicit EditBox(const Shared<Widget>& parent);
    ~EditBox() override;

    WidgetType getType() const override { return Kind; }
    bool onEvent(Event& event) override;
    void draw(Painter& painter) override;
    void updateLayout() override;
    void focus() override;
    void init() override;

    // ---- text and modes ----
    // Replaces the text (no filters); invalid UTF-8 changes nothing. With notify, posts a change.
    void setText(std::string_view text, bool notify = false);
    std::string getText(bool trim = false) const { return model_.getText(trim); }
    void setPlaceholder(std::string_view text);
    void setEditable(bool value) { editable_ = value; }
    bool isEditable() const { return editable_; }
    void setPtSize(u32 points);
    u32 ptSize() const { return ptSize_; }
    void setMultiline(bool value) { model_.multiline = value; }
    void setPassword(bool value);
    void setNumeric(bool value) { model_.numeric = value; }
    void setUppercase(bool value) { model_.uppercase = value; }
    void setLimit(i32 value) { model_.limit = value; }
    void setFont(std::string_view name);
    void setTextColor(Vec3f color);
    void setBgColor(Vec4f color);
    void setBgColorRgb(Vec3f color) { setBgColor({color.x, color.y, color.z, 1.0f}); }
    Vec4f bgColor() const { return bgColor_; }
    void selectAll();
    // 0: the theme's "clickable" plate; 1: "red_semitransparent", the look of an invalid entry.
    // Other values change nothing.
    void setErrorState(int state);
    // SELECT_ALL, COPY and PASTE at the mouse; a menu still open from this box closes first.
    void openContextMenu();
    // The owner of callbacks bound to the box itself (its menu's answer, its bindings).
    WatcherMaster& watcherMaster() { return ownScope_; }

    void setOnChange(WatcherMaster& owner, Func<void()> fn) { onChange_.set(owner, std::move(fn)); }
    void setOnSubmit(WatcherMaster& owner, Func<void()> fn) { onSubmit_.set(owner, std::move(fn)); }

    const EditBoxText& model() const { return model_; }
    const std::u32string& composition() const { return composition_; }
    bool isFocused() const;
    // The text position under a point of the window.
    TextPos positionAt(Vec2f point) const;
    // x of a column of a line, relative to the line's start.
    float columnX(i32 line, i32 column) const;

private:
    friend class EditBoxInput;

    bool onPointer(Event& event);
    bool onKey(const Event& event);
    bool onShortcut(const Event& event);
    void onTextInput(const Event& event);
    void updateComposition(const Event& event);
    void clearComposition();
    void focusNext();
    void stopTextInput();
    void copySelection();
    void paste();
    void notifyChange();
    void postSubmit();
    void textChanged();
    void syncLines();
    void layoutLines();
    void scrollToCaret();
    void drawSelectionAndCaret(Vec2f origin);

    EditBoxText model_;
    // One text widget per line, in line order.
    std::vector<Shared<Text>> lineTexts_;
    // Caret offsets of every line's characters (column c starts at x[c]; one more entry for the
    // end), relative to the line's start.
    std::vector<std::vector<float>> glyphX_;
    Shared<Text> placeholderText_;
    Shared<Text> compositionText_;
    std::string placeholder_;
    std::u32string composition_;
    std::string font_ = "thick";
    Vec3f textColor_{1.0f, 1.0f, 1.0f};
    Vec4f bgColor_{};
    Vec2f scroll_{};
    u64 lastClickMs_ = 0;
    u32 ptSize_ = 12;
    u32 blinkFrames_ = 0;
    bool editable_ = true;
    bool password_ = false;
    bool dragging_ = false;
    bool linesDirty_ = true;
    CallbackSlot<void()> onChange_;
    CallbackSlot<void()> onSubmit_;
    WidgetHandle contextMenu_;
    WatcherMaster ownScope_;
};

// Shows the value's text and writes edits back (trimmed when asked), emitting the value's signal
// only when the text really changed. onChanged runs on every emission of that signal for as long
// as the box lives, not at bind time. Changes made elsewhere are not shown in the box.
void bindEditBox(EditBox& box, WatcherMaster& owner, Observable<std::string>& value,
                 Func<void(std::string_view)> onChanged = {}, bool trim = false);

// Every edit box of the tree under the widget, depth first in child order.
void collectEditBoxes(Widget& top, std::vector<EditBox*>& out);

}  // namespace gui

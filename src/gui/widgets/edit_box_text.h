#pragma once
// The text model of the edit box: lines of code points, the caret, the selection, and the
// editing operations with the numeric filter and the per-line limit. No widget, no drawing: the
// edit box turns input into these operations and shows the result.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "util/types.h"

namespace gui {

struct TextPos {
    i32 line = 0;
    // Before the character of that index; the line's length is its end.
    i32 column = 0;
    friend bool operator==(const TextPos&, const TextPos&) = default;
    friend bool operator<(const TextPos& a, const TextPos& b) {
        return a.line != b.line ? a.line < b.line : a.column < b.column;
    }
};

class EditBoxText {
public:
    using Line = std::u32string;

    EditBoxText() = default;

    // ---- modes ----
    bool multiline = false;
    // Digits, one decimal point (a comma is taken for one) and a leading minus sign only.
    bool numeric = false;
    bool uppercase = false;
    // Most characters of one line; negative for no limit.
    i32 limit = -1;

    // ---- text ----
    // Replaces the text (without the filters); false, changing nothing, for invalid UTF-8. A
    // single-line box takes line breaks as spaces.
    bool setText(std::string_view utf8);
    // Lines joined by LF; with trim, without leading and trailing white space.
    std::string getText(bool trim = false) const;
    const std::vector<Line>& lines() const { return lines_; }
    // Makes line 0 of an empty model.
    void ensureLine();

    // ---- caret and selection ----
    TextPos caret() const { return caret_; }
    void setCaret(TextPos pos);
    bool selecting() const { return selecting_; }
    TextPos anchor() const { return anchor_; }
    TextPos selectionEnd() const { return selectionEnd_; }
    // Starts an empty selection at the position.
    void startSelection(TextPos at);
    void extendSelection(TextPos to);
    void clearSelection() { selecting_ = false; }
    void selectAll();
    // The active selection in order; none when inactive or empty.
    std::optional<std::pair<TextPos, TextPos>> orderedSelection() const;

    void moveForward();
    void moveBackward();
    void moveLeft(bool rtl = false) { rtl ? moveForward() : moveBackward(); }
    void moveRight(bool rtl = false) { rtl ? moveBackward() : moveForward(); }
    void moveUp();
    void moveDown();
    void moveHome() { caret_.column = 0; }
    void moveToLineEnd();

    // ---- edits ----
    // Through the numeric filter and the limit; false when dropped.
    bool insertChar(char32_t code);
    // Each code point of the text through insertChar (CR dropped, LF splits, TAB two spaces).
    void insertText(std::u32string_view text);
    void splitLine();
    void deleteBackward();
    void deleteForward();
    // Erases the active selection's range and ends the selection.
    void deleteSelection();
    // The active selection's text; empty when none is active.
    std::string selectedText() const;

private:
    Line* caretLine();
    void clampCaretLine();
    i32 lineLength(i32 line) const;
    bool numericAccepts(char32_t code) const;

    std::vector<Line> lines_;
    TextPos caret_;
    TextPos anchor_;
    TextPos selectionEnd_;
    bool selecting_ = false;
};

// UTF-8 to code points; none for invalid input (the empty text is valid).
std::optional<std::u32string> decodeUtf8(std::string_view text);

}  // namespace gui

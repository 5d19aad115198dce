#include "gui/widgets/edit_box_text.h"

#include <algorithm>

#include "util/str/string_util.h"
#include "util/str/utf.h"

namespace gui {

std::optional<std::u32string> decodeUtf8(std::string_view text) {
    if (text.empty()) return std::u32string{};
    std::u32string decoded = str::utf8ToUtf32(text);
    if (decoded.empty()) return std::nullopt;
    return decoded;
}

// ---- text ----

bool EditBoxText::setText(std::string_view utf8) {
    const std::optional<std::u32string> decoded = decodeUtf8(utf8);
    if (!decoded) return false;
    lines_.assign(1, Line{});
    for (char32_t code : *decoded) {
        if (code == U'\r') continue;
        if (code == U'\n') {
            // One line only: a line break would put a second line over the first.
            if (multiline) {
                lines_.emplace_back();
            } else {
                lines_.back().push_back(U' ');
            }
            continue;
        }
        lines_.back().push_back(code);
    }
    caret_ = {static_cast<i32>(lines_.size()) - 1, static_cast<i32>(lines_.back().size())};
    // The old selection may lie outside the new text.
    selecting_ = false;
    anchor_ = selectionEnd_ = caret_;
    return true;
}

std::string EditBoxText::getText(bool trim) const {
    std::u32string joined;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (i > 0) joined.push_back(U'\n');
        joined += lines_[i];
    }
    std::string text = str::utf32ToUtf8(joined);
    return trim ? str::trim(text) : text;
}

void EditBoxText::ensureLine() {
    if (lines_.empty()) lines_.emplace_back();
}

i32 EditBoxText::lineLength(i32 line) const {
    if (line < 0 || line >= static_cast<i32>(lines_.size())) return 0;
    return static_cast<i32>(lines_[static_cast<std::size_t>(line)].size());
}

EditBoxText::Line* EditBoxText::caretLine() {
    if (caret_.line < 0 || caret_.line >= static_cast<i32>(lines_.size())) return nullptr;
    return &lines_[static_cast<std::size_t>(caret_.line)];
}

void EditBoxText::clampCaretLine() {
    caret_.line = std::clamp(caret_.line, 0, std::max(0, static_cast<i32>(lines_.size()) - 1));
    caret_.column = std::max(0, caret_.column);
}

// ---- caret and selection ----

void EditBoxText::setCaret(TextPos pos) { caret_ = pos; }

void EditBoxText::startSelection(TextPos at) {
    caret_ = anchor_ = selectionEnd_ = at;
    selecting_ = true;
}

void EditBoxText::extendSelection(TextPos to) { caret_ = selectionEnd_ = to; }

void EditBoxText::selectAll() {
    anchor_ = {0, 0};
    if (lines_.empty()) return;
    const i32 last = static_cast<i32>(lines_.size()) - 1;
    selectionEnd_ = {last, lineLength(last)};
    selecting_ = true;
}

std::optional<std::pair<TextPos, TextPos>> EditBoxText::orderedSelection() const {
    if (!selecting_ || anchor_ == selectionEnd_) return std::nullopt;
    auto first = std::min(anchor_, selectionEnd_);
    auto second = std::max(anchor_, selectionEnd_);
    // Clamp both ends into the text.
    auto clampPos = [this](TextPos p) {
        if (lines_.empty()) return TextPos{};
        p.line = std::clamp(p.line, 0, static_cast<i32>(lines_.size()) - 1);
        p.column = std::clamp(p.column, 0, lineLength(p.line));
        return p;
    };
    first = clampPos(first);
    second = clampPos(second);
    if (first == second) return std::nullopt;
    return std::pair{first, second};
}

void EditBoxText::moveForward() {
    if (!caretLine()) {
        caret_.column = 0;
        return;
    }
    if (caret_.column < lineLength(caret_.line)) {
        ++caret_.column;
    } else if (multiline && caret_.line + 1 < static_cast<i32>(lines_.size())) {
        caret_ = {caret_.line + 1, 0};
    }
}

void EditBoxText::moveBackward() {
    if (--caret_.column >= 0) return;
    if (!multiline) {
        caret_.column = 0;
    } else if (caret_.line > 0) {
        --caret_.line;
        caret_.column = lineLength(caret_.line);
    } else {
        caret_ = {0, 0};
    }
}

void EditBoxText::moveUp() {
    if (!multiline) return;
    if (caret_.line <= 0) {
        caret_.column = 0;
    } else {
        --caret_.line;
    }
}

void EditBoxText::moveDown() {
    if (!multiline) return;
    if (caret_.line + 1 < static_cast<i32>(lines_.size())) {
        ++caret_.line;
    } else {
        caret_.column = lineLength(caret_.line);
    }
}

void EditBoxText::moveToLineEnd() { caret_.column = lineLength(caret_.line); }

// ---- edits ----

bool EditBoxText::numericAccepts(char32_t code) const {
    const Line* line = caret_.line >= 0 && caret_.line < static_cast<i32>(lines_.size())
                           ? &lines_[static_cast<std::size_t>(caret_.line)]
                           : nullptr;
    const std::size_t column = line ? std::min<std::size_t>(static_cast<std::size_t>(caret_.column), line->size()) : 0;
    if (code >= U'0' && code <= U'9') return !(line && column == 0 && !line->empty() && line->front() == U'-');
    if (code == U'.') return !line || line->find(U'.') == Line::npos;
    if (code == U'-') return column == 0 && (!line || line->empty() || line->front() != U'-');
    return false;
}

bool EditBoxText::insertChar(char32_t code) {
    if (numeric) {
        if (code == U',') code = U'.';
        clampCaretLine();
        if (!numericAccepts(code)) return false;
    }
    ensureLine();
    clampCaretLine();
    Line& line = lines_[static_cast<std::size_t>(caret_.line)];
    if (line.size() >= static_cast<u32>(limit)) return false;
    caret_.column = std::min(caret_.column, static_cast<i32>(line.size()));
    line.insert(line.begin() + caret_.column, code);
    moveForward();
    return true;
}

void EditBoxText::insertText(std::u32string_view text) {
    for (char32_t code : text) {
        if (code == U'\r') continue;
        if (code == U'\n') {
            splitLine();
        } else if (code == U'\t') {
            insertChar(U' ');
            insertChar(U' ');
        } else {
            insertChar(code);
        }
    }
}

void EditBoxText::splitLine() {
    if (!multiline) return;
    Line* line = caretLine();
    if (!line) return;
    const auto column = static_cast<std::size_t>(std::max(0, caret_.column));
    if (column > line->size()) line->resize(column, U' ');
    Line rest = line->substr(column);
    line->resize(column);
    lines_.insert(lines_.begin() + caret_.line + 1, std::move(rest));
    caret_ = {caret_.line + 1, 0};
}

void EditBoxText::deleteBackward() {
    Line* line = caretLine();
    if (!line) return;
    if (!line->empty()) {
        if (caret_.column > 0) {
            moveBackward();
            const auto at = std::min<std::size_t>(static_cast<std::size_t>(caret_.column), line->size() - 1);
            line->erase(at, 1);
        } else if (caret_.line > 0) {
            Line& previous = lines_[static_cast<std::size_t>(caret_.line) - 1];
            const i32 joinAt = static_cast<i32>(previous.size());
            previous += *line;
            lines_.erase(lines_.begin() + caret_.line);
            caret_ = {caret_.line - 1, joinAt};
        }
        return;
    }
    lines_.erase(lines_.begin() + caret_.line);
    if (multiline && caret_.line > 0) {
        --caret_.line;
    }
    caret_.column = lineLength(caret_.line);
}

void EditBoxText::deleteForward() {
    if (lines_.empty()) return;
    const i32 last = static_cast<i32>(lines_.size()) - 1;
    if (caret_.line > last || (caret_.line == last && caret_.column >= lineLength(last))) return;
    if (caret_.column >= lineLength(caret_.line)) {
        // The end of a line: the next one joins it.
        if (caret_.line < last) {
            Line& line = lines_[static_cast<std::size_t>(caret_.line)];
            caret_.column = static_cast<i32>(line.size());
            line += lines_[static_cast<std::size_t>(caret_.line) + 1];
            lines_.erase(lines_.begin() + caret_.line + 1);
        }
        return;
    }
    lines_[static_cast<std::size_t>(caret_.line)].erase(static_cast<std::size_t>(caret_.column), 1);
}

void EditBoxText::deleteSelection() {
    const auto range = orderedSelection();
    selecting_ = false;
    if (!range) return;
    const auto [first, second] = *range;
    Line& head = lines_[static_cast<std::size_t>(first.line)];
    const Line tail = lines_[static_cast<std::size_t>(second.line)].substr(static_cast<std::size_t>(second.column));
    head.resize(static_cast<std::size_t>(first.column));
    head += tail;
    lines_.erase(lines_.begin() + first.line + 1, lines_.begin() + second.line + 1);
    caret_ = anchor_ = selectionEnd_ = first;
}

std::string EditBoxText::selectedText() const {
    const auto range = orderedSelection();
    if (!range) return {};
    const auto [first, second] = *range;
    std::u32string out;
    for (i32 l = first.line; l <= second.line; ++l) {
        const Line& line = lines_[static_cast<std::size_t>(l)];
        const std::size_t from = l == first.line ? static_cast<std::size_t>(first.column) : 0;
        const std::size_t to = l == second.line ? static_cast<std::size_t>(second.column) : line.size();
        out.append(line, from, to - from);
        if (l != second.line) out.push_back(U'\n');
    }
    return str::utf32ToUtf8(out);
}

}  // namespace gui

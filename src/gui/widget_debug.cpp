// The widget debug dump: one line per widget with its type, text and geometry, written to the
// standard error stream under the logger's lock so that it does not interleave with log lines.

#include <cmath>

#include <fmt/format.h>

#include "gui/root.h"
#include "gui/widget.h"
#include "util/log.h"

namespace gui {

namespace {

constexpr const char* kBold = "\x1b[1m";
constexpr const char* kReset = "\x1b[m";

// Control bytes, the backslash, DEL and 0xff are escaped; other bytes (UTF-8 too) pass.
std::string escapeText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '\n')
            out += "\\n";
        else if (byte == '\t')
            out += "\\t";
        else if (byte == '\\')
            out += "\\\\";
        else if (byte < 32 || byte == 127 || byte == 255)
            out += fmt::format("\\x{:02x}", byte);
        else
            out += c;
    }
    return out;
}

struct OutputLock {
    OutputLock() { log::lockOutput(); }
    ~OutputLock() { log::unlockOutput(); }
    OutputLock(const OutputLock&) = delete;
    OutputLock& operator=(const OutputLock&) = delete;
};

}  // namespace

std::string Widget::debugString() const {
    std::string line = fmt::format(
        "{}cached pos{}={:.1f},{:.1f} (+{:.1f},{:.1f}), {}dim{}={:.1f},{:.1f}, {}margins{}={},{} {},{}", kBold, kReset,
        cachedPosition.x, cachedPosition.y, position.x, position.y, kBold, kReset, dimensions.x, dimensions.y, kBold,
        kReset, marginLeft, marginTop, marginRight, marginBottom);
    if (widthFromParent) line += fmt::format(" {}width_parent{}={}", kBold, kReset, *widthFromParent);
    if (heightFromParent) line += fmt::format(" {}height_parent{}={}", kBold, kReset, *heightFromParent);
    return line;
}

void Widget::dumpTree(Widget& widget, unsigned level, std::FILE* out) {
    std::string line = "\x1b[90m";
    for (unsigned i = 0; i < level; ++i) line += "| ";
    line += fmt::format("[{}] ", fmt::ptr(&widget));
    const char* typeName = widgetTypeName(widget.getType());
    if (widget.visible)
        line += fmt::format("\x1b[0;1;33m{}\x1b[m", typeName);
    else
        line += fmt::format("\x1b[0;1;9;30m{}\x1b[m", typeName);
    if (std::optional<std::string> text = widget.debugText())
        line += fmt::format(" \x1b[34m\"{}\"\x1b[m", escapeText(*text));
    if (widget.visible)
        line += " (" + widget.debugString() + ")\n";
    else
        line += " (invisible)\n";

    OutputLock lock;
    std::fwrite(line.data(), 1, line.size(), out);
    std::fflush(out);
}

void Widget::dumpWidgetUnderMouse(std::FILE* out) {
    Root* r = root.get();
    const Vec2f mouse = r ? r->getMousePos() : Vec2f{};
    const Vec2f point{std::trunc(mouse.x), std::trunc(mouse.y)};
    Shared<Widget> held;
    Widget* current = this;
    for (;;) {
        Widget* next = nullptr;
        for (std::size_t i = current->children.size(); i-- > 0;) {
            Widget& child = *current->children[i];
            const Vec2f lo = child.cachedPosition;
            const Vec2f hi = child.cachedPosition + child.dimensions;
            if (point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y) {
                next = &child;
                break;
            }
        }
        if (!next) break;
        held = next->shared_from_this();
        current = next;
    }
    dumpTree(*current, 0, out);
}

}  // namespace gui

#pragma once
// The paint step of a tooltip: the dark box below or above its anchor, kept inside the window,
// with a bold title, an optional shortcut line behind a keyboard icon and optional rich content
// taken from a framebuffer. The placement is a pure function (tooltipBoxLayout) so that it can be
// checked without a renderer; TooltipPainter draws it with the renderer backend.

#include <string_view>

#include "util/math/generic_vec.h"
#include "util/text/text.h"
#include "util/types.h"

class Framebuffer;
class Texture;

namespace gui {

class RendererBackend;
class Root;

struct TooltipPaintArgs {
    Root* root = nullptr;
    // Null in headless runs: nothing is drawn.
    RendererBackend* backend = nullptr;
    // The owner is enabled; a disabled owner's box is dimmer.
    bool enabled = true;
    Vec2f anchorPosition{};
    Vec2f anchorSize{};
    Vec2f windowSize{};
    float scale = 1.0f;
    // Fade-in progress 0..1.
    float alpha = 0.0f;
    std::string_view title;
    std::string_view shortcut;
    Framebuffer* content = nullptr;
};

// What the box measures and holds, in layout units.
struct TooltipMeasures {
    // Title size; (0, 0) without a title.
    Vec2f title{};
    // Shortcut text size; none when there is no shortcut line.
    bool hasShortcut = false;
    Vec2f shortcut{};
    // The content's framebuffer size divided by the scale; (0, 0) without content.
    Vec2f content{};
};

struct TooltipBox {
    // The content area (title at its corner); the drawn box is this grown by the inset.
    Vec2f position{};
    Vec2f size{};
    // Top of the shortcut line relative to the content area.
    float shortcutY = 0.0f;
    // The rounded box with its inset.
    Vec2f boxPosition{};
    Vec2f boxSize{};
    Vec4f fill{};
    Vec4f border{};
    Vec4f titleColor{};
    Vec4f shortcutColor{};
};

namespace tooltip_metrics {
inline constexpr u32 PtSize = 12;
inline constexpr u32 TitleBreakWidth = 400;
inline constexpr float TitleLineSpacing = 1.5f;
inline constexpr float ShortcutGap = 4.0f;
inline constexpr float IconSize = 16.0f;
inline constexpr float ShortcutTextX = 20.0f;
inline constexpr Vec2f Inset{16.0f, 8.0f};
inline constexpr float AnchorGap = 16.0f;
inline constexpr float BottomMargin = 48.0f;
inline constexpr float SideMargin = 16.0f;
inline constexpr float SlideDistance = 4.0f;
inline constexpr float CornerRadius = 3.0f;
inline constexpr float BorderWidth = 2.0f;
}  // namespace tooltip_metrics

// Places and colours the box for one frame (background and text colours from the theme).
TooltipBox tooltipBoxLayout(const TooltipPaintArgs& args, const TooltipMeasures& measures, Vec4f backgroundColor,
                            Vec4f textColor);

class TooltipPainter {
public:
    TooltipPainter() = default;
    TooltipPainter(const TooltipPainter&) = delete;
    TooltipPainter& operator=(const TooltipPainter&) = delete;
    ~TooltipPainter();

    // Draws one frame of the box. Raises "Requested font \"thick\" not found" when the title font
    // is missing. Without a renderer backend nothing is drawn.
    void paint(const TooltipPaintArgs& args);

private:
    Vec4f backgroundColor_{};
    bool backgroundCached_ = false;
    Vec4f textColor_{};
    bool textCached_ = false;
    ::Text titleText_;
    ::Text shortcutText_;
    Shared<Texture> keyboardIcon_;
};

}  // namespace gui

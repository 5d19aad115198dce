// Placement and drawing of the tooltip box.

#include "gui/widgets/tooltip_painter.h"

#include <algorithm>
#include <cmath>

#include "gui/render/renderer_backend.h"
#include "gui/root.h"
#include "util/image/load.h"
#include "util/render/framebuffer.h"
#include "util/render/renderer.h"
#include "util/render/texture_cache.h"

namespace gui {

namespace m = tooltip_metrics;

TooltipBox tooltipBoxLayout(const TooltipPaintArgs& args, const TooltipMeasures& measures, Vec4f backgroundColor,
                            Vec4f textColor) {
    TooltipBox box;
    const float a = args.alpha;
    const bool e = args.enabled;

    float width = measures.title.x;
    float height = measures.title.y;
    if (measures.hasShortcut) {
        box.shortcutY = measures.title.y > 0.0f ? measures.title.y + m::ShortcutGap : 0.0f;
        height = box.shortcutY + measures.shortcut.y;
        width = std::max(measures.shortcut.x + m::ShortcutTextX, measures.title.x);
    } else {
        // The box is never narrower than the shortcut line's indent.
        width = std::max(m::ShortcutTextX, measures.title.x);
    }
    width = std::max(width, measures.content.x);
    height = std::max(height, measures.content.y);
    box.size = {width, height};

    box.titleColor = {textColor.x, textColor.y, textColor.z, textColor.w * a * (e ? 1.0f : 0.5f)};
    box.shortcutColor = {textColor.x, textColor.y, textColor.z, textColor.w * 0.7f * a * (e ? 1.0f : 0.7f)};

    const float bottom = args.anchorPosition.y + args.anchorSize.y;
    float y = bottom + height >= args.windowSize.y - m::BottomMargin ? args.anchorPosition.y - height - m::AnchorGap
                                                                     : bottom + m::AnchorGap;
    y += (1.0f - a) * m::SlideDistance;
    const float centred = args.anchorPosition.x + args.anchorSize.x / 2 - width / 2;
    const float x = std::min(args.windowSize.x - width - m::SideMargin, std::max(m::SideMargin, centred));
    box.position = {x, y};

    box.boxPosition = box.position - m::Inset;
    box.boxSize = box.size + m::Inset * 2.0f;
    box.fill = {backgroundColor.x, backgroundColor.y, backgroundColor.z, backgroundColor.w * a * (e ? 1.0f : 0.92f)};
    box.border = {textColor.x, textColor.y, textColor.z, textColor.w * a * (e ? 0.3f : 0.1f)};
    return box;
}

TooltipPainter::~TooltipPainter() = default;

void TooltipPainter::paint(const TooltipPaintArgs& args) {
    RendererBackend* backend = args.backend;
    if (!backend || !args.root) return;
    Root& root = *args.root;
    if (!backgroundCached_) {
        backgroundColor_ = root.getColorVec4("background_dark");
        backgroundCached_ = true;
    }
    if (!textCached_) {
        textColor_ = root.getColorVec4("text");
        textCached_ = true;
    }

    if (!args.title.empty() && !titleText_.isValid()) titleText_ = ::Text(*root.findFont("thick"));
    if (titleText_.isValid()) {
        titleText_.setText(args.title);
        titleText_.setBreakWidth(m::TitleBreakWidth);
        titleText_.setLineSpacing(m::TitleLineSpacing);
    }
    if (!args.shortcut.empty() && !shortcutText_.isValid()) {
        if (Font* font = root.defaultFont()) {
            shortcutText_ = ::Text(*font);
            shortcutText_.setText(args.shortcut);
        }
        if (TextureCache* cache = root.textureCache())
            keyboardIcon_ = cache->get(ImageSource{"icons/keyboard.webp", false}, 1, false, 0);
    }

    const float s = args.scale > 0.0f ? args.scale : 1.0f;
    const u32 ptSize = static_cast<u32>(static_cast<float>(m::PtSize) * s);
    TooltipMeasures measures;
    if (titleText_.isValid()) {
        titleText_.setPtSize(ptSize);
        measures.title = titleText_.scaledSize(s);
    }
    if (shortcutText_.isValid()) {
        shortcutText_.setPtSize(ptSize);
        measures.hasShortcut = true;
        measures.shortcut = shortcutText_.scaledSize(s);
    }
    if (args.content)
        measures.content = {static_cast<float>(args.content->width()) / s, static_cast<float>(args.content->height()) / s};

    const TooltipBox box = tooltipBoxLayout(args, measures, backgroundColor_, textColor_);
    Renderer& renderer = backend->renderer();
    backend->drawRoundedRectBorderedAt(box.fill, box.boxPosition, box.boxSize, false, m::CornerRadius, m::BorderWidth,
                                       box.border, 1.0f);
    if (titleText_.isValid()) {
        titleText_.setColor(box.titleColor);
        titleText_.draw(box.position, s);
    }
    if (shortcutText_.isValid()) {
        const Vec2f line = box.position + Vec2f{0.0f, box.shortcutY};
        if (keyboardIcon_) renderer.drawTextureTinted(*keyboardIcon_, {1, 1, 1, 0.5f}, line, {m::IconSize, m::IconSize});
        shortcutText_.setColor(box.shortcutColor);
        shortcutText_.draw(line + Vec2f{m::ShortcutTextX, 0.0f}, s);
    }
    if (args.content) {
        args.content->bindTexture(0, true);
        StateGuard blend = renderer.pushBlendPremultiplied();
        // The buffer's first row is its bottom: the quad is turned upside down to show it upright.
        renderer.drawBoundTextureTintedMatrix(
            {1, 1, 1, 1}, Mat4::translateScale({box.position.x, box.position.y + box.size.y}, {box.size.x, -box.size.y}));
    }
}

}  // namespace gui

// Painting one row of a timeline and the bars on it: the row's sliding position, background,
// separator and locked veil; each bar through the entity shader (or flat), the glow of a selected
// bar, the owner's paint hook, the label with its icons; the pointer cursor over bars and handles.

#include <algorithm>
#include <cmath>

#include "cards/timeline/entity_shader.h"
#include "cards/timeline/timeline_area.h"
#include "cards/timeline/timeline_state.h"
#include "cards/timeline/timeline_view.h"
#include "cards/video_player/player_host.h"
#include "gui/native_window.h"
#include "gui/painter.h"
#include "gui/physical_window.h"
#include "gui/render/draw_scopes.h"
#include "gui/render/renderer_backend.h"
#include "gui/root.h"
#include "util/image/load.h"
#include "util/render/renderer.h"
#include "util/render/texture.h"
#include "util/render/texture_cache.h"
#include "util/text/font.h"

namespace {

constexpr u8 PointingHandCursor = 1;
constexpr u8 ResizeCursor = 3;

// The glow of selected bars; the visual asset manager's shine texture, through the root's cache.
Shared<Texture> shineTexture(gui::Root* root) {
    TextureCache* cache = root ? root->textureCache() : nullptr;
    if (!cache) return {};
    return cache->get(ImageSource{"icons/shine.webp", false}, TextureFilter::Linear, false, 0);
}

}  // namespace

i32 Timeline::labelPointSize(float scale) const {
    const i32 size = static_cast<i32>(scale * options_.rowHeight * options_.labelScale);
    return std::min(size, options_.maxLabelPointSize);
}

void Timeline::refreshLabelSizes(float scale) {
    const u32 points = static_cast<u32>(std::max(labelPointSize(scale), 1));
    for (TimelineLabelSlot& slot : p_->labels) {
        if (slot.used && slot.renderText) slot.renderText->setPtSize(points);
    }
}

void Timeline::setRowHeight(gui::Widget& widget, float height) {
    options_.rowHeight = height;
    refreshLabelSizes(widget.getScale());
}

void Timeline::paintTrack(gui::Painter& painter, TimelineArea& area, TimelineView& view, TimelineTrack* track, u32 row,
                          Vec2f origin, float areaWidth) {
    const float rh = options_.rowHeight;
    const float index = static_cast<float>(row);
    float y = 0.0f;
    bool moving = false;
    if (!track->hasAnimatedRow) {
        y = index * rh + area.verticalOffset() + origin.y;
        track->animatedRow = index;
        track->hasAnimatedRow = true;
    } else {
        y = track->animatedRow * rh + area.verticalOffset() + origin.y;
        track->animatedRow = 0.8f * track->animatedRow + 0.2f * index;
        moving = std::fabs(track->animatedRow - index) > 0.001f;
    }
    gui::RendererBackend* backend = gui::rendererBackendOf(area.widget());
    if (backend && !track->locked && track->color) {
        backend->fillRect(*track->color, {origin.x, y + 2.0f}, {areaWidth, rh - 2.0f});
    }
    // An owner's paint hook must not change rows (indices, so that a misbehaving one cannot
    // leave a dangling iterator behind).
    for (std::size_t i = 0; i < track->entities.size(); ++i)
        paintEntity(painter, area, view, track->entities[i].get(), y);
    if (backend) backend->fillRect({0, 0, 0, 0.5f}, {origin.x, y + rh}, {areaWidth, 2.0f});
    if (track->locked) {
        if (!track->color) track->color = Vec4f{0.3f, 0.3f, 0.3f, 0.3f};
        if (backend) backend->fillRect(*track->color, {origin.x, y + 2.0f}, {areaWidth, rh - 2.0f});
    }
    if (moving) area.widget().invalidate();
}

void Timeline::paintEntity(gui::Painter& painter, TimelineArea& area, TimelineView& view, TimelineEntity* entity,
                           float y) {
    gui::Widget& areaWidget = area.widget();
    gui::RendererBackend* backend = gui::rendererBackendOf(areaWidget);
    if (!backend) return;
    Renderer& renderer = backend->renderer();
    const float rh = options_.rowHeight;
    const Vec2f offset = painter.currentTransform();
    const float x0 = view.timeToPixel(entity->start);
    const float x1 = view.timeToPixel(entity->end);
    const Vec2f barPosition{x0 + offset.x, y};
    const Vec2f barSize{x1 - x0, rh};
    const Vec4f c{entity->color.x, entity->color.y, entity->color.z, 1.0f};
    gui::Root* root = areaWidget.root.get();
    const float scale = areaWidget.getScale();

    if (entity->selected) {
        if (Shared<Texture> shine = shineTexture(root)) {
            StateGuard blend = renderer.pushBlendAdditive();
            renderer.drawTextureTinted(*shine, c, {barPosition.x - rh, barPosition.y - rh},
                                       {barSize.x + 2.0f * rh, barSize.y + 2.0f * rh});
        }
    }

    gui::ScissorScope barClip(
        backend, gui::ScissorRequest{&areaWidget, barPosition.x, barPosition.y, barSize.x + 1.0f, barSize.y + 1.0f});
    if (!barClip.visible()) return;

    const bool isHovered = p_->hovered == entity;
    if (!options_.flatStyle) {
        if (EntityShader* shader = host_.entityShader(); shader && shader->program.isLinked()) {
            shader->program.use();
            shader->program.setUniformVec4(shader->color, c);
            shader->program.setUniformVec2(shader->size, barSize);
            shader->program.setUniformInt(shader->hovered, isHovered ? 1 : 0);
            const i32 handle = entity->resizable && options_.handleWidth != 0.0f
                                   ? static_cast<i32>(options_.handleWidth - 4.0f)
                                   : 0;
            shader->program.setUniformInt(shader->handleWidth, handle);
            shader->program.setUniformInt(shader->handleHoveredLeft, isHovered && p_->hoverLeftHandle ? 1 : 0);
            shader->program.setUniformInt(shader->handleHoveredRight, isHovered && p_->hoverRightHandle ? 1 : 0);
            shader->program.setUniformInt(shader->selected, entity->selected ? 1 : 0);
            renderer.drawQuadWithProgram(shader->program, barPosition, barSize);
        }
    } else {
        backend->fillRect(c, barPosition, {barSize.x, rh - 1.0f});
        const Vec4f outline = entity->selected ? Vec4f{1, 1, 1, 1} : Vec4f{0, 0, 0, 1};
        renderer.drawRectOutline(outline, barPosition, barSize, 1.0f);
        if (entity->resizable) {
            const float inset = options_.handleWidth != 0.0f ? options_.handleWidth - 4.0f : 0.0f;
            renderer.drawRectOutline(outline, {barPosition.x + inset, barPosition.y},
                                     {barSize.x - 2.0f * inset, barSize.y}, 1.0f);
        }
    }

    if (onPaintEntity.connectionSlotCount() + onPaintEntity.subscriptionCount() > 0) {
        const float inset = options_.paintInset;
        const Vec2f innerPosition{barPosition.x + inset, barPosition.y + inset + options_.paintOffsetY};
        const Vec2f innerSize{barSize.x - 2.0f * inset, barSize.y - 2.0f * inset};
        gui::ScissorScope innerClip(
            backend, gui::ScissorRequest{&areaWidget, innerPosition.x, innerPosition.y, innerSize.x, innerSize.y});
        if (innerClip.visible()) {
            TimelineEntityPaint paint{entity, innerPosition, innerSize, offset, areaWidget.dimensions};
            onPaintEntity.emit(&paint);
        }
    }

    if (!labelLive(entity->labelSlot, entity->labelGeneration)) return;
    TimelineLabelSlot& slot = p_->labels[static_cast<std::size_t>(entity->labelSlot)];
    if (!slot.renderText) {
        slot.renderText = std::make_unique<Text>(host_.fontRegular());
        slot.renderText->setText(slot.text);
        slot.renderText->setFont(&host_.fontThick());
        slot.renderText->setPtSize(static_cast<u32>(std::max(labelPointSize(scale), 1)));
    }
    Text& text = *slot.renderText;
    const Vec2f textSize = text.scaledSize(scale);
    const float w = textSize.x;
    const float h = textSize.y;
    const float s = std::min(h, 0.8f * rh);
    const float iconCount = static_cast<float>(entity->icons.size());
    float textX = 0.0f;
    if (options_.labelAlignment == 1) {
        textX = barPosition.x + 0.5f * barSize.x - 0.5f * w;
    } else if (options_.labelAlignment == 2) {
        textX = barPosition.x + barSize.x - 0.5f * w - (options_.handleWidth + 4.0f);
    } else {
        textX = barPosition.x + options_.handleWidth + 4.0f + iconCount * (s + 4.0f);
    }
    if (w > barSize.x) textX += 0.5f * (w - barSize.x);
    if (w >= barSize.x && barSize.x <= 50.0f) return;
    textX = std::min(std::max(textX, offset.x + 4.0f), offset.x + areaWidget.dimensions.x - 16.0f - w);
    const float textY = y + 0.5f * rh - 0.5f * h + options_.labelOffsetY;
    const float brightness = (c.x + c.y + c.z) / 3.0f;
    text.setColor(brightness > 0.65f ? Vec4f{0, 0, 0, 1} : Vec4f{1, 1, 1, 1});
    text.draw({textX, textY}, scale);
    float iconX = textX - s;
    for (const Shared<Texture>& icon : entity->icons) {
        if (iconX < barPosition.x) break;
        if (icon) {
            renderer.drawTextureRotated(*icon, {iconX - 0.5f * s, y + 0.5f * rh + options_.labelOffsetY - 0.5f * s},
                                        {s, s}, {0.5f, 0.5f}, 0.0f);
        }
        iconX -= s + 4.0f;
    }
}

void Timeline::updateHoverCursor(gui::Widget& window, TimelineArea& area, TimelineView& view) {
    P& p = *p_;
    TimelineEntity* entity = p.hovered;
    if (!entity) {
        resetCursor();
        return;
    }
    u8 kind = PointingHandCursor;
    if (entity->resizable) {
        const float x0 = view.timeToPixel(entity->start);
        const float x1 = view.timeToPixel(entity->end);
        gui::Root* root = window.root.get();
        const float px = (root ? root->getMousePos().x : 0.0f) - area.widget().getAbsolutePosition().x;
        const float hw = options_.handleWidth;
        p.hoverLeftHandle = x0 <= px && px < x0 + hw;
        p.hoverRightHandle = x1 - hw < px && px <= x1;
        if (p.hoverLeftHandle || p.hoverRightHandle) kind = ResizeCursor;
    }
    if (p.hasCursor && p.cursorKind == kind) return;
    gui::PhysicalWindow* physical = window.getPhysicalWindow();
    gui::NativeWindow* native = physical ? physical->nativeWindow() : nullptr;
    p.cursor = native ? native->holdCursor(kind) : Shared<void>{};
    p.cursorKind = kind;
    p.hasCursor = true;
}

void Timeline::resetCursor() {
    if (!p_->hasCursor) return;
    p_->cursor.reset();
    p_->hasCursor = false;
}

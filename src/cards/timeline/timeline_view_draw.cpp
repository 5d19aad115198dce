// The timeline view's face and hands: the playback bar, the ruler's drawing (ticks at three
// densities, time labels, the cursor with its time, the hover mark) and its gestures (scrubbing,
// which pauses the program's player, panning, wheel scroll and zoom, edge auto-scroll, zoom keys).

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "cards/timeline/timeline_area.h"
#include "cards/timeline/timeline_clip.h"
#include "cards/timeline/timeline_panel.h"
#include "cards/timeline/timeline_view_state.h"
#include "cards/video_player/player_host.h"
#include "gui/event.h"
#include "gui/key_state.h"
#include "gui/painter.h"
#include "gui/render/renderer_backend.h"
#include "gui/root.h"
#include "gui/widgets/button.h"
#include "gui/widgets/custom.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/slider.h"
#include "program/keybindings/keybinding_container.h"
#include "program/keybindings/keybinding_match.h"
#include "program/settings.h"
#include "util/math/mat4.h"
#include "util/render/renderer.h"
#include "util/render/shape.h"
#include "util/str/value_text.h"
#include "util/text/font.h"

namespace {

// Seconds visible across the ruler -> seconds between time labels.
float labelInterval(float visibleSeconds) {
    if (visibleSeconds < 20.0f) return 1.0f;
    if (visibleSeconds < 60.0f) return 3.0f;
    if (visibleSeconds < 180.0f) return 10.0f;
    if (visibleSeconds < 600.0f) return 30.0f;
    if (visibleSeconds < 1200.0f) return 60.0f;
    if (visibleSeconds < 3600.0f) return 180.0f;
    if (visibleSeconds < 10800.0f) return 540.0f;
    return 1080.0f;
}

bool insideInclusive(Vec2f p, Vec2f origin, Vec2f size) {
    return p.x >= origin.x && p.x <= origin.x + size.x && p.y >= origin.y && p.y <= origin.y + size.y;
}

Font* rulerFont(gui::Root& root) {
    if (Font* font = root.findFontOrNull("fjalla")) return font;
    return root.defaultFont();
}

// One tick mesh: ticks every `step` frames over `count` ticks, long every `longStep` frames.
void buildTickMesh(Shape& shape, u32 step, u32 longStep, Vec4f color) {
    std::vector<Vec2f> points;
    for (u32 i = 0; i < 100; ++i) {
        const float frame = static_cast<float>(i * step);
        const bool isLong = (i * step) % longStep == 0;
        points.push_back({frame, 0.0f});
        points.push_back({frame, isLong ? -10.1f : -4.1f});
    }
    shape.setPositions(points);
    shape.setColor(color);
}

}  // namespace

// ---- the playback bar ----

void TimelineView::buildBar(const Weak<gui::Widget>& givenBar) {
    Pimpl& p = *p_;
    gui::Root* root = p.parent->root.get();
    Shared<gui::Widget> bar = givenBar.lock();
    Shared<gui::Flow> flow;
    if (!bar) {
        flow = gui::makeChild<gui::Flow>(*p.parent);
        bar = flow;
    } else {
        flow = std::dynamic_pointer_cast<gui::Flow>(bar);
    }
    p.bar = bar;
    if (flow) {
        flow->setDirection(gui::FlowDirection::Right);
        flow->setAlignHoriz(gui::AlignHoriz::Right);
        flow->setInnerAlignVert(gui::AlignVert::Center);
    }
    Vec4f background = root ? root->getColor("background_black") : Vec4f{0, 0, 0, 1};
    background.w = 1.0f;
    bar->setBackgroundColor(background);
    bar->setBackgroundRadius(0);
    bar->setBackgroundPadding({8, 8, 0, 0});

    Shared<gui::Slider> slider = gui::makeChild<gui::Slider>(*bar);
    slider->setDimensions({150, 24});
    slider->setMarginLeft(8);
    slider->setOnChange([this, weak = Weak<gui::Slider>(slider)] {
        if (Shared<gui::Slider> s = weak.lock()) onZoomSliderChanged(s->getValue());
    });
    p.zoomSlider = slider;
    syncZoomSlider();

    auto addButton = [&](std::string_view icon, Func<void()> action) {
        Shared<gui::Button> button = gui::makeChild<gui::Button>(*bar);
        styleBarButton(*button, icon);
        button->setOnClick(p.watchers, std::move(action));
        return button;
    };
    Shared<gui::Button> fit = addButton("icons/zoom_fit.webp", [this] { zoomToFit(); });
    fit->setMarginLeft(4);
    p.fitButton = fit;
    if (!timeline_clip::timing(p.clip)) {
        Shared<gui::Button> play = addButton("icons/video_play.webp", [this] { togglePlayback(); });
        if (root) play->setBackgroundColor(root->getColor("green"));
        p.playButton = play;
    }
    p.startButton = addButton("icons/reverse.webp", [this] { goToStart(); });
    p.centreButton = addButton("icons/move_object.webp", [this] { centerOnCurrentFrame(); });
    p.endButton = addButton("icons/fast_forward.webp", [this] { goToEnd(); });
}

void styleBarButton(gui::Button& button, std::string_view icon) {
    button.setDimensions({32, 32});
    button.setBackgroundColorName("text_transparent");
    button.setIcon(icon, 0.6f);
    button.setIconColor({1, 1, 1, 0.6f});
}

// ---- pointer ----

Vec2f TimelineView::pointer() const {
    gui::Root* root = p_->parent->root.get();
    return root ? root->getMousePos() : Vec2f{};
}

bool TimelineView::pointerOverRuler() const {
    return insideInclusive(pointer(), p_->parent->getAbsolutePosition(), p_->parent->dimensions);
}

TimelineArea* TimelineView::areaUnderPointer() const {
    const Vec2f at = pointer();
    for (TimelineArea* area : p_->areas) {
        if (insideInclusive(at, area->widget().getAbsolutePosition(), area->widget().dimensions)) return area;
    }
    return nullptr;
}

bool TimelineView::pointerOverRulerOrArea() const { return pointerOverRuler() || areaUnderPointer() != nullptr; }

void TimelineView::updateHover() {
    Pimpl& p = *p_;
    if (!pointerOverRulerOrArea()) return;
    const float left = p.parent->getAbsolutePosition().x;
    p.hoverTime = (pointer().x - left + p.scroll * p.pixelsPerFrame) / (p.pixelsPerFrame * fps());
    p.parent->invalidate();
}

void TimelineView::connectEdgeScroll() {
    Pimpl& p = *p_;
    if (p.autoScrollTick.isConnected()) return;
    gui::Root* root = p.parent->root.get();
    if (!root || !root->onFrame) return;
    p.autoScrollSpeed = 0.0f;
    root->onFrame->connect(p.autoScrollTick, [this] { autoScrollTick(); });
}

bool TimelineView::isEdgeScrolling() const { return p_->autoScrollTick.isConnected(); }

void TimelineView::applyPan() {
    Pimpl& p = *p_;
    setScroll(static_cast<float>(p.panStartScroll) -
              static_cast<float>(static_cast<i32>((pointer().x - p.panStartX) / p.pixelsPerFrame)));
}

void TimelineView::autoScrollTick() {
    Pimpl& p = *p_;
    p.autoFit = false;
    p.autoScrollSpeed = std::min(1.0f, p.autoScrollSpeed + 0.01f);
    const float left = p.parent->getAbsolutePosition().x;
    const float width = p.parent->dimensions.x;
    const float x = pointer().x;
    float value = p.scroll;
    if (x < left + 0.05f * width) {
        value -= p.autoScrollSpeed / p.pixelsPerFrame * 25.0f;
    } else if (x > left + 0.95f * width) {
        value += p.autoScrollSpeed / p.pixelsPerFrame * 25.0f;
    }
    setScroll(value);
    // The move handling once more: hover, pan and the scrub's seek follow the new scroll.
    handleEvent(gui::Event::of(gui::EventKind::MouseMove));
}

// ---- gestures ----

bool TimelineView::handleEvent(const gui::Event& event) {
    Pimpl& p = *p_;
    gui::Root* root = p.parent->root.get();
    if (event.isKeyEvent()) {
        if (!program_ || !isShortcutEvent(event, root && root->isEditBoxFocused())) return false;
        KeybindingContainer& container = program_->keybindings().findContainer("timeline");
        for (auto [name, factor] : {std::pair{"zoom_out", -0.2f}, std::pair{"zoom_in", 0.2f}}) {
            if (!matchesAction(event, container.findAction(name))) continue;
            if (pointerOverRulerOrArea()) zoomBy(std::nullopt, factor);
            return true;
        }
        return false;
    }
    switch (event.kind) {
        case gui::EventKind::MouseDown: {
            if (event.mouse.button == 1) {
                updateHover();
                p.pausedPlayer = false;
                if (pointerOverRuler()) {
                    p.autoFit = false;
                    if (!p.isPlaying) seekToHover();
                    p.scrubbing = true;
                    if (program_ && program_->isVideoPlayerPlaying()) {
                        p.pausedPlayer = true;
                        program_->setVideoPlayerPaused(true);
                    }
                }
                return false;
            }
            if (event.mouse.button == 2 && pointerOverRulerOrArea()) {
                p.autoFit = false;
                p.panning = true;
                p.panStartX = pointer().x;
                p.panStartScroll = static_cast<i32>(p.scroll);
                return true;
            }
            return false;
        }
        case gui::EventKind::MouseMove: {
            if (pointerOverRulerOrArea()) updateHover();
            if (p.panning) applyPan();
            if (p.scrubbing) {
                p.autoFit = false;
                if (!p.isPlaying) seekToHover();
            } else {
                p.autoScrollTick.disconnect();
            }
            return false;
        }
        case gui::EventKind::MouseUp: {
            if (p.panning) {
                applyPan();
                if (event.mouse.button == 2) {
                    p.panning = false;
                    return true;
                }
            }
            if (event.mouse.button == 1) {
                p.autoScrollTick.disconnect();
                if (pointerOverRulerOrArea() && p.scrubbing) {
                    p.autoFit = false;
                    if (!p.isPlaying) seekToHover();
                    p.autoScrollTick.disconnect();
                }
                p.scrubbing = false;
                if (p.pausedPlayer) {
                    if (program_) program_->setVideoPlayerPaused(false);
                    p.pausedPlayer = false;
                }
            }
            return false;
        }
        case gui::EventKind::MouseWheel: {
            float dx = event.wheel.dx;
            float dy = event.wheel.dy;
            if (gui::isLeftShiftDown()) std::swap(dx, dy);
            if (!pointerOverRulerOrArea()) return false;
            p.autoFit = false;
            if (dx != 0.0f) setScroll(p.scroll + dx / p.pixelsPerFrame * 30.0f);
            if (dy != 0.0f) {
                const bool wheelZooms = program_ && program_->settings().timeline_zoom_wheel;
                if (gui::isLeftCtrlDown() == wheelZooms) {
                    if (TimelineArea* area = areaUnderPointer()) {
                        area->setVerticalOffset(true, area->verticalOffset() + dy * 10.0f);
                        area->widget().invalidate();
                    }
                } else {
                    zoomBy(pointer(), dy * 0.16f);
                }
            }
            return true;
        }
        default: return false;
    }
}

// ---- drawing ----

void TimelineView::drawTimeLabels(Vec2f origin, float width, float height, float scale) {
    Pimpl& p = *p_;
    gui::RendererBackend* backend = gui::rendererBackendOf(*p.surface);
    if (!backend || !p.labelCache) return;
    const float f = fps();
    const float zoom = p.pixelsPerFrame;
    const float start = p.scroll * zoom / (f * zoom);
    const float end = (p.scroll * zoom + width) / (f * zoom);
    const float interval = labelInterval(end - start);
    const u32 points = static_cast<u32>(15.0f * scale);
    Vec4f tickColour = p.textColour;
    for (float t = start - std::fmod(start, interval) - interval; t <= end; t += interval) {
        if (t < 0.0f) continue;
        const u32 whole = static_cast<u32>(t);
        Text& label = p.labelCache->get(fmt::format("{:02}:{:02}", whole / 60, whole % 60));
        label.setPtSize(points);
        const float x = (f * t - p.scroll) * zoom + origin.x;
        const float labelWidth = static_cast<float>(label.width()) / scale;
        label.draw({x - labelWidth / 2.0f, origin.y + 2.0f}, scale);
        backend->fillRect(tickColour, {x, origin.y + 2.0f * height / 3.0f}, {1.0f, height / 3.0f});
    }
    p.labelCache->sweep();
}

void TimelineView::drawRuler(gui::Painter& painter) {
    Pimpl& p = *p_;
    if (p.autoFit) zoomToFit();
    const float scroll = p.scroll;
    const float zoom = p.pixelsPerFrame;
    gui::Root* root = p.parent->root.get();
    const float scale = p.parent->getScale();
    if (!p.cursorLabel.font() && root) {
        p.cursorLabel.setFont(rulerFont(*root));
        p.cursorLabel.setColor(p.textColour);
    }
    p.cursorLabel.setPtSize(static_cast<u32>(16.0f * scale));
    if (p.fitPending) zoomToFit();
    setFrame(static_cast<i32>(currentFrame()));
    const i32 frame = p.framePosition;

    gui::RendererBackend* backend = gui::rendererBackendOf(*p.surface);
    if (!backend || !root) return;
    Renderer& renderer = backend->renderer();
    const Vec2f origin = painter.currentTransform();
    const float w = p.parent->dimensions.x;
    const float h = p.parent->dimensions.y;

    if (!p.labelCache) {
        if (Font* font = rulerFont(*root))
            p.labelCache = std::make_unique<TextCache>(*font, root->getColor("text_semitransparent"));
    }
    drawTimeLabels(origin, w, h, scale);

    if (!p.tickMeshes[0]) {
        Vec4f colour = p.textColour;
        colour.w *= 0.5f;
        const u32 steps[3][2] = {{1, 10}, {10, 100}, {100, 1000}};
        for (std::size_t i = 0; i < 3; ++i) {
            p.tickMeshes[i] = std::make_unique<Shape>();
            buildTickMesh(*p.tickMeshes[i], steps[i][0], steps[i][1], colour);
        }
    }
    Shape& mesh = *p.tickMeshes[static_cast<std::size_t>(p.band)];
    for (float x = -p.scroll * p.pixelsPerFrame; x < w && p.meshWidth > 0.0f; x += p.meshWidth) {
        Mat4 transform = Mat4::translation({origin.x + x, origin.y + h});
        Mat4::scale(transform, Vec2f{p.pixelsPerFrame, 1.0f});
        mesh.drawColoredLines(renderer, transform);
    }

    const float cx = (static_cast<float>(frame) - scroll) * zoom;
    p.cursorLabel.setText(p.timeText);
    const Vec2f labelSize = p.cursorLabel.scaledSize(scale);
    backend->fillRect({0, 0, 0, 0.6f}, {origin.x + cx, origin.y}, {labelSize.x + 16.0f, h});
    p.cursorLabel.setColor({0, 0, 0, 1});
    p.cursorLabel.draw({origin.x + cx + 9.0f, origin.y + 7.0f}, scale);
    p.cursorLabel.setColor({1, 1, 1, 1});
    p.cursorLabel.draw({origin.x + cx + 8.0f, origin.y + 6.0f}, scale);

    const bool over = insideInclusive(root->getMousePos(), origin, {w, h});
    float cursorWidth = 2.0f;
    if (over) {
        if (!p.scrubbing) {
            const float hx = (fps() * p.hoverTime - p.scroll) * p.pixelsPerFrame;
            Vec4f markColour = p.textColour;
            markColour.w *= 0.5f;
            backend->fillRect(markColour, {origin.x + hx - 2.0f, origin.y}, {4.0f, h});
            if (!p.hoverLabel.font()) p.hoverLabel.setFont(rulerFont(*root));
            p.hoverLabel.setPtSize(static_cast<u32>(16.0f * scale));
            p.hoverLabel.setText(str::formatTimeRange(p.hoverTime, {}, true));
            p.hoverLabel.setColor({0, 0, 0, 1});
            p.hoverLabel.draw({origin.x + hx + 7.0f, origin.y + 7.0f}, scale);
            p.hoverLabel.setColor({1, 1, 1, 0.7f});
            p.hoverLabel.draw({origin.x + hx + 6.0f, origin.y + 6.0f}, scale);
        }
        cursorWidth = 6.0f;
    }
    backend->fillRect({1, 1, 0, 1}, {origin.x + cx - cursorWidth / 2.0f, origin.y}, {cursorWidth, h});
}

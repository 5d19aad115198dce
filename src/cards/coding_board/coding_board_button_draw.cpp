// Drawing of a coding board button (shape, then counter) and the counter's recount.

#include <cmath>

#include "cards/coding_board/coding_board_button.h"
#include "cards/coding_board/coding_board_rules.h"
#include "cards/coding_board/coding_board_view.h"
#include "gui/painter.h"
#include "gui/render/draw_scopes.h"
#include "gui/render/renderer_backend.h"
#include "gui/widgets/button.h"
#include "gui/widgets/custom.h"
#include "gui/widgets/text.h"
#include "workspace/coding_boards.h"
#include "workspace/tagging_document/entity_store.h"

void CodingBoardButton::updateCounter(CodingBoardView& view, const db::CodingBoardObject& object,
                                      std::span<const tagging_data::EntitySlot> entries) {
    setCounterSettings(object);
    if (!counterText_.isValid() || counterText_.text().empty() || !object.hasBinding()) return;
    const Optional<u32> count = codingBoardCount(object, entries);
    if (!count) {
        lastCount_ = 0;
        counterText_.setText("0");
        return;
    }
    if (*count != lastCount_) {
        if (*count > lastCount_) view.flash(key_);
        lastCount_ = *count;
    }
    counterText_.setText(std::to_string(*count));
}

void CodingBoardButton::drawCanvas(gui::Painter& painter) {
    gui::Button* button = this->button();
    if (!button) return;
    shape_.position = painter.currentTransform();
    shape_.size = button->dimensions;
    gui::RendererBackend* backend = gui::rendererBackendOf(*canvas_);
    if (!backend) return;
    mesh_.draw(backend->renderer(), shape_);
    drawCounter();
}

void CodingBoardButton::drawCounter() {
    gui::Button* button = this->button();
    if (!button || !counterText_.isValid() || counterText_.text().empty()) return;
    gui::RendererBackend* backend = gui::rendererBackendOf(*button);
    if (!backend) return;
    const float s = button->getScale();
    const float points = static_cast<float>(counterPtSize_) * zoom_ * 1.5f;
    counterText_.setPtSize(codingBoardPointSize(points, s, 1.0f));
    const CodingBoardShapeBounds bounds = codingBoardShapeBounds(shape_);
    const float w = bounds.right - bounds.left;
    const float h = bounds.bottom - bounds.top;
    const float tw = static_cast<float>(counterText_.width()) / s;
    const float th = static_cast<float>(counterText_.height()) / s;
    const float gap = points / 3;
    Vec2f at;
    switch (counterAlign_) {
        case 0: at = {bounds.left - gap - tw, bounds.top + h / 2 - th / 2}; break;
        case 2: at = {bounds.left + w / 2 - tw / 2, bounds.top - th - gap}; break;
        case 3: at = {bounds.left + w / 2 - tw / 2, bounds.top + h + gap}; break;
        default: at = {bounds.left + w + gap, bounds.top + h / 2 - th / 2}; break;
    }
    // The counter lies outside the button, so it replaces the clip instead of narrowing it.
    gui::ScissorRequest request;
    request.widget = button;
    request.x = at.x;
    request.y = at.y;
    request.width = tw + 2;
    request.height = th + 2;
    request.replace = true;
    gui::ScissorScope clip(backend, request);
    if (!clip.visible()) return;
    gui::TextRender::draw(counterText_, {0, 0, 0, 1}, {1, 1, 1, 1}, at, s, {0, 0}, 0.0f, 1.0f);
}

// The edit box's drawing: the box, the selection behind the lines, the lines, the placeholder,
// the composition after the caret, and the blinking caret.

#include <algorithm>
#include <cmath>

#include "gui/painter.h"
#include "gui/render/draw_scopes.h"
#include "gui/render/renderer_backend.h"
#include "gui/root.h"
#include "gui/widgets/edit_box.h"
#include "gui/widgets/text.h"

namespace gui {

void EditBox::drawSelectionAndCaret(Vec2f origin) {
    RendererBackend* backend = rendererBackendOf(*this);
    if (!backend) return;
    const float lineHeight = static_cast<float>(ptSize_) * 1.3f;
    auto lineTop = [&](i32 line) {
        const auto index = static_cast<std::size_t>(std::clamp(line, 0, static_cast<i32>(lineTexts_.size()) - 1));
        const float y = lineTexts_.empty() ? 0.0f : lineTexts_[index]->position.y;
        return origin.y + y - 0.15f * static_cast<float>(ptSize_);
    };
    const Vec4f ink{textColor_.x, textColor_.y, textColor_.z, 1.0f};
    if (auto range = model_.orderedSelection()) {
        const auto [first, second] = *range;
        for (i32 l = first.line; l <= second.line; ++l) {
            const float x0 = columnX(l, l == first.line ? first.column : 0);
            const float x1 = l == second.line ? columnX(l, second.column)
                                              : columnX(l, static_cast<i32>(model_.lines()[static_cast<std::size_t>(l)].size())) + 4.0f;
            backend->fillRect({ink.x, ink.y, ink.z, 0.3f}, {origin.x + TextInset + scroll_.x + x0, lineTop(l)},
                              {x1 - x0, lineHeight});
        }
    }
    if (!isFocused()) return;
    // Blinks: fully on for a while after each edit, then fading in and out.
    const float phase = std::fmod(static_cast<float>(blinkFrames_) / 60.0f, 1.0f);
    const float alpha = std::clamp(1.5f - 3.0f * std::fabs(phase - 0.5f) + 0.5f, 0.0f, 1.0f);
    const TextPos caret = model_.caret();
    float x = columnX(caret.line, caret.column);
    if (!composition_.empty() && compositionText_) x += compositionText_->dimensions.x;
    backend->fillRect({ink.x, ink.y, ink.z, alpha}, {origin.x + TextInset + scroll_.x + x, lineTop(caret.line)},
                      {1.5f, lineHeight});
}

void EditBox::draw(Painter& painter) {
    syncLines();
    scrollToCaret();
    ++blinkFrames_;
    const Vec2f origin = painter.currentTransform();
    RendererBackend* backend = rendererBackendOf(*this);
    if (backend) backend->drawRoundedRectAt(bgColor_, origin, dimensions, false, 4.0f, 1.0f);

    const bool empty = model_.lines().empty() || (model_.lines().size() == 1 && model_.lines()[0].empty());
    if (!placeholder_.empty() && empty && composition_.empty()) {
        if (!placeholderText_) {
            placeholderText_ = makeChild<Text>(*this);
            placeholderText_->setText(placeholder_);
        }
        placeholderText_->setPtSize(ptSize_);
        placeholderText_->setColor(Vec4f{textColor_.x, textColor_.y, textColor_.z, 0.5f});
        placeholderText_->setPosition({TextInset, 0.5f * dimensions.y - 0.7f * static_cast<float>(ptSize_)});
        placeholderText_->setVisible(true);
    } else if (placeholderText_) {
        placeholderText_->setVisible(false);
    }
    if (compositionText_ && !lineTexts_.empty()) {
        const TextPos caret = model_.caret();
        const auto index = static_cast<std::size_t>(std::clamp(caret.line, 0, static_cast<i32>(lineTexts_.size()) - 1));
        compositionText_->setPosition({TextInset + scroll_.x + columnX(caret.line, caret.column),
                                       lineTexts_[index]->position.y});
    }

    ScissorScope clip(backend, *this, origin);
    if (!clip.visible()) return;
    drawSelectionAndCaret(origin);
    drawChildren(painter);
}

}  // namespace gui

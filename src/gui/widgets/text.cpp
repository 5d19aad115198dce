// The text widget: binding of the renderer text object, the settings, measuring and translation.

#include "gui/widgets/text.h"

#include <cmath>

#include "gui/root.h"
#include "gui/widgets/text_state.h"
#include "util/localisation.h"
#include "util/log.h"
#include "util/text/font.h"
#include "util/text/text.h"

namespace gui {

Text::Text(const Shared<Widget>& parent) : Widget(parent), state_(std::make_unique<State>()) {}

Text::~Text() = default;

void Text::init() {
    if (Root* r = root.get()) state_->color = r->getColorVec4("text");
}

std::string Text::debugString() const {
    std::string line = Widget::debugString();
    if (state_->textObject) {
        line += ", text=";
        line += state_->textObject->text();
    }
    return line;
}

bool Text::autoWidth() const { return !state_->breakWidthAuto; }

// ---- binding ----

::Text& Text::bind() {
    State& s = *state_;
    Root* r = root.get();
    Font* effective = s.font ? s.font : (r ? r->defaultFont() : nullptr);
    if (s.textObject && s.textObject->font() == effective) return *s.textObject;

    // A new binding keeps every setting (the font change alone marks the layout dirty), so a
    // widget whose font changes goes on showing the same text the same way.
    const bool rebinding = s.textObject != nullptr;
    if (!s.textObject) s.textObject = std::make_unique<::Text>();
    ::Text& object = *s.textObject;
    object.setFont(effective);
    // Another font measures differently.
    if (rebinding) markDirty();
    if (!object.isValid()) return object;
    const float scale = getScale();
    object.setPtSize(static_cast<u32>(static_cast<float>(s.ptSize) * scale));
    object.setAlign(static_cast<TextAlign>(s.horizontalAlign));
    object.setUppercase(s.uppercase);
    object.setSmooth(s.linearFilter);
    object.setLineSpacing(s.lineSpacing);
    object.setEllipsis(s.ellipsis);
    object.setColor(s.color);
    object.setText(s.shownText);
    applyBreakWidth();
    return object;
}

// ---- text ----

void Text::showText(std::string_view text) {
    State& s = *state_;
    const bool changed = s.shownText != text;
    s.shownText.assign(text);
    // A text object made by this binding has taken the text already.
    ::Text& object = bind();
    if (object.setText(text) || changed) {
        updateSize();
        invalidate();
    }
}

Text& Text::setText(std::string_view text) {
    state_->translationKey.clear();
    showText(text);
    return *this;
}

Text& Text::setTranslation(std::string_view key) {
    // An empty key means no translation: a literal empty text, not the translation of a key.
    if (key.empty()) return setText({});
    state_->translationKey.assign(key);
    applyTranslation();
    return *this;
}

void Text::applyTranslation() {
    const std::string& key = state_->translationKey;
    if (key.empty()) return;
    Root* r = root.get();
    Localisation* localisation = r ? r->localisation() : nullptr;
    const std::string text = localisation ? localisation->translate(key) : key;
    showText(text);
}

void Text::onLanguageChanged() {
    applyTranslation();
    Widget::onLanguageChanged();
}

std::string Text::getText(bool* isKey) {
    bind();
    const bool keyed = !state_->translationKey.empty();
    if (isKey) *isKey = keyed;
    return keyed ? state_->translationKey : state_->shownText;
}

bool Text::hasText() const { return state_->textObject && !state_->textObject->text().empty(); }

const std::string& Text::translationKey() const { return state_->translationKey; }

// ---- look ----

Text& Text::setFont(std::string_view name) {
    Root* r = root.get();
    Font* font = r ? r->findFontOrNull(name) : nullptr;
    if (!font) log::write(log::Warn, "Requested font \"{}\" not found", name);
    return setFont(font);
}

Text& Text::setFont(Font* font) {
    state_->font = font;
    bind();
    return *this;
}

Text& Text::setPtSize(u32 points) {
    State& s = *state_;
    ::Text& object = bind();
    if (points != s.ptSize) markDirty();
    s.ptSize = points;
    if (object.isValid()) object.setPtSize(static_cast<u32>(static_cast<float>(points) * getScale()));
    return *this;
}

u32 Text::getPtSize() const { return state_->ptSize; }

Text& Text::setColor(Vec4f color) {
    state_->color = color;
    ::Text& object = bind();
    if (object.isValid()) object.setColor(color);
    return *this;
}

Text& Text::setColor(Vec3f color) { return setColor(Vec4f{color.x, color.y, color.z, 1.0f}); }

Text& Text::setColor(std::string_view themeName) {
    Root* r = root.get();
    return setColor(r ? r->getColorVec4(themeName) : Vec4f{});
}

Vec4f Text::getColor() const { return state_->color; }

Text& Text::setShadow(bool enabled, std::optional<Vec4f> color, float offset) {
    State& s = *state_;
    bind();
    s.shadowEnabled = enabled;
    if (color) {
        s.shadowColor = *color;
    } else if (Root* r = root.get()) {
        s.shadowColor = r->getColorVec4("text_shadow");
    }
    s.shadowOffset = offset;
    return *this;
}

Text& Text::setAlign(AlignHoriz horizontal, AlignVert vertical) {
    State& s = *state_;
    ::Text& object = bind();
    s.horizontalAlign = horizontal;
    s.verticalAlign = vertical;
    if (object.isValid()) object.setAlign(static_cast<TextAlign>(horizontal));
    return *this;
}

AlignHoriz Text::horizontalAlign() const { return state_->horizontalAlign; }
AlignVert Text::verticalAlign() const { return state_->verticalAlign; }

Text& Text::setUppercase(bool value) {
    state_->uppercase = value;
    ::Text& object = bind();
    if (object.isValid()) object.setUppercase(value);
    return *this;
}

void Text::setLinearFilter(bool value) {
    state_->linearFilter = value;
    ::Text& object = bind();
    if (object.isValid()) object.setSmooth(value);
}

Text& Text::setLabelMode(bool value) {
    state_->labelMode = value;
    return *this;
}

bool Text::labelMode() const { return state_->labelMode; }

// ---- wrapping ----

void Text::setBreakWidth(u32 width) {
    State& s = *state_;
    s.breakWidthAuto = false;
    if (width == s.breakWidth) return;
    s.breakWidth = width;
    if (s.textObject && s.textObject->isValid()) {
        s.textObject->setBreakWidth(width == NoBreak ? NoBreak
                                                     : static_cast<u32>(static_cast<float>(width) * getScale()));
    }
}

void Text::setBreakWidthAuto() {
    State& s = *state_;
    if (s.breakWidthAuto) return;
    s.breakWidthAuto = true;
    s.breakWidth = NoBreak;
    if (s.textObject && s.textObject->isValid() && dimensions.x >= 0.0f)
        s.textObject->setBreakWidth(static_cast<u32>(dimensions.x * getScale()));
}

u32 Text::breakWidth() const { return state_->breakWidth; }
bool Text::breakWidthAuto() const { return state_->breakWidthAuto; }

void Text::setLineSpacing(float spacing) {
    State& s = *state_;
    // A NaN on either side counts as a change.
    if (spacing == s.lineSpacing) return;
    s.lineSpacing = spacing;
    if (s.textObject && s.textObject->isValid()) s.textObject->setLineSpacing(spacing);
}

void Text::setEllipsis(bool value) {
    State& s = *state_;
    if (value == s.ellipsis) return;
    s.ellipsis = value;
    if (s.textObject && s.textObject->isValid()) s.textObject->setEllipsis(value);
}

void Text::setVertical() { state_->vertical = true; }
bool Text::isVertical() const { return state_->vertical; }

// ---- measuring ----

void Text::applyBreakWidth() {
    State& s = *state_;
    if (!s.textObject || !s.textObject->isValid()) return;
    if (s.breakWidthAuto) {
        // A width that is not a number changes nothing.
        if (dimensions.x >= 0.0f) s.textObject->setBreakWidth(static_cast<u32>(dimensions.x * getScale()));
    } else {
        s.textObject->setBreakWidth(s.breakWidth == NoBreak
                                        ? NoBreak
                                        : static_cast<u32>(static_cast<float>(s.breakWidth) * getScale()));
    }
}

void Text::updateSize() {
    State& s = *state_;
    if (s.textObject && s.textObject->isValid()) s.textObject->setEllipsis(s.ellipsis);
    applyBreakWidth();
    if (!s.textObject || !s.textObject->isValid()) return;
    ::Text& object = *s.textObject;
    object.setLineSpacing(s.lineSpacing);
    const float scale = getScale();

    float width = 0.0f;
    if (s.labelMode) {
        if (s.breakWidthAuto) {
            // fmin: an automatic (NaN) width gives the limit.
            width = std::fmin(dimensions.x, maxWidth.value_or(100000.0f));
        } else {
            width = static_cast<float>(object.width()) / scale;
        }
    }
    float height = static_cast<float>(object.height()) / scale;
    if (s.vertical) std::swap(width, height);
    setDimensions({width, height});
}

void Text::updateLayout() {
    State& s = *state_;
    const u32 remembered = s.ptSize;
    bind();
    if (s.ptSize != remembered) markDirty();
    s.ptSize = remembered;
    if (s.textObject && s.textObject->isValid())
        s.textObject->setPtSize(static_cast<u32>(static_cast<float>(s.ptSize) * getScale()));
    updateSize();
    Widget::updateLayout();
}

bool Text::isRightToLeft() {
    ::Text& object = bind();
    if (!object.isValid()) return false;
    object.layout();
    return object.isRtl();
}

::Text* Text::getTextObject() { return state_->textObject.get(); }

void Text::setTextAndGetGlyphs(std::string_view text, std::vector<CharPosition>& positions) {
    ::Text& object = bind();
    state_->shownText.assign(text);
    object.setTextWithPositions(text, positions);
}

u32 Text::textWidthPixels() {
    ::Text* object = state_->textObject.get();
    return object && object->isValid() ? object->width() : 0;
}

i32 Text::textHeightPixels() {
    ::Text* object = state_->textObject.get();
    return object && object->isValid() ? object->height() : 0;
}

float Text::contentWidth() { return static_cast<float>(textWidthPixels()) / getScale(); }
float Text::contentHeight() { return static_cast<float>(textHeightPixels()) / getScale(); }

float Text::aspectRatio() {
    const i32 height = textHeightPixels();
    if (height == 0) return 0.0f;
    return static_cast<float>(textWidthPixels()) / static_cast<float>(height);
}

}  // namespace gui

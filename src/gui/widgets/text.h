#pragma once
// gui::Text: one piece of text, literal or the translation of a localisation key (translated
// again at every language change), in a font of the root, a point size, a colour, with an
// optional drop shadow, aligned inside its box (label mode) or around its position, optionally
// wrapped at a break width (fixed, or its own width), cut with an ellipsis, upper-cased or turned
// a quarter turn. It measures its text and takes the matching dimensions.
//
// The widget owns one renderer text object, bound to its effective font (the one asked for, or
// the root's default); settings are kept in the widget too, so that they survive a change of
// font. Lengths are layout units; the renderer lays out in pixels at point size × scale.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gui/layout_enums.h"
#include "gui/widget.h"

class Font;
class Text;
struct CharPosition;

namespace gui {

class Text : public Widget {
public:
    static constexpr WidgetType Kind = WidgetType::Text;
    // breakWidth value for no wrapping.
    static constexpr u32 NoBreak = 0xFFFFFFFF;

    explicit Text(const Shared<Widget>& parent);
    ~Text() override;

    // The base line, then ", text=" and the text shown.
    std::string debugString() const override;
    WidgetType getType() const override { return Kind; }
    void draw(Painter& painter) override;
    // Re-applies the point size at the current scale and measures, then the base layout.
    void updateLayout() override;
    void onLanguageChanged() override;
    // The width comes from the text unless it wraps at the widget's own width.
    bool autoWidth() const override;
    bool autoHeight() const override { return true; }
    // The colour becomes the theme's "text".
    void init() override;

    // ---- text ----

    // A literal text (the key is dropped); measures and invalidates when the text changed.
    Text& setText(std::string_view text);
    // The translation of the key from now on; an empty key clears the key and the text.
    Text& setTranslation(std::string_view key);
    // The key (true) when one is set, else the literal text (false).
    std::string getText(bool* isKey = nullptr);
    bool hasText() const;
    const std::string& translationKey() const;

    // ---- look ----

    // A font of the root by name. A name the root does not have logs "Requested font \"{}\" not
    // found" and the root's default font is used.
    Text& setFont(std::string_view name);
    // A font directly; null means the root's default.
    Text& setFont(Font* font);
    Text& setPtSize(u32 points);
    u32 getPtSize() const;
    Text& setColor(Vec4f color);
    Text& setColor(Vec3f color);
    // A theme colour (transparent black after the theme's warning for an unknown name).
    Text& setColor(std::string_view themeName);
    Vec4f getColor() const;
    // Without a colour the theme's "text_shadow"; the offset is in layout units on both axes.
    Text& setShadow(bool enabled, std::optional<Vec4f> color = std::nullopt, float offset = 1.0f);
    Text& setAlign(AlignHoriz horizontal, AlignVert vertical);
    AlignHoriz horizontalAlign() const;
    AlignVert verticalAlign() const;
    // Laid out in upper case from the next layout on; the stored text is unchanged.
    Text& setUppercase(bool value);
    // Linear sampling of the glyphs instead of nearest.
    void setLinearFilter(bool value);
    // Label mode: the width follows the text and the alignment is inside the box; otherwise the
    // widget is 0 wide and the text is aligned around its position. Not re-measured here.
    Text& setLabelMode(bool value);
    bool labelMode() const;

    // ---- wrapping (shown from the next measuring) ----

    // Layout units; NoBreak for none.
    void setBreakWidth(u32 width);
    // Wraps at the widget's own width.
    void setBreakWidthAuto();
    u32 breakWidth() const;
    bool breakWidthAuto() const;
    void setLineSpacing(float spacing);
    void setEllipsis(bool value);
    // Turned a quarter turn, reading upwards; there is no way back.
    void setVertical();
    bool isVertical() const;

    // ---- measuring ----

    // Hands the settings to the text object and takes the measured dimensions.
    void updateSize();
    bool isRightToLeft();
    // The renderer's text object; null before the first binding.
    ::Text* getTextObject();
    // The text object takes the text (laid out at once) and hands over one caret position per
    // displayed character; nothing is measured and the key is untouched.
    void setTextAndGetGlyphs(std::string_view text, std::vector<CharPosition>& positions);
    // Laid-out size in pixels (0 without a text object; an empty text is its point size high).
    u32 textWidthPixels();
    i32 textHeightPixels();
    // The same in layout units.
    float contentWidth();
    float contentHeight();
    // Laid-out width / height; 0 without a text object.
    float aspectRatio();

    // Where a text of the given laid-out size (pixels) is drawn, its top-left corner snapped to the
    // pixel grid: aligned inside the box at the origin (label mode) or around the origin.
    static Vec2f placeText(bool labelMode, AlignHoriz horizontal, AlignVert vertical, Vec2f origin, Vec2f box,
                           Vec2f textPixels, float scale);

private:
    struct State;
    // Makes sure a text object exists and is bound to the effective font.
    ::Text& bind();
    void applyBreakWidth();
    void applyTranslation();
    // Hands the text to the object; measures and invalidates when it changed.
    void showText(std::string_view text);

    uniqptr<State> state_;
};

// Drawing of bare renderer text objects (timelines, players, strips): in the shadow colour at the
// position + (offset, offset), then in the colour at the position, both turned by the angle about
// the pivot (a fraction of the text's size).
struct TextRender {
    static void draw(::Text& text, Vec4f shadowColor, Vec4f color, Vec2f position, float scale, Vec2f pivot,
                     float angle, float shadowOffset);
};

}  // namespace gui

// The elements that show something: "text" and "label", "image", "rectangle" and "progress_bar",
// their factories and attribute handlers.

#include <cmath>
#include <limits>

#include "gui/layout/attribute_value.h"
#include "gui/layout/element_groups.h"
#include "gui/layout/element_registry.h"
#include "gui/layout/layout_textures.h"
#include "gui/root.h"
#include "gui/widgets/image.h"
#include "gui/widgets/progress_bar.h"
#include "gui/widgets/rectangle.h"
#include "gui/widgets/text.h"
#include "util/float_to_int.h"
#include "util/render/texture.h"

namespace gui {

namespace {

// A number truncated toward zero, kept in the range of the result (NaN reads as 0).
i64 truncated(float value) { return truncateToInt64(value); }

// The low 8 bits of the integer part, as radius setters keep it.
u8 lowByte(float value) { return static_cast<u8>(truncated(value) & 0xff); }

}  // namespace

void XmlLayout::applyTextAttribute(const Shared<Text>& text, std::string_view name, std::string_view value) {
    const AttributeValue attr{text->root.get(), name, value};
    if (name == "font") {
        text->setFont(value);
    } else if (name == "text") {
        text->setText(value);
    } else if (name == "translation") {
        text->setTranslation(value);
    } else if (name == "uppercase") {
        if (bool v; attr.read(parseBool, v)) text->setUppercase(v);
    } else if (name == "align") {
        if (AlignPair v; attr.read(parseAlignPair, v)) text->setAlign(v.horizontal, v.vertical);
    } else if (name == "ptsize") {
        if (u32 v; attr.read(parseUnsigned, v)) text->setPtSize(v);
    } else if (name == "color") {
        if (Vec4f v; attr.read(parseColor, v)) text->setColor(v);
    } else if (name == "shadow_color") {
        if (Vec4f v; attr.read(parseColor, v)) text->setShadow(true, v, 1.0f);
    } else if (name == "break_width") {
        AutoOrNumber v;
        if (!attr.read(parseAutoOrNumber, v)) return;
        if (v.isAuto) {
            text->setBreakWidthAuto();
        } else if (v.value < 0.0f) {
            // A negative width would wrap nowhere or everywhere: refused like any bad value.
            warnInvalidValue(value, name);
        } else {
            text->setBreakWidth(static_cast<u32>(std::min<i64>(truncated(v.value), Text::NoBreak)));
        }
    } else if (name == "vertical") {
        // There is no way back from a vertical text: false leaves it as it is.
        if (bool v; attr.read(parseBool, v) && v) text->setVertical();
    } else if (name == "ellipsis") {
        if (bool v; attr.read(parseBool, v)) text->setEllipsis(v);
    } else if (name == "line_spacing") {
        if (float v; attr.read(parseNumber, v)) text->setLineSpacing(v);
    } else {
        applyCommonAttribute(text, name, value);
    }
}

void XmlLayout::applyImageAttribute(const Shared<Image>& image, std::string_view name, std::string_view value) {
    const Root* root = image->root.get();
    const AttributeValue attr{root, name, value};
    if (name == "src") {
        // Pictures from web addresses are loaded by the remote image loader, not from the archive.
        if (value.find("https://") != std::string_view::npos) return;
        if (root && root->textureCache()) {
            Shared<Texture> texture = layoutTexture(root, value);
            if (hasPicture(texture))
                image->setTexture(std::move(texture));
            else
                warnMissingTexture(value);
        } else if (!root || !root->readResource(value)) {
            // Headless runs have no textures, but the picture must exist all the same.
            warnMissingTexture(value);
        }
    } else if (name == "blending") {
        if (visual::BlendingMode v; attr.read(parseBlendingMode, v)) image->setBlending(v);
    } else if (name == "mipmap") {
        // Acts on the texture "src" gave before it.
        if (bool v; attr.read(parseBool, v) && v) {
            if (const Shared<Texture> texture = image->getTexture()) texture->generateMipmapsIfSized(false);
        }
    } else if (name == "color") {
        if (Vec4f v; attr.read(parseColor, v)) image->setColor(v);
    } else if (name == "fill") {
        if (ImageFill v; attr.read(parseImageFill, v)) image->setFill(v);
    } else if (name == "scale") {
        if (float v; attr.read(parseNumber, v)) image->setScale(v);
    } else if (name == "auto_sizing") {
        if (ImageAutoSizing v; attr.read(parseAutoSizing, v)) image->setAutoSizing(v);
    } else if (name == "round_radius") {
        if (u32 v; attr.read(parseUnsigned, v)) image->setRoundRadius(static_cast<u8>(v & 0xff));
    } else {
        applyCommonAttribute(image, name, value);
    }
}

void XmlLayout::applyRectangleAttribute(const Shared<Rectangle>& rectangle, std::string_view name,
                                        std::string_view value) {
    const AttributeValue attr{rectangle->root.get(), name, value};
    if (name == "bgcolor") {
        if (Vec4f v; attr.read(parseColor, v)) rectangle->setColor(v);
    } else if (name == "translucent") {
        if (bool v; attr.read(parseBool, v)) rectangle->setTranslucent(v);
    } else if (name == "rounded") {
        if (bool v; attr.read(parseBool, v)) rectangle->setRounded(v);
    } else if (name == "border_radius") {
        if (float v; attr.read(parseNumber, v)) rectangle->setBorderRadius(lowByte(v));
    } else {
        applyCommonAttribute(rectangle, name, value);
    }
}

void XmlLayout::applyProgressBarAttribute(const Shared<ProgressBar>& bar, std::string_view name,
                                          std::string_view value) {
    const AttributeValue attr{bar->root.get(), name, value};
    if (name == "value") {
        if (float v; attr.read(parseNumber, v)) bar->setValue(v);
    } else if (name == "color") {
        if (Vec3f v; attr.read(parseColorRgb, v)) bar->setColor(v);
    } else if (name == "vertical") {
        if (bool v; attr.read(parseBool, v)) bar->setVertical(v);
    } else if (name == "border_enabled") {
        if (bool v; attr.read(parseBool, v)) bar->setBorderEnabled(v);
    } else {
        applyCommonAttribute(bar, name, value);
    }
}

namespace {

ElementFactory textFactory(bool labelMode) {
    return [labelMode](ElementBuilder& b) -> Shared<Widget> {
        Shared<Text> text = b.make<Text>();
        text->setLabelMode(labelMode);
        if (const std::optional<u32> ptSize = b.layout().defaultPtSize()) text->setPtSize(*ptSize);
        b.applyAttributes(
            [&](std::string_view name, std::string_view value) { b.layout().applyTextAttribute(text, name, value); });
        return text;
    };
}

}  // namespace

void registerDisplayElements(ElementRegistry& registry) {
    registry.add("text", textFactory(false));
    registry.add("label", textFactory(true));

    registry.add("image", [](ElementBuilder& b) -> Shared<Widget> {
        Shared<Image> image = b.make<Image>();
        b.createChildren(image);
        b.applyAttributes(
            [&](std::string_view name, std::string_view value) { b.layout().applyImageAttribute(image, name, value); });
        return image;
    });

    registry.add("rectangle", [](ElementBuilder& b) -> Shared<Widget> {
        Shared<Rectangle> rectangle = b.make<Rectangle>();
        b.createChildren(rectangle);
        b.applyAttributes([&](std::string_view name, std::string_view value) {
            b.layout().applyRectangleAttribute(rectangle, name, value);
        });
        return rectangle;
    });

    registry.add("progress_bar", [](ElementBuilder& b) -> Shared<Widget> {
        Shared<ProgressBar> bar = b.make<ProgressBar>();
        b.applyAttributes([&](std::string_view name, std::string_view value) {
            b.layout().applyProgressBarAttribute(bar, name, value);
        });
        return bar;
    });
}

}  // namespace gui

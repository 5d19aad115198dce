// "image": a picture of the archive; its child elements are made before its attributes.

#include "gui/layout/element_groups.h"
#include "gui/layout/element_registry.h"
#include "gui/layout/layout_textures.h"
#include "gui/root.h"
#include "gui/widgets/image.h"
#include "util/render/texture.h"

namespace gui {

namespace {

void setImageSource(Image& image, std::string_view path, const AttributeValue& attr) {
    // Pictures from web addresses are loaded by the remote image loader, not from the archive.
    if (path.find("https://") != std::string_view::npos) return;
    const Root* root = attr.root;
    if (root && root->textureCache()) {
        Shared<Texture> texture = layoutTexture(root, path);
        if (hasPicture(texture))
            image.setTexture(std::move(texture));
        else
            warnMissingTexture(path);
    } else if (!root || !root->readResource(path)) {
        // Headless runs have no textures, but the picture must exist all the same.
        warnMissingTexture(path);
    }
}

AttributeTable imageAttributes() {
    return {
        attribute<Image>("src", parseText, setImageSource),
        attribute<Image>("blending", parseBlendingMode, [](Image& i, visual::BlendingMode v) { i.setBlending(v); }),
        // Acts on the texture "src" gave before it.
        attribute<Image>("mipmap", parseBool,
                         [](Image& i, bool v) {
                             if (!v) return;
                             if (const Shared<Texture> texture = i.getTexture()) texture->generateMipmapsIfSized(false);
                         }),
        attribute<Image>("color", parseColor, [](Image& i, Vec4f v) { i.setColor(v); }),
        attribute<Image>("fill", parseImageFill, [](Image& i, ImageFill v) { i.setFill(v); }),
        attribute<Image>("scale", parseNumber, [](Image& i, float v) { i.setScale(v); }),
        attribute<Image>("auto_sizing", parseAutoSizing, [](Image& i, ImageAutoSizing v) { i.setAutoSizing(v); }),
        attribute<Image>("round_radius", parseUnsigned,
                         [](Image& i, u32 v) { i.setRoundRadius(static_cast<u8>(v & 0xff)); }),
    };
}

}  // namespace

void registerImageElement(ElementRegistry& registry) {
    registry.add("image", buildContainerElement<Image>, imageAttributes());
}

}  // namespace gui

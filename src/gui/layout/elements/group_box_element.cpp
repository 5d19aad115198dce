// "group_box": a titled, foldable frame; its attributes, then its child elements.

#include "gui/layout/element_groups.h"
#include "gui/layout/element_registry.h"
#include "gui/layout/layout_textures.h"
#include "gui/root.h"
#include "gui/widgets/group_box.h"

namespace gui {

namespace {

void setGroupBoxIcon(GroupBox& box, std::string_view path, const AttributeValue& attr) {
    const Root* root = attr.root;
    if (root && root->textureCache()) {
        Shared<Texture> texture = layoutTexture(root, path);
        if (hasPicture(texture))
            box.setIcon(std::move(texture));
        else
            warnMissingTexture(path);
    } else if (!root || !root->readResource(path)) {
        warnMissingTexture(path);
    }
}

AttributeTable groupBoxAttributes() {
    return {
        attribute<GroupBox>("text", parseText, [](GroupBox& g, std::string_view v) { g.setText(v); }),
        attribute<GroupBox>("translation", parseText, [](GroupBox& g, std::string_view v) { g.setTranslation(v); }),
        attribute<GroupBox>("icon", parseText, setGroupBoxIcon),
        attribute<GroupBox>("folded", parseBool, [](GroupBox& g, bool v) { g.setFolded(v, false); }),
        attribute<GroupBox>("foldable", parseBool, [](GroupBox& g, bool v) { g.setFoldable(v); }),
        attribute<GroupBox>("header", parseBool, [](GroupBox& g, bool v) { g.setHeader(v); }),
    };
}

Shared<Widget> buildGroupBox(ElementBuilder& b) {
    Shared<GroupBox> box = b.make<GroupBox>(GroupBox::DefaultHeaderHeight);
    b.applyAttributes(box);
    b.createChildren(box);
    return box;
}

}  // namespace

void registerGroupBoxElement(ElementRegistry& registry) {
    registry.add("group_box", buildGroupBox, groupBoxAttributes());
}

}  // namespace gui

// "tree", "group_box", "color_selector" and "multiselect_list": the composite widgets that layouts
// make. The tree and the list take the common attributes only; a group box takes its own table
// and then its children.

#include "gui/color/color_selector.h"
#include "gui/layout/attribute_value.h"
#include "gui/layout/element_groups.h"
#include "gui/layout/element_registry.h"
#include "gui/layout/layout_messages.h"
#include "gui/layout/layout_textures.h"
#include "gui/root.h"
#include "gui/widgets/group_box.h"
#include "gui/widgets/multiselect_list.h"
#include "gui/widgets/tree.h"

namespace gui {

namespace {

void applyGroupBoxAttribute(XmlLayout& layout, const Shared<GroupBox>& box, std::string_view name,
                            std::string_view value) {
    const Root* root = box->root.get();
    const AttributeValue attr{root, name, value};
    if (name == "text") {
        box->setText(value);
    } else if (name == "translation") {
        box->setTranslation(value);
    } else if (name == "icon") {
        if (root && root->textureCache()) {
            Shared<Texture> texture = layoutTexture(root, value);
            if (hasPicture(texture)) box->setIcon(std::move(texture));
            else warnMissingTexture(value);
        } else if (!root || !root->readResource(value)) {
            warnMissingTexture(value);
        }
    } else if (name == "folded") {
        if (bool v; attr.read(parseBool, v)) box->setFolded(v, false);
    } else if (name == "foldable") {
        if (bool v; attr.read(parseBool, v)) box->setFoldable(v);
    } else if (name == "header") {
        if (bool v; attr.read(parseBool, v)) box->setHeader(v);
    } else {
        layout.applyCommonAttribute(box, name, value);
    }
}

Shared<Widget> buildColorSelector(ElementBuilder& b) {
    Shared<ColorSelector> selector = b.make<ColorSelector>();
    b.applyAttributes([&](std::string_view name, std::string_view value) {
        const AttributeValue attr{selector->root.get(), name, value};
        if (name == "hex_visible") {
            if (bool v; attr.read(parseBool, v)) selector->setHexVisible(v);
        } else {
            b.layout().applyCommonAttribute(selector, name, value);
        }
    });
    return selector;
}

Shared<Widget> buildTree(ElementBuilder& b) {
    Shared<Tree> tree = b.make<Tree>();
    b.applyAttributes([&](std::string_view name, std::string_view value) { b.layout().applyCommonAttribute(tree, name, value); });
    return tree;
}

Shared<Widget> buildMultiselectList(ElementBuilder& b) {
    Shared<MultiselectList> list = b.make<MultiselectList>();
    b.applyAttributes([&](std::string_view name, std::string_view value) { b.layout().applyCommonAttribute(list, name, value); });
    return list;
}

Shared<Widget> buildGroupBox(ElementBuilder& b) {
    Shared<GroupBox> box = b.make<GroupBox>(GroupBox::DefaultHeaderHeight);
    b.applyAttributes([&](std::string_view name, std::string_view value) {
        applyGroupBoxAttribute(b.layout(), box, name, value);
    });
    b.createChildren(box);
    return box;
}

}  // namespace

void registerCompositeElements(ElementRegistry& registry) {
    registry.add("tree", buildTree);
    registry.add("group_box", buildGroupBox);
    registry.add("color_selector", buildColorSelector);
    registry.add("multiselect_list", buildMultiselectList);
}

}  // namespace gui

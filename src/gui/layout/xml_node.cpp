#include "gui/layout/xml_node.h"

#include <tinyxml2.h>

namespace gui {

namespace {

std::string_view textOf(const char* text) { return text ? std::string_view(text) : std::string_view(); }

}  // namespace

std::string_view XmlNode::name() const { return element_ ? textOf(element_->Name()) : std::string_view(); }

std::optional<std::string_view> XmlNode::attribute(std::string_view name) const {
    if (!element_) return std::nullopt;
    for (const tinyxml2::XMLAttribute* a = element_->FirstAttribute(); a; a = a->Next()) {
        if (textOf(a->Name()) == name) return textOf(a->Value());
    }
    return std::nullopt;
}

std::vector<XmlAttribute> XmlNode::attributes() const {
    std::vector<XmlAttribute> result;
    if (!element_) return result;
    for (const tinyxml2::XMLAttribute* a = element_->FirstAttribute(); a; a = a->Next())
        result.push_back({textOf(a->Name()), textOf(a->Value())});
    return result;
}

std::vector<XmlNode> XmlNode::children() const {
    std::vector<XmlNode> result;
    if (!element_) return result;
    for (const tinyxml2::XMLNode* node = element_->FirstChild(); node; node = node->NextSibling()) {
        const tinyxml2::XMLElement* child = node->ToElement();
        if (child && child->Name() && *child->Name()) result.emplace_back(child);
    }
    return result;
}

XmlNode XmlNode::firstChild(std::string_view name) const {
    for (const XmlNode& child : children()) {
        if (child.name() == name) return child;
    }
    return {};
}

}  // namespace gui

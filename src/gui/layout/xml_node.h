#pragma once
// A read-only view of one element of a layout document, valid while the document is loaded. It
// keeps the XML library out of the headers of everything that builds elements.

#include <optional>
#include <string_view>
#include <vector>

namespace tinyxml2 {
class XMLElement;
}

namespace gui {

struct XmlAttribute {
    std::string_view name;
    std::string_view value;
};

class XmlNode {
public:
    XmlNode() = default;
    explicit XmlNode(const tinyxml2::XMLElement* element) : element_(element) {}

    explicit operator bool() const { return element_ != nullptr; }
    std::string_view name() const;
    // The value of the first attribute of that name; none when it is missing.
    std::optional<std::string_view> attribute(std::string_view name) const;
    // Every attribute in document order.
    std::vector<XmlAttribute> attributes() const;
    // The child elements in document order; text, comments and declarations are not elements.
    std::vector<XmlNode> children() const;
    // The first child element of that name; an empty view when there is none.
    XmlNode firstChild(std::string_view name) const;

    const tinyxml2::XMLElement* get() const { return element_; }

private:
    const tinyxml2::XMLElement* element_ = nullptr;
};

}  // namespace gui

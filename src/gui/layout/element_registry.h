#pragma once
// The vocabulary of layout files: element name → factory and attribute table. A factory gets an
// ElementBuilder for one element and makes its widget under the builder's container, creating the
// element's children and applying its attributes in the order its kind needs; the attributes go
// through the table its element was added with (attribute_table.h), then the common ones.
//
// Every widget class brings its element by adding a factory and a table here, from the element's
// own file under elements/ (element_vocabulary.cpp lists the files); an element whose widget class
// is not written yet is served by a stand-in that accepts the element, its attributes and its
// items (stand_in.h).

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "gui/layout/attribute_table.h"
#include "gui/layout/xml_layout.h"
#include "gui/layout/xml_node.h"
#include "gui/widget.h"

namespace gui {

class ElementBuilder;
using ElementFactory = Func<Shared<Widget>(ElementBuilder& builder)>;

// One attribute through the row of `table` that names it, else the layout's common attributes.
void applyTableAttribute(XmlLayout& layout, std::span<const AttributeEntry> table, const Shared<Widget>& widget,
                         std::string_view name, std::string_view value);

// One element being built: the layout that loads it, the container it goes into and the XML
// element itself.
class ElementBuilder {
public:
    // `attributes`: the table of the element's kind; none for the common attributes only.
    ElementBuilder(XmlLayout& layout, Shared<Widget> container, XmlNode element,
                   std::span<const AttributeEntry> attributes = {})
        : layout_(layout), container_(std::move(container)), element_(element), attributes_(attributes) {}

    XmlLayout& layout() { return layout_; }
    XmlNode element() const { return element_; }
    const Shared<Widget>& container() const { return container_; }
    // The container's root, which resolves theme colours and holds the texture cache.
    Root* root() const { return container_->root.get(); }

    // The common creation steps: T made with the container as its parent, its init run, and
    // added to the container. Raises std::bad_weak_ptr when the container is not owned by a
    // shared pointer.
    template <class T, class... Args>
    Shared<T> make(Args&&... args) {
        return makeChild<T>(*container_, std::forward<Args>(args)...);
    }
    // The element pass over this element's children, into `target`.
    void createChildren(const Shared<Widget>& target) { layout_.createChildren(target, element_); }
    // The attribute pass over this element's attributes and its "params" sets.
    void applyAttributes(XmlLayout::AttributeHandler handler) {
        layout_.applyAttributes(element_, std::move(handler));
    }
    // The attribute pass with the table of the element's kind, applied to `widget`.
    void applyAttributes(const Shared<Widget>& widget) {
        layout_.applyAttributes(element_,
                                [&](std::string_view name, std::string_view value) { applyAttribute(widget, name, value); });
    }
    // One attribute through the table of the element's kind, else the common attributes.
    void applyAttribute(const Shared<Widget>& widget, std::string_view name, std::string_view value) {
        applyTableAttribute(layout_, attributes_, widget, name, value);
    }

private:
    XmlLayout& layout_;
    Shared<Widget> container_;
    XmlNode element_;
    std::span<const AttributeEntry> attributes_;
};

// What the registry holds for one element name.
struct ElementKind {
    ElementFactory factory;
    // The element's own attributes; names it lacks go to the common attributes.
    AttributeTable attributes;
};

class ElementRegistry {
public:
    // The registry the loader uses, filled with the toolkit's elements on first use. GUI thread.
    static ElementRegistry& global();

    // Adds the element, replacing a factory (and table) of the same name.
    void add(std::string name, ElementFactory factory, AttributeTable attributes = {});
    // True when there was one.
    bool remove(std::string_view name);
    // Null for an unknown name.
    ElementFactory* find(std::string_view name);
    ElementKind* kind(std::string_view name);
    // Every element name, sorted.
    std::vector<std::string> names() const;

private:
    std::map<std::string, ElementKind, std::less<>> kinds_;
};

// The two factories most elements need: the widget made and its attributes applied, its child
// elements ignored (a leaf) or created first (a container).
template <class T>
Shared<Widget> buildLeafElement(ElementBuilder& b) {
    Shared<T> widget = b.make<T>();
    b.applyAttributes(widget);
    return widget;
}
template <class T>
Shared<Widget> buildContainerElement(ElementBuilder& b) {
    Shared<T> widget = b.make<T>();
    b.createChildren(widget);
    b.applyAttributes(widget);
    return widget;
}

// Adds every element of the toolkit (element_vocabulary.cpp).
void registerToolkitElements(ElementRegistry& registry);

}  // namespace gui

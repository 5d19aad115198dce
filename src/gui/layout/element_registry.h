#pragma once
// The vocabulary of layout files: element name → factory. A factory gets an ElementBuilder for
// one element and makes its widget under the builder's container, creating the element's
// children and applying its attributes in the order its kind needs.
//
// Every widget class brings its element by adding a factory here (see element_vocabulary.cpp,
// which lists them); an element whose widget class is not written yet is served by a stand-in
// that accepts the element, its attributes and its items (stand_in.h).

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "gui/layout/xml_layout.h"
#include "gui/layout/xml_node.h"
#include "gui/widget.h"

namespace gui {

class ElementBuilder;
using ElementFactory = Func<Shared<Widget>(ElementBuilder& builder)>;

class ElementRegistry {
public:
    // The registry the loader uses, filled with the toolkit's elements on first use. GUI thread.
    static ElementRegistry& global();

    // Adds the element, replacing a factory of the same name.
    void add(std::string name, ElementFactory factory);
    // True when there was one.
    bool remove(std::string_view name);
    // Null for an unknown name.
    ElementFactory* find(std::string_view name);
    // Every element name, sorted.
    std::vector<std::string> names() const;

private:
    std::map<std::string, ElementFactory, std::less<>> factories_;
};

// One element being built: the layout that loads it, the container it goes into and the XML
// element itself.
class ElementBuilder {
public:
    ElementBuilder(XmlLayout& layout, Shared<Widget> container, XmlNode element)
        : layout_(layout), container_(std::move(container)), element_(element) {}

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

private:
    XmlLayout& layout_;
    Shared<Widget> container_;
    XmlNode element_;
};

// Adds every element of the toolkit (element_vocabulary.cpp).
void registerToolkitElements(ElementRegistry& registry);

}  // namespace gui

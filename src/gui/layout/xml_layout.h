#pragma once
// gui::XmlLayout: builds a widget tree from an XML layout file of the resource archive and hands
// the widgets out by id afterwards.
//
// A layout file is a "layout" element whose children are widget elements (created through the
// element registry, element_registry.h), "params" elements (named attribute sets that elements
// pull in with their "params" attribute) and "include" elements (other layout files, relative to
// the including file, optionally chosen by "if" conditions). Each widget element creates one
// widget under its container and applies its attributes through the attribute table of its kind;
// names the table does not hold go to the common attributes (applyCommonAttribute).
//
// Layout problems (an unknown element or attribute, an invalid value, a duplicate id) are logged
// warnings and loading goes on; a missing file, malformed XML, a document without "layout", an
// include cycle and a failed typed fetch raise std::runtime_error. Widgets created before a
// failure stay in the tree.
//
// The object holds only weak references to widgets: the widgets belong to the tree. Runs on the
// GUI thread.

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gui/layout/xml_node.h"
#include "gui/widget.h"
#include "util/types.h"

namespace gui {

class Knob;

// The kind a widget class reports, for typed fetches. Classes carry it as `Kind`; a class that
// does not is given a specialisation here.
template <class T>
struct WidgetKindOf {
    static constexpr WidgetType value = T::Kind;
};
template <>
struct WidgetKindOf<Knob> {
    static constexpr WidgetType value = WidgetType::Knob;
};

class XmlLayout {
public:
    // One attribute (name, value) applied to the widget the handler was made for.
    using AttributeHandler = Func<void(std::string_view name, std::string_view value)>;

    XmlLayout();
    ~XmlLayout();
    XmlLayout(XmlLayout&&) noexcept;
    XmlLayout& operator=(XmlLayout&&) noexcept;

    // ---- options, set before loading ----

    // Given to every "button", "text" and "label" element before its own attributes.
    void setDefaultPtSize(u32 ptSize);
    std::optional<u32> defaultPtSize() const;
    // Includes with an "if" load only when it names one of these; with none, only includes
    // without "if" load.
    void setConditions(std::vector<std::string> conditions);

    // ---- loading ----

    // loadFile; `enclosing` is the including layout, none for ordinary callers.
    void load(const Shared<Widget>& parent, std::string_view path, XmlLayout* enclosing = nullptr);
    // Reads the file through the parent's root (the program's archive) and parses it. Raises
    // "XML layout cannot be loaded. Path: {}" when it does not exist, and "XML include cycle.
    // Path: {}" when the file is already being loaded by an enclosing layout.
    void loadFile(const Shared<Widget>& parent, std::string_view path, XmlLayout* enclosing = nullptr);
    // Builds the layout from XML text into the parent. Raises "XML parse error: {}" and
    // "XML <layout> not found". With an enclosing layout, ids and params are that layout's.
    void parse(const Shared<Widget>& parent, std::string_view text, XmlLayout* enclosing = nullptr);

    // The path being or last loaded; empty for parsed text.
    const std::string& path() const;

    // ---- the passes, for element factories ----

    // The element pass: every child element of `element` goes to createChildElement.
    void createChildren(const Shared<Widget>& container, XmlNode element);
    // One child element: a "params" set, an "include", or a widget element.
    void createChildElement(const Shared<Widget>& container, XmlNode element);
    // The element factory: the new widget, already a child of the container; empty for an
    // unknown element (after its warning). Raises std::bad_weak_ptr when the container is not
    // owned by a shared pointer.
    Shared<Widget> createElement(const Shared<Widget>& container, XmlNode element);
    // The attribute pass: every attribute but "params" in document order, then the pairs of each
    // set that "params" names (space-separated; names of no set are ignored).
    void applyAttributes(XmlNode element, AttributeHandler handler);

    // Records the widget under the id; an id recorded before is warned about and replaced.
    void registerId(std::string_view id, const Shared<Widget>& widget);
    // Queues work that must wait until the whole file exists; it runs at the end of the parse.
    void deferAction(Func<void()> action);
    // Runs the actions queued now, in order (ones they queue run too, within that count).
    void runDeferredActions();

    // ---- attributes ----

    // The attributes every element takes (size, margins, position, visibility, background, id,
    // badge); each widget kind's own attributes are in the table of its element (attribute_table.h)
    // and fall back on these. False, after the unknown-attribute warning, for a name it does not
    // know.
    bool applyCommonAttribute(const Shared<Widget>& widget, std::string_view name, std::string_view value);

    // ---- lookups ----

    // The widget recorded under the id; empty when none is or it no longer exists.
    Shared<Widget> getElementById(std::string_view id) const;
    // The same, and only when its kind is `type`.
    Shared<Widget> getElement(std::string_view id, WidgetType type) const;
    // Raises "Cannot fetch element {}".
    [[noreturn]] static void throwCannotFetchElement(std::string_view id);
    // The widget of class T under the id; raises "Cannot fetch element {}" when it is missing,
    // gone or of another kind.
    template <std::derived_from<Widget> T>
    Shared<T> get(std::string_view id) const {
        Shared<T> typed = std::dynamic_pointer_cast<T>(getElement(id, WidgetKindOf<T>::value));
        if (!typed) throwCannotFetchElement(id);
        return typed;
    }

    struct State;

private:
    // Cancels the size rule (a "parent" hook or a pending "~id") that the layout gave the
    // widget, so that a later numeric size is not overridden at the next layout.
    void dropSizeRule(const Shared<Widget>& widget);
    bool applyDimensions(const Shared<Widget>& widget, std::string_view value);
    void storeParams(XmlNode element);
    void include(const Shared<Widget>& container, XmlNode element);

    uniqptr<State> state_;
};

// Makes a layout object and loads the file into the parent. Raises std::bad_weak_ptr when the
// parent is not owned by a shared pointer.
XmlLayout loadLayout(Widget& parent, std::string_view path);

}  // namespace gui

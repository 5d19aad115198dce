// Loading and parsing a layout, the element and attribute passes, "params" sets, includes, ids,
// the deferred actions and the lookups.

#include "gui/layout/xml_layout.h"

#include <algorithm>

#include <tinyxml2.h>

#include "gui/layout/element_registry.h"
#include "gui/layout/layout_fetch.h"
#include "gui/layout/layout_messages.h"
#include "gui/layout/layout_path.h"
#include "gui/layout/xml_layout_state.h"
#include "util/co/event_queue.h"
#include "util/error.h"
#include "util/str/string_util.h"

namespace gui {

namespace {

// Includes nested deeper than this are refused: no real screen comes near it, and it bounds
// the recursion whatever the paths look like.
constexpr int MaxIncludeDepth = 32;

}  // namespace

XmlLayout::XmlLayout() : state_(std::make_unique<State>()) {
    state_->deferred = std::make_shared<CallbackQueue>();
}

XmlLayout::~XmlLayout() = default;
XmlLayout::XmlLayout(XmlLayout&&) noexcept = default;
XmlLayout& XmlLayout::operator=(XmlLayout&&) noexcept = default;

void XmlLayout::setDefaultPtSize(u32 ptSize) { state_->defaultPtSize = ptSize; }
std::optional<u32> XmlLayout::defaultPtSize() const { return state_->defaultPtSize; }
void XmlLayout::setConditions(std::vector<std::string> conditions) { state_->conditions = std::move(conditions); }
const std::string& XmlLayout::path() const { return state_->path; }

// ---- loading ----

void XmlLayout::load(const Shared<Widget>& parent, std::string_view path, XmlLayout* enclosing) {
    loadFile(parent, path, enclosing);
}

void XmlLayout::loadFile(const Shared<Widget>& parent, std::string_view path, XmlLayout* enclosing) {
    state_->path = std::string(path);
    state_->enclosing = enclosing;

    const std::string normalised = normaliseLayoutPath(path);
    int depth = 0;
    for (const XmlLayout* outer = enclosing; outer; outer = outer->state_->enclosing) {
        if (normaliseLayoutPath(outer->state_->path) == normalised) throwErrorText("XML include cycle. Path: {}", path);
        if (++depth >= MaxIncludeDepth) throwErrorText("XML includes nested too deeply. Path: {}", path);
    }

    const Root* r = parent ? parent->root.get() : nullptr;
    std::optional<std::string> content = r ? r->readResource(path) : std::nullopt;
    if (!content) throwErrorText("XML layout cannot be loaded. Path: {}", path);
    parse(parent, *content, enclosing);
}

void XmlLayout::parse(const Shared<Widget>& parent, std::string_view text, XmlLayout* enclosing) {
    State& s = *state_;
    s.root = parent;
    if (enclosing) {
        s.ids = enclosing->state_->ids;
        s.params = enclosing->state_->params;
        s.enclosing = enclosing;
    } else {
        s.ids = std::make_shared<LayoutIdTable>();
        s.params = std::make_shared<LayoutParamsTable>();
    }

    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS)
        throwErrorText("XML parse error: {}", document.ErrorStr());
    const tinyxml2::XMLElement* layout = document.FirstChildElement("layout");
    if (!layout) throwRuntimeError("XML <layout> not found");

    createChildren(parent, XmlNode(layout));
    runDeferredActions();
}

// ---- passes ----

void XmlLayout::createChildren(const Shared<Widget>& container, XmlNode element) {
    for (const XmlNode& child : element.children()) createChildElement(container, child);
}

void XmlLayout::createChildElement(const Shared<Widget>& container, XmlNode element) {
    const std::string_view name = element.name();
    if (name == "params")
        storeParams(element);
    else if (name == "include")
        include(container, element);
    else
        createElement(container, element);
}

Shared<Widget> XmlLayout::createElement(const Shared<Widget>& container, XmlNode element) {
    if (!element) return nullptr;
    // The kind's attribute table goes with the builder: its factory applies attributes through it.
    ElementKind* kind = ElementRegistry::global().kind(element.name());
    if (!kind) {
        warnUnknownElement(element.name());
        return nullptr;
    }
    ElementBuilder builder(*this, container, element, kind->attributes);
    return kind->factory(builder);
}

void XmlLayout::applyAttributes(XmlNode element, AttributeHandler handler) {
    const std::vector<XmlAttribute> attributes = element.attributes();
    for (const XmlAttribute& attribute : attributes) {
        if (attribute.name != "params") handler(attribute.name, attribute.value);
    }

    const auto sets = std::find_if(attributes.begin(), attributes.end(),
                                   [](const XmlAttribute& attribute) { return attribute.name == "params"; });
    if (sets == attributes.end() || !state_->params) return;
    for (const std::string& setName : str::split(sets->value, ' ')) {
        const auto found = state_->params->find(setName);
        if (found == state_->params->end()) continue;
        // A copy: a handler must not see the set change under it.
        const LayoutParamSet pairs = found->second;
        for (const auto& [name, value] : pairs) handler(name, value);
    }
}

void XmlLayout::storeParams(XmlNode element) {
    if (!state_->params) state_->params = std::make_shared<LayoutParamsTable>();
    std::string key;
    LayoutParamSet pairs;
    bool named = false;
    for (const XmlAttribute& attribute : element.attributes()) {
        if (attribute.name == "name" && !named) {
            key = attribute.value;
            named = true;
        } else {
            pairs.emplace_back(attribute.name, attribute.value);
        }
    }
    (*state_->params)[std::move(key)] = std::move(pairs);
}

void XmlLayout::include(const Shared<Widget>& container, XmlNode element) {
    const std::vector<std::string>& conditions = state_->conditions;
    const std::vector<XmlAttribute> attributes = element.attributes();
    bool wanted = conditions.empty();
    for (const XmlAttribute& attribute : attributes) {
        if (attribute.name == "if")
            wanted = std::find(conditions.begin(), conditions.end(), attribute.value) != conditions.end();
    }
    if (!wanted) return;
    for (const XmlAttribute& attribute : attributes) {
        if (attribute.name != "src") continue;
        XmlLayout included;
        included.loadFile(container, includedLayoutPath(state_->path, attribute.value), this);
    }
}

// ---- ids and deferred actions ----

void XmlLayout::registerId(std::string_view id, const Shared<Widget>& widget) {
    if (!state_->ids) state_->ids = std::make_shared<LayoutIdTable>();
    LayoutIdTable& ids = *state_->ids;
    auto found = ids.find(id);
    if (found != ids.end()) {
        warnDuplicateId(id);
        found->second = widget;
    } else {
        ids.emplace(std::string(id), widget);
    }
}

void XmlLayout::deferAction(Func<void()> action) { state_->deferred->post(std::move(action)); }

void XmlLayout::runDeferredActions() {
    // process(n) takes up to n + 1 actions; exactly the ones queued now may run (and those they
    // queue, within that count).
    const std::size_t queued = std::min<std::size_t>(state_->deferred->size(), 0xffffffffu);
    if (queued > 0) state_->deferred->process(static_cast<u32>(queued - 1));
}

// ---- lookups ----

namespace {

Shared<Widget> findById(const XmlLayout::State& state, std::string_view id) {
    if (!state.ids) return nullptr;
    const auto found = state.ids->find(id);
    return found == state.ids->end() ? nullptr : found->second.lock();
}

}  // namespace

Shared<Widget> XmlLayout::getElementById(std::string_view id) const {
    reportLayoutFetch(state_->path, id, std::nullopt);
    return findById(*state_, id);
}

Shared<Widget> XmlLayout::getElement(std::string_view id, WidgetType type) const {
    reportLayoutFetch(state_->path, id, type);
    Shared<Widget> widget = findById(*state_, id);
    if (widget && widget->getType() == type) return widget;
    return nullptr;
}

void XmlLayout::throwCannotFetchElement(std::string_view id) { throwErrorText("Cannot fetch element {}", id); }

XmlLayout loadLayout(Widget& parent, std::string_view path) {
    Shared<Widget> parentRef = parent.shared_from_this();
    XmlLayout layout;
    layout.loadFile(parentRef, path, nullptr);
    return layout;
}

}  // namespace gui

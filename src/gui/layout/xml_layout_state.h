#pragma once
// The private state of a gui::XmlLayout. Included only by the loader's own sources.

#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "gui/layout/xml_layout.h"
#include "gui/root.h"

namespace gui {

// Hashes std::string and std::string_view alike, so lookups by view need no copy.
struct LayoutNameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

using LayoutIdTable = std::unordered_map<std::string, Weak<Widget>, LayoutNameHash, std::equal_to<>>;
using LayoutParamSet = std::vector<std::pair<std::string, std::string>>;
using LayoutParamsTable = std::unordered_map<std::string, LayoutParamSet, LayoutNameHash, std::equal_to<>>;

struct XmlLayout::State {
    Weak<Widget> root;
    std::string path;
    // Shared with the layouts of included files; absent before loading.
    Shared<LayoutIdTable> ids;
    Shared<LayoutParamsTable> params;
    std::optional<u32> defaultPtSize;
    std::vector<std::string> conditions;
    // The layout whose include loads this one: the chain that include cycles are checked on.
    const XmlLayout* enclosing = nullptr;
    // Work queued by attribute handlers until the end of the file; what is still queued when the
    // layout dies is dropped unrun.
    Shared<CallbackQueue> deferred;
    // The size rule the layout gave a widget: a "parent" hook (installed at once) or a pending
    // "~id" copy (installed at the end of the file). A later size attribute switches it off.
    struct SizeRule {
        Shared<bool> active;
        bool hookInstalled = false;
    };
    std::map<Weak<Widget>, SizeRule, std::owner_less<>> sizeRules;
};

}  // namespace gui

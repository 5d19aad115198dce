// The theme colours: loading "gui/color_themes/default.json" and the lookups by name.

#include <vector>

#include "gui/color_text.h"
#include "gui/root.h"
#include "gui/root_state.h"
#include "util/json/json.h"
#include "util/log.h"

namespace gui {

namespace {

constexpr std::string_view kThemePath = "gui/color_themes/default.json";

const std::string* stringOf(const ojson::Value& value) {
    const ojson::String* text = value.asString();
    return text ? &text->payload() : nullptr;
}

}  // namespace

bool Root::addThemeColor(std::string_view name, const ojson::Value& value) {
    const std::string* text = stringOf(value);
    if (!text) return false;
    const Optional<Vec4f> color = colorFromText(this, *text);
    if (!color) return false;
    state->colors.insert_or_assign(std::string(name), *color);
    return true;
}

void Root::loadTheme() {
    const std::optional<std::string> content = state->readResource(kThemePath);
    if (!content) return;
    ojson::ValuePtr document = ojson::parse(*content);
    if (!document) return;
    ojson::Object* object = document->asObject();
    if (!object) return;

    // Literal colours first. A "~" reference may name a colour whose key sorts after its own,
    // or another reference: those are resolved in rounds until a round makes no progress.
    struct Reference {
        std::string name;
        const ojson::Value* value;
        std::string target;
    };
    std::vector<Reference> references;
    for (const ojson::Member& member : *object) {
        const std::string* text = stringOf(*member.value);
        if (text && !text->empty() && text->front() == '~')
            references.push_back({member.key, member.value.get(), text->substr(1)});
        else
            addThemeColor(member.key, *member.value);
    }

    bool progress = true;
    while (progress && !references.empty()) {
        progress = false;
        for (auto it = references.begin(); it != references.end();) {
            if (state->colors.contains(it->target)) {
                addThemeColor(it->name, *it->value);
                it = references.erase(it);
                progress = true;
            } else {
                ++it;
            }
        }
    }
    // Undefined names and cycles: the lookup's warning, once per member, and the member is
    // skipped.
    for (const Reference& reference : references) {
        Vec4f unused;
        findColor(reference.target, unused);
    }
}

bool Root::findColor(std::string_view name, Vec4f& out) const {
    const auto it = state->colors.find(name);
    if (it == state->colors.end()) {
        log::write(log::Warn, "Requested invalid color name: {}", name);
        return false;
    }
    out = it->second;
    return true;
}

Vec4f Root::getColor(std::string_view name) const {
    Vec4f color{};
    findColor(name, color);
    return color;
}

bool Root::hasLightText() const {
    const auto it = state->colors.find(std::string_view("text"));
    return it != state->colors.end() && it->second.x > 0.5f;
}

}  // namespace gui

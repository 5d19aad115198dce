#include "app/services/news_content.h"

#include <fmt/format.h>
#include <tinyxml2.h>

#include "app/services/news_requests.h"

namespace news {

namespace {

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// Attributes whose value names a picture, a font or another file.
bool namesAFile(std::string_view attribute) {
    return attribute == "src" || contains(attribute, "icon") || contains(attribute, "image") ||
           contains(attribute, "path") || contains(attribute, "file") || contains(attribute, "font");
}

// A web picture, or a plain path inside the resource archive: relative, without parent steps,
// back slashes or a scheme.
bool allowedReference(std::string_view value) {
    if (value.starts_with("https://")) return true;
    if (value.starts_with('/') || value.starts_with('~')) return false;
    if (contains(value, "..") || contains(value, "\\") || contains(value, ":")) return false;
    return true;
}

Optional<std::string> refusedElement(const tinyxml2::XMLElement& element, int depth) {
    // Deep nesting would only serve to exhaust the builder's stack.
    if (depth > 64) return std::string("News content nested too deeply");
    const std::string_view name = element.Name();
    if (name == "include") return std::string("News content may not include other layouts");
    for (const tinyxml2::XMLAttribute* a = element.FirstAttribute(); a; a = a->Next()) {
        if (namesAFile(a->Name()) && !allowedReference(a->Value())) {
            return fmt::format("News content may not refer to \"{}\"", a->Value());
        }
    }
    for (const tinyxml2::XMLElement* child = element.FirstChildElement(); child; child = child->NextSiblingElement()) {
        if (Optional<std::string> refused = refusedElement(*child, depth + 1)) return refused;
    }
    return {};
}

}  // namespace

Optional<std::string> refusedContent(std::string_view layoutText) {
    if (layoutText.size() > kMaxContentBytes) return fmt::format("News content too large ({} bytes)", layoutText.size());
    tinyxml2::XMLDocument document;
    // A page that does not parse is left to the layout parser, whose message names the fault.
    if (document.Parse(layoutText.data(), layoutText.size()) != tinyxml2::XML_SUCCESS) return {};
    for (const tinyxml2::XMLElement* element = document.FirstChildElement(); element;
         element = element->NextSiblingElement()) {
        if (Optional<std::string> refused = refusedElement(*element, 0)) return refused;
    }
    return {};
}

}  // namespace news

#include <cmath>

#include <tinyxml2.h>

#include "util/error.h"
#include "util/str/string_util.h"
#include "util/str/utf.h"
#include "workspace/tagging_xml/xml_readers.h"

namespace tagging_xml {

namespace {

// tinyxml2 expands no declared entity, and no tagging file declares one: a DOCTYPE with an
// internal subset is only ever an attempt at entity expansion, so it is refused outright.
bool hasInternalSubset(std::string_view text) {
    std::size_t start = text.find("<!DOCTYPE");
    while (start != std::string_view::npos) {
        const std::size_t end = text.find('>', start);
        const std::size_t bracket = text.find('[', start);
        if (bracket != std::string_view::npos && (end == std::string_view::npos || bracket < end)) return true;
        start = text.find("<!DOCTYPE", start + 1);
    }
    return false;
}

}  // namespace

void throwInvalidXmlFile() { throwRuntimeError("Invalid or unsupported XML file"); }

void throwKeyNotFound(std::string_view elementName) { throwErrorText("Key {} not found", elementName); }

void loadXmlDocument(const void* bytes, std::size_t size, tinyxml2::XMLDocument& document) {
    Optional<std::string> text = str::decodeText(bytes, size);
    if (!text) throwInvalidXmlFile();
    if (hasInternalSubset(*text)) throwInvalidXmlFile();
    if (document.Parse(text->data(), text->size()) != tinyxml2::XML_SUCCESS)
        throwErrorText("XML parse error: {}", document.ErrorStr());
}

Optional<std::string> childText(const tinyxml2::XMLElement& parent, const char* name) {
    const tinyxml2::XMLElement* child = parent.FirstChildElement(name);
    if (!child) return {};
    const char* text = child->GetText();
    return std::string(text ? text : "");
}

Optional<float> childFloat(const tinyxml2::XMLElement& parent, const char* name) {
    Optional<std::string> text = childText(parent, name);
    if (!text || text->empty()) return {};
    Optional<float> value = str::parseFloat(*text);
    if (!value || !std::isfinite(*value)) return {};
    return value;
}

}  // namespace tagging_xml

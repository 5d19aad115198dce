#pragma once
// The stored forms of an event's location: the JSON object inside tagging documents and the XML
// element of the tagging XML export. The readers fail when a present part has no readable "pos".

#include "workspace/tagging_document/tagging_types.h"

namespace ojson {
class Object;
}
namespace tinyxml2 {
class XMLElement;
}

namespace tagging_data {

void writeLocation(const Location& location, ojson::Object& object);
bool readLocation(const ojson::Object& object, Location& out);

// Children "pitch_view" and "goal_view" of the element the caller provides.
void writeLocationXml(const Location& location, tinyxml2::XMLElement& element);
// "defended" is true exactly for the text "1".
bool readLocationXml(const tinyxml2::XMLElement& element, Location& out);

}  // namespace tagging_data

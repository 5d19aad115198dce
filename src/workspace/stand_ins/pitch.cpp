#include "workspace/stand_ins/pitch.h"

#include "util/json/json.h"

namespace visual {

void Pitch::readJson(const ojson::Object& object) {
    ojson::Object rest;
    rest.parse(object.write());
    if (const ojson::String* text = rest.tryGetString("name")) name = text->payload();
    for (std::string_view key : {"name", "type", "version"}) rest.set(key, nullptr);
    members_.read(rest);
}

void Pitch::toJson(ojson::Object& object, bool withHeader) const {
    if (withHeader) {
        object.setString("type", "pitch");
        object.setInt32("version", 1);
    }
    members_.write(object);
    object.setString("name", name);
}

}  // namespace visual

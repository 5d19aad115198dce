#pragma once
// Stand-in for the pitch definition of the 3D models and pitches subsystem, which is not built
// yet: the pitch's name and every other member of its JSON document kept as read, so that the
// workspace's pitch store can save and reload a pitch without losing what the later subsystem
// put into it.

#include <string>

#include "workspace/stand_ins/json_document.h"

namespace ojson {
class Object;
}

namespace visual {

class Pitch {
public:
    std::string name;

    // Takes "name" and keeps the other members except the header ("type", "version").
    void readJson(const ojson::Object& object);
    // With the header first "type": "pitch" and "version": 1; then "name" and the kept members.
    void toJson(ojson::Object& object, bool withHeader) const;

private:
    stand_ins::JsonDocument members_;
};

}  // namespace visual

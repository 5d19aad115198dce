#include <cstring>

#include <tinyxml2.h>

#include "workspace/tagging_document/json_text_values.h"
#include "workspace/tagging_document/location_io.h"

namespace tagging_data {

namespace {

void addTextChild(tinyxml2::XMLElement& parent, const char* name, const std::string& text) {
    tinyxml2::XMLElement* child = parent.InsertNewChildElement(name);
    child->SetText(text.c_str());
}

const char* childText(const tinyxml2::XMLElement& parent, const char* name) {
    const tinyxml2::XMLElement* child = parent.FirstChildElement(name);
    return child ? child->GetText() : nullptr;
}

bool readXmlVec2(const tinyxml2::XMLElement& parent, const char* name, GenericVec::Vec2<float>& out) {
    const char* text = childText(parent, name);
    return text && scanFiniteVec2(text, out);
}

}  // namespace

void writeLocationXml(const Location& location, tinyxml2::XMLElement& element) {
    if (location.pitchView) {
        tinyxml2::XMLElement& pitch = *element.InsertNewChildElement("pitch_view");
        addTextChild(pitch, "pos", formatVec2(location.pitchView->pos));
        if (location.pitchView->target) addTextChild(pitch, "target", formatVec2(*location.pitchView->target));
        addTextChild(pitch, "icon_name", std::string(locationIconName(location.pitchView->icon)));
    }
    if (location.goalView) {
        tinyxml2::XMLElement& goal = *element.InsertNewChildElement("goal_view");
        addTextChild(goal, "pos", formatVec2(location.goalView->pos));
        addTextChild(goal, "defended", location.goalView->defended ? "1" : "0");
    }
}

bool readLocationXml(const tinyxml2::XMLElement& element, Location& out) {
    Location read;
    if (const tinyxml2::XMLElement* pitch = element.FirstChildElement("pitch_view")) {
        PitchLocation& view = read.pitchView.emplace();
        if (!readXmlVec2(*pitch, "pos", view.pos)) return false;
        GenericVec::Vec2<float> target;
        if (readXmlVec2(*pitch, "target", target)) view.target = target;
        if (const char* name = childText(*pitch, "icon_name"))
            if (auto icon = locationIconFromName(name)) view.icon = *icon;
    }
    if (const tinyxml2::XMLElement* goal = element.FirstChildElement("goal_view")) {
        GoalLocation& view = read.goalView.emplace();
        if (!readXmlVec2(*goal, "pos", view.pos)) return false;
        const char* defended = childText(*goal, "defended");
        view.defended = defended && std::strcmp(defended, "1") == 0;
    }
    out = std::move(read);
    return true;
}

}  // namespace tagging_data

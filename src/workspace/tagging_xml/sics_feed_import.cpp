// The SICS feed reader: minute and second times, metre positions on the import's pitch.

#include <cmath>
#include <set>

#include <tinyxml2.h>

#include "util/str/scan.h"
#include "util/str/string_util.h"
#include "workspace/tagging_xml/xml_readers.h"

namespace tagging_xml {

namespace {

Optional<ImportedPlayer> readSicsPlayer(const tinyxml2::XMLElement* element) {
    if (!element) return {};
    Optional<std::string> first = childText(*element, "firstName");
    Optional<std::string> last = childText(*element, "lastName");
    if (!first || !last) return {};
    return ImportedPlayer{fmt::format("{} {}", *first, *last), *first, *last};
}

Optional<std::pair<float, float>> readSicsPoint(const tinyxml2::XMLElement& event, const char* name) {
    Optional<std::string> text = childText(event, name);
    if (!text) return {};
    float x = 0.0f, y = 0.0f;
    if (str::scan(*text, "%g;%g", &x, &y) != 2 || !std::isfinite(x) || !std::isfinite(y)) return {};
    return std::pair{x, y};
}

void readSicsEvent(ReaderRun& run, const tinyxml2::XMLElement& event) {
    const tinyxml2::XMLElement* inner = event.FirstChildElement("event");
    const Optional<float> startMinute = childFloat(event, "startMinute");
    const Optional<float> startSecond = childFloat(event, "startSecond");
    const Optional<float> endMinute = childFloat(event, "endMinute");
    const Optional<float> endSecond = childFloat(event, "endSecond");
    if (!inner || !startMinute || !startSecond || !endMinute || !endSecond) return run.skip();
    const float timeStart = *startMinute * 60.0f + *startSecond;
    const float timeEnd = *endMinute * 60.0f + *endSecond;
    if (!std::isfinite(timeStart) || !std::isfinite(timeEnd)) return run.skip();

    std::string teamName;
    if (const tinyxml2::XMLElement* team = event.FirstChildElement("team"))
        teamName = str::trim(childText(*team, "name").value_or(""));
    std::set<std::string> notes;
    if (const tinyxml2::XMLElement* tags = event.FirstChildElement("tags")) {
        for (const tinyxml2::XMLElement* tag = tags->FirstChildElement("tag"); tag;
             tag = tag->NextSiblingElement("tag"))
            if (Optional<std::string> note = childText(*tag, "description")) notes.insert(str::trim(*note));
    }
    Optional<std::string> description = childText(*inner, "description");
    if (!description) return run.skip();
    const std::string tagName = str::trim(str::collapseSpaces(*description));

    ImportedPlayers players;
    for (const char* role : {"playerFrom", "playerTo"})
        if (Optional<ImportedPlayer> player = readSicsPlayer(event.FirstChildElement(role)))
            players.emplace(player->name, *player);
    if (!run.accept(players, tagName, teamName)) return;

    ImportedInstance instance;
    instance.tagName = tagName;
    instance.teamName = teamName;
    instance.players = std::move(players);
    for (const std::string& note : notes) {
        if (!instance.comment.empty()) instance.comment += ' ';
        instance.comment += note;
    }
    const float width = run.params.pitchWidth;
    const float height = run.params.pitchHeight;
    if (auto start = readSicsPoint(event, "startPoint")) {
        tagging_data::PitchLocation pitch;
        pitch.pos = {start->first / width * (width / height), start->second / height};
        if (auto end = readSicsPoint(event, "endPoint"))
            pitch.target = GenericVec::Vec2<float>{end->first / width * (width / height), end->second / height};
        pitch.icon = tagging_data::LocationIcon::circle_outline;
        instance.location = tagging_data::Location{pitch, {}};
    }
    instance.timeStart = timeStart;
    instance.timeEnd = timeEnd;
    run.add(instance);
}

}  // namespace

void parseSicsFeedXml(ReaderRun& run, const void* bytes, std::size_t size) {
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    loadXmlDocument(bytes, size, document);
    const tinyxml2::XMLElement* feed = document.FirstChildElement("SicsFeed");
    if (!feed) throwKeyNotFound("SicsFeed");
    if (!feed->FirstChildElement("matchData")) throwKeyNotFound("matchData");
    for (const tinyxml2::XMLElement* event = feed->FirstChildElement("event"); event;
         event = event->NextSiblingElement("event"))
        readSicsEvent(run, *event);
}

}  // namespace tagging_xml

// The events XML reader: millisecond time stamps, one player and a position in centimetres.

#include <cmath>

#include <tinyxml2.h>

#include "util/str/string_util.h"
#include "workspace/tagging_xml/xml_readers.h"

namespace tagging_xml {

namespace {

void readTimedEvent(ReaderRun& run, const tinyxml2::XMLElement& event) {
    Optional<std::string> timestamp = childText(event, "timestamp");
    Optional<std::string> type = childText(event, "type");
    Optional<std::string> playerText = childText(event, "player");
    const tinyxml2::XMLElement* location = event.FirstChildElement("location");
    if (!timestamp || timestamp->empty() || !type || type->empty() || !playerText || playerText->empty() || !location)
        return run.skip();
    const Optional<float> x = childFloat(*location, "x");
    const Optional<float> y = childFloat(*location, "y");
    const Optional<int> milliseconds = str::parseInt(*timestamp);
    if (!x || !y || !milliseconds) return run.skip();

    ImportedPlayers players;
    ImportedPlayer player = splitPlayerName(*playerText);
    players.emplace(player.name, player);
    if (!run.accept(players, *type, "")) return;

    ImportedInstance instance;
    instance.tagName = *type;
    instance.players = std::move(players);
    const float width = run.params.pitchWidth;
    const float height = run.params.pitchHeight;
    tagging_data::PitchLocation pitch;
    pitch.pos = {*x / 100.0f / width * (width / height), *y / 100.0f / height};
    pitch.icon = tagging_data::LocationIcon::circle_outline;
    instance.location = tagging_data::Location{pitch, {}};
    instance.timeStart = static_cast<float>(*milliseconds) / 1000.0f;
    instance.timeEnd = instance.timeStart + 2.0f;
    run.add(instance);
}

}  // namespace

void parseEventsXml(ReaderRun& run, const void* bytes, std::size_t size) {
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    loadXmlDocument(bytes, size, document);
    const tinyxml2::XMLElement* events = document.FirstChildElement("events");
    if (!events) throwInvalidXmlFile();
    for (const tinyxml2::XMLElement* event = events->FirstChildElement("event"); event;
         event = event->NextSiblingElement("event"))
        readTimedEvent(run, *event);
}

}  // namespace tagging_xml

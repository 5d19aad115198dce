// The instances XML reader: this program's export and the same shape from other tools, each
// tool's habits selected by the import's variant number.

#include <array>
#include <map>

#include <tinyxml2.h>

#include "util/str/string_util.h"
#include "workspace/players.h"
#include "workspace/tagging_document/location_io.h"
#include "workspace/tagging_xml/xml_readers.h"
#include "workspace/teams.h"

namespace tagging_xml {

namespace {

enum class InstancesVariant : i32 {
    orvanta = 0,
    statsbomb = 1,
    sportscode = 2,
    wyscout = 3,
    playmaker = 4,
    metrica = 5,
    nacsport = 6,
    statsPerform = 7,
    angles = 8,
};

// Unknown numbers behave like the tools that name the event in the first label.
InstancesVariant variantOf(const Optional<i32>& number) {
    if (!number) return InstancesVariant::sportscode;
    if (*number < 0 || *number > 8) return InstancesVariant::statsbomb;
    return static_cast<InstancesVariant>(*number);
}

bool fallsBackToFirstLabel(InstancesVariant variant) {
    return variant != InstancesVariant::sportscode && variant != InstancesVariant::metrica &&
           variant != InstancesVariant::nacsport;
}

bool takesCodeAsPlayer(InstancesVariant variant) {
    return fallsBackToFirstLabel(variant) && variant != InstancesVariant::orvanta;
}

struct InstanceLabel {
    std::string group;
    std::string text;
};

using RowColors = std::map<std::string, std::array<float, 3>>;

Optional<std::string> findLabelText(const std::vector<InstanceLabel>& labels, std::string_view name) {
    for (const InstanceLabel& label : labels)
        if (equalsCaseless(label.group, name)) return label.text;
    return {};
}

std::vector<std::string> findLabelTexts(const std::vector<InstanceLabel>& labels, std::string_view name) {
    std::vector<std::string> texts;
    for (const InstanceLabel& label : labels)
        if (equalsCaseless(label.group, name)) texts.push_back(label.text);
    return texts;
}

bool isReservedGroup(const std::string& group) {
    return group == "Player" || group == "Team" || group == "Event" || group == "Label" || group == "Comment";
}

float rowComponent(const tinyxml2::XMLElement& row, const char* name) {
    unsigned value = 65535;
    if (row.FirstChildElement(name)->QueryUnsignedText(&value) != tinyxml2::XML_SUCCESS) value = 65535;
    return static_cast<float>(value) / 65535.0f;
}

RowColors readRowColors(const tinyxml2::XMLElement& file) {
    RowColors colors;
    const tinyxml2::XMLElement* rows = file.FirstChildElement("ROWS");
    if (!rows) return colors;
    for (const tinyxml2::XMLElement* row = rows->FirstChildElement("row"); row; row = row->NextSiblingElement("row")) {
        const tinyxml2::XMLElement* code = row->FirstChildElement("code");
        if (!code || !code->GetText() || !row->FirstChildElement("R") || !row->FirstChildElement("G") ||
            !row->FirstChildElement("B"))
            continue;
        colors[code->GetText()] = {rowComponent(*row, "R"), rowComponent(*row, "G"), rowComponent(*row, "B")};
    }
    return colors;
}

struct InstanceParseState {
    InstanceParseState(Workspace& workspaceIn, const tinyxml2::XMLElement& elementIn, InstancesVariant variantIn)
        : workspace(workspaceIn), element(elementIn), variant(variantIn) {}

    Workspace& workspace;
    const tinyxml2::XMLElement& element;
    InstancesVariant variant;
    std::vector<InstanceLabel> labels;
    std::vector<std::string> playerTexts;
    std::vector<ImportedLabel> labelEntries;
    std::string teamName;
    bool teamFromCode = false;
    bool eventFromCode = false;
    std::string eventName;
    std::string comment;
    Optional<tagging_data::Location> location;
    ImportedPlayers players;
    bool codeSplit = false;

    void readLabels() {
        for (const tinyxml2::XMLElement* label = element.FirstChildElement("label"); label;
             label = label->NextSiblingElement("label")) {
            std::string text = str::trim(childText(*label, "text").value_or(""));
            if (text.empty()) continue;
            labels.push_back({str::trim(childText(*label, "group").value_or("")), std::move(text)});
        }
    }

    void takeFromWyScoutCode(const std::string& code) {
        if (!code.empty() && code.front() == '(') {
            const std::size_t close = code.find(')');
            if (close != std::string::npos && close + 2 <= code.size())
                playerTexts.push_back(str::trim(code.substr(close + 2)));
            return;
        }
        const std::size_t dash = code.find('-');
        if (dash != std::string::npos)
            teamName = str::trim(dash == 0 ? code : code.substr(0, dash - 1));
        else
            teamName = str::trim(code);
        teamFromCode = true;
    }

    void applyVariantRules(const std::string& code) {
        if (variant == InstancesVariant::nacsport && teamName.empty() && !labels.empty())
            teamName = str::trim(labels.back().text);
        if (takesCodeAsPlayer(variant) && playerTexts.empty() && !teamFromCode && !eventFromCode)
            playerTexts.push_back(str::trim(code));
        for (const std::string& text : playerTexts) {
            ImportedPlayer player = splitPlayerName(text);
            players.emplace(player.name, player);
        }
        codeSplit = teamFromCode;
        if (variant != InstancesVariant::sportscode) return;
        const std::size_t dash = code.find('-');
        if (dash != std::string::npos && dash + 2 <= code.size()) {
            teamName = dash == 0 ? code : code.substr(0, dash - 1);
            eventName = code.substr(dash + 2);
            codeSplit = true;
        }
        for (const InstanceLabel& label : labels) {
            if (label.group.empty() || label.group[0] < '0' || label.group[0] > '9') continue;
            const std::size_t groupDash = label.group.find('-');
            std::string derived;
            if (groupDash == std::string::npos)
                derived = label.group.substr(1);
            else if (groupDash + 1 < label.group.size())
                derived = label.group.substr(std::min(groupDash + 2, label.group.size()));
            else
                continue;
            if (derived == "Players") players.emplace(label.text, ImportedPlayer{label.text, "", label.text});
        }
    }

    void teamFromWorkspacePlayers() {
        for (const auto& [name, player] : players) {
            auto found = workspace::playerFindByName(workspace, name);
            if (found.empty()) continue;
            auto data = workspace::playerGetByUuid(workspace, found.front().second);
            if (!data || data->team_uuid.isNull()) continue;
            auto team = workspace::teamGetByUuid(workspace, data->team_uuid);
            if (!team) continue;
            teamName = team->name;
            return;
        }
    }
};

void readInstance(ReaderRun& run, const tinyxml2::XMLElement& element, InstancesVariant variant,
                  const RowColors& rowColors) {
    const tinyxml2::XMLElement* codeElement = element.FirstChildElement("code");
    if (!codeElement || !codeElement->GetText()) return run.skip();
    const std::string code = codeElement->GetText();
    if (code == "Game Time" || code == "Periods") return run.skip();
    const Optional<float> start = childFloat(element, "start");
    const Optional<float> end = childFloat(element, "end");
    if (!start || !end) return run.skip();

    InstanceParseState state(run.workspace, element, variant);
    state.readLabels();
    if (findLabelText(state.labels, "Offset")) return run.skip();
    for (const std::string& text : findLabelTexts(state.labels, "Player")) state.playerTexts.push_back(str::trim(text));
    for (const std::string& text : findLabelTexts(state.labels, "Label"))
        state.labelEntries.push_back({str::trim(text), ""});
    if (variant == InstancesVariant::wyscout) state.takeFromWyScoutCode(code);

    if (Optional<std::string> event = findLabelText(state.labels, "Event")) {
        state.eventName = str::trim(*event);
    } else if (!state.labels.empty() && fallsBackToFirstLabel(variant)) {
        state.eventName = str::trim(state.labels.front().text);
    } else {
        state.eventName = str::trim(code);
        state.eventFromCode = true;
    }
    if (Optional<std::string> comment = findLabelText(state.labels, "Comment")) state.comment = str::trim(*comment);
    if (const tinyxml2::XMLElement* locationElement = element.FirstChildElement("location")) {
        tagging_data::Location location;
        if (tagging_data::readLocationXml(*locationElement, location)) state.location = location;
    }
    if (state.eventName.empty()) return run.skip();
    if (state.teamName.empty()) {
        if (Optional<std::string> team = findLabelText(state.labels, "Team")) state.teamName = str::trim(*team);
    }
    state.applyVariantRules(code);
    if (state.teamName.empty() && !state.players.empty()) state.teamFromWorkspacePlayers();
    for (const InstanceLabel& label : state.labels)
        if (!label.group.empty() && !isReservedGroup(label.group))
            state.labelEntries.push_back({label.group, label.text});

    if (!run.accept(state.players, state.eventName, state.teamName)) return;
    ImportedInstance instance;
    instance.tagName = std::move(state.eventName);
    instance.teamName = std::move(state.teamName);
    instance.players = std::move(state.players);
    instance.labels = std::move(state.labelEntries);
    instance.comment = std::move(state.comment);
    instance.location = state.location;
    instance.timeStart = *start;
    instance.timeEnd = *end;
    if (!state.codeSplit) {
        if (auto row = rowColors.find(code); row != rowColors.end())
            for (int i = 0; i < 3; ++i) instance.color[i] = row->second[i];
    }
    run.add(instance);
}

}  // namespace

void parseInstancesXml(ReaderRun& run, const void* bytes, std::size_t size) {
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    loadXmlDocument(bytes, size, document);
    const tinyxml2::XMLElement* file = document.FirstChildElement("file");
    if (!file) throwInvalidXmlFile();
    const tinyxml2::XMLElement* instances = file->FirstChildElement("ALL_INSTANCES");
    if (!instances) throwInvalidXmlFile();
    const RowColors rowColors = readRowColors(*file);
    const InstancesVariant variant = variantOf(run.params.variant);
    for (const tinyxml2::XMLElement* element = instances->FirstChildElement("instance"); element;
         element = element->NextSiblingElement("instance"))
        readInstance(run, *element, variant, rowColors);
}

}  // namespace tagging_xml

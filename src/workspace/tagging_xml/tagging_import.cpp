#include "workspace/tagging_xml/tagging_import.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <unordered_map>
#include <utility>

#include "util/error.h"
#include "util/fs/file.h"
#include "util/str/string_util.h"
#include "util/str/utf8_case.h"
#include "workspace/host.h"
#include "workspace/labels.h"
#include "workspace/players.h"
#include "workspace/tagging_document/tagging_data.h"
#include "workspace/tagging_xml/xml_readers.h"
#include "workspace/tags.h"
#include "workspace/teams.h"
#include "workspace/transaction.h"
#include "workspace/workspace.h"

namespace tagging_xml {

namespace {

// What one atomic run found or created by name: within its savepoint only the run writes these
// tables, so each name is looked up once instead of once per instance.
struct ImportSession {
    std::unordered_map<std::string, Uuid> tags;
    std::unordered_map<std::string, Uuid> teams;
    std::unordered_map<std::string, Uuid> players;
    std::unordered_map<std::string, Uuid> labels;
};

ImportSession* activeSession = nullptr;

template <class Find>
Uuid cachedByName(std::unordered_map<std::string, Uuid> ImportSession::*cache, const std::string& name, Find&& find) {
    if (!activeSession) return find();
    auto& map = activeSession->*cache;
    if (auto it = map.find(name); it != map.end()) return it->second;
    const Uuid uuid = find();
    map.emplace(name, uuid);
    return uuid;
}

Uuid findOrCreateTag(Workspace& workspace, const ImportedInstance& instance) {
    std::vector<TagID> ids = workspace::tagFindByName(workspace, instance.tagName);
    TagID id;
    if (!ids.empty()) {
        id = ids.front();
    } else {
        db::TagData tag;
        tag.name = instance.tagName;
        tag.description = "Imported from XML";
        // A row colour of the file may exceed 1; a tag's colour never does.
        tag.color = {std::clamp(instance.color[0], 0.0f, 1.0f), std::clamp(instance.color[1], 0.0f, 1.0f),
                     std::clamp(instance.color[2], 0.0f, 1.0f)};
        tag.time_before = 5.0f;
        tag.time_after = 10.0f;
        tag.imported = true;
        workspace::tagSave(workspace, tag);
        id = *tag.id;
    }
    auto uuid = workspace::tagUuidFromId(workspace, id);
    if (!uuid) throwRuntimeError("Error not handled");
    return *uuid;
}

Uuid findOrCreateTeam(Workspace& workspace, const std::string& name) {
    std::vector<Uuid> uuids = workspace::teamUuidsByName(workspace, name);
    if (!uuids.empty()) return uuids.front();
    db::TeamData team;
    team.name = name;
    team.creation_date = Date{1970, 1, 1};
    team.imported = true;
    workspace::teamSave(workspace, team);
    return team.uuid;
}

Uuid findOrCreatePlayer(Workspace& workspace, const std::string& fullName, const Uuid& teamUuid) {
    auto found = workspace::playerFindByName(workspace, fullName);
    if (!found.empty()) return found.front().second;
    db::PlayerData player;
    player.name = fullName;
    player.team_uuid = teamUuid;
    player.imported = true;
    workspace::playerSave(workspace, player);
    return player.uuid;
}

Uuid findOrCreateLabel(Workspace& workspace, const std::string& name) {
    auto found = workspace::labelFindByName(workspace, name);
    if (!found.empty()) return found.front().second;
    db::LabelData label;
    label.name = name;
    workspace::labelSave(workspace, label);
    return label.uuid;
}

TaggingImportCounts dispatchReader(Workspace& workspace, const void* bytes, std::size_t size,
                                   const TaggingImportParams& params) {
    ReaderRun run{workspace, params, {}};
    if (params.type == ImportTypeSicsFeed)
        parseSicsFeedXml(run, bytes, size);
    else if (params.type == ImportTypeEvents)
        parseEventsXml(run, bytes, size);
    else
        parseInstancesXml(run, bytes, size);
    return run.counts;
}

}  // namespace

bool TaggingImportFilter::acceptsPlayers(const ImportedPlayers& instancePlayers) const {
    if (!players) return true;
    for (const auto& [name, player] : instancePlayers)
        if (players->contains(name)) return true;
    return false;
}

bool TaggingImportFilter::acceptsTag(const std::string& tagName) const { return !tags || tags->contains(tagName); }

bool TaggingImportFilter::acceptsTeam(const std::string& teamName) const { return !teams || teams->contains(teamName); }

bool TaggingImportFilter::accepts(const ImportedPlayers& instancePlayers, const std::string& tagName,
                                  const std::string& teamName) const {
    return acceptsPlayers(instancePlayers) && acceptsTag(tagName) && acceptsTeam(teamName);
}

bool TaggingImportTarget::acceptAndCollect(const TaggingImportFilter& filter, const ImportedPlayers& instancePlayers,
                                           const std::string& tagName, const std::string& teamName) {
    if (!filter.accepts(instancePlayers, tagName, teamName)) return false;
    collect(instancePlayers, tagName, teamName);
    return true;
}

void TaggingImportTarget::collect(const ImportedPlayers& instancePlayers, const std::string& tagName,
                                  const std::string& teamName) {
    for (const auto& [name, player] : instancePlayers) players.insert(name);
    if (!tagName.empty()) tags.insert(tagName);
    if (!teamName.empty()) teams.insert(teamName);
}

bool ReaderRun::accept(const ImportedPlayers& players, const std::string& tagName, const std::string& teamName) {
    static const TaggingImportFilter everything;
    const TaggingImportFilter& filter = params.filter ? *params.filter : everything;
    bool accepted = params.target ? params.target->acceptAndCollect(filter, players, tagName, teamName)
                                  : filter.accepts(players, tagName, teamName);
    if (!accepted) ++counts.skipped;
    return accepted;
}

void ReaderRun::add(const ImportedInstance& instance) {
    if (params.target) addImportedInstance(workspace, *params.target, instance);
    ++counts.imported;
}

void addImportedInstance(Workspace& workspace, TaggingImportTarget& target, const ImportedInstance& instance) {
    if (!target.tagging) return;
    tagging_data::TagEntity event;
    event.tag = cachedByName(&ImportSession::tags, instance.tagName,
                             [&] { return findOrCreateTag(workspace, instance); });
    const Uuid teamUuid = instance.teamName.empty() ? Uuid{}
                                                    : cachedByName(&ImportSession::teams, instance.teamName, [&] {
                                                          return findOrCreateTeam(workspace, instance.teamName);
                                                      });
    for (const auto& [name, player] : instance.players) {
        const Uuid uuid = cachedByName(&ImportSession::players, str::trim(name),
                                       [&] { return findOrCreatePlayer(workspace, name, teamUuid); });
        tagging_data::addUniqueUuid(event.players, uuid);
    }
    // The document keeps one entry per label, the last value winning, as every other editor does.
    for (const ImportedLabel& label : instance.labels) {
        const Uuid uuid = cachedByName(&ImportSession::labels, label.name,
                                       [&] { return findOrCreateLabel(workspace, label.name); });
        event.setLabel({uuid, label.value});
    }
    event.timeStart = instance.timeStart;
    event.timeEnd = instance.timeEnd;
    event.team = teamUuid;
    if (!instance.comment.empty()) event.commentId = target.tagging->addComment(instance.comment);
    event.location = instance.location;
    target.tagging->addEntity(std::move(event));
}

ImportedPlayer splitPlayerName(std::string_view text) {
    ImportedPlayer player;
    player.name = str::trim(text);
    // Split within the stripped name: a trailing space must not leave the whole name as the first.
    const std::string_view name = player.name;
    const std::size_t space = name.rfind(' ');
    if (space == std::string_view::npos) {
        player.firstName = player.name;
    } else {
        player.firstName = str::trim(name.substr(0, space));
        player.lastName = str::trim(name.substr(space + 1));
    }
    return player;
}

Optional<std::string> lastText(const std::vector<std::string>& texts) {
    if (texts.empty()) return {};
    return texts.back();
}

bool equalsCaseless(std::string_view a, std::string_view b) {
    const std::string left(a), right(b);
    const char* l = left.c_str();
    const char* r = right.c_str();
    for (;;) {
        i32 lc = 0, rc = 0;
        const char* ln = utf8::decodeCodePoint(l, lc);
        const char* rn = utf8::decodeCodePoint(r, rc);
        if (lc == 0 || rc == 0)
            return lc == rc && (l - left.c_str()) == static_cast<std::ptrdiff_t>(left.size()) &&
                   (r - right.c_str()) == static_cast<std::ptrdiff_t>(right.size());
        if (utf8::toLowerCodePoint(lc) != utf8::toLowerCodePoint(rc)) return false;
        l = ln;
        r = rn;
    }
}

TaggingImportCounts importTaggingFile(Workspace& workspace, const void* bytes, std::size_t size,
                                      const TaggingImportParams& params) {
    if (size > MaxImportFileSize) throwRuntimeError("File is too large");
    if (!params.target || !params.target->tagging) return dispatchReader(workspace, bytes, size, params);

    // One savepoint for the whole run: a failure at any event leaves no row and no event behind.
    TaggingImportTarget& target = *params.target;
    const TaggingImportTarget savedTarget = target;
    const db::TaggingData savedTagging = *target.tagging;
    ImportSession session;
    ImportSession* const outer = activeSession;  // a listener may start an import of its own
    activeSession = &session;
    try {
        workspace::AtomicScope scope(workspace);
        TaggingImportCounts counts = dispatchReader(workspace, bytes, size, params);
        scope.release();
        activeSession = outer;
        return counts;
    } catch (...) {
        activeSession = outer;
        db::TaggingData* tagging = target.tagging;
        target = savedTarget;
        *tagging = savedTagging;
        throw;
    }
}

TaggingImportCounts importTaggingFile(Workspace& workspace, std::string_view path, const TaggingImportParams& params) {
    std::error_code error;
    const auto fileSize = std::filesystem::file_size(std::filesystem::path(std::string(path)), error);
    File file;
    if (error || !file.open(path, "rb")) throwRuntimeError(workspace.host().translate("FILE_NOT_FOUND"));
    // Refused before reading, so that a huge file costs no memory.
    if (fileSize > MaxImportFileSize) throwRuntimeError("File is too large");
    bool readError = false;
    auto bytes = file.readAll(&readError);
    if (readError) throwRuntimeError(workspace.host().translate("FILE_NOT_FOUND"));
    return importTaggingFile(workspace, bytes.data(), bytes.size(), params);
}

}  // namespace tagging_xml

#include "program/recent_workspaces.h"

#include <algorithm>
#include <exception>

#include "util/json/json.h"
#include "util/log.h"

namespace {

const Date kUnreadableDate{1970, 1, 1};

void readElement(const ojson::Value& element, std::vector<LastOpenedWorkspace>& entries) {
    if (const ojson::String* path = element.asString()) {
        entries.push_back({path->payload(), std::nullopt});
        return;
    }
    const ojson::Object* object = element.asObject();
    if (!object) return;
    const ojson::String* path = object->tryGetString("path");
    if (!path) return;
    LastOpenedWorkspace entry{path->payload(), std::nullopt};
    if (const ojson::String* lastUsed = object->tryGetString("last_used")) {
        Date date = kUnreadableDate;
        Date::parse(lastUsed->payload(), date);
        entry.last_used = date;
    }
    entries.push_back(std::move(entry));
}

}  // namespace

std::vector<LastOpenedWorkspace> parseLastOpenedWorkspaces(std::string_view text) {
    std::vector<LastOpenedWorkspace> entries;
    try {
        ojson::ValuePtr root = ojson::parse(text);
        const ojson::Array* array = root ? root->asArray() : nullptr;
        if (!array) return {};
        for (const ojson::ValuePtr& element : array->payload()) {
            if (element) readElement(*element, entries);
        }
    } catch (const std::exception& e) {
        log::write(log::Warn, "Unreadable list of last opened workspaces: {}", e.what());
        return {};
    }
    return entries;
}

std::string lastOpenedWorkspacesText(const std::vector<LastOpenedWorkspace>& entries) {
    ojson::Array array;
    for (const LastOpenedWorkspace& entry : entries) {
        ojson::Object& object = array.addObject();
        object.setString("path", entry.path);
        if (entry.last_used) object.setString("last_used", entry.last_used->toString());
    }
    return array.write();
}

void putLastOpenedWorkspaceFirst(std::vector<LastOpenedWorkspace>& entries, LastOpenedWorkspace entry) {
    std::erase_if(entries, [&](const LastOpenedWorkspace& e) { return e.path == entry.path; });
    if (entries.size() > kKeptLastOpenedWorkspaces) entries.resize(kKeptLastOpenedWorkspaces);
    entries.insert(entries.begin(), std::move(entry));
}

#include "workspace/tag_and_describe_params.h"

#include <algorithm>
#include <exception>

#include "util/base64.h"
#include "util/json/json.h"
#include "util/json/text.h"
#include "util/log.h"
#include "workspace/directory_tree.h"
#include "workspace/workspace.h"

namespace {

constexpr i64 RecentListVersion = 1;

struct StoredList {
    const char* key;
    RecentList TagAndDescribeWindowParams::*list;
    std::size_t cap;
};

constexpr StoredList StoredLists[] = {
    {"ru_players", &TagAndDescribeWindowParams::ru_players, RecentListCap},
    {"ru_teams", &TagAndDescribeWindowParams::ru_teams, RecentTeamsCap},
    {"ru_tags", &TagAndDescribeWindowParams::ru_tags, RecentListCap},
    {"ru_labels", &TagAndDescribeWindowParams::ru_labels, RecentListCap},
    {"ru_comments", &TagAndDescribeWindowParams::ru_comments, RecentListCap},
};

// A whole number that a signed 64-bit id can hold; a fraction is dropped. Stored rows are
// workspace data: a number beyond the range names no row, so it is refused rather than clamped.
Optional<i64> storedId(const ojson::Number& number) {
    if (number.isInteger()) return number.toInt64();
    const double value = number.toDouble();
    constexpr double TwoTo63 = 9223372036854775808.0;
    if (!(value > -TwoTo63 - 1.0 && value < TwoTo63)) return {};
    return number.toInt64();
}

std::string decodedText(const std::string& encoded) {
    try {
        return base64::decode(encoded);
    } catch (const std::exception&) {
        return {};
    }
}

void readList(const ojson::Object& listObject, RecentList& list, std::size_t cap) {
    list.clear();
    const ojson::Number* version = listObject.tryGetNumber("version");
    if (!version || version->toInt64() != RecentListVersion) return;
    const ojson::Array* cells = listObject.tryGetArray("cells");
    if (!cells) return;
    for (const ojson::ValuePtr& element : cells->payload()) {
        const ojson::Array* cell = element ? element->asArray() : nullptr;
        if (!cell || cell->payload().size() < 2) continue;
        const ojson::Number* id = cell->payload()[0]->asNumber();
        const ojson::String* text = cell->payload()[1]->asString();
        if (!id || !text) continue;
        const Optional<i64> value = storedId(*id);
        if (!value) continue;
        list.push_back({*value, decodedText(text->payload())});
    }
    if (list.size() > cap) list.resize(cap);
}

}  // namespace

bool rememberRecent(RecentList& list, i64 id, const std::string& text, std::size_t cap) {
    const std::size_t before = list.size();
    std::erase_if(list, [&](const RecentEntry& entry) { return entry.id == id || entry.text == text; });
    const bool isNew = list.size() == before;
    list.insert(list.begin(), RecentEntry{id, text});
    if (list.size() > cap) list.resize(cap);
    return isNew;
}

void TagAndDescribeWindowParams::toJson(ojson::Object& object) const {
    for (const StoredList& stored : StoredLists) {
        ojson::Object& listObject = object.putObject(stored.key);
        listObject.putNumber("version").setInt64(RecentListVersion);
        ojson::Array& cells = listObject.putArray("cells");
        for (const RecentEntry& entry : this->*stored.list) {
            ojson::Array& cell = cells.addArray();
            cell.addNumber().setInt64(entry.id);
            cell.addString().set(base64::encodeString(entry.text));
        }
    }
    if (filter_kit_id) object.putNumber("filter_kit_id").setInt64(*filter_kit_id);
    object.putBoolean("filter_players").set(filter_players);
}

bool TagAndDescribeWindowParams::fromJson(const ojson::Object& object) {
    for (const StoredList& stored : StoredLists) {
        if (const ojson::Object* listObject = object.tryGetObject(stored.key))
            readList(*listObject, this->*stored.list, stored.cap);
    }
    if (const ojson::Number* kit = object.tryGetNumber("filter_kit_id")) {
        if (const Optional<i64> id = storedId(*kit)) filter_kit_id = *id;
    }
    if (const ojson::Boolean* flag = object.tryGetBoolean("filter_players")) filter_players = flag->value();
    return true;
}

void loadTagAndDescribeWindowParams(Workspace& workspace) {
    const Optional<std::string> text = workspace::infoGet(workspace, TagAndDescribeParamsInfoName);
    if (!text) return;
    // The bounded parser: a hostile row cannot nest deeper than the reader allows.
    const ojson::ValuePtr document = ojson::parse(*text);
    const ojson::Object* root = document ? document->asObject() : nullptr;
    if (root) workspace.taggingState().tagAndDescribe.fromJson(*root);
}

void saveTagAndDescribeWindowParams(Workspace& workspace) noexcept {
    try {
        ojson::Object root;
        workspace.taggingState().tagAndDescribe.toJson(root);
        const std::string text = root.write(false);
        workspace::infoSave(workspace, TagAndDescribeParamsInfoName, text.data(), text.size());
    } catch (const std::exception& error) {
        log::write(log::Warn, "Tag and describe: cannot store the window parameters: {}", error.what());
    }
}

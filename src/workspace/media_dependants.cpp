#include <unordered_set>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <fmt/format.h>

#include "workspace/media/directory.h"
#include "workspace/media_rows.h"
#include "workspace/soft_assertions.h"
#include "workspace/workspace.h"

namespace workspace {

std::vector<MediaID> mediaListDependants(Workspace& workspace, MediaID target) {
    workspace.assertThread();
    media::Directory* trash = workspace.findTrashDirectory();
    SQLite::Statement statement(workspace.database(), fmt::format("SELECT id,depends FROM media WHERE depends IS NOT NULL{}",
                                                                  trash ? " AND dir_id IS NOT ?" : ""));
    if (trash) statement.bind(1, static_cast<int64_t>(trash->id()));
    std::vector<MediaID> dependants;
    while (statement.executeStep()) {
        const MediaID id{statement.getColumn(0).getInt64()};
        std::vector<MediaID> depends;
        try {
            appendDependsFromText(statement.getColumn(1).getString(), depends);
        } catch (const std::exception& e) {
            // The ids read before the fault still count; the rest of the row is unusable.
            workspace.softAssertions().report(fmt::format("media {}: unreadable depends: {}", id, e.what()));
        }
        for (MediaID d : depends) {
            if (d == target) dependants.push_back(id);
        }
    }
    return dependants;
}

std::vector<MediaID> mediaListDependantsDeep(Workspace& workspace, MediaID target) {
    std::vector<MediaID> list;
    std::unordered_set<MediaID> seen{target};
    auto appendNew = [&](MediaID of) {
        for (MediaID id : mediaListDependants(workspace, of)) {
            if (seen.insert(id).second) list.push_back(id);
        }
    };
    appendNew(target);
    for (std::size_t i = 0; i < list.size(); ++i) appendNew(list[i]);
    return list;
}

std::vector<MediaDescription> mediaListDependantDescriptions(Workspace& workspace, MediaID target) {
    std::vector<MediaDescription> rows;
    for (MediaID id : mediaListDependantsDeep(workspace, target)) {
        MediaDescription row;
        if (mediaGetDescription(workspace, id, row)) rows.push_back(std::move(row));
    }
    return rows;
}

namespace {

// Whether any media row has exactly this name (byte-wise, as TEXT = compares). Counting rather
// than reading whole rows keeps a row with a malformed depends text from failing the search.
bool nameTaken(Workspace& workspace, std::string_view name) {
    workspace.assertThread();
    SQLite::Statement statement(workspace.database(), "SELECT count(*) FROM media WHERE name = ?");
    statement.bind(1, std::string(name));
    return statement.executeStep() && statement.getColumn(0).getInt64() > 0;
}

}  // namespace

std::string mediaMakeUniqueName(Workspace& workspace, std::string_view base) {
    if (!nameTaken(workspace, base)) return std::string(base);
    for (u64 n = 1;; ++n) {
        std::string candidate = fmt::format("{} ({})", base, n);
        if (!nameTaken(workspace, candidate)) return candidate;
    }
}

}  // namespace workspace
